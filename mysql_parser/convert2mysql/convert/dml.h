// INSERT, REPLACE, UPDATE, DELETE, MERGE and the other data changes of both
// entries, and the registry facts they read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/rewrite/metas_base.h"
#include "mysql_parser/convert2mysql/convert/base.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"

namespace quorin::mysql_parser::convert2mysql::convert {

// a and b equal ignoring letter case.
inline bool EqualFold(std::string_view a, std::string_view b) {
  return common::ToLower(a) == common::ToLower(b);
}

// ---- registry ----

// The registry's entity of the target for a schema (lower case).
std::shared_ptr<const common::rewrite::Entity> EntityOf(const FuncConverterVisitor& v,
                                                        std::string_view schemaLower);

// A table's entry of one of the entity's maps: by the name as written, else
// in lower case; null when there is none.
template <class V>
std::shared_ptr<const common::rewrite::OrderedMap<V>> TableEntry(
    const common::rewrite::TableMap<V>& m, const core::TableName* t) {
  if (t == nullptr) return nullptr;
  for (std::string_view key : {t->Name.O, t->Name.L}) {
    auto e = m.Get(key);
    if (e && *e != nullptr) return *e;
  }
  return nullptr;
}

// The columns of one key of the table: the constraint PRIMARY, else the
// first one the registry holds; empty when it holds none.
std::vector<std::string> OneKeyColumns(const FuncConverterVisitor& v, const core::TableName* t);

// ---- MySQL-tree statements ----

Result<core::Node*> ConvInsertStmt(FuncConverterVisitor& v, mysql::InsertStmt* in);
Result<core::Node*> ConvInsertStmt2MergeStmt(FuncConverterVisitor& v, mysql::InsertStmt* in);
Result<core::Node*> ConvInsertOnDuplicate2MergeStmt(FuncConverterVisitor& v, mysql::InsertStmt* in);
Result<mysql_out::UpdateStmt*> ConvUpdateStmt(FuncConverterVisitor& v, mysql::UpdateStmt* in);
Result<mysql_out::DeleteStmt*> ConvDeleteStmt(FuncConverterVisitor& v, mysql::DeleteStmt* in);
Result<core::Node*> ConvCallStmt(FuncConverterVisitor& v, core::StmtNode* in);
Result<core::Node*> ConvTruncateTableStmt(FuncConverterVisitor& v, core::StmtNode* in);
Result<core::Node*> ConvAlterTableNameStmt(FuncConverterVisitor& v, core::StmtNode* in);

Result<mysql_out::Assignment*> ConvAssignment(FuncConverterVisitor& v, mysql::Assignment* in);
Result<mysql_out::Assignment*> ConvAssignmentForUpdate(FuncConverterVisitor& v,
                                                       mysql::Assignment* in);

// ---- strategies ----

Result<core::Node*> DefaultMergeHandler(FuncConverterVisitor& v, mysql::MergeStmt* in);
Result<core::Node*> DefaultInsertAllHandler(FuncConverterVisitor& v, mysql::InsertAllStmt* in);
Status DefaultMergeDeleteHandler(FuncConverterVisitor& v, mysql::MergeUpdateClause* in);
void DefaultUpdateSetColumnHandler(core::ColumnName* out, const core::ColumnName* in);
void OraMergeRemovePrefixHandler(FuncConverterVisitor& v, core::ColumnName* n);

// ---- legacy-tree statements, edited in place ----

Result<core::Node*> MySql2MySqlConvInsertStmt(FuncConverterVisitor& v, mysql_out::InsertStmt* in);
Result<mysql_out::OnConflictClause*> ReplaceIntoConvOnConflictClause(FuncConverterVisitor& v,
                                                                     mysql_out::InsertStmt* in);
Result<mysql_out::DeleteStmt*> MySql2ConvDeleteStmt(FuncConverterVisitor& v,
                                                    mysql_out::DeleteStmt* in);
// A function call of a legacy tree rebuilt; any other node as it is.
Result<core::ExprNode*> ConvMySqlExprNode(FuncConverterVisitor& v, core::ExprNode* e);

}  // namespace quorin::mysql_parser::convert2mysql::convert
