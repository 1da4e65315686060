#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"

#include <cstddef>

#include "common/ast/chain_stack.h"
#include "common/ast/shapes/tables_restore.h"
#include "common/stack_depth.h"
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
    case FullJoin:
      return " FULL";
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

namespace {

// Whether a join prints its left side in parentheses.
bool leftInParens(Join& j, const RestoreCtx& ctx) {
  auto* left = common::ast::dyn_cast<Join>(j.Left);
  return left != nullptr && !print::IsPlainTable<PrintTraits, Join, TableSource>(left) &&
         wrapsJoinChild(left, j.UseParentheses, ctx);
}

// What a join prints after its left side.
Status restoreRight(Join& j, RestoreCtx& ctx) {
  if (j.Right == nullptr) return Status::OK();
  if (j.NaturalJoin) ctx.WriteKeyWord(" NATURAL");
  if (j.Tp == CommaJoin) {
    ctx.WriteKeyWord(", ");
  } else {
    ctx.WriteKeyWord(joinTypeWord(j.Tp));
    ctx.WriteKeyWord(j.StraightJoin ? " STRAIGHT_JOIN " : " JOIN ");
  }
  bool rightParens = false;
  if (auto* right = common::ast::dyn_cast<Join>(j.Right)) {
    rightParens = wrapsJoinChild(right, j.UseParentheses, ctx);
  }
  // A right-nested join recurses once a level.
  if (common::StackRunsShort()) return common::StackDepthError();
  if (rightParens) ctx.WritePlain("(");
  if (Status st = j.Right->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore Join.Right");
  }
  if (rightParens) ctx.WritePlain(")");
  if (auto* on = j.On(); on != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = on->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Join.On");
    }
  }
  if (!j.Using().empty()) {
    ctx.WriteKeyWord(" USING ");
    ctx.WritePlain("(");
    if (Status st = RestoreList(j.Using(), ctx, ",", "Join.Using",
                                "An error occurred while restore Join.Using");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(")");
  }
  return Status::OK();
}

}  // namespace

// A left-deep chain of joins prints in a loop, from its innermost join out.
Status Join::Restore(RestoreCtx& ctx) {
  common::ast::ChainStack<Join*> links;
  links.push_back(this);
  while (auto* l = common::ast::dyn_cast<Join>(links.back()->Left)) links.push_back(l);
  for (std::size_t i = 0; i < links.size(); i++) {
    if (leftInParens(*links[i], ctx)) ctx.WritePlain("(");
  }
  Join& inner = *links.back();
  if (inner.Left == nullptr) {
    return print::AnnotateJoinLeft(Absent("Join.Left"), links.size() - 1);
  }
  if (Status st = inner.Left->Restore(ctx); !st.ok()) {
    return print::AnnotateJoinLeft(st, links.size());
  }
  for (std::size_t i = links.size(); i-- > 0;) {
    Join& link = *links[i];
    if (leftInParens(link, ctx)) ctx.WritePlain(")");
    if (Status st = restoreRight(link, ctx); !st.ok()) return print::AnnotateJoinLeft(st, i);
  }
  return Status::OK();
}

Status TableSource::Restore(RestoreCtx& ctx) {
  if (Source == nullptr) return Absent("TableSource.Source");
  if (auto* t = common::ast::dyn_cast<TableName>(Source)) {
    t->RestoreName(ctx);
    t->RestorePartitions(ctx);
    writeTableAlias(ctx, AsName(), ctx.Dialect.AliasKeepsQuoting || ctx.RestoreQuote);
    if (Status st = print::RestoreTableAsOf(t, ctx); !st.ok()) return st;
    if (Status st = print::RestoreTableSourceIndexHints(t, ctx); !st.ok()) return st;
    return print::RestoreTableSampleOf(t, ctx, false);
  }
  const bool parens = isQuery(Source);
  if (parens) ctx.WritePlain("(");
  if (Status st = Source->Restore(ctx); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableSource.Source");
  }
  if (parens) ctx.WritePlain(")");
  writeTableAlias(ctx, AsName(), ctx.RestoreQuote);
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
