// The rows of a statement on a MariaDB connection, as the end-to-end tests
// compare them.
#pragma once

#include <mysql.h>

#include <memory>
#include <string>
#include <vector>

// Each row as "a | b" (NULL for a null) in the server's order, or the
// statement's error as the only row.
inline std::vector<std::string> MariaDbRows(MYSQL* my, const std::string& sql) {
  if (mysql_query(my, sql.c_str()) != 0) return {"error: " + std::string(mysql_error(my))};
  std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> res(mysql_store_result(my),
                                                               &mysql_free_result);
  std::vector<std::string> out;
  if (!res) return out;
  const unsigned n = mysql_num_fields(res.get());
  while (MYSQL_ROW r = mysql_fetch_row(res.get())) {
    std::string row;
    for (unsigned i = 0; i < n; ++i) {
      if (i > 0) row += " | ";
      row += r[i] ? r[i] : "NULL";
    }
    out.push_back(row);
  }
  return out;
}
