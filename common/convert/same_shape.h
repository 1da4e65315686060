// Conversion of a node into the node of the same shape in another tree: both
// types are one shape template instantiated in each tree, so their child slot
// lists and member lists (DataMembers) match entry by entry. The slots are
// walked in parallel, each child converted by the caller's function, and the
// other members copied, an enumeration code (also an optional one) cast to
// the output tree's type and a pointer converted like a child.
//
//   QUORIN_TRY(auto* out, ConvSameShape<pg::BetweenExpr>(arena, in, conv));
//
// conv(x) takes a child of any type the node holds and answers the output
// tree's node, as a pointer or a Result of one. An absent child stays absent
// without a call; a list is made once at its final size. The first failure
// stops the conversion and is passed on. A pair of types whose lists do not
// match is rejected at compile time (SameShapeNodes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/errors/error.h"

namespace quorin::common::convert {

namespace same_shape {

namespace ast = common::ast;

template <template <class, class> class S>
struct ShapeTag {};

// The shape base of a node type (declared only, for decltype).
template <template <class, class> class S, class Self, class Tree>
const S<Self, Tree>* shapeBase(const S<Self, Tree>*);
template <template <class, class> class S, class Self, class Tree>
ShapeTag<S> shapeTag(const S<Self, Tree>*);

template <class N>
concept Shaped = requires(const N* n) {
  shapeTag(n);
  N::ChildSlots();
  N::DataMembers();
};

template <class A, class B>
constexpr bool sameShape() {
  if constexpr (Shaped<A> && Shaped<B>) {
    return std::is_same_v<decltype(shapeTag(static_cast<const A*>(nullptr))),
                          decltype(shapeTag(static_cast<const B*>(nullptr)))>;
  } else {
    return false;
  }
}

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Whether a child or member of type A in one tree corresponds to one of type
// B in the other: the same type, the same shape, two enumerations, or two
// optional enumerations.
template <class A, class B>
constexpr bool corresponding() {
  if constexpr (std::is_same_v<A, B>) {
    return true;
  } else if constexpr (IsOptional<A>::value && IsOptional<B>::value) {
    return std::is_enum_v<typename A::value_type> && std::is_enum_v<typename B::value_type>;
  } else if constexpr (std::is_pointer_v<A> && std::is_pointer_v<B>) {
    return sameShape<std::remove_cv_t<std::remove_pointer_t<A>>,
                     std::remove_cv_t<std::remove_pointer_t<B>>>();
  } else {
    return std::is_enum_v<A> && std::is_enum_v<B>;
  }
}

// Whether two slot-list entries hold corresponding members.
template <class A, class B>
struct SameSlot : std::false_type {};
template <class D1, class T1, class F1, bool R1, class D2, class T2, class F2, bool R2>
struct SameSlot<ast::PtrSlot<D1, T1, F1, R1>, ast::PtrSlot<D2, T2, F2, R2>>
    : std::bool_constant<R1 == R2 && corresponding<T1*, T2*>()> {};
template <class D1, class T1, class F1, class D2, class T2, class F2>
struct SameSlot<ast::ListSlot<D1, T1, F1>, ast::ListSlot<D2, T2, F2>>
    : std::bool_constant<corresponding<T1*, T2*>()> {};
template <class D1, class E1, class D2, class E2>
struct SameSlot<ast::DataSlot<D1, E1>, ast::DataSlot<D2, E2>> : std::is_same<E1, E2> {};
template <>
struct SameSlot<ast::WalkShape, ast::WalkShape> : std::true_type {};

template <class S>
struct IsListSlot : std::false_type {};
template <class D, class T, class F>
struct IsListSlot<ast::ListSlot<D, T, F>> : std::true_type {};

template <class A, class B>
struct SameMember : std::false_type {};
template <class MA, class CA, class MB, class CB>
struct SameMember<MA CA::*, MB CB::*> : std::bool_constant<corresponding<MA, MB>()> {};

template <template <class, class> class Same, class A, class B, std::size_t... I>
constexpr bool pairwise(std::index_sequence<I...>) {
  return (Same<std::tuple_element_t<I, A>, std::tuple_element_t<I, B>>::value && ...);
}
template <template <class, class> class Same, class A, class B>
constexpr bool sameLists() {
  if constexpr (std::tuple_size_v<A> != std::tuple_size_v<B>) {
    return false;
  } else {
    return pairwise<Same, A, B>(std::make_index_sequence<std::tuple_size_v<A>>{});
  }
}

// Two records without children whose member lists correspond.
template <class D1, class R1, class D2, class R2>
struct SameSlot<ast::RecordSlot<D1, R1>, ast::RecordSlot<D2, R2>>
    : std::bool_constant<
          sameLists<SameMember, decltype(R1::DataMembers()), decltype(R2::DataMembers())>()> {};

// Slots of records held in corresponding members, both by value or both
// through a pointer.
template <class D1, class M1, class I1, class D2, class M2, class I2>
struct SameSlot<ast::NestedSlot<D1, M1, I1>, ast::NestedSlot<D2, M2, I2>>
    : std::bool_constant<std::is_pointer_v<M1> == std::is_pointer_v<M2> &&
                         SameSlot<I1, I2>::value> {};

template <class A, class B>
constexpr bool sameShapeNodes() {
  if constexpr (!sameShape<A, B>()) {
    return false;
  } else {
    return sameLists<SameSlot, decltype(A::ChildSlots()), decltype(B::ChildSlots())>() &&
           sameLists<SameMember, decltype(A::DataMembers()), decltype(B::DataMembers())>();
  }
}

template <class... S>
constexpr bool hasChildList(const ast::Tuple<S...>&) {
  return (IsListSlot<S>::value || ...);
}

template <class T>
struct IsResult : std::false_type {};
template <class T>
struct IsResult<Result<T>> : std::true_type {};

// Each step answers false with the failure stored in res, the result.

// dst = conv(src); an absent child stays absent.
template <class U, class T, class Conv, class Res>
[[gnu::always_inline]] inline bool child(U*& dst, T* src, Conv& conv, Res& res) {
  if (src == nullptr) return true;
  auto r = conv(src);
  if constexpr (IsResult<decltype(r)>::value) {
    if (!r) {
      res = std::unexpected(std::move(r).error());
      return false;
    }
    dst = *r;
  } else {
    dst = r;
  }
  return true;
}

template <class U, class T, class Conv, class Res>
[[gnu::always_inline]] inline bool children(Arena& a, const ast::List<T*>& in, ast::List<U*>& out,
                                            Conv& conv, Res& res) {
  out.reserve(a, static_cast<uint32_t>(in.size()));
  for (T* x : in) {
    U* y = nullptr;
    if (!child(y, x, conv, res)) return false;
    out.push_back(a, y);
  }
  return true;
}

template <class I, class O, class Conv, class Res, class D1, class T1, class F1, bool R1, class D2,
          class T2, class F2, bool R2>
[[gnu::always_inline]] inline bool slot(Arena&, I& in, O& out,
                                        const ast::PtrSlot<D1, T1, F1, R1>& is,
                                        const ast::PtrSlot<D2, T2, F2, R2>& os, Conv& conv,
                                        Res& res) {
  return child(out.*os.member, in.*is.member, conv, res);
}

template <class I, class O, class Conv, class Res, class D1, class T1, class F1, class D2, class T2,
          class F2>
[[gnu::always_inline]] inline bool slot(Arena& a, I& in, O& out,
                                        const ast::ListSlot<D1, T1, F1>& is,
                                        const ast::ListSlot<D2, T2, F2>& os, Conv& conv, Res& res) {
  return children(a, in.*is.member, out.*os.member, conv, res);
}

// A list of records is shared: only copies of the node clone it.
template <class I, class O, class Conv, class Res, class D1, class E, class D2>
[[gnu::always_inline]] inline bool slot(Arena&, I& in, O& out, const ast::DataSlot<D1, E>& is,
                                        const ast::DataSlot<D2, E>& os, Conv&, Res&) {
  out.*os.member = in.*is.member;
  return true;
}

template <class I, class O, class Conv, class Res, std::size_t... K>
[[gnu::always_inline]] inline bool members(I& in, O& out, Conv& conv, Res& res,
                                           std::index_sequence<K...>);

// A record without children: a new one with the members converted (none
// when the input has none).
template <class I, class O, class Conv, class Res, class D1, class R1, class D2, class R2>
[[gnu::always_inline]] inline bool slot(Arena& a, I& in, O& out, const ast::RecordSlot<D1, R1>& is,
                                        const ast::RecordSlot<D2, R2>& os, Conv& conv, Res& res) {
  R1* r = in.*is.member;
  if (r == nullptr) return true;
  R2* o = a.New<R2>();
  out.*os.member = o;
  constexpr std::size_t n = std::tuple_size_v<decltype(R1::DataMembers())>;
  return members(*r, *o, conv, res, std::make_index_sequence<n>{});
}

// A slot of a record: the output's record is made by the first slot that
// reaches it (none when the input has none), then the slot converts.
template <class I, class O, class Conv, class Res, class D1, class M1, class I1, class D2, class M2,
          class I2>
[[gnu::always_inline]] inline bool slot(Arena& a, I& in, O& out,
                                        const ast::NestedSlot<D1, M1, I1>& is,
                                        const ast::NestedSlot<D2, M2, I2>& os, Conv& conv,
                                        Res& res) {
  auto* r = ast::detail::nestedRecord(in.*is.member);
  if (r == nullptr) return true;
  M2& m = out.*os.member;
  if constexpr (std::is_pointer_v<M2>) {
    if (m == nullptr) m = a.New<std::remove_pointer_t<M2>>();
    return slot(a, *r, *m, is.inner, os.inner, conv, res);
  } else {
    return slot(a, *r, m, is.inner, os.inner, conv, res);
  }
}

template <class I, class O, class Conv, class Res>
[[gnu::always_inline]] inline bool slot(Arena&, I&, O&, const ast::WalkShape&,
                                        const ast::WalkShape&, Conv&, Res&) {
  return true;
}

template <class I, class O, class Conv, class Res, class MI, class CI, class MO, class CO>
[[gnu::always_inline]] inline bool member(I& in, O& out, MI CI::*im, MO CO::*om, Conv& conv,
                                          Res& res) {
  if constexpr (std::is_pointer_v<MI>) {
    return child(out.*om, in.*im, conv, res);
  } else if constexpr (IsOptional<MI>::value && !std::is_same_v<MI, MO>) {
    const MI& v = in.*im;
    out.*om = v ? MO(static_cast<typename MO::value_type>(*v)) : MO();
    return true;
  } else {
    out.*om = static_cast<MO>(in.*im);
    return true;
  }
}

template <class I, class O, class Conv, class Res, std::size_t... K>
[[gnu::always_inline]] inline bool slots(Arena& a, I& in, O& out, Conv& conv, Res& res,
                                         std::index_sequence<K...>) {
  [[maybe_unused]] static constexpr auto is = I::ChildSlots();
  [[maybe_unused]] static constexpr auto os = O::ChildSlots();
  return (slot(a, in, out, ast::TupleGet<K>(is), ast::TupleGet<K>(os), conv, res) && ...);
}

template <class I, class O, class Conv, class Res, std::size_t... K>
[[gnu::always_inline]] inline bool members(I& in, O& out, Conv& conv, Res& res,
                                           std::index_sequence<K...>) {
  [[maybe_unused]] static constexpr auto im = I::DataMembers();
  [[maybe_unused]] static constexpr auto om = O::DataMembers();
  return (member(in, out, ast::TupleGet<K>(im), ast::TupleGet<K>(om), conv, res) && ...);
}

}  // namespace same_shape

// Whether nodes of type In convert into nodes of type Out member by member:
// both are one shape template, with matching child slots and members.
template <class In, class Out>
concept SameShapeNodes = same_shape::sameShapeNodes<In, Out>();

// Whether a node type has a slot holding a list of children.
template <class N>
concept HasChildList = same_shape::hasChildList(N::ChildSlots());

// The shape of a node type: the shape template instantiated for it.
template <class N>
using ShapeOf = std::remove_cv_t<
    std::remove_pointer_t<decltype(same_shape::shapeBase(static_cast<const N*>(nullptr)))>>;

// A new node of type Out holding in's shape members converted (in is not
// null), answered as an R*: children first, in slot order, then the other
// members in field order. Members a tree adds to the shape are the caller's.
// It is inlined into the caller, whose frame is its one frame.
template <class Out, class R = Out, class In, class Conv>
[[gnu::always_inline]] inline Result<R*> ConvSameShape(Arena& a, In* in, Conv&& conv) {
  static_assert(SameShapeNodes<In, Out>,
                "the two node types are not one shape with the same slots and members");
  auto* out = a.New<Out>();
  constexpr std::size_t nSlots = std::tuple_size_v<decltype(In::ChildSlots())>;
  constexpr std::size_t nMembers = std::tuple_size_v<decltype(In::DataMembers())>;
  Result<R*> res(out);
  (void)(same_shape::slots(a, *in, *out, conv, res, std::make_index_sequence<nSlots>{}) &&
         same_shape::members(*in, *out, conv, res, std::make_index_sequence<nMembers>{}));
  return res;
}

// out = the children of in converted by conv as ConvSameShape converts them.
template <class U, class T, class Conv>
[[gnu::always_inline]] inline Status ConvChildList(Arena& a, const common::ast::List<T*>& in,
                                                   common::ast::List<U*>& out, Conv&& conv) {
  Result<void> res;
  if (!same_shape::children(a, in, out, conv, res)) return Status(std::move(res).error());
  return Status();
}

}  // namespace quorin::common::convert
