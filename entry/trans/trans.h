// The request driver: the one road of every translation.
//
// TransformPro resolves the session of a request, optionally splits an Oracle
// script into its statements, and hands each statement to TransformProSingle,
// which answers the pass-through cases without parsing (same dialect, skip
// comment, PROMPT line, fallback SQL map) and routes the rest to the handler
// of the source dialect.
//
// The Oracle handlers are linked in; the MySQL one is not there yet and
// answers with state BVQ00004 naming the dialect pair. Tests put doubles in
// front of them with RegisterSourceHandler (null puts the fixed one back). The driver runs every
// handler under its stage recovery (RunStage), so an exception thrown below a handler becomes an
// answer and never reaches the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <utility>

#include "common/errors/error.h"
#include "entry/trans/parameter.h"

namespace quorin::entry::trans {

// A source-dialect handler: fills the answer (state, message, target text)
// and returns an error value only for the log.
using SourceHandler = Status (*)(ReturnParameter& answer, VariableParameter& req);

enum class SourceHandlerId : uint8_t {
  Oracle,       // Oracle SQL text
  OraclePLSQL,  // a PL/SQL block
  MySQL,        // MySQL text (chooses its parser; see RunStage)
};
inline constexpr size_t kSourceHandlerCount = 3;

// Installs fn (null puts the stand-in back).
void RegisterSourceHandler(SourceHandlerId id, SourceHandler fn);
SourceHandler RegisteredSourceHandler(SourceHandlerId id);

// The handlers as the driver calls them: the registered function under its
// stage recovery (Oracle2Any, OraclePLSQL2Any; the MySQL handler picks the
// recovery of the parser it uses itself and is only guarded here).
Status ConvertOracle2Any(ReturnParameter& answer, VariableParameter& req);
Status ConvertOraclePLSQL2Any(ReturnParameter& answer, VariableParameter& req);
Status ConvertMySQL2Any(ReturnParameter& answer, VariableParameter& req);

// The stages whose unexpected failures are turned into answers.
enum class Stage : uint8_t {
  Oracle2Any,                  // common behaviour, "ConvertOracle2Any"
  OraclePLSQL2Any,             // common behaviour, "ConvertOraclePLSQL2Any"
  MySQL2AnyUsingOracleParser,  // common behaviour, "ConvertMySQL2AnyUsingOracleParser"
  MySQL2AnyUsingMySQLParser,   // own behaviour, "ConvertMySQL2Any"
};

// Runs body; an exception it throws sets the answer's state and message by
// the stage's rules (the target text is left as it was) and becomes the
// returned error.
template <class F>
Status RunStage(Stage stage, ReturnParameter& answer, const VariableParameter& req, F&& body);

ReturnParameter TransformPro(VariableParameter& req);
ReturnParameter TransformProMulti(VariableParameter& req);
ReturnParameter TransformProSingle(VariableParameter& req);

// The slow and large SQL warnings of one statement.
void printSlowSQlLog(std::chrono::steady_clock::time_point start, const VariableParameter& req,
                     const ReturnParameter& answer);

namespace detail {
// startsWithIgnoreCaseAndSpace without its first-letter test.
bool startsWithFoldedAfterSpace(std::string_view text, std::string_view prefix);
}  // namespace detail

// Whether text, after leading Unicode white space, begins with prefix under
// simple case folding; only prefix's length in bytes is compared.
inline bool startsWithIgnoreCaseAndSpace(std::string_view text, std::string_view prefix) {
  // Most texts start with an ASCII letter other than the prefix's: no scan.
  if (!text.empty() && !prefix.empty()) {
    const auto c = static_cast<unsigned char>(text[0]);
    const auto p = static_cast<unsigned char>(prefix[0]);
    auto lower = [](unsigned char x) { return x >= 'A' && x <= 'Z' ? x + ('a' - 'A') : x; };
    const bool space = c == ' ' || (c >= '\t' && c <= '\r');
    if (c < 0x80 && p < 0x80 && !space && lower(c) != lower(p)) return false;
  }
  return detail::startsWithFoldedAfterSpace(text, prefix);
}

namespace detail {
// Sets the answer from the exception being handled; call only in a catch block.
Status recoverStage(Stage stage, ReturnParameter& answer, const VariableParameter& req);
}  // namespace detail

template <class F>
Status RunStage(Stage stage, ReturnParameter& answer, const VariableParameter& req, F&& body) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return detail::recoverStage(stage, answer, req);
  }
}

}  // namespace quorin::entry::trans
