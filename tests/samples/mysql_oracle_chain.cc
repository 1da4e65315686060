#include "mysql_oracle_chain.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace samples {

namespace {

// The Oracle type a PostgreSQL column of the converted DDL was created from.
std::string oracleTypeOf(const std::string& pgType) {
  if (pgType == "date") return "DATE";
  if (pgType == "timestamp without time zone") return "TIMESTAMP";
  if (pgType == "timestamp with time zone") return "TIMESTAMP WITH TIME ZONE";
  if (pgType == "character varying") return "VARCHAR2";
  if (pgType == "character") return "CHAR";
  if (pgType == "text") return "CLOB";
  if (pgType == "bytea") return "BLOB";
  if (pgType == "double precision") return "BINARY_DOUBLE";
  if (pgType == "real") return "BINARY_FLOAT";
  return "NUMBER";
}

void appendJsonText(std::string& out, const std::string& s) {
  out.push_back('"');
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out.append(buf);
      continue;
    }
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::string MysqlOracleChain::LoadMetadata(PGconn* pg, const std::string& pgSchema,
                                           const std::string& schema) const {
  // A column's primary or unique key, if any: the first one by name.
  std::string query =
      "SELECT c.table_name, c.column_name, c.data_type, c.is_nullable,"
      " COALESCE((SELECT tc.constraint_type || ' ' || tc.constraint_name"
      "   FROM information_schema.key_column_usage k"
      "   JOIN information_schema.table_constraints tc"
      "     ON tc.constraint_schema = k.constraint_schema"
      "    AND tc.constraint_name = k.constraint_name"
      "  WHERE k.table_schema = c.table_schema AND k.table_name = c.table_name"
      "    AND k.column_name = c.column_name"
      "    AND tc.constraint_type IN ('PRIMARY KEY', 'UNIQUE')"
      "  ORDER BY tc.constraint_type, tc.constraint_name LIMIT 1), '')"
      " FROM information_schema.columns c WHERE c.table_schema = ";
  char* literal = PQescapeLiteral(pg, pgSchema.data(), pgSchema.size());
  if (literal == nullptr) return PQerrorMessage(pg);
  std::string sql = query + literal + " ORDER BY c.table_name, c.ordinal_position";
  PQfreemem(literal);
  dbclient::Ran ran = dbclient::pgRows(pg, sql);
  if (!ran.error.empty()) return ran.error;
  std::string records = "[";
  for (const std::string& row : ran.rows) {
    std::vector<std::string> f;
    for (size_t at = 0;;) {
      size_t end = row.find(" | ", at);
      f.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
      if (end == std::string::npos) break;
      at = end + 3;
    }
    if (f.size() != 5) return "unexpected catalogue row";
    if (records.size() > 1) records.push_back(',');
    records += "{\"schemaName\":";
    appendJsonText(records, schema);
    records += ",\"tableName\":";
    appendJsonText(records, f[0]);
    records += ",\"columnName\":";
    appendJsonText(records, f[1]);
    records += ",\"dataType\":";
    appendJsonText(records, oracleTypeOf(f[2]));
    records += ",\"isNullable\":";
    appendJsonText(records, f[3]);
    if (!f[4].empty()) {
      size_t blank = f[4].rfind(' ');
      records += ",\"constraintType\":";
      appendJsonText(records, f[4].substr(0, blank));
      records += ",\"constraintName\":";
      appendJsonText(records, f[4].substr(blank + 1));
    }
    records.push_back('}');
  }
  records.push_back(']');

  std::string path = (std::filesystem::temp_directory_path() / "quorin-chain-meta-XXXXXX").string();
  int fd = ::mkstemp(path.data());  // owner-only, as the loader requires
  if (fd < 0) return "cannot create " + path;
  bool written =
      ::write(fd, records.data(), records.size()) == static_cast<ssize_t>(records.size());
  ::close(fd);
  std::string answer;
  if (written) {
    std::string in = "{\"targetDialect\":\"ORACLE_19C\",\"schemas\":";
    appendJsonText(in, schema);
    in += ",\"metaDataFilePath\":";
    appendJsonText(in, path);
    in += "}";
    answer = Take(api_, api_.QuorinInitTableColumnMetas(in.data()));
  }
  std::filesystem::remove(path);
  if (!written) return "cannot write " + path;
  return answer.find(R"("state":"00000")") == std::string::npos ? answer : "";
}

}  // namespace samples
