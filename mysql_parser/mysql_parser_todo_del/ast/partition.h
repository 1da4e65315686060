// PARTITION BY clauses and the sequence statements of the MySQL output tree.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/partition_errors.h"
#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/partition.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

// The coded DDL errors of partitioning clauses (class ddl), the records and
// the interval.
// KEY partitioning has no ALGORITHM here; the record stays unset.
QUORIN_PARTITION_TREE_TYPES()

// RANGE and LIST print COLUMNS before a column list, and before an expression
// that is not a function call when ShowColumns is set.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(PartitionMethod, PartitionMethod, PartitionShapeTypes)

struct PartitionDefinition final : common::ast::PartitionDefinitionShape<PartitionShapeTypes> {
  // PARTITION name, its VALUES clause, options and subpartitions.
  Status RestoreOutput(RestoreCtx& ctx) const;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(PartitionOptions, PartitionOptions, PartitionShapeTypes)

QUORIN_SEQUENCE_OPTION_TYPE_ENUM((), (SequenceNoCache), SequenceRestartWith)

// One sequence option; a record with a printer. Kind 0 and kinds outside the
// enumeration fail with "无效的 SequenceOption: <kind>".
struct SequenceOption {
  SequenceOptionType Tp = SequenceOptionNone;
  int64_t IntValue = 0;
  Status Restore(RestoreCtx& ctx) const;
};

// CREATE SEQUENCE [IF NOT EXISTS] name options table-options; only Name is walked.
class CreateSequenceStmt final
    : public common::ast::CreateSequenceStmtShape<CreateSequenceStmt, SequenceOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateSequenceStmt);
  List<TableOption*> TblOptions;

  static constexpr auto ChildSlots() {
    using S = CreateSequenceStmt;
    return common::ast::Tuple(Opt(&S::Name), Data(&S::SeqOptions), Unwalked(Each(&S::TblOptions)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(AlterSequenceStmt, AlterSequenceStmt, SequenceOption)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(DropSequenceStmt, DropSequenceStmt)

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

// Instantiated in partition.cc.
QUORIN_PARTITION_SHAPES(extern, quorin::mysql_parser::mysql_parser_todo_del::ast)
