// Enumerations and plain records every tree has alike, each declared in the
// tree's namespace (after its base.h), so each tree keeps its own types:
//   QUORIN_SELECT_ENUMS(...)  SelectStmtKind and SetOprType, whose last
//       operators after INTERSECT ALL are the arguments (SetOprMinus or none),
//       with the declarations of their String;
//   QUORIN_JOIN_ENUMS()  JoinType and OrderByNullsOption;
//   QUORIN_FRAME_RECORDS()  BoundType, FrameType and FrameExtent (the bounds
//       are the tree's FrameBound);
//   QUORIN_SELECT_LOCK_RECORDS()  SelectLockType, the declaration of its
//       String ("none", "for update" ...; "unsupported select lock type"
//       outside the enumeration) and SelectLockInfo (FOR UPDATE / FOR SHARE);
//   QUORIN_SELECT_INTO_RECORDS()  SelectIntoType and the FIELDS and LINES
//       options of an export file, whose Restore the tree defines (defaults
//       print nothing);
//   QUORIN_HINT_RECORDS()  the table argument of a hint, [db.]table[@qb]
//       [PARTITION(p, ...)] (the one record HintTableRecord, as the hint
//       grammar builds it), and the TIME_RANGE and SET_VAR arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/ast/column.h"
#include "common/ast/list.h"
#include "common/ast/table.h"
#include "common/cistr.h"
#include "common/format/format.h"

namespace quorin::common::ast {

// The table argument of a hint: the hint grammar builds it and every tree's
// hint node keeps it (printed by hint_print.h's RestoreHintTable). The names
// are packed: assign a CIStr, read O(), L() or Get().
struct HintTableRecord {
  PackedCIStr DBName;
  PackedCIStr TableName;
  PackedCIStr QBName;
  List<CIStr> PartitionList;
};
static_assert(sizeof(HintTableRecord) == 88);

}  // namespace quorin::common::ast

// clang-format off
#define QUORIN_SELECT_ENUMS(...) \
  enum SelectStmtKind : uint8_t { \
    SelectStmtKindSelect = 0, \
    SelectStmtKindTable, \
    SelectStmtKindValues, \
  }; \
  /* "SELECT", "TABLE", "VALUES"; empty outside the enumeration. */ \
  std::string_view String(SelectStmtKind k); \
  enum SetOprType : uint8_t { \
    Union = 0, \
    UnionAll, \
    Except, \
    ExceptAll, \
    Intersect, \
    IntersectAll, \
    __VA_ARGS__ \
  }; \
  /* "UNION", "UNION ALL" ...; empty outside the enumeration. */ \
  std::string_view String(SetOprType t); \
  /* Empty for an absent operator. */ \
  std::string_view String(const std::optional<SetOprType>& t);

#define QUORIN_JOIN_ENUMS() \
  enum JoinType : int8_t { \
    CrossJoin = 1, \
    InnerJoin, \
    LeftJoin, \
    RightJoin, \
    FullJoin, \
    CommaJoin, \
  }; \
  enum OrderByNullsOption : int64_t { \
    OrderByNullOptionNone = 1, \
    OrderByNullOptionFirst, \
    OrderByNullOptionLast, \
  };

#define QUORIN_FRAME_RECORDS() \
  enum BoundType : int64_t { \
    Following = 0, \
    Preceding, \
    CurrentRow, \
  }; \
  enum FrameType : int64_t { \
    Rows = 0, \
    Ranges, \
    Groups, \
  }; \
  struct FrameExtent { \
    FrameBound* Start = nullptr; \
    FrameBound* End = nullptr; \
  };

#define QUORIN_SELECT_LOCK_RECORDS() \
  enum SelectLockType : int64_t { \
    SelectLockNone = 0, \
    SelectLockForUpdate, \
    SelectLockForShare, \
    SelectLockForUpdateNoWait, \
    SelectLockForUpdateWaitN, \
    SelectLockForShareNoWait, \
    SelectLockForUpdateSkipLocked, \
    SelectLockForShareSkipLocked, \
  }; \
  std::string_view String(SelectLockType t); \
  struct SelectLockInfo { \
    SelectLockType LockType = SelectLockNone; \
    uint64_t WaitSec = 0; \
    ::quorin::common::ast::List<::quorin::common::ast::TableName*> Tables; \
  };

#define QUORIN_SELECT_INTO_RECORDS() \
  enum SelectIntoType : int64_t { \
    SelectIntoOutfile = 1, \
    SelectIntoDumpfile, \
    SelectIntoVars, \
  }; \
  struct FieldsClause { \
    std::string_view Terminated = "\t"; \
    uint8_t Enclosed = 0; \
    uint8_t Escaped = '\\'; \
    bool OptEnclosed = false; \
    void Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  }; \
  struct LinesClause { \
    std::string_view Starting; \
    std::string_view Terminated = "\n"; \
    void Restore(::quorin::common::format::RestoreCtx& ctx) const; \
  };

#define QUORIN_HINT_RECORDS() \
  using HintTable = ::quorin::common::ast::HintTableRecord; \
  struct HintTimeRange { \
    std::string_view From; \
    std::string_view To; \
  }; \
  struct HintSetVar { \
    std::string_view VarName; \
    std::string_view Value; \
  };
// clang-format on
