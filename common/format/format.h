// The printing context of the syntax trees.
//
// Every node prints itself by writing into a RestoreCtx: one growing output
// buffer per printed statement (`In`), the printing flags and the switches
// printers set for each other. All quoting and letter-case decisions shared by
// the trees are made by the writers here (WriteKeyWord, WriteString,
// WriteName, WriteNameWild, WriteCiStr), so one set of flags gives one
// consistent text for a whole statement.
//
// Quoting is injection-safe in every style: a quote character inside a quoted
// name is doubled, and a string literal for a target that reads backslash as
// an escape (the MySQL series) has its backslashes escaped, decided in one
// place (writeLiteral). The writers read the target dialect from the context's
// dialect row and the keyword double-quote set (with its filters, computed
// when the set was installed) from the snapshot taken when the context was
// made; they read no thread-local state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cistr.h"
#include "common/derived_maps.h"
#include "common/errors/error.h"
#include "common/strfmt/strfmt.h"

namespace quorin::common::format {

// The printing flags: a 64-bit set; bits not defined below are ignored. Of a
// pair of contradicting bits the first one listed wins.
class RestoreFlags {
 public:
  constexpr RestoreFlags() = default;
  constexpr RestoreFlags(uint64_t bits) : bits_(bits) {}
  constexpr uint64_t bits() const { return bits_; }

  // Whether any of the given bits is set.
  constexpr bool has(RestoreFlags f) const { return (bits_ & f.bits_) != 0; }

  constexpr bool HasStringSingleQuotesFlag() const { return has(0x1); }
  constexpr bool HasStringDoubleQuotesFlag() const { return has(0x2); }
  constexpr bool HasStringEscapeBackslashFlag() const { return has(0x4); }
  constexpr bool HasKeyWordUppercaseFlag() const { return has(0x8); }
  constexpr bool HasKeyWordLowercaseFlag() const { return has(0x10); }
  constexpr bool HasNameUppercaseFlag() const { return has(0x20); }
  constexpr bool HasNameLowercaseFlag() const { return has(0x40); }
  constexpr bool HasNameDoubleQuotesFlag() const { return has(0x80); }
  constexpr bool HasNameBackQuotesFlag() const { return has(0x100); }
  constexpr bool HasSpacesAroundBinaryOperationFlag() const { return has(0x200); }
  constexpr bool HasRestoreBracketAroundBinaryOperation() const { return has(0x400); }
  constexpr bool HasStringWithoutCharset() const { return has(0x800); }
  constexpr bool HasStringWithoutDefaultCharset() const { return has(0x1000); }
  constexpr bool HasRestoreWithTTLEnableOff() const { return has(0x2000); }
  constexpr bool HasWithoutSchemaNameFlag() const { return has(0x4000); }
  constexpr bool HasWithoutTableNameFlag() const { return has(0x8000); }
  constexpr bool HasRestoreFromKuoHaoOffFlag() const { return has(0x10000); }
  constexpr bool HasRestoreInPLSQL() const { return has(0x20000); }

  friend constexpr RestoreFlags operator|(RestoreFlags a, RestoreFlags b) {
    return a.bits_ | b.bits_;
  }
  friend constexpr RestoreFlags operator&(RestoreFlags a, RestoreFlags b) {
    return a.bits_ & b.bits_;
  }
  constexpr RestoreFlags operator~() const { return ~bits_; }
  RestoreFlags& operator|=(RestoreFlags b) { return *this = *this | b; }
  RestoreFlags& operator&=(RestoreFlags b) { return *this = *this & b; }
  friend constexpr bool operator==(RestoreFlags a, RestoreFlags b) = default;

 private:
  uint64_t bits_ = 0;
};

inline constexpr RestoreFlags RestoreStringSingleQuotes = 0x1;
inline constexpr RestoreFlags RestoreStringDoubleQuotes = 0x2;
inline constexpr RestoreFlags RestoreStringEscapeBackslash = 0x4;
inline constexpr RestoreFlags RestoreKeyWordUppercase = 0x8;
inline constexpr RestoreFlags RestoreKeyWordLowercase = 0x10;
inline constexpr RestoreFlags RestoreNameUppercase = 0x20;
inline constexpr RestoreFlags RestoreNameLowercase = 0x40;
inline constexpr RestoreFlags RestoreNameDoubleQuotes = 0x80;
inline constexpr RestoreFlags RestoreNameBackQuotes = 0x100;
inline constexpr RestoreFlags RestoreSpacesAroundBinaryOperation = 0x200;
inline constexpr RestoreFlags RestoreBracketAroundBinaryOperation = 0x400;
inline constexpr RestoreFlags RestoreStringWithoutCharset = 0x800;
inline constexpr RestoreFlags RestoreStringWithoutDefaultCharset = 0x1000;
inline constexpr RestoreFlags RestoreWithTTLEnableOff = 0x2000;
inline constexpr RestoreFlags RestoreWithoutSchemaName = 0x4000;
inline constexpr RestoreFlags RestoreWithoutTableName = 0x8000;
inline constexpr RestoreFlags RestoreFromKuoHaoOff = 0x10000;
inline constexpr RestoreFlags RestoreInPLSQL = 0x20000;

// Single-quoted strings without charset introducers.
inline constexpr RestoreFlags DefaultRestoreFlags = 2049;

class CTERestorer;

// Cuts the CTE name list back to the length it had when it was taken.
class CTENameRestore {
 public:
  void operator()() const;

 private:
  friend class CTERestorer;
  CTENameRestore(CTERestorer* r, std::size_t n) : r_(r), n_(n) {}
  CTERestorer* r_;
  std::size_t n_;
};

// The common-table-expression names in scope while a statement prints. A
// printer of a WITH clause takes RestoreCTEFunc first, records each name and
// runs the restore on every way out, also after a failure.
class CTERestorer {
 public:
  // Lower-case names.
  std::vector<std::string> CTENames;

  bool IsCTETableName(std::string_view lowerName) const;
  void RecordCTEName(std::string_view lowerName) { CTENames.emplace_back(lowerName); }
  [[nodiscard]] CTENameRestore RestoreCTEFunc() { return CTENameRestore(this, CTENames.size()); }
};

// Whether string literals of the target read a backslash as an escape (the
// MySQL series); false for codes outside 1 to 24.
bool TargetEscapesBackslash(int32_t targetCode);

// Which bare names a printing context double-quotes: none, those that are
// not plain PostgreSQL identifiers (quoted in lower case, PostgreSQL's fold
// of a bare name) or those that are not plain Oracle identifiers (quoted in
// upper case, Oracle's fold).
enum class NonPlainNames : uint8_t { Bare, PostgresLower, OracleUpper };

// What the printers need to know of one target dialect: one row per dialect
// code, built once, carried by the printing context.
struct DialectRow {
  int32_t Code = 0;
  // A code of 1 to 24; the quoted path of WriteCiStr fails on any other.
  bool Known = false;
  // The quote of a quoted identifier (WriteCiStr) where no name quote flag
  // gives one.
  char IdentQuote = '"';
  // A bare name must be a plain PostgreSQL identifier (IsPlainPostgresName);
  // any other is double-quoted in the case the target folds a bare name to.
  bool QuotesNonPlainNames = false;
  // A bare name may hold "#" and "$" as Oracle's do (IsPlainOracleName);
  // elsewhere only a plain PostgreSQL identifier stands bare, the MySQL
  // series and SQLite reading the same characters. Any other name is quoted
  // as written (IdentQuote, or a double quote for no dialect).
  bool BareNamesOracleChars = false;
  // The rule for bare names of a tree read from MySQL text, where a
  // back-quoted name may hold any character.
  NonPlainNames MysqlSourceNames = NonPlainNames::Bare;
  // String literals read a backslash as an escape.
  bool EscapesBackslash = false;
  // DUAL is a keyword there (the table-name printer writes it as one).
  bool DualIsKeyword = false;
  // The target's part of the default printing flags of a statement.
  RestoreFlags DefaultFlags;
  // An IDENTIFIED BY password is written as a double-quoted string.
  bool AuthStringDoubleQuoted = false;
  // DROP CHECK and DROP INDEX keep IF EXISTS.
  bool DropKeepsIfExists = false;
  // SET GLOBAL is refused.
  bool RefusesSetGlobal = false;
  // CREATE SCHEMA ends its line (and a requested slash line).
  bool SchemaEndsLine = false;
  // How OPTIMIZE TABLE prints: refused, SELECT 1 FROM t WHERE 1 != 1, VACUUM t.
  enum class OptimizeForm : uint8_t { Refused, SelectNothing, Vacuum };
  OptimizeForm Optimize = OptimizeForm::Refused;
  // LIKE always writes its ESCAPE character.
  bool LikeWritesEscape = false;
  // INDEX and UNIQUE constraints print their name before the key list
  // (INDEX name(...), UNIQUE name (...)) in trees that have those forms.
  bool KeyNameBeforeKeyList = false;
  // CONVERT(x USING cs) keeps USING.
  bool ConvertUsing = false;
  // A text literal of a character set other than utf8mb4 keeps its
  // introducer (_latin1'..') under every flag: the target reads its bytes in
  // that set and compares it by that set's collation.
  bool KeepsCharsetIntroducers = false;
  // LOCK TABLES t READ|WRITE, ... prints as written (else as LOCK TABLE t IN mode MODE).
  bool LockTablesReadWrite = false;
  // CAST and CONVERT have no VARCHAR type: CHAR(n) casts to text.
  bool CastHasNoVarchar = false;
  // No blank after != and ||.
  bool NoBlankAfterNeAndPipes = false;
  // A boolean literal prints as its number outside PL/SQL.
  bool BooleanAsNumber = false;
  // Type names are the Oracle-series names.
  bool OracleTypeNames = false;
  // Large text types print as text (clob for an Oracle source outside a cast).
  bool LargeTextAsText = false;
  // DOUBLE prints as double precision.
  bool DoublePrecisionName = false;
  // For a MySQL source, VARCHAR stays VARCHAR.
  bool MysqlSourceKeepsVarchar = false;
  // How a case-insensitive identifier is spelt (CIStrPro::DynamicRealString).
  NameSpelling DynamicNameSpelling = NameSpelling::Real;
  // Table and select-list aliases of the MySQL output tree keep their own
  // quoting (written as identifier records, not as names).
  bool AliasKeepsQuoting = false;
  // CREATE TABLE of the MySQL output tree keeps its character-set and
  // collation options.
  bool TableKeepsCharset = false;
  // The MySQL output tree drops ROW_FORMAT from CREATE TABLE and the index
  // type from index options.
  bool DropsRowFormatAndIndexType = false;
  // CONSTRAINT must be followed by a name: an unnamed constraint omits the word.
  bool ConstraintNeedsName = false;
  // A column's UNIQUE option is written without KEY.
  bool ColumnUniqueWithoutKey = false;
  // CREATE VIEW has no SQL SECURITY clause.
  bool ViewWithoutSecurity = false;
  // A character type writes its BYTE or CHAR length semantics.
  bool LengthSemanticsWritten = false;
  // CAST(x AS DECIMAL(p,0)) writes its scale of 0.
  bool DecimalWritesZeroScale = false;
  // The top PL/SQL block prints inside DO $tag$ ... $tag$; and never writes
  // the "/" line.
  bool PlsqlDoBlock = false;
  // An embedded SQL statement of PL/SQL prints its parsed tree, else its text.
  bool PlsqlExecutePrintsTree = false;
  // SYSDATE and SYSTIMESTAMP without arguments print as the bare keyword
  // (the call form is a syntax error there).
  bool DatetimeKeywordsBare = false;

  // This row; for a code that is no dialect (Known false) it throws
  // std::out_of_range.
  const DialectRow& Checked() const;
};
// The row of a target code; an unknown code has a row with Known false.
DialectRow DialectRowOf(int32_t targetCode);

namespace detail {

// The first characters of a text that can join the text before it into a
// comment opener ("--", "/*") or a number (1e and +1 into 1e+1).
inline constexpr std::array<bool, 256> kMayJoin = [] {
  std::array<bool, 256> t{};
  t['-'] = true;
  t['*'] = true;
  t['+'] = true;
  return t;
}();

// out += text; a short text that fits the capacity is copied in place,
// without a call into the library.
void AppendText(std::string& out, std::string_view text);

// Makes room in out for n more bytes than it holds: a long text grows by a
// quarter, as its old and new buffers are both held while it moves.
void GrowText(std::string& out, std::size_t n);

// out += c, in place while the capacity lasts.
[[gnu::always_inline]] inline void AppendChar(std::string& out, char c) {
  const std::size_t at = out.size();
  if (at == out.capacity()) [[unlikely]] {
    GrowText(out, 1);
    out.push_back(c);
    return;
  }
  out.resize_and_overwrite(at + 1, [c, at](char* p, std::size_t size) {
    p[at] = c;
    return size;
  });
}

}  // namespace detail

// Whether the two characters side by side open a comment in the targets.
constexpr bool OpensComment(char before, char next) {
  return (before == '-' && next == '-') || (before == '/' && next == '*');
}

// Whether a sign written right after text ending in a name such as 1e, 2.5E
// or t.5e would read with that name as a number with an exponent.
constexpr bool ExtendsNumberName(std::string_view before, char next) {
  if ((next != '+' && next != '-') || before.empty() ||
      (before.back() != 'e' && before.back() != 'E')) {
    return false;
  }
  std::size_t i = before.size() - 1;
  std::size_t digitsEnd = i;
  while (i > 0 && before[i - 1] >= '0' && before[i - 1] <= '9') i--;
  if (i == digitsEnd) return false;
  if (i == 0 || before[i - 1] == '.') return true;
  char c = before[i - 1];
  bool nameChar = c == '_' || c == '$' || c == '#' || (c >= '0' && c <= '9') ||
                  (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  static_cast<unsigned char>(c) >= 0x80;
  return !nameChar;
}

namespace detail {

// Bytes that may start a bare PostgreSQL identifier (letters, "_" and every
// byte of a multi-byte character), and those that may follow (digits and "$"
// too).
inline constexpr std::array<uint8_t, 256> kPostgresNameChar = [] {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; c++) {
    bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
    bool next = start || (c >= '0' && c <= '9') || c == '$';
    t[c] = static_cast<uint8_t>((start ? 1 : 0) | (next ? 2 : 0));
  }
  return t;
}();

}  // namespace detail

// Whether PostgreSQL reads s unquoted as one identifier of the same letters
// (keywords aside); the empty name counts as plain.
constexpr bool IsPlainPostgresName(std::string_view s) {
  if (s.empty()) return true;
  if ((detail::kPostgresNameChar[static_cast<unsigned char>(s.front())] & 1) == 0) return false;
  for (std::size_t i = 1; i < s.size(); i++) {
    if ((detail::kPostgresNameChar[static_cast<unsigned char>(s[i])] & 2) == 0) return false;
  }
  return true;
}

// Whether Oracle reads s unquoted as one identifier of the same letters
// (keywords aside): a letter or "_" first (the names the converters make
// start with "_"), then letters, digits, "_", "$" and "#"; every byte of a
// multi-byte character counts as a letter. The empty name counts as plain.
constexpr bool IsPlainOracleName(std::string_view s) {
  if (s.empty()) return true;
  auto letter = [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
  };
  if (!letter(static_cast<unsigned char>(s.front())) && s.front() != '_') return false;
  for (std::size_t i = 1; i < s.size(); i++) {
    auto c = static_cast<unsigned char>(s[i]);
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
  }
  return true;
}

class RestoreCtx : public CTERestorer {
 public:
  RestoreFlags Flags;
  // The output buffer. Printers only append to it.
  std::string* In = nullptr;
  // Schema put before a table without one (none when empty).
  std::string DefaultDB;
  // ALTER TABLE printers repeat IF EXISTS on the statements they add.
  bool AlterTableIfExists = false;
  // The CAST printer is printing its target type.
  bool IsInCast = false;
  // Made by NewRestoreCtxWithQuote (alias quoting of one tree's table sources).
  bool RestoreQuote = false;

  // The target dialect's row.
  DialectRow Dialect;
  // The request's source dialect code (a few type names depend on it).
  int32_t SourceCode = 0;
  // Which bare names are double-quoted (from the row's QuotesNonPlainNames;
  // a route printing a tree read from MySQL text sets the row's
  // MysqlSourceNames).
  NonPlainNames NonPlain = NonPlainNames::Bare;

  // Where the positional markers ("?") printed so far came from: a marker
  // printed twice or before one that stood earlier in the source breaks
  // binding by position. Followed only where a route sets it (sub-contexts
  // share it).
  struct MarkerOrder {
    int32_t LastOffset = -1;
    bool Broken = false;
  };
  MarkerOrder* Markers = nullptr;

  // A context for no target dialect (the unknown row) and no source dialect.
  RestoreCtx(RestoreFlags flags, std::string* in);
  RestoreCtx(RestoreFlags flags, std::string* in, const DialectRow& dialect,
             int32_t sourceCode = 0);

  // The target dialect's row; for a code that is no dialect it throws
  // std::out_of_range.
  const DialectRow& KnownDialect() const { return Dialect.Checked(); }

  // A context with the same settings, its own copy of the CTE names, writing to in.
  RestoreCtx NewSubCtx(std::string* in) const;

  // A keyword or a fixed fragment holding keywords, under the keyword case flags.
  [[gnu::always_inline]] void WriteKeyWord(std::string_view s) {
    if (Flags.has(RestoreKeyWordUppercase | RestoreKeyWordLowercase)) {
      writeCasedKeyWord(s);
    } else {
      WritePlain(s);
    }
  }
  // A string literal under the string flags.
  void WriteString(std::string_view s);
  // An identifier under the name case and name quote flags; a name that is
  // not a plain identifier of the target is quoted whatever the flags say
  // (in the case NonPlain folds it to, else as written), so that no name
  // text reads as SQL.
  [[gnu::always_inline]] void WriteName(std::string_view s) {
    if (Flags.has(RestoreNameUppercase | RestoreNameLowercase | RestoreNameDoubleQuotes |
                  RestoreNameBackQuotes)) {
      writeStyledName(s, true);
    } else if (!isPlainName(s)) {
      writeNonPlainName(s);
    } else {
      WritePlain(s);
    }
  }
  // A name as written between the target's identifier quotes (IdentQuote,
  // a double quote for no dialect), each quote inside doubled.
  void WriteQuotedName(std::string_view s);
  // Whether the target reads s bare as one identifier of the same letters.
  bool IsPlainName(std::string_view s) const { return isPlainName(s); }
  void WriteNameWild(std::string_view s, bool withWild);
  // The name of a bind marker (:name): as WriteName, but never quoted for not
  // being a plain identifier of the target (:1 is no identifier there either).
  void WriteMarkerName(std::string_view s) {
    if (Flags.has(RestoreNameUppercase | RestoreNameLowercase | RestoreNameDoubleQuotes |
                  RestoreNameBackQuotes)) {
      writeStyledName(s, false);
    } else {
      WritePlain(s);
    }
  }
  // An identifier under the quoting rules of the request's target dialect.
  void WriteCiStr(const CIStrPro& id) {
    if (!id.DoubleQuoted && !CheckIsAddDoubleQuotes(id.O)) {
      WriteName(id.O);
      if (id.WithWild) In->append(".*");
    } else {
      writeQuotedCiStr(id);
    }
  }
  // WriteCiStr of an identifier that is neither double- nor single-quoted
  // and has no ".*" after it, given by its text.
  void WriteCiStrText(std::string_view o) {
    if (!CheckIsAddDoubleQuotes(o)) {
      WriteName(o);
    } else {
      writeQuotedCiStrText(o);
    }
  }
  // Inlined, so that a fixed text needs no separation test unless it starts
  // with a character that can join the text before it.
  [[gnu::always_inline]] void WritePlain(std::string_view s) {
    if (s.size() == 1) {
      WritePlain(s.front());
      return;
    }
    if (!s.empty()) separate(s.front());
    detail::AppendText(*In, s);
  }
  [[gnu::always_inline]] void WritePlain(char c) {
    separate(c);
    In->push_back(c);
  }
  // Text between the quote characters, each one inside doubled, whatever the flags.
  void WriteQuoted(std::string_view s, char quote);
  template <class... A>
  void WritePlainf(std::string_view fmt, A&&... a) {
    std::size_t at = In->size();
    if constexpr (sizeof...(A) == 0) {
      strfmt::AppendFormat(*In, fmt, {});
    } else {
      const strfmt::Arg arr[] = {strfmt::Arg(std::forward<A>(a))...};
      strfmt::AppendFormat(*In, fmt, arr);
    }
    if (at > 0 && at < In->size() &&
        (OpensComment((*In)[at - 1], (*In)[at]) ||
         ExtendsNumberName(std::string_view(*In).substr(0, at), (*In)[at]))) {
      In->insert(at, 1, ' ');
    }
  }
  // Runs fn and passes on its failure; nothing else is written.
  template <class F>
  Status WriteWithSpecialComments(std::string_view /*featureID*/, F&& fn) {
    return fn();
  }

  // Whether the keyword double-quote set holds the lower case of text.
  bool CheckIsAddDoubleQuotes(std::string_view text) {
    return keywords_ != nullptr && !keywords_->empty() && keywordSetHolds(text);
  }

 private:
  // Every writer calls this before it appends text starting with first: a
  // space keeps two tokens from joining into a comment opener ("--", "/*")
  // or into a number (1e and +1 into 1e+1).
  [[gnu::always_inline]] void separate(char first) {
    if (detail::kMayJoin[static_cast<unsigned char>(first)]) separateSlow(first);
  }
  void separateSlow(char first) {
    if (!In->empty() && (OpensComment(In->back(), first) || ExtendsNumberName(*In, first))) {
      In->push_back(' ');
    }
  }
  void writeLiteral(std::string_view s, char quote, bool escapeBackslash);
  char keywordQuoteChar(const CIStrPro& id) const;
  // The paths of the writers above that change or quote the text.
  void writeCasedKeyWord(std::string_view s);
  // plainRule: a name that is not plain is quoted where the target asks for it.
  void writeStyledName(std::string_view s, bool plainRule);
  bool isPlainName(std::string_view s) const {
    switch (NonPlain) {
      case NonPlainNames::OracleUpper:
        return IsPlainOracleName(s);
      case NonPlainNames::PostgresLower:
        return IsPlainPostgresName(s);
      case NonPlainNames::Bare:
        break;
    }
    return Dialect.BareNamesOracleChars ? IsPlainOracleName(s) : IsPlainPostgresName(s);
  }
  // A name that is not plain: folded into double quotes as NonPlain says,
  // else WriteQuotedName.
  void writeNonPlainName(std::string_view s);
  // s in double quotes, its ASCII letters folded as NonPlain says.
  void writeFoldedQuotedName(std::string_view s);
  void writeQuotedCiStr(const CIStrPro& id);
  void writeQuotedCiStrText(std::string_view o);
  // CheckIsAddDoubleQuotes for a set that is not empty.
  bool keywordSetHolds(std::string_view text);

  const KeywordQuoteSet* keywords_;
  std::string scratch_;
};

RestoreCtx NewRestoreCtx(RestoreFlags flags, std::string* in);
RestoreCtx NewRestoreCtxWithQuote(RestoreFlags flags, std::string* in);

// How a converter asks the driver to answer with something other than the
// printed tree.
struct ConvertCtx {
  bool ReturnSourceSql = false;
  bool UseGlobalReplaceSql = false;
};

inline ConvertCtx NewConvertCtx(bool returnSourceSql) { return ConvertCtx{returnSourceSql, false}; }

// Escapes an ENUM or SET element: NUL, backslash, single quote, line feed and
// carriage return; invalid UTF-8 becomes U+FFFD.
std::string OutputFormat(std::string_view s);

}  // namespace quorin::common::format
