// The handler registry: one handler record per target dialect name, built
// once on first use and read without locks afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/constant/db_type.h"
#include "common/convert/registry.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

class Singleton {
 public:
  // The record of a target dialect name, or null.
  const ConvHandle* Find(std::string_view targetDialect) const;
  // The same; code is the dialect code the name should have, which finds
  // the row without a search.
  const ConvHandle* Find(int32_t code, std::string_view targetDialect) const;

 private:
  friend const Singleton& GetInstance();
  common::convert::HandlerRegistry<ConvHandle> HandlerMap;
  // A copy of the registry's row of each dialect code, by the code of its name.
  std::array<common::convert::HandlerRegistry<ConvHandle>::Row, common::constant::kDbTypeCount + 1>
      byCode_{};
};

const Singleton& GetInstance();

// The three handler sets (also used by tests).
const ConvHandle& BvOraHandlers();
const ConvHandle& ObOracleHandlers();
const ConvHandle& DMHandlers();

// FuncConv slots.
Result<core::ExprNode*> BvOraFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> DMFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> ObOracleFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);

// TypeConv slots.
Status BvOraTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out);
Status DMTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out);
Status ObOracleTypeHandler(FuncConverterVisitor& v, FieldType& in, FieldType& out);

// ConvAlterTableNameStmt slots.
Result<core::Node*> BvOraConvAlterTableNameStmtHandler(FuncConverterVisitor& v,
                                                       ast::RenameTableStmt* in);
Result<core::Node*> DMConvAlterTableNameStmtHandler(FuncConverterVisitor& v,
                                                    ast::RenameTableStmt* in);
Result<core::Node*> ObOracleConvAlterTableNameStmtHandler(FuncConverterVisitor& v,
                                                          ast::RenameTableStmt* in);

// LoggingClause slots.
void BvOraLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                               ast::CreateIndexStmt* out);
void DMLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                            ast::CreateIndexStmt* out);
void ObOracleLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                                  ast::CreateIndexStmt* out);

// AlterTableModifyColumn slots (each source action before conversion).
void BvOraAlterTableModifyColumnHandler(FuncConverterVisitor& v, ast::AlterTableSpec* s);
void DMAlterTableModifyColumnHandler(FuncConverterVisitor& v, ast::AlterTableSpec* s);
void NoAlterTableModifyColumn(FuncConverterVisitor& v, ast::AlterTableSpec* s);

// AlterStatementConvPartition slots (DM and OceanBase refuse).
Result<ast::PartitionOptions*> BvOraAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                                       ast::PartitionOptions* p);
Result<ast::PartitionOptions*> NoAlterStatementConvPartition(FuncConverterVisitor& v,
                                                             ast::PartitionOptions* p);

// ConstraintTypeCheck slots.
Status BvOraConstraintTypeCheckHandler(FuncConverterVisitor& v, ast::AlterTableType t);
Status PassConstraintTypeCheck(FuncConverterVisitor& v, ast::AlterTableType t);

// AlterTableDropPartition and AlterTableTruncatePartition slots.
Result<core::Node*> BvOraAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                        ast::AlterTableStmt* in);
Result<core::Node*> DMAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                     ast::AlterTableStmt* in);
Result<core::Node*> BvOraAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                            ast::AlterTableStmt* in);
Result<core::Node*> DMAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                         ast::AlterTableStmt* in);
Result<core::Node*> ObOracleAlterTablePartitionHandler(FuncConverterVisitor& v,
                                                       ast::AlterTableStmt* in);

// AlterIndexOption slots.
void NoAlterIndexOption(FuncConverterVisitor& v, ast::AlterIndexStmt* in, ast::AlterIndexStmt* out);
void DMAlterIndexOptionHandler(FuncConverterVisitor& v, ast::AlterIndexStmt* in,
                               ast::AlterIndexStmt* out);

}  // namespace quorin::oracle_parser::convert2oracle::convert
