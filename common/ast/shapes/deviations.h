// The nodes of a name two trees share that each tree declares itself, with
// the reason (shared_names.h checks the list against the trees).
#pragma once

#include <string_view>

namespace quorin::common::ast::shared {

struct Deviation {
  std::string_view tree;  // the tree's TreeId name
  std::string_view name;
  std::string_view why;
};

inline constexpr std::string_view kDropOneTable = "drops one table (Table), the MySQL trees a list";
inline constexpr std::string_view kDropTableList =
    "drops a list of tables (Tables), the Oracle and PostgreSQL trees one";

inline constexpr std::string_view kRecordPointers =
    "holds its user and role records by pointer, the MySQL trees by value";

inline constexpr std::string_view kOwnMergePrinting =
    "printed with this tree's own error texts; the shared MERGE printer's flags do not fit it";

inline constexpr std::string_view kMySqlAccountRecords =
    "its account records are the tree's own types, and the MySQL trees' options differ";

// clang-format off
inline constexpr Deviation kDeviations[] = {
    {"MySql", "AlterUserStmt", kMySqlAccountRecords},
    {"MySqlOutput", "AlterUserStmt", kMySqlAccountRecords},
    {"Oracle", "AlterUserStmt", kRecordPointers},
    {"MySqlOutput", "Assignment", "column = value only: no column list and no fixed action text"},
    {"Postgres", "CommitStmt", "carries the WORK and CHAIN words of PostgreSQL's COMMIT"},
    {"MySqlOutput", "CreateIndexStmt",
     "names its index as plain text and has IF NOT EXISTS, index options and LOCK/ALGORITHM"},
    {"MySql", "CreateUserStmt", kMySqlAccountRecords},
    {"MySqlOutput", "CreateUserStmt", kMySqlAccountRecords},
    {"Oracle", "CreateUserStmt", kRecordPointers},
    {"Postgres", "DeleteStmt", "no result-set trait, no hints, partition or RETURNING"},
    {"MySqlOutput", "DeleteTableList", "holds table sources, not table names with one alias"},
    {"MySqlOutput", "DropIndexStmt",
     "names its index as plain text and has the LOCK and ALGORITHM clauses"},
    {"MySql", "DropTableStmt", kDropTableList},
    {"MySqlOutput", "DropTableStmt", kDropTableList},
    {"Oracle", "DropTableStmt", kDropOneTable},
    {"Postgres", "DropTableStmt", kDropOneTable},
    {"MySql", "DropTriggerStmt",
     "names the trigger by a table name node, the Oracle tree by schema and name"},
    {"Oracle", "DropTriggerStmt",
     "names the trigger by schema and name, the MySQL tree by a table name node"},
    {"Oracle", "DropUserStmt", kRecordPointers},
    {"Oracle", "ExplainStmt", "holds its statement as a StmtNode*, the MySQL trees as a Node*"},
    {"Postgres", "FuncCallExpr",
     "a call by name only: no JSON arguments, DISTINCT or CONVERT ... USING"},
    {"Postgres", "FuncCastExpr", "holds its type record by pointer, copied with the node"},
    {"Oracle", "GrantRoleStmt", kRecordPointers},
    {"Oracle", "GrantStmt", kRecordPointers},
    {"MySqlOutput", "InsertStmt",
     "no result-set trait; has ON CONFLICT, partition names and the Present flags of its lists"},
    {"Postgres", "InsertStmt", "no hints, partition or RETURNING; its partition names are a list"},
    {"MySqlOutput", "MergeClause", kOwnMergePrinting},
    {"MySqlOutput", "MergeInsertClause", kOwnMergePrinting},
    {"MySqlOutput", "MergeStmt", "its USING alias is a CIStr, the shape's a CIStrPro"},
    {"MySqlOutput", "MergeUpdateClause", kOwnMergePrinting},
    {"Postgres", "PartitionOptions",
     "holds its method by value and PostgreSQL's partition records; walks the bounds in them"},
    {"Oracle", "PrivElem", "its privilege starts at USAGE, the MySQL trees' at no privilege"},
    {"MySqlOutput", "RenameTableStmt", "renames a list of table pairs (TableToTable)"},
    {"MySqlOutput", "ReturningClause",
     "returns select fields, without the RETURN form and the parsed target names"},
    {"Oracle", "RevokeRoleStmt", kRecordPointers},
    {"Oracle", "RevokeStmt", kRecordPointers},
    {"Postgres", "SelectStmt",
     "a CTE statement (kTraitCteCrud) without hints, with its own options record"},
    {"Oracle", "SetDefaultRoleStmt", kRecordPointers},
    {"Postgres", "SetOprStmt", "a CTE statement (kTraitCteCrud) with IsAllDual"},
    {"Oracle", "SetRoleStmt", kRecordPointers},
    {"Oracle", "TableOptimizerHint",
     "prints with its own checks (no */ or /* in a hint) and copies its tables' partition lists"},
    {"Oracle", "TrueExpr",
     "one node shared by every request: immutable (kTraitImmutable), walked as an inert leaf"},
    {"Postgres", "UpdateStmt", "no result-set trait, no hints, FROM or RETURNING"},
    {"Oracle", "UserToUser", kRecordPointers},
};
// clang-format on

}  // namespace quorin::common::ast::shared
