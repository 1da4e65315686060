// PARTITION BY clauses of the MySQL tree: the method, the interval, the
// partition and subpartition definitions, their checks and the two printed
// forms (the partition list, and one CREATE TABLE ... PARTITION OF per
// partition).
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <utility>

#include "common/ast/partition_errors.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// The coded DDL errors of partitioning clauses (class ddl).
using common::ast::ErrNoParts;
using common::ast::ErrPartitionColumnList;
using common::ast::ErrPartitionRequiresValues;
using common::ast::ErrPartitionsMustBeDefined;
using common::ast::ErrPartitionWrongNoPart;
using common::ast::ErrPartitionWrongNoSubpart;
using common::ast::ErrPartitionWrongValues;
using common::ast::ErrRowSinglePartitionField;
using common::ast::ErrSubpartition;
using common::ast::ErrTooManyValues;
using common::ast::ErrUnknownCharacterSet;
using common::ast::ErrWrongPartitionTypeExpectedSystemTime;

struct PartitionKeyAlgorithm {
  uint64_t Type = 0;
};

struct PartitionIntervalExpr {
  ExprNode* Expr = nullptr;  // always set
  TimeUnitType TimeUnit = TimeUnitInvalid;
};

// INTERVAL (...) [FIRST|LAST PARTITION LESS THAN (...)] [NULL|MAXVALUE PARTITION].
// It has no walk of its own: walking it alone answers no node, not ok.
class PartitionInterval final : public NodeImpl<PartitionInterval> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionInterval);
  PartitionIntervalExpr IntervalExpr;
  ExprNode* FirstRangeEnd = nullptr;
  ExprNode* LastRangeEnd = nullptr;
  bool MaxValPart = false;
  bool NullPart = false;

  // Owned by copies, never walked.
  static constexpr auto ChildSlots() {
    return std::tuple(
        In(&PartitionInterval::IntervalExpr, Unwalked(Opt(&PartitionIntervalExpr::Expr))),
        Unwalked(Opt(&PartitionInterval::FirstRangeEnd)),
        Unwalked(Opt(&PartitionInterval::LastRangeEnd)));
  }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  // " INTERVAL (" ... with the parts that are set; the failure of any
  // expression is passed on.
  Status Restore(RestoreCtx& ctx) override;
};

// A partitioning or subpartitioning method. It has no walk of its own: its
// expressions are walked by the clause that holds it.
class PartitionMethod final : public NodeImpl<PartitionMethod> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionMethod);
  common::model::PartitionType Tp{};
  bool Linear = false;
  // The partitioning expression; for SYSTEM_TIME the interval amount.
  ExprNode* Expr = nullptr;
  List<ColumnName*> ColumnNames;  // printed when Expr is unset
  TimeUnitType Unit = TimeUnitInvalid;
  uint64_t Limit = 0;
  // PARTITIONS n (SUBPARTITIONS n of a subpartitioning method); 0 when not given.
  uint64_t Num = 0;
  PartitionKeyAlgorithm* KeyAlgorithm = nullptr;
  PartitionInterval* Interval = nullptr;
  bool ShowColumns = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Unwalked(Opt(&PartitionMethod::Expr)),
                      Unwalked(Each(&PartitionMethod::ColumnNames)),
                      Unwalked(Opt(&PartitionMethod::Interval)));
  }
  VisitResult Accept(Visitor& v) override { return Node::Accept(v); }
  // A partition type without a keyword is not supported.
  Status Restore(RestoreCtx& ctx) override;
};

enum PartitionDefinitionClauseKind : uint8_t {
  PartitionDefinitionClauseNone = 0,  // without VALUES
  PartitionDefinitionClauseLessThan,
  PartitionDefinitionClauseIn,
  PartitionDefinitionClauseHistory,  // SYSTEM_TIME partitions
};

// The VALUES clause of a partition definition; Kind says which fields count.
struct PartitionDefinitionClause {
  PartitionDefinitionClauseKind Kind = PartitionDefinitionClauseNone;
  // VALUES LESS THAN bounds (MAXVALUE a MaxValueExpr).
  List<ExprNode*> Exprs;
  // VALUES IN rows; no rows prints DEFAULT.
  List<List<ExprNode*>> Values;
  bool Current = false;  // CURRENT, else HISTORY
  // LIST values print VALUES IN instead of VALUES.
  bool ConcatPartitionName = false;

  // Checks the clause against the partition type and the number of columns.
  Status Validate(common::model::PartitionType pt, std::size_t columns) const;
  // Prints the clause; concat (the definition's flag) selects "VALUES IN"
  // over "VALUES". The clause's own flag is left as it is.
  Status restore(RestoreCtx& ctx, bool concat) const;
  void setFlag(bool concat) { ConcatPartitionName = concat; }
};

struct SubPartitionDefinition {
  CIStr Name;
  List<TableOption*> Options;

  Status Restore(RestoreCtx& ctx) const;
};

struct PartitionDefinition {
  CIStrPro Name;
  PartitionDefinitionClause* Clause = nullptr;  // always set
  List<TableOption*> Options;
  List<SubPartitionDefinition*> Sub;
  // The GaussDB-Oracle form, without the PARTITION keyword.
  bool IsGuassdb = false;
  // Handed to the clause before it prints.
  bool ConcatPartitionName = false;

  Status Restore(RestoreCtx& ctx) const;
  // The text of the first COMMENT option, and whether there is one.
  std::pair<std::string_view, bool> Comment() const;
};

// PARTITION BY method [PARTITIONS n] [SUBPARTITION BY ...] [(definitions)].
class PartitionOptions final : public NodeImpl<PartitionOptions> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionOptions);
  PartitionMethod Method;
  PartitionMethod* Sub = nullptr;
  List<PartitionDefinition*> Definitions;
  // The partitioned table; read by the partition-table form only.
  TableName* Table = nullptr;
  // Print one CREATE TABLE ... PARTITION OF statement per partition.
  bool ConcatPartitionName = false;

  // The method's expression and columns, then Sub's, then each definition's
  // bounds and values; the rest is owned but not walked.
  static constexpr auto ChildSlots() {
    using M = PartitionMethod;
    using Def = PartitionDefinition;
    using C = PartitionDefinitionClause;
    using SubDef = SubPartitionDefinition;
    return std::tuple(
        In(&PartitionOptions::Method, Opt(&M::Expr)),
        In(&PartitionOptions::Method, Each(&M::ColumnNames)),
        In(&PartitionOptions::Method, Unwalked(Opt(&M::Interval))),
        In(&PartitionOptions::Sub, Opt(&M::Expr)),
        In(&PartitionOptions::Sub, Each(&M::ColumnNames)),
        In(&PartitionOptions::Sub, Unwalked(Opt(&M::Interval))),
        EachIn(&PartitionOptions::Definitions, In(&Def::Clause, Each(&C::Exprs)),
               In(&Def::Clause, common::ast::Rows(&C::Values)), Unwalked(Each(&Def::Options)),
               EachIn(&Def::Sub, Unwalked(Each(&SubDef::Options)))),
        Unwalked(Opt(&PartitionOptions::Table)));
  }
  // The checks the grammar runs on a new clause; completes Num of the clause
  // and of Sub.
  Status Validate();
  // No form changes the tree; the partition-table form fails with the
  // not-supported state on what it cannot print as written.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
