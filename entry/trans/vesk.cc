#include "entry/trans/vesk.h"

#include <map>
#include <vector>

#include "common/arena.h"
#include "common/ast/table.h"
#include "common/ast/trees.h"
#include "common/constant/db_type.h"
#include "common/constant/sql_state.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/textutil/utf8.h"
#include "entry/trans/analysis.h"
#include "entry/trans/routes.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/opcode/opcode.h"

namespace quorin::entry::trans {

namespace constant = common::constant;
namespace errors = common::errors;
namespace log = common::log;

namespace {

constexpr std::string_view kUnparsable = "无法解析的DML";

// A statement outside the handled shape: answered like an unexpected failure.
struct OutOfShape {
  std::string text;
};

bool isDeterminate(core::Node* n, bool checkColumn) {
  DeterminateExprVisitor v;
  v.CheckColumn = checkColumn;
  (void)n->Accept(v);
  return v.Determinate;
}

core::ExprNode* equality(common::Arena& arena, const core::ColumnName& column,
                         core::ExprNode* value) {
  auto* name = arena.New<core::ColumnName>();
  name->Schema = column.Schema;
  name->Table = column.Table;
  name->Name = column.Name;
  auto* ref = arena.New<core::ColumnNameExpr>();
  ref->Name = name;
  auto* eq = arena.New<oracle::BinaryOperationExpr>();
  eq->Op = oracle_parser::opcode::EQ;
  eq->L = ref;
  eq->R = value;
  return eq;
}

core::ExprNode* joinWith(common::Arena& arena, oracle_parser::opcode::Op op, core::ExprNode* l,
                         core::ExprNode* r) {
  auto* b = arena.New<oracle::BinaryOperationExpr>();
  b->Op = op;
  b->L = l;
  b->R = r;
  return b;
}

// The first table reference as a table.
core::TableName& firstTable(oracle::TableRefsClause* refs) {
  core::Node* left =
      refs == nullptr || refs->TableRefs == nullptr ? nullptr : refs->TableRefs->Left;
  if (auto* ts = core::dyn_cast<oracle::TableSource>(left)) left = ts->Source;
  auto* t = core::dyn_cast<core::TableName>(left);
  if (t == nullptr) throw OutOfShape{"the first table reference is not a table"};
  return *t;
}

// The update-condition walk: the equalities that widen the condition, and
// whether the condition or a SET value can change between runs.
class UpdateWhereVisitor final : public core::Visitor {
 public:
  UpdateWhereVisitor(common::Arena& arena, const std::map<std::string, core::ExprNode*>& set)
      : arena_(&arena), UpdateSetMap(set) {}
  core::EnterResult Enter(core::Node* n) override {
    if (auto* c = core::dyn_cast<core::ColumnNameExpr>(n)) {
      if (common::ToLower(c->Name->Name.O()) == "rownum") {
        NoneDeterminate = true;
        return {n, true};
      }
      auto it = UpdateSetMap.find(c->Name->String());
      if (it == UpdateSetMap.end()) return {n, false};
      if (!isDeterminate(it->second, true)) {
        NoneDeterminate = true;
        return {n, true};
      }
      OrCondition.push_back(equality(*arena_, *c->Name, it->second));
      return {n, false};
    }
    // Below a subtree found deterministic every node is deterministic too.
    if (clean_ != nullptr) return {n, false};
    if (!isDeterminate(n, false)) {
      NoneDeterminate = true;
      return {n, true};
    }
    clean_ = n;
    return {n, false};
  }
  core::VisitResult Leave(core::Node* n) override {
    if (n == clean_) clean_ = nullptr;
    return {n, true};
  }

 private:
  common::Arena* arena_;
  core::Node* clean_ = nullptr;

 public:
  const std::map<std::string, core::ExprNode*>& UpdateSetMap;
  bool NoneDeterminate = false;
  std::vector<core::ExprNode*> OrCondition;
};

// The statement is Oracle text: its parts print as Oracle text.
Status print(core::Node* n, std::string& out) {
  common::format::RestoreCtx ctx(common::format::DefaultRestoreFlags, &out,
                                 common::format::DialectRowOf(constant::ORACLE), constant::ORACLE);
  return n->Restore(ctx);
}

std::string trimSpaces(std::string_view s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::string();
  size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

core::EnterResult DeterminateExprVisitor::Enter(core::Node* n) {
  bool changing = core::isa<oracle::ExistsSubqueryExpr>(n) || core::isa<oracle::SubqueryExpr>(n) ||
                  (CheckColumn && core::isa<core::ColumnNameExpr>(n));
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(n)) {
    changing = NonDeterministicFunction().contains(f->FnName.L);
  } else if (auto* f = core::dyn_cast<oracle::AggregateFuncExpr>(n)) {
    // max, min and listagg parse as aggregates.
    changing = NonDeterministicFunction().contains(common::ToLower(f->F));
  }
  if (!changing) return {n, false};
  Determinate = false;
  return {n, true};
}

Status VeskParseResponse::VeskConvert(std::string_view sql, std::string_view uniqueKey) {
  if (log::IsWarnEnabled()) log::Warn("VeskConvert被用户调用，需要废弃修改！！！！");
  auto refuse = [this](std::string_view why) {
    State = std::string(constant::NotSupportError.State);
    Message = std::string(why);
    WhereCondition.clear();
    return Status();
  };
  auto recover = [this](std::string text) {
    Error err = errors::New(std::string(" ").append(text));
    State = std::string(constant::ConvertError.State);
    Message = std::string("(")
                  .append(constant::ConvertError.Message)
                  .append(")\n[ ")
                  .append(err.Text())
                  .append(" ]");
    WhereCondition.clear();
    return Status(err);
  };
  try {
    common::Arena arena;
    Result<core::StmtNode*> parsed = OracleNode(arena, sql, ParseOptions{});
    if (!parsed) return refuse(kUnparsable);
    core::Node* stmt = *parsed;
    core::ExprNode* where = nullptr;
    if (auto* ins = core::dyn_cast<oracle::InsertStmt>(stmt)) {
      Scene = "insert";
      TableName = std::string(firstTable(ins->Table).Name.O);
      if (ins->Select != nullptr) return refuse("不支持insert into ... select ...");
      std::string keys = trimSpaces(uniqueKey);
      if (keys.empty()) return refuse("传入的唯一索引为空");
      keys = common::ToLower(keys);
      std::vector<std::string> keyList;
      for (size_t at = 0;;) {
        size_t comma = keys.find(',', at);
        keyList.push_back(keys.substr(at, comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
      }
      size_t found = 0;
      for (size_t i = 0; i < ins->Columns.size(); ++i) {
        core::ColumnName* col = ins->Columns[i];
        bool isKey = false;
        for (const std::string& k : keyList) isKey = isKey || k == col->Name.O();
        if (!isKey) continue;
        if (ins->Lists.empty() || i >= ins->Lists[0].size())
          throw OutOfShape{"no value for the unique key column " + std::string(col->Name.O())};
        core::ExprNode* value = ins->Lists[0][i];
        if (!isDeterminate(value, true)) return refuse("插入的列属于唯一索引,而且是无法确定的值");
        core::ExprNode* eq = equality(arena, *col, value);
        where = where == nullptr ? eq : joinWith(arena, oracle_parser::opcode::LogicAnd, where, eq);
        ++found;
        if (keyList.size() == 1) break;
      }
      if (found != keyList.size()) return refuse("插入的values中没有包含全部唯一键的列");
    } else if (auto* upd = core::dyn_cast<oracle::UpdateStmt>(stmt)) {
      Scene = "update";
      TableName = std::string(firstTable(upd->TableRefs).Name.O);
      std::map<std::string, core::ExprNode*> setMap;
      for (oracle::Assignment* a : upd->List) {
        if (a->Column == nullptr || a->Expr == nullptr || !a->Columns.empty())
          throw OutOfShape{"a SET item that assigns a list of columns"};
        setMap[a->Column->String()] = a->Expr;
      }
      if (upd->Where == nullptr) return refuse("Update语句没有where条件");
      UpdateWhereVisitor v(arena, setMap);
      (void)upd->Where->Accept(v);
      if (v.NoneDeterminate) return refuse("Update的where中有值不确定的条件或者set了不确定的值");
      where = upd->Where;
      for (core::ExprNode* eq : v.OrCondition)
        where = joinWith(arena, oracle_parser::opcode::LogicOr, where, eq);
    } else if (auto* del = core::dyn_cast<oracle::DeleteStmt>(stmt)) {
      Scene = "delete";
      TableName = std::string(firstTable(del->TableRefs).Name.O);
      if (del->Where == nullptr) throw OutOfShape{"a DELETE without a WHERE clause"};
      where = del->Where;
    } else if (auto* tr = core::dyn_cast<oracle::TruncateTableStmt>(stmt)) {
      Scene = "truncate";
      if (tr->Table == nullptr) throw OutOfShape{"a TRUNCATE without a table"};
      std::string out;
      if (Status st = print(tr->Table, out); !st.ok()) return recover(st.error().Text());
      TableName = std::move(out);
      return Status();
    } else {
      return refuse(kUnparsable);
    }
    std::string out;
    if (Status st = print(where, out); !st.ok()) return recover(st.error().Text());
    WhereCondition = std::move(out);
    return Status();
  } catch (const OutOfShape& e) {
    return recover(e.text);
  } catch (...) {
    try {
      return recover(CurrentFailure().text);
    } catch (...) {
      State = std::string(constant::ConvertError.State);
      Message.clear();
      return Status();
    }
  }
}

std::string VeskParseResponse::JsonResponse() const {
  std::string out("{\"state\":");
  common::textutil::AppendJsonString(out, State);
  out.append(",\"message\":");
  common::textutil::AppendJsonString(out, Message);
  out.append(",\"tableName\":");
  common::textutil::AppendJsonString(out, TableName);
  out.append(",\"scene\":");
  common::textutil::AppendJsonString(out, Scene);
  out.append(",\"whereCondition\":");
  common::textutil::AppendJsonString(out, WhereCondition);
  out.push_back('}');
  return out;
}

std::string VeskParse(std::string_view sql, std::string_view uniqueKey) {
  VeskParseResponse r;
  r.State = std::string(constant::SUCCESS.State);
  r.Message = std::string(constant::SUCCESS.Message);
  (void)r.VeskConvert(sql, uniqueKey);
  return r.JsonResponse();
}

}  // namespace quorin::entry::trans
