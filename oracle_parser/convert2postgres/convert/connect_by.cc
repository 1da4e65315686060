// START WITH / CONNECT BY becomes a recursive query over the CTE tmp: the
// anchor block reads the root rows, the recursive block joins the source
// rows to the previous level, and the outer query reads tmp back. Every
// select item is rewritten per block (LEVEL, PRIOR, plain columns); a row
// generator whose items compute over LEVEL carries LEVEL alone in tmp and
// computes them in the outer query.
//
// A PRIOR condition may meet a row again on cyclic data: the CTE stops there
// with a CYCLE clause, and the outer query fails on the marked row as Oracle
// does.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/settings.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/convert2postgres/convert/base.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

using common::CIStrPro;

// Puts the common refusal prefix in front of the reason. It gives a bare Error, so callers wrap it
// in Status(...) or fail<T>(...) according to what they return.
Error connectByRefused(std::string_view what) {
  return NotSupport(std::string("不支持 CONNECT BY：").append(what));
}

// A column reference (with its name, as every parsed one has).
core::ColumnNameExpr* columnOf(core::Node* n) {
  // Hands back the node inside the tree, not a copy; TransformFieldsVisitor depends on that to
  // rename columns in place.
  auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
  return c != nullptr && c->Name != nullptr ? c : nullptr;
}

// Compares the lower-cased column name alone, so the second argument must be lower case, and a
// table qualifier does not change the answer.
bool isColumnNamed(const core::Node* n, std::string_view lower) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(n);
  return c != nullptr && c->Name != nullptr && c->Name->Name.L() == lower;
}
bool isLevel(const core::Node* n) { return isColumnNamed(n, "level"); }

// PRIOR over a plain column gives that column; PRIOR over a larger expression such as PRIOR (a +
// 1) gives null, which leads callers to their refusals.
core::ColumnNameExpr* priorColumn(const core::Node* n) {
  auto* p = core::dyn_cast<oracle::PriorExpr>(n);
  return p == nullptr ? nullptr : columnOf(p->Expr);
}

// Looks at the name only. A node for which this is true but hierCall gives null has an argument
// form that cannot be converted, and convConnectFields refuses it.
bool isHierFunc(const core::Node* n) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(n);
  return f != nullptr && (f->FnName.L == "connect_by_root" || f->FnName.L == "sys_connect_by_path");
}

// $name for an unqualified column, table$name for a qualified one.
CIStrPro dollarName(Arena& a, const core::ColumnName* c) {
  // For example id becomes $id and E.ID becomes e$id. The name is marked as quoted because an
  // unquoted PostgreSQL identifier cannot begin with a dollar sign.
  std::string s(c->Table.O());
  s.append("$").append(c->Name.O());
  return common::NewCIStrLowerPro(a, s, true);
}
// PRIOR id becomes prior$id and PRIOR e.id becomes priore$id. The separate prefix lets tmp carry a
// row's own value and its parent's value of the same column side by side.
CIStrPro priorName(Arena& a, const core::ColumnName* c) {
  std::string s("prior");
  s.append(c->Table.O()).append("$").append(c->Name.O());
  return common::NewCIStrLowerPro(a, s, true);
}

// Builds new nodes on each call, so renaming the result in place touches no other part of the
// tree. An empty table gives an unqualified column.
core::ColumnNameExpr* newColumn(Arena& a, const CIStrPro& table, const CIStrPro& name) {
  auto* n = a.New<core::ColumnName>();
  n->Table = table;
  n->Name = name;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = n;
  return e;
}

// Must stay the same name as the CTE gets in withTmp and the table gets in tmpSource; the columns
// qualified with it resolve through those two.
CIStrPro tmpName(Arena& a) { return common::NewCIStrLowerPro(a, "tmp", false); }

// Takes e itself into the sum, without copying it. With LEVEL 1 in the anchor row, the next block
// computes 1 + 1 = 2.
core::ExprNode* plusOne(Arena& a, core::ExprNode* e) {
  auto* b = a.New<pg::BinaryOperationExpr>();
  b->Op = pgop::Plus;
  b->L = e;
  b->R = common::convert::NewIntLiteral(a, 1);
  return b;
}

// Used for PRIOR items in the recursive block. The anchor gives such an item as a bare NULL, which
// PostgreSQL types as text in a CTE, and the recursive member has to return the same type.
core::ExprNode* textCast(Arena& a, core::ExprNode* e) {
  auto* t = a.New<PgFieldType>();
  t->SetType(common::dbbase::TypeText);
  t->flen = -1;
  t->decimal = -1;
  auto* c = a.New<pg::FuncCastExpr>();
  c->Expr = e;
  c->Tp = t;
  c->FunctionType = pg::CastFunction;
  return c;
}

// An alias written in the query wins over the generated one. Callers run this first and then read
// out->AsName() as the column's name in tmp, so the order matters.
void aliasOr(Arena& a, pg::SelectField* out, const CIStrPro& d) {
  if (out->AsName().O.empty()) out->SetAsName(a, d);
}

// CONNECT_BY_ROOT(x) or SYS_CONNECT_BY_PATH(x, sep) with a column x; null
// for any other call of the two.
oracle::FuncCallExpr* hierCall(core::Node* n) {
  // These checks are a contract: callers cast Args[0] to a column without testing it and, for a
  // path call, read Args[1]. Loosening a check here means adding tests there.
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(n);
  if (f == nullptr || !isHierFunc(f) || f->Args.empty()) return nullptr;
  if (columnOf(f->Args[0]) == nullptr) return nullptr;
  if (f->FnName.L == "sys_connect_by_path" && f->Args.size() != 2) return nullptr;
  return f;
}
bool isPath(const oracle::FuncCallExpr* f) { return f->FnName.L == "sys_connect_by_path"; }

// connect_by_root_x, sys_connect_by_path_x.
CIStrPro funcAlias(Arena& a, const oracle::FuncCallExpr* f) {
  // Takes a call that passed hierCall. SYS_CONNECT_BY_PATH(name, '/') gives
  // sys_connect_by_path_name. The CTE blocks and the outer query all derive the name here, which
  // is how they meet on the same column.
  auto* x = static_cast<core::ColumnNameExpr*>(f->Args[0]);
  std::string s(f->FnName.L);
  s.append("_").append(x->Name->Name.L());
  return common::NewCIStrLowerPro(a, s, false);
}

// PostgreSQL's concat skips NULL arguments, where the || operator would turn the whole path into
// NULL. This matches Oracle, which treats NULL as an empty string when joining text.
pg::FuncCallExpr* concatCall(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  auto* c = a.New<pg::FuncCallExpr>();
  c->Tp = pg::FuncCallExprTypeGeneric;
  c->FnName = common::CIStr{"concat", "concat"};
  c->Args.push_back(a, l);
  c->Args.push_back(a, r);
  return c;
}

// Whether LEVEL or CONNECT_BY_ROOT is used anywhere in a field.
class FieldsConnectByVisitor final : public core::Visitor {
 public:
  // The second value of the result tells the walk to skip the children, so nothing below a hit is
  // entered.
  core::EnterResult Enter(core::Node* n) override {
    auto* f = core::dyn_cast<oracle::FuncCallExpr>(n);
    if (isLevel(n) || (f != nullptr && f->FnName.L == "connect_by_root")) IsRemove = true;
    return {n, IsRemove};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  // Not reset by the visitor; a new one is needed for each field, as FieldsConnectRemove does.
  bool IsRemove = false;
};

// Whether the item aggregates (an aggregate of its own block, not of a
// subquery, and not over a window).
class AggregateItemVisitor final : public core::Visitor {
 public:
  core::EnterResult Enter(core::Node* n) override {
    // Subqueries and window calls are not entered: an aggregate in there does not make this
    // block's item an aggregate.
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::SelectStmt>(n) ||
        core::isa<oracle::SetOprStmt>(n) || core::isa<oracle::WindowFuncExpr>(n)) {
      return {n, true};
    }
    // An aggregate with a Spec does not count itself, but its arguments are still walked, so a
    // plain aggregate nested in them is found.
    if (auto* agg = core::dyn_cast<oracle::AggregateFuncExpr>(n);
        agg != nullptr && agg->Spec == nullptr) {
      found = true;
    }
    // ANY_VALUE is a call in the Oracle tree and an aggregate on the target.
    if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(n);
        f != nullptr && f->Schema.O.empty() && f->FnName.L == "any_value") {
      found = true;
    }
    return {n, found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool found = false;
};

// True also promises that the field and its expression are not null; convPriorForm dereferences
// both for flagged items without another test.
bool aggregates(const oracle::SelectField* f) {
  if (f == nullptr || f->Expr == nullptr) return false;
  AggregateItemVisitor agg;
  f->Expr->Accept(agg);
  return agg.found;
}

// Whether a column is read anywhere in the subtree.
class ReadsColumnVisitor final : public core::Visitor {
 public:
  // LEVEL is a column node and counts as one. Subqueries are walked too, so a column read inside
  // them counts as well.
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<core::ColumnNameExpr>(n) || core::isa<oracle::PriorExpr>(n)) found = true;
    return {n, found};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool found = false;
};

// Mode 6: the outer query reads every item back from tmp.
Status fieldWithNewAs(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out) {
  // The names read here must be those the CTE blocks assign: the alias if there is one, else
  // funcAlias, priorName or dollarName. An expression that reads no column, such as a literal,
  // keeps its ordinary conversion and is computed in the outer query.
  Arena& a = v.A();
  // tmp carries renamed columns and helper columns added for the conditions, so a * over it would
  // not give the source's columns.
  if (in->WildCard() != nullptr) return Status(NotSupport("不支持使用'*'"));
  if (auto* f = hierCall(in->Expr)) {
    aliasOr(a, out, funcAlias(a, f));
    out->Expr = newColumn(a, tmpName(a), out->AsName());
    return Status();
  }
  if (auto* c = priorColumn(in->Expr)) {
    // The name in tmp has to be fixed before the output alias is set below, because the two
    // differ. PRIOR e.id without an alias reads tmp."priore$id" and is returned as priorid.
    CIStrPro name = out->AsName().O.empty() ? priorName(a, c->Name) : out->AsName();
    if (out->AsName().O.empty()) {
      out->SetAsName(a,
                     common::NewCIStrPro(a, std::string("prior").append(c->Name->Name.L()), false));
    }
    out->Expr = newColumn(a, tmpName(a), name);
    return Status();
  }
  if (auto* c = columnOf(in->Expr)) {
    // Taken before the alias is set, for the same reason as with PRIOR: e.id without an alias
    // reads tmp."e$id" but is returned under the plain name id.
    CIStrPro name = out->AsName().O.empty() ? dollarName(a, c->Name) : out->AsName();
    if (out->AsName().O.empty()) out->SetAsName(a, c->Name->Name);
    out->Expr = newColumn(a, tmpName(a), name);
    return Status();
  }
  // Any other item would read the source's columns, which tmp renames.
  ReadsColumnVisitor reads;
  // Catches items such as UPPER(name) or sal * 2. Literals and calls without columns pass.
  if (in->Expr != nullptr) in->Expr->Accept(reads);
  if (reads.found) return Status(connectByRefused("选择项中读取列的表达式"));
  return Status();
}

// Mode 4: the anchor block, the root rows.
Status fieldOneNewAs(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out) {
  // The root row starts the values that the recursive block carries on: LEVEL is 1, a path holds
  // its first step, and PRIOR has no parent to read. Other columns keep their ordinary conversion
  // and just get the name tmp knows them by.
  Arena& a = v.A();
  if (auto* f = hierCall(in->Expr)) {
    aliasOr(a, out, funcAlias(a, f));
    core::ExprNode* x = nullptr;
    if (isLevel(f->Args[0])) {
      x = common::convert::NewIntLiteral(a, 1);
    } else {
      QUORIN_TRY(x, ConvExprNode(v, f->Args[0]));
    }
    // On the root row CONNECT_BY_ROOT(x) is x itself; the recursive block then passes it on
    // unchanged.
    if (!isPath(f)) {
      out->Expr = x;
      return Status();
    }
    QUORIN_TRY(core::ExprNode * sep, ConvExprNode(v, f->Args[1]));
    // A path begins with its separator: with '/' and KING the root row gets /KING.
    out->Expr = concatCall(a, sep, x);
    return Status();
  }
  if (auto* c = priorColumn(in->Expr)) {
    aliasOr(a, out, priorName(a, c->Name));
    // A root row has no parent, so its PRIOR value is NULL. The recursive block casts its own
    // value to text to agree with this column.
    out->Expr = core::NewValueExpr(a, common::valueop::Value(), "utf8mb4", "utf8mb4_bin");
    return Status();
  }
  if (auto* c = columnOf(in->Expr)) {
    aliasOr(a, out, dollarName(a, c->Name));
    if (isLevel(c)) out->Expr = common::convert::NewIntLiteral(a, 1);
  }
  return Status();
}

// Mode 2: the recursive block over the source rows and tmp.
Status fieldAddOne(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out) {
  // Unqualified columns named by alias or dollar name are read from tmp, that is from the parent
  // row; columns of the current row are qualified with ConnectAsName. Mixing the two up would
  // repeat the parent's values down the hierarchy.
  Arena& a = v.A();
  if (in->WildCard() != nullptr) return Status(NotSupport("不支持使用'*'"));
  if (auto* f = hierCall(in->Expr)) {
    aliasOr(a, out, funcAlias(a, f));
    // The parent row's value of this same item, read by the name aliasOr has just settled.
    core::ExprNode* carried = newColumn(a, CIStrPro{}, out->AsName());
    if (!isPath(f)) {
      out->Expr = carried;
      return Status();
    }
    QUORIN_TRY(core::ExprNode * sep, ConvExprNode(v, f->Args[1]));
    auto* x = static_cast<core::ColumnNameExpr*>(f->Args[0]);
    QUORIN_TRY(core::ColumnNameExpr * cur, ConvColumnNameExpr(v, x));
    core::ExprNode* value = cur;
    // A path over LEVEL adds the current row's level, which is the parent's "$level" plus one. tmp
    // must therefore have a column of that name, and convPriorForm adds a LEVEL field for this
    // case.
    if (isLevel(x)) {
      cur->Name->Name = dollarName(a, cur->Name);
      cur->Name->Table = CIStrPro{};
      value = plusOne(a, cur);
    } else if (cur->Name->Table.Empty()) {
      // Qualified with the source, since tmp is in the same FROM clause and an alias in the select
      // list may give it a column of the same name.
      cur->Name->Table = v.ConnectByCtx->ConnectAsName;
    }
    // Parent path, then separator, then this row's value: /KING becomes /KING/BLAKE.
    out->Expr = concatCall(a, concatCall(a, carried, sep), value);
    return Status();
  }
  if (auto* c = priorColumn(in->Expr)) {
    aliasOr(a, out, priorName(a, c->Name));
    // The parent's own "$id" is this row's PRIOR id. It needs the plain column in tmp next to the
    // PRIOR item, which convPriorForm sees to.
    out->Expr = textCast(a, newColumn(a, CIStrPro{}, dollarName(a, c->Name)));
    return Status();
  }
  auto* c = columnOf(in->Expr);
  if (c == nullptr) return Status();
  aliasOr(a, out, dollarName(a, c->Name));
  if (isLevel(c)) {
    // Reads the level under the name it has in tmp: LEVEL AS lvl becomes lvl + 1, and without an
    // alias it is "$level" + 1.
    out->Expr = plusOne(a, newColumn(a, CIStrPro{}, out->AsName()));
    return Status();
  }
  if (isColumnNamed(c, "connect_by_iscycle")) return Status();
  auto* conv = core::dyn_cast<core::ColumnNameExpr>(out->Expr);
  // A name that parses as a column may convert to something else. There is then no table name to
  // qualify, so the item is refused.
  if (conv == nullptr || conv->Name == nullptr) {
    return Status(connectByRefused("递归块中的此选择项"));
  }
  // In the row generator form ConnectAsName stays blank, and the column is left as converted.
  if (conv->Name->Table.Empty() && v.ConnectByCtx->ConnectAsName.NotBlank()) {
    conv->Name->Table = v.ConnectByCtx->ConnectAsName;
  }
  return Status();
}

// Mode 3: the select list of the joined rows tmp_tmp; every column under
// its dollar name.
Status fieldNewAs(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out) {
  // Prepares the names that mode 5 reads: a column keeps its written alias or gets its dollar
  // name, by the same rule on both sides.
  Arena& a = v.A();
  if (auto* f = hierCall(in->Expr)) {
    if (!isPath(f)) return Status();
    QUORIN_TRY(core::ColumnNameExpr * x,
               ConvColumnNameExpr(v, static_cast<core::ColumnNameExpr*>(f->Args[0])));
    // The path itself is built one level up, so the joined rows expose just the column it reads.
    // The dollar name replaces even a written alias, because fieldAddOneNewAs looks the value up
    // under that name.
    out->Expr = x;
    out->SetAsName(a, dollarName(a, x->Name));
    return Status();
  }
  if (auto* c = priorColumn(in->Expr)) {
    aliasOr(a, out, priorName(a, c->Name));
    QUORIN_TRY(out->Expr, ConvColumnNameExpr(v, c));
    return Status();
  }
  if (auto* c = columnOf(in->Expr)) aliasOr(a, out, dollarName(a, c->Name));
  return Status();
}

// Mode 5: the recursive block over tmp_tmp and tmp.
Status fieldAddOneNewAs(FuncConverterVisitor& v, oracle::SelectField* in, pg::SelectField* out) {
  // Mode 2 for a source made of several tables. What comes from the current row is read from
  // tmp_tmp under its dollar name or alias; what comes from the parent is read from tmp.
  Arena& a = v.A();
  const CIStrPro& joined = v.ConnectByCtx->ConnectAsName;
  if (in->WildCard() != nullptr) return Status(NotSupport("不支持使用'*'"));
  // A path over LEVEL is left to fieldAddOne below, as LEVEL comes from tmp and is not among the
  // joined rows' columns.
  if (auto* f = hierCall(in->Expr); f != nullptr && isPath(f) && !isLevel(f->Args[0])) {
    aliasOr(a, out, funcAlias(a, f));
    QUORIN_TRY(core::ExprNode * sep, ConvExprNode(v, f->Args[1]));
    auto* x = static_cast<core::ColumnNameExpr*>(f->Args[0]);
    core::ExprNode* value = newColumn(a, joined, dollarName(a, x->Name));
    out->Expr = concatCall(a, concatCall(a, newColumn(a, CIStrPro{}, out->AsName()), sep), value);
    return Status();
  }
  if (auto* c = priorColumn(in->Expr)) {
    // The parent row's value is the one tmp carries.
    aliasOr(a, out, priorName(a, c->Name));
    // Qualified with tmp because tmp_tmp normally has a column of the same dollar name, and an
    // unqualified one would be ambiguous.
    out->Expr = textCast(a, newColumn(a, tmpName(a), dollarName(a, c->Name)));
    return Status();
  }
  auto* c = columnOf(in->Expr);
  // CONNECT_BY_ROOT, LEVEL, paths over LEVEL and items that are no column take nothing from the
  // joined rows, so the single-table rewrite serves them too.
  if (hierCall(in->Expr) != nullptr || c == nullptr || isLevel(c)) return fieldAddOne(v, in, out);
  aliasOr(a, out, dollarName(a, c->Name));
  out->Expr = newColumn(a, joined, out->AsName());
  return Status();
}

// The select list under the current mode. A CONNECT_BY_ROOT or
// SYS_CONNECT_BY_PATH item has no ordinary conversion: the mode alone makes it.
Result<pg::FieldList*> convConnectFields(FuncConverterVisitor& v, oracle::FieldList* l) {
  // The mode must be set before the call. Fields go through the ordinary conversion one at a time
  // in a one-item list, so each input field gives one output field at the same position.
  Arena& a = v.A();
  auto* out = a.New<pg::FieldList>();
  auto* one = a.New<oracle::FieldList>();
  for (oracle::SelectField* f : l->Fields) {
    if (f != nullptr && hierCall(f->Expr) != nullptr) {
      // Starts from an empty field holding just offset and alias; the handler fills in the
      // expression.
      auto* field = a.New<pg::SelectField>();
      field->Offset = f->Offset;
      field->SetAsName(a, f->AsName());
      QUORIN_PASS(PgConnectByFieldHandler(v, f, field));
      out->Fields.push_back(a, field);
      continue;
    }
    // Reached when hierCall has turned the call down, for example CONNECT_BY_ROOT over an
    // expression or a path without a separator.
    if (f != nullptr && isHierFunc(f->Expr)) {
      return fail<pg::FieldList>(connectByRefused("CONNECT_BY_ROOT 或 SYS_CONNECT_BY_PATH 的参数"));
    }
    one->Fields = {};
    one->Fields.push_back(a, f);
    QUORIN_TRY(pg::FieldList * c, ConvFieldList(v, one));
    out->Fields.push_back(a, c->Fields[0]);
  }
  return out;
}

// The select list without repeats: count aggregates and a second field of
// one alias are left out.
Result<pg::FieldList*> removeDuplicatesField(FuncConverterVisitor& v, oracle::FieldList* l) {
  // Conversion comes first, because the aliases compared below are given out by the current mode.
  QUORIN_TRY(pg::FieldList * all, convConnectFields(v, l));
  auto* out = v.A().New<pg::FieldList>();
  std::vector<std::string_view> seen;
  for (pg::SelectField* f : all->Fields) {
    auto* agg = core::dyn_cast<pg::AggregateFuncExpr>(f->Expr);
    if (agg != nullptr && common::LowerIn(v.A(), agg->F) == "count") continue;
    std::string_view alias = common::LowerIn(v.A(), f->AsName().O);
    // CTE columns must have distinct names for the outer query to read them. The first field of a
    // name stays. Literals without an alias share the empty one; the outer query computes those
    // itself.
    if (std::find(seen.begin(), seen.end(), alias) != seen.end()) continue;
    seen.push_back(alias);
    out->Fields.push_back(v.A(), f);
  }
  return out;
}

// The fields of tmp_tmp: LEVEL, CONNECT_BY_ROOT and count items read tmp or
// nothing, and a second field of one alias is left out.
Result<pg::FieldList*> FieldsConnectRemove(FuncConverterVisitor& v, oracle::FieldList* l) {
  // Filters on the Oracle tree, before conversion: LEVEL does not exist yet in the joined source
  // rows, so a field that uses it could not be converted there.
  Arena& a = v.A();
  auto* kept = a.New<oracle::FieldList>();
  for (oracle::SelectField* f : l->Fields) {
    if (f == nullptr) continue;
    auto* agg = core::dyn_cast<oracle::AggregateFuncExpr>(f->Expr);
    if (agg != nullptr && common::LowerIn(a, agg->F) == "count") continue;
    FieldsConnectByVisitor uses;
    if (f->Expr != nullptr) f->Expr->Accept(uses);
    if (!uses.IsRemove) kept->Fields.push_back(a, f);
  }
  return removeDuplicatesField(v, kept);
}

// The field has no alias, so the mode gives it its generated name. It shares e with the clause it
// came from: renaming e in place changes both, which is why the CTE blocks are converted before
// the outer clauses are rewritten.
oracle::SelectField* newOraField(Arena& a, core::ExprNode* e) {
  auto* f = a.New<oracle::SelectField>();
  f->Expr = e;
  return f;
}

using AliasMap = std::map<std::string, oracle::SelectField*, std::less<>>;

// Adds the columns the conditions and clauses read to the select list.
class AddConditionFieldsVisitor final : public core::Visitor {
 public:
  // Holds references: the fields go straight into the given list, and the alias map must outlive
  // the visitor.
  AddConditionFieldsVisitor(Arena& a, oracle::FieldList* fields, const AliasMap& names)
      : a_(a), Fields(fields), AsNameMap(names) {}
  core::EnterResult Enter(core::Node* n) override {
    // A subquery is left alone, with the columns it reads; the outer rewrite skips it in the same
    // way.
    if (core::isa<oracle::SelectStmt>(n) || core::isa<oracle::SetOprStmt>(n)) return {n, true};
    // Two fields are added: the plain column, from which the recursive block takes the parent's
    // value, and the PRIOR item itself, under which the outer clauses read it.
    if (auto* c = priorColumn(n)) {
      Fields->Fields.push_back(a_, newOraField(a_, c));
      Fields->Fields.push_back(a_, newOraField(a_, static_cast<core::ExprNode*>(n)));
      return {n, true};
    }
    if (auto* f = hierCall(n)) {
      oracle::SelectField* field = newOraField(a_, f);
      CIStrPro alias = funcAlias(a_, f);
      // The generated alias is set at once, so that TransformFieldsVisitor finds the call under
      // the same name. The walk then goes on into the arguments and adds the column they read as
      // well.
      field->SetAsName(a_, common::NewCIStrPro(a_, alias.O, false));
      Fields->Fields.push_back(a_, field);
    }
    if (auto* c = columnOf(n)) {
      // An unqualified name that is an alias of the select list is in tmp already. With name AS n,
      // ORDER BY n adds nothing, while ORDER BY sal adds sal.
      if (!(c->Name->Table.Empty() && AsNameMap.contains(c->Name->Name.L()))) {
        Fields->Fields.push_back(a_, newOraField(a_, c));
      }
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  Arena& a_;
  oracle::FieldList* Fields;
  const AliasMap& AsNameMap;
};

// Points the outer clauses' columns at the CTE's columns, in place.
class TransformFieldsVisitor final : public core::Visitor {
 public:
  // Counterpart of AddConditionFieldsVisitor: what that one put into tmp is looked up here under
  // the same names. It overwrites the shared column nodes, so the CTE blocks must be finished
  // before it runs.
  TransformFieldsVisitor(Arena& a, const AliasMap& names) : a_(a), AsNameMap(names) {}
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SelectStmt>(n) || core::isa<oracle::SetOprStmt>(n)) return {n, true};
    if (auto* c = priorColumn(n)) {
      // The name is built before the table is replaced, since priorName reads the table.
      c->Name->Name = priorName(a_, c->Name);
      c->Name->Table = tmpName(a_);
      // Replaces the PRIOR node by its bare column. The replacement reaches the tree through the
      // result of the walk, so a caller whose root node may change has to take the returned node.
      return {c, true};
    }
    if (auto* f = hierCall(n)) return {newColumn(a_, tmpName(a_), funcAlias(a_, f)), true};
    if (auto* c = columnOf(n)) {
      auto hit = c->Name->Table.Empty() ? AsNameMap.find(c->Name->Name.L()) : AsNameMap.end();
      // Must come before the table is overwritten: e.id becomes tmp."e$id", while the other order
      // would build tmp$id. An alias of the select list is read under that alias instead.
      c->Name->Name = hit != AsNameMap.end() ? hit->second->AsName() : dollarName(a_, c->Name);
      c->Name->Table = tmpName(a_);
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  Arena& a_;
  const AliasMap& AsNameMap;
};

// The CTE's query: anchor UNION ALL recursive.
pg::WithClause* withTmp(FuncConverterVisitor& v, pg::SelectStmt* anchor, pg::SelectStmt* rec) {
  // The recursive member runs on the rows its previous round produced, so one round is one level
  // of the hierarchy. UNION ALL keeps equal rows, as two rows of the source may look the same in
  // the select list.
  Arena& a = v.A();
  // The set operator is stored on the member that follows it, here the second one.
  rec->AfterSetOperator = pg::UnionAll;
  auto* list = a.New<pg::SetOprSelectList>();
  list->Selects.push_back(a, anchor);
  list->Selects.push_back(a, rec);
  auto* set = a.New<pg::SetOprStmt>();
  set->SelectList = list;
  auto* sub = a.New<pg::SubqueryExpr>();
  sub->Query = set;
  auto* cte = a.New<pg::CommonTableExpression>();
  cte->Name = common::NewCIStrPro(a, "tmp", false);
  cte->IsRecursive = true;
  cte->Query = sub;
  auto* w = a.New<pg::WithClause>();
  w->IsRecursive = true;
  w->CTEs.push_back(a, cte);
  return w;
}

pg::SelectStmt* newBlock(Arena& a) {
  auto* s = a.New<pg::SelectStmt>();
  s->SelectStmtOpts = a.New<pg::SelectStmtOpts>();
  return s;
}

// Without an alias, so that columns qualified with tmp resolve to it.
pg::TableSource* tmpSource(Arena& a) {
  auto* t = a.New<core::TableName>();
  t->Name = common::NewCIStrPro(a, "tmp", false);
  auto* ts = a.New<pg::TableSource>();
  ts->Source = t;
  return ts;
}

// The context of one hierarchical conversion, taken off on every way out.
class ConnectByScope {
 public:
  // While the context is set, PgConnectByFieldHandler rewrites fields by its mode; without it the
  // handler leaves them alone. The destructor is needed because the QUORIN_TRY steps can leave the
  // conversion early.
  explicit ConnectByScope(FuncConverterVisitor& v) : v_(v) {
    v.ConnectByCtx = v.A().New<ConnectByContext>();
  }
  ~ConnectByScope() { v_.ConnectByCtx = nullptr; }
  // A copy would clear the visitor's context when it ends, while the first scope is still in use.
  ConnectByScope(const ConnectByScope&) = delete;
  ConnectByScope& operator=(const ConnectByScope&) = delete;
  ConnectByContext& operator*() const { return *v_.ConnectByCtx; }
  ConnectByContext* operator->() const { return v_.ConnectByCtx; }

 private:
  FuncConverterVisitor& v_;
};

// A missing FROM clause, or DUAL joined to something else, gives false.
bool singleDual(const oracle::TableRefsClause* from) {
  const oracle::Join* j = from == nullptr ? nullptr : from->TableRefs;
  return j != nullptr && j->Right == nullptr && IsDualTableSource(j->Left);
}

// Whether an expression reads nothing but LEVEL: no other column, no PRIOR,
// no hierarchical call and no subquery.
class LevelOnlyVisitor final : public core::Visitor {
 public:
  // PRIOR LEVEL is refused as well, because the PRIOR node is tested before the column below it is
  // reached.
  core::EnterResult Enter(core::Node* n) override {
    if (core::isa<oracle::SubqueryExpr>(n) || core::isa<oracle::SelectStmt>(n) ||
        core::isa<oracle::SetOprStmt>(n) || core::isa<oracle::PriorExpr>(n) || isHierFunc(n) ||
        (core::isa<core::ColumnNameExpr>(n) && !isLevel(n))) {
      ok = false;
    }
    return {n, !ok};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }
  bool ok = true;
};

// A missing expression passes, so callers hand over absent WHERE and HAVING clauses without a
// test.
bool readsOnlyLevel(core::Node* e) {
  LevelOnlyVisitor only;
  if (e != nullptr) e->Accept(only);
  return only.ok;
}

// Every LEVEL becomes the generator's column tmp."$level".
class LevelToTmpVisitor final : public core::Visitor {
 public:
  // Edits the column in place, and afterwards isLevel no longer recognises it. Whatever still has
  // to find LEVEL in the same tree must run before this visitor.
  explicit LevelToTmpVisitor(Arena& a) : a_(a) {}
  core::EnterResult Enter(core::Node* n) override {
    if (isLevel(n)) {
      core::ColumnName* c = static_cast<core::ColumnNameExpr*>(n)->Name;
      c->Schema = CIStrPro{};
      c->Table = tmpName(a_);
      // The same name that dollarName gives an unaliased LEVEL field, so it matches the column the
      // CTE carries.
      c->Name = common::NewCIStrLowerPro(a_, "$level", true);
      return {n, true};
    }
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override { return {n, true}; }

 private:
  Arena& a_;
};

// Whether the CTE itself can carry the item: LEVEL or a literal.
bool carriedByCte(const oracle::SelectField* f) {
  // A * counts as carried, so that it does not itself select the form over LEVEL; it is refused
  // later, when the fields are converted.
  return f == nullptr || f->WildCard() != nullptr || isLevel(f->Expr) ||
         core::isa<core::ValueExpr>(f->Expr);
}

// Whether an expression reads no column at all (LEVEL included).
bool readsNoColumn(core::ExprNode* e) {
  ReadsColumnVisitor reads;
  if (e != nullptr) e->Accept(reads);
  return !reads.found;
}

// Whether an ORDER BY item is an alias of the select list, written bare.
bool ordersByAlias(const oracle::ByItem* b, const oracle::FieldList* fields) {
  // With LEVEL * 2 AS n, ORDER BY n is accepted but ORDER BY n + 1 is not: PostgreSQL knows an
  // output name in ORDER BY only when it stands alone.
  auto* c = columnOf(b->Expr);
  if (c == nullptr || !c->Name->Table.Empty() || isLevel(c)) return false;
  for (const oracle::SelectField* f : fields->Fields) {
    if (f != nullptr && !f->AsName().O.empty() && f->AsName().L == c->Name->Name.L()) return true;
  }
  return false;
}

// A row generator: SELECT item ... FROM dual [START WITH cond] CONNECT BY
// LEVEL op bound [WHERE, GROUP BY, HAVING, ORDER BY]. Its recursive block
// reads only tmp, which carries nothing but LEVEL: every item and clause
// may read LEVEL and no other column, and START WITH (the root row's test)
// no column at all.
Status checkRowGenerator(oracle::SelectStmt* in, oracle::HierarchicalQueryClause* hq) {
  // Runs before any tree is changed, as its tests look for LEVEL by name.
  auto* c = core::dyn_cast<oracle::BinaryOperationExpr>(hq->ConnectExpr);
  if (!singleDual(in->From)) {
    return Status(connectByRefused("不含 PRIOR 的条件仅支持 FROM DUAL 的行生成器"));
  }
  // LEVEL has to be the left operand, because convPriorFree replaces that side; 10 >= LEVEL is
  // refused.
  if (c == nullptr || !isLevel(c->L)) {
    return Status(
        connectByRefused("不含 PRIOR 的条件仅支持 LEVEL 的比较，如 CONNECT BY LEVEL <= n"));
  }
  // A * item is refused by the field rewrite.
  for (oracle::SelectField* f : in->Fields->Fields) {
    if (!carriedByCte(f) && !readsOnlyLevel(f->Expr)) {
      return Status(connectByRefused("行生成器的选择项只能读取 LEVEL"));
    }
  }
  // LEVEL is refused here too: the condition goes into the anchor block, where no level column
  // exists.
  if (!readsNoColumn(hq->StartExpr)) {
    return Status(connectByRefused("行生成器的 START WITH 条件不能读取列"));
  }
  bool levelOnly = readsOnlyLevel(in->Where) && readsOnlyLevel(in->Having());
  if (in->GroupBy != nullptr) {
    for (oracle::ByItem* b : in->GroupBy->Items) levelOnly = levelOnly && readsOnlyLevel(b->Expr);
  }
  if (in->OrderBy != nullptr) {
    for (oracle::ByItem* b : in->OrderBy->Items) {
      // A bare alias is accepted although it is a column other than LEVEL, since it names an item
      // that has passed the test above.
      levelOnly = levelOnly && (readsOnlyLevel(b->Expr) || ordersByAlias(b, in->Fields));
    }
  }
  if (!levelOnly) {
    return Status(
        connectByRefused("行生成器的 WHERE、GROUP BY、HAVING 或 ORDER BY 只能读取 LEVEL"));
  }
  return Status();
}

// CONNECT BY LEVEL <= 3 gives an anchor row 1 and a recursive block that selects "$level" + 1 from
// tmp where "$level" + 1 <= 3, so the rows are 1, 2, 3. The anchor does not test the condition:
// LEVEL <= 0 still returns one row, as in Oracle.
Result<pg::SelectStmt*> convPriorFree(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                      oracle::HierarchicalQueryClause* hq, pg::SelectStmt* out,
                                      pg::SelectStmt* anchor, pg::SelectStmt* rec) {
  Arena& a = v.A();
  QUORIN_PASS(checkRowGenerator(in, hq));
  // Items over LEVEL, or clauses of the block: the CTE carries LEVEL alone
  // and the outer block computes every item and clause from it.
  oracle::FieldList* carried = in->Fields;
  // SELECT LEVEL alone is read straight back from tmp. SELECT LEVEL * 2, or any WHERE, GROUP BY,
  // HAVING or ORDER BY, takes the other way, where the generator runs to its end before the outer
  // block computes and filters.
  const bool overLevel = !std::ranges::all_of(in->Fields->Fields, carriedByCte) ||
                         in->Where != nullptr || in->GroupBy != nullptr ||
                         in->Having() != nullptr || in->OrderBy != nullptr;
  if (overLevel) {
    carried = a.New<oracle::FieldList>();
    // The one carried field has no alias, so it is named "$level" in tmp, which is the name
    // LevelToTmpVisitor writes.
    carried->Fields.push_back(
        a, newOraField(a, newColumn(a, CIStrPro{}, common::NewCIStrLowerPro(a, "level", false))));
  }
  ConnectByScope ctx(v);
  ctx->ConnectByFieldMode = FieldWithNewAs;
  if (!overLevel) {
    QUORIN_TRY(out->Fields, convConnectFields(v, in->Fields));
  }
  ctx->ConnectByFieldMode = FieldOneNewAs;
  QUORIN_TRY(anchor->From, ConvTableRefsClause(v, in->From));
  QUORIN_TRY(anchor->Fields, removeDuplicatesField(v, carried));
  // START WITH decides about the root row. If it is false the anchor is empty and the recursion
  // has nothing to start from.
  QUORIN_TRY(anchor->Where, ConvExprNode(v, hq->StartExpr));
  ctx->ConnectByFieldMode = FieldAddOne;
  QUORIN_TRY(rec->Fields, convConnectFields(v, carried));
  QUORIN_TRY(core::ExprNode * cond, ConvExprNode(v, hq->ConnectExpr));
  // The next steps rewrite the left side of the comparison, so the converted condition must still
  // be a binary operation with a column there.
  auto* b = core::dyn_cast<pg::BinaryOperationExpr>(cond);
  auto* l = b == nullptr ? nullptr : columnOf(b->L);
  if (l == nullptr) return fail<pg::SelectStmt>(connectByRefused("此形式的连接条件"));
  if (overLevel) {
    // With mode 0 the field handler does nothing, and the items get their ordinary conversion;
    // their LEVEL has become a plain column of tmp by then.
    ctx->ConnectByFieldMode = 0;
    LevelToTmpVisitor toTmp(a);
    for (oracle::SelectField* f : in->Fields->Fields) {
      if (f == nullptr || f->Expr == nullptr)
        return fail<pg::SelectStmt>(NotSupport("不支持使用'*'"));
      // Set before the rename below, which would otherwise leave the output column with the name
      // $level.
      if (isLevel(f->Expr) && f->AsName().O.empty()) f->SetAsName(a, columnOf(f->Expr)->Name->Name);
      f->Expr->Accept(toTmp);
    }
    QUORIN_TRY(out->Fields, ConvFieldList(v, in->Fields));
    for (core::Node* n :
         std::initializer_list<core::Node*>{in->Where, in->GroupBy, in->Having(), in->OrderBy}) {
      // Edits the Oracle clauses in place, so it has to run before they are converted below.
      if (n != nullptr) n->Accept(toTmp);
    }
    QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
    QUORIN_TRY(out->GroupBy, Clauses::Clause<pg::GroupByClause>(v, in->GroupBy));
    QUORIN_TRY(pg::HavingClause * having, Clauses::Clause<pg::HavingClause>(v, in->Having()));
    out->SetHaving(a, having);
    QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));
  }
  // The condition must read the level under the name it has in tmp: "$level", or n if the item is
  // LEVEL AS n.
  CIStrPro levelName = dollarName(a, l->Name);
  for (oracle::SelectField* f : carried->Fields) {
    if (f != nullptr && isLevel(f->Expr) && !f->AsName().O.empty()) {
      levelName = common::NewCIStrLowerPro(a, common::LowerIn(a, f->AsName().O), false);
    }
  }
  l->Name->Name = levelName;
  l->Name->Table = CIStrPro{};
  // Tests the level of the row about to be made, not that of its parent. Comparing the parent's
  // level would give one row too many: with LEVEL <= 3, parent 3 would still produce a 4.
  b->L = plusOne(a, l);
  rec->Where = b;
  // A join with a left side only stands for a single source; the recursive block of a generator
  // reads nothing but tmp.
  auto* j = a.New<pg::Join>();
  j->Left = tmpSource(a);
  j->Tp = pg::CommaJoin;
  rec->From = a.New<pg::TableRefsClause>();
  rec->From->TableRefs = j;
  out->SetWith(a, withTmp(v, anchor, rec));
  return out;
}

// The outer WHERE: the cycle check first, whatever the block's own condition
// costs (a CASE evaluates its condition before its branches).
core::ExprNode* withCycleCheck(FuncConverterVisitor& v, core::ExprNode* own) {
  Arena& a = v.A();
  auto* call = a.New<pg::FuncCallExpr>();
  call->Tp = pg::FuncCallExprTypeGeneric;
  // The function is called in the configured schema, so it must exist there in the target
  // database.
  call->Schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
  call->FnName = common::CIStr{"connect_by_loop", "connect_by_loop"};
  // The name must equal the CYCLE clause's mark column that convPriorForm sets.
  call->Args.push_back(a, newColumn(a, tmpName(a), common::NewCIStrLowerPro(a, "$iscycle", true)));
  // Without a condition of the block the filter is simply NOT connect_by_loop(tmp."$iscycle").
  if (own == nullptr) {
    auto* n = a.New<pg::UnaryOperationExpr>();
    n->Op = pgop::Not;
    n->V = call;
    return n;
  }
  // Builds CASE WHEN connect_by_loop(...) THEN NULL ELSE own END. A plain AND would not do, since
  // PostgreSQL may evaluate its operands in either order.
  auto* when = a.New<pg::WhenClause>();
  when->Expr = call;
  when->Result = core::NewValueExpr(a, common::valueop::Value(), "utf8mb4", "utf8mb4_bin");
  auto* c = a.New<pg::CaseExpr>();
  c->WhenClauses.push_back(a, when);
  c->ElseClause = own;
  return c;
}

// The top join must not be null. Nested joins on both sides are followed, but not the joins inside
// a derived table.
bool hasCommaJoin(const oracle::Join* top) {
  std::vector<const oracle::Join*> pending{top};
  while (!pending.empty()) {
    const oracle::Join* j = pending.back();
    pending.pop_back();
    // A join without a right side is just the wrapper of one source, whatever its type says.
    if (j->Right != nullptr && j->Tp == oracle::CommaJoin) return true;
    for (const core::Node* side : {j->Left, j->Right}) {
      if (auto* nested = core::dyn_cast<oracle::Join>(const_cast<core::Node*>(side))) {
        pending.push_back(nested);
      }
    }
  }
  return false;
}

// column = PRIOR column or PRIOR column = column; the PRIOR column returned.
core::ColumnNameExpr* priorOperand(oracle::BinaryOperationExpr* c) {
  // The column returned also becomes the cycle column of the CTE: for PRIOR id = mgr it is id.
  if (c == nullptr || c->Op != oracle_op::EQ) return nullptr;
  core::ColumnNameExpr* pl = priorColumn(c->L);
  core::ColumnNameExpr* pr = priorColumn(c->R);
  // Equal answers mean that PRIOR stands on both sides or on neither; exactly one is required.
  if ((pl == nullptr) == (pr == nullptr)) return nullptr;
  core::Node* other = pl != nullptr ? c->R : c->L;
  if (columnOf(other) == nullptr || isLevel(other)) return nullptr;
  return pl != nullptr ? pl : pr;
}

// The recursive block's join condition: PRIOR c reads the parent row in tmp,
// a plain column the current row.
Result<core::ExprNode*> ConvConnectWhereClause(FuncConverterVisitor& v,
                                               oracle::BinaryOperationExpr* c, bool join) {
  // PRIOR id = mgr over emp becomes tmp."$id" = emp.mgr, and over joined rows tmp."$id" =
  // tmp_tmp."$mgr". The condition must have passed priorOperand, which is what makes the cast of
  // the plain side valid.
  Arena& a = v.A();
  auto side = [&](core::ExprNode* e) -> Result<core::ExprNode*> {
    if (auto* p = priorColumn(e)) {
      QUORIN_TRY(core::ColumnNameExpr * col, ConvColumnNameExpr(v, p));
      // The dollar name takes in the column's table, so it is built before the table is replaced
      // by tmp.
      col->Name->Name = dollarName(a, col->Name);
      col->Name->Table = common::NewCIStrPro(a, "tmp", false);
      return col;
    }
    QUORIN_TRY(core::ColumnNameExpr * col,
               ConvColumnNameExpr(v, static_cast<core::ColumnNameExpr*>(e)));
    // Joined rows expose their columns under dollar names; a single source still has its own
    // column names.
    if (join) col->Name->Name = dollarName(a, col->Name);
    col->Name->Table = v.ConnectByCtx->ConnectAsName;
    return col;
  };
  auto* out = a.New<pg::BinaryOperationExpr>();
  out->Op = pgop::EQ;
  QUORIN_TRY(out->L, side(c->L));
  QUORIN_TRY(out->R, side(c->R));
  return out;
}

// Works in a fixed order: outer items, extra fields for tmp, anchor, recursive block, then the
// outer clauses. It extends the input's select list and renames columns in its clauses, so the
// input tree cannot be converted again afterwards.
Result<pg::SelectStmt*> convPriorForm(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                      oracle::HierarchicalQueryClause* hq, pg::SelectStmt* out,
                                      pg::SelectStmt* anchor, pg::SelectStmt* rec) {
  Arena& a = v.A();
  auto* cond = core::dyn_cast<oracle::BinaryOperationExpr>(hq->ConnectExpr);
  core::ColumnNameExpr* prior = priorOperand(cond);
  if (prior == nullptr) {
    return fail<pg::SelectStmt>(connectByRefused("PRIOR 条件仅支持 列 = PRIOR 列 的形式"));
  }
  for (oracle::SelectField* f : in->Fields->Fields) {
    if (f != nullptr && isColumnNamed(f->Expr, "connect_by_iscycle")) {
      return fail<pg::SelectStmt>(connectByRefused("CONNECT_BY_ISCYCLE"));
    }
  }
  // This copy of the FROM clause goes to the recursive block. The anchor converts the clause once
  // more below, so the two blocks do not share one converted clause.
  QUORIN_TRY(pg::TableRefsClause * from, ConvTableRefsClause(v, in->From));
  if (from == nullptr || from->TableRefs == nullptr) {
    return fail<pg::SelectStmt>(connectByRefused("缺少 FROM 子句"));
  }
  const bool join = from->TableRefs->Right != nullptr;
  // Oracle joins comma-listed tables by the WHERE clause before it builds
  // the hierarchy; here the WHERE clause filters the hierarchy's rows.
  if (join && in->Where != nullptr && hasCommaJoin(in->From->TableRefs)) {
    return fail<pg::SelectStmt>(
        connectByRefused("逗号分隔的多个表源与 WHERE 同用，请改用 JOIN ... ON"));
  }
  ConnectByScope ctx(v);
  // The name the recursive block uses for the current row: e for FROM emp e, emp for FROM emp.
  // Joined rows, or a source with no name, fall back to tmp_tmp.
  if (auto* ts = join ? nullptr : core::dyn_cast<pg::TableSource>(from->TableRefs->Left)) {
    ctx->ConnectAsName = ts->AsName();
    auto* t = core::dyn_cast<core::TableName>(ts->Source);
    if (t != nullptr && ts->AsName().O.empty()) ctx->ConnectAsName = t->Name;
  }
  if (!ctx->ConnectAsName.NotBlank())
    ctx->ConnectAsName = common::NewCIStrLowerPro(a, "tmp_tmp", false);

  // An aggregate item is computed by the outer query over tmp alone; tmp
  // carries the columns it reads.
  const size_t own = in->Fields->Fields.size();
  // Flags cover the written items only. The select list grows further down, so an index must be
  // below own before it is used here.
  std::vector<bool> aggregate(own);
  for (size_t i = 0; i < own; i++) aggregate[i] = aggregates(in->Fields->Fields[i]);
  ctx->ConnectByFieldMode = FieldWithNewAs;
  out->Fields = a.New<pg::FieldList>();
  auto* one = a.New<oracle::FieldList>();
  for (size_t i = 0; i < own; i++) {
    if (aggregate[i]) {
      // Holds the item's place in the output order; it is filled in near the end, once the columns
      // of the item point at tmp.
      out->Fields->Fields.push_back(a, nullptr);
      continue;
    }
    one->Fields = {};
    one->Fields.push_back(a, in->Fields->Fields[i]);
    QUORIN_TRY(pg::FieldList * c, convConnectFields(v, one));
    out->Fields->Fields.push_back(a, c->Fields[0]);
  }

  // The select list gains what the conditions and clauses read.
  AliasMap names;
  for (oracle::SelectField* f : in->Fields->Fields) {
    if (f != nullptr && !f->AsName().O.empty()) {
      // When two items have the same alias, the later one is kept.
      names.insert_or_assign(std::string(common::LowerIn(a, f->AsName().O)), f);
    }
  }
  // Stops at own, as the loop appends to the list it walks. PRIOR c needs c in tmp to hand it to
  // the next level, and a path over LEVEL needs "$level".
  for (size_t i = 0; i < own; i++) {
    oracle::SelectField* f = in->Fields->Fields[i];
    if (aggregate[i]) continue;
    if (auto* c = f == nullptr ? nullptr : priorColumn(f->Expr)) {
      in->Fields->Fields.push_back(a, newOraField(a, c));
    }
    if (auto* call = f == nullptr ? nullptr : hierCall(f->Expr);
        call != nullptr && isPath(call) && isLevel(call->Args[0])) {
      in->Fields->Fields.push_back(a, newOraField(a, call->Args[0]));
    }
  }
  AddConditionFieldsVisitor add(a, in->Fields, names);
  for (core::Node* n : std::initializer_list<core::Node*>{hq->StartExpr, hq->ConnectExpr, in->Where,
                                                          in->GroupBy, in->Having(), in->OrderBy}) {
    // START WITH and CONNECT BY are walked too. This is how the column after PRIOR gets into tmp,
    // where the join condition and the cycle check read it.
    if (n != nullptr) n->Accept(add);
  }
  for (size_t i = 0; i < own; i++) {
    // An item such as MAX(sal) adds sal to what tmp carries, and the outer query aggregates over
    // it.
    if (aggregate[i]) in->Fields->Fields[i]->Expr->Accept(add);
  }
  // The CTE's members carry every field but the aggregate items.
  auto* carried = a.New<oracle::FieldList>();
  for (size_t i = 0; i < in->Fields->Fields.size(); i++) {
    // The first test guards the flags, which have no entry for the added fields.
    if (i >= own || !aggregate[i]) carried->Fields.push_back(a, in->Fields->Fields[i]);
  }
  ctx->ConnectByFieldMode = FieldOneNewAs;
  QUORIN_TRY(anchor->From, ConvTableRefsClause(v, in->From));
  QUORIN_TRY(anchor->Fields, removeDuplicatesField(v, carried));
  // START WITH picks the root rows; without it the anchor has no filter and every source row is a
  // root, as in Oracle.
  QUORIN_TRY(anchor->Where, ConvExprNode(v, hq->StartExpr));

  auto* j = a.New<pg::Join>();
  j->Left = from->TableRefs;
  j->Right = tmpSource(a);
  j->Tp = pg::CommaJoin;
  if (join) {
    // The recursive block reads the joined rows as one table.
    ctx->ConnectByFieldMode = FieldNewAs;
    // Wrapping the join gives its columns distinct names: e.id and d.id become "e$id" and "d$id"
    // of tmp_tmp, where the bare name id would be ambiguous.
    pg::SelectStmt* joined = newBlock(a);
    QUORIN_TRY(joined->Fields, FieldsConnectRemove(v, carried));
    joined->From = from;
    auto* ts = a.New<pg::TableSource>();
    ts->Source = joined;
    ts->SetAsName(a, common::NewCIStrPro(a, "tmp_tmp", false));
    j->Left = ts;
    ctx->ConnectByFieldMode = FieldAddOneNewAs;
    // Must be set before the fields and the join condition of the recursive block are converted,
    // since both qualify the current row's columns with it.
    ctx->ConnectAsName = common::NewCIStrLowerPro(a, "tmp_tmp", false);
  } else {
    ctx->ConnectByFieldMode = FieldAddOne;
  }
  rec->From = a.New<pg::TableRefsClause>();
  rec->From->TableRefs = j;
  // The same list and the same removal as for the anchor, so the columns of the two members agree
  // in number and order, as UNION ALL requires.
  QUORIN_TRY(rec->Fields, removeDuplicatesField(v, carried));
  QUORIN_TRY(rec->Where, ConvConnectWhereClause(v, cond, join));

  // Must stay after both CTE blocks: the added fields share their column nodes with these clauses,
  // and renaming them earlier would make the blocks look for tmp's columns in the source.
  TransformFieldsVisitor transform(a, names);
  for (core::Node* n :
       std::initializer_list<core::Node*>{in->Where, in->GroupBy, in->Having(), in->OrderBy}) {
    if (n != nullptr) n->Accept(transform);
  }
  ctx->ConnectByFieldMode = 0;
  for (size_t i = 0; i < own; i++) {
    if (!aggregate[i]) continue;
    oracle::SelectField* f = in->Fields->Fields[i];
    core::VisitResult r = f->Expr->Accept(transform);
    // The rewrite may hand back a different node for the root, so the item takes over the returned
    // one.
    if (r.ok && r.node != nullptr) f->Expr = static_cast<core::ExprNode*>(r.node);
    one->Fields = {};
    one->Fields.push_back(a, f);
    QUORIN_TRY(pg::FieldList * c, ConvFieldList(v, one));
    // Fills the place left empty for this item at the start.
    out->Fields->Fields[i] = c->Fields[0];
  }
  QUORIN_TRY(core::ExprNode * where, ConvExprNode(v, in->Where));
  out->Where = withCycleCheck(v, where);
  QUORIN_TRY(out->GroupBy, Clauses::Clause<pg::GroupByClause>(v, in->GroupBy));
  QUORIN_TRY(pg::HavingClause * having, Clauses::Clause<pg::HavingClause>(v, in->Having()));
  out->SetHaving(v.A(), having);
  QUORIN_TRY(out->OrderBy, ConvOrderByClause(v, in->OrderBy));

  out->SetWith(a, withTmp(v, anchor, rec));
  auto* cte = out->With()->CTEs[0];
  // CONNECT BY was not renamed above, so the column still has its own name here and gives the one
  // tmp uses. With PRIOR id = mgr and rows leading 1, 2, 1, the second row with id 1 is marked and
  // the recursion does not go on from it.
  cte->CycleColumns.push_back(a, dollarName(a, prior->Name));
  cte->CycleMarkColumn = common::NewCIStrLowerPro(a, "$iscycle", true);
  cte->CyclePathColumn = common::NewCIStrLowerPro(a, "$path", true);
  return out;
}

}  // namespace

// Expects a block that has a hierarchical clause. handled is set before the checks, so it is true
// for a refused query as well.
Result<pg::SelectStmt*> PgConnectByHandler(FuncConverterVisitor& v, oracle::SelectStmt* in,
                                           bool& handled) {
  handled = true;
  oracle::HierarchicalQueryClause* hq = in->HierarchicalQueryClause();
  if (hq->ConnectExpr == nullptr || in->Fields == nullptr || in->SelectStmtOpts == nullptr) {
    return fail<pg::SelectStmt>(connectByRefused("缺少连接条件或选择列表"));
  }
  if (hq->IsCycle) return fail<pg::SelectStmt>(NotSupport("不支持 CONNECT BY NOCYCLE"));
  // The outer block's WITH clause is taken by tmp, and neither form below converts row limits or
  // locks.
  if (in->Limit != nullptr || in->LockInfo() != nullptr || in->With() != nullptr ||
      FindRownumBound(in->Where) != nullptr) {
    return fail<pg::SelectStmt>(connectByRefused("与 ROWNUM、行数限制、锁定子句或 WITH 子句同用"));
  }
  if (HasPivotSource(in)) return fail<pg::SelectStmt>(connectByRefused("与 PIVOT 同用"));
  Arena& a = v.A();
  pg::SelectStmt* out = createSelectTmp(v);
  out->Fields = nullptr;
  out->Distinct = in->Distinct;
  out->SelectStmtOpts->Distinct = in->SelectStmtOpts->Distinct;
  if (in->AfterSetOperator) {
    // Oracle's MINUS is EXCEPT in PostgreSQL. The other operators are carried over by number, so
    // the two enums must agree on their values.
    out->AfterSetOperator = *in->AfterSetOperator == oracle::SetOprMinus
                                ? pg::Except
                                : static_cast<pg::SetOprType>(*in->AfterSetOperator);
  }
  out->IsInBraces = in->IsInBraces;
  pg::SelectStmt* anchor = newBlock(a);
  pg::SelectStmt* rec = newBlock(a);
  auto* c = core::dyn_cast<oracle::BinaryOperationExpr>(hq->ConnectExpr);
  // Looks at the two sides of the topmost operator only. PRIOR a = b AND c = d has AND on top,
  // goes to the row generator form and is refused there.
  bool priorForm =
      c != nullptr && (core::isa<oracle::PriorExpr>(c->L) || core::isa<oracle::PriorExpr>(c->R));
  return priorForm ? convPriorForm(v, in, hq, out, anchor, rec)
                   : convPriorFree(v, in, hq, out, anchor, rec);
}

// Outside a hierarchical conversion, or in mode 0, the field stays as it is. Otherwise out holds
// the ordinary conversion, which the mode replaces or renames; for the two hierarchical calls it
// comes in without an expression.
Status PgConnectByFieldHandler(FuncConverterVisitor& v, oracle::SelectField* in,
                               pg::SelectField* out) {
  if (v.ConnectByCtx == nullptr) return Status();
  switch (v.ConnectByCtx->ConnectByFieldMode) {
    case FieldAddOne:
      return fieldAddOne(v, in, out);
    case FieldNewAs:
      return fieldNewAs(v, in, out);
    case FieldAddOneNewAs:
      return fieldAddOneNewAs(v, in, out);
    case FieldOneNewAs:
      return fieldOneNewAs(v, in, out);
    case FieldWithNewAs:
      return fieldWithNewAs(v, in, out);
    default:
      return Status();
  }
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
