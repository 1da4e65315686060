// Converters of views, sequences, synonyms and session statements.
#pragma once

#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

Result<ast::CreateViewStmt*> ConvCreateViewStmt(FuncConverterVisitor& v, ast::CreateViewStmt* in);
Result<ast::CreateSequenceStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                        ast::CreateSequenceStmt* in);
// Also the identity options of column definitions.
Result<core::List<ast::SequenceOption*>> ConvSequenceOptions(
    FuncConverterVisitor& v, const core::List<ast::SequenceOption*>& in);
Result<ast::SequenceOption*> ConvSequenceOption(FuncConverterVisitor& v, ast::SequenceOption* in);
ast::ObjectName* ConvObjectName(FuncConverterVisitor& v, ast::ObjectName* in);
ast::CreateSynonymStmt* ConvCreateSynonymStmt(FuncConverterVisitor& v, ast::CreateSynonymStmt* in);
ast::DropSynonymStmt* ConvDropSynonymStmt(FuncConverterVisitor& v, ast::DropSynonymStmt* in);
// Makes the database the session's default metadata schema.
Result<ast::UseStmt*> ConvUseStmt(FuncConverterVisitor& v, ast::UseStmt* in);
// Always fails; GaussDB-Oracle targets ask for the replacement SQL for
// SET FOREIGN_KEY_CHECKS.
Result<core::Node*> ConvSetStmt(FuncConverterVisitor& v, ast::SetStmt* in);
Result<ast::SqlPlusStatement*> ConvSqlPlusStatement(FuncConverterVisitor& v,
                                                    ast::SqlPlusStatement* in);

// Users and privileges: identities are copied with the target's printing
// flags.
ast::UserSpec* ConvUserSpec(FuncConverterVisitor& v, ast::UserSpec* in);
// One user only.
Result<core::Node*> ConvCreateUserStmt(FuncConverterVisitor& v, ast::CreateUserStmt* in);
Result<core::Node*> ConvAlterUserStmt(FuncConverterVisitor& v, ast::AlterUserStmt* in);
core::Node* ConvDropUserStmt(FuncConverterVisitor& v, ast::DropUserStmt* in);
// The source statement, but on OCEAN_BASE_ORACLE (grantees without a host).
core::Node* ConvGrant(FuncConverterVisitor& v, ast::GrantStmt* in);
core::Node* ConvRevoke(FuncConverterVisitor& v, ast::RevokeStmt* in);
// GRANT/REVOKE of roles and SET [DEFAULT] ROLE with the roles named without a
// host; none for another statement.
core::Node* ConvRoleStmt(FuncConverterVisitor& v, core::StmtNode* stmt);

}  // namespace quorin::oracle_parser::convert2oracle::convert
