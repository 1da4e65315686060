#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"

#include "common/ast/shapes/tables_restore.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"

QUORIN_MYSQL_OUTPUT_TABLE_SHAPES(QUORIN_INSTANTIATE_SHAPE,
                                 quorin::mysql_parser::mysql_parser_todo_del::ast,
                                 MySqlOutputShapeTypes)
// Join and TableSource print themselves, but their shapes' members are
// still referenced from the shapes' own virtual tables.
QUORIN_INSTANTIATE_SHAPE(Join, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         MySqlOutputShapeTypes)
QUORIN_INSTANTIATE_SHAPE(TableSource, quorin::mysql_parser::mysql_parser_todo_del::ast,
                         MySqlOutputShapeTypes)

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace print = common::ast::print;

Join* NewCrossJoin(Arena& arena, Node* left, Node* right) {
  return print::NewCrossJoin<Join>(arena, left, right);
}

Join* GetFirstJoinNode(Join* j) {
  while (j != nullptr) {
    auto* next = common::ast::dyn_cast<Join>(j->Left);
    if (next == nullptr) break;
    j = next;
  }
  return j;
}

namespace {

bool isQuery(const Node* n) { return print::IsQuery<PrintTraits>(n); }

// Whether the join-typed child of a join printing with useParentheses is
// wrapped.
bool wrapsJoinChild(Join* child, bool useParentheses, const RestoreCtx& ctx) {
  if (useParentheses && ctx.Flags.HasRestoreFromKuoHaoOffFlag()) {
    const Join* first = GetFirstJoinNode(child);
    const auto* ts = common::ast::dyn_cast<TableSource>(first->Left);
    if (ts != nullptr &&
        (isa<TableName>(ts->Source) ||
         (ts->Source != nullptr && ts->Source->Kind() == PrintTraits::kSelectKind))) {
      return false;
    }
  }
  return useParentheses;
}

std::string_view joinTypeWord(JoinType tp) {
  switch (tp) {
    case CrossJoin:
      return " CROSS";
    case InnerJoin:
      return " INNER";
    case LeftJoin:
      return " LEFT";
    case RightJoin:
      return " RIGHT";
    default:
      return {};
  }
}

// The alias after " AS ": an identifier record when quoted, else a name.
void writeTableAlias(RestoreCtx& ctx, const CIStrPro& alias, bool quoted) {
  if (alias.O.empty()) return;
  ctx.WriteKeyWord(" AS ");
  if (quoted) {
    ctx.WriteCiStr(alias);
  } else {
    ctx.WriteName(alias.O);
  }
}

}  // namespace

Status Join::Restore(RestoreCtx& ctx) {
  if (Left == nullptr) return Absent("Join.Left");
  bool parens = false;
  if (auto* left = common::ast::dyn_cast<Join>(Left);
      left != nullptr && !print::IsPlainTable<PrintTraits, Join, TableSource>(left)) {
    parens = wrapsJoinChild(left, UseParentheses, ctx);
  }
  if (parens) ctx.WritePlain("(");
  if (Status st = Left->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore Join.Left");
  }
  if (parens) ctx.WritePlain(")");
  if (Right == nullptr) return Status::OK();
  if (NaturalJoin) ctx.WriteKeyWord(" NATURAL");
  if (Tp == CommaJoin) {
    ctx.WriteKeyWord(", ");
  } else {
    ctx.WriteKeyWord(joinTypeWord(Tp));
    ctx.WriteKeyWord(StraightJoin ? " STRAIGHT_JOIN " : " JOIN ");
  }
  bool rightParens = false;
  if (auto* right = common::ast::dyn_cast<Join>(Right)) {
    rightParens = wrapsJoinChild(right, UseParentheses, ctx);
  }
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
    if (Status st = RestoreList(Using, ctx, ",", "Join.Using",
                                "An error occurred while restore Join.Using");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

Status TableSource::Restore(RestoreCtx& ctx) {
  if (Source == nullptr) return Absent("TableSource.Source");
  if (auto* t = common::ast::dyn_cast<TableName>(Source)) {
    t->RestoreName(ctx);
    t->RestorePartitions(ctx);
    writeTableAlias(ctx, AsName, ctx.Dialect.AliasKeepsQuoting || ctx.RestoreQuote);
    if (t->AsOf != nullptr) {
      ctx.WritePlain(" ");
      if (Status st = t->AsOf->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore TableSource.AsOf");
      }
    }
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
    return Status::OK();
  }
  const bool parens = isQuery(Source);
  if (parens) ctx.WritePlain("(");
  if (Status st = Source->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.Source");
  }
  if (parens) ctx.WritePlain(")");
  writeTableAlias(ctx, AsName, ctx.RestoreQuote);
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
