// The kind of an Oracle expression's value (number, text, date) as far as
// its form or the metadata registry tells it, and the tables a column of the
// query block being converted may read.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/rewrite/metas_base.h"
#include "common/textutil/utf8.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/source.h"
#include "oracle_parser/ast/binary_floating.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

// The kind of a registry type name: "number(10,2)", "varchar2(20)", "date" ...
ValueKind kindOfTypeName(std::string_view type) {
  static constexpr std::array<std::string_view, 15> kNumbers{
      "number",  "numeric",      "decimal",       "dec",      "int",
      "integer", "bigint",       "tinyint",       "smallint", "mediumint",
      "float",   "binary_float", "binary_double", "double",   "real"};
  static constexpr std::array<std::string_view, 12> kTexts{
      "varchar2",  "nvarchar2", "varchar", "nvarchar", "char",       "nchar",
      "character", "text",      "clob",    "nclob",    "mediumtext", "longtext"};
  static constexpr std::array<std::string_view, 3> kDates{"date", "datetime", "timestamp"};
  std::size_t end = type.find_first_of("( ");
  std::string_view base = type.substr(0, end);
  for (std::string_view k : kNumbers) {
    if (common::textutil::EqualFoldASCII(base, k)) return ValueKind::Number;
  }
  for (std::string_view k : kTexts) {
    if (common::textutil::EqualFoldASCII(base, k)) return ValueKind::Text;
  }
  for (std::string_view k : kDates) {
    if (common::textutil::EqualFoldASCII(base, k)) return ValueKind::Date;
  }
  return ValueKind::Unknown;
}

using ColumnTypes = common::rewrite::OrderedMap<std::string>;

// The entry of m under a name as written, in lower case or in upper case
// (as an Oracle catalogue keeps it).
template <class Map>
auto findName(const Map& m, std::string_view written, std::string_view lower) {
  for (std::string_view name : {written, lower}) {
    auto it = m.find(name);
    if (it != m.end()) return it;
  }
  char upper[128];
  if (lower.size() > sizeof upper) return m.end();
  for (std::size_t i = 0; i < lower.size(); ++i) {
    char ch = lower[i];
    upper[i] = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
  }
  return m.find(std::string_view(upper, lower.size()));
}

// The registry's columns of a table, by its name as written, else in lower
// case; null when it knows none.
std::shared_ptr<const ColumnTypes> registeredColumns(FuncConverterVisitor& v,
                                                     const core::TableName* t) {
  // Without a schema of the target loaded there is nothing to ask (and the
  // registry would log that for every column).
  auto loaded = common::rewrite::CacheEntitys.items();
  bool any = false;
  for (const auto& e : *loaded)
    any = any || (e != nullptr && e->TargetDialectCode == v.Target().Code);
  if (!any) return nullptr;
  auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code, t->Schema().L,
                                                                    v.DbTxHandler);
  // As findName, one key at a time.
  const auto& tables = entity->AllColumnsMap;
  for (std::string_view name : {t->Name.O, t->Name.L}) {
    if (auto c = tables.Find(name)) return *c;
  }
  std::string upper(t->Name.L);
  for (char& ch : upper) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return tables.Find(upper).value_or(nullptr);
}

const std::string* columnType(const ColumnTypes& columns, const core::ColumnName* c) {
  auto it = findName(columns, c->Name.O(), c->Name.L());
  return it == columns.end() ? nullptr : &it->second;
}

// One query block's answer for a column: found (with its kind), not there,
// or not known (a source whose columns the registry does not know may hold
// it, or two tables do).
enum class Lookup : uint8_t { Found, Absent, Unknowable };

struct BlockAnswer {
  Lookup How = Lookup::Absent;
  ValueKind Kind = ValueKind::Unknown;
  const oracle::TableSource* Source = nullptr;
  const std::string* Type = nullptr;
};

ValueKind kindOf(FuncConverterVisitor& v, core::ExprNode* e, int depth);

// The first query block of a query: a set operation's first operand's.
const oracle::SelectStmt* firstBlockOf(const core::Node* q) {
  for (int i = 0; i < 64; ++i) {
    if (auto* sq = core::dyn_cast<oracle::SubqueryExpr>(q)) {
      q = sq->Query;
    } else if (auto* so = core::dyn_cast<oracle::SetOprStmt>(q)) {
      if (so->SelectList == nullptr || so->SelectList->Selects.empty()) return nullptr;
      q = so->SelectList->Selects[0];
    } else {
      return core::dyn_cast<oracle::SelectStmt>(q);
    }
  }
  return nullptr;
}

// The answer of a derived table's or a CTE's query (names: the CTE's column
// list) for column c: the kind of the field that gives it, read among the
// query's own tables. A wildcard may hold any column.
void lookInQuery(FuncConverterVisitor& v, const core::Node* query,
                 const core::List<common::CIStrPro>* names, const core::ColumnName* c,
                 BlockAnswer& out) {
  const oracle::SelectStmt* s = firstBlockOf(query);
  // A CTE read inside itself, or queries nested past the depth kept.
  if (s == nullptr || s->Fields == nullptr || v.DerivedKindDepth > 16) {
    out.How = Lookup::Unknowable;
    return;
  }
  core::ExprNode* field = nullptr;
  bool wildcard = false;
  const std::string_view name = c->Name.L();
  for (std::size_t i = 0; i < s->Fields->Fields.size(); ++i) {
    const oracle::SelectField* f = s->Fields->Fields[i];
    if (f == nullptr) continue;
    if (names != nullptr && !names->empty()) {
      if (i < names->size() && (*names)[i].L == name) field = f->Expr;
      continue;
    }
    if (f->WildCard() != nullptr) {
      wildcard = true;
    } else if (f->AsName().NotBlank() ? f->AsName().L == name
                                      : family::to_mysql::PlainColumnOf(f) != nullptr &&
                                            family::to_mysql::PlainColumnOf(f)->Name.L() == name) {
      if (field != nullptr) {
        out.How = Lookup::Unknowable;
        return;
      }
      field = f->Expr;
    }
  }
  if (field == nullptr) {
    if (wildcard) out.How = Lookup::Unknowable;
    return;
  }
  if (out.How == Lookup::Found) {
    out.How = Lookup::Unknowable;
    return;
  }
  // The query sees its own tables only (a derived table is no correlated
  // subquery).
  const VisibleTables* outerTables = v.TablesCtx;
  v.TablesCtx = v.A().New<VisibleTables>(VisibleTables{s->From, nullptr});
  ++v.DerivedKindDepth;
  ValueKind kind;
  {
    WithScope with(v, s->With());
    kind = kindOf(v, field, 0);
  }
  --v.DerivedKindDepth;
  v.TablesCtx = outerTables;
  out.How = Lookup::Found;
  out.Kind = kind;
}

void lookIn(FuncConverterVisitor& v, const core::Node* n, const core::ColumnName* c,
            BlockAnswer& out, int depth) {
  if (n == nullptr || out.How == Lookup::Unknowable) return;
  if (depth > 64) {
    out.How = Lookup::Unknowable;
    return;
  }
  if (auto* j = core::dyn_cast<oracle::Join>(n)) {
    lookIn(v, j->Left, c, out, depth + 1);
    lookIn(v, j->Right, c, out, depth + 1);
    return;
  }
  auto* ts = core::dyn_cast<oracle::TableSource>(n);
  auto* t = ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
  const bool qualified = !c->Table.Empty();
  if (qualified) {
    std::string_view q = ts == nullptr             ? std::string_view()
                         : ts->AsName().NotBlank() ? ts->AsName().L
                         : t != nullptr            ? t->Name.L
                                                   : std::string_view();
    if (q != c->Table.L()) return;
  }
  // DUAL has no columns.
  if (t != nullptr && !t->Schema().NotBlank() && t->Name.L == "dual") return;
  if (ts != nullptr && t == nullptr && firstBlockOf(ts->Source) != nullptr) {
    lookInQuery(v, ts->Source, nullptr, c, out);
    return;
  }
  if (const oracle::CommonTableExpression* cte = t == nullptr ? nullptr : CteNamed(v, t)) {
    lookInQuery(v, cte->Query, &cte->ColNameList, c, out);
    return;
  }
  std::shared_ptr<const ColumnTypes> columns = t == nullptr ? nullptr : registeredColumns(v, t);
  if (columns == nullptr) {
    out.How = Lookup::Unknowable;
    return;
  }
  const std::string* type = columnType(*columns, c);
  if (type == nullptr) {
    // The registry knows the table: a qualified name it lacks is not a
    // column of a known type.
    if (qualified) out.How = Lookup::Unknowable;
    return;
  }
  if (out.How == Lookup::Found) {
    out.How = Lookup::Unknowable;
    return;
  }
  out.How = Lookup::Found;
  out.Kind = kindOfTypeName(*type);
  out.Source = ts;
  out.Type = type;
}

BlockAnswer columnAnswer(FuncConverterVisitor& v, const core::ColumnName* c) {
  if (c == nullptr || !c->Schema.Empty()) return {};
  for (const VisibleTables* s = v.TablesCtx; s != nullptr; s = s->Outer) {
    if (s->From == nullptr) continue;
    BlockAnswer a;
    lookIn(v, s->From->TableRefs, c, a, 0);
    if (a.How == Lookup::Found) return a;
    if (a.How == Lookup::Unknowable) return {};
  }
  return {};
}

ValueKind columnKind(FuncConverterVisitor& v, const core::ColumnName* c) {
  return columnAnswer(v, c).Kind;
}

// The length of a blank-padded text type name: "char(4)", "nchar(2 char)";
// 0 for another type and for a bare "char", whose length the registry does
// not know (such a column is never padded, nor cut to one character).
int64_t fixedLengthOf(std::string_view type) {
  std::size_t end = type.find_first_of("( ");
  std::string_view base = type.substr(0, end);
  if (!common::textutil::EqualFoldASCII(base, "char") &&
      !common::textutil::EqualFoldASCII(base, "nchar") &&
      !common::textutil::EqualFoldASCII(base, "character")) {
    return 0;
  }
  std::size_t open = type.find('(');
  if (open == std::string_view::npos) return 0;
  int64_t n = 0;
  for (std::size_t i = open + 1; i < type.size() && type[i] >= '0' && type[i] <= '9'; ++i) {
    n = n * 10 + (type[i] - '0');
    if (n > 65535) return 0;
  }
  return n;
}

bool nameIn(std::string_view name, std::span<const std::string_view> names) {
  for (std::string_view n : names) {
    if (common::textutil::EqualFoldASCII(name, n)) return true;
  }
  return false;
}

// The kind of a value that is one of several results: the kind every result
// has (a NULL literal has every kind), else unknown.
struct ResultKinds {
  bool any = false;
  bool mixed = false;
  bool date = false;
  bool otherKnown = false;
  ValueKind kind = ValueKind::Unknown;

  void Add(FuncConverterVisitor& v, core::ExprNode* x, int depth) {
    if (x == nullptr) return;  // no ELSE: a NULL
    if (auto* lit = core::dyn_cast<common::valueop::ValueExpr>(x)) {
      if (lit->datum.Kind() == common::valueop::KindNull) return;
    }
    ValueKind k = kindOf(v, x, depth + 1);
    if (k == ValueKind::Unknown || (any && k != kind)) mixed = true;
    (k == ValueKind::Date ? date : otherKnown) |= k != ValueKind::Unknown;
    any = true;
    kind = k;
  }
  // A date beside values of no known kind makes them dates: Oracle gives
  // such a result one type, and no number or text meets a date there.
  ValueKind Kind() const {
    if (any && !mixed) return kind;
    return date && !otherKnown ? ValueKind::Date : ValueKind::Unknown;
  }
};

ValueKind kindOf(FuncConverterVisitor& v, core::ExprNode* e, int depth) {
  if (depth > 64) return ValueKind::Unknown;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  if (e == nullptr) return ValueKind::Unknown;
  if (auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e)) {
    switch (lit->datum.Kind()) {
      case common::valueop::KindInt64:
      case common::valueop::KindUint64:
      case common::valueop::KindFloat32:
      case common::valueop::KindFloat64:
      case common::valueop::KindMysqlDecimal:
        return ValueKind::Number;
      case common::valueop::KindString:
        return ValueKind::Text;
      default:
        return ValueKind::Unknown;
    }
  }
  if (auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(e)) {
    if (u->Op == oracle_op::Minus || u->Op == oracle_op::Plus) {
      return kindOf(v, u->V, depth + 1) == ValueKind::Number ? ValueKind::Number
                                                             : ValueKind::Unknown;
    }
    return ValueKind::Unknown;
  }
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(e)) {
    if (b->Op == oracle_op::Pipes) return ValueKind::Text;
    const bool plusMinus = b->Op == oracle_op::Plus || b->Op == oracle_op::Minus;
    if (!plusMinus && b->Op != oracle_op::Mul && b->Op != oracle_op::Div &&
        b->Op != oracle_op::Mod) {
      return ValueKind::Unknown;
    }
    // Oracle multiplies and divides numbers only.
    if (b->Op == oracle_op::Mul || b->Op == oracle_op::Div) return ValueKind::Number;
    ValueKind l = kindOf(v, b->L, depth + 1);
    ValueKind r = kindOf(v, b->R, depth + 1);
    if (l == ValueKind::Number && r == ValueKind::Number) return ValueKind::Number;
    if (plusMinus && l == ValueKind::Date && r == ValueKind::Number) return ValueKind::Date;
    if (b->Op == oracle_op::Plus && l == ValueKind::Number && r == ValueKind::Date) {
      return ValueKind::Date;
    }
    if (b->Op == oracle_op::Minus && l == ValueKind::Date && r == ValueKind::Date) {
      return ValueKind::Number;
    }
    return ValueKind::Unknown;
  }
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) return columnKind(v, c->Name);
  if (core::isa<oracle::FuncCastExpr>(e)) {
    return IsVisibleDate(e) ? ValueKind::Date : ValueKind::Unknown;
  }
  if (auto* c = core::dyn_cast<oracle::CaseExpr>(e)) {
    ResultKinds r;
    for (oracle::WhenClause* w : c->WhenClauses) {
      if (w != nullptr) r.Add(v, w->Result, depth);
    }
    r.Add(v, c->ElseClause, depth);
    return r.Kind();
  }
  if (auto* q = core::dyn_cast<oracle::SubqueryExpr>(e)) {
    // A query of one field gives that field's kind.
    auto* s = core::dyn_cast<oracle::SelectStmt>(q->Query);
    if (q->Exists || s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != 1 ||
        s->Fields->Fields[0] == nullptr || s->Fields->Fields[0]->WildCard() != nullptr) {
      return ValueKind::Unknown;
    }
    WithScope with(v, s->With());
    TablesScope tables(v, s->From);
    return kindOf(v, s->Fields->Fields[0]->Expr, depth + 1);
  }
  if (auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(e)) {
    static constexpr std::array<std::string_view, 4> kNumbers{"count", "sum", "avg", "stddev"};
    if (nameIn(g->F, kNumbers)) return ValueKind::Number;
    if ((common::textutil::EqualFoldASCII(g->F, "max") ||
         common::textutil::EqualFoldASCII(g->F, "min")) &&
        g->Args.size() == 1) {
      return kindOf(v, g->Args[0], depth + 1);
    }
    return ValueKind::Unknown;
  }
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr || f->Schema.NotBlank()) return ValueKind::Unknown;
  if (IsVisibleDate(e)) return ValueKind::Date;
  static constexpr std::array<std::string_view, 18> kNumbers{
      "abs",       "ceil",        "floor",   "mod",
      "sign",      "sqrt",        "power",   "exp",
      "ln",        "log",         "bitand",  "length",
      "instr",     "to_number",   "lengthb", "months_between",
      "remainder", "regexp_count"};
  static constexpr std::array<std::string_view, 16> kTexts{
      "to_char",       "substr", "upper",   "lower",    "concat", "replace",
      "trim",          "ltrim",  "rtrim",   "lpad",     "rpad",   "regexp_replace",
      "regexp_substr", "chr",    "initcap", "translate"};
  if (nameIn(f->FnName.O, kNumbers) || f->FnName.L == oracle::kBinaryDoubleLiteral ||
      f->FnName.L == oracle::kBinaryFloatLiteral) {
    return ValueKind::Number;
  }
  if (nameIn(f->FnName.O, kTexts) || f->FnName.L == oracle::kNationalLiteral) {
    return ValueKind::Text;
  }
  // The calls that give one of their arguments: the kind they all have.
  const std::size_t n = f->Args.size();
  if ((common::textutil::EqualFoldASCII(f->FnName.O, "nvl") && n == 2) ||
      (common::textutil::EqualFoldASCII(f->FnName.O, "coalesce") && n > 0)) {
    ResultKinds r;
    for (core::ExprNode* x : f->Args) r.Add(v, x, depth);
    return r.Kind();
  }
  // GREATEST and LEAST give the type of their first argument.
  if ((common::textutil::EqualFoldASCII(f->FnName.O, "greatest") ||
       common::textutil::EqualFoldASCII(f->FnName.O, "least")) &&
      n > 0) {
    return kindOf(v, f->Args[0], depth + 1);
  }
  if (common::textutil::EqualFoldASCII(f->FnName.O, "nvl2") && n == 3) {
    ResultKinds r;
    r.Add(v, f->Args[1], depth);
    r.Add(v, f->Args[2], depth);
    return r.Kind();
  }
  if (common::textutil::EqualFoldASCII(f->FnName.O, "decode") && n >= 3) {
    // decode(x, s1, r1, …[, default]): the results and the default.
    ResultKinds r;
    for (std::size_t i = 2; i < n; i += 2) r.Add(v, f->Args[i], depth);
    if (n % 2 == 0) r.Add(v, f->Args[n - 1], depth);
    return r.Kind();
  }
  if ((common::textutil::EqualFoldASCII(f->FnName.O, "round") ||
       common::textutil::EqualFoldASCII(f->FnName.O, "trunc")) &&
      !f->Args.empty()) {
    // A numeric second argument takes the number form only: a date's takes
    // a format text.
    if (n == 2 && kindOf(v, f->Args[1], depth + 1) == ValueKind::Number) return ValueKind::Number;
    ValueKind k = kindOf(v, f->Args[0], depth + 1);
    return k == ValueKind::Number || k == ValueKind::Date ? k : ValueKind::Unknown;
  }
  return ValueKind::Unknown;
}

}  // namespace

TablesScope::TablesScope(FuncConverterVisitor& v, const oracle::TableRefsClause* from)
    : v_(v), link_(v.A().New<VisibleTables>(VisibleTables{from, v.TablesCtx})) {
  v.TablesCtx = link_;
}

TablesScope::~TablesScope() { v_.TablesCtx = link_->Outer; }

ValueKind KindOf(FuncConverterVisitor& v, core::ExprNode* e) { return kindOf(v, e, 0); }

core::ExprNode* OuterTextBytes(FuncConverterVisitor& v, core::ExprNode* e) {
  const VisibleTables* first = v.TablesCtx;
  if (first == nullptr || first->Outer == nullptr) return nullptr;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr || c->Name == nullptr || !c->Name->Schema.Empty()) return nullptr;
  for (const VisibleTables* s = first; s != nullptr; s = s->Outer) {
    if (s->From == nullptr) continue;
    BlockAnswer a;
    lookIn(v, s->From->TableRefs, c->Name, a, 0);
    if (a.How == Lookup::Unknowable) return nullptr;
    if (a.How == Lookup::Absent) continue;
    if (s == first || a.Kind != ValueKind::Text || s->Bytes == nullptr || a.Source == nullptr) {
      return nullptr;
    }
    Arena& arena = v.A();
    const std::string_view column = c->Name->Name.L();
    const BytesColumn* found = nullptr;
    for (const BytesColumn& b : *s->Bytes) {
      if (b.Source == a.Source && b.Column == column) found = &b;
    }
    if (found == nullptr) {
      s->Bytes->push_back(
          {a.Source, column,
           common::NewCIStrPro(arena, "quo_outer_bytes" + std::to_string(s->Bytes->size() + 1),
                               false)});
      found = &s->Bytes->back();
    }
    auto* name = arena.New<core::ColumnName>();
    const oracle::TableSource* ts = a.Source;
    name->Table = ts->AsName().NotBlank()
                      ? common::NewCIStrPro(arena, ts->AsName().O, false)
                      : common::NewCIStrPro(
                            arena, core::dyn_cast<core::TableName>(ts->Source)->Name.O, false);
    name->Name = found->Name;
    auto* out = arena.New<core::ColumnNameExpr>();
    out->Name = name;
    return out;
  }
  return nullptr;
}

void NoteOuterText(FuncConverterVisitor& v, core::ExprNode* bytes, int by) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(bytes);
  if (v.IndirectCtx == nullptr || c == nullptr || c->Name == nullptr) return;
  for (IndirectBytes& b : *v.IndirectCtx) {
    if (b.Bytes->Name->Table.O() == c->Name->Table.O() &&
        b.Bytes->Name->Name.O() == c->Name->Name.O()) {
      b.Uses += by;
      return;
    }
  }
  if (by > 0) v.IndirectCtx->push_back({c, by});
}

bool ForEachRegisteredColumn(FuncConverterVisitor& v, const core::TableName* t,
                             const std::function<void(std::string_view, ValueKind)>& f) {
  if (t == nullptr || (!t->Schema().NotBlank() && t->Name.L == "dual")) return false;
  std::shared_ptr<const ColumnTypes> columns = registeredColumns(v, t);
  if (columns == nullptr || columns->empty()) return false;
  for (const auto& [name, type] : *columns) f(name, kindOfTypeName(type));
  return true;
}

int64_t FixedTextLength(FuncConverterVisitor& v, core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr) return 0;
  BlockAnswer a = columnAnswer(v, c->Name);
  return a.Type == nullptr ? 0 : fixedLengthOf(*a.Type);
}

bool IsTimestamp(FuncConverterVisitor& v, core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  if (auto* cast = core::dyn_cast<oracle::FuncCastExpr>(e)) {
    if (cast->Tp == nullptr) return false;
    const uint8_t t = cast->Tp->GetType();
    return t == common::dbbase::TypeTimestamp || t == common::dbbase::TypeTimestampTimeZone ||
           t == common::dbbase::TypeTimestampWithLocalTimeZone;
  }
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) {
    if (f->Schema.NotBlank()) return false;
    static constexpr std::string_view kCalls[] = {"systimestamp", "localtimestamp",
                                                  "current_timestamp", "to_timestamp",
                                                  "'veza`.(timestampliteral"};
    for (std::string_view k : kCalls) {
      if (common::textutil::EqualFoldASCII(f->FnName.O, k)) return true;
    }
    return false;
  }
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr) return false;
  BlockAnswer a = columnAnswer(v, c->Name);
  if (a.Type == nullptr) return false;
  std::string_view type = *a.Type;
  return type.size() >= 9 && common::textutil::EqualFoldASCII(type.substr(0, 9), "timestamp");
}

namespace {

// n of CAST(... AS CHAR(n)) or NCHAR(n), a CHAR value; 0 for anything else.
int64_t fixedCastLength(core::ExprNode* e) {
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(e)) e = p->Expr;
  auto* cast = core::dyn_cast<oracle::FuncCastExpr>(e);
  if (cast == nullptr || cast->Tp == nullptr || cast->Tp->GetFlen() <= 0) return 0;
  switch (cast->Tp->GetType()) {
    case common::dbbase::TypeChar:
    case common::dbbase::TypeCharacter:
    case common::dbbase::TypeNchar:
      return cast->Tp->GetFlen();
    default:
      return 0;
  }
}

}  // namespace

core::ExprNode* PaddedFixedText(FuncConverterVisitor& v, core::ExprNode* in,
                                core::ExprNode* converted) {
  int64_t n = FixedTextLength(v, in);
  if (n <= 0) n = fixedCastLength(in);
  if (n <= 0 || !v.Target().TextComparesPadded) return converted;
  Arena& a = v.A();
  auto* out = NewMyCall(a, "rpad");
  out->Args.push_back(a, converted);
  out->Args.push_back(a, common::convert::NewIntLiteral(a, n));
  out->Args.push_back(a, NewTextLit(v, " "));
  return out;
}

bool IsDate(FuncConverterVisitor& v, core::ExprNode* e) {
  return IsVisibleDate(e) || KindOf(v, e) == ValueKind::Date;
}

core::ExprNode* ExactText(FuncConverterVisitor& v, core::ExprNode* converted,
                          core::ExprNode* other) {
  if (!v.Target().TextComparesPadded) return converted;
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(converted);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindString) return converted;
  // Bytes of other letters differ between a column's character set and the
  // literal's: only ASCII text has the same bytes in every one.
  for (char ch : lit->datum.GetString()) {
    if (static_cast<unsigned char>(ch) >= 0x80) return converted;
  }
  if (other != nullptr) {
    ValueKind k = KindOf(v, other);
    if (k == ValueKind::Number || k == ValueKind::Date) return converted;
    // A CHAR column meets a literal with trailing blanks ignored, as the
    // target's collation compares its stored value.
    if (FixedTextLength(v, other) > 0) return converted;
  }
  return NewMyCast(v.A(), converted, common::dbbase::TypeString, -1, -1,
                   mysql_out::CastBinaryOperator);
}

core::ExprNode* CaseExactPattern(FuncConverterVisitor& v, core::ExprNode* converted) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(converted);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindString) return converted;
  return CaseExactText(v, converted);
}

core::ExprNode* CaseExactText(FuncConverterVisitor& v, core::ExprNode* converted,
                              bool emptyIsNull) {
  const std::string_view collation = v.Target().TextCollation;
  if (collation.empty()) return converted;
  return TextInCollation(v, converted, collation, emptyIsNull);
}

core::ExprNode* TextInCollation(FuncConverterVisitor& v, core::ExprNode* converted,
                                std::string_view collation, bool emptyIsNull) {
  Arena& a = v.A();
  auto* text = NewMyCall(a, "convert");
  text->Args.push_back(a, converted);
  text->Args.push_back(a, NewTextLit(v, "utf8mb4"));
  text->UsingCharSet = true;
  core::ExprNode* x = text;
  if (emptyIsNull) {
    // Before the collation, which pads blanks (' ' would equal ''), and
    // as text (a number 0 would equal '').
    auto* n = NewMyCall(a, "nullif");
    n->Args.push_back(a, text);
    n->Args.push_back(a, NewMyCast(a, NewTextLit(v, ""), common::dbbase::TypeString, -1, -1,
                                   mysql_out::CastBinaryOperator));
    x = n;
  }
  auto* out = a.New<mysql_out::SetCollationExpr>();
  out->Expr = x;
  out->Collate = collation;
  return out;
}

namespace {

// CASE WHEN typeof(x) <> 'real' THEN CAST(x AS TEXT)
//      WHEN abs(x) < 1 AND x <> 0 THEN replace(printf('%.15g', x), '0.', '.')
//      ELSE printf('%.15g', x) END
// An integer or a text keeps its own text; a real loses ".0" and the zero
// before its point.
core::ExprNode* formattedNumberText(FuncConverterVisitor& v, core::ExprNode* x) {
  Arena& a = v.A();
  // A literal's text is known now: no trailing zeros, no zero before the point.
  if (auto* lit = core::dyn_cast<common::valueop::ValueExpr>(x);
      lit != nullptr && lit->datum.Kind() == common::valueop::KindMysqlDecimal) {
    std::string t;
    lit->Format(t);
    if (t.find_first_not_of("-0123456789.") == std::string::npos && t.find('.') != t.npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
      const std::size_t digits = t.starts_with('-') ? 1 : 0;
      if (t.compare(digits, 2, "0.") == 0) t.erase(digits, 1);
      if (t == "-0" || t.empty() || t == "-") return NewTextLit(v, "0");
      return NewTextLit(v, t);
    }
  }
  auto call = [&a](std::string_view name, std::initializer_list<core::ExprNode*> args) {
    auto* out = NewMyCall(a, name);
    for (core::ExprNode* arg : args) out->Args.push_back(a, arg);
    return out;
  };
  auto when = [&a](core::ExprNode* cond, core::ExprNode* result) {
    auto* w = a.New<mysql_out::WhenClause>();
    w->Expr = cond;
    w->Result = result;
    return w;
  };
  auto* printed = call("printf", {NewTextLit(v, "%.15g"), x});
  auto* below1 = NewMyBinary(
      a, mysql_op::LogicAnd,
      NewMyBinary(a, mysql_op::LT, call("abs", {x}), common::convert::NewIntLiteral(a, 1)),
      NewMyBinary(a, mysql_op::NE, x, common::convert::NewIntLiteral(a, 0)));
  auto* out = a.New<mysql_out::CaseExpr>();
  out->WhenClauses.push_back(
      a, when(NewMyBinary(a, mysql_op::NE, call("typeof", {x}), NewTextLit(v, "real")),
              NewMyCast(a, x, common::dbbase::TypeString, -1, -1)));
  out->WhenClauses.push_back(
      a, when(below1, call("replace", {printed, NewTextLit(v, "0."), NewTextLit(v, ".")})));
  out->ElseClause = printed;
  return out;
}

}  // namespace

bool IsIntegerLiteral(core::ExprNode* e) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e);
  return lit != nullptr && (lit->datum.Kind() == common::valueop::KindInt64 ||
                            lit->datum.Kind() == common::valueop::KindUint64);
}

core::ExprNode* WholeNumber(FuncConverterVisitor& v, core::ExprNode* converted) {
  core::ExprNode* n = converted;
  if (auto* u = core::dyn_cast<mysql_out::UnaryOperationExpr>(n);
      u != nullptr && u->Op == mysql_out::opcode::Minus) {
    n = u->V;
  }
  if (IsIntegerLiteral(n)) return converted;
  Arena& a = v.A();
  auto* out = NewMyCall(a, "truncate");
  out->Args.push_back(a, converted);
  out->Args.push_back(a, NewIntLit(v, 0));
  return out;
}

Result<core::ExprNode*> BinaryFloatingText(FuncConverterVisitor& v, core::ExprNode* in,
                                           core::ExprNode* converted) {
  const oracle::BinaryFloating k = oracle::BinaryFloatingOf(in);
  if (k == oracle::BinaryFloating::None) return nullptr;
  // The server's text of a FLOAT has fewer digits than Oracle's.
  if (k == oracle::BinaryFloating::Float || !v.Target().NumberTextBySupport) {
    return std::unexpected(NotSupport(
        "目标库不能按 Oracle 的科学计数法写出 BINARY_DOUBLE 或 BINARY_FLOAT 的文本,建议：先用 "
        "TO_NUMBER 转成 NUMBER,或用 TO_CHAR 的格式模型."));
  }
  auto* out = NewSupportCall(v, "quorin_binary_text", mysql_out::FuncCallExprTypeGeneric);
  out->Args.push_back(v.A(), converted);
  return out;
}

bool WritesNumberText(FuncConverterVisitor& v, core::ExprNode* in) {
  if (IsIntegerLiteral(in)) return false;
  const ValueKind k = KindOf(v, in);
  if (k == ValueKind::Number)
    return v.Target().NumberTextBySupport || v.Target().NumberTextByFormat;
  // The format form passes a text through as it is, so it suits a computed
  // value of no known kind too (a column's stored numbers are mostly
  // integers, a computed one is a real: 11.0); it reads its value more than
  // once, so no marker.
  if (k != ValueKind::Unknown || !v.Target().NumberTextByFormat) return false;
  core::ExprNode* bare = in;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(bare)) bare = p->Expr;
  if (bare == nullptr || core::isa<core::ColumnNameExpr>(bare) ||
      core::isa<common::valueop::ValueExpr>(bare) || core::isa<oracle::VariableExpr>(bare)) {
    return false;
  }
  struct Markers final : core::Visitor {
    core::EnterResult Enter(core::Node* x) override {
      found = found || core::isa<core::ParamMarkerExpr>(x);
      return {x, found};
    }
    core::VisitResult Leave(core::Node* x) override { return {x, !found}; }
    bool found = false;
  } m;
  (void)in->Accept(m);
  return !m.found;
}

core::ExprNode* NumberAsText(FuncConverterVisitor& v, core::ExprNode* converted) {
  // An integer literal's text is its digits on every target.
  if (IsIntegerLiteral(converted) ||
      (!v.Target().NumberTextBySupport && !v.Target().NumberTextByFormat)) {
    return NewMyCast(v.A(), converted, common::dbbase::TypeString, -1, -1);
  }
  if (v.Target().NumberTextByFormat) return formattedNumberText(v, converted);
  auto* out = NewSupportCall(v, "quorin_to_char", mysql_out::FuncCallExprTypeGeneric);
  out->Args.push_back(v.A(), converted);
  return out;
}

Result<core::ExprNode*> UnknownAsText(FuncConverterVisitor& v, core::ExprNode* in,
                                      core::ExprNode* converted) {
  if (!v.Target().NumberTextBySupport || v.Target().NumberTextByFormat ||
      KindOf(v, in) != ValueKind::Unknown) {
    return converted;
  }
  core::ExprNode* bare = in;
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(bare)) bare = p->Expr;
  auto* g = core::dyn_cast<oracle::AggregateFuncExpr>(bare);
  const bool column =
      core::isa<core::ColumnNameExpr>(bare) ||
      (g != nullptr && g->Args.size() == 1 && core::isa<core::ColumnNameExpr>(g->Args[0]) &&
       (common::textutil::EqualFoldASCII(g->F, "max") ||
        common::textutil::EqualFoldASCII(g->F, "min")));
  if (!column) return converted;
  // CHARSET() of a number's, a date's or a byte string's value is binary.
  QUORIN_TRY(core::ExprNode * again, ConvExprNode(v, in));
  auto* charset = NewMyCall(v.A(), "charset");
  charset->Args.push_back(v.A(), again);
  auto* out = NewSupportCall(v, "quorin_any_text", mysql_out::FuncCallExprTypeGeneric);
  out->Args.push_back(v.A(), charset);
  out->Args.push_back(v.A(), converted);
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
