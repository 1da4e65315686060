// Source text through the request driver to every (converter, target) pair
// of the converter list: any bytes give an answer with a state, never a
// crash. The first byte picks the pair. A translation written in the Oracle
// family parses again and, converted again for the same target, gives
// itself, on every target but those below whose texts carry forms of their
// own. The MySQL and PostgreSQL families' texts have no parser of their
// output trees here yet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "entry/trans/parameter.h"
#include "entry/trans/trans.h"

namespace {

namespace constant = quorin::common::constant;
namespace convert = quorin::common::convert;
using quorin::entry::trans::ReturnParameter;
using quorin::entry::trans::VariableParameter;

// Oracle-family targets whose translations the Oracle parser does not read
// back, or reads back to a different translation: their own forms (IDENTITY
// columns, PL/SQL blocks of EXECUTE IMMEDIATE on DM; MySQL-style statements
// on OCEAN_BASE_ORACLE; PostgreSQL-style forms on the GaussDB and TDSQL
// targets), and on ORACLE_19C a LISTAGG overflow clause the parser does not
// take and NUMBER(38,0), which converts again to NUMBER(38).
constexpr constant::DbType kNotReadBack[] = {
    constant::DM,
    constant::OCEAN_BASE_ORACLE,
    constant::GAUSSDB_ORACLE,
    constant::GAUSSDB500_ORACLE,
    constant::TDSQL_PG_ORACLE,
    constant::ORACLE_19C,
};

struct Pair {
  constant::DbType source;
  constant::DbType target;
  bool readBack;  // the translation parses again and converts to itself
};

// The pairs of every written converter, in list order.
const std::vector<Pair>& pairs() {
  static const std::vector<Pair> all = [] {
    std::vector<Pair> out;
    for (const convert::ConverterRow& row : convert::Converters) {
      if (!row.HasEntry) continue;
      for (constant::DbType t : row.Targets) {
        bool readBack = row.Family == constant::ORACLE;
        for (constant::DbType n : kNotReadBack) readBack &= n != t;
        out.push_back({row.Source, t, readBack});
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Pair& p = pairs()[data[0] % pairs().size()];
  std::string sql(reinterpret_cast<const char*>(data) + 1, size - 1);
  ReturnParameter a = translate(p.source, p.target, sql);
  // A text answered as it came (a skip comment, a PROMPT line) was never parsed.
  if (!p.readBack || a.State != "00000" || a.TargetSql == sql || a.TargetSql.empty()) return 0;
  ReturnParameter again = translate(constant::ORACLE, p.target, a.TargetSql);
  if (again.State != "00000" || again.TargetSql != a.TargetSql) abort();
  return 0;
}
