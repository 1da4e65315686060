// Joins that merge columns (USING, NATURAL) over text of a known type on a
// target whose text compares padded: the merged columns also match by their
// bytes, as in Oracle.
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/trees.h"
#include "common/dbbase/type.h"
#include "common/textutil/utf8.h"
#include "family/to_mysql/rollup.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kJoinWildcard =
    "不支持对按文本列连接的外连接或嵌套的 USING/NATURAL JOIN 使用 "
    "*（目标库比较文本时忽略尾部空格）,"
    "建议：在选择列表中列出所需的列.";
constexpr std::string_view kJoinSides =
    "不支持 USING 或 NATURAL JOIN 按文本列连接嵌套的连接（目标库比较文本时忽略尾部空格）,"
    "建议：改用 ON 条件连接.";

constexpr std::string_view kSchemaColumns =
    "不支持在按文本列比较的查询中使用带模式名的列名（目标库比较文本时忽略尾部空格）,"
    "建议：为表指定别名并用别名限定列.";

// Whether a column of n's subtree is written with a schema (s.t.c): a table
// read through a derived table no longer answers to it.
bool namesSchemaColumns(const core::Node* n) {
  std::vector<core::Node*> todo{const_cast<core::Node*>(n)};
  while (!todo.empty()) {
    core::Node* x = todo.back();
    todo.pop_back();
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(x)) {
      if (c->Name != nullptr && !c->Name->Schema.O().empty()) return true;
    }
    x->ForEachChild([&](core::ChildRef r) {
      if (core::Node* child = r.get()) todo.push_back(child);
      return true;
    });
  }
  return false;
}

bool bothSides(const oracle::Join* j) { return j != nullptr && j->Right != nullptr; }

bool outer(const oracle::Join* j) {
  return j->Tp == oracle::LeftJoin || j->Tp == oracle::RightJoin || j->Tp == oracle::FullJoin;
}

bool merges(const oracle::Join* j) {
  return bothSides(j) && (j->NaturalJoin || !j->Using().empty());
}

// The columns a result set gives: by name as the registry or the query block
// spells them, with their kinds.
struct Column {
  std::string_view Name;
  ValueKind Kind = ValueKind::Unknown;
};

bool columnsOf(FuncConverterVisitor& v, const core::Node* n, std::vector<Column>& out, int depth);

const Column* find(const std::vector<Column>& cs, std::string_view lower) {
  for (const Column& c : cs) {
    if (common::textutil::EqualFoldASCII(c.Name, lower)) return &c;
  }
  return nullptr;
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  }
  return out;
}

// The merged kind of two sides' columns: text where one is text and the
// other is not a number or a date.
ValueKind mergedKind(ValueKind l, ValueKind r) {
  if (l == ValueKind::Number || l == ValueKind::Date || r == ValueKind::Number ||
      r == ValueKind::Date) {
    return l == r ? l : ValueKind::Unknown;
  }
  return l == ValueKind::Text || r == ValueKind::Text ? ValueKind::Text : ValueKind::Unknown;
}

// The names j merges, in lower case: its USING list, or for NATURAL the
// columns both sides give; false where those are not known.
bool mergedNames(FuncConverterVisitor& v, const oracle::Join* j, std::vector<std::string>& out,
                 int depth) {
  if (!j->NaturalJoin) {
    for (const core::ColumnName* c : j->Using()) out.emplace_back(c->Name.L());
    return true;
  }
  std::vector<Column> l;
  std::vector<Column> r;
  if (!columnsOf(v, j->Left, l, depth + 1) || !columnsOf(v, j->Right, r, depth + 1)) return false;
  for (const Column& c : l) {
    if (find(r, lowered(c.Name)) != nullptr) out.push_back(lowered(c.Name));
  }
  return true;
}

bool columnsOf(FuncConverterVisitor& v, const core::Node* n, std::vector<Column>& out, int depth) {
  if (n == nullptr || depth > 64) return false;
  if (auto* j = core::dyn_cast<oracle::Join>(n)) {
    if (!bothSides(j)) return columnsOf(v, j->Left, out, depth + 1);
    std::vector<Column> l;
    std::vector<Column> r;
    if (!columnsOf(v, j->Left, l, depth + 1) || !columnsOf(v, j->Right, r, depth + 1)) {
      return false;
    }
    std::vector<std::string> merged;
    if (merges(j) && !mergedNames(v, j, merged, depth)) return false;
    auto isMerged = [&](std::string_view name) {
      for (const std::string& m : merged) {
        if (common::textutil::EqualFoldASCII(name, m)) return true;
      }
      return false;
    };
    for (const std::string& m : merged) {
      if (find(l, m) == nullptr || find(r, m) == nullptr) return false;
    }
    // As the target shows them: the merged columns in the order of the
    // side whose rows the join keeps (the left one of an inner join), then
    // that side's other columns, then the other side's.
    const std::vector<Column>& first = j->Tp == oracle::RightJoin ? r : l;
    const std::vector<Column>& second = j->Tp == oracle::RightJoin ? l : r;
    for (const Column& c : first) {
      if (isMerged(c.Name)) {
        out.push_back({c.Name, mergedKind(c.Kind, find(second, lowered(c.Name))->Kind)});
      }
    }
    for (const Column& c : first) {
      if (!isMerged(c.Name)) out.push_back(c);
    }
    for (const Column& c : second) {
      if (!isMerged(c.Name)) out.push_back(c);
    }
    return true;
  }
  auto* ts = core::dyn_cast<oracle::TableSource>(n);
  if (ts == nullptr) return false;
  if (core::isa<oracle::Join>(ts->Source)) return columnsOf(v, ts->Source, out, depth + 1);
  if (auto* d = core::dyn_cast<oracle::SelectStmt>(ts->Source)) {
    if (d->Fields == nullptr) return false;
    for (std::size_t i = 0; i < d->Fields->Fields.size(); ++i) {
      oracle::SelectField* f = d->Fields->Fields[i];
      if (f == nullptr || f->WildCard() != nullptr) return false;
      std::string_view name;
      if (f->AsName().NotBlank()) {
        name = f->AsName().O;
      } else if (auto* e = core::dyn_cast<core::ColumnNameExpr>(f->Expr)) {
        name = e->Name->Name.O();
      } else {
        return false;
      }
      out.push_back({name, IsTextColumnOf(v, d, i) ? ValueKind::Text : ValueKind::Unknown});
    }
    return true;
  }
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr) return false;
  return ForEachRegisteredColumn(v, t, [&](std::string_view name, ValueKind kind) {
    out.push_back({name, kind});
  });
}

// The name a source's columns are qualified by.
common::CIStrPro qualifierOf(Arena& a, const oracle::TableSource* ts) {
  if (ts->AsName().NotBlank()) return common::NewCIStrPro(a, ts->AsName().O, false);
  if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) {
    return common::NewCIStrPro(a, t->Name.O, false);
  }
  return {};
}

core::ColumnNameExpr* qualified(Arena& a, const common::CIStrPro& q, std::string_view name) {
  auto* c = a.New<core::ColumnName>();
  c->Table = q;
  c->Name = common::NewCIStrPro(a, name, false);
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

// The column of n named name, qualified by the table that holds it (for a
// merged column, the side whose value the join keeps); null where that is not
// known.
core::ColumnNameExpr* sideColumn(FuncConverterVisitor& v, const core::Node* n,
                                 std::string_view name, int depth) {
  if (n == nullptr || depth > 64) return nullptr;
  if (auto* ts = core::dyn_cast<oracle::TableSource>(n)) {
    if (core::isa<oracle::Join>(ts->Source)) return sideColumn(v, ts->Source, name, depth + 1);
    common::CIStrPro q = qualifierOf(v.A(), ts);
    return q.NotBlank() ? qualified(v.A(), q, name) : nullptr;
  }
  auto* j = core::dyn_cast<oracle::Join>(n);
  if (j == nullptr) return nullptr;
  if (!bothSides(j)) return sideColumn(v, j->Left, name, depth + 1);
  const std::string lower = lowered(name);
  if (merges(j)) {
    std::vector<std::string> merged;
    if (!mergedNames(v, j, merged, depth)) return nullptr;
    for (const std::string& m : merged) {
      if (m == lower) {
        return sideColumn(v, j->Tp == oracle::RightJoin ? j->Right : j->Left, name, depth + 1);
      }
    }
  }
  std::vector<Column> l;
  std::vector<Column> r;
  if (!columnsOf(v, j->Left, l, depth + 1) || !columnsOf(v, j->Right, r, depth + 1)) {
    return nullptr;
  }
  const bool left = find(l, lower) != nullptr;
  const bool right = find(r, lower) != nullptr;
  if (left == right) return nullptr;
  return sideColumn(v, left ? j->Left : j->Right, name, depth + 1);
}

// The kind of the column name of the source n; Unknown where not known.
ValueKind sideKind(FuncConverterVisitor& v, const core::Node* n, std::string_view lower) {
  std::vector<Column> cs;
  if (!columnsOf(v, n, cs, 0)) return ValueKind::Unknown;
  const Column* c = find(cs, lower);
  return c == nullptr ? ValueKind::Unknown : c->Kind;
}

// Whether every wildcard of the select list is an unqualified *.
bool allStars(const oracle::SelectStmt* in) {
  for (const oracle::SelectField* f : in->Fields->Fields) {
    if (f != nullptr && f->WildCard() != nullptr && f->WildCard()->Table.NotBlank()) return false;
  }
  return true;
}

bool hasWildcard(const oracle::SelectStmt* in) {
  if (in->Fields == nullptr) return false;
  for (const oracle::SelectField* f : in->Fields->Fields) {
    if (f != nullptr && f->WildCard() != nullptr) return true;
  }
  return false;
}

struct JoinWalk {
  FuncConverterVisitor& v;
  const oracle::SelectStmt* in;
  const oracle::Join* top = nullptr;
  core::ExprNode* filter = nullptr;
  int next = 0;
  // The refusal where the select list's * cannot be listed by name; empty
  // where it need not be.
  std::string_view listed = {};

  void conjoin(core::ExprNode* e) {
    filter = filter == nullptr ? e : NewMyBinary(v.A(), mysql_op::LogicAnd, filter, e);
  }

  Status join(const oracle::Join* j, mysql_out::Join* o, bool spine) {
    std::vector<std::string> merged;
    if (!mergedNames(v, j, merged, 0)) return Status();
    std::vector<std::string_view> text;
    for (const std::string& m : merged) {
      if (mergedKind(sideKind(v, j->Left, m), sideKind(v, j->Right, m)) == ValueKind::Text) {
        text.push_back(m);
      }
    }
    if (text.empty()) return Status();
    Arena& a = v.A();
    if (spine && !outer(j)) {
      // The join keeps its merged columns; the block's WHERE also matches
      // their bytes.
      for (std::string_view m : text) {
        core::ColumnNameExpr* l = sideColumn(v, j->Left, m, 0);
        core::ColumnNameExpr* r = sideColumn(v, j->Right, m, 0);
        // The whole FROM list: the name alone is the merged column, the
        // left side's value.
        if (l == nullptr && j == top) l = qualified(a, {}, m);
        if (l == nullptr || r == nullptr) return NotSupport(std::string(kJoinSides));
        conjoin(NewMyBinary(
            a, mysql_op::EQ,
            NewMyCast(a, l, common::dbbase::TypeString, -1, -1, mysql_out::CastBinaryOperator), r));
      }
      return Status();
    }
    // Both sides also give the bytes as columns the join merges too; a
    // wildcard would show them. * lists the columns by name where their
    // order is plain: one merged column or those of NATURAL, in the order of
    // the left side, whose rows the join keeps.
    if (hasWildcard(in)) {
      if (!allStars(in) || j->Tp == oracle::RightJoin || (!j->NaturalJoin && merged.size() != 1)) {
        return NotSupport(std::string(kJoinWildcard));
      }
      listed = kJoinWildcard;
    }
    std::vector<common::CIStrPro> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
      bytes.push_back(common::NewCIStrPro(a, "quo_join_bytes" + std::to_string(++next), false));
    }
    QUORIN_PASS(AddTextBytes(v, in, j->Left, o->Left, text, bytes));
    QUORIN_PASS(AddTextBytes(v, in, j->Right, o->Right, text, bytes));
    if (!j->NaturalJoin) {
      for (const common::CIStrPro& b : bytes) {
        auto* c = a.New<core::ColumnName>();
        c->Name = b;
        o->MutableUsing(a).push_back(a, c);
      }
    }
    return Status();
  }

  // spine: the rows of n are those of the block before its WHERE, so that a
  // condition there filters them.
  Status walk(const core::Node* in, core::Node* out, bool spine, int depth) {
    if (in == nullptr || out == nullptr || depth > 64) return Status();
    if (auto* ts = core::dyn_cast<oracle::TableSource>(in)) {
      auto* ots = core::dyn_cast<mysql_out::TableSource>(out);
      if (ots == nullptr || !core::isa<oracle::Join>(ts->Source)) return Status();
      return walk(ts->Source, ots->Source, spine, depth + 1);
    }
    auto* j = core::dyn_cast<oracle::Join>(in);
    auto* o = core::dyn_cast<mysql_out::Join>(out);
    if (j == nullptr || o == nullptr) return Status();
    if (!bothSides(j)) return walk(j->Left, o->Left, spine, depth + 1);
    // The sides first: a side wrapped below keeps its node.
    QUORIN_PASS(walk(j->Left, o->Left, spine && j->Tp != oracle::RightJoin, depth + 1));
    QUORIN_PASS(walk(j->Right, o->Right, spine && j->Tp != oracle::LeftJoin, depth + 1));
    if (merges(j)) return join(j, o, spine);
    return Status();
  }
};

}  // namespace

Status AddTextBytes(FuncConverterVisitor& v, const oracle::SelectStmt* block, const core::Node* in,
                    core::Node* out, const std::vector<std::string_view>& names,
                    const std::vector<common::CIStrPro>& bytes) {
  auto* its = core::dyn_cast<oracle::TableSource>(in);
  auto* ots = core::dyn_cast<mysql_out::TableSource>(out);
  if (its == nullptr || ots == nullptr || core::isa<oracle::Join>(its->Source) ||
      core::isa<mysql_out::Join>(ots->Source)) {
    return NotSupport(std::string(kJoinSides));
  }
  if (!its->AsName().NotBlank() && namesSchemaColumns(block)) {
    return NotSupport(std::string(kSchemaColumns));
  }
  Arena& a = v.A();
  const common::CIStrPro q = qualifierOf(a, its);
  if (!q.NotBlank()) return NotSupport(std::string(kJoinSides));
  mysql_out::SelectStmt* inner = NewSelectStar(a);
  inner->Fields->Fields[0]->WildCard()->Table = q;
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto* f = a.New<mysql_out::SelectField>();
    f->Expr = NewMyCast(a, qualified(a, q, names[i]), common::dbbase::TypeString, -1, -1,
                        mysql_out::CastBinaryOperator);
    f->SetAsName(a, bytes[i]);
    inner->Fields->Fields.push_back(a, f);
  }
  auto* source = a.New<mysql_out::TableSource>();
  source->Source = ots->Source;
  source->SetAsName(a, ots->AsName());
  source->SetForceIndexNameList(a, ots->ForceIndexNameList());
  inner->From = a.New<mysql_out::TableRefsClause>();
  inner->From->TableRefs = a.New<mysql_out::Join>();
  inner->From->TableRefs->Left = source;
  ots->Source = inner;
  ots->SetAsName(a, q);
  ots->SetForceIndexNameList(a, {});
  return Status();
}

mysql_out::TableSource* ConvertedSource(const core::Node* in, core::Node* out,
                                        const oracle::TableSource* target) {
  for (int depth = 0; depth < 64 && in != nullptr && out != nullptr; ++depth) {
    if (auto* ts = core::dyn_cast<oracle::TableSource>(in)) {
      auto* ots = core::dyn_cast<mysql_out::TableSource>(out);
      if (ots == nullptr) return nullptr;
      if (ts == target) return ots;
      in = ts->Source;
      out = ots->Source;
      if (!core::isa<oracle::Join>(in)) return nullptr;
      continue;
    }
    auto* j = core::dyn_cast<oracle::Join>(in);
    auto* o = core::dyn_cast<mysql_out::Join>(out);
    if (j == nullptr || o == nullptr) return nullptr;
    if (j->Right != nullptr) {
      if (mysql_out::TableSource* r = ConvertedSource(j->Right, o->Right, target)) return r;
    }
    in = j->Left;
    out = o->Left;
  }
  return nullptr;
}

bool MergingJoinColumns(FuncConverterVisitor& v, const oracle::Join* j,
                        std::vector<std::pair<core::ColumnNameExpr*, bool>>& out) {
  std::vector<Column> cs;
  if (!merges(j) || !columnsOf(v, j, cs, 0)) return false;
  for (const Column& c : cs) {
    core::ColumnNameExpr* e = sideColumn(v, j, c.Name, 0);
    if (e == nullptr) return false;
    out.emplace_back(e, c.Kind == ValueKind::Text);
  }
  return true;
}

Status ExactTextJoins(FuncConverterVisitor& v, oracle::SelectStmt* in, mysql_out::SelectStmt* out,
                      std::string_view& listWildcards) {
  if (!v.Target().TextComparesPadded || in->From == nullptr || in->From->TableRefs == nullptr ||
      out->From == nullptr || out->From->TableRefs == nullptr) {
    return Status();
  }
  JoinWalk w{v, in, in->From->TableRefs};
  QUORIN_PASS(w.walk(in->From->TableRefs, out->From->TableRefs, true, 0));
  listWildcards = w.listed;
  if (w.filter == nullptr) return Status();
  if (out->Where == nullptr) {
    out->Where = w.filter;
    return Status();
  }
  core::ExprNode* where = out->Where;
  auto* b = core::dyn_cast<mysql_out::BinaryOperationExpr>(where);
  if (b != nullptr && (b->Op == mysql_op::LogicOr || b->Op == mysql_op::LogicXor)) {
    auto* paren = v.A().New<mysql_out::ParenthesesExpr>();
    paren->Expr = where;
    where = paren;
  }
  out->Where = NewMyBinary(v.A(), mysql_op::LogicAnd, where, w.filter);
  return Status();
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
