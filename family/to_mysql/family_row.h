// The MySQL family's row of one target: the facts that both converters to
// the MySQL family read (from Oracle and from MySQL text). Each converter's
// row extends it. It holds no fact of its own yet: the facts the two read
// today are the shared row's (common/convert/target_row.h) or, for MySQL
// text, family/shared/mysql_source_row.h; a fact both come to read is
// declared here, once.
#pragma once

#include "common/convert/target_row.h"

namespace quorin::family::to_mysql {

struct MysqlFamilyRow : common::convert::TargetRow {};

}  // namespace quorin::family::to_mysql
