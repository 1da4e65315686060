// MINUS and INTERSECT as a DISTINCT query block over the left operand,
// filtered by one [NOT] EXISTS per further operand, for targets that keep
// only UNION.
#include "family/to_mysql/set_operation.h"

#include <string>

#include "common/constant/sql_state.h"
#include "common/convert/errors.h"
#include "common/convert/literals.h"
#include "common/convert/result.h"
#include "common/dbbase/type.h"
#include "common/stack_depth.h"
#include "family/to_mysql/builders.h"
#include "family/to_mysql/rollup.h"

namespace quorin::family::to_mysql {

using common::Arena;
using common::convert::NotSupport;

namespace {

constexpr std::string_view kNestedOperands = "在 SetOprStmt 中不支持类型 SetOprSelectList";
constexpr std::string_view kAfterUnion = "不支持节点类型 SetOprStmt";
constexpr std::string_view kSetOprType = "not support setOperator type";
constexpr std::string_view kFilterWithCte =
    "不支持 MINUS/INTERSECT 与 WITH 子句同用，建议：将公用表表达式改写为派生表";
constexpr std::string_view kFilterWidths =
    "MINUS/INTERSECT 两侧的字段数量不一致，建议：使两侧字段一一对应";
constexpr std::string_view kFilterSameName =
    "MINUS/INTERSECT 两侧的表名或别名相同，建议：为一侧的表指定其他别名";
constexpr std::string_view kFilterManyTables =
    "MINUS/INTERSECT 的操作数仅支持单表，建议：将多表查询改写为视图";
constexpr std::string_view kFilterGroupBy =
    "不支持 MINUS/INTERSECT 操作数中的 GROUP BY 子句，建议：将该操作数改写为视图";
constexpr std::string_view kFilterHaving =
    "不支持 MINUS/INTERSECT 操作数中的 HAVING 子句，建议：将该操作数改写为视图";
constexpr std::string_view kFilterRowLimit =
    "不支持 MINUS/INTERSECT 操作数中的 行数限制 子句，建议：将该操作数改写为视图";
constexpr std::string_view kFilterPlainColumns =
    "MINUS/INTERSECT 仅支持单表的普通列，建议：将该操作数改写为视图";

// e itself when it is one comparison, else e in parentheses.
template <class Binary, class Parentheses>
core::ExprNode* parenthesizedIn(Arena& a, core::ExprNode* e) {
  if (auto* b = core::dyn_cast<Binary>(e)) {
    // Both trees number their operators alike.
    switch (static_cast<mysql_op::Op>(b->Op)) {
      case mysql_op::EQ:
      case mysql_op::NE:
      case mysql_op::LT:
      case mysql_op::LE:
      case mysql_op::GT:
      case mysql_op::GE:
      case mysql_op::NullEQ:
        return e;
      default:
        break;
    }
  }
  if (core::isa<Parentheses>(e)) return e;
  auto* out = a.New<Parentheses>();
  out->Expr = e;
  return out;
}

}  // namespace

// Every operator of the list and of the lists nested in it, the first
// operand's included, is UNION or UNION ALL.
bool OnlyUnionIn(const mysql_out::SetOprSelectList* list) {
  return OnlyUnionInList<mysql_out::SetOprSelectList, mysql_out::SelectStmt>(list);
}

// An operator that no target here prints.
bool HasAllForm(const mysql_out::SetOprSelectList* list) {
  for (core::Node* n : list->Selects) {
    std::optional<mysql_out::SetOprType> t;
    if (auto* s = core::dyn_cast<mysql_out::SelectStmt>(n)) t = s->AfterSetOperator;
    if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) {
      t = l->AfterSetOperator;
      if (HasAllForm(l)) return true;
    }
    if (t == mysql_out::ExceptAll || t == mysql_out::IntersectAll) return true;
  }
  return false;
}

namespace {

// ---- MINUS and INTERSECT as a filtered query block ----

// The one table of an operand and its plain columns.
struct FilterOperand {
  mysql_out::SelectStmt* Stmt = nullptr;
  // The alias of the table, else its name.
  common::CIStrPro Qualifier;
};

Result<FilterOperand> filterOperand(mysql_out::SelectStmt* s) {
  mysql_out::Join* top = s->From == nullptr ? nullptr : s->From->TableRefs;
  if (top != nullptr && (top->Right != nullptr || core::isa<mysql_out::Join>(top->Left))) {
    return std::unexpected(NotSupport(std::string(kFilterManyTables)));
  }
  auto* ts = top == nullptr ? nullptr : core::dyn_cast<mysql_out::TableSource>(top->Left);
  auto* table = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  if (table == nullptr || s->Fields == nullptr || s->Fields->Fields.empty()) {
    return std::unexpected(ConversionFailure(kFilterPlainColumns));
  }
  for (mysql_out::SelectField* f : s->Fields->Fields) {
    auto* c = f == nullptr || f->WildCard() != nullptr
                  ? nullptr
                  : core::dyn_cast<core::ColumnNameExpr>(f->Expr);
    if (c == nullptr || c->Name == nullptr) {
      return std::unexpected(ConversionFailure(kFilterPlainColumns));
    }
  }
  if (s->GroupBy != nullptr) return std::unexpected(NotSupport(std::string(kFilterGroupBy)));
  if (s->Having() != nullptr) return std::unexpected(NotSupport(std::string(kFilterHaving)));
  if (s->Limit != nullptr) return std::unexpected(NotSupport(std::string(kFilterRowLimit)));
  return FilterOperand{s, ts->AsName().NotBlank() ? ts->AsName() : table->Name};
}

core::ColumnNameExpr* qualifiedColumn(Arena& a, const mysql_out::SelectField* f,
                                      const common::CIStrPro& qualifier) {
  auto* name = a.New<core::ColumnName>();
  name->Table = qualifier;
  name->Name = static_cast<core::ColumnNameExpr*>(f->Expr)->Name->Name;
  auto* out = a.New<core::ColumnNameExpr>();
  out->Name = name;
  return out;
}

core::ExprNode* andOf(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  if (l == nullptr) return r;
  auto* out = a.New<mysql_out::BinaryOperationExpr>();
  out->Op = mysql_op::LogicAnd;
  out->L = l;
  out->R = r;
  return out;
}

// The filtered query block so far: the left operand's columns, qualified.
struct Filtered {
  mysql_out::SelectStmt* Stmt = nullptr;
  FilterOperand Left;
  std::size_t LeftIndex = 0;
  // The left table is read through the derived table of groupExactly.
  bool BytesColumns = false;
};

core::ExprNode* asBinary(Arena& a, core::ExprNode* x) {
  return NewMyCast(a, x, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
}

bool exactAt(const ExactColumnFn* exact, std::size_t operand, std::size_t column) {
  return exact != nullptr && (*exact)(operand, column);
}

// The name of the column that holds the bytes of the left operand's column i.
core::ColumnNameExpr* bytesColumn(Arena& a, const common::CIStrPro& qualifier, std::size_t i) {
  auto* name = a.New<core::ColumnName>();
  name->Table = qualifier;
  name->Name = common::NewCIStrPro(a, "quo_bytes" + std::to_string(i + 1), false);
  auto* out = a.New<core::ColumnNameExpr>();
  out->Name = name;
  return out;
}

// A DISTINCT over columns of which some are text of exact bytes: the left
// table read through a derived table that adds the bytes of those as
// columns, and GROUP BY the columns and those bytes, the same rows. The
// correlated subqueries read the bytes, so that a server that caches their
// answers by the outer values under their collation (MariaDB) keeps values
// that differ in trailing blanks apart.
void groupExactly(Arena& a, Filtered& f, const ExactColumnFn* exact) {
  mysql_out::SelectStmt* s = f.Stmt;
  const core::List<mysql_out::SelectField*>& fields = s->Fields->Fields;
  bool any = false;
  for (std::size_t i = 0; i < fields.size(); ++i) any = any || exactAt(exact, f.LeftIndex, i);
  if (!any) return;
  mysql_out::SelectStmt* inner = NewSelectStar(a);
  inner->Fields->Fields[0]->WildCard()->Table = f.Left.Qualifier;
  inner->From = s->From;
  auto* by = a.New<mysql_out::GroupByClause>();
  for (mysql_out::SelectField* field : fields) {
    auto* item = a.New<mysql_out::ByItem>();
    item->Expr = field->Expr;
    by->Items.push_back(a, item);
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!exactAt(exact, f.LeftIndex, i)) continue;
    auto* bytes = a.New<mysql_out::SelectField>();
    bytes->Expr = asBinary(a, fields[i]->Expr);
    bytes->SetAsName(a, bytesColumn(a, f.Left.Qualifier, i)->Name->Name.Get());
    inner->Fields->Fields.push_back(a, bytes);
    auto* item = a.New<mysql_out::ByItem>();
    item->Expr = bytesColumn(a, f.Left.Qualifier, i);
    by->Items.push_back(a, item);
  }
  s->From = NewDerivedTableFrom(a, inner);
  static_cast<mysql_out::TableSource*>(s->From->TableRefs->Left)->SetAsName(a, f.Left.Qualifier);
  s->GroupBy = by;
  s->Distinct = false;
  s->SelectStmtOpts->Distinct = false;
  f.BytesColumns = true;
}

Filtered startFiltered(Arena& a, const FilterOperand& left) {
  auto* out = a.New<mysql_out::SelectStmt>();
  out->Distinct = true;
  out->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  out->SelectStmtOpts->Distinct = true;
  out->Fields = a.New<mysql_out::FieldList>();
  mysql_out::FieldList* in = left.Stmt->Fields;
  out->Fields->Fields.reserve(a, static_cast<uint32_t>(in->Fields.size()));
  for (mysql_out::SelectField* f : in->Fields) {
    auto* field = a.New<mysql_out::SelectField>();
    field->Expr = qualifiedColumn(a, f, left.Qualifier);
    field->SetAsName(a, f->AsName());
    out->Fields->Fields.push_back(a, field);
  }
  out->From = left.Stmt->From;
  out->Where = ParenthesizedCondition(a, left.Stmt->Where, false);
  return Filtered{out, left};
}

// WHERE ... AND [NOT] EXISTS (SELECT 1 FROM right WHERE ... AND l<=>r ...).
Status addFilter(Arena& a, Filtered& f, mysql_out::SelectStmt* right, std::size_t rightIndex,
                 bool minus, const ExactColumnFn* exact) {
  QUORIN_TRY(FilterOperand r, filterOperand(right));
  const core::List<mysql_out::SelectField*>& lf = f.Left.Stmt->Fields->Fields;
  const core::List<mysql_out::SelectField*>& rf = r.Stmt->Fields->Fields;
  if (lf.size() != rf.size()) return NotSupport(std::string(kFilterWidths));
  if (f.Left.Qualifier.L == r.Qualifier.L) return NotSupport(std::string(kFilterSameName));
  core::ExprNode* cond = ParenthesizedCondition(a, r.Stmt->Where, false);
  for (std::size_t i = 0; i < lf.size(); ++i) {
    auto* eq = a.New<mysql_out::BinaryOperationExpr>();
    eq->Op = mysql_op::NullEQ;
    eq->L = qualifiedColumn(a, lf[i], f.Left.Qualifier);
    eq->R = qualifiedColumn(a, rf[i], r.Qualifier);
    if (f.BytesColumns && exactAt(exact, f.LeftIndex, i) && exactAt(exact, rightIndex, i)) {
      eq->L = bytesColumn(a, f.Left.Qualifier, i);
      eq->R = asBinary(a, eq->R);
    }
    cond = andOf(a, cond, eq);
  }
  auto* one = a.New<mysql_out::SelectField>();
  one->Expr = common::convert::NewIntLiteral(a, 1);
  auto* sub = a.New<mysql_out::SelectStmt>();
  sub->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  sub->Fields = a.New<mysql_out::FieldList>();
  sub->Fields->Fields.push_back(a, one);
  sub->From = r.Stmt->From;
  sub->Where = cond;
  auto* query = a.New<mysql_out::SubqueryExpr>();
  query->Query = sub;
  query->Exists = true;
  auto* exists = a.New<mysql_out::ExistsSubqueryExpr>();
  exists->Sel = query;
  exists->Not = minus;
  f.Stmt->Where = andOf(a, f.Stmt->Where, exists);
  return Status();
}

// Left to right over the operands: a UNION joins the result so far and the
// operand into a set operation; a MINUS or INTERSECT filters the result so
// far, which must be a query block.
}  // namespace

Result<core::Node*> FilterSetOperation(Arena& a, mysql_out::SetOprStmt* so,
                                       const ExactColumnFn* exact) {
  if (so->With != nullptr || so->SelectList->With != nullptr) {
    return std::unexpected(NotSupport(std::string(kFilterWithCte)));
  }
  const core::List<core::Node*>& ops = so->SelectList->Selects;
  core::Node* result = ops[0];
  if (!core::isa<mysql_out::SelectStmt>(result)) {
    return std::unexpected(NotSupport(std::string(kNestedOperands)));
  }
  Filtered filtered;
  for (std::size_t i = 1; i < ops.size(); ++i) {
    auto* s = core::dyn_cast<mysql_out::SelectStmt>(ops[i]);
    if (s == nullptr) return std::unexpected(NotSupport(std::string(kNestedOperands)));
    if (core::isa<mysql_out::SetOprStmt>(result)) {
      return std::unexpected(NotSupport(std::string(kAfterUnion)));
    }
    auto* left = static_cast<mysql_out::SelectStmt*>(result);
    switch (s->AfterSetOperator.value_or(mysql_out::UnionAll)) {
      case mysql_out::Union: {
        auto* list = a.New<mysql_out::SetOprSelectList>();
        list->Selects.push_back(a, left);
        list->Selects.push_back(a, s);
        auto* out = a.New<mysql_out::SetOprStmt>();
        out->SelectList = list;
        result = out;
        break;
      }
      case mysql_out::Except:
      case mysql_out::Intersect: {
        if (filtered.Stmt != left) {
          QUORIN_TRY(FilterOperand l, filterOperand(left));
          filtered = startFiltered(a, l);
          filtered.LeftIndex = i - 1;
          groupExactly(a, filtered, exact);
        }
        QUORIN_PASS(addFilter(a, filtered, s, i, s->AfterSetOperator == mysql_out::Except, exact));
        result = filtered.Stmt;
        break;
      }
      default:
        return std::unexpected(ConversionFailure(kSetOprType));
    }
  }
  if (auto* out = core::dyn_cast<mysql_out::SetOprStmt>(result)) {
    out->OrderBy = so->OrderBy;
    out->Limit = so->Limit;
  } else {
    auto* block = static_cast<mysql_out::SelectStmt*>(result);
    block->OrderBy = so->OrderBy;
    block->Limit = so->Limit;
  }
  return result;
}

Error ConversionFailure(std::string_view text) {
  return common::constant::NewQuorinError(common::constant::ConvertError,
                                          std::string(" ").append(text));
}

core::ExprNode* ParenthesizedCondition(Arena& a, core::ExprNode* e, bool oracleTree) {
  if (e == nullptr) return nullptr;
  return oracleTree
             ? parenthesizedIn<oracle::BinaryOperationExpr, oracle::ParenthesesExpr>(a, e)
             : parenthesizedIn<mysql_out::BinaryOperationExpr, mysql_out::ParenthesesExpr>(a, e);
}

}  // namespace quorin::family::to_mysql
