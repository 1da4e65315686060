// The node names this tree shares with another tree are shapes' or listed
// deviations (common/ast/shapes/shared_names.h).
#include <string_view>

#include "common/ast/shapes/shared_names.h"
#include "mysql_parser/mysql_parser_todo_del/ast/node_types.h"
#include "mysql_parser/oracle_parser/ast/node_types.h"
#include "oracle_parser/ast/node_types.h"
#include "oracle_parser/convert2postgres/ast/all_nodes.h"

namespace quorin::oracle_parser::convert2postgres::ast {
namespace {

// clang-format off
constexpr std::string_view kOtherTreesNames[] = {
    QUORIN_ORACLE_NODE_TYPES(QUORIN_NODE_NAME_TEXT)
    QUORIN_MYSQL_NODE_TYPES(QUORIN_NODE_NAME_TEXT)
    QUORIN_MYSQL_OUTPUT_NODE_TYPES(QUORIN_NODE_NAME_TEXT)
};
QUORIN_CHECK_SHARED_NODES("Postgres", QUORIN_PG_NODE_TYPES, kOtherTreesNames)
// clang-format on

}  // namespace
}  // namespace quorin::oracle_parser::convert2postgres::ast
