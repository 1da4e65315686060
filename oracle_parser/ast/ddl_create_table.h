// CREATE TABLE with the statements converters attach to it, CREATE INDEX and
// the index attributes.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/hints.h"
#include "oracle_parser/ast/partition.h"
#include "oracle_parser/ast/table_options.h"

namespace quorin::oracle_parser::ast {

enum TableSpaceOptType : int64_t {
  TableSpaceOptTypeNone = 0,
  TableSpaceOptTypeLocal,
  TableSpaceOptTypeGlobal,
};

// TABLESPACE name [LOCAL|GLOBAL] of an index.
// Nothing when the name is empty.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TableSpaceOpt, TableSpaceOpt, DdlShapeTypes)

enum IndexRelationClauseKey : int64_t {
  IndexRelationClauseKeyDefault = 0,
  IndexRelationClauseKeyLogging,
  IndexRelationClauseKeyNoLogging,
  IndexRelationClauseKeyLocal,
  IndexRelationClauseKeyGlobal,
  IndexRelationComputeStatistics,
  IndexRelationUsable,
  IndexRelationUnUsable,
  IndexRelationDeferred,
  IndexRelationImmediate,
  IndexRelationReverse,
};

// The Oracle attributes after an index's column list.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(IndexRelationClause, IndexRelationClause, DdlShapeTypes)

enum IndexKeyType : int64_t {
  IndexKeyTypeNone = 0,
  IndexKeyTypeUnique,
  IndexKeyTypeBitMap,
};

// CREATE [UNIQUE|BITMAP] INDEX [schema.]name ON table [alias] (parts) attributes.
class CreateIndexStmt final
    : public common::ast::CreateIndexStmtShape<CreateIndexStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateIndexStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(HintSlot(&CreateIndexStmt::TableHints), Opt(&CreateIndexStmt::Table),
                              Each(&CreateIndexStmt::IndexPartSpecifications),
                              Unwalked(Opt(&CreateIndexStmt::IndexRelationClause)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// The LIKE ... INCLUDING ALL form of a copied table. It has no walk of its own.
// " ( like name including all ) ".
QUORIN_DECLARE_PRINTED_SHAPE_NODE(LikeIncludingAll, LikeIncludingAll)

enum TemporaryKeyword : int64_t {
  TemporaryNone = 0,
  TemporaryGlobal,
  TemporaryLocal,
  TemporaryPrivate,
};

// CREATE TABLE; with SetIdentityInsertStmt set, a DM anonymous block that
// runs the statement and the SET IDENTITY_INSERT statement.
class CreateTableStmt final
    : public common::ast::CreateTableStmtShape<CreateTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCreateTableStmt);
  ast::Comment* Comment = nullptr;
  List<CreateIndexStmt*> CreateIndexStmts;
  ast::SetIdentityInsertStmt* SetIdentityInsertStmt = nullptr;
  bool WithSlash = false;

  // The hints first, the query and the partitioning before the options; the
  // attached statements are owned but not walked.
  static constexpr auto ChildSlots() {
    using S = CreateTableStmt;
    return common::ast::Tuple(
        HintSlot(&S::TableHints), Opt(&S::Table), Opt(&S::ReferTable), Each(&S::Cols),
        Each(&S::Constraints), Opt<ResultSetNode>(&S::Select), Opt(&S::Partition),
        Each(&S::Options), Unwalked(Opt(&S::LikeIncludingAll)), Unwalked(Opt(&S::Comment)),
        Unwalked(Each(&S::CreateIndexStmts)), Unwalked(Opt(&S::SelectSetValStmt)),
        Unwalked(Opt(&S::SetIdentityInsertStmt)));
  }
  Status Restore(RestoreCtx& ctx) override;

 private:
  Status restoreBlock(RestoreCtx& ctx);
  Status restoreTable(RestoreCtx& ctx);
};

}  // namespace quorin::oracle_parser::ast
