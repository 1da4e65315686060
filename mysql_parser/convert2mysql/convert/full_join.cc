// FULL JOIN on a target without one: a query block whose FROM is that one
// join becomes the LEFT JOIN's rows and the right side's unmatched rows,
//   SELECT list FROM l LEFT JOIN r ON c [WHERE w]
//   UNION ALL
//   SELECT list' FROM r WHERE NOT EXISTS (SELECT 1 FROM l WHERE c) [AND (w')]
// where list' and w' read l's columns as NULL. Every other FULL JOIN is
// refused (RewriteJoin).
#include <string_view>
#include <unordered_set>

#include "common/ast/trees.h"
#include "common/convert/literals.h"
#include "family/to_mysql/set_operation.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kFullJoinRefused =
    "不支持此处的 FULL JOIN，建议：改写为 LEFT JOIN 与右表中无匹配行（NOT EXISTS）的 UNION "
    "ALL，各列以表名或别名限定";

constexpr std::string_view kFullJoinVolatile =
    "FULL JOIN 的 ON 或 WHERE 条件含有结果不确定的函数调用或变量赋值，改写为 LEFT JOIN 与 NOT "
    "EXISTS 后同一行可能既匹配又不匹配，建议：先将该值算出并存入列或变量，再在条件中使用";

// The name a side's columns are qualified by: its alias, else its table's
// name; empty for a derived table without an alias.
std::string_view qualifierOf(const mysql_out::TableSource* ts) {
  if (ts->AsName().NotBlank()) return ts->AsName().L;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  return t == nullptr ? std::string_view() : t->Name.L;
}

// The built-in functions whose value depends on their arguments only (or
// is fixed for the statement, as the statement's time is): a condition that
// calls them decides alike in both blocks.
bool deterministicCall(const mysql_out::FuncCallExpr& f) {
  static const std::unordered_set<std::string_view> names{"abs",
                                                          "acos",
                                                          "adddate",
                                                          "addtime",
                                                          "ascii",
                                                          "asin",
                                                          "atan",
                                                          "atan2",
                                                          "bin",
                                                          "bit_length",
                                                          "ceil",
                                                          "ceiling",
                                                          "char",
                                                          "char_length",
                                                          "character_length",
                                                          "coalesce",
                                                          "concat",
                                                          "concat_ws",
                                                          "conv",
                                                          "convert",
                                                          "cos",
                                                          "cot",
                                                          "crc32",
                                                          "curdate",
                                                          "current_date",
                                                          "current_time",
                                                          "current_timestamp",
                                                          "curtime",
                                                          "date",
                                                          "date_add",
                                                          "date_format",
                                                          "date_sub",
                                                          "datediff",
                                                          "day",
                                                          "dayname",
                                                          "dayofmonth",
                                                          "dayofweek",
                                                          "dayofyear",
                                                          "degrees",
                                                          "elt",
                                                          "exp",
                                                          "field",
                                                          "find_in_set",
                                                          "floor",
                                                          "format",
                                                          "from_days",
                                                          "greatest",
                                                          "hex",
                                                          "hour",
                                                          "if",
                                                          "ifnull",
                                                          "insert",
                                                          "instr",
                                                          "isnull",
                                                          "last_day",
                                                          "lcase",
                                                          "least",
                                                          "left",
                                                          "length",
                                                          "ln",
                                                          "localtime",
                                                          "localtimestamp",
                                                          "locate",
                                                          "log",
                                                          "log10",
                                                          "log2",
                                                          "lower",
                                                          "lpad",
                                                          "ltrim",
                                                          "makedate",
                                                          "md5",
                                                          "microsecond",
                                                          "mid",
                                                          "minute",
                                                          "mod",
                                                          "month",
                                                          "monthname",
                                                          "now",
                                                          "nullif",
                                                          "oct",
                                                          "ord",
                                                          "period_add",
                                                          "period_diff",
                                                          "pi",
                                                          "position",
                                                          "pow",
                                                          "power",
                                                          "quarter",
                                                          "radians",
                                                          "repeat",
                                                          "replace",
                                                          "reverse",
                                                          "right",
                                                          "round",
                                                          "rpad",
                                                          "rtrim",
                                                          "second",
                                                          "sec_to_time",
                                                          "sha",
                                                          "sha1",
                                                          "sha2",
                                                          "sign",
                                                          "sin",
                                                          "space",
                                                          "sqrt",
                                                          "str_to_date",
                                                          "strcmp",
                                                          "subdate",
                                                          "substr",
                                                          "substring",
                                                          "substring_index",
                                                          "subtime",
                                                          "tan",
                                                          "time",
                                                          "time_format",
                                                          "time_to_sec",
                                                          "timediff",
                                                          "timestamp",
                                                          "timestampadd",
                                                          "timestampdiff",
                                                          "to_days",
                                                          "trim",
                                                          "truncate",
                                                          "ucase",
                                                          "unhex",
                                                          "upper",
                                                          "week",
                                                          "weekday",
                                                          "weekofyear",
                                                          "year",
                                                          "yearweek"};
  return f.Schema.O.empty() && names.contains(f.FnName.L);
}

// Checks an expression of the block, and in a copy (replace) reads the left
// side's columns as NULL: a column without a qualifier (its side unknown), a
// subquery (its names may be the sides'), an aggregate or a window (over
// other rows) is refused.
class LeftColumnsAsNull final : public core::Visitor {
 public:
  LeftColumnsAsNull(Arena& a, std::string_view left, bool replace)
      : a_(a), left_(left), replace_(replace) {}

  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<mysql_out::SubqueryExpr>(n) || core::isa<mysql_out::AggregateFuncExpr>(n) ||
        core::isa<mysql_out::WindowFuncExpr>(n)) {
      Refused = true;
      return {n, true};
    }
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (c->Name == nullptr || c->Name->Table.O().empty()) Refused = true;
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
    if (replace_ && c != nullptr && c->Name != nullptr && c->Name->Table.L() == left_) {
      return {common::ast::NewValueExpr(a_, common::valueop::Value(), "utf8mb4", "utf8mb4_bin"),
              true};
    }
    return {n, !Refused};
  }

  bool Refused = false;

 private:
  Arena& a_;
  std::string_view left_;
  bool replace_;
};

// Finds a call not known to be deterministic or an assignment.
class Volatile final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(n);
    auto* var = core::dyn_cast<mysql_out::VariableExpr>(n);
    auto* op = core::dyn_cast<mysql_out::BinaryOperationExpr>(n);
    if ((f != nullptr && !deterministicCall(*f)) || (var != nullptr && var->Value != nullptr) ||
        (op != nullptr && op->Op == mysql_op::AssignmentEq)) {
      Found = true;
    }
    return {n, Found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, !Found}; }

  bool Found = false;
};

bool holdsVolatile(core::ExprNode* e) {
  if (e == nullptr) return false;
  Volatile find;
  (void)e->Accept(find);
  return find.Found;
}

// Whether e passes the check (replace false), or e's copy with the left
// side's columns as NULL.
bool checked(Arena& a, core::ExprNode* e, std::string_view left) {
  if (e == nullptr) return true;
  LeftColumnsAsNull check(a, left, false);
  (void)e->Accept(check);
  return !check.Refused;
}

core::ExprNode* leftAsNull(Arena& a, core::ExprNode* e, std::string_view left) {
  if (e == nullptr) return nullptr;
  LeftColumnsAsNull replace(a, left, true);
  return static_cast<core::ExprNode*>(core::DeepCopyOf(a, e)->Accept(replace).node);
}

mysql_out::TableRefsClause* fromOne(Arena& a, mysql_out::TableSource* ts) {
  auto* join = a.New<mysql_out::Join>();
  join->Left = core::DeepCopyOf(a, ts);
  auto* from = a.New<mysql_out::TableRefsClause>();
  from->TableRefs = join;
  return from;
}

// The set operation of the converted block s, whose FULL JOIN converted as
// a LEFT JOIN; refused unless s is a plain block of that one join.
Result<core::Node*> fullJoinAsUnion(Arena& a, mysql_out::SelectStmt* s) {
  auto refused = [] { return std::unexpected(NotSupport(std::string(kFullJoinRefused))); };
  mysql_out::Join* j = s->From == nullptr ? nullptr : s->From->TableRefs;
  auto* l = j == nullptr ? nullptr : core::dyn_cast<mysql_out::TableSource>(j->Left);
  auto* r = j == nullptr ? nullptr : core::dyn_cast<mysql_out::TableSource>(j->Right);
  if (l == nullptr || r == nullptr || j->Tp != mysql_out::LeftJoin || j->On() == nullptr ||
      j->On()->Expr == nullptr) {
    return refused();
  }
  const std::string_view left = qualifierOf(l);
  const std::string_view right = qualifierOf(r);
  if (left.empty() || right.empty() || left == right) return refused();
  if (s->Distinct || (s->SelectStmtOpts != nullptr && s->SelectStmtOpts->Distinct) ||
      s->GroupBy != nullptr || s->Having() != nullptr || s->OrderBy != nullptr ||
      s->Limit != nullptr || s->With() != nullptr || s->LockInfo() != nullptr ||
      s->IntoClause() != nullptr || s->SelectIntoOpt() != nullptr || !s->WindowSpecs().empty() ||
      s->Fields == nullptr || s->AfterSetOperator.has_value()) {
    return refused();
  }
  for (mysql_out::SelectField* f : s->Fields->Fields) {
    if (f == nullptr) return refused();
    if (const mysql_out::WildCardField* w = f->WildCard()) {
      // t.* of the right side reads the same columns in both blocks.
      if (w->Table.L != right || w->Schema.NotBlank()) return refused();
      continue;
    }
    if (!checked(a, f->Expr, left)) return refused();
  }
  if (!checked(a, j->On()->Expr, left) || !checked(a, s->Where, left)) return refused();
  // The condition is read in both blocks: one that could decide otherwise
  // in each would give a row matched and unmatched.
  if (holdsVolatile(j->On()->Expr) || holdsVolatile(s->Where)) {
    return std::unexpected(NotSupport(std::string(kFullJoinVolatile)));
  }

  auto* unmatched = a.New<mysql_out::SelectStmt>();
  unmatched->Kind = s->Kind;
  // A set operation's later blocks take no options (SQL_CALC_FOUND_ROWS,
  // HIGH_PRIORITY ...); the first keeps them.
  unmatched->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  unmatched->Fields = core::DeepCopyOf(a, s->Fields);
  for (mysql_out::SelectField* f : unmatched->Fields->Fields) {
    if (f->WildCard() == nullptr) f->Expr = leftAsNull(a, f->Expr, left);
  }
  unmatched->From = fromOne(a, r);
  auto* one = a.New<mysql_out::SelectField>();
  one->Expr = common::convert::NewIntLiteral(a, 1);
  auto* match = a.New<mysql_out::SelectStmt>();
  match->Kind = s->Kind;
  match->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  match->Fields = a.New<mysql_out::FieldList>();
  match->Fields->Fields.push_back(a, one);
  match->From = fromOne(a, l);
  match->Where = core::DeepCopyOf(a, j->On()->Expr);
  auto* query = a.New<mysql_out::SubqueryExpr>();
  query->Query = match;
  query->Exists = true;
  auto* none = a.New<mysql_out::ExistsSubqueryExpr>();
  none->Sel = query;
  none->Not = true;
  unmatched->Where = none;
  if (s->Where != nullptr) {
    auto* both = a.New<mysql_out::BinaryOperationExpr>();
    both->Op = mysql_op::LogicAnd;
    both->L = none;
    both->R = family::to_mysql::ParenthesizedCondition(a, leftAsNull(a, s->Where, left), false);
    unmatched->Where = both;
  }
  unmatched->AfterSetOperator = mysql_out::UnionAll;
  auto* list = a.New<mysql_out::SetOprSelectList>();
  list->Selects.push_back(a, s);
  list->Selects.push_back(a, unmatched);
  auto* out = a.New<mysql_out::SetOprStmt>();
  out->SelectList = list;
  return out;
}

}  // namespace

Error FullJoinRefused() { return NotSupport(std::string(kFullJoinRefused)); }

Result<core::Node*> ConvQueryBlock(FuncConverterVisitor& v, mysql::SelectStmt* in) {
  mysql::Join* j = in == nullptr || in->From == nullptr ? nullptr : in->From->TableRefs;
  if (v.Target().FullJoinRuns || j == nullptr || j->Tp != mysql::FullJoin || j->Right == nullptr ||
      core::isa<mysql::Join>(j->Left) || core::isa<mysql::Join>(j->Right) || j->On() == nullptr ||
      !j->Using().empty() || j->NaturalJoin) {
    QUORIN_TRY(mysql_out::SelectStmt * out, ConvSelectStmt(v, in));
    return out;
  }
  // The block converts with a LEFT JOIN; the source tree is put back.
  j->Tp = mysql::LeftJoin;
  Result<mysql_out::SelectStmt*> out = ConvSelectStmt(v, in);
  j->Tp = mysql::FullJoin;
  if (!out) return std::unexpected(std::move(out.error()));
  return fullJoinAsUnion(v.A(), *out);
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
