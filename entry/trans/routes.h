// Converter tables, parser wrappers and the dialect-pair routes.
//
// A route hands one parsed statement to the converter of its family, reads
// the converter's wishes from the conversion context and prints the converted
// tree with the pair's printing flags. The tables map a target dialect code
// to a route; they are constant and read without locks.
//
// The parsers and the converters of the converter list
// (common/convert/converter_list.h: Oracle to the Oracle, PostgreSQL and
// MySQL families, MySQL to the Oracle and MySQL families) are linked in and
// fixed in the tables; a row without an entry answers from a fixed stub: its
// route fails with state BVQ00004 and a detail naming the dialect pair, and
// an absent parser makes its wrapper answer the same kind of error. The
// PL/SQL converter is fixed in its route the same way. Tests
// put doubles in front of the fixed functions with RegisterParser,
// RegisterConverter and RegisterPlsqlConverter (null puts
// the fixed one back); registration is one atomic store and a lookup one
// atomic load.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/arena.h"
#include "common/ast/node.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/convert/entry.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "entry/trans/parameter.h"
#include "oracle_parser/convert2oracle/plconvert/remove_tablespace.h"

namespace re2 {
class RE2;
}

namespace quorin::oracle_parser::plsql::plpgsqltree {
// The parsed PL/SQL block as the PL/SQL converter takes it (defined by the
// PL/SQL statement tree package).
struct PLpgStatement;
}  // namespace quorin::oracle_parser::plsql::plpgsqltree

namespace quorin::entry::trans {

using common::Arena;
using oracle_parser::plsql::plpgsqltree::PLpgStatement;

// ---- parsers ----------------------------------------------------------------

// What a parser gives for one text: statements in text order (made in the
// arena), warnings, and the first error.
struct ParseOutput {
  std::vector<common::ast::StmtNode*> Stmts;
  std::vector<std::string> Warnings;
  Error Err;
};
// What a parse reads of the request besides its text.
struct ParseOptions {
  uint64_t Handle = 0;         // the session
  bool QQuoteStrings = false;  // Oracle text reads q'[...]' strings
  int32_t Target = 0;          // the target's code (0 unknown): a MySQL parser's row
};
// The options of the request's session and target.
ParseOptions ParseOptionsOf(const VariableParameter& req);

using ParserFn = ParseOutput (*)(Arena& arena, std::string_view sql, const ParseOptions& opts);

using common::convert::kParserCount;
using common::convert::ParserId;

// Installs fn (null removes it).
void RegisterParser(ParserId id, ParserFn fn);
ParserFn RegisteredParser(ParserId id);

struct ParseResult {
  std::vector<common::ast::StmtNode*> Stmts;
  Error Err;
};

// The parser wrappers: run the parser, log its warnings, pass on statements
// and error. An unexpected failure inside the parser is logged and answered
// with no statements and no error (a parse failure for every handler).
ParseResult OracleParser(Arena& arena, std::string_view sql, const ParseOptions& opts);
ParseResult MySqlParser(Arena& arena, std::string_view sql, const ParseOptions& opts);
ParseResult MysqlParserUsingOracle(Arena& arena, std::string_view sql, const ParseOptions& opts);

// ---- converters -------------------------------------------------------------

// Converters have the one entry shape of their packages; a route reads the
// output's Ctx only when its entry of the route table says its converter has
// a context (Oracle2Oracle, MySQL2OracleUsingOracle, MySQL2MySQLUsingOracle;
// MySql2Mysql reads only Ctx.ReturnSourceSql), and what else it does (names
// of any character, a bind order answered, a text only) by its options.
using common::convert::ConvertOutput;
using common::convert::ConvertRequest;
using ConverterFn = common::convert::ConvertEntry;

// One per converter of the converter list; each has one route (RouteOf):
// its entry of the route table in routes.cc, or the plain route.
using common::convert::ConverterId;
using common::convert::kConverterCount;

// What a converter of the route is given for req: its target's row (by code,
// or by name when the code is 0), names and codes.
ConvertRequest ConvertRequestOf(const VariableParameter& req);

// The converter of the list linked into the library, or null while it is not
// written.
ConverterFn BuiltinConverter(ConverterId id);

void RegisterConverter(ConverterId id, ConverterFn fn);
ConverterFn RegisteredConverter(ConverterId id);

// The context the PL/SQL converter is built with.
struct PlsqlConvertorContext {
  int64_t SourceDialectCode = 0;
  int64_t TargetDialectCode = 0;
  uint64_t DbTxHandler = 0;
};
// Converts the block and formats the converted block's tree into its text;
// new nodes and texts are made in arena (the request's).
using PlsqlConverterFn = Result<std::string> (*)(Arena& arena, const PlsqlConvertorContext& ctx,
                                                 PLpgStatement& stmt);
void RegisterPlsqlConverter(PlsqlConverterFn fn);
PlsqlConverterFn RegisteredPlsqlConverter();

// ---- routes -----------------------------------------------------------------

// A route's answer for one statement: the target text, the converted tree
// (none when the text is not a printed tree) and the failure.
struct RouteResult {
  std::string Text;
  common::ast::Node* Tree = nullptr;
  Error Err;
};

// The calling thread's kept buffer for a printed statement, or a new text:
// the printer writes into it, so a short answer takes no heap block. A
// caller that has copied the answer out hands its buffer back with
// KeepAnswerBuffer, which wipes it; a buffer not handed back is freed with
// its text as any other.
std::string TakeAnswerBuffer();
void KeepAnswerBuffer(std::string& text);
// Sets answer to text, in the kept buffer when answer has no room for it.
void SetAnswerText(std::string& answer, std::string_view text);

using Route = RouteResult (*)(Arena& arena, VariableParameter& req, common::ast::StmtNode* stmt);
using PlsqlRoute = RouteResult (*)(Arena& arena, VariableParameter& req, PLpgStatement& stmt);

// The route of a converter family, as its entry of the route table says. It
// prints with the request's RestoreFmt when not 0, else the pair's default.
RouteResult RunRoute(ConverterId id, Arena& arena, VariableParameter& req,
                     common::ast::StmtNode* stmt);
template <ConverterId id>
RouteResult RouteOf(Arena& arena, VariableParameter& req, common::ast::StmtNode* stmt) {
  return RunRoute(id, arena, req, stmt);
}

inline constexpr Route Oracle2Oracle = RouteOf<ConverterId::OracleToOracle>;
inline constexpr Route Oracle2Postgres = RouteOf<ConverterId::OracleToPostgres>;
inline constexpr Route Oracle2MySQL = RouteOf<ConverterId::OracleToMySQL>;
inline constexpr Route MySQL2OracleUsingOracle = RouteOf<ConverterId::MySQLToOracle>;
inline constexpr Route MySQL2MySQLUsingOracle = RouteOf<ConverterId::MySQLToMySQL>;
// Answers only a text (Tree stays none).
inline constexpr Route MySql2Mysql = RouteOf<ConverterId::LegacyMySQLToMySQL>;
// The PL/SQL converter linked in, unless a double is registered.
RouteResult OraclePLSQL2OraclePLSQL(Arena& arena, VariableParameter& req, PLpgStatement& stmt);

using oracle_parser::convert2oracle::plconvert::RemoveTablespace;

// ---- tables -----------------------------------------------------------------

// A map from target dialect code (1 to 24) to a route.
template <class R>
class ConverterTable {
 public:
  struct Entry {
    int code;
    R route;
  };
  constexpr ConverterTable() = default;
  template <size_t N>
  constexpr explicit ConverterTable(const Entry (&entries)[N]) {
    for (const Entry& e : entries) Set(e.code, e.route);
  }
  // The route of code, or null.
  constexpr R Find(int64_t code) const {
    return code >= 0 && code < static_cast<int64_t>(slots_.size()) ? slots_[code] : nullptr;
  }
  // A code given twice does not compile in a constant table.
  constexpr void Set(int code, R route) {
    if (slots_.at(static_cast<size_t>(code)) != nullptr) throw "two routes for one target code";
    slots_[static_cast<size_t>(code)] = route;
  }

 private:
  std::array<R, 25> slots_{};
};

// The route of each converter, by ConverterId.
inline constexpr Route kConverterRoutes[] = {
#define QUORIN_CONVERTER_ROUTE(id, ...) RouteOf<ConverterId::id>,
    QUORIN_CONVERTERS(QUORIN_CONVERTER_ROUTE)
#undef QUORIN_CONVERTER_ROUTE
};

// The routes of the converters whose source text parser reads, keyed by
// the converters' targets.
constexpr ConverterTable<Route> RoutesOf(ParserId parser) {
  ConverterTable<Route> table;
  for (const common::convert::ConverterRow& row : common::convert::Converters) {
    if (row.Parser != parser) continue;
    for (common::constant::DbType code : row.Targets) {
      table.Set(code, kConverterRoutes[static_cast<size_t>(row.Id)]);
    }
  }
  return table;
}

inline constexpr ConverterTable<Route> OracleConverters = RoutesOf(ParserId::Oracle);
inline constexpr ConverterTable<Route> MysqlUsingOracleConverters =
    RoutesOf(ParserId::MySQLUsingOracle);
inline constexpr ConverterTable<Route> MysqlConverters = RoutesOf(ParserId::LegacyMySQL);

inline constexpr ConverterTable<PlsqlRoute> OracleplsqlConverters({
    {common::constant::OCEAN_BASE_ORACLE, OraclePLSQL2OraclePLSQL},
    {common::constant::GAUSSDB_ORACLE, OraclePLSQL2OraclePLSQL},
    {common::constant::TDSQL_PG_ORACLE, OraclePLSQL2OraclePLSQL},
});

// ---- process-wide values made at load time ------------------------------------

// "sysdate", "listagg", "max", "min".
const std::unordered_set<std::string_view>& NonDeterministicFunction();
// The skip comment "/*skipTransform*/" in any letter case.
const re2::RE2& ignoreTrans();
// Patterns of the MySQL CREATE TABLE test: block comments, "--" and "#"
// comments, and CREATE [TEMPORARY] TABLE at the start.
const re2::RE2& reMultiLine();
const re2::RE2& reSingleLine1();
const re2::RE2& reSingleLine2();
const re2::RE2& reCreateTable();

// ---- helpers shared with the driver -------------------------------------------

// A copy of req for logs: SQL passwords in its texts are masked (in a PL/SQL
// block's literals too).
VariableParameter MaskedForLog(const VariableParameter& req);

// What an unexpected failure (a caught C++ exception) carried.
struct Failure {
  enum class Kind : uint8_t {
    // An error value: quorin::Error, a std::exception or a thrown text. A
    // thrown exception is a broken invariant, never a business state.
    Value,
    Other,  // anything else
  };
  Kind kind = Kind::Other;
  Error err;         // the error value (Kind::Value)
  std::string text;  // the message, the error's text, or a description
};
// Describes the exception being handled; call only inside a catch block.
Failure CurrentFailure();

}  // namespace quorin::entry::trans
