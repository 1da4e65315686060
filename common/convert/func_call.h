// Function-call shapes the converters' handlers share: the argument-count
// rule of a call, the call copy into the output tree and the renamed copy.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/cistr.h"
#include "common/convert/errors.h"
#include "common/convert/func_table.h"
#include "common/convert/list.h"
#include "common/convert/result.h"

namespace quorin::common::convert {

// A call of name with n arguments under rule: outside it, "函数 " + name +
// the rule's suffix as a BVQ00008 error.
inline Status CheckArity(const Arity& rule, std::string_view name, std::size_t n) {
  if (rule.Holds(n)) return Status();
  return FuncArgCount(name, rule.Suffix);
}

// The same under the rule of name's row of t; a name without a row or a row
// without a rule takes any count.
template <class Handler>
Status CheckRowArity(const FuncTable<Handler>& t, std::string_view name, std::size_t n) {
  const FuncRow<Handler>* r = t.Find(name);
  if (r == nullptr || r->Rule == nullptr) return Status();
  return CheckArity(*r->Rule, name, n);
}

// A new OutCall of the name as written (its key in lower case) with every
// argument of in converted by conv, in order; the kind and schema are the
// caller's to set.
template <class OutCall, class InCall, class Conv>
Result<OutCall*> CopyCall(Arena& a, const InCall* in, Conv&& conv) {
  // Key/value arguments (JSON_OBJECT) have no place in a plain argument list:
  // the copy would drop them.
  if constexpr (requires { in->JsonArgs.empty(); }) {
    constexpr std::string_view kKeyValues =
        " 的键值参数(KEY ... VALUE ...)在目标端没有含义相同的写法,"
        "建议：改用目标端的 JSON 函数改写该调用.";
    if (!in->JsonArgs.empty()) {
      return std::unexpected(
          NotSupport(std::string("函数 ").append(in->FnName.O).append(kKeyValues)));
    }
  }
  auto* out = a.New<OutCall>();
  out->FnName = CIStr{in->FnName.O, LowerIn(a, in->FnName.O)};
  if constexpr (requires { out->FnNameQuoted = in->FnNameQuoted; }) {
    out->FnNameQuoted = in->FnNameQuoted;
  }
  QUORIN_PASS(ConvList(a, in->Args, out->Args, std::forward<Conv>(conv)));
  return out;
}

// The call, or its failure, under name (as written and as key).
template <class Call>
Result<Call*> Renamed(Result<Call*> call, std::string_view name) {
  QUORIN_TRY(Call * c, std::move(call));
  c->FnName = CIStr{name, name};
  return c;
}

}  // namespace quorin::common::convert
