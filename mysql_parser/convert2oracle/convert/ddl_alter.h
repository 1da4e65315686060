// ALTER TABLE of the MySQL tree for the Oracle-family targets: the
// statement's entry and per-target forms, the conversion of the statement
// and each of its actions, and the DM statements one action becomes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mysql_parser/convert2oracle/convert/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_constraints.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// ALTER TABLE for every target: on DM one anonymous block of the actions'
// statements, elsewhere the form the first action chooses or the general
// conversion. No statement and no error: the replacement text answers.
Result<core::Node*> OraAlterTableStmtHandler(FuncConverterVisitor& v, mysql::AlterTableStmt* in);

// Scales the lengths of the statement's column types by the session's
// factor where the row says so (CREATE and ALTER TABLE).
Status ScaleDdlTypeLengths(FuncConverterVisitor& v, core::StmtNode* in);

// The general conversion: a new statement with the table name and every
// action converted; sets v.TableName.
Result<mysql::AlterTableStmt*> ConvAlterTableStmt(FuncConverterVisitor& v,
                                                  mysql::AlterTableStmt* in);
Result<mysql::AlterTableSpec*> ConvAlterTableSpec(FuncConverterVisitor& v,
                                                  mysql::AlterTableSpec* in);
// A statement sharing in's table, flags and comments that holds only the
// action at index (the same object).
Result<mysql::AlterTableStmt*> ShallowCopyAlterTableSpec(FuncConverterVisitor& v,
                                                         mysql::AlterTableStmt* in,
                                                         std::ptrdiff_t index);

// What a table option of ALTER TABLE becomes on these targets.
enum class AlterOptionUse : uint8_t {
  Dropped,        // a storage option, which means nothing to them
  Comment,        // COMMENT ON TABLE
  AutoIncrement,  // the sequence or identity of the table's column
  Refused,
};
AlterOptionUse AlterTableOptionUse(int64_t optionKind);
// BVQ00004 for a table option the targets have no form of.
Error AlterTableOptionRefused();

// ---- slot handlers (the same in every handler set) ----

Result<core::Node*> BvOraAlterTableDropPartitionHandler(FuncConverterVisitor& v,
                                                        core::StmtNode* stmt);
Result<core::Node*> BvOraAlterTableTruncatePartitionHandler(FuncConverterVisitor& v,
                                                            core::StmtNode* stmt);
// Rewrites the kind of a MODIFY or CHANGE COLUMN action (an input spec) into
// the target's column-change form.
void BvOraAlterTableModifyColumnHandler(FuncConverterVisitor& v, core::Node* spec);
Result<core::Node*> BvOraAlterStatementConvPartitionHandler(FuncConverterVisitor& v,
                                                            core::Node* partition);
// DROP UNIQUE is refused.
Status BvOraConstraintTypeCheckHandler(FuncConverterVisitor& v, int64_t specKind);

// ---- DM ----

// The DM anonymous block of the actions' statements (one statement alone).
Result<core::Node*> DmAlterTableBlock(FuncConverterVisitor& v, mysql::AlterTableStmt* in);
// The statements of the one action of stmt (a one-action copy of a
// converted statement).
Result<core::List<core::StmtNode*>> ConvDmSingleAlterTable(FuncConverterVisitor& v,
                                                           mysql::AlterTableStmt* stmt);
// An added AUTO_INCREMENT column takes the one-column PRIMARY KEY action
// that names it as its column option; the action goes.
Status ProcessAutoIncrementPrimaryKeyMerge(FuncConverterVisitor& v, mysql::AlterTableStmt* stmt);
// Drops the key parts' prefix lengths and names an unnamed constraint from
// the table key and its key columns; a name is cut to the target's longest
// (on a character boundary).
void ProcessConstraintName(FuncConverterVisitor& v, mysql::Constraint* c,
                           std::string_view tableKey);

}  // namespace quorin::mysql_parser::convert2oracle::convert
