// Splits a script into the units its own client sends, as a migration team
// feeds a translator: SQL*Plus scripts (Oracle) and mysql client scripts.
//
// SQL*Plus: REM[ARK], PRO[MPT] and SET lines (but SET TRANSACTION, ROLE and
// CONSTRAINT[S]) and a "/" line are the client's and not sent; a statement
// ends at ";" or a "/" line and is sent without it; a PL/SQL unit (a block,
// or CREATE of a procedure, function, package, trigger or type) runs to its
// "/" line and is sent whole. A block whose statements are all plain DML
// (INSERT, UPDATE, DELETE, MERGE) is sent statement by statement; one with
// declarations, assignments or other statements is sent whole.
//
// mysql: DELIMITER lines are the client's; a statement ends at the current
// delimiter, which is not sent; comments are left out ("-- ", "#", "/* */")
// but executable comments and hints ("/*!", "/*+") are sent as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace samples {

struct Unit {
  std::string text;  // as sent
  int line = 0;      // of its first character in the script
  std::string kind;  // the statement kind (KindOf)
  bool plsql = false;
};

struct SqlPlusScript {
  // Statement by statement, plain DML blocks split.
  std::vector<Unit> units;
  // The PL/SQL units only, each whole (plain DML blocks too).
  std::vector<Unit> plsqlUnits;
};

SqlPlusScript SplitSqlPlus(std::string_view script);

std::vector<Unit> SplitMysql(std::string_view script);

// The statement's kind from its leading keywords: "CREATE TABLE", "INSERT",
// "COMMENT ON COLUMN", "BLOCK" for an anonymous block, and so on.
std::string KindOf(std::string_view statement);

}  // namespace samples
