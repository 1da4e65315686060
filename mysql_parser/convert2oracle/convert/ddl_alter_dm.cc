// ALTER TABLE for DM: the statements each action becomes, run in one
// anonymous block, and the merge of added AUTO_INCREMENT columns with their
// primary keys.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/trees.h"
#include "common/charset/casemap.h"
#include "common/cistr.h"
#include "common/errors/errors.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/utils.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/ddl_comment.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/plsql.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

using Stmts = core::List<core::StmtNode*>;

constexpr std::string_view kNotOneAction =
    "ConvDmSingleAlterTable 仅支持处理单个 AlterTableSpec。建议：拆分ALTER TABLE为多个语句";
constexpr std::string_view kModifyOneColumn =
    "只支持 alter table modify 修改一个列！建议：检查SQL语法";
constexpr std::string_view kChangeOneColumn =
    "只支持 alter table change 修改一个列！建议：检查SQL语法";
constexpr std::string_view kNoColumnName = "表名异常！";
constexpr std::string_view kNoPrecision = "CURRENT_TIMESTAMP 精度小于0！";

Error dmPlainError(std::string_view text) { return common::errors::New(std::string(text)); }

// The text of a COMMENT option: a string literal only.
Result<std::string_view> dmCommentText(const mysql::ColumnOption* o) {
  auto* lit = core::dyn_cast<common::valueop::ValueExpr>(o->Expr);
  if (lit == nullptr || lit->datum.Kind() != common::valueop::KindString) {
    return std::unexpected(NotSupport("COMMENT 只支持字符串常量"));
  }
  return lit->datum.GetString();
}

// A new column name with the table's schema and name and the column's name.
core::ColumnNameExpr* dmTableColumn(Arena& a, const core::TableName* t, const core::ColumnName* c) {
  auto* n = a.New<core::ColumnName>();
  n->Schema = t->Schema();
  n->Table = t->Name;
  n->Name = c->Name;
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = n;
  return e;
}

// COMMENT ON COLUMN t.c IS 'text'.
Result<mysql::CommentStmt*> dmColumnComment(FuncConverterVisitor& v, const core::TableName* t,
                                            const core::ColumnName* c,
                                            const mysql::ColumnOption* o) {
  QUORIN_TRY(std::string_view text, dmCommentText(o));
  Arena& a = v.A();
  auto* s = a.New<mysql::CommentStmt>();
  s->ObjectType = mysql::ObjectTypeColumn;
  s->Node = dmTableColumn(a, t, c);
  s->Comment = text;
  return s;
}

// ON UPDATE of a call (CURRENT_TIMESTAMP and its converted forms).
bool dmOnUpdateIsCall(const mysql::ColumnOption* o) {
  return core::isa<mysql::FuncCallExpr>(o->Expr) || core::isa<oracle::FuncCallExpr>(o->Expr);
}

mysql::AlterTableSpec* dmOnlySpec(mysql::AlterTableStmt* s) { return s->Specs[0]; }

core::TableName* dmTriggerName(Arena& a, const core::TableName* t, const core::ColumnName* c) {
  auto* n = a.New<core::TableName>();
  n->SetSchema(a, t->Schema());
  n->Name = common::NewCIStrPro(
      a, common::strfmt::Sprintf("quorin_trigger_%s_%s", t->Name.O, c->Name.Get().O), false);
  return n;
}

mysql::DropTriggerStmt* dmDropTrigger(Arena& a, const core::TableName* t,
                                      const core::ColumnName* c) {
  auto* d = a.New<mysql::DropTriggerStmt>();
  d->TriggerName = dmTriggerName(a, t, c);
  return d;
}

mysql::CreateTriggerStmt* dmCreateTrigger(Arena& a, core::TableName* t, core::ColumnName* c,
                                          int64_t precision) {
  auto* trigger = a.New<mysql::CreateTriggerStmt>();
  trigger->TriggerName = dmTriggerName(a, t, c);
  trigger->TableName = t;
  trigger->FieldName = c;
  trigger->Precision = precision;
  return trigger;
}

// Table options: the storage options (CHARSET and COLLATE among them) ask
// for the replacement text, COMMENT becomes COMMENT ON TABLE, AUTO_INCREMENT
// stays.
Result<Stmts> dmTableOptions(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  mysql::AlterTableSpec* spec = dmOnlySpec(stmt);
  Stmts out;
  core::List<mysql::TableOption*> kept;
  for (mysql::TableOption* o : spec->Options) {
    if (o == nullptr) continue;
    const AlterOptionUse use = AlterTableOptionUse(o->Tp);
    if (use == AlterOptionUse::Refused) return std::unexpected(AlterTableOptionRefused());
    if (use == AlterOptionUse::Dropped) {
      v.ConvertCtx.UseGlobalReplaceSql = true;
    } else if (o->Tp == mysql::TableOptionComment) {
      auto* c = a.New<mysql::CommentStmt>();
      c->ObjectType = mysql::ObjectTypeTable;
      auto* name = a.New<mysql::TableNameExpr>();
      name->Name = stmt->Table;
      c->Node = name;
      c->Comment = o->StrValue;
      out.push_back(a, c);
    } else {
      kept.push_back(a, o);
    }
  }
  if (kept.empty()) return out;
  spec->Options = kept;
  out.push_back(a, stmt);
  return out;
}

// ADD COLUMN: the statement, then per added column its comments and the
// triggers of its ON UPDATE, which the statement prints without.
Result<Stmts> dmAddColumns(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  Stmts out;
  out.push_back(a, stmt);
  for (mysql::ColumnDef* c : dmOnlySpec(stmt)->NewColumns) {
    if (c == nullptr) continue;
    QUORIN_TRY(Stmts more, extractColumnComments(v, stmt, c));
    for (core::StmtNode* s : more) out.push_back(a, s);
    core::List<mysql::ColumnOption*> kept;
    for (mysql::ColumnOption* o : c->Options) {
      if (o != nullptr && o->Tp != mysql::ColumnOptionNoOption) kept.push_back(a, o);
    }
    c->Options = kept;
  }
  return out;
}

Result<Stmts> dmAddConstraint(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  mysql::Constraint* c = dmOnlySpec(stmt)->Constraint;
  if (c == nullptr) return std::unexpected(dmPlainError("添加约束语句缺少约束定义"));
  ProcessConstraintName(v, c, stmt->Table->Name.RealString());
  Stmts out;
  if (c->Tp != mysql::ConstraintIndex && c->Tp != mysql::ConstraintKey) {
    out.push_back(a, stmt);
    return out;
  }
  auto* idx = a.New<mysql::CreateIndexStmt>();
  idx->IfNotExists = c->IfNotExists;
  idx->IndexName = common::NewCIStrPro(a, c->Name, false);
  idx->KeyType = mysql::IndexKeyTypeNone;
  idx->Table = stmt->Table;
  idx->IndexPartSpecifications = c->Keys;
  out.push_back(a, idx);
  return out;
}

// The registry's constraint names of the statement's table, in their order.
std::vector<std::string> dmRegistryConstraints(FuncConverterVisitor& v, const core::TableName* t) {
  std::vector<std::string> names;
  auto entity = EntityOf(v, common::ToLower(t->Schema().O));
  if (!entity) return names;
  auto cons = TableEntry(entity->ConstraintColumnMap,
                         t->Name.DynamicRealString(v.Target().Print.DynamicNameSpelling));
  if (!cons) return names;
  for (const auto& [name, columns] : *cons) names.push_back(name);
  return names;
}

// DROP INDEX of a registry constraint drops the constraint.
Result<Stmts> dmDropIndex(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  mysql::AlterTableSpec* spec = dmOnlySpec(stmt);
  Stmts out;
  const std::string wanted = common::ToUpper(spec->Name);
  for (const std::string& name : dmRegistryConstraints(v, stmt->Table)) {
    if (common::ToUpper(name) != wanted) continue;
    auto* drop = a.New<mysql::AlterTableStmt>();
    QUORIN_TRY(drop->Table, ConvTableName(v, stmt->Table));
    auto* s = a.New<mysql::AlterTableSpec>();
    s->Tp = mysql::AlterTableDropCheck;
    s->Constraint = a.New<mysql::Constraint>();
    s->Constraint->Name = common::NewCIStr(a, name).O;
    drop->Specs.push_back(a, s);
    out.push_back(a, drop);
    return out;
  }
  auto* idx = a.New<mysql::DropIndexStmt>();
  idx->Schema = stmt->Table->Schema();
  idx->IndexName = common::NewCIStrPro(a, spec->Name, false);
  out.push_back(a, idx);
  return out;
}

core::ColumnName* dmPlainColumn(Arena& a, std::string_view name) {
  auto* c = a.New<core::ColumnName>();
  c->Name = common::NewCIStrPro(a, name, false);
  return c;
}

// RENAME INDEX of a registry constraint renames the constraint.
Result<Stmts> dmRenameIndex(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  mysql::AlterTableSpec* spec = dmOnlySpec(stmt);
  Stmts out;
  const std::string wanted = common::charset::ToLowerText(spec->FromKey.O);
  for (const std::string& name : dmRegistryConstraints(v, stmt->Table)) {
    if (common::charset::ToLowerText(name) != wanted) continue;
    QUORIN_TRY(mysql::AlterTableStmt * copy, ShallowCopyAlterTableSpec(v, stmt, 0));
    mysql::AlterTableSpec* s = dmOnlySpec(copy);
    s->Tp = mysql::AlterTableRenameConstraint;
    s->IfExists = false;
    s->OldColumnName = dmPlainColumn(a, spec->FromKey.O);
    s->NewColumnName = dmPlainColumn(a, spec->ToKey.O);
    out.push_back(a, copy);
    return out;
  }
  auto* idx = a.New<mysql::AlterIndexStmt>();
  idx->Schema = stmt->Table->Schema();
  idx->OldIndexName = common::NewCIStrPro(a, spec->FromKey.O, false);
  idx->NewIndexName = common::NewCIStrPro(a, spec->ToKey.O, false);
  out.push_back(a, idx);
  return out;
}

// The MODIFY statement of the one column, without AUTO_INCREMENT, COMMENT
// and the position; each COMMENT as COMMENT ON COLUMN before it (ON UPDATE
// read by onUpdate when given).
Result<mysql::AlterTableStmt*> dmModifyColumn(
    FuncConverterVisitor& v, mysql::AlterTableStmt* stmt, Stmts& comments,
    const std::function<Status(mysql::ColumnOption*)>& onUpdate) {
  Arena& a = v.A();
  QUORIN_TRY(mysql::AlterTableStmt * copy, ShallowCopyAlterTableSpec(v, stmt, 0));
  mysql::AlterTableSpec* spec = dmOnlySpec(copy);
  spec->Tp = mysql::AlterTableModifyColumn;
  spec->IfExists = false;
  mysql::ColumnDef* col = spec->NewColumns[0];
  core::List<mysql::ColumnOption*> kept;
  for (mysql::ColumnOption* o : col->Options) {
    if (o == nullptr || o->Tp == mysql::ColumnOptionAutoIncrement) continue;
    if (o->Tp == mysql::ColumnOptionComment) {
      QUORIN_TRY(mysql::CommentStmt * c, dmColumnComment(v, copy->Table, col->Name, o));
      comments.push_back(a, c);
      continue;
    }
    if (o->Tp == mysql::ColumnOptionOnUpdate && onUpdate) {
      QUORIN_PASS(onUpdate(o));
      continue;
    }
    kept.push_back(a, o);
  }
  col->Options = kept;
  spec->Position = a.New<mysql::ColumnPosition>();
  return copy;
}

Result<Stmts> dmModifyStmt(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  if (dmOnlySpec(stmt)->NewColumns.size() != 1 || dmOnlySpec(stmt)->NewColumns[0] == nullptr) {
    return std::unexpected(NotSupport(std::string(kModifyOneColumn)));
  }
  Stmts out;
  QUORIN_TRY(mysql::AlterTableStmt * modify, dmModifyColumn(v, stmt, out, nullptr));
  out.push_back(v.A(), modify);
  return out;
}

Result<Stmts> dmChangeStmt(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  Arena& a = v.A();
  mysql::AlterTableSpec* spec = dmOnlySpec(stmt);
  if (spec->NewColumns.size() != 1 || spec->NewColumns[0] == nullptr) {
    return std::unexpected(NotSupport(std::string(kChangeOneColumn)));
  }
  mysql::ColumnDef* col = spec->NewColumns[0];
  core::ColumnName* oldName = spec->OldColumnName;
  if (oldName == nullptr || col->Name == nullptr) {
    return std::unexpected(NotSupport(std::string(kNoColumnName)));
  }
  Stmts out;
  bool onUpdate = false;
  for (const mysql::ColumnOption* o : col->Options) {
    if (o == nullptr || o->Tp != mysql::ColumnOptionOnUpdate) continue;
    out.push_back(a, dmDropTrigger(a, stmt->Table, oldName));
    onUpdate = true;
  }
  const bool renamed = oldName->String() != col->Name->String();
  if (renamed) {
    QUORIN_TRY(mysql::AlterTableStmt * copy, ShallowCopyAlterTableSpec(v, stmt, 0));
    auto* rename = a.New<mysql::AlterTableSpec>();
    rename->Tp = mysql::AlterTableRenameColumn;
    rename->OldColumnName = oldName;
    rename->NewColumnName = col->Name;
    copy->Specs[0] = rename;
    out.push_back(a, copy);
  }
  int64_t precision = 0;
  Stmts comments;
  QUORIN_TRY(mysql::AlterTableStmt * modify,
             dmModifyColumn(v, stmt, comments, [&](mysql::ColumnOption* o) -> Status {
               if (!dmOnUpdateIsCall(o)) return NotSupport(std::string(kNoPrecision));
               Result<int64_t> p = GetPrecision(o);
               if (!p) return p.error();
               precision = *p;
               o->Tp = mysql::ColumnOptionNoOption;
               return Status();
             }));
  for (core::StmtNode* c : comments) out.push_back(a, c);
  out.push_back(a, modify);
  if (onUpdate) {
    if (renamed) out.push_back(a, dmDropTrigger(a, stmt->Table, col->Name));
    out.push_back(a, dmCreateTrigger(a, stmt->Table, col->Name, precision));
  }
  return out;
}

bool dmHasAutoIncrement(const mysql::ColumnDef* c) {
  return std::any_of(c->Options.begin(), c->Options.end(), [](const mysql::ColumnOption* o) {
    return o != nullptr && o->Tp == mysql::ColumnOptionAutoIncrement;
  });
}

// Cuts text to at most n bytes, on a UTF-8 character boundary.
std::string_view cutNameBytes(std::string_view text, std::size_t n) {
  if (text.size() <= n) return text;
  std::size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end--;
  return text.substr(0, end);
}

}  // namespace

Result<core::List<core::StmtNode*>> ConvDmSingleAlterTable(FuncConverterVisitor& v,
                                                           mysql::AlterTableStmt* stmt) {
  if (stmt == nullptr || stmt->Specs.size() != 1 || stmt->Specs[0] == nullptr) {
    return std::unexpected(UnexpectedErr(std::string(kNotOneAction)));
  }
  switch (dmOnlySpec(stmt)->Tp) {
    case mysql::AlterTableOption:
      return dmTableOptions(v, stmt);
    case mysql::AlterTableAddColumns:
      return dmAddColumns(v, stmt);
    case mysql::AlterTableAddConstraint:
      return dmAddConstraint(v, stmt);
    case mysql::AlterTableDropIndex:
      return dmDropIndex(v, stmt);
    case mysql::AlterTableModifyColumn:
      return dmModifyStmt(v, stmt);
    case mysql::AlterTableChangeColumn:
      return dmChangeStmt(v, stmt);
    case mysql::AlterTableRenameIndex:
      return dmRenameIndex(v, stmt);
    default: {
      Stmts out;
      out.push_back(v.A(), stmt);
      return out;
    }
  }
}

Result<core::Node*> DmAlterTableBlock(FuncConverterVisitor& v, mysql::AlterTableStmt* in) {
  QUORIN_TRY(mysql::AlterTableStmt * conv, ConvAlterTableStmt(v, in));
  QUORIN_PASS(ProcessAutoIncrementPrimaryKeyMerge(v, conv));
  conv->IfExists = false;
  Arena& a = v.A();
  auto* block = a.New<mysql::AnonymousBlock>();
  block->IfExecImmediate = true;
  block->Ifq = true;
  block->IfNewLineBackSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  for (std::size_t i = 0; i < conv->Specs.size(); i++) {
    QUORIN_TRY(mysql::AlterTableStmt * one,
               ShallowCopyAlterTableSpec(v, conv, static_cast<std::ptrdiff_t>(i)));
    QUORIN_TRY(Stmts stmts, ConvDmSingleAlterTable(v, one));
    for (core::StmtNode* s : stmts) block->StmtNodeArray.push_back(a, s);
  }
  // A CHARSET action asks for the replacement text only when no action
  // gave a statement.
  if (!block->StmtNodeArray.empty()) v.ConvertCtx.UseGlobalReplaceSql = false;
  if (block->StmtNodeArray.size() == 1) return block->StmtNodeArray[0];
  return block;
}

Status ProcessAutoIncrementPrimaryKeyMerge(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt) {
  if (stmt == nullptr || stmt->Specs.size() <= 1) return Status();
  Arena& a = v.A();
  struct AutoIncColumn {
    std::string name;
    mysql::ColumnDef* def;
  };
  std::vector<AutoIncColumn> columns;
  std::vector<std::size_t> keys;
  for (std::size_t i = 0; i < stmt->Specs.size(); i++) {
    mysql::AlterTableSpec* s = stmt->Specs[i];
    if (s == nullptr) continue;
    if (s->Tp == mysql::AlterTableAddColumns) {
      for (mysql::ColumnDef* c : s->NewColumns) {
        if (c != nullptr && c->Name != nullptr && dmHasAutoIncrement(c)) {
          columns.push_back({c->Name->String(), c});
        }
      }
    } else if (s->Tp == mysql::AlterTableAddConstraint) {
      if (s->Constraint == nullptr) return dmPlainError("ALTER TABLE ADD CONSTRAINT语句缺少约束");
      if (s->Constraint->Tp == mysql::ConstraintPrimaryKey) keys.push_back(i);
    }
  }
  std::vector<std::size_t> merged;
  for (std::size_t at : keys) {
    const mysql::Constraint* c = stmt->Specs[at]->Constraint;
    // A key of several columns stays a table constraint.
    if (c->Keys.size() != 1 || c->Keys[0] == nullptr || c->Keys[0]->Column == nullptr) continue;
    const std::string name = c->Keys[0]->Column->String();
    for (const AutoIncColumn& col : columns) {
      if (col.name != name) continue;
      auto* pk = a.New<mysql::ColumnOption>();
      pk->Tp = mysql::ColumnOptionPrimaryKey;
      col.def->Options.insert(a, 0, pk);
      merged.push_back(at);
      break;
    }
  }
  std::sort(merged.rbegin(), merged.rend());
  for (std::size_t at : merged) stmt->Specs.erase(at);
  return Status();
}

void ProcessConstraintName(FuncConverterVisitor& v, mysql::Constraint* c,
                           std::string_view tableKey) {
  if (c == nullptr) return;
  Arena& a = v.A();
  // No target of these takes a prefix length.
  for (mysql::IndexPartSpecification* k : c->Keys) {
    if (k != nullptr && k->Length > 0) k->Length = 0;
  }
  if (c->Name.empty()) {
    std::string suffix;
    for (mysql::IndexPartSpecification* k : c->Keys) {
      if (k == nullptr) continue;
      if (k->Column != nullptr) suffix.append("_").append(k->Column->Name.Get().RealString());
    }
    std::string name(tableKey);
    switch (c->Tp) {
      case mysql::ConstraintPrimaryKey:
        name.append("_pkey");
        break;
      case mysql::ConstraintUniq:
      case mysql::ConstraintUniqKey:
      case mysql::ConstraintUniqIndex:
        name.append(suffix).append("_key");
        break;
      default:
        name.append(suffix).append("_idx");
        break;
    }
    c->Name = common::NewCIStr(a, name).O;
  }
  if (std::size_t max = v.Target().ConstraintNameMaxBytes; max != 0) {
    c->Name = cutNameBytes(c->Name, max);
  }
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
