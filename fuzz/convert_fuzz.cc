// Source text through the request driver to every (converter, target) pair
// of the converter list: any bytes give an answer with a state, never a
// crash. The first byte picks the pair. A translation written in the Oracle
// family parses again and, converted again for the same target, gives
// itself, unless it holds one of the target's forms below, which are no
// Oracle text or which the Oracle grammar does not read. A translation for
// a MySQL-family target parses with the MySQL parser of that target.
// The registry holds a few tables (keys, defaults) for the Oracle-family
// targets, so that the DML rewrites that read it are reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/arena.h"
#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "common/format/format.h"
#include "common/textutil/utf8.h"
#include "entry/trans/metadata.h"
#include "entry/trans/parameter.h"
#include "entry/trans/trans.h"
#include "mysql_parser/oracle_parser/parse_row.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

#include <unistd.h>

namespace {

namespace constant = quorin::common::constant;
namespace convert = quorin::common::convert;
namespace mp = quorin::mysql_parser::oracle_parser;
using quorin::entry::trans::ReturnParameter;
using quorin::entry::trans::VariableParameter;

constexpr uint32_t bit(constant::DbType t) { return uint32_t{1} << t; }

constexpr uint32_t kGaussDb = bit(constant::GAUSSDB_ORACLE) | bit(constant::GAUSSDB500_ORACLE);
constexpr uint32_t kEveryTarget = ~uint32_t{0};
// The targets that print PostgreSQL forms in Oracle text.
constexpr uint32_t kPgLike = kGaussDb | bit(constant::TDSQL_PG_ORACLE);

// A form a target prints that the Oracle parser does not read back, or
// reads as another meaning: a translation holding its text (matched without
// regard to letter case) is not converted again.
struct Form {
  uint32_t targets;
  std::string_view text;
};

constexpr Form kForms[] = {
    // DM's identity column IDENTITY(start, step) and its CREATE TABLE block
    // of EXECUTE IMMEDIATE statements with SET IDENTITY_INSERT.
    {bit(constant::DM), " IDENTITY"},
    {bit(constant::DM), "EXECUTE IMMEDIATE"},
    // DM's ALTER INDEX ... REBUILD (for ENABLE): the grammar has no REBUILD.
    {bit(constant::DM), " REBUILD"},
    // WM_CONCAT's LISTAGG with an empty indicator and WITHOUT COUNT: the
    // grammar reads ON OVERFLOW TRUNCATE alone.
    {bit(constant::ORACLE_19C), "ON OVERFLOW TRUNCATE ''"},
    // INT and friends become BIGINT, which the Oracle source has not.
    {bit(constant::BREVANE_ORACLE) | kPgLike, "bigint"},
    // UNPIVOT as a LATERAL join of VALUES rows.
    {bit(constant::BREVANE_ORACLE) | kPgLike, "LATERAL("},
    // Casts to a bare INTERVAL, TEXT, VARCHAR or NVARCHAR2 and the targets'
    // own types.
    {bit(constant::BREVANE_ORACLE) | kPgLike, " AS INTERVAL)"},
    {kPgLike, " AS text)"},
    {kPgLike, " AS varchar)"},
    {kPgLike, " AS signed)"},
    {kPgLike, "(65)"},
    {kPgLike, "pg_catalog."},
    {kPgLike, "serial"},
    {bit(constant::DM), " AS nvarchar2)"},
    // PostgreSQL statements: ALTER COLUMN ... TYPE, DROP ... CASCADE, LIKE
    // ... INCLUDING, ON DUPLICATE KEY UPDATE NOTHING, INSERT in a WITH query
    // (INSERT ALL), the partition tables of one CREATE TABLE.
    {kPgLike, "ALTER COLUMN"},
    {kPgLike, " CASCADE"},
    {kPgLike, " including "},
    {kPgLike, "UPDATE NOTHING"},
    {kPgLike, " AS (INSERT "},
    {kPgLike, "PARTITION BY LIST ("},
    {kPgLike, "PARTITION BY RANGE ("},
    {kPgLike, "PARTITION("},
    // Partitions as tables of their own (table$partition), PL/SQL in a DO
    // block, several statements in a lower-case block and several rows in
    // one INSERT.
    {bit(constant::TDSQL_PG_ORACLE), "$p"},
    {bit(constant::TDSQL_PG_ORACLE), "DO $$"},
    {kGaussDb, "begin "},
    {kGaussDb, "),("},
    // The helper functions and PostgreSQL built-ins the GaussDB targets
    // call, and their text aggregate.
    {kGaussDb, "quorin."},
    {kGaussDb, "lastval()"},
    {kGaussDb, "string_agg("},
    // UNIX_TIMESTAMP's extract(epoch FROM ...) names epoch as a column,
    // which reads back as the EPOCH keyword.
    {kGaussDb, "(epoch FROM"},
    // CONVERT(x, UNSIGNED) as written decimal(20,0), which reads back as
    // decimal(20).
    {kGaussDb, "decimal(20,0)"},
    // A WHERE without FROM prints FROM DUAL, which a second pass names
    // sys_dummy as it names every written DUAL there.
    {kGaussDb, " FROM DUAL"},
    // CURRENT_DATE of the target (a date) is not Oracle's CURRENT_DATE.
    {kGaussDb, "current_date"},
    // The replacement text of a statement the target has no form for.
    {kGaussDb, "select 1"},
    // SPOOL as the client commands TEE and NOTEE.
    {bit(constant::OCEAN_BASE_ORACLE), "TEE"},
    // A comment kept from the source: a statement answered as written keeps
    // the comments before it, and joined to the others loses the line break
    // that ended one.
    {kEveryTarget, "--"},
    {kEveryTarget, "/*"},
    // PL/SQL of the PostgreSQL kind: a REVERSE loop runs from its upper bound.
    {kPgLike, "REVERSE "},
};

// Forms of the MySQL-family targets the MySQL parser does not read.
constexpr Form kMysqlForms[] = {
    // The null-safe comparison of a MINUS rewritten as NOT EXISTS.
    {kEveryTarget, "<=>"},
    // GROUP BY ... WITH ROLLUP.
    {kEveryTarget, " WITH ROLLUP"},
    // The BINARY operator of an exact text comparison, and of the binary empty
    // text an empty result is compared with.
    {kEveryTarget, "BINARY "},
    // MINUS kept as a set operator.
    {kEveryTarget, " EXCEPT "},
    // A collation given to a text (the literals of a set operation compare
    // byte by byte): the MySQL grammar has no COLLATE operator.
    {kEveryTarget, " COLLATE "},
    // Statements of the targets the MySQL grammar has no rule for: RENAME
    // TABLE and ALTER TABLE ... RENAME AS, a view's SQL SECURITY and
    // GoldenDB's REVERSE index.
    {kEveryTarget, "RENAME TABLE "},
    {kEveryTarget, " RENAME AS "},
    {kEveryTarget, " SQL SECURITY "},
    {bit(constant::GOLDENDB_MYSQL), " REVERSE"},
    // BREVANE_MYSQL's upserts and multi-table DELETE in the PostgreSQL forms.
    {bit(constant::BREVANE_MYSQL), " ON CONFLICT"},
    {bit(constant::BREVANE_MYSQL), " USING "},
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

template <size_t N>
bool holdsForm(const Form (&forms)[N], constant::DbType target, std::string_view out) {
  for (const Form& f : forms) {
    if ((f.targets & bit(target)) == 0 || f.text.size() > out.size()) continue;
    for (size_t i = 0; i + f.text.size() <= out.size(); i++) {
      size_t j = 0;
      while (j < f.text.size() && lower(out[i + j]) == lower(f.text[j])) j++;
      if (j == f.text.size()) return true;
    }
  }
  return false;
}

enum class ReadBack : uint8_t { None, Oracle, Mysql };

struct Pair {
  constant::DbType source;
  constant::DbType target;
  ReadBack readBack;
};

// The pairs of every written converter, in list order. SQLITE's text is no
// MySQL text. A translation of MySQL text to the Oracle family is not read
// back.
const std::vector<Pair>& pairs() {
  static const std::vector<Pair> all = [] {
    std::vector<Pair> out;
    for (const convert::ConverterRow& row : convert::Converters) {
      if (!row.HasEntry) continue;
      for (constant::DbType t : row.Targets) {
        ReadBack r = ReadBack::None;
        // Oracle text converted again gives itself; a translation of MySQL
        // text may still hold MySQL forms (function calls, accounts) that
        // the Oracle converters read otherwise.
        if (row.Family == constant::ORACLE && row.Source == constant::ORACLE) r = ReadBack::Oracle;
        if (row.Family == constant::MYSQL && t != constant::SQLITE) r = ReadBack::Mysql;
        out.push_back({row.Source, t, r});
      }
    }
    return out;
  }();
  return all;
}

ReturnParameter translate(constant::DbType source, constant::DbType target, std::string sql) {
  VariableParameter req;
  req.SourceDialect = std::string(constant::GetDbTypeName(source));
  req.TargetDialect = std::string(constant::GetDbTypeName(target));
  req.SourceSql = std::move(sql);
  ReturnParameter a = quorin::entry::trans::TransformProSingle(req);
  if (a.State.empty()) abort();
  if (a.State == "00000" && !a.Message.empty() && a.Message != "SUCCESS") abort();
  return a;
}

void mysqlParses(constant::DbType target, const std::string& text) {
  quorin::common::Arena arena;
  mp::Parser p(arena, 0, mp::ParseRowOf(target));
  p.SetSQLMode(mp::SQLModeFor(quorin::common::format::TargetEscapesBackslash(target)));
  mp::ParseResult r = p.ParseSQL(text);
  if (r.err || r.stmts.empty()) abort();
}

// t (id key, u unique, a, b default 0), t1 and t2, in the registry forms
// of every Oracle-family target.
constexpr std::string_view kRegistry =
    R"([{"schemaName":"quorin_fuzz","tableName":"T","columnName":"ID","dataType":"NUMBER","isNullable":"NO","constraintType":"PRIMARY KEY","constraintName":"PK_T"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T","columnName":"U","dataType":"NUMBER","isNullable":"YES","constraintType":"UNIQUE","constraintName":"UK_T"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T","columnName":"A","dataType":"VARCHAR2","isNullable":"YES"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T","columnName":"B","dataType":"NUMBER","isNullable":"YES","columnDefault":"0"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"t","columnName":"id","dataType":"NUMBER","isNullable":"NO","constraintType":"PRIMARY KEY","constraintName":"PK_T"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"t","columnName":"u","dataType":"NUMBER","isNullable":"YES","constraintType":"UNIQUE","constraintName":"UK_T"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"t","columnName":"a","dataType":"VARCHAR2","isNullable":"YES"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"t","columnName":"b","dataType":"NUMBER","isNullable":"YES","columnDefault":"0"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T1","columnName":"ID","dataType":"NUMBER","isNullable":"NO","constraintType":"PRIMARY KEY","constraintName":"PK_T1"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T1","columnName":"X","dataType":"NUMBER","isNullable":"YES","columnDefault":"1"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T2","columnName":"ID","dataType":"NUMBER","isNullable":"NO"},)"
    R"({"schemaName":"quorin_fuzz","tableName":"T2","columnName":"Y","dataType":"NUMBER","isNullable":"YES"}])";

void loadRegistry() {
  std::string path = (std::filesystem::temp_directory_path() / "quorin-fuzz-meta-XXXXXX").string();
  int fd = ::mkstemp(path.data());
  if (fd < 0) return;
  const bool written =
      ::write(fd, kRegistry.data(), kRegistry.size()) == static_cast<ssize_t>(kRegistry.size());
  ::close(fd);
  for (constant::DbType t : {constant::DM, constant::OCEAN_BASE_ORACLE, constant::GAUSSDB_ORACLE,
                             constant::GAUSSDB500_ORACLE, constant::ORACLE_19C}) {
    if (!written) break;
    (void)quorin::entry::trans::InitTableColumnMetas(
        std::string(R"({"targetDialect":")")
            .append(constant::GetDbTypeName(t))
            .append(R"(","schemas":"quorin_fuzz","metaDataFilePath":")")
            .append(path)
            .append("\"}"));
  }
  std::filesystem::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  loadRegistry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Pair& p = pairs()[data[0] % pairs().size()];
  std::string sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReturnParameter a = translate(p.source, p.target, sql);
  // A text answered as it came (a skip comment, a PROMPT line) was never parsed.
  if (a.State != "00000" || a.TargetSql == sql || a.TargetSql.empty()) return 0;
  // Bytes that are no UTF-8 pass through quoted text, and the MySQL parser
  // reads UTF-8 only.
  bool utf8 = quorin::common::textutil::ToValidUTF8(a.TargetSql) == a.TargetSql;
  if (p.readBack == ReadBack::Mysql && utf8 && !holdsForm(kMysqlForms, p.target, a.TargetSql)) {
    mysqlParses(p.target, a.TargetSql);
  }
  if (p.readBack != ReadBack::Oracle || holdsForm(kForms, p.target, a.TargetSql)) return 0;
  ReturnParameter again = translate(constant::ORACLE, p.target, a.TargetSql);
  // A text copied as written may lose a leading line break the second time.
  auto body = [](std::string_view t) {
    return t.substr(std::min(t.find_first_not_of(" \t\r\n"), t.size()));
  };
  if (again.State != "00000" || body(again.TargetSql) != body(a.TargetSql)) abort();
  return 0;
}
