// The FIELDS and LINES clauses of INTO OUTFILE, shared by the grammars of
// MySQL text. Header-only.
#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "common/lexer/cells.h"
#include "common/lexer/errors.h"
#include "common/lexer/sym_type.h"
#include "common/valueop/datum.h"

namespace quorin::common::lexer {

// A hexadecimal or bit literal's bytes as the cell's text.
inline void ByteLiteralText(yySymType& out, const yySymType& lit) {
  std::string_view bytes;
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, valueop::HexLiteral> ||
                      std::is_same_v<V, valueop::BitLiteral> ||
                      std::is_same_v<V, valueop::BinaryLiteral>) {
          bytes = v.ToString();
        }
      },
      lit.item.v);
  reset(out);
  out.ident = bytes;
}

// T names the tree's SelectIntoOption, FieldsClause and LinesClause and its
// INTO OUTFILE kind kOutfile; P is the parser. A FIELDS item's kind is 0
// TERMINATED, 1 ENCLOSED, 2 ESCAPED.
template <class T, class P>
struct OutfileBuilders {
  using Option = typename T::SelectIntoOption;

  // One FIELDS item; ENCLOSED and ESCAPED take one byte at most (1083).
  static bool NewFieldItem(P& p, yySymType& out, int64_t type, const yySymType& value,
                           bool optEnclosed) {
    std::string_view v = value.ident;
    if (type != 0 && v.size() > 1) {
      p.Lexer().AppendError(parse_errors::ErrWrongFieldTerminators.GenWithStackByArgs());
      return false;
    }
    reset(out);
    out.item = type;
    out.ident = v;
    out.boolean = optEnclosed;
    return true;
  }

  // The FIELDS clause from its defaults and the first item, when given; the
  // clause rides in a bare INTO OUTFILE option.
  static void NewFields(P& p, yySymType& out, const yySymType* item) {
    yySymType first = item ? *item : yySymType{};
    Option* c = carrier(p, out);
    c->FieldsInfo = p.GetArena().template New<typename T::FieldsClause>();
    if (item != nullptr) applyFieldItem(*c->FieldsInfo, first);
  }

  // The list's clause with item applied.
  static void AppendFieldItem(yySymType& out, const yySymType& list, const yySymType& item) {
    auto* c = NodeIn<Option>(list);
    applyFieldItem(*c->FieldsInfo, item);
    reset(out);
    out.item = ItemOf(c);
  }

  static void NewLines(P& p, yySymType& out, const yySymType* starting,
                       const yySymType* terminated) {
    std::string_view start = starting ? starting->ident : std::string_view{};
    std::string_view end = terminated ? terminated->ident : std::string_view{};
    Option* c = carrier(p, out);
    c->LinesInfo = p.GetArena().template New<typename T::LinesClause>();
    if (starting != nullptr) c->LinesInfo->Starting = start;
    if (terminated != nullptr) c->LinesInfo->Terminated = end;
  }

  static void NewIntoOutfile(P& p, yySymType& out, const yySymType& file, const yySymType& fields,
                             const yySymType& lines) {
    auto* o = p.GetArena().template New<Option>();
    o->Tp = T::kOutfile;
    o->FileName = file.ident;
    if (auto* f = NodeIn<Option>(fields)) o->FieldsInfo = f->FieldsInfo;
    if (auto* l = NodeIn<Option>(lines)) o->LinesInfo = l->LinesInfo;
    reset(out);
    out.item = ItemOf(o);
  }

 private:
  // The FIELDS or LINES clause travels in a bare INTO OUTFILE option.
  static Option* carrier(P& p, yySymType& out) {
    auto* c = p.GetArena().template New<Option>();
    reset(out);
    out.item = ItemOf(c);
    return c;
  }

  // A later item of the same kind overrides; OPTIONALLY is never cleared.
  static void applyFieldItem(typename T::FieldsClause& f, const yySymType& item) {
    std::string_view v = item.ident;
    const uint8_t first = v.empty() ? 0 : static_cast<uint8_t>(v[0]);
    switch (NumIn(item)) {
      case 0:
        f.Terminated = v;
        break;
      case 1:
        f.Enclosed = first;
        if (item.boolean) f.OptEnclosed = true;
        break;
      case 2:
        f.Escaped = first;
        break;
    }
  }
};

// The builders' names in a grammar's namespace, for OutfileBuilders O.
#define QUORIN_OUTFILE_BUILDER_NAMES(O)                        \
  using ::quorin::common::lexer::ByteLiteralText;              \
  inline constexpr auto NewFieldItem = &O::NewFieldItem;       \
  inline constexpr auto NewFields = &O::NewFields;             \
  inline constexpr auto AppendFieldItem = &O::AppendFieldItem; \
  inline constexpr auto NewLines = &O::NewLines;               \
  inline constexpr auto NewIntoOutfile = &O::NewIntoOutfile;

}  // namespace quorin::common::lexer
