#include "oracle_parser/ast/ddl_comments.h"

#include <gtest/gtest.h>

#include "oracle_parser/ast/test_util.h"

namespace quorin::oracle_parser::ast {
namespace {

class CommentsTest : public testing::AstTest {
 protected:
  CommentStmt* stmt(ObjectTypeType tp, std::string_view name, std::string_view text,
                    TableName* t = nullptr) {
    auto* c = make<CommentStmt>();
    c->ObjectType = tp;
    // table.column as the parser holds it: a qualified column.
    auto* named = col(name.substr(name.find('.') + 1));
    if (auto dot = name.find('.'); dot != std::string_view::npos) {
      named->Name->Table = id(name.substr(0, dot));
    }
    c->Node = named;
    c->Comment = text;
    c->TableName = t;
    return c;
  }
  ColumnComment* colComment(std::string_view name, ExprNode* e) {
    auto* c = make<ColumnComment>();
    c->ColumnName = col(name)->Name;
    c->Comment = make<ColumnOption>();
    c->Comment->Tp = ColumnOptionComment;
    c->Comment->Expr = e;
    return c;
  }
};

TEST_F(CommentsTest, Printing) {
  auto* all = make<Comment>();
  all->TableName = table("t");
  all->TableComment = make<TableOption>();
  all->TableComment->Tp = TableOptionComment;
  all->TableComment->StrValue = "tt";
  all->ColumnComment = list<ColumnComment>({colComment("c", text("'cc'"))});
  auto* withConstraint = make<Comment>();
  withConstraint->TableName = table("t");
  withConstraint->ConstraintComment =
      list<CommentStmt>({stmt(ObjectTypeConstraint, "ck", "x", table("t"))});
  auto* empty = make<Comment>();
  empty->TableName = table("t");
  auto* on = make<SetIdentityInsertStmt>();
  on->Table = table("t");
  on->IdentityOn = true;
  on->ReplaceNull = true;
  auto* off = make<SetIdentityInsertStmt>();
  off->Table = table("t");
  off->ReplaceNull = true;
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {stmt(ObjectTypeColumn, "t.c", "x"), "COMMENT ON COLUMN t.c IS 'x'"},
      {stmt(ObjectTypeConstraint, "ck", "x", table("t")), "COMMENT ON CONSTRAINT ck ON t IS 'x'"},
      {stmt(ObjectTypeConstraint, "ck", "x"), "COMMENT ON CONSTRAINT ck IS 'x'"},
      {stmt(ObjectTypeTable, "t", "a'b", table("t")), "COMMENT ON TABLE t IS 'a''b'"},
      {all, ";COMMENT ON TABLE t IS 'tt';COMMENT ON COLUMN t.c IS 'cc'"},
      {withConstraint, ";COMMENT ON CONSTRAINT ck ON t IS 'x'"},
      {empty, ""},
      {colComment("c", text("'cc'")), ""},
      {on, "SET IDENTITY_INSERT t ON WITH REPLACE NULL"},
      {off, "SET IDENTITY_INSERT t OFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(c.n), c.want);
}

TEST_F(CommentsTest, Failures) {
  auto* noTable = make<Comment>();
  noTable->TableComment = make<TableOption>();
  auto* badColumn = make<Comment>();
  badColumn->TableName = table("t");
  badColumn->ColumnComment = list<ColumnComment>({colComment("c", failing("boom"))});
  auto* noComment = make<Comment>();
  noComment->TableName = table("t");
  noComment->ColumnComment = list<ColumnComment>({colComment("c", nullptr)});
  struct Case {
    Node* n;
    std::string want;
  } cases[] = {
      {stmt(static_cast<ObjectTypeType>(8), "x", "y"),
       "An error occurred while restore CommentStmt.ObjectType: Unsupported object type"},
      {make<SetIdentityInsertStmt>(), "SetIdentityInsertStmt.Table is nil"},
      {noTable, "An error occurred while restore CreateTableStmt.TableName: "},
      {badColumn, "An error occurred while restore ColumnName COMMENT Expr: boom"},
      {noComment, "An error occurred while restore ColumnName COMMENT Expr: "},
  };
  for (const Case& c : cases) {
    std::string err = printError(c.n);
    EXPECT_EQ(err.rfind(c.want, 0), 0u) << err;
  }
}

}  // namespace
}  // namespace quorin::oracle_parser::ast
