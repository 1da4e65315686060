// LOCK TABLE, LOCK / UNLOCK TABLES, COMMENT ON, TRUNCATE TABLE and the
// anonymous block of the MySQL tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "common/ast/shapes/table_stmts.h"
#include "common/model/model.h"
#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/ddl_columns.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/hints.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/table_options.h"

namespace quorin::mysql_parser::oracle_parser::ast {

QUORIN_USING_MODEL_LOCK_TABLE_MODES()

struct LockTable {
  ast::TableName* Table = nullptr;
};

// Oracle-style LOCK TABLE t, ... IN mode MODE [NOWAIT].
class LockTableStmt final : public common::ast::LockTableStmtShape<LockTableStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kLockTableStmt);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Deferred(Each(&LockTableStmt::TableHints)),
                              EachIn(&LockTableStmt::LockTables, Opt(&LockTable::Table)),
                              Unwalked(Opt(&LockTableStmt::WaitOrNot)));
  }
  // A mode above LockTableExclusive fails with the not-supported state.
  Status Restore(RestoreCtx& ctx) override;
};

using common::model::TableLockNone;
using common::model::TableLockRead;
using common::model::TableLockReadLocal;
using common::model::TableLockReadOnly;
using common::model::TableLockType;
using common::model::TableLockWrite;
using common::model::TableLockWriteLocal;

using common::ast::TableLock;

// MySQL LOCK TABLES, printed as one Oracle-style LOCK TABLE (one table only).
QUORIN_DECLARE_PRINTED_SHAPE_NODE(LockTablesStmt, LockTablesStmt, TableOptimizerHint)

QUORIN_DECLARE_PRINTED_SHAPE_NODE(UnlockTablesStmt, UnlockTablesStmt)

// COMMENT ON kind object IS 'text'.
class CommentStmt final : public common::ast::CommentStmtShape<CommentStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommentStmt);
  ObjectTypeType ObjectType = ObjectTypeNone;
  Status Restore(RestoreCtx& ctx) override;
};

// TRUNCATE TABLE; with entries in the table's TableList, one truncation per
// partition.
QUORIN_DECLARE_PRINTED_SHAPE_NODE(TruncateTableStmt, TruncateTableStmt, TableOptimizerHint)

// The COMMENT of one column of a CREATE TABLE.
class ColumnComment final : public common::ast::ColumnCommentShape<ColumnComment, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnComment);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Req(&ColumnComment::ColumnName), Opt(&ColumnComment::Comment));
  }
  // Prints nothing: Comment prints the column comments.
  Status Restore(RestoreCtx& ctx) override;
};

// The COMMENT statements a CREATE TABLE prints after itself, each opened by
// ";".
class Comment final : public common::ast::CommentShape<Comment, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kComment);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Req(&Comment::TableName), Opt(&Comment::TableComment),
                              Each(&Comment::ColumnComment), Each(&Comment::ConstraintComment));
  }
  // A column comment without its option or text fails through Absent.
  Status Restore(RestoreCtx& ctx) override;
};

// BEGIN ... END running each statement as quoted text (DM). A q'[...]' line
// whose text holds "]'" takes the '...' form; the '...' form doubles every
// quote of the text.
class AnonymousBlock final : public NodeImpl<AnonymousBlock, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kAnonymousBlock);
  List<StmtNode*> StmtNodeArray;
  bool IfExecImmediate = false;
  bool Ifq = false;
  // A line holding "/" after END;.
  bool IfNewLineBackSlash = false;

  // Every statement must come back from its walk as an ALTER TABLE
  // statement; any other answer, an absent statement or an Enter answer of
  // another type ends the walk with no node and not ok.
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        Strict(Each<KindFit<KindOf(kAlterTableStmt)>>(&AnonymousBlock::StmtNodeArray)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
