// Clauses of a query block: row limits, windows and frames, row locks and
// INTO OUTFILE.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "mysql_parser/oracle_parser/ast/base.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"

namespace quorin::mysql_parser::oracle_parser::ast {

// A row limit: OFFSET n ROWS FETCH NEXT m ROWS ONLY, or LIMIT n,m with RestoreLimit.
class Limit final : public NodeImpl<Limit> {
 public:
  static constexpr NodeKind kKind = KindOf(kLimit);
  ExprNode* Count = nullptr;
  ExprNode* Offset = nullptr;
  // Print the LIMIT form (set by converters for GaussDB targets).
  bool RestoreLimit = false;

  // Walks the children of this node; Leave receives Enter's answer.
  static constexpr auto ChildSlots() {
    return std::tuple(WalkOn(On::Self, On::Entered), Opt(&Limit::Count), Opt(&Limit::Offset));
  }
  Status Restore(RestoreCtx& ctx) override;
  // LIMIT [offset,]count; without Count it fails with the not-supported state.
  Status RestoreWithLimit(RestoreCtx& ctx);
  Status RestoreWithOffsetFetch(RestoreCtx& ctx);
};

// PARTITION BY items of a window.
class PartitionByClause final : public NodeImpl<PartitionByClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kPartitionByClause);
  List<ByItem*> Items;

  static constexpr auto ChildSlots() { return std::tuple(Each(&PartitionByClause::Items)); }
  Status Restore(RestoreCtx& ctx) override;
};

enum BoundType : int64_t {
  Following = 0,
  Preceding,
  CurrentRow,
};

// One bound of a window frame.
class FrameBound final : public NodeImpl<FrameBound> {
 public:
  static constexpr NodeKind kKind = KindOf(kFrameBound);
  BoundType Type{};
  bool UnBounded = false;
  ExprNode* Expr = nullptr;
  // The unit of an interval offset; TimeUnitInvalid for none.
  TimeUnitType Unit{};

  static constexpr auto ChildSlots() { return std::tuple(Opt(&FrameBound::Expr)); }
  // A type outside the enumeration prints UNBOUNDED at most.
  Status Restore(RestoreCtx& ctx) override;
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

// ROWS|RANGE BETWEEN Start AND End.
class FrameClause final : public NodeImpl<FrameClause> {
 public:
  static constexpr NodeKind kKind = KindOf(kFrameClause);
  FrameType Type{};
  FrameExtent Extent;

  // Start, then End of Extent.
  static constexpr auto ChildSlots() {
    return std::tuple(In(&FrameClause::Extent, Opt(&FrameExtent::Start)),
                      In(&FrameClause::Extent, Opt(&FrameExtent::End)));
  }
  Status Restore(RestoreCtx& ctx) override;
};

// A window: [Name AS] ([Ref] [PARTITION BY] [ORDER BY] [frame]), or only Name.
class WindowSpec final : public NodeImpl<WindowSpec> {
 public:
  static constexpr NodeKind kKind = KindOf(kWindowSpec);
  CIStr Name;
  CIStr Ref;
  PartitionByClause* PartitionBy = nullptr;
  OrderByClause* OrderBy = nullptr;
  FrameClause* Frame = nullptr;
  // OVER name: only the name is printed.
  bool OnlyAlias = false;

  static constexpr auto ChildSlots() {
    return std::tuple(Opt(&WindowSpec::PartitionBy), Opt(&WindowSpec::OrderBy),
                      Opt(&WindowSpec::Frame));
  }
  Status Restore(RestoreCtx& ctx) override;
  // Whether every field, those of the node base included, has its default value.
  bool IsEmpty() const;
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

// INTO OUTFILE 'name' [FIELDS ...] [LINES ...].
class SelectIntoOption final : public NodeImpl<SelectIntoOption> {
 public:
  static constexpr NodeKind kKind = KindOf(kSelectIntoOption);
  SelectIntoType Tp{};
  std::string_view FileName;
  FieldsClause* FieldsInfo = nullptr;
  LinesClause* LinesInfo = nullptr;

  // Leave receives this node.
  static constexpr auto ChildSlots() { return std::tuple(WalkOn(On::Self, On::Self)); }
  Status Restore(RestoreCtx& ctx) override;
};

}  // namespace quorin::mysql_parser::oracle_parser::ast
