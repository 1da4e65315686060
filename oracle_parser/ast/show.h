// The SHOW statement.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/auth/auth.h"
#include "oracle_parser/ast/base.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/query_clauses.h"

namespace quorin::oracle_parser::ast {

enum ShowStmtType : int64_t {
  ShowNone = 0,
  ShowEngines,
  ShowDatabases,
  ShowTables,
  ShowTableStatus,
  ShowColumns,
  ShowWarnings,
  ShowCharset,
  ShowVariables,
  ShowStatus,
  ShowCollation,
  ShowCreateTable,
  ShowCreateView,
  ShowCreateUser,
  ShowCreateSequence,
  ShowGrants,
  ShowTriggers,
  ShowIndex,
  ShowCreateDatabase,
  ShowPrivileges,
  ShowErrors,
  ShowAnalyzeStatus,
};

class ShowStmt final : public NodeImpl<ShowStmt, DmlNode> {
 public:
  static constexpr NodeKind kKind = KindOf(kShowStmt);
  ShowStmtType Tp = ShowNone;
  std::string_view DBName;
  TableName* Table = nullptr;
  CIStr Partition;               // not printed
  ColumnName* Column = nullptr;  // not printed; walked
  CIStr IndexName;               // not printed
  int64_t Flag = 0;              // not printed
  bool Full = false;
  common::auth::UserIdentity* User = nullptr;
  List<common::auth::RoleIdentity*> Roles;
  // Roles was written (GRANTS ... USING), also when empty.
  bool RolesPresent = false;
  bool IfNotExists = false;
  bool Extended = false;               // not printed
  ast::Limit* Limit = nullptr;         // not printed; walked
  bool CountWarningsOrErrors = false;  // not printed
  bool GlobalScope = false;
  PatternLikeExpr* Pattern = nullptr;  // LIKE; its Pattern is printed
  ExprNode* Where = nullptr;

  // Limit is walked last; the user and roles are records that copies clone.
  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&ShowStmt::Table), Opt(&ShowStmt::Column), Opt(&ShowStmt::Pattern),
                      Opt(&ShowStmt::Where), Opt(&ShowStmt::Limit), EachIn(&ShowStmt::Roles));
  }
  // A type without a SHOW form fails with "Unknown ShowStmt type"; a form
  // without the table or user it names is not supported.
  Status Restore(RestoreCtx& ctx) override;
  Node* ShallowCopy(Arena& arena) const override;
};

}  // namespace quorin::oracle_parser::ast
