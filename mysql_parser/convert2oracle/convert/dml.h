// The data-changing statements of the MySQL to Oracle-family converter and
// the node builders they share.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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
Result<core::Node*> ConvInsertStmt(FuncConverterVisitor& v, my::InsertStmt* in);
// REPLACE for the targets without REPLACE.
Result<core::Node*> ConvReplaceInto2MergeInto(FuncConverterVisitor& v, my::InsertStmt* in);
// Single-table UPDATE and DELETE.
Result<core::Node*> ConvUpdateStmt(FuncConverterVisitor& v, my::UpdateStmt* in);
Result<core::Node*> ConvDeleteStmt(FuncConverterVisitor& v, my::DeleteStmt* in);
Result<ora::Assignment*> ConvAssignment(FuncConverterVisitor& v, my::Assignment* in);

// The generated aliases.
inline constexpr std::string_view kTargetAlias = "target_table";
inline constexpr std::string_view kSourceAlias = "source_table";
inline constexpr std::string_view kInsertAlias = "insert_table";

// ---- registry ----

// The table a DML statement writes, by its registry names.
struct DmlTable {
  my::TableSource* Source = nullptr;
  core::TableName* Name = nullptr;  // null: the target is no table
  std::string Table;                // the target's form
  std::string Schema;               // lower-case qualifier
};
DmlTable DmlTableOf(FuncConverterVisitor& v, my::TableRefsClause* refs);
std::shared_ptr<const common::rewrite::Entity> EntityOf(FuncConverterVisitor& v,
                                                        const std::string& schema);
// The table's entry of one registry map, or null.
template <class V>
std::shared_ptr<const common::rewrite::OrderedMap<V>> TableEntry(
    const common::rewrite::TableMap<V>& m, std::string_view table) {
  auto snap = m.Snapshot();
  auto it = snap->find(table);
  return it == snap->end() ? nullptr : it->second;
}
// A registry column as a printed column: unquoted where the registry holds
// the form of the unquoted lower-case name, else quoted as held.
core::ColumnName* RegistryColumn(FuncConverterVisitor& v, const std::string& name);
// A name in the registry's form of the target.
std::string RegistryName(FuncConverterVisitor& v, const common::CIStrPro& n);

// ---- builders ----

core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, const common::CIStrPro& name);
core::ColumnNameExpr* ColumnRef(Arena& a, std::string_view table, std::string_view name);
core::ExprNode* Compare(Arena& a, oraop::Op op, core::ExprNode* l, core::ExprNode* r);
ora::ParenthesesExpr* Parens(Arena& a, core::ExprNode* e);
// FROM DUAL of the Oracle tree.
ora::TableRefsClause* OraFromDual(Arena& a);
// A table source of the Oracle tree.
ora::TableSource* OraTableSource(Arena& a, core::Node* source, std::string_view alias,
                                 bool ignoreAs);
// A SELECT of the given fields of the Oracle tree.
ora::SelectStmt* OraSelect(Arena& a, ora::FieldList* fields, ora::TableRefsClause* from);
ora::SelectField* OraField(Arena& a, core::ExprNode* e, const common::CIStrPro& alias);

}  // namespace quorin::mysql_parser::convert2oracle::convert
