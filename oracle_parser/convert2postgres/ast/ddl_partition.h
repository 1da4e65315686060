// The PARTITION BY clause of the PostgreSQL tree: the method, the partitions
// and their bounds. A CREATE TABLE prints its partitions as tables of their
// own: CREATE TABLE t_p PARTITION OF t with the bound of p.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/model/model.h"
#include "oracle_parser/convert2postgres/ast/base.h"

namespace quorin::oracle_parser::convert2postgres::ast {

using common::model::PartitionType;

struct PartitionKeyAlgorithm {
  uint64_t Type = 0;
};

// A partitioning method: the word, then the key expression in parentheses
// or the key columns. It is walked by the clause that holds it.
struct PartitionMethod {
  PartitionType Tp{};
  bool Linear = false;
  ExprNode* Expr = nullptr;  // in this tree a column reference
  List<ColumnName*> ColumnNames;
  TimeUnitType Unit = TimeUnitInvalid;            // of SYSTEM_TIME
  uint64_t Limit = 0;                             // of SYSTEM_TIME
  uint64_t Num = 0;                               // PARTITIONS n; 0 when not stated
  PartitionKeyAlgorithm* KeyAlgorithm = nullptr;  // shared by copies

  Status Restore(RestoreCtx& ctx) const;
};

enum PartitionBoundKind : uint8_t {
  PartitionBoundNone = 0,
  PartitionBoundLessThan,
  PartitionBoundIn,
  PartitionBoundModulesRemainder,
};

// The bound of one partition; Kind says which fields count. The three kinds
// are the types below.
struct PartitionDefinitionClause {
  PartitionBoundKind Kind = PartitionBoundNone;
  // RANGE: one upper bound per key column, MAXVALUE when unset.
  List<ExprNode*> Exprs;
  // LIST: the rows of values; none is the default partition.
  List<List<ExprNode*>> Values;
  // HASH.
  int64_t ModulusNum = 0;
  int64_t RemainderNum = 0;

  // The bound in the ADD PARTITION form; no kind fails with the
  // not-supported state.
  Status restore(RestoreCtx& ctx) const;
};

struct PartitionDefinitionClauseLessThan : PartitionDefinitionClause {
  PartitionDefinitionClauseLessThan() { Kind = PartitionBoundLessThan; }
};
struct PartitionDefinitionClauseIn : PartitionDefinitionClause {
  PartitionDefinitionClauseIn() { Kind = PartitionBoundIn; }
};
struct PartitionDefinitionModulesRemainder : PartitionDefinitionClause {
  PartitionDefinitionModulesRemainder() { Kind = PartitionBoundModulesRemainder; }
};

struct PartitionDefinition {
  CIStrPro Name;
  PartitionDefinitionClause* Clause = nullptr;  // always set

  // PARTITION name and the bound, the ADD PARTITION form.
  Status Restore(RestoreCtx& ctx) const;
};

// PARTITION BY method ...; with definitions, ";" and one CREATE TABLE ...
// PARTITION OF statement per partition, then ";".
class PartitionOptions final : public NodeImpl<PartitionOptions> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionOptions);
  PartitionMethod Method;
  PartitionMethod* Sub = nullptr;
  List<PartitionDefinition*> Definitions;
  TableName* Table = nullptr;  // the partitioned table; required with definitions

  // The method's key, Sub's, then each definition's bound; the table is
  // owned but not walked.
  static constexpr auto ChildSlots() {
    using S = PartitionOptions;
    using M = PartitionMethod;
    using D = PartitionDefinition;
    using C = PartitionDefinitionClause;
    return common::ast::Tuple(In(&S::Method, Opt(&M::Expr)), In(&S::Method, Each(&M::ColumnNames)),
                              In(&S::Sub, Opt(&M::Expr)), In(&S::Sub, Each(&M::ColumnNames)),
                              EachIn(&S::Definitions, In(&D::Clause, Each(&C::Exprs)),
                                     In(&D::Clause, common::ast::Rows(&C::Values))),
                              Unwalked(Opt(&S::Table)));
  }
  // The partition column loses its table qualifier for good; the table's
  // name is swapped for each partition's and put back.
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast
