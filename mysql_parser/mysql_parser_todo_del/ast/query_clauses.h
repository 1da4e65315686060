// Clauses of a query block: row limits, windows and frames, row locks and
// INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "common/ast/shapes/query.h"
#include "mysql_parser/mysql_parser_todo_del/ast/base.h"
#include "mysql_parser/mysql_parser_todo_del/ast/dml_tables.h"
#include "mysql_parser/mysql_parser_todo_del/ast/time_unit.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

enum BoundType : int64_t {
  Following = 0,
  Preceding,
  CurrentRow,
};

enum FrameType : int64_t {
  Rows = 0,
  Ranges,
  Groups,
};

struct FrameExtent {
  FrameBound* Start = nullptr;
  FrameBound* End = nullptr;
};

enum SelectLockType : int64_t {
  SelectLockNone = 0,
  SelectLockForUpdate,
  SelectLockForShare,
  SelectLockForUpdateNoWait,
  SelectLockForUpdateWaitN,
  SelectLockForShareNoWait,
  SelectLockForUpdateSkipLocked,
  SelectLockForShareSkipLocked,
};

// "none", "for update" ...; "unsupported select lock type" outside the enumeration.
std::string_view String(SelectLockType t);

// The FOR UPDATE / FOR SHARE clause of a query block.
struct SelectLockInfo {
  SelectLockType LockType{};
  uint64_t WaitSec = 0;
  List<TableName*> Tables;
};

// The lock clause; an unknown lock type fails with the not-supported state.
Status RestoreSelectLockInfo(RestoreCtx& ctx, const SelectLockInfo& info);
// The tables joined by ", ".
Status restoreTables(RestoreCtx& ctx, const List<TableName*>& tables);

enum SelectIntoType : int64_t {
  SelectIntoOutfile = 1,
  SelectIntoDumpfile,
  SelectIntoVars,
};

// FIELDS options of an export file; nothing is printed while Terminated and
// Escaped keep their defaults.
struct FieldsClause {
  std::string_view Terminated = "\t";
  uint8_t Enclosed = 0;
  uint8_t Escaped = '\\';
  bool OptEnclosed = false;

  void Restore(RestoreCtx& ctx) const;
};

// LINES options of an export file; defaults print nothing.
struct LinesClause {
  std::string_view Starting;
  std::string_view Terminated = "\n";

  void Restore(RestoreCtx& ctx) const;
};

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
