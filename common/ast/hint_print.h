// Printing of the optimizer-hint table references both parser trees have.
//
// As expr_print.h, with the tree's PrintTraits:
//   kHintPartsByLower  the database and query-block parts print when their
//                      lower-case text is set (else their text as written)
#pragma once

#include <string_view>

#include "common/ast/node.h"
#include "common/format/format.h"

namespace quorin::common::ast::print {

using format::RestoreCtx;

// [db.]table[@qb] [PARTITION(p, ...)].
template <class Tree, class T>
void RestoreHintTable(const T& t, RestoreCtx& ctx) {
  auto set = [](const auto& name) {
    return Tree::kHintPartsByLower ? !name.L.empty() : !name.O.empty();
  };
  if (set(t.DBName)) {
    ctx.WriteName(t.DBName.O);
    ctx.WriteKeyWord(".");
  }
  ctx.WriteName(t.TableName.O);
  if (set(t.QBName)) {
    ctx.WriteKeyWord("@");
    ctx.WriteName(t.QBName.O);
  }
  if (!t.PartitionList.empty()) {
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < t.PartitionList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteName(t.PartitionList[i].O);
    }
    ctx.WritePlain(")");
  }
}

// The tables joined by sep.
template <class L>
void RestoreHintTables(RestoreCtx& ctx, const L& tables, std::string_view sep) {
  for (std::size_t i = 0; i < tables.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    tables[i].Restore(ctx);
  }
}

}  // namespace quorin::common::ast::print
