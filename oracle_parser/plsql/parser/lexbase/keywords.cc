/*
 * Maps PL/SQL keywords to token ids through one constant table. GetKeywordID searches that table
 * by bisection, so a word out of order could become unfindable; Keywords exposes the same words in
 * the same order, without their ids. Matching is by exact bytes, so the caller has to lower the
 * case of a word before the lookup.
 */
#include "oracle_parser/plsql/parser/lexbase/keywords.h"

#include <algorithm>
#include <array>

namespace quorin::oracle_parser::plsql::parser::lexbase {

namespace {

// One row of the table. The order is plain byte order, in which the underscore comes before the
// lower-case letters: return_query therefore stands before returned_sqlstate. The array size must
// equal the number of rows, because missing ones would be filled with empty words at the end and
// break the sorting.
struct Entry {
  std::string_view word;
  // The token the grammar sees; for null it is NULL_P, as NULL itself is a standard macro.
  int32_t id;
};

// Sorted by word for binary search.
constexpr std::array<Entry, 144> kTable = {{
    {"absolute", ABSOLUTE},
    {"after", AFTER},
    {"alias", ALIAS},
    {"all", ALL},
    {"and", AND},
    {"array", ARRAY},
    {"as", AS},
    {"assert", ASSERT},
    {"backward", BACKWARD},
    {"before", BEFORE},
    {"begin", BEGIN},
    {"body", BODY},
    {"by", BY},
    {"call", CALL},
    {"case", CASE},
    {"chain", CHAIN},
    {"close", CLOSE},
    {"collate", COLLATE},
    {"column", COLUMN},
    {"column_name", COLUMN_NAME},
    {"commit", COMMIT},
    {"constant", CONSTANT},
    {"constraint", CONSTRAINT},
    {"constraint_name", CONSTRAINT_NAME},
    {"continue", CONTINUE},
    {"create", CREATE},
    {"current", CURRENT},
    {"cursor", CURSOR},
    {"datatype", DATATYPE},
    {"debug", DEBUG},
    {"declare", DECLARE},
    {"default", DEFAULT},
    {"delete", DELETE},
    {"detail", DETAIL},
    {"diagnostics", DIAGNOSTICS},
    {"do", DO},
    {"dump", DUMP},
    {"each", EACH},
    {"else", ELSE},
    {"elsif", ELSIF},
    {"end", END},
    {"end_case", END_CASE},
    {"end_if", END_IF},
    {"errcode", ERRCODE},
    {"error", ERROR},
    {"exception", EXCEPTION},
    {"exception_init", EXCEPTION_INIT},
    {"execute", EXECUTE},
    {"exit", EXIT},
    {"fetch", FETCH},
    {"first", FIRST},
    {"for", FOR},
    {"foreach", FOREACH},
    {"forward", FORWARD},
    {"from", FROM},
    {"function", FUNCTION},
    {"get", GET},
    {"hint", HINT},
    {"if", IF},
    {"immediate", IMMEDIATE},
    {"import", IMPORT},
    {"in", IN},
    {"index", INDEX},
    {"info", INFO},
    {"inout", INOUT},
    {"insert", INSERT},
    {"instead", INSTEAD},
    {"into", INTO},
    {"is", IS},
    {"last", LAST},
    {"log", LOG},
    {"loop", LOOP},
    {"merge", MERGE},
    {"message", MESSAGE},
    {"message_text", MESSAGE_TEXT},
    {"move", MOVE},
    {"new", NEW},
    {"next", NEXT},
    {"no", NO},
    {"no_scroll", NO_SCROLL},
    {"not", NOT},
    {"notice", NOTICE},
    {"null", NULL_P},
    {"of", OF},
    {"old", OLD},
    {"on", ON},
    {"open", OPEN},
    {"option", OPTION},
    {"or", OR},
    {"out", OUT},
    {"package", PACKAGE},
    {"perform", PERFORM},
    {"pg_context", PG_CONTEXT},
    {"pg_datatype_name", PG_DATATYPE_NAME},
    {"pg_exception_context", PG_EXCEPTION_CONTEXT},
    {"pg_exception_detail", PG_EXCEPTION_DETAIL},
    {"pg_exception_hint", PG_EXCEPTION_HINT},
    {"pragma", PRAGMA},
    {"print_strict_params", PRINT_STRICT_PARAMS},
    {"prior", PRIOR},
    {"procedure", PROCEDURE},
    {"query", QUERY},
    {"raise", RAISE},
    {"record", RECORD},
    {"ref", REF},
    {"referencing", REFERENCING},
    {"relative", RELATIVE},
    {"replace", REPLACE},
    {"return", RETURN},
    {"return_next", RETURN_NEXT},
    {"return_query", RETURN_QUERY},
    {"returned_sqlstate", RETURNED_SQLSTATE},
    {"returning", RETURNING},
    {"reverse", REVERSE},
    {"rollback", ROLLBACK},
    {"row", ROW},
    {"row_count", ROW_COUNT},
    {"rowtype", ROWTYPE},
    {"schema", SCHEMA},
    {"schema_name", SCHEMA_NAME},
    {"scroll", SCROLL},
    {"select", SELECT},
    {"slice", SLICE},
    {"sqlstate", SQLSTATE},
    {"stacked", STACKED},
    {"strict", STRICT},
    {"table", TABLE},
    {"table_name", TABLE_NAME},
    {"then", THEN},
    {"to", TO},
    {"trigger", TRIGGER},
    {"type", TYPE},
    {"update", UPDATE},
    {"upsert", UPSERT},
    {"use_column", USE_COLUMN},
    {"use_variable", USE_VARIABLE},
    {"using", USING},
    {"variable_conflict", VARIABLE_CONFLICT},
    {"varray", VARRAY},
    {"varying", VARYING},
    {"warning", WARNING},
    {"when", WHEN},
    {"while", WHILE},
    {"with", WITH},
}};

}  // namespace

std::span<const std::string_view> Keywords() {
  // Built once, on the first call, and kept for the life of the program, so the returned span
  // never dangles. The views point at the string literals of kTable, so no text is copied.
  static const std::array<std::string_view, kTable.size()> words = [] {
    std::array<std::string_view, kTable.size()> w{};
    for (size_t i = 0; i < kTable.size(); ++i) w[i] = kTable[i].word;
    return w;
  }();
  return words;
}

int32_t GetKeywordID(std::string_view s) {
  // The shortest keywords have 2 characters and the longest, pg_exception_context, has 20, so
  // other lengths skip the search. A new keyword outside this range needs the bounds changed too,
  // or it will never be found.
  if (s.size() < 2 || s.size() > 20) return IDENT;
  // Finds the first row whose word is not less than s, which is not yet a match.
  auto it = std::lower_bound(kTable.begin(), kTable.end(), s,
                             [](const Entry& e, std::string_view w) { return e.word < w; });
  // For begins the search stops at body, the next word in order, and the comparison rejects it. A
  // word that sorts after with, such as xor, reaches the end, which must be tested before it is
  // dereferenced.
  if (it == kTable.end() || it->word != s) return IDENT;
  return it->id;
}

}  // namespace quorin::oracle_parser::plsql::parser::lexbase
