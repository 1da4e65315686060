// Identifier strings.
//
// An identifier keeps its text as written (O) and its lower-case form (L),
// both views into the request text or the request arena, so identifiers are
// trivially copyable and live inside syntax-tree nodes. The constructors copy
// the text into the arena; L shares O's bytes when O is already lower case.
//
// Case mapping is per code point (Unicode simple mapping); bytes that are not
// valid UTF-8 are kept as they are.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/errors/error.h"

namespace quorin::common {

void AppendLower(std::string& out, std::string_view s);
void AppendUpper(std::string& out, std::string_view s);
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// The lower case of s in the arena; s itself when it is already lower case.
std::string_view LowerIn(Arena& arena, std::string_view s);

// Printed for a column without a name: two single quotes.
inline constexpr std::string_view BlankQoute = "''";

// Whether the keyword double-quote set is not empty and holds lower.
bool KeywordListHolds(std::string_view lower);

struct CIStr {
  std::string_view O{};
  std::string_view L{};

  std::string_view String() const { return O; }
};

// How a target spells an identifier it reads case-insensitively.
enum class NameSpelling : uint8_t {
  Real,    // RealString
  Upper,   // the upper case of L, quoted or not
  Oracle,  // OracleRealString
};

struct CIStrPro : CIStr {
  // Quoted and case-sensitive: written in double quotes, or found in the
  // keyword list (recorded by OracleRealStringMut).
  bool DoubleQuoted = false;
  // The keyword-list decision is recorded in DoubleQuoted; the list is not
  // consulted again for this identifier.
  bool isKeywordDetermined = false;
  // A quoted identifier is printed in single quotes.
  bool DoubleConvertSingle = false;
  // Printed with ".*" after it.
  bool WithWild = false;

  bool NotBlank() const { return !O.empty(); }
  // Every member at its default: a name no one set.
  bool IsDefault() const {
    return O.empty() && L.empty() && !DoubleQuoted && !isKeywordDetermined &&
           !DoubleConvertSingle && !WithWild;
  }
  // The name no one set, for accessors of names kept in optional records.
  static const CIStrPro& None() {
    static const CIStrPro none;
    return none;
  }
  // The upper case of L.
  std::string ToUpper() const;
  CIStrPro Copy() const { return *this; }
  // Compares the compare forms: O when double-quoted, else L.
  bool Equal(const CIStrPro& other) const;
  // Spelling for targets that keep lower case: O when quoted, else L.
  std::string_view RealString() const;
  // Spelling for Oracle-like targets: O when quoted, else the upper case of L.
  std::string OracleRealString() const;
  // As OracleRealString, first recording the keyword-list decision.
  std::string OracleRealStringMut();
  // In the target's spelling (its dialect row's DynamicNameSpelling).
  std::string DynamicRealString(NameSpelling spelling) const;

 private:
  bool quoted() const;
};

CIStr NewCIStr(Arena& arena, std::string_view text);
// As NewCIStr for a text that lives as long as the request (the request
// text, its arena or static text): O is the text itself, not a copy.
inline CIStr CIStrIn(Arena& arena, std::string_view text) {
  if (text.empty()) return {};
  return CIStr{text, LowerIn(arena, text)};
}
// As NewCIStrPro for such a text.
inline CIStrPro CIStrProIn(Arena& arena, std::string_view text, bool doubleQuoted) {
  CIStrPro id;
  static_cast<CIStr&>(id) = CIStrIn(arena, text);
  id.DoubleQuoted = doubleQuoted;
  return id;
}
CIStrPro NewCIStrPro(Arena& arena, std::string_view text, bool doubleQuoted);
CIStrPro NewCIStrProWild(Arena& arena, std::string_view text, bool doubleQuoted, bool withWild);
// O is the lower-case text too.
CIStrPro NewCIStrLowerPro(Arena& arena, std::string_view text, bool doubleQuoted);
CIStrPro NewCIStrProWithoutDoubleQuoted(Arena& arena, std::string_view text);

// Reads an identifier from JSON: an object whose members O and L (names in any
// letter case) are taken as read, or a string that becomes O (L its lower
// case). Anything else fails with the reader's error and a call stack. A
// CIStrPro read this way keeps its flags false.
Result<CIStr> CIStrFromJSON(Arena& arena, std::string_view json);
Result<CIStrPro> CIStrProFromJSON(Arena& arena, std::string_view json);

}  // namespace quorin::common
