#include "mysql_parser/oracle_parser/ast/dml_tables.h"

#include "common/ast/pivot.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

bool isQuery(const Node* n) {
  return n != nullptr && (n->Kind() == KindOf(kSelectStmt) || n->Kind() == KindOf(kSetOprStmt));
}

// A one-sided join around a table source of a table name or a query.
bool isPlainTable(const Node* n) {
  const Join* j = dyn_cast<Join>(n);
  if (j == nullptr || j->Right != nullptr) return false;
  const TableSource* ts = dyn_cast<TableSource>(j->Left);
  if (ts == nullptr) return false;
  return isa<TableName>(ts->Source) || isQuery(ts->Source);
}

std::string_view joinTypeText(JoinType tp) {
  switch (tp) {
    case CrossJoin:
      return " CROSS";
    case InnerJoin:
      return " INNER";
    case LeftJoin:
      return " LEFT";
    case RightJoin:
      return " RIGHT";
    case FullJoin:
      return " FULL";
    case CommaJoin:
      return " , ";
    default:
      return {};
  }
}

void writeAlias(RestoreCtx& ctx, const CIStrPro& alias, bool ignoreAs) {
  if (alias.O.empty()) return;
  ctx.WriteKeyWord(ignoreAs ? " " : " AS ");
  ctx.WriteCiStr(alias);
}

// Items joined by sep; a failure annotated with the item's position.
template <class T>
Status restoreItems(RestoreCtx& ctx, const List<T*>& items, std::string_view sep,
                    std::string_view where, std::string_view format) {
  for (std::size_t i = 0; i < items.size(); i++) {
    if (i > 0) ctx.WritePlain(sep);
    if (Status st = RestoreChild(items[i], ctx, where); !st.ok()) {
      return Annotatef(st, format, static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

}  // namespace

Status TableRefsClause::Restore(RestoreCtx& ctx) {
  return Annotate(RestoreChild(TableRefs, ctx, "TableRefsClause.TableRefs"),
                  "An error occurred while restore TableRefsClause.TableRefs");
}

Status Join::Restore(RestoreCtx& ctx) {
  if (Left == nullptr) return Absent("Join.Left");
  bool parens = isa<Join>(Left) && !isPlainTable(Left) && Tp != CommaJoin;
  if (parens) ctx.WritePlain("(");
  if (Status st = Left->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore Join.Left");
  }
  if (parens) ctx.WritePlain(")");
  if (Right == nullptr) return Status::OK();
  if (NaturalJoin) ctx.WriteKeyWord(" NATURAL");
  ctx.WriteKeyWord(joinTypeText(Tp));
  if (Tp != CommaJoin) ctx.WriteKeyWord(StraightJoin ? " STRAIGHT_JOIN " : " JOIN ");
  bool rightParens = isa<Join>(Right);
  if (rightParens) ctx.WritePlain("(");
  if (Status st = Right->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore Join.Right");
  }
  if (rightParens) ctx.WritePlain(")");
  if (On != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = On->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Join.On");
    }
  }
  if (!Using.empty()) {
    ctx.WriteKeyWord(" USING ");
    ctx.WritePlain("(");
    for (std::size_t i = 0; i < Using.size(); i++) {
      if (i > 0) ctx.WritePlain(",");
      if (Status st = RestoreChild(Using[i], ctx, "Join.Using"); !st.ok()) {
        return Annotate(st, "An error occurred while restore Join.Using");
      }
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Join* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  Join* r = dyn_cast<Join>(right);
  if (r == nullptr || r->Right == nullptr || r->ExplicitParens) {
    Join* j = arena.New<Join>();
    j->Left = left;
    j->Right = right;
    j->Tp = CrossJoin;
    return j;
  }
  Join* at = r;
  for (;;) {
    if (at->Tp == RightJoin && at->ExplicitParens) {
      std::swap(at->Left, at->Right);
      at->Tp = LeftJoin;
    }
    Join* next = dyn_cast<Join>(at->Left);
    if (next == nullptr || next->Right == nullptr) break;
    at = next;
  }
  Join* cj = arena.New<Join>();
  cj->Left = left;
  cj->Right = at->Left;
  cj->Tp = CrossJoin;
  at->Left = cj;
  return r;
}

Status OnCondition::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ON ");
  return Annotate(RestoreChild(Expr, ctx, "OnCondition.Expr"),
                  "An error occurred while restore OnCondition.Expr");
}

Status TableSource::restoreTable(RestoreCtx& ctx, TableName* t) {
  t->RestoreName(ctx);
  t->RestorePartitions(ctx);
  if (Expr != nullptr) {
    ctx.WritePlain("(");
    if (Status st = Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore TableSource.Expr");
    }
    ctx.WritePlain(")");
  }
  writeAlias(ctx, AsName, IgnoreAs);
  if (Status st = t->RestoreIndexHints(ctx); !st.ok()) {
    return Annotate(
        st, "An error occurred while restore TableSource.Source.(*ast.TableName).IndexHints");
  }
  if (t->TableSample != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = t->TableSample->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing TableName.TableSample");
    }
  }
  if (t->PivotClause != nullptr) {
    if (Status st = t->PivotClause->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore TableName.PivotClause");
    }
  }
  if (t->UnpivotClause != nullptr) {
    if (Status st = t->UnpivotClause->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore TableName.UnpivotClause");
    }
  }
  return Status::OK();
}

Status TableSource::Restore(RestoreCtx& ctx) {
  if (Source == nullptr) return Absent("TableSource.Source");
  if (auto* t = dyn_cast<TableName>(Source)) return restoreTable(ctx, t);
  bool parens = isQuery(Source);
  if (parens) ctx.WritePlain("(");
  if (Status st = Source->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.Source");
  }
  if (parens) ctx.WritePlain(")");
  writeAlias(ctx, AsName, IgnoreAs);
  return Status::OK();
}

Status Partition::Restore(RestoreCtx& ctx) {
  if (!PartitionName.O.empty()) {
    ctx.WriteKeyWord(" PARTITION");
    ctx.WritePlain("(");
    ctx.WriteCiStr(PartitionName);
    ctx.WritePlain(")");
  }
  if (!AsName.O.empty()) {
    ctx.WriteKeyWord(" ");
    ctx.WriteCiStr(AsName);
  }
  return Status::OK();
}

Status WildCardField::Restore(RestoreCtx& ctx) {
  if (!Schema.O.empty()) {
    ctx.WriteCiStr(Schema);
    ctx.WritePlain(".");
  }
  if (!Table.O.empty()) {
    ctx.WriteCiStr(Table);
    ctx.WritePlain(".");
  }
  ctx.WritePlain("*");
  return Status::OK();
}

Status SelectField::Restore(RestoreCtx& ctx) {
  if (WildCard == nullptr && Expr == nullptr) return Absent("SelectField.Expr");
  if (WildCard != nullptr) {
    if (Status st = WildCard->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectField.WildCard");
    }
  }
  if (Expr != nullptr) {
    if (Status st = Expr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectField.Expr");
    }
  }
  if (!AsName.O.empty()) {
    ctx.WriteKeyWord(" AS ");
    ctx.WriteCiStr(AsName);
  }
  return Status::OK();
}

Status FieldList::Restore(RestoreCtx& ctx) {
  return restoreItems(ctx, Fields, ", ", "FieldList.Fields",
                      "An error occurred while restore FieldList.Fields[%d]");
}

Status ByItem::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(Expr, ctx, "ByItem.Expr"); !st.ok()) {
    return Annotate(st, "An error occurred while restore ByItem.Expr");
  }
  if (Desc) ctx.WriteKeyWord(" DESC");
  if (NullsOption == OrderByNullOptionFirst) {
    ctx.WriteKeyWord(" NULLS FIRST");
  } else if (NullsOption == OrderByNullOptionLast) {
    ctx.WriteKeyWord(" NULLS LAST");
  }
  return Status::OK();
}

Status GroupByClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("GROUP BY ");
  return restoreItems(ctx, Items, ",", "GroupByClause.Items",
                      "An error occurred while restore GroupByClause.Items[%d]");
}

Status HavingClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("HAVING ");
  return Annotate(RestoreChild(Expr, ctx, "HavingClause.Expr"),
                  "An error occurred while restore HavingClause.Expr");
}

Status OrderByClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("ORDER BY ");
  return restoreItems(ctx, Items, ",", "OrderByClause.Items",
                      "An error occurred while restore OrderByClause.Items[%d]");
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
