// The legacy-tree entry: statements of the legacy MySQL parser, already
// output trees, edited in place. Only INSERT, REPLACE and DELETE change;
// every other statement is answered with its source text.
#include <string>
#include <type_traits>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/entry_output.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/session.h"
#include "common/stack_depth.h"
#include "mysql_parser/convert2mysql/convert/convert.h"
#include "mysql_parser/convert2mysql/convert/dml.h"
#include "mysql_parser/convert2mysql/convert/singleton.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace log = common::log;

namespace {

constexpr std::string_view kNoKeyColumns =
    "主键和唯一键列为空，请开启元数据功能，并检查插入表中是否存在主键或唯一键";
constexpr std::string_view kNoDeletedTable = "多表删除无法确认删除的表，建议使用其他语法实现";
constexpr std::string_view kDeleteWith = "不支持多表删除中的 WITH 子句，建议使用其他语法实现";
constexpr std::string_view kDeleteOrderLimit =
    "不支持多表删除中的 ORDER BY 或 LIMIT，建议使用其他语法实现";
constexpr std::string_view kDeleteReturning =
    "不支持 DELETE 语句的 RETURNING 子句，建议：去掉 RETURNING 子句，"
    "在 DELETE 之前用相同条件的 SELECT 读取要删除的行";

// The table an INSERT writes: the legacy grammar puts it on the left of its
// table clause.
core::TableName* insertTable(mysql_out::InsertStmt* in) {
  if (in->Table == nullptr || in->Table->TableRefs == nullptr) return nullptr;
  auto* ts = core::dyn_cast<mysql_out::TableSource>(in->Table->TableRefs->Left);
  return ts == nullptr ? nullptr : core::dyn_cast<core::TableName>(ts->Source);
}

// A WITH entry that deletes or updates rows, which the target reads in no
// WITH clause.
Status refuseDataChangingWith(mysql_out::WithClause* with) {
  if (with == nullptr) return Status();
  for (mysql_out::CommonTableExpression* cte : with->CTEs) {
    core::Node* q = cte == nullptr || cte->Query == nullptr ? nullptr : cte->Query->Query;
    if (core::isa<mysql_out::DeleteStmt>(q)) {
      return Status(
          NotSupport("不支持 WITH 子句中的 DELETE 语句，建议：将其改写为单独的 DELETE 语句"));
    }
    if (core::isa<mysql_out::UpdateStmt>(q)) {
      return Status(
          NotSupport("不支持 WITH 子句中的 UPDATE 语句，建议：将其改写为单独的 UPDATE 语句"));
    }
  }
  return Status();
}

core::ColumnName* newColumn(Arena& a, std::string_view name) {
  auto* c = a.New<core::ColumnName>();
  c->Name = common::NewCIStrPro(a, name, false);
  return c;
}

core::ColumnNameExpr* excluded(Arena& a, const core::ColumnName* of) {
  auto* c = a.New<core::ColumnName>();
  c->Name = of->Name;
  c->Excluded = true;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

// INSERT INTO t VALUES ROW(1,2), ROW(3,4) as INSERT INTO t VALUES (1,2),(3,4).
void unwrapValuesRows(Arena& a, mysql_out::InsertStmt* in) {
  if (!in->Lists.empty()) return;
  auto* s = core::dyn_cast<mysql_out::SelectStmt>(in->Select);
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != 1 || s->Lists().empty()) {
    return;
  }
  in->Lists.reserve(a, static_cast<uint32_t>(s->Lists().size()));
  for (mysql_out::RowExpr* row : s->Lists()) {
    in->Lists.push_back(a, row == nullptr ? core::List<core::ExprNode*>() : row->Values);
  }
  in->ListsPresent = true;
  in->Select = nullptr;
}

// The lower-case schema.table.column of a column, parts only where written.
std::string dottedLower(const core::ColumnName* c) {
  std::string s;
  if (!c->Schema.L().empty()) s.append(c->Schema.L()).append(".");
  if (!c->Table.L().empty()) s.append(c->Table.L()).append(".");
  return s.append(c->Name.L());
}

// The key columns of ON CONFLICT; the first failure when the registry has none.
Result<core::List<core::ColumnName*>> conflictColumns(FuncConverterVisitor& v,
                                                      const core::TableName* t, Error none) {
  std::vector<std::string> names = OneKeyColumns(v, t);
  if (names.empty()) return std::unexpected(std::move(none));
  core::List<core::ColumnName*> out;
  for (const std::string& n : names) out.push_back(v.A(), newColumn(v.A(), n));
  return out;
}

Status onDuplicateAsOnConflict(FuncConverterVisitor& v, mysql_out::InsertStmt* in) {
  Arena& a = v.A();
  QUORIN_TRY(core::List<core::ColumnName*> keys,
             conflictColumns(v, insertTable(in), NotSupport(std::string(kNoKeyColumns))));
  auto* clause = a.New<mysql_out::OnConflictClause>();
  clause->Action = mysql_out::OnConflictDoUpdate;
  clause->Columns = keys;
  clause->ColumnsPresent = true;
  for (mysql_out::Assignment* item : in->OnDuplicate) {
    auto* values = core::dyn_cast<mysql_out::ValuesExpr>(item->Expr);
    if (values != nullptr && values->Column != nullptr && values->Column->Name != nullptr &&
        item->Column != nullptr &&
        EqualFold(dottedLower(values->Column->Name), dottedLower(item->Column))) {
      auto* set = a.New<mysql_out::Assignment>();
      set->Column = item->Column;
      set->Expr = excluded(a, item->Column);
      clause->SetList.push_back(a, set);
      continue;
    }
    clause->SetList.push_back(a, item);
  }
  in->OnConflictClause = clause;
  in->OnDuplicate = {};
  in->OnDuplicatePresent = false;
  return Status();
}

// ---- DELETE ----

Status visitTablesAndOn(mysql_out::Join* j, std::vector<mysql_out::TableSource*>& tables,
                        std::vector<core::ExprNode*>& ons) {
  if (common::StackRunsShort()) return common::StackDepthError();
  if (j->Tp == mysql_out::LeftJoin) return NotSupport("不支持 LEFT JOIN, 建议使用其他语法实现");
  if (j->Tp == mysql_out::RightJoin) return NotSupport("不支持 RIGHT JOIN, 建议使用其他语法实现");
  auto on = [&] {
    if (j->On() != nullptr && j->On()->Expr != nullptr) ons.push_back(j->On()->Expr);
  };
  if (auto* ts = core::dyn_cast<mysql_out::TableSource>(j->Left)) {
    tables.push_back(ts);
    on();
  } else if (auto* l = core::dyn_cast<mysql_out::Join>(j->Left)) {
    QUORIN_PASS(visitTablesAndOn(l, tables, ons));
    on();
  }
  if (auto* ts = core::dyn_cast<mysql_out::TableSource>(j->Right)) {
    tables.push_back(ts);
  } else if (auto* r = core::dyn_cast<mysql_out::Join>(j->Right)) {
    QUORIN_PASS(visitTablesAndOn(r, tables, ons));
  }
  return Status();
}

bool sameName(const common::CIStrPro& a, const common::CIStrPro& b) {
  return a.O == b.O && a.L == b.L && a.DoubleQuoted == b.DoubleQuoted &&
         a.isKeywordDetermined == b.isKeywordDetermined &&
         a.DoubleConvertSingle == b.DoubleConvertSingle && a.WithWild == b.WithWild;
}

mysql_out::TableRefsClause* refsOver(Arena& a, const std::vector<mysql_out::TableSource*>& ts) {
  auto* j = a.New<mysql_out::Join>();
  if (!ts.empty()) j->Left = ts[0];
  if (ts.size() > 1) {
    j->Right = ts[1];
    j->Tp = mysql_out::CommaJoin;
  }
  for (std::size_t i = 2; i < ts.size(); ++i) {
    auto* next = a.New<mysql_out::Join>();
    next->Left = j;
    next->Right = ts[i];
    next->Tp = mysql_out::CommaJoin;
    j = next;
  }
  auto* refs = a.New<mysql_out::TableRefsClause>();
  refs->TableRefs = j;
  return refs;
}

// DELETE t1, t2 FROM refs as DELETE FROM t1 USING the others, each later
// deleted table a data-modifying WITH entry of its own.
Result<mysql_out::DeleteStmt*> rebuildMultiDelete(FuncConverterVisitor& v,
                                                  mysql_out::DeleteStmt* in) {
  Arena& a = v.A();
  // A refusal is answered as one, not with the source text.
  v.IgnoreFlag = false;
  // The rebuilt statement has no place for them: refused, never dropped.
  if (in->With != nullptr) return std::unexpected(NotSupport(std::string(kDeleteWith)));
  if (in->Order != nullptr || in->Limit != nullptr) {
    return std::unexpected(NotSupport(std::string(kDeleteOrderLimit)));
  }
  std::vector<mysql_out::TableSource*> from;
  std::vector<core::ExprNode*> ons;
  if (in->TableRefs != nullptr && in->TableRefs->TableRefs != nullptr) {
    QUORIN_PASS(visitTablesAndOn(in->TableRefs->TableRefs, from, ons));
  }
  core::ExprNode* cond = in->Where;
  for (core::ExprNode* on : ons) {
    if (cond == nullptr) {
      cond = on;
      continue;
    }
    auto* b = a.New<mysql_out::BinaryOperationExpr>();
    b->Op = mysql_op::LogicAnd;
    b->L = cond;
    b->R = on;
    cond = b;
  }
  auto* out = a.New<mysql_out::DeleteStmt>();
  out->Where = cond;
  const core::List<mysql_out::TableSource*>& deleted =
      in->Tables == nullptr ? core::List<mysql_out::TableSource*>() : in->Tables->Tables;
  bool first = true;
  for (mysql_out::TableSource* d : deleted) {
    auto* table = d == nullptr ? nullptr : core::dyn_cast<core::TableName>(d->Source);
    if (table == nullptr) {
      v.IgnoreFlag = true;
      return in;
    }
    const common::CIStrPro name = !d->AsName().L.empty() ? d->AsName() : table->Name;
    mysql_out::TableSource* target = nullptr;
    std::vector<mysql_out::TableSource*> others;
    for (mysql_out::TableSource* f : from) {
      auto* ft = core::dyn_cast<core::TableName>(f->Source);
      if (ft != nullptr && target == nullptr &&
          sameName(!f->AsName().L.empty() ? f->AsName() : ft->Name, name)) {
        target = a.New<mysql_out::TableSource>();
        target->SetAsName(a, f->AsName());
        target->Source = ft;
        continue;
      }
      others.push_back(f);
    }
    // A deleted table no FROM source names: which rows would go is unknown.
    if (target == nullptr) return std::unexpected(NotSupport(std::string(kNoDeletedTable)));
    auto* list = a.New<mysql_out::DeleteTableList>();
    list->Tables.push_back(a, target);
    if (first) {
      first = false;
      if (!others.empty()) {
        out->IsMultiTable = true;
        out->TableRefs = refsOver(a, others);
        out->Tables = list;
      } else {
        out->TableRefs = refsOver(a, {target});
      }
      continue;
    }
    auto* inner = a.New<mysql_out::DeleteStmt>();
    inner->Where = cond;
    inner->TableRefs = refsOver(a, others);
    inner->Tables = list;
    inner->IsMultiTable = true;
    auto* wild = a.New<mysql_out::WildCardField>();
    wild->Table = name;
    wild->Schema = table->Schema();
    auto* field = a.New<mysql_out::SelectField>();
    field->SetWildCard(a, wild);
    inner->Returning = a.New<mysql_out::ReturningClause>();
    inner->Returning->Fields.push_back(a, field);
    auto* sub = a.New<mysql_out::SubqueryExpr>();
    sub->Query = inner;
    auto* cte = a.New<mysql_out::CommonTableExpression>();
    cte->Name = name;
    cte->Query = sub;
    if (out->With == nullptr) out->With = a.New<mysql_out::WithClause>();
    out->With->CTEs.push_back(a, cte);
  }
  if (out->TableRefs == nullptr) return std::unexpected(NotSupport(std::string(kNoDeletedTable)));
  return out;
}

}  // namespace

std::vector<std::string> OneKeyColumns(const FuncConverterVisitor& v, const core::TableName* t) {
  if (t == nullptr) return {};
  auto entity = EntityOf(v, t->Schema().L);
  auto constraints = TableEntry(entity->ConstraintColumnMap, t);
  if (constraints == nullptr || constraints->empty()) return {};
  auto it = constraints->find("PRIMARY");
  if (it == constraints->end()) it = constraints->begin();
  return it->second;
}

std::shared_ptr<const common::rewrite::Entity> EntityOf(const FuncConverterVisitor& v,
                                                        std::string_view schemaLower) {
  return common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code, schemaLower,
                                                             v.DbTxHandler);
}

Result<core::ExprNode*> ConvMySqlExprNode(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<mysql_out::FuncCallExpr>(e);
  if (f == nullptr) return e;
  if (f->FnName.L == "current_date") {
    if (v.Target().CurrentDateBare) f->RestoreFuncWithoutParentheses = true;
    return f;
  }
  Arena& a = v.A();
  auto* out = a.New<mysql_out::FuncCallExpr>();
  out->Tp = f->Tp;
  out->Schema = common::NewCIStrPro(a, f->Schema.O, f->Schema.DoubleQuoted);
  out->FnName = common::NewCIStr(a, f->FnName.O);
  out->FnNameQuoted = f->FnNameQuoted;
  out->Args.reserve(a, static_cast<uint32_t>(f->Args.size()));
  for (core::ExprNode* arg : f->Args) {
    QUORIN_TRY(core::ExprNode * c, ConvMySqlExprNode(v, arg));
    out->Args.push_back(a, c);
  }
  return out;
}

Result<mysql_out::OnConflictClause*> ReplaceIntoConvOnConflictClause(FuncConverterVisitor& v,
                                                                     mysql_out::InsertStmt* in) {
  Arena& a = v.A();
  auto* clause = a.New<mysql_out::OnConflictClause>();
  clause->Action = mysql_out::OnConflictDoUpdate;
  core::TableName* t = insertTable(in);
  std::string_view written = t == nullptr ? std::string_view() : t->Name.O;
  auto columns = t == nullptr ? nullptr : TableEntry(EntityOf(v, t->Schema().L)->AllColumnsMap, t);
  if (columns == nullptr || columns->empty()) {
    return std::unexpected(common::convert::UnexpectedErr(
        std::string("未获取到表[").append(written).append("]的列元数据信息，建议检查表是否存在")));
  }
  core::List<core::ColumnName*> all;
  for (const auto& kv : *columns) all.push_back(a, newColumn(a, kv.first));
  if (in->Columns.empty() && !in->ColumnsPresent) {
    in->Columns = all;
    in->ColumnsPresent = true;
  }
  unwrapValuesRows(a, in);
  if (in->Select == nullptr && in->Lists.empty() && !in->Setlist.empty()) {
    core::List<core::ColumnName*> cols;
    core::List<core::ExprNode*> row;
    for (mysql_out::Assignment* s : in->Setlist) {
      cols.push_back(a, s->Column);
      row.push_back(a, s->Expr);
    }
    in->Columns = cols;
    in->ColumnsPresent = true;
    in->Lists = {};
    in->Lists.push_back(a, row);
    in->ListsPresent = true;
    in->Setlist = {};
    in->SetlistPresent = false;
  }
  QUORIN_TRY(clause->Columns,
             conflictColumns(v, t,
                             common::convert::UnexpectedErr(
                                 std::string("未获取到表[")
                                     .append(written)
                                     .append("]的主键或唯一键元数据信息，建议检查表是否存在"))));
  clause->ColumnsPresent = true;
  for (core::ColumnName* c : all) {
    auto* set = a.New<mysql_out::Assignment>();
    set->Column = c;
    set->Expr = excluded(a, c);
    clause->SetList.push_back(a, set);
  }
  in->IsReplace = false;
  return clause;
}

Result<core::Node*> MySql2MySqlConvInsertStmt(FuncConverterVisitor& v, mysql_out::InsertStmt* in) {
  const Mysql2MysqlRow& row = v.Target();
  Arena& a = v.A();
  v.IgnoreFlag = false;
  if (in->IsReplace && row.OnConflictUpserts) {
    QUORIN_TRY(in->OnConflictClause, ReplaceIntoConvOnConflictClause(v, in));
    return in;
  }
  if (in->IsReplace && row.LegacyDmlRowsAsWritten) {
    unwrapValuesRows(a, in);
    return in;
  }
  if (row.OnConflictUpserts && in->IgnoreErr) {
    in->IgnoreErr = false;
    if (in->OnDuplicate.empty()) {
      in->OnConflictClause = a.New<mysql_out::OnConflictClause>();
      in->OnConflictClause->Action = mysql_out::OnConflictDoNothing;
    }
  }
  if (row.OnConflictUpserts && !in->OnDuplicate.empty()) {
    QUORIN_PASS(onDuplicateAsOnConflict(v, in));
  }
  if (row.LegacyDmlRowsAsWritten) unwrapValuesRows(a, in);
  for (core::List<core::ExprNode*>& values : in->Lists) {
    for (core::ExprNode*& e : values) {
      QUORIN_TRY(e, ConvMySqlExprNode(v, e));
    }
  }
  return in;
}

Result<mysql_out::DeleteStmt*> MySql2ConvDeleteStmt(FuncConverterVisitor& v,
                                                    mysql_out::DeleteStmt* in) {
  const Mysql2MysqlRow& row = v.Target();
  if (row.DeleteTargetsAsWith && in->BeforeFrom) return rebuildMultiDelete(v, in);
  if (row.LegacyDmlRowsAsWritten) {
    in->IgnoreErr = false;
    v.IgnoreFlag = false;
    if (!row.WithEntriesChangeData) QUORIN_PASS(refuseDataChangingWith(in->With));
    if (!row.DeleteReturningRuns && in->Returning != nullptr && !in->Returning->Fields.empty()) {
      return std::unexpected(NotSupport(std::string(kDeleteReturning)));
    }
  }
  return in;
}

namespace {

// Whether a block comment holds "/*": a target whose comments nest reads on
// past its "*/".
bool nestedCommentOpener(std::string_view text) {
  for (size_t at = text.find("/*"); at != std::string_view::npos;) {
    const size_t close = text.find("*/", at + 2);
    const size_t inner = text.find("/*", at + 2);
    if (inner != std::string_view::npos && (close == std::string_view::npos || inner < close)) {
      return true;
    }
    if (close == std::string_view::npos) return false;
    at = text.find("/*", close + 2);
  }
  return false;
}

// Whether the source text of a statement reads the same on the target: its
// string literals follow the same backslash rule there (or it holds no
// backslash), it holds no versioned comment, whose body the target's release
// may run where the source's does not, or the reverse, and no comment holds
// a comment opener. (A string literal that looks so only costs the text.)
bool sourceTextReadsAlike(uint64_t handle, int32_t target, std::string_view text) {
  if (text.find("/*!") != std::string_view::npos || text.find("/*M!") != std::string_view::npos ||
      text.find("/*m!") != std::string_view::npos || nestedCommentOpener(text)) {
    return false;
  }
  if (text.find('\\') == std::string_view::npos) return true;
  return common::ConfigOf(handle)->MysqlBackslashEscapes() ==
         common::format::TargetEscapesBackslash(target);
}

}  // namespace

static_assert(std::is_same_v<decltype(&StmtNodeMySql2MySql), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeMySql2MySql(common::Arena& arena,
                                                   const common::convert::ConvertRequest& req,
                                                   core::StmtNode* stmt) {
  const std::string_view target = req.TargetDialect;
  const uint64_t handle = stmt == nullptr ? 0 : stmt->GetDbTxHandler();
  FuncConverterVisitor v(arena, Mysql2MysqlRowOf(req.Target->Code), req.SourceCode, handle);
  v.TargetDialect = target;
  // Where the text would read otherwise on the target, the tree is printed.
  const bool textReadsAlike =
      stmt == nullptr || sourceTextReadsAlike(handle, req.Target->Code, stmt->Text());
  v.IgnoreFlag = true;
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeMySql2MySql funcVis: %+v",
                std::string("{TargetDialect:").append(target).append("}"));
  }
  common::convert::ConvertOutput out;
  auto fail = [&](Error e) {
    if (log::IsErrorEnabled()) {
      log::Errorf(
          "函数%s执行错误，入参是[targetDialect:%+v;\nmysqlAst:%+v],错误信息:[%s], "
          "建议检查函数入参",
          "StmtNodeMySql2MySql", target, stmt == nullptr ? std::string_view() : stmt->Text(),
          e.Text());
    }
    out.Ctx.ReturnSourceSql = v.IgnoreFlag && textReadsAlike;
    out.Err = std::move(e);
    return out;
  };
  if (Status st = v.InitHandle(target); !st.ok()) return fail(st.error());
  v.InitConvHandle->SetIgnoreHandle(v);
  Result<core::Node*> r = stmt;
  if (auto* ins = core::dyn_cast<mysql_out::InsertStmt>(stmt)) {
    r = MySql2MySqlConvInsertStmt(v, ins);
  } else if (auto* del = core::dyn_cast<mysql_out::DeleteStmt>(stmt)) {
    Result<mysql_out::DeleteStmt*> d = MySql2ConvDeleteStmt(v, del);
    if (d) {
      r = *d;
    } else {
      r = std::unexpected(d.error());
    }
  }
  if (!r) return fail(r.error());
  out.Node = *r;
  out.Ctx.ReturnSourceSql = v.IgnoreFlag && textReadsAlike;
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
