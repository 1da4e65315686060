// Data-changing and transaction statements of the PostgreSQL tree: INSERT,
// UPDATE, DELETE, the PostgreSQL-only UPDATE ... FROM ... RETURNING and
// WITH ... INSERT of a converted MERGE, their WITH clause, CALL and COMMIT.
#pragma once

#include <cstdint>
#include <tuple>

#include "common/ast/shapes/utility.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/convert2postgres/ast/base.h"
#include "oracle_parser/convert2postgres/ast/functions.h"
#include "oracle_parser/convert2postgres/ast/query.h"
#include "oracle_parser/convert2postgres/ast/tables.h"

namespace quorin::oracle_parser::convert2postgres::ast {

using common::dbbase::PriorityEnum;

// Column = Expr, or [Column] (Columns) = Expr (common/ast/shapes/dml.h); one
// with neither a column nor a column list fails with the not-supported state.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(Assignment, Assignment, DmlShapeTypes)

// The tables of a multi-table DELETE, joined by "," (common/ast/shapes/dml.h).
QUORIN_DECLARE_SHAPE_NODE(DeleteTableList, DmlShapeTypes)

// INSERT [INTO] t [(columns)] VALUES ... | query | SET ...; a query that is
// neither a query block nor a set operation fails.
class InsertStmt final : public NodeImpl<InsertStmt, DmlNode, kTraitResultSet> {
 public:
  static constexpr NodeKind kKind = KindOf(kInsertStmt);
  bool IsReplace = false;
  bool IgnoreErr = false;
  TableRefsClause* Table = nullptr;
  List<ColumnName*> Columns;
  List<List<ExprNode*>> Lists;
  List<Assignment*> Setlist;
  PriorityEnum Priority = common::dbbase::NoPriority;
  List<Assignment*> OnDuplicate;
  Node* Select = nullptr;  // a result set
  List<CIStr> PartitionNames;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt<ResultSetNode>(&InsertStmt::Select), Opt(&InsertStmt::Table),
                              Each(&InsertStmt::Columns), common::ast::Rows(&InsertStmt::Lists),
                              Each(&InsertStmt::Setlist), Each(&InsertStmt::OnDuplicate),
                              Data(&InsertStmt::PartitionNames));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class UpdateStmt final : public NodeImpl<UpdateStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kUpdateStmt);
  TableRefsClause* TableRefs = nullptr;
  ast::List<Assignment*> List;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  PriorityEnum Priority = common::dbbase::NoPriority;
  bool IgnoreErr = false;
  bool MultipleTable = false;
  WithClause* With = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&UpdateStmt::With), Opt(&UpdateStmt::TableRefs),
                              Each(&UpdateStmt::List), Opt(&UpdateStmt::Where),
                              Opt(&UpdateStmt::Order), Opt(&UpdateStmt::Limit));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class DeleteStmt final : public NodeImpl<DeleteStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kDeleteStmt);
  TableRefsClause* TableRefs = nullptr;
  DeleteTableList* Tables = nullptr;
  ExprNode* Where = nullptr;
  OrderByClause* Order = nullptr;
  ast::Limit* Limit = nullptr;
  PriorityEnum Priority = common::dbbase::NoPriority;
  bool IgnoreErr = false;
  bool Quick = false;
  bool IsMultiTable = false;
  bool BeforeFrom = false;
  WithClause* With = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&DeleteStmt::With), Opt(&DeleteStmt::TableRefs),
                              Opt(&DeleteStmt::Tables), Opt(&DeleteStmt::Where),
                              Opt(&DeleteStmt::Order), Opt(&DeleteStmt::Limit));
  }
  Status Restore(RestoreCtx& ctx) override;
};

class PgCommonTableExpression;

// The WITH clause of the PostgreSQL-only statements; the CTEs are edited in
// place by a walk, the list itself is not rewritten.
class PgWithClause final : public NodeImpl<PgWithClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kPgWithClause);
  bool IsRecursive = false;
  List<PgCommonTableExpression*> CTEs;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(common::ast::Unstored(Each(&PgWithClause::CTEs)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// name [(columns)] AS (statement): a query block, a set operation or a
// data-changing UPDATE; each is walked.
class PgCommonTableExpression final : public NodeImpl<PgCommonTableExpression> {
 public:
  static constexpr NodeKind kKind = KindOf(kPgCommonTableExpression);
  CIStr Name;
  Node* CrudStmt = nullptr;  // a CteCrudStmtNode
  List<CIStr> ColNameList;
  bool IsRecursive = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt<CteCrudStmtNode>(&PgCommonTableExpression::CrudStmt),
                              Data(&PgCommonTableExpression::ColNameList));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// UPDATE [ONLY] t SET c=e, ... [FROM s] [WHERE cond] [RETURNING f, ...].
class PgUpdateStmt final : public NodeImpl<PgUpdateStmt, DmlNode, kTraitCteCrud> {
 public:
  static constexpr NodeKind kKind = KindOf(kPgUpdateStmt);
  PgWithClause* With = nullptr;
  bool Only = false;
  TableRefsClause* TableRefs = nullptr;
  ast::List<Assignment*> List;
  TableRefsClause* From = nullptr;
  ExprNode* Where = nullptr;
  FieldList* Returning = nullptr;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&PgUpdateStmt::With), Opt(&PgUpdateStmt::TableRefs),
                              Each(&PgUpdateStmt::List), Opt(&PgUpdateStmt::From),
                              Opt(&PgUpdateStmt::Where), Opt(&PgUpdateStmt::Returning));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// WITH ... INSERT INTO t [AS x] [(columns)] query: the converted MERGE.
class MergeInsertStmt final : public NodeImpl<MergeInsertStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kMergeInsertStmt);
  PgWithClause* With = nullptr;
  TableSource* Table = nullptr;
  List<ColumnName*> Columns;
  Node* Select = nullptr;  // a result set

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&MergeInsertStmt::With), Opt(&MergeInsertStmt::Table),
                              Each(&MergeInsertStmt::Columns),
                              Opt<ResultSetNode>(&MergeInsertStmt::Select));
  }
  Status Restore(RestoreCtx& ctx) override;
};

QUORIN_DECLARE_PRINTED_SHAPE_NODE(CallStmt, CallStmt, FuncCallExpr)

class CommitStmt final : public NodeImpl<CommitStmt, StmtNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommitStmt);
  bool HasWork = false;
  bool Chain = false;
  bool NoChain = false;
  bool HasTransaction = false;

  static constexpr auto ChildSlots() { return NoChildren(); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::convert2postgres::ast

QUORIN_EXTERN_SHAPE(Assignment, quorin::oracle_parser::convert2postgres::ast, DmlShapeTypes)
QUORIN_EXTERN_SHAPE(DeleteTableList, quorin::oracle_parser::convert2postgres::ast, DmlShapeTypes)
