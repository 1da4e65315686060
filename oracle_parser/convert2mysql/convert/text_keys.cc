// Grouping and DISTINCT of text by its bytes on a target whose text compares
// padded: values that differ only in trailing blanks (or, for text not read
// from a column, in letter case) stay apart, as in Oracle.
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/node.h"
#include "common/dbbase/type.h"
#include "common/textutil/utf8.h"
#include "common/valueop/value_expr.h"
#include "family/to_mysql/rollup.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kRollupText =
    "不支持 ROLLUP 按文本分组（目标库比较文本时忽略尾部空格）,"
    "建议：改用 GROUP BY 或先去掉文本尾部的空格.";
constexpr std::string_view kUnionNames =
    "不支持 UNION 中未命名或重名的文本列（目标库比较文本时忽略尾部空格）,"
    "建议：为第一个查询的各列指定不同的别名.";
constexpr std::string_view kSetNames =
    "不支持集合运算中未命名或重名的文本列（目标库比较文本时忽略尾部空格）,"
    "建议：为第一个查询的各列指定不同的别名.";
constexpr std::string_view kDistinctText =
    "不支持对含分组、聚合、窗口函数或子查询的文本列使用 DISTINCT（目标库比较文本时忽略尾部空格）,"
    "建议：改写为不含 DISTINCT 的查询.";

constexpr std::string_view kOuterBytes =
    "不支持在相关子查询按文本列比较的查询中使用无法列出各列的 *（目标库按外层值缓存子查询的结果，"
    "比较文本时忽略尾部空格）,建议：在选择列表中列出所需的列.";

bool isConstant(const core::ExprNode* e) {
  return core::isa<common::valueop::ValueExpr>(e) || core::isa<core::ParamMarkerExpr>(e);
}

// Whether e, an Oracle expression that is not a constant, is text.
bool isText(FuncConverterVisitor& v, core::ExprNode* e) {
  return e != nullptr && !isConstant(e) && KindOf(v, e) == ValueKind::Text;
}

// A key that groups by the bytes of converted: together with converted
// itself it splits exactly the values the collation merges, and the select
// list still reads a grouped expression.
mysql_out::ByItem* bytesKey(FuncConverterVisitor& v, core::ExprNode* converted) {
  auto* item = v.A().New<mysql_out::ByItem>();
  item->Expr = NewMyCast(v.A(), converted, common::dbbase::TypeString, -1, -1,
                         mysql_out::CastBinaryOperator);
  return item;
}

}  // namespace

Status ExactTextGroupBy(FuncConverterVisitor& v, oracle::GroupByClause* in,
                        mysql_out::GroupByClause* out) {
  if (!v.Target().TextComparesPadded || in == nullptr || out == nullptr ||
      in->Items.size() != out->Items.size()) {
    return Status();
  }
  const std::size_t n = in->Items.size();
  bool rollup = false;
  bool text = false;
  for (std::size_t i = 0; i < n; ++i) {
    core::ExprNode* e = in->Items[i]->Expr;
    if (core::isa<mysql_out::WithRollupExpr>(out->Items[i]->Expr)) {
      rollup = true;
      auto* call = core::dyn_cast<oracle::FuncCallExpr>(e);
      if (call == nullptr) continue;
      for (core::ExprNode* x : call->Args) text = text || isText(v, x);
      continue;
    }
    text = text || isText(v, e);
  }
  // WITH ROLLUP ends the list, and a further key would add subtotal rows of
  // its own.
  if (rollup && text) return NotSupport(std::string(kRollupText));
  for (std::size_t i = 0; i < n; ++i) {
    if (isText(v, in->Items[i]->Expr)) {
      out->Items.push_back(v.A(), bytesKey(v, out->Items[i]->Expr));
    }
  }
  return Status();
}

namespace {

// A column a wildcard reads, as the converted query names it.
struct WildColumn {
  core::ColumnNameExpr* Expr = nullptr;
  bool Text = false;
};

// Adds to out the columns of the tables in n that w reads (every table for
// *, the one named for t.*); false where some are not known: a table the
// registry does not know, a query block without a name or with a field
// without one, another source, or a join that merges columns (USING,
// NATURAL) read by t.*.
bool wildColumns(FuncConverterVisitor& v, const core::Node* n, const oracle::WildCardField* w,
                 std::vector<WildColumn>& out, int depth) {
  if (n == nullptr) return true;
  if (depth > 64) return false;
  if (auto* j = core::dyn_cast<oracle::Join>(n)) {
    if (j->Right != nullptr && (j->NaturalJoin || !j->Using().empty())) {
      std::vector<std::pair<core::ColumnNameExpr*, bool>> columns;
      if (w->Table.NotBlank() || !MergingJoinColumns(v, j, columns)) return false;
      for (const auto& [e, text] : columns) out.push_back({e, text});
      return true;
    }
    return wildColumns(v, j->Left, w, out, depth + 1) &&
           wildColumns(v, j->Right, w, out, depth + 1);
  }
  auto* ts = core::dyn_cast<oracle::TableSource>(n);
  if (ts == nullptr) return false;
  Arena& a = v.A();
  if (auto* d = core::dyn_cast<oracle::SelectStmt>(ts->Source)) {
    // A named query block: its fields by their names.
    if (!ts->AsName().NotBlank() || d->Fields == nullptr) return false;
    if (w->Table.NotBlank() && (w->Schema.NotBlank() || w->Table.L != ts->AsName().L)) return true;
    for (std::size_t i = 0; i < d->Fields->Fields.size(); ++i) {
      oracle::SelectField* f = d->Fields->Fields[i];
      if (f == nullptr || f->WildCard() != nullptr) return false;
      auto* c = a.New<core::ColumnName>();
      c->Table = ts->AsName();
      if (f->AsName().NotBlank()) {
        c->Name = f->AsName();
      } else if (auto* e = core::dyn_cast<core::ColumnNameExpr>(f->Expr)) {
        c->Name = e->Name->Name;
      } else {
        return false;
      }
      auto* e = a.New<core::ColumnNameExpr>();
      e->Name = c;
      out.push_back({e, IsTextColumnOf(v, d, i)});
    }
    return true;
  }
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) return false;
  const common::CIStrPro qualifier =
      ts->AsName().NotBlank() ? ts->AsName() : common::NewCIStrPro(a, t->Name.O, false);
  if (w->Table.NotBlank() &&
      (w->Table.L != qualifier.L || (w->Schema.NotBlank() && w->Schema.L != t->Schema().L))) {
    return true;
  }
  return ForEachRegisteredColumn(v, t, [&](std::string_view name, ValueKind kind) {
    auto* c = a.New<core::ColumnName>();
    c->Table = qualifier;
    c->Name = common::NewCIStrPro(a, name, false);
    auto* e = a.New<core::ColumnNameExpr>();
    e->Name = c;
    out.push_back({e, kind == ValueKind::Text});
  });
}

}  // namespace

Status ExactTextDistinct(FuncConverterVisitor& v, oracle::SelectStmt* in,
                         mysql_out::SelectStmt* out) {
  if (!v.Target().TextComparesPadded || !out->Distinct || in->Fields == nullptr ||
      out->Fields == nullptr || in->Fields->Fields.size() != out->Fields->Fields.size()) {
    return Status();
  }
  bool text = false;
  bool grouped = in->GroupBy != nullptr || in->Having() != nullptr;
  // The columns of the wildcards, by field.
  std::vector<std::vector<WildColumn>> wild(in->Fields->Fields.size());
  for (std::size_t i = 0; i < in->Fields->Fields.size(); ++i) {
    oracle::SelectField* f = in->Fields->Fields[i];
    if (f == nullptr) return Status();
    if (f->WildCard() != nullptr) {
      if (in->From == nullptr || !wildColumns(v, in->From->TableRefs, f->WildCard(), wild[i], 0) ||
          wild[i].empty()) {
        return Status();
      }
      for (const WildColumn& c : wild[i]) text = text || c.Text;
      continue;
    }
    if (f->Expr == nullptr) return Status();
    text = text || isText(v, f->Expr);
    if (!isConstant(f->Expr) &&
        (f->Expr->GetFlag() & (common::ast::FlagHasAggregateFunc | common::ast::FlagHasWindowFunc |
                               common::ast::FlagHasSubquery)) != 0) {
      grouped = true;
    }
  }
  if (!text) return Status();
  if (grouped) return NotSupport(std::string(kDistinctText));
  // DISTINCT as GROUP BY the select list (a wildcard's columns in its
  // place), text also by its bytes: the same rows and columns.
  Arena& a = v.A();
  auto* by = a.New<mysql_out::GroupByClause>();
  auto key = [&](core::ExprNode* e) {
    auto* item = a.New<mysql_out::ByItem>();
    item->Expr = e;
    by->Items.push_back(a, item);
  };
  const std::size_t n = in->Fields->Fields.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (const WildColumn& c : wild[i]) key(c.Expr);
    oracle::SelectField* f = in->Fields->Fields[i];
    if (f->WildCard() == nullptr && !isConstant(f->Expr)) key(out->Fields->Fields[i]->Expr);
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (const WildColumn& c : wild[i]) {
      if (c.Text) by->Items.push_back(a, bytesKey(v, c.Expr));
    }
    if (in->Fields->Fields[i]->WildCard() == nullptr && isText(v, in->Fields->Fields[i]->Expr)) {
      by->Items.push_back(a, bytesKey(v, out->Fields->Fields[i]->Expr));
    }
  }
  out->GroupBy = by;
  out->Distinct = false;
  if (out->SelectStmtOpts != nullptr) out->SelectStmtOpts->Distinct = false;
  return Status();
}

Status ExactTextOuterBytes(FuncConverterVisitor& v, oracle::SelectStmt* in,
                           mysql_out::SelectStmt* out, const std::pmr::vector<BytesColumn>& bytes,
                           std::string_view listWildcards) {
  if (bytes.empty() && listWildcards.empty()) return Status();
  const std::string_view refusal = listWildcards.empty() ? kOuterBytes : listWildcards;
  if (in->From == nullptr || out->From == nullptr) return NotSupport(std::string(refusal));
  Arena& a = v.A();
  // A wildcard over the tables read through a derived table names their
  // columns: it would show the bytes too.
  auto wrapped = [&](const oracle::WildCardField* w) {
    if (!w->Table.NotBlank()) return true;
    for (const BytesColumn& b : bytes) {
      const oracle::TableSource* ts = b.Source;
      std::string_view q = ts->AsName().NotBlank()
                               ? ts->AsName().L
                               : core::dyn_cast<core::TableName>(ts->Source)->Name.L;
      if (w->Table.L == q) return true;
    }
    return false;
  };
  const std::size_t n = in->Fields == nullptr ? 0 : in->Fields->Fields.size();
  bool wild = false;
  for (std::size_t i = 0; i < n; ++i) {
    oracle::SelectField* f = in->Fields->Fields[i];
    wild = wild || (f != nullptr && f->WildCard() != nullptr && wrapped(f->WildCard()));
  }
  if (wild && (out->Fields == nullptr || out->Fields->Fields.size() != n)) {
    return NotSupport(std::string(refusal));
  }
  core::List<mysql_out::SelectField*> fields;
  for (std::size_t i = 0; wild && i < n; ++i) {
    oracle::SelectField* f = in->Fields->Fields[i];
    if (f == nullptr || f->WildCard() == nullptr || !wrapped(f->WildCard())) {
      fields.push_back(a, out->Fields->Fields[i]);
      continue;
    }
    std::vector<WildColumn> columns;
    if (!wildColumns(v, in->From->TableRefs, f->WildCard(), columns, 0) || columns.empty()) {
      return NotSupport(std::string(refusal));
    }
    for (const WildColumn& c : columns) {
      auto* field = a.New<mysql_out::SelectField>();
      field->Expr = c.Expr;
      fields.push_back(a, field);
    }
  }
  if (wild) out->Fields->Fields = fields;
  // Each table once, with all its columns.
  std::vector<const oracle::TableSource*> done;
  for (const BytesColumn& b : bytes) {
    bool seen = false;
    for (const oracle::TableSource* d : done) seen = seen || d == b.Source;
    if (seen) continue;
    done.push_back(b.Source);
    std::vector<std::string_view> names;
    std::vector<common::CIStrPro> columns;
    for (const BytesColumn& c : bytes) {
      if (c.Source != b.Source) continue;
      names.push_back(c.Column);
      columns.push_back(c.Name);
    }
    mysql_out::TableSource* source =
        ConvertedSource(in->From->TableRefs, out->From->TableRefs, b.Source);
    if (source == nullptr) return NotSupport(std::string(refusal));
    QUORIN_PASS(AddTextBytes(v, in, b.Source, source, names, columns));
  }
  // A block grouped by a column the subqueries read also groups by its
  // bytes column: a server that wants every column it reads grouped takes
  // it, and the groups stay those of the column and its BINARY key. Any
  // other column they read is read before grouping (in WHERE), and a further
  // key would split the groups (as it would the rows of a DISTINCT).
  // WITH ROLLUP ends the list.
  bool grouped = in->GroupBy != nullptr && out->GroupBy != nullptr;
  for (std::size_t i = 0; grouped && i < out->GroupBy->Items.size(); ++i) {
    grouped = !core::isa<mysql_out::WithRollupExpr>(out->GroupBy->Items[i]->Expr);
  }
  if (grouped) {
    for (const BytesColumn& b : bytes) {
      const oracle::TableSource* ts = b.Source;
      const std::string_view table = ts->AsName().NotBlank()
                                         ? ts->AsName().O
                                         : core::dyn_cast<core::TableName>(ts->Source)->Name.O;
      bool key = false;
      for (oracle::ByItem* item : in->GroupBy->Items) {
        auto* c = item == nullptr ? nullptr : core::dyn_cast<core::ColumnNameExpr>(item->Expr);
        if (c == nullptr || c->Name == nullptr ||
            !common::textutil::EqualFoldASCII(c->Name->Name.O(), b.Column))
          continue;
        const std::string_view q = c->Name->Table.O();
        key = key || q.empty() || common::textutil::EqualFoldASCII(q, table);
      }
      if (!key) continue;
      auto* name = a.New<core::ColumnName>();
      name->Table = common::NewCIStrPro(a,
                                        ts->AsName().NotBlank()
                                            ? ts->AsName().O
                                            : core::dyn_cast<core::TableName>(ts->Source)->Name.O,
                                        false);
      name->Name = b.Name;
      auto* e = a.New<core::ColumnNameExpr>();
      e->Name = name;
      auto* item = a.New<mysql_out::ByItem>();
      item->Expr = e;
      out->GroupBy->Items.push_back(a, item);
    }
  }
  return Status();
}

Result<core::ExprNode*> ExactTextAggregate(FuncConverterVisitor& v, oracle::AggregateFuncExpr* in,
                                           mysql_out::AggregateFuncExpr* out) {
  if (!v.Target().TextComparesPadded || in->Args.size() != out->Args.size() || in->Args.empty() ||
      !isText(v, in->Args[0])) {
    return out;
  }
  const bool minMax = common::textutil::EqualFoldASCII(in->F, "min") ||
                      common::textutil::EqualFoldASCII(in->F, "max");
  const bool count =
      common::textutil::EqualFoldASCII(in->F, "count") && in->Distinct && in->Args.size() == 1;
  const bool listagg = common::textutil::EqualFoldASCII(in->F, "listagg") && in->Distinct;
  if (!minMax && !count && !listagg) return out;
  // The bytes compare without padding; NULL stays NULL, so COUNT still
  // skips it.
  Arena& a = v.A();
  out->Args[0] =
      NewMyCast(a, out->Args[0], common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
  if (count) return out;
  // The bytes read back as text.
  return NewMyCast(a, out, common::dbbase::TypeString, -1, -1);
}

bool IsTextColumnOf(FuncConverterVisitor& v, core::Node* n, std::size_t column) {
  auto* s = core::dyn_cast<oracle::SelectStmt>(n);
  if (s == nullptr || s->Fields == nullptr || column >= s->Fields->Fields.size()) return false;
  oracle::SelectField* f = s->Fields->Fields[column];
  if (f == nullptr || f->WildCard() != nullptr) return false;
  WithScope with(v, s->With());
  TablesScope tables(v, s->From);
  return isText(v, f->Expr);
}

namespace {

// Item, the converted ORDER BY of a name, sorts by the bytes of the named
// value when it is text, else by the value as written (whatever the kind of
// a table column of that name).
void sortByBytes(FuncConverterVisitor& v, mysql_out::ByItem* item, bool text) {
  auto* cast = core::dyn_cast<mysql_out::FuncCastExpr>(item->Expr);
  const bool bytes = cast != nullptr && cast->FunctionType == mysql_out::CastBinaryOperator &&
                     core::isa<core::ColumnNameExpr>(cast->Expr);
  if (bytes && !text) {
    item->Expr = cast->Expr;
  } else if (!bytes && text && core::isa<core::ColumnNameExpr>(item->Expr)) {
    item->Expr = NewMyCast(v.A(), item->Expr, common::dbbase::TypeString, -1, -1,
                           mysql_out::CastBinaryOperator);
  }
}

}  // namespace

void ExactTextSelectOrder(FuncConverterVisitor& v, oracle::SelectStmt* in,
                          mysql_out::SelectStmt* out) {
  mysql_out::OrderByClause* order = out->OrderBy;
  if (!v.Target().TextComparesPadded || in->OrderBy == nullptr || order == nullptr ||
      in->Fields == nullptr || out->Fields == nullptr ||
      in->Fields->Fields.size() != out->Fields->Fields.size() ||
      in->OrderBy->Items.size() != order->Items.size()) {
    return;
  }
  const std::size_t n = in->Fields->Fields.size();
  for (std::size_t i = 0; i < order->Items.size(); ++i) {
    mysql_out::ByItem* item = order->Items[i];
    if (auto* pos = core::dyn_cast<mysql_out::PositionExpr>(item->Expr)) {
      // A position past no wildcard names a field of text: its bytes, by
      // its name where it has one.
      if (pos->N < 1 || static_cast<std::size_t>(pos->N) > n) continue;
      const std::size_t at = static_cast<std::size_t>(pos->N) - 1;
      bool wild = false;
      for (std::size_t j = 0; j <= at; ++j) {
        wild = wild || in->Fields->Fields[j]->WildCard() != nullptr;
      }
      if (wild || !isText(v, in->Fields->Fields[at]->Expr)) continue;
      mysql_out::SelectField* f = out->Fields->Fields[at];
      core::ExprNode* key = f->Expr;
      if (f->AsName().NotBlank()) {
        auto* name = v.A().New<core::ColumnName>();
        name->Name = f->AsName();
        auto* e = v.A().New<core::ColumnNameExpr>();
        e->Name = name;
        key = e;
      }
      item->Expr =
          NewMyCast(v.A(), key, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
      continue;
    }
    auto* by = core::dyn_cast<core::ColumnNameExpr>(in->OrderBy->Items[i]->Expr);
    if (by == nullptr || !by->Name->Table.Empty()) continue;
    // A name of the select list names its field before any column.
    oracle::SelectField* field = nullptr;
    for (oracle::SelectField* f : in->Fields->Fields) {
      if (f != nullptr && f->WildCard() == nullptr && f->AsName().NotBlank() &&
          f->AsName().L == by->Name->Name.L()) {
        field = f;
        break;
      }
    }
    if (field == nullptr) continue;
    sortByBytes(v, item, isText(v, field->Expr));
  }
}

namespace {

// ORDER BY k of a set operation whose k-th column is text sorts by the bytes
// of the result column, named as the first operand names it.
void sortPositionByBytes(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                         mysql_out::SetOprStmt* out, mysql_out::ByItem* item) {
  auto* pos = core::dyn_cast<mysql_out::PositionExpr>(item->Expr);
  if (pos == nullptr) return;
  auto* first = out->SelectList == nullptr || out->SelectList->Selects.empty()
                    ? nullptr
                    : core::dyn_cast<mysql_out::SelectStmt>(out->SelectList->Selects[0]);
  if (first == nullptr || first->Fields == nullptr) return;
  if (pos->N < 1 || static_cast<std::size_t>(pos->N) > first->Fields->Fields.size()) return;
  const auto column = static_cast<std::size_t>(pos->N) - 1;
  // A wildcard before it moves the columns.
  for (std::size_t j = 0; j <= column; ++j) {
    const mysql_out::SelectField* g = first->Fields->Fields[j];
    if (g == nullptr || g->WildCard() != nullptr) return;
  }
  mysql_out::SelectField* f = first->Fields->Fields[column];
  common::CIStrPro name = f->AsName();
  if (!name.NotBlank()) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr);
    if (c == nullptr || c->Name == nullptr) return;
    name = c->Name->Name.Get();
  }
  bool text = false;
  for (core::Node* op : in->SelectList->Selects) text = text || IsTextColumnOf(v, op, column);
  if (!text) return;
  Arena& a = v.A();
  auto* col = a.New<core::ColumnNameExpr>();
  col->Name = a.New<core::ColumnName>();
  col->Name->Name = name;
  item->Expr = NewMyCast(a, col, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator);
}

}  // namespace

void ExactTextSetOrder(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                       mysql_out::SetOprStmt* out) {
  if (!v.Target().TextComparesPadded || in->OrderBy == nullptr || out->OrderBy == nullptr ||
      in->SelectList == nullptr || in->SelectList->Selects.empty() ||
      in->OrderBy->Items.size() != out->OrderBy->Items.size()) {
    return;
  }
  auto* first = core::dyn_cast<oracle::SelectStmt>(in->SelectList->Selects[0]);
  if (first == nullptr || first->Fields == nullptr) return;
  for (std::size_t i = 0; i < out->OrderBy->Items.size(); ++i) {
    auto* by = core::dyn_cast<core::ColumnNameExpr>(in->OrderBy->Items[i]->Expr);
    mysql_out::ByItem* item = out->OrderBy->Items[i];
    if (by == nullptr) {
      sortPositionByBytes(v, in, out, item);
      continue;
    }
    if (!by->Name->Table.Empty()) continue;
    // The column of the result it names: by its alias in the first
    // operand, else by its name there.
    const std::size_t n = first->Fields->Fields.size();
    std::size_t column = n;
    for (std::size_t c = 0; c < n && column == n; ++c) {
      oracle::SelectField* f = first->Fields->Fields[c];
      if (f == nullptr || f->WildCard() != nullptr) return;
      if (f->AsName().NotBlank()) {
        if (f->AsName().L == by->Name->Name.L()) column = c;
      } else if (auto* e = core::dyn_cast<core::ColumnNameExpr>(f->Expr)) {
        if (e->Name->Name.L() == by->Name->Name.L()) column = c;
      }
    }
    if (column == n) continue;
    bool text = false;
    for (core::Node* op : in->SelectList->Selects) text = text || IsTextColumnOf(v, op, column);
    sortByBytes(v, item, text);
  }
}

Result<core::Node*> ExactTextUnion(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                                   mysql_out::SetOprStmt* out) {
  if (!v.Target().TextComparesPadded || in->SelectList == nullptr || out->With != nullptr) {
    return out;
  }
  const core::List<core::Node*>& ops = out->SelectList->Selects;
  if (ops.size() < 2 || ops.size() != in->SelectList->Selects.size()) return out;
  auto* first = core::dyn_cast<mysql_out::SelectStmt>(ops[0]);
  if (first == nullptr || first->Fields == nullptr) return ExactTextSetBytes(v, in, out);
  // The operators read from left to right: the operands up to the last
  // UNION are one DISTINCT over their rows, a UNION ALL after it appends its
  // operand's rows as they are.
  std::size_t last = 0;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    auto* s = core::dyn_cast<mysql_out::SelectStmt>(ops[i]);
    // Operands in parentheses: each block gives the bytes too.
    if (s == nullptr) return ExactTextSetBytes(v, in, out);
    if (i > 0 && s->AfterSetOperator == mysql_out::Union) last = i;
  }
  if (last == 0) return out;
  // The columns of each grouped operand, a wildcard's in its place, and
  // which are text.
  Arena& a = v.A();
  std::vector<core::List<mysql_out::SelectField*>> columns(last + 1);
  std::vector<bool> text;
  for (std::size_t i = 0; i <= last; ++i) {
    auto* s = static_cast<mysql_out::SelectStmt*>(ops[i]);
    auto* o = core::dyn_cast<oracle::SelectStmt>(in->SelectList->Selects[i]);
    if (s->Fields == nullptr || o == nullptr || o->Fields == nullptr) return out;
    std::size_t c = 0;
    auto mark = [&](bool t) {
      if (c == text.size()) {
        if (i > 0) return false;
        text.push_back(false);
      }
      text[c] = text[c] || t;
      ++c;
      return true;
    };
    // k: the converted field.
    std::size_t k = 0;
    const std::size_t n = s->Fields->Fields.size();
    for (std::size_t j = 0; j < o->Fields->Fields.size(); ++j) {
      if (k == n) return out;
      mysql_out::SelectField* f = s->Fields->Fields[k];
      oracle::SelectField* of = o->Fields->Fields[j];
      std::vector<WildColumn> wild;
      const bool named = of->WildCard() != nullptr && o->From != nullptr &&
                         wildColumns(v, o->From->TableRefs, of->WildCard(), wild, 0) &&
                         !wild.empty();
      if (of->WildCard() == nullptr || (f->WildCard() == nullptr && !named)) {
        columns[i].push_back(a, f);
        if (!mark(IsTextColumnOf(v, o, j))) return out;
        ++k;
        continue;
      }
      if (!named) return out;
      // A wildcard the block already reads as its columns by name.
      const bool listed = f->WildCard() == nullptr;
      if (listed && k + wild.size() > n) return out;
      for (const WildColumn& w : wild) {
        mysql_out::SelectField* field = listed ? s->Fields->Fields[k++] : nullptr;
        if (!listed) {
          field = a.New<mysql_out::SelectField>();
          field->Expr = w.Expr;
        }
        columns[i].push_back(a, field);
        if (!mark(w.Text)) return out;
      }
      if (!listed) ++k;
    }
    if (k != n || c != text.size()) return out;
  }
  bool any = false;
  for (bool t : text) any = any || t;
  if (!any) return out;
  // A wildcard reads its columns by name.
  for (std::size_t i = 0; i <= last; ++i) {
    static_cast<mysql_out::SelectStmt*>(ops[i])->Fields->Fields = columns[i];
  }
  const core::List<mysql_out::SelectField*>& fields = first->Fields->Fields;
  // The rows of every operand, then GROUP BY the columns by their names and
  // the bytes of the text ones.
  std::vector<std::string_view> names;
  for (mysql_out::SelectField* f : fields) {
    std::string_view name;
    if (f->WildCard() == nullptr && f->AsName().NotBlank()) {
      name = f->AsName().L;
    } else if (auto* c = f->WildCard() == nullptr ? core::dyn_cast<core::ColumnNameExpr>(f->Expr)
                                                  : nullptr) {
      name = c->Name->Name.L();
    }
    for (std::string_view n : names) {
      if (n == name) name = {};
    }
    if (name.empty()) return std::unexpected(NotSupport(std::string(kUnionNames)));
    names.push_back(name);
  }
  auto* outer = a.New<mysql_out::SelectStmt>();
  outer->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  outer->Fields = a.New<mysql_out::FieldList>();
  auto* by = a.New<mysql_out::GroupByClause>();
  const common::CIStrPro sub = common::NewCIStrPro(a, "quo_sub", false);
  auto column = [&](std::size_t c) {
    auto* name = a.New<core::ColumnName>();
    name->Table = sub;
    const mysql_out::SelectField* f = fields[c];
    if (f->AsName().NotBlank()) {
      name->Name = f->AsName();
    } else {
      name->Name = core::dyn_cast<core::ColumnNameExpr>(f->Expr)->Name->Name;
    }
    auto* e = a.New<core::ColumnNameExpr>();
    e->Name = name;
    return e;
  };
  for (std::size_t c = 0; c < fields.size(); ++c) {
    auto* f = a.New<mysql_out::SelectField>();
    f->Expr = column(c);
    outer->Fields->Fields.push_back(a, f);
    auto* item = a.New<mysql_out::ByItem>();
    item->Expr = column(c);
    by->Items.push_back(a, item);
  }
  for (std::size_t c = 0; c < fields.size(); ++c) {
    if (text[c]) by->Items.push_back(a, bytesKey(v, column(c)));
  }
  for (std::size_t i = 1; i <= last; ++i) {
    static_cast<mysql_out::SelectStmt*>(ops[i])->AfterSetOperator = mysql_out::UnionAll;
  }
  outer->GroupBy = by;
  outer->From = NewDerivedTableFrom(a, nullptr);
  auto* source = static_cast<mysql_out::TableSource*>(outer->From->TableRefs->Left);
  if (last + 1 == ops.size()) {
    outer->OrderBy = out->OrderBy;
    outer->Limit = out->Limit;
    out->OrderBy = nullptr;
    out->Limit = nullptr;
    source->Source = out;
    return outer;
  }
  // The grouped operands, then the rest as they are; the ORDER BY and LIMIT
  // stay on the whole.
  auto* head = a.New<mysql_out::SetOprStmt>();
  head->SelectList = a.New<mysql_out::SetOprSelectList>();
  core::List<core::Node*> rest;
  rest.push_back(a, outer);
  for (std::size_t i = 0; i < ops.size(); ++i) {
    if (i <= last) {
      head->SelectList->Selects.push_back(a, ops[i]);
    } else {
      rest.push_back(a, ops[i]);
    }
  }
  source->Source = head;
  out->SelectList->Selects = rest;
  return out;
}

namespace {

// Marks in text the columns of the query blocks of the Oracle operand n
// that are text of a known type; false for a block of another width, one
// with a wildcard, or another node.
bool markText(FuncConverterVisitor& v, core::Node* n, std::vector<bool>& text, int depth) {
  if (depth > 64) return false;
  if (auto* l = core::dyn_cast<oracle::SetOprSelectList>(n)) {
    for (core::Node* x : l->Selects) {
      if (!markText(v, x, text, depth + 1)) return false;
    }
    return true;
  }
  auto* s = core::dyn_cast<oracle::SelectStmt>(n);
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != text.size()) return false;
  for (std::size_t c = 0; c < text.size(); ++c) {
    oracle::SelectField* f = s->Fields->Fields[c];
    if (f == nullptr || f->WildCard() != nullptr) return false;
    text[c] = text[c] || IsTextColumnOf(v, s, c);
  }
  return true;
}

// The query blocks of the converted operand n, in order; false for a block
// of another width, one with a wildcard, or another node.
bool blocksOf(core::Node* n, std::size_t width, std::vector<mysql_out::SelectStmt*>& out,
              int depth) {
  if (depth > 64) return false;
  if (auto* l = core::dyn_cast<mysql_out::SetOprSelectList>(n)) {
    for (core::Node* x : l->Selects) {
      if (!blocksOf(x, width, out, depth + 1)) return false;
    }
    return true;
  }
  auto* s = core::dyn_cast<mysql_out::SelectStmt>(n);
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != width) return false;
  for (mysql_out::SelectField* f : s->Fields->Fields) {
    if (f == nullptr || f->WildCard() != nullptr || f->Expr == nullptr) return false;
  }
  out.push_back(s);
  return true;
}

}  // namespace

namespace {

// Whether e is a text literal Oracle reads as a value ('' is NULL).
bool textLiteral(const core::Node* e) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(e);
  return lit != nullptr && lit->datum.Kind() == common::valueop::KindString &&
         !lit->datum.GetString().empty();
}

std::size_t characters(std::string_view t) {
  std::size_t n = 0;
  for (char ch : t) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Whether t can stand as a bare alias.
bool plainName(std::string_view t) {
  if (t.empty() || (t[0] >= '0' && t[0] <= '9')) return false;
  for (char ch : t) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
          ch == '_')) {
      return false;
    }
  }
  return true;
}

constexpr std::string_view kBlankLiteralsMet =
    "集合运算的同一列由长度不同的文本常量组成(Oracle 按 VARCHAR2 比较,尾随空格有效),而目标库没有"
    "计入尾随空格的二进制排序规则,建议：去掉这些常量的尾随空格,或把该列写成同一长度的常量.";

}  // namespace

Status ExactTextSetLiterals(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                            mysql_out::SetOprStmt* out) {
  if (!v.Target().TextComparesPadded || in->SelectList == nullptr || out->SelectList == nullptr) {
    return Status();
  }
  const core::List<core::Node*>& ins = in->SelectList->Selects;
  const core::List<core::Node*>& outs = out->SelectList->Selects;
  if (ins.size() < 2 || ins.size() != outs.size()) return Status();
  std::size_t width = 0;
  for (std::size_t i = 0; i < ins.size(); ++i) {
    auto* o = core::dyn_cast<oracle::SelectStmt>(ins[i]);
    auto* m = core::dyn_cast<mysql_out::SelectStmt>(outs[i]);
    if (o == nullptr || m == nullptr || o->Fields == nullptr || m->Fields == nullptr ||
        o->Fields->Fields.size() != m->Fields->Fields.size()) {
      return Status();
    }
    if (i == 0) width = o->Fields->Fields.size();
    if (o->Fields->Fields.size() != width) return Status();
  }
  Arena& a = v.A();
  for (std::size_t c = 0; c < width; ++c) {
    std::size_t length = 0;
    bool differ = false;
    bool blank = false;
    bool literals = true;
    for (std::size_t i = 0; i < ins.size() && literals; ++i) {
      oracle::SelectField* of = static_cast<oracle::SelectStmt*>(ins[i])->Fields->Fields[c];
      mysql_out::SelectField* mf = static_cast<mysql_out::SelectStmt*>(outs[i])->Fields->Fields[c];
      literals = of != nullptr && mf != nullptr && of->WildCard() == nullptr &&
                 textLiteral(of->Expr) && textLiteral(mf->Expr);
      if (!literals) break;
      std::string_view t = static_cast<common::valueop::ValueExpr*>(of->Expr)->datum.GetString();
      const std::size_t n = characters(t);
      differ = differ || (i > 0 && n != length);
      length = n;
      blank = blank || t.back() == ' ';
    }
    if (!literals) continue;
    // Without a trailing blank among them the padding collation compares
    // them as the other does, and meets the literals other comparisons
    // read in it without a conflict of collations.
    std::string_view collation = v.Target().CharCollation;
    if (differ && blank) {
      if (v.Target().NoPadTextCollation.empty()) return NotSupport(std::string(kBlankLiteralsMet));
      collation = v.Target().NoPadTextCollation;
    }
    if (collation.empty()) continue;
    for (std::size_t i = 0; i < outs.size(); ++i) {
      mysql_out::SelectField* f = static_cast<mysql_out::SelectStmt*>(outs[i])->Fields->Fields[c];
      std::string_view t = static_cast<common::valueop::ValueExpr*>(f->Expr)->datum.GetString();
      // The column keeps the name the target gives a bare literal.
      if (i == 0 && !f->AsName().NotBlank() && plainName(t)) {
        f->SetAsName(a, common::NewCIStrPro(a, t, false));
      }
      f->Expr = TextInCollation(v, f->Expr, collation);
    }
  }
  return Status();
}

Result<core::Node*> ExactTextSetBytes(FuncConverterVisitor& v, oracle::SetOprStmt* in,
                                      mysql_out::SetOprStmt* out) {
  if (!v.Target().TextComparesPadded || in->SelectList == nullptr || out->With != nullptr ||
      out->SelectList == nullptr || out->SelectList->Selects.empty()) {
    return out;
  }
  std::vector<mysql_out::SelectStmt*> blocks;
  core::Node* head = in->SelectList;
  for (int depth = 0; depth < 64; ++depth) {
    auto* l = core::dyn_cast<oracle::SetOprSelectList>(head);
    if (l == nullptr) break;
    head = l->Selects.empty() ? nullptr : l->Selects[0];
  }
  auto* first = core::dyn_cast<oracle::SelectStmt>(head);
  if (first == nullptr || first->Fields == nullptr) return out;
  std::vector<bool> text(first->Fields->Fields.size(), false);
  if (!markText(v, in->SelectList, text, 0) || !blocksOf(out->SelectList, text.size(), blocks, 0)) {
    return out;
  }
  bool any = false;
  for (bool t : text) any = any || t;
  if (!any) return out;
  // The result's columns by the names of the first block.
  Arena& a = v.A();
  std::vector<common::CIStrPro> names;
  for (mysql_out::SelectField* f : blocks[0]->Fields->Fields) {
    common::CIStrPro name;
    if (f->AsName().NotBlank()) {
      name = f->AsName();
    } else if (auto* c = core::dyn_cast<core::ColumnNameExpr>(f->Expr)) {
      name = common::NewCIStrPro(a, c->Name->Name.O(), false);
    }
    for (const common::CIStrPro& n : names) {
      if (n.L == name.L) name = {};
    }
    if (!name.NotBlank()) return std::unexpected(NotSupport(std::string(kSetNames)));
    names.push_back(name);
  }
  // Each block also gives the bytes of its text columns: the set operators
  // then tell apart rows that differ in them.
  for (mysql_out::SelectStmt* s : blocks) {
    const std::size_t n = s->Fields->Fields.size();
    for (std::size_t c = 0; c < n; ++c) {
      if (!text[c]) continue;
      auto* f = a.New<mysql_out::SelectField>();
      f->Expr = NewMyCast(a, s->Fields->Fields[c]->Expr, common::dbbase::TypeString, -1, -1,
                          mysql_out::CastBinaryOperator);
      f->SetAsName(a, common::NewCIStrPro(a, "quo_bytes" + std::to_string(c + 1), false));
      s->Fields->Fields.push_back(a, f);
    }
  }
  // Read without them.
  auto* outer = a.New<mysql_out::SelectStmt>();
  outer->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  outer->Fields = a.New<mysql_out::FieldList>();
  const common::CIStrPro sub = common::NewCIStrPro(a, "quo_sub", false);
  for (const common::CIStrPro& n : names) {
    auto* name = a.New<core::ColumnName>();
    name->Table = sub;
    name->Name = n;
    auto* e = a.New<core::ColumnNameExpr>();
    e->Name = name;
    auto* f = a.New<mysql_out::SelectField>();
    f->Expr = e;
    outer->Fields->Fields.push_back(a, f);
  }
  outer->OrderBy = out->OrderBy;
  outer->Limit = out->Limit;
  out->OrderBy = nullptr;
  out->Limit = nullptr;
  outer->From = NewDerivedTableFrom(a, nullptr);
  static_cast<mysql_out::TableSource*>(outer->From->TableRefs->Left)->Source = out;
  return outer;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
