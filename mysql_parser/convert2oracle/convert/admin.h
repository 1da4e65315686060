// Index, truncate, drop, lock, call, comment and rename statements, and the
// database, user, session and catalogue statements.
#pragma once

#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The converter of stmt's kind when it is one of the statements below;
// handled tells whether it was.
Result<core::Node*> ConvAdminStmt(FuncConverterVisitor& v, core::StmtNode* stmt, bool& handled);

// ---- index, truncate, drop, lock, call, comment, rename ----

// The procedure keeps its name; only its arguments are converted.
Result<core::Node*> ConvCallStmt(FuncConverterVisitor& v, mysql::CallStmt* in);
Result<core::Node*> ConvTruncateTableStmt(FuncConverterVisitor& v, mysql::TruncateTableStmt* in);
Result<core::Node*> ConvCreateIndexStmt(FuncConverterVisitor& v, mysql::CreateIndexStmt* in);
mysql::AlterIndexStmt* ConvAlterIndexStmt(FuncConverterVisitor& v, mysql::AlterIndexStmt* in);
Result<core::Node*> ConvDropTableStmt(FuncConverterVisitor& v, mysql::DropTableStmt* in);
// A DROP INDEX, or where the row says so an ALTER TABLE ... DROP CONSTRAINT
// for a name the registry knows as a constraint of the table.
Result<core::Node*> ConvDropIndexStmt(FuncConverterVisitor& v, mysql::DropIndexStmt* in);
Result<core::Node*> ConvLockTableStmt(FuncConverterVisitor& v, mysql::LockTableStmt* in);
Result<core::Node*> ConvCommentStmt(FuncConverterVisitor& v, mysql::CommentStmt* in);
// RENAME TABLE as ALTER TABLE old RENAME TO new, both names as written.
Result<core::Node*> ConvRenameTableStmt(FuncConverterVisitor& v, mysql::RenameTableStmt* in);
// The ConvAlterTableNameStmt slot: stmt is a RenameTableStmt.
Result<core::Node*> BvOraAlterTableNameStmtHandler(FuncConverterVisitor& v, core::StmtNode* stmt);

// The key-part and option slots of CREATE and ALTER INDEX.
void BvOraLoggingClauseHandler(FuncConverterVisitor& v, core::Node* in, core::Node* out);
void BvOraAlterIndexOptionHandler(FuncConverterVisitor& v, core::Node* in, core::Node* out);

// ---- database, user, session and catalogue ----

Result<core::Node*> ConvCreateViewStmt(FuncConverterVisitor& v, mysql::CreateViewStmt* in);
Result<core::Node*> ConvCreateDatabaseStmt(FuncConverterVisitor& v, mysql::CreateDatabaseStmt* in);
Result<core::Node*> ConvDropDatabaseStmt(FuncConverterVisitor& v, mysql::DropDatabaseStmt* in);
Result<core::Node*> ConvCreateUserStmt(FuncConverterVisitor& v, mysql::CreateUserStmt* in);
Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, mysql::AlterUserStmt* in);
Result<core::Node*> ConvDropUserStmt(FuncConverterVisitor& v, mysql::DropUserStmt* in);
// Privileges on one table or view, to accounts without their hosts; the
// other levels are refused.
Result<core::Node*> ConvGrantStmt(FuncConverterVisitor& v, mysql::GrantStmt* in);
Result<core::Node*> ConvRevokeStmt(FuncConverterVisitor& v, mysql::RevokeStmt* in);
Result<core::Node*> ConvGrantRoleStmt(FuncConverterVisitor& v, mysql::GrantRoleStmt* in);
Result<core::Node*> ConvRevokeRoleStmt(FuncConverterVisitor& v, mysql::RevokeRoleStmt* in);
Result<core::Node*> ConvOptimizeTableStmt(FuncConverterVisitor& v, mysql::OptimizeTableStmt* in);
// The session's metadata schema becomes the database named.
core::Node* ConvUseStmt(FuncConverterVisitor& v, mysql::UseStmt* in);
Result<core::Node*> ConvSetStmt(FuncConverterVisitor& v, mysql::SetStmt* in);
// SHOW TABLES as a query of the target's catalogue.
Result<core::Node*> ConvShowStmt(FuncConverterVisitor& v, mysql::ShowStmt* in);

// Renames, in a converted SHOW TABLES condition, the columns of MySQL's
// result (Tables_in_..., Table_type) to the catalogue's and adapts the
// values compared with them.
void ShowTablesCondition(Arena& a, core::ExprNode*& cond, const common::CIStrPro& tableName,
                         const common::CIStrPro& tableType);

}  // namespace quorin::mysql_parser::convert2oracle::convert
