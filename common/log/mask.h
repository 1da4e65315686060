// Masking of passwords in texts that are logged or echoed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::common::log {

inline constexpr std::string_view kPasswordMask = "******";

// Host input quoted in one log entry is cut to this many bytes.
inline constexpr size_t kLogQuoteLimit = 4096;

// True for a key or setting name that names a password: one that holds
// "password" or "passwd" in any letter case, or is "pwd".
bool IsPasswordName(std::string_view name);

// The text with the value of every member named like a password
// (IsPasswordName, at any depth) replaced by "******". Works on text that is not valid JSON as
// well: keys in double or single quotes or bare, followed by ":", are found
// by a scan, and an unterminated value is masked to the end of the text.
std::string MaskPasswordJSON(std::string_view text);

// The SQL text with every password masked: IDENTIFIED [WITH <plugin>] BY
// [PASSWORD | VALUES] <pw> [REPLACE <old>], IDENTIFIED WITH <plugin> AS
// <hash>, SET PASSWORD [FOR <user>] = <pw>, PASSWORD('<pw>') and CONNECT
// <user>/<pw>[@<db>]. Quoted passwords keep their quotes. Text inside
// literals and comments is left alone.
std::string MaskSQLPassword(std::string_view sql);

// The passwords of sql (those MaskSQLPassword masks, also in the statements
// its string literals hold, as EXECUTE IMMEDIATE runs them), each once.
std::vector<std::string> SecretsOfSQL(std::string_view sql);

// text (a message that quotes pieces of sql, such as a parse error) with
// every password of sql masked wherever it stands in text.
std::string MaskSecretsOfSQL(std::string_view text, std::string_view sql);

// The passwords of one request's SQL, for as long as the request runs on
// this thread: every log line the thread writes meanwhile has them masked,
// and MaskScopeSecrets masks them in an answer's message. Scopes nest; an
// inner one masks its outer ones' passwords too. Costs nothing for SQL
// without a password.
class SecretsScope {
 public:
  explicit SecretsScope(std::string_view sql);
  ~SecretsScope();
  SecretsScope(const SecretsScope&) = delete;
  SecretsScope& operator=(const SecretsScope&) = delete;

 private:
  void* outer_;
  void* mine_ = nullptr;
};

// Whether a SecretsScope of this thread holds a password.
bool ScopeHoldsSecrets();
// text with every password of this thread's scopes masked.
std::string MaskScopeSecrets(std::string_view text);

// text cut at kLogQuoteLimit bytes (on a character boundary) with the length
// of the whole input noted: "...(<total> bytes in all)"; total defaults to
// the text's own length.
std::string CutForLog(std::string_view text, size_t total = std::string_view::npos);

// What a log entry quotes of host input: masked, then cut.
std::string SQLForLog(std::string_view sql);
std::string JSONForLog(std::string_view json);
// Start-up options "k=v;k=v": the value of a key named like a password masked.
std::string OptionsForLog(std::string_view options);
// The value of setting name: all masked when the name is a password's.
std::string SettingForLog(std::string_view name, std::string_view value);

}  // namespace quorin::common::log
