// Oracle outer-join marks (+) of a MySQL-tree query block rewritten into
// LEFT and RIGHT JOINs with ON conditions. Works on the input tree only, so
// that any converter of the MySQL tree can run it before converting the
// block.
#pragma once

#include <string_view>

#include "common/arena.h"
#include "common/ast/trees.h"
#include "common/convert/result.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"

namespace quorin::family::shared {

// The refusals of the rewrite (not-supported state).
inline constexpr std::string_view kPlusCommaOnly = "仅支持逗号连接（或仅支持JOIN操作）";
inline constexpr std::string_view kPlusFewSources = "不能关联当前查询块之外的表源";
inline constexpr std::string_view kPlusUnrelated =
    "(+)can not relate table source out of current query from";
inline constexpr std::string_view kPlusCycle = "(+) cycle join not supported";
inline constexpr std::string_view kPlusUnderOr =
    "(+) 不支持出现在 OR 条件中，建议：改写为显式外连接";
inline constexpr std::string_view kPlusNotMerged = "(+) 条件无法并入外连接，建议：改写为显式外连接";
inline constexpr std::string_view kPlusUnnamedSource =
    "(+) 改写不支持没有别名的派生表，建议：为派生表添加别名";

// Rewrites s in place when its WHERE's top-level AND chain holds equalities
// between a marked column and an unmarked operand: the FROM comma list
// becomes joins whose ON conditions are those equalities (and the other
// marked conditions of the chain, each on the join of its table), and the
// equalities become 1 = 1 in WHERE. Query blocks nested in WHERE are left to
// their own conversion. Answers false, s unchanged, when there is nothing to
// rewrite (no such equality, or a NOT in WHERE): the marks then stay.
// commaOnly is the refusal of a FROM that is not a comma list.
Result<bool> RewritePlusJoins(common::Arena& a, mysql::SelectStmt* s,
                              std::string_view commaOnly = kPlusCommaOnly);

}  // namespace quorin::family::shared
