// The data-changing statements of the MySQL to Oracle-family converter and
// the node builders they share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/rewrite/metas_base.h"
#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_update.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// INSERT and REPLACE; the answer is an INSERT or a MERGE.
Result<core::Node*> ConvInsertStmt(FuncConverterVisitor& v, mysql::InsertStmt* in);
// REPLACE for the targets without REPLACE.
Result<core::Node*> ConvReplaceInto2MergeInto(FuncConverterVisitor& v, mysql::InsertStmt* in);
// Single-table UPDATE and DELETE.
Result<core::Node*> ConvUpdateStmt(FuncConverterVisitor& v, mysql::UpdateStmt* in);
Result<core::Node*> ConvDeleteStmt(FuncConverterVisitor& v, mysql::DeleteStmt* in);
Result<oracle::Assignment*> ConvAssignment(FuncConverterVisitor& v, mysql::Assignment* in);
// Refuses a SET list whose later item reads a column an earlier one assigns.
Status CheckAssignmentOrder(const core::List<mysql::Assignment*>& sets);

// ---- UPDATE of several tables, UPDATE IGNORE of a key ----

// The converted UPDATE of several table sources: the cursor loop when it
// assigns several tables, else the MERGE (or the statement on a target that
// keeps it).
Result<core::Node*> ConvMultiTableUpdate(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                         const core::List<oracle::TableSource*>& sources);
// MERGE INTO t target_table USING (numbered source rows) ... WHEN MATCHED
// THEN UPDATE, with the IGNORE filter when the statement has IGNORE.
Result<core::Node*> ConvertUpdate2Merge(FuncConverterVisitor& v, oracle::UpdateStmt* o,
                                        core::TableName* t, const common::CIStrPro& alias);
// WITH source_table AS (numbered source rows) UPDATE t AS target_table ...
// FROM source_table, matched by ctid.
Result<core::Node*> ConvUpdateIgnore2WithUpdate(FuncConverterVisitor& v, mysql::UpdateStmt* in,
                                                oracle::UpdateStmt* o, core::TableName* t,
                                                const common::CIStrPro& alias);
// UPDATE a, b SET ...: the statement of the first table's items FROM the
// second, the second's as a WITH query of it (or the statement itself when
// only the second is assigned). Other shapes come back unchanged.
struct SplitUpdate {
  mysql::UpdateStmt* Stmt = nullptr;
  oracle::WithClause* With = nullptr;  // set: the converted statement's WITH
};
Result<SplitUpdate> SplitTwoTableUpdate(FuncConverterVisitor& v, mysql::UpdateStmt* in);

// INSERT ALL and MERGE, part by part; INSERT ALL as a SELECT over WITH
// queries where the target has no INSERT ALL.
Result<core::Node*> ConvInsertAllStmt(FuncConverterVisitor& v, mysql::InsertAllStmt* in);
Result<core::Node*> ConvMergeStmt(FuncConverterVisitor& v, mysql::MergeStmt* in);

// ---- DELETE of several tables ----

// The cursor block deleting each row of the join from every target.
Result<core::Node*> ConvMultiDeleteToBlock(FuncConverterVisitor& v, mysql::DeleteStmt* in);
// DELETE t1 ... FROM joins as DELETE ... USING (over WITH where two tables
// lose rows); o is the converted statement.
Result<core::Node*> ConvMultiDeleteUsing(FuncConverterVisitor& v, mysql::DeleteStmt* in,
                                         oracle::DeleteStmt* o);
// Whether a DELETE of mysql.user is answered with the replacement text; a
// DELETE of it in any other form is refused.
Result<bool> DeleteOfMysqlUser(oracle::DeleteStmt* o);

// The generated aliases.
inline constexpr std::string_view kTargetAlias = "target_table";
inline constexpr std::string_view kSourceAlias = "source_table";
inline constexpr std::string_view kInsertAlias = "insert_table";

// ---- registry ----

// The table a DML statement writes, by its registry names.
struct DmlTable {
  mysql::TableSource* Source = nullptr;
  core::TableName* Name = nullptr;  // null: the target is no table
  std::string Table;                // the target's form
  std::string Schema;               // lower-case qualifier
};
DmlTable DmlTableOf(FuncConverterVisitor& v, mysql::TableRefsClause* refs);
std::shared_ptr<const common::rewrite::Entity> EntityOf(FuncConverterVisitor& v,
                                                        const std::string& schema);
// The table's entry of one registry map, or null.
template <class V>
std::shared_ptr<const common::rewrite::OrderedMap<V>> TableEntry(
    const common::rewrite::TableMap<V>& m, std::string_view table) {
  return m.Find(table).value_or(nullptr);
}
// The registry's columns of the table, in its order, as the statement's
// column list.
template <class Insert, class Columns>
void ListRegistryColumns(Arena& a, const Columns& columns, bool quoted, Insert* stmt) {
  for (const auto& [name, type] : columns) {
    auto* c = a.New<core::ColumnName>();
    c->Name = common::NewCIStrPro(a, name, quoted);
    stmt->Columns.push_back(a, c);
  }
  stmt->ColumnsPresent = true;
}
// A registry column as a printed column: unquoted where the registry holds
// the form of the unquoted lower-case name, else quoted as held.
core::ColumnName* RegistryColumn(FuncConverterVisitor& v, const std::string& name);
// A name in the registry's form of the target.
std::string RegistryName(FuncConverterVisitor& v, const common::CIStrPro& n);
// The registry type (lower case) of a column of the statement's tables: the
// written table of an UPDATE or DELETE condition, else the tables of the
// query; empty where none has it or they disagree.
std::string DateColumnType(FuncConverterVisitor& v, const core::ColumnName& n);

// ---- builders ----

core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, const common::CIStrPro& name);
core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, std::string_view name);
core::ExprNode* Compare(Arena& a, oracle_op::Op op, core::ExprNode* l, core::ExprNode* r);
oracle::ParenthesesExpr* Parens(Arena& a, core::ExprNode* e);
// FROM DUAL of the Oracle tree.
oracle::TableRefsClause* OraFromDual(Arena& a);
// FROM source, and FROM DUAL, of the MySQL tree.
mysql::TableRefsClause* MyRefs(Arena& a, core::Node* source);
mysql::TableRefsClause* MyFromDual(Arena& a);
// A table source of the Oracle tree.
oracle::TableSource* OraTableSource(Arena& a, core::Node* source, std::string_view alias,
                                    bool ignoreAs);
// A SELECT of the given fields of the Oracle tree.
oracle::SelectStmt* OraSelect(Arena& a, oracle::FieldList* fields, oracle::TableRefsClause* from);
oracle::SelectField* OraField(Arena& a, core::ExprNode* e, const common::CIStrPro& alias);

}  // namespace quorin::mysql_parser::convert2oracle::convert
