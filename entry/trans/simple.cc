#include "entry/trans/simple.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "common/arena.h"
#include "common/ast/chain_stack.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "common/model/transform.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/my_decimal.h"
#include "common/valueop/value_expr.h"
#include "entry/trans/analysis.h"
#include "entry/trans/routes.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"

namespace quorin::entry::trans {

namespace model = common::model;
namespace valueop = common::valueop;

namespace {

constexpr std::string_view kBindMarker = "§?§";
constexpr std::string_view kNullMarker = "§nil§";

using Texts = std::vector<std::string>;

// One whole line on standard output.
void printErr(std::string_view reason) {
  std::string line("err: ");
  line.append(reason).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

// s in double quotes, a double quote or backslash inside written after a
// backslash, so that a word cannot end early.
std::string quotedWord(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out.push_back('"');
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// The condition's leaves, left operand first, nested operations before leaves.
// A walk with its own stack: a flat AND/OR chain takes no frame per term.
void parseBinaryOperationExprLR(oracle::BinaryOperationExpr* e, Texts& names, Texts& values) {
  struct Step {
    oracle::BinaryOperationExpr* op;
    uint8_t done;  // 0: nothing yet, 1: the left operand walked, 2: both
  };
  core::ChainStack<Step> todo;
  todo.push_back({e, 0});
  while (!todo.empty()) {
    Step& s = todo.back();
    if (s.done < 2) {
      core::ExprNode* child = s.done == 0 ? s.op->L : s.op->R;
      ++s.done;
      if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(child)) todo.push_back({b, 0});
      continue;
    }
    oracle::BinaryOperationExpr* op = s.op;
    todo.pop_back();
    setValueNameOrValue(op->L, names, values);
    setValueNameOrValue(op->R, names, values);
  }
}

void walkWhere(core::ExprNode* where, Texts& names, Texts& values) {
  if (auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(where))
    parseBinaryOperationExprLR(b, names, values);
}

std::vector<model::UnitPair> pairs(const Texts& names, const Texts& values) {
  std::vector<model::UnitPair> out;
  for (size_t i = 0; i < values.size(); ++i)
    out.push_back(
        {i < names.size() ? quotedWord(names[i]) : std::string("\"\""), quotedWord(values[i])});
  return out;
}

// Whether every SET item assigns one column.
bool singleColumnSets(const oracle::UpdateStmt& u) {
  for (const oracle::Assignment* a : u.List)
    if (a->Column == nullptr || a->Expr == nullptr || !a->Columns.empty()) return false;
  return true;
}

constexpr std::string_view kListSet = "not support set clause that assigns a list of columns";

std::string refused() {
  model::ParseResult r;
  r.ParseStatus = -1;
  return r.ToString();
}

// A float's text: six digits after the point when they read back as the
// same value (of the float's own type F), else the shortest fixed-point
// text that does.
template <class F>
std::string floatText(F v) {
  char buf[512];
  auto six = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  F back = 0;
  if (six.ec == std::errc() && std::from_chars(buf, six.ptr, back).ec == std::errc() && back == v)
    return std::string(buf, six.ptr);
  auto shortest = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, shortest.ec == std::errc() ? shortest.ptr : buf);
}

UniqueTableNames tablesOf(std::string_view sql, uint64_t handle) {
  VariableParameter req;
  req.SourceSql = std::string(sql);
  req.DbTxHandler = handle;
  return ExtractUniqueTableNamesAndNumForSourceDialectOracle(req);
}

}  // namespace

void setValueNameOrValue(core::ExprNode* e, Texts& names, Texts& values) {
  if (e == nullptr) return;
  if (auto* c = core::dyn_cast<core::ColumnNameExpr>(e)) {
    names.emplace_back(c->Name->Name.O());
    return;
  }
  // A bind variable: "?" or the Oracle form ":name".
  if (core::isa<core::ParamMarkerExpr>(e) || core::isa<oracle::VariableExpr>(e)) {
    values.emplace_back(kBindMarker);
    return;
  }
  auto* v = core::dyn_cast<valueop::ValueExpr>(e);
  if (v == nullptr) return;
  const valueop::Datum& d = v->datum;
  switch (d.Kind()) {
    case valueop::KindNull:
      values.emplace_back(kNullMarker);
      break;
    case valueop::KindInt64:
      values.push_back(std::to_string(d.GetInt64()));
      break;
    case valueop::KindUint64:
      values.push_back(std::to_string(d.GetUint64()));
      break;
    case valueop::KindFloat32:
      values.push_back(floatText(static_cast<float>(d.GetFloat64())));
      break;
    case valueop::KindFloat64:
      values.push_back(floatText(d.GetFloat64()));
      break;
    case valueop::KindString:
      values.emplace_back(d.GetString());
      break;
    case valueop::KindMysqlDecimal:
      if (d.GetMysqlDecimal() != nullptr) values.push_back(d.GetMysqlDecimal()->String());
      break;
    default:
      break;
  }
}

static std::string parseSimple(std::string_view sql, uint64_t handle) {
  common::Arena arena;
  Result<core::StmtNode*> parsed = OracleNode(arena, sql, ParseOptions{.Handle = handle});
  if (!parsed) {
    printErr(parsed.error().Text());
    return refused();
  }
  UniqueTableNames tables = tablesOf(sql, handle);
  if (tables.Num > 1) {
    printErr("not support handle multi table");
    return refused();
  }
  Texts names, values, setNames, setValues;
  int64_t type = model::SqlTypeInvalid;
  bool existsWhere = false;
  core::Node* stmt = *parsed;
  if (auto* ins = core::dyn_cast<oracle::InsertStmt>(stmt)) {
    for (core::ColumnName* c : ins->Columns) names.emplace_back(c->Name.O());
    if (ins->Lists.size() != 1) {
      printErr("only support insert one line");
      return refused();
    }
    for (core::ExprNode* e : ins->Lists[0]) setValueNameOrValue(e, names, values);
    type = model::SqlTypeInsert;
    existsWhere = ins->ColumnsPresent || !ins->Columns.empty();
  } else if (auto* sel = core::dyn_cast<oracle::SelectStmt>(stmt)) {
    walkWhere(sel->Where, names, values);
    type = model::SqlTypeSelect;
    existsWhere = sel->Where != nullptr;
  } else if (auto* del = core::dyn_cast<oracle::DeleteStmt>(stmt)) {
    walkWhere(del->Where, names, values);
    type = model::SqlTypeDelete;
    existsWhere = del->Where != nullptr;
  } else if (auto* upd = core::dyn_cast<oracle::UpdateStmt>(stmt)) {
    if (!singleColumnSets(*upd)) {
      printErr(kListSet);
      return refused();
    }
    walkWhere(upd->Where, names, values);
    for (oracle::Assignment* a : upd->List) {
      setNames.emplace_back(a->Column->Name.O());
      setValueNameOrValue(a->Expr, setNames, setValues);
    }
    type = model::SqlTypeUpdate;
    existsWhere = upd->Where != nullptr;
  }
  if (existsWhere && names.size() != values.size()) {
    printErr("number of column name and column value not equal");
    return refused();
  }
  if (setNames.size() != setValues.size()) {
    printErr("number of column name and column value in set clause not equal");
    return refused();
  }
  model::ParseResult r;
  r.ParseStatus = 0;
  r.SourceType = type;
  r.TableName = quotedWord(tables.Names);
  r.ExistsWhere = existsWhere;
  r.WhereClause = pairs(names, values);
  for (size_t i = 0; i < setValues.size(); ++i)
    r.SetClause.push_back({quotedWord(setNames[i]), quotedWord(setValues[i])});
  return r.ToString();
}

static std::string parseSimpleInfo(std::string_view sql, uint64_t handle) {
  model::ParseResultInfo r;
  auto refuse = [&r](std::string_view why) {
    printErr(why);
    r.ParseStatus = -1;
    return r.ToString();
  };
  common::Arena arena;
  Result<core::StmtNode*> parsed = OracleNode(arena, sql, ParseOptions{.Handle = handle});
  if (!parsed) return refuse(parsed.error().Text());
  UniqueTableNames tables = tablesOf(sql, handle);
  if (tables.Num > 1) {
    r.MultiTable = true;
    return refuse("not support handle multi table");
  }
  r.TableName = quotedWord(tables.Names);
  const bool aliased = !tables.Aliases.empty();
  Texts names, values, whereNames, whereValues, setNames, setValues;
  auto printWhere = [&](core::ExprNode* where) {
    std::string out;
    // The condition is Oracle text, printed as such.
    common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out,
                                   common::format::DialectRowOf(common::constant::ORACLE),
                                   common::constant::ORACLE);
    Status st = where->Restore(ctx);
    r.ExistsWhere = true;
    r.WhereCondition = quotedWord(out);
    return st;
  };
  core::Node* stmt = *parsed;
  if (auto* ins = core::dyn_cast<oracle::InsertStmt>(stmt)) {
    r.SourceType = model::SqlTypeInsert;
    if (ins->ColumnsPresent || !ins->Columns.empty()) {
      r.ExistsWhere = true;
      for (core::ColumnName* c : ins->Columns) names.emplace_back(c->Name.O());
    }
    if (ins->Lists.size() != 1) return refuse("only support insert one line");
    for (core::ExprNode* e : ins->Lists[0]) setValueNameOrValue(e, names, values);
  } else if (auto* sel = core::dyn_cast<oracle::SelectStmt>(stmt)) {
    if (aliased) return refuse("select statement not support table alias");
    r.SourceType = model::SqlTypeSelect;
    if (sel->Where != nullptr) {
      if (Status st = printWhere(sel->Where); !st.ok()) return refuse(st.error().Text());
    }
  } else if (auto* del = core::dyn_cast<oracle::DeleteStmt>(stmt)) {
    if (aliased) return refuse("delete statement not support table alias");
    r.SourceType = model::SqlTypeDelete;
    if (del->Where != nullptr) {
      if (Status st = printWhere(del->Where); !st.ok()) return refuse(st.error().Text());
    }
  } else if (auto* upd = core::dyn_cast<oracle::UpdateStmt>(stmt)) {
    if (aliased) return refuse("update statement not support table alias");
    if (!singleColumnSets(*upd)) return refuse(kListSet);
    r.SourceType = model::SqlTypeUpdate;
    if (upd->Where != nullptr) {
      if (Status st = printWhere(upd->Where); !st.ok()) return refuse(st.error().Text());
      walkWhere(upd->Where, whereNames, whereValues);
    }
    for (oracle::Assignment* a : upd->List) setValueNameOrValue(a->Expr, setNames, setValues);
  }
  if (r.ExistsWhere && (names.size() != values.size() || whereNames.size() != whereValues.size()))
    return refuse("number of column name and column value not equal");
  r.ParseStatus = 0;
  r.InsertKV = pairs(names, values);
  int64_t setMarkers = 0;
  for (const std::string& v : setValues) setMarkers += v == kBindMarker ? 1 : 0;
  for (const std::string& v : whereValues) {
    if (v == kBindMarker) {
      r.WhereBindParamPos = setMarkers + 1;
      break;
    }
  }
  return r.ToString();
}

// An unexpected failure is a refusal too.
std::string ParserSimpleStatementImpl(std::string_view sql, uint64_t handle) {
  try {
    return parseSimple(sql, handle);
  } catch (...) {
    printErr(CurrentFailure().text);
    return refused();
  }
}

std::string ParserSimpleStatementImplInfo(std::string_view sql, uint64_t handle) {
  try {
    return parseSimpleInfo(sql, handle);
  } catch (...) {
    printErr(CurrentFailure().text);
    model::ParseResultInfo r;
    r.ParseStatus = -1;
    return r.ToString();
  }
}

}  // namespace quorin::entry::trans
