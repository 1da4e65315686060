// The query-block wraps over the MySQL output tree that both converters to
// the MySQL family build: SELECT * FROM (inner) AS quo_sub, and the ORDER BY
// of a rolled-up query moved outside it.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/arena.h"
#include "common/ast/trees.h"
#include "common/errors/error.h"
#include "common/format/format.h"
#include "mysql_parser/mysql_parser_todo_del/ast/all_nodes.h"

namespace quorin::family::to_mysql {

// SELECT * with empty options and no FROM, in the output tree.
mysql_out::SelectStmt* NewSelectStar(common::Arena& a);
// FROM (inner) AS quo_sub, in the output tree.
mysql_out::TableRefsClause* NewDerivedTableFrom(common::Arena& a, mysql_out::SelectStmt* inner);

// SELECT * FROM (inner) AS quo_sub with the ORDER BY and LIMIT of inner: an
// ORDER BY item names a field of the list (an aggregate by its alias, two
// aggregates the same when printed alike by print and sourceCode). An item
// found in no field is refused with notInList.
Result<mysql_out::SelectStmt*> MoveOrderByOutOfRollup(common::Arena& a,
                                                      const common::format::DialectRow& print,
                                                      int32_t sourceCode,
                                                      std::string_view notInList,
                                                      mysql_out::SelectStmt* inner);

// WITH ROLLUP rolls up the whole GROUP BY list down to the grand total: a
// ROLLUP beside other keys (Oracle keeps them in every row, without a grand
// total), inside an expression or over a composite column has no such form.
Status RollupGroupsAlone(common::Arena& a, mysql_out::GroupByClause* g);

}  // namespace quorin::family::to_mysql
