// Clauses of a query block: row limits, windows and frames, row locks and
// INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/query.h"
#include "common/ast/shapes/records.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

QUORIN_FRAME_RECORDS()

QUORIN_SELECT_LOCK_RECORDS()

// The lock clause; an unknown lock type fails with the not-supported state.
Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info);

QUORIN_SELECT_INTO_RECORDS()

// The shapes of common/ast/shapes/query.h this tree takes as they are.
// clang-format off
#define QUORIN_MYSQL_OUTPUT_QUERY_SHAPES(X, ...) \
  X(PartitionByClause, __VA_ARGS__) \
  X(FrameBound, __VA_ARGS__) \
  X(FrameClause, __VA_ARGS__) \
  X(WindowSpec, __VA_ARGS__) \
  X(SelectIntoOption, __VA_ARGS__)
// clang-format on
QUORIN_MYSQL_OUTPUT_QUERY_SHAPES(QUORIN_DECLARE_SHAPE_NODE, MySqlOutputShapeTypes)

// LIMIT [offset,]count for every target.
class Limit final : public common::ast::LimitShape<Limit, MySqlOutputShapeTypes> {
 public:
  static constexpr NodeKind kKind = KindOf(kLimit);
  Status Restore(RestoreCtx& ctx) override { return RestoreWithLimit(ctx); }
};

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast

QUORIN_QUERY_SHAPES(QUORIN_EXTERN_SHAPE, quorin::mysql_parser::mysql_parser_todo_del::ast,
                    MySqlOutputShapeTypes)
