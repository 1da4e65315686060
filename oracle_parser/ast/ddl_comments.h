// COMMENT ON, the comments printed after CREATE TABLE and SET IDENTITY_INSERT.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/enums.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/ast/table_options.h"

namespace quorin::oracle_parser::ast {

// The kind of object a COMMENT, GRANT or REVOKE statement names.
QUORIN_OBJECT_TYPE_TYPE_ENUM()

// The object kind's keyword; a kind without one fails with "Unsupported object type".
Status Restore(ObjectTypeType t, RestoreCtx& ctx);

// COMMENT ON <type> <name> [ON <table>] IS '<comment>'.
class CommentStmt final : public common::ast::CommentStmtShape<CommentStmt, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kCommentStmt);
  ObjectTypeType ObjectType = ObjectTypeNone;
  Status Restore(RestoreCtx& ctx) override;
};

// A column comment moved out of its column definition.
class ColumnComment final : public common::ast::ColumnCommentShape<ColumnComment, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kColumnComment);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&ColumnComment::ColumnName), Opt(&ColumnComment::Comment));
  }
  // Prints nothing: Comment prints the item.
  Status Restore(RestoreCtx& ctx) override;
};

// The COMMENT statements printed after a CREATE TABLE, each opened by ";".
class Comment final : public common::ast::CommentShape<Comment, DdlShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kComment);

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&Comment::TableName), Opt(&Comment::TableComment),
                              Each(&Comment::ColumnComment), Each(&Comment::ConstraintComment));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// SET IDENTITY_INSERT <table> ON [WITH REPLACE NULL] | OFF.
class SetIdentityInsertStmt final : public NodeImpl<SetIdentityInsertStmt, DdlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kSetIdentityInsertStmt);
  TableName* Table = nullptr;
  bool IdentityOn = false;
  bool ReplaceNull = false;

  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Opt(&SetIdentityInsertStmt::Table));
  }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::oracle_parser::ast
