/*
 * Appends names, keywords and string literals to a statement's output buffer in the spelling one
 * target dialect reads. Per-dialect rows are built together on the first look-up and kept in
 * function statics; a RestoreCtx copies one row, and its writers combine that row with the
 * printing flags to pick case, quote and escapes. The quoting paths end in appendQuoted, apart
 * from the folding one, and short pieces go through AppendText, which avoids a library call while
 * the buffer has room. A ReusedRestoreCtx alternates Release and Reset, so that the CTE name list
 * keeps its memory from one statement to the next.
 */
#include "common/format/format.h"
#include "common/format/restore_lease.h"
#include "common/format/source_row.h"

#include <unicode/utf8.h>

#include <array>
#include <atomic>
#include <cstring>

#include "common/constant/db_type.h"

namespace quorin::common::format {
namespace {

// Starts from the defaults in DialectRow and changes only what differs for the dialect, so a new
// code needs a look at each switch below: one that no case names silently keeps the defaults.
DialectRow makeRow(int32_t code) {
  using namespace constant;
  DialectRow row;
  row.Code = code;
  row.Known = IsValidDbType(code);
  // 2049 is 0x800 + 0x1: strings without charset introducers, in single quotes.
  row.DefaultFlags = DefaultRestoreFlags;
  // With no dialect the source's names stand as Oracle reads them.
  row.BareNamesOracleChars = true;
  // Has to come before the series tests, which throw for a code that is no dialect. Code 0 and
  // unknown codes leave here with Known false.
  if (!row.Known) return row;
  row.BareNamesOracleChars = false;
  auto db = static_cast<DbType>(code);
  const bool mysqlSeries = IsMysqlSeries(db);
  row.OracleTypeNames = IsOracleSeries(db);
  row.LargeTextAsText = db == GAUSSDB_ORACLE || db == GAUSSDB500_ORACLE;
  row.DoublePrecisionName = db == TDSQL_PG_ORACLE;
  row.MysqlSourceKeepsVarchar = db == BREVANE_MYSQL;
  row.EscapesBackslash = mysqlSeries;
  // GAUSSDB_MYSQL is a MySQL-mode server, which reads a double-quoted text
  // as a string (with backslash escapes) unless ANSI_QUOTES is on: its names
  // go in back quotes, which read as a name in every mode.
  if (mysqlSeries && db != BREVANE_MYSQL && db != GAUSSDB_MYSQL_B) {
    row.IdentQuote = '`';
  }
  // The targets on PostgreSQL's engine, where "#" is an operator and a bare
  // name folds to lower case.
  switch (db) {
    case POSTGRESQL:
    case TDSQL_PG:
    case GAUSSDB_ORACLE:
    case GAUSSDB500_ORACLE:
    case TDSQL_PG_ORACLE:
      row.QuotesNonPlainNames = true;
      break;
    default:
      break;
  }
  // The targets of Oracle's own engine.
  switch (db) {
    case BREVANE_ORACLE:
    case DM:
    case OCEAN_BASE_ORACLE:
    case ORACLE:
    case GOLDENDB_ORACLE:
    case ORACLE_19C:
      row.BareNamesOracleChars = true;
      break;
    default:
      break;
  }
  // Tested before the Oracle type names, so these two fold to lower case whatever IsOracleSeries
  // says of them.
  if (db == GAUSSDB_ORACLE || db == GAUSSDB500_ORACLE) {
    row.MysqlSourceNames = NonPlainNames::PostgresLower;
  } else if (row.OracleTypeNames) {
    row.MysqlSourceNames = NonPlainNames::OracleUpper;
  }
  // CONVERT(x, 'cs') would be a cast to a type there.
  row.ConvertUsing = mysqlSeries;
  row.KeepsCharsetIntroducers = mysqlSeries;
  row.LockTablesReadWrite = mysqlSeries;
  row.CastHasNoVarchar = mysqlSeries;
  switch (db) {
    case BREVANE_MYSQL:
    case MYSQL:
    case TDSQL_MYSQL:
    case OCEAN_BASE_MYSQL:
    case GOLDENDB_MYSQL:
    case GAUSSDB_MYSQL:
    case SQLITE:
    case GAUSSDB_MYSQL_B:
      row.DualIsKeyword = true;
      break;
    default:
      break;
  }
  // A dialect that sets no Optimize form here keeps Refused.
  switch (db) {
    case OCEAN_BASE_ORACLE:
      row.AuthStringDoubleQuoted = true;
      row.Optimize = DialectRow::OptimizeForm::SelectNothing;
      row.BooleanAsNumber = true;
      break;
    case GAUSSDB_MYSQL_B:
      row.DropKeepsIfExists = true;
      break;
    case GAUSSDB_ORACLE:
      row.DropKeepsIfExists = true;
      row.Optimize = DialectRow::OptimizeForm::Vacuum;
      break;
    case GAUSSDB500_ORACLE:
      row.Optimize = DialectRow::OptimizeForm::Vacuum;
      break;
    case GAUSSDB_MYSQL:
      row.RefusesSetGlobal = true;
      row.KeyNameBeforeKeyList = true;
      break;
    case DM:
      row.SchemaEndsLine = true;
      row.LikeWritesEscape = true;
      row.AuthStringDoubleQuoted = true;
      break;
    case ORACLE_19C:
      row.BooleanAsNumber = true;
      row.AuthStringDoubleQuoted = true;
      break;
    default:
      break;
  }
  switch (db) {
    case DM:
      row.DynamicNameSpelling = NameSpelling::Upper;
      break;
    case OCEAN_BASE_ORACLE:
    case ORACLE:
    case ORACLE_19C:
      row.DynamicNameSpelling = NameSpelling::Oracle;
      break;
    default:
      break;
  }
  switch (db) {
    case MYSQL:
    case TDSQL_MYSQL:
    case OCEAN_BASE_MYSQL:
    case GOLDENDB_MYSQL:
      row.NoBlankAfterNeAndPipes = true;
      break;
    default:
      break;
  }
  row.AliasKeepsQuoting = db == GAUSSDB_MYSQL_B;
  row.TableKeepsCharset = db == GAUSSDB_MYSQL || db == GAUSSDB_MYSQL_B;
  row.DropsRowFormatAndIndexType = db == GAUSSDB_MYSQL_B;
  row.ConstraintNeedsName = db == SQLITE;
  row.ColumnUniqueWithoutKey = db == SQLITE;
  row.ViewWithoutSecurity = db == SQLITE;
  row.LengthSemanticsWritten = IsOracleSeries(db);
  row.DecimalWritesZeroScale = !mysqlSeries && !IsPostgresqlSeries(db);
  row.PlsqlDoBlock = db == TDSQL_PG_ORACLE;
  row.PlsqlExecutePrintsTree = db == OCEAN_BASE_ORACLE;
  row.DatetimeKeywordsBare = db == OCEAN_BASE_ORACLE || db == ORACLE || db == DM;
  return row;
}

// text.find(quote); a short text (the usual name) is scanned in place,
// where the library call would cost more than the scan.
std::size_t findQuote(std::string_view text, char quote) {
  if (text.size() > 16) return text.find(quote);
  for (std::size_t i = 0; i < text.size(); i++) {
    if (text[i] == quote) return i;
  }
  return std::string_view::npos;
}

// text with every quote doubled, between quotes.
void appendQuoted(std::string& out, std::string_view text, char quote) {
  detail::AppendChar(out, quote);
  std::size_t from = 0;
  // With a double quote, a"b is written in two pieces: the first round copies a" and adds one more
  // quote, then the tail b follows, giving "a""b". The tail may be empty.
  for (std::size_t at = findQuote(text, quote); at != std::string_view::npos;
       at = text.find(quote, from)) {
    detail::AppendText(out, text.substr(from, at + 1 - from));
    detail::AppendChar(out, quote);
    from = at + 1;
  }
  detail::AppendText(out, text.substr(from));
  detail::AppendChar(out, quote);
}

// The escapes of OutputFormat, by byte; empty for a byte copied as it is.
const std::array<std::string_view, 128>& replaceTable() {
  static const std::array<std::string_view, 128> table = [] {
    std::array<std::string_view, 128> t{};
    // Two characters, a backslash and the digit 0, not a NUL byte.
    t[0] = "\\0";
    t['\''] = "''";
    t['\n'] = "\\n";
    t['\r'] = "\\r";
    t['\\'] = "\\\\";
    return t;
  }();
  return table;
}

}  // namespace

namespace detail {

namespace {

// Grows through GrowText before appending, so that the growth rule there applies and not the
// library's own. The text must not point into out, as growing frees the old buffer.
[[gnu::noinline]] void appendLong(std::string& out, std::string_view text) {
  if (text.size() > out.capacity() - out.size()) GrowText(out, text.size());
  out.append(text);
}

// Copies n bytes (sizeof(W) <= n <= 2 * sizeof(W)) as two words that may overlap.
template <class W>
void copyTwoWords(char* d, const char* s, std::size_t n) {
  // Both words are read before either is written. For n = 11 and 8-byte words, the head covers
  // bytes 0 to 7 and the tail bytes 3 to 10; bytes 3 to 7 are simply written twice with the same
  // values. memcpy makes the unaligned access legal.
  W head;
  W tail;
  std::memcpy(&head, s, sizeof(W));
  std::memcpy(&tail, s + n - sizeof(W), sizeof(W));
  std::memcpy(d, &head, sizeof(W));
  std::memcpy(d + n - sizeof(W), &tail, sizeof(W));
}

}  // namespace

// Below 1 MiB the capacity at least doubles, which keeps repeated small appends cheap. From there
// on it becomes the need plus a quarter: a need of 4 MiB reserves 5 MiB. Pointers and views into
// out are invalid after a growth.
[[gnu::noinline]] void GrowText(std::string& out, std::size_t n) {
  constexpr std::size_t kLongText = std::size_t{1} << 20;
  const std::size_t need = out.size() + n;
  if (need <= out.capacity()) return;
  if (need < kLongText) {
    out.reserve(std::max(need, 2 * out.capacity()));
    return;
  }
  // reserve would at least double the capacity.
  std::string bigger;
  // A fresh string has no large capacity to double, so it gets about what is asked for; after the
  // swap the old buffer is freed with bigger.
  bigger.reserve(need + need / 4);
  bigger.append(out);
  out.swap(bigger);
}

// Flattened, and told that the buffer does not grow: the fast path is the
// copy alone.
[[gnu::flatten]] void AppendText(std::string& out, std::string_view text) {
  const std::size_t at = out.size();
  const std::size_t n = text.size();
  // The subtraction cannot wrap, as the capacity is never below the size.
  if (n > 16 || n > out.capacity() - at) [[unlikely]] {
    appendLong(out, text);
    return;
  }
  // A promise to the compiler that holds only because of the test above. If that test is loosened,
  // this line becomes undefined behaviour.
  if (at + n > out.capacity()) __builtin_unreachable();
  const char* s = text.data();
  out.resize_and_overwrite(at + n, [s, at, n](char* p, std::size_t size) {
    char* d = p + at;
    // n is at most 16 here, so two 8-byte words cover 8 to 16 bytes and two 4-byte words cover 4
    // to 7.
    if (n >= 8) {
      copyTwoWords<uint64_t>(d, s, n);
    } else if (n >= 4) {
      copyTwoWords<uint32_t>(d, s, n);
    } else if (n > 0) {
      // Covers 1 to 3 bytes without a loop: n = 1 writes byte 0 three times, n = 2 writes 0, 1, 1
      // and n = 3 writes 0, 1, 2.
      d[0] = s[0];
      d[n / 2] = s[n / 2];
      d[n - 1] = s[n - 1];
    }
    return size;
  });
}

}  // namespace detail

// Only ever shortens the list, so running it twice does no harm. It holds a plain pointer to the
// CTERestorer it was taken from, which must still be alive, and leaves the copied list of a
// sub-context alone.
void CTENameRestore::operator()() const {
  if (r_->CTENames.size() > n_) r_->CTENames.resize(n_);
}

// Compares exactly, and RecordCTEName does not fold either, so both sides must be given lower-case
// text.
bool CTERestorer::IsCTETableName(std::string_view lowerName) const {
  for (const std::string& n : CTENames) {
    if (n == lowerName) return true;
  }
  return false;
}

bool TargetEscapesBackslash(int32_t code) {
  // The validity test must stay first, as IsMysqlSeries throws for other codes. This is the same
  // rule that sets EscapesBackslash in the row.
  return constant::IsValidDbType(code) &&
         constant::IsMysqlSeries(static_cast<constant::DbType>(code));
}

using DialectRows = std::array<DialectRow, constant::kDbTypeCount + 1>;

static const DialectRows& builtDialectRows() {
  static const DialectRows rows = [] {
    DialectRows r{};
    for (int32_t c = 0; c <= constant::kDbTypeCount; c++) r[c] = makeRow(c);
    return r;
  }();
  return rows;
}

// The built rows once a look-up has built them: a look-up is then one load.
constinit static std::atomic<const DialectRows*> publishedDialectRows{nullptr};

// The slow path of DialectRowOf, for the first look-up and for unknown codes. Code 99 gets a copy
// of row 0 with Code set to 99, so that Checked later tests, and throws for, the code that was
// really asked for.
[[gnu::noinline]] static DialectRow unknownOrFirstDialectRow(int32_t code) {
  const DialectRows& rows = builtDialectRows();
  // Pairs with the acquire load in DialectRowOf: a thread that sees the pointer also sees the
  // finished rows. Several threads may store here at once, but they store the same pointer.
  publishedDialectRows.store(&rows, std::memory_order_release);
  if (!constant::IsValidDbType(code)) {
    DialectRow unknown = rows[0];
    unknown.Code = code;
    return unknown;
  }
  return rows[code];
}

DialectRow DialectRowOf(int32_t code) {
  const DialectRows* rows = publishedDialectRows.load(std::memory_order_acquire);
  if (rows == nullptr || !constant::IsValidDbType(code)) [[unlikely]]
    return unknownOrFirstDialectRow(code);
  return (*rows)[code];
}

// An unknown code gets row 0 itself, so its Code reads 0, unlike in DialectRowOf. The reference
// stays valid, as the rows are static.
const SourceRow& SourceRowOf(int32_t code) {
  static const std::array<SourceRow, constant::kDbTypeCount + 1> rows = [] {
    std::array<SourceRow, constant::kDbTypeCount + 1> r{};
    for (int32_t c = 0; c <= constant::kDbTypeCount; c++) {
      r[c].Code = c;
      r[c].TargetRulesApply = c == constant::ORACLE;
      r[c].LargeTextAsClob = c == constant::ORACLE;
      r[c].CastKeepsVarchar = c == constant::MYSQL;
      r[c].UpperCasesConfiguredColumns = c == constant::MYSQL;
      r[c].NamesHoldAnyCharacter = c == constant::MYSQL;
      r[c].IntIsFourBytes = c == constant::MYSQL;
      r[c].FulltextIsKeyKind = c == constant::MYSQL;
      r[c].UnnamedKeysNamedByColumns = c == constant::MYSQL;
      r[c].CurrentTimeIsTimeOfDay = c == constant::MYSQL;
      r[c].DateArithAddsInterval = c == constant::MYSQL;
    }
    return r;
  }();
  return constant::IsValidDbType(code) ? rows[code] : rows[0];
}

// Row 0 has Known false, so WriteCiStr throws on this context once a name takes the quoted path,
// unless the name asks for single quotes.
RestoreCtx::RestoreCtx(RestoreFlags flags, std::string* in)
    : RestoreCtx(flags, in, DialectRowOf(0), 0) {}

// NonPlain is derived from the row once, here; changing Dialect afterwards does not update it. The
// keyword set is taken here too and kept as a pointer.
RestoreCtx::RestoreCtx(RestoreFlags flags, std::string* in, const DialectRow& dialect,
                       int32_t sourceCode)
    : Flags(flags),
      In(in),
      Dialect(dialect),
      SourceCode(sourceCode),
      NonPlain(dialect.QuotesNonPlainNames ? NonPlainNames::PostgresLower : NonPlainNames::Bare),
      keywords_(&KeywordDoubleQuotesMap.Get()) {}

RestoreCtx NewRestoreCtx(RestoreFlags flags, std::string* in) { return RestoreCtx(flags, in); }

ReusedRestoreCtx::ReusedRestoreCtx(RestoreFlags flags, std::string* in, const DialectRow& dialect,
                                   int32_t sourceCode) {
  ctx_.emplace(flags, in, dialect, sourceCode);
}

// Replaces any context still held, then hands it the emptied name list that Release saved, so a
// Release belongs before each Reset.
void ReusedRestoreCtx::Reset(RestoreFlags flags, std::string* in, const DialectRow& dialect,
                             int32_t sourceCode) {
  ctx_.emplace(flags, in, dialect, sourceCode);
  ctx_->CTENames = std::move(names_);
}

void ReusedRestoreCtx::Release() {
  // The name list keeps its capacity, none of its names; every other text
  // goes with the context.
  names_ = std::move(ctx_->CTENames);
  names_.clear();
  ctx_.reset();
}

RestoreCtx NewRestoreCtxWithQuote(RestoreFlags flags, std::string* in) {
  RestoreCtx ctx(flags, in);
  ctx.RestoreQuote = true;
  return ctx;
}

// The Markers pointer is copied, so markers printed into the new buffer still count in the same
// order check. Separation looks only at the end of the new buffer, not at the parent's text.
RestoreCtx RestoreCtx::NewSubCtx(std::string* in) const {
  RestoreCtx sub = *this;
  sub.In = in;
  sub.scratch_.clear();
  return sub;
}

void RestoreCtx::writeCasedKeyWord(std::string_view s) {
  if (!s.empty()) separate(s.front());
  // Reached with at least one case flag set, so the else branch means lower case; with both set,
  // upper case wins.
  if (Flags.HasKeyWordUppercaseFlag()) {
    AppendUpper(*In, s);
  } else {
    AppendLower(*In, s);
  }
}

// The one place where a string literal is quoted and escaped.
void RestoreCtx::writeLiteral(std::string_view s, char quote, bool escapeBackslash) {
  // A quote of 0 writes the text with no quotes around it.
  if (quote != 0) {
    separate(quote);
  } else if (!s.empty()) {
    separate(s.front());
  }
  // Backslashes are doubled here and quotes later, in appendQuoted. The text a\'b becomes a\\'b
  // and then 'a\\''b', which a backslash-reading target turns back into the same four characters.
  // Text without a backslash skips the copy.
  if (escapeBackslash && s.find('\\') != std::string_view::npos) {
    std::string escaped;
    escaped.reserve(s.size() + 8);
    for (char c : s) {
      if (c == '\\') escaped.push_back('\\');
      escaped.push_back(c);
    }
    if (quote == 0) {
      In->append(escaped);
    } else {
      appendQuoted(*In, escaped, quote);
    }
    return;
  }
  if (quote == 0) {
    In->append(s);
  } else {
    appendQuoted(*In, s, quote);
  }
}

void RestoreCtx::WriteString(std::string_view s) {
  char quote = Flags.HasStringSingleQuotesFlag()   ? '\''
               : Flags.HasStringDoubleQuotesFlag() ? '"'
                                                   : 0;
  // A quoted literal for a target that reads backslash escapes is escaped
  // whatever the flags say, so its text cannot end the literal early.
  bool escape = Flags.HasStringEscapeBackslashFlag() || (quote != 0 && Dialect.EscapesBackslash);
  writeLiteral(s, quote, escape);
}

// Case is applied first, then the quote. From there on text may be a view of scratch_, so nothing
// may touch scratch_ until the name is written.
void RestoreCtx::writeStyledName(std::string_view s, bool plainRule) {
  std::string_view text = s;
  if (Flags.HasNameUppercaseFlag() || Flags.HasNameLowercaseFlag()) {
    scratch_.clear();
    if (Flags.HasNameUppercaseFlag()) {
      AppendUpper(scratch_, s);
    } else {
      AppendLower(scratch_, s);
    }
    text = scratch_;
  }
  if (Flags.HasNameDoubleQuotesFlag()) {
    appendQuoted(*In, text, '"');
  } else if (Flags.HasNameBackQuotesFlag()) {
    appendQuoted(*In, text, '`');
  } else if (plainRule && !isPlainName(text)) {
    // The fold of NonPlain has the last word over the case flags: with the upper-case flag and
    // PostgresLower, My-t becomes MY-T and is then written as "my-t".
    writeNonPlainName(text);
  } else {
    if (!text.empty()) separate(text.front());
    detail::AppendText(*In, text);
  }
}

void RestoreCtx::writeNonPlainName(std::string_view s) {
  if (NonPlain == NonPlainNames::Bare) {
    WriteQuotedName(s);
  } else {
    writeFoldedQuotedName(s);
  }
}

void RestoreCtx::WriteQuotedName(std::string_view s) {
  appendQuoted(*In, s, Dialect.Known ? Dialect.IdentQuote : '"');
}

// Folds ASCII letters only; bytes of multi-byte characters pass unchanged. With OracleUpper, a"b
// is written as "A""B".
void RestoreCtx::writeFoldedQuotedName(std::string_view s) {
  std::string& out = *In;
  out.push_back('"');
  const bool upper = NonPlain == NonPlainNames::OracleUpper;
  for (char c : s) {
    if (!upper && c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c + ('a' - 'A'));
    } else if (upper && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - ('a' - 'A'));
    } else if (c == '"') {
      out.push_back('"');
    }
    out.push_back(c);
  }
  out.push_back('"');
}

void RestoreCtx::WriteQuoted(std::string_view s, char quote) { appendQuoted(*In, s, quote); }

void RestoreCtx::WriteNameWild(std::string_view s, bool withWild) {
  WriteName(s);
  if (withWild) In->append(".*");
}

// An ASCII text of 1 to 64 bytes is lowered on the stack; the rest goes through scratch_, so text
// must not be a view of scratch_.
bool RestoreCtx::keywordSetHolds(std::string_view text) {
  if (!text.empty() && text.size() <= 64) {
    char buf[64];
    bool ascii = true;
    for (std::size_t i = 0; i < text.size(); i++) {
      char c = text[i];
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
      buf[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    if (ascii) {
      std::string_view lower(buf, text.size());
      // The set is searched only when MayHold agrees, so MayHold must never deny a word the set
      // contains.
      return keywords_->MayHold(lower) && keywords_->find(lower) != keywords_->end();
    }
  }
  scratch_.clear();
  AppendLower(scratch_, text);
  return keywords_->find(std::string_view(scratch_)) != keywords_->end();
}

const DialectRow& DialectRow::Checked() const {
  // A code outside 1 to 24 throws here, as the series tests do.
  if (!Known) (void)constant::IsMysqlSeries(static_cast<constant::DbType>(Code));
  return *this;
}

char RestoreCtx::keywordQuoteChar(const CIStrPro& id) const {
  if (id.DoubleConvertSingle) return '\'';
  // Read before the flags are tested, so an unknown dialect throws even when a flag would supply
  // the quote. A single-quoted name has already returned and needs no known dialect.
  const char quote = KnownDialect().IdentQuote;
  // The quote the flags give every name, so that one text quotes all its
  // names alike.
  if (Flags.HasNameDoubleQuotesFlag()) return '"';
  if (Flags.HasNameBackQuotesFlag()) return '`';
  return quote;
}

void RestoreCtx::writeQuotedCiStrText(std::string_view o) {
  CIStrPro id;
  id.O = o;
  writeQuotedCiStr(id);
}

void RestoreCtx::writeQuotedCiStr(const CIStrPro& id) {
  char quote = keywordQuoteChar(id);
  if (quote == '\'') {
    // A single-quoted name is a string literal to the target.
    writeLiteral(id.O, quote, Dialect.EscapesBackslash);
  } else {
    appendQuoted(*In, id.O, quote);
  }
  // The wildcard stays outside the quotes, as in "t".*, or it would be part of the name.
  if (id.WithWild) In->append(".*");
}

std::string OutputFormat(std::string_view s) {
  const auto& table = replaceTable();
  std::string out;
  out.reserve(s.size() + 8);
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  // U8_NEXT works on signed 32-bit offsets here, so the length has to fit in an int32_t.
  int32_t n = static_cast<int32_t>(s.size());
  int32_t i = 0;
  while (i < n) {
    uint8_t b = p[i];
    if (b < 0x80) {
      if (table[b].empty()) {
        out.push_back(static_cast<char>(b));
      } else {
        out.append(table[b]);
      }
      i++;
      continue;
    }
    int32_t start = i;
    UChar32 c;
    // Moves i past the whole sequence and sets c below 0 if it is malformed.
    U8_NEXT(p, i, n, c);
    if (c < 0) {
      out.append("\xEF\xBF\xBD");  // U+FFFD for each byte that starts no character
      // Steps back to just after the first bad byte, as U8_NEXT may have passed more than one. The
      // bytes E2 82 41 give U+FFFD twice and then A.
      i = start + 1;
    } else {
      out.append(s.data() + start, static_cast<std::size_t>(i - start));
    }
  }
  return out;
}

}  // namespace quorin::common::format
