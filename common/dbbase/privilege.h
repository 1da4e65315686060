// Privilege bits of GRANT and REVOKE and the statement priorities.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/dbbase/const_map.h"
#include "common/errors/error.h"

namespace quorin::common::dbbase {

enum PrivilegeType : uint64_t {
  UsagePriv = 0x1,
  CreatePriv = 0x2,
  SelectPriv = 0x4,
  InsertPriv = 0x8,
  UpdatePriv = 0x10,
  DeletePriv = 0x20,
  ShowDBPriv = 0x40,
  SuperPriv = 0x80,
  CreateUserPriv = 0x100,
  TriggerPriv = 0x200,
  DropPriv = 0x400,
  ProcessPriv = 0x800,
  GrantPriv = 0x1000,
  ReferencesPriv = 0x2000,
  AlterPriv = 0x4000,
  ExecutePriv = 0x8000,
  IndexPriv = 0x10000,
  CreateViewPriv = 0x20000,
  ShowViewPriv = 0x40000,
  CreateRolePriv = 0x80000,
  DropRolePriv = 0x100000,
  CreateTMPTablePriv = 0x200000,
  LockTablesPriv = 0x400000,
  CreateTablespacePriv = 0x800000,
  AllPriv = 0x1000000,
  // A privilege given by name; the element carries the name itself.
  ExtendedPriv = 0x2000000,
  // Every bit below AllPriv.
  AllPrivMask = 0xFFFFFF,
};

// The SQL name of each privilege that has one, in stored letter case (the
// keyword writer decides the printed case).
inline constexpr ConstMap<PrivilegeType, std::string_view, 23> Priv2Str{{{
    {UsagePriv, "USAGE"},
    {CreatePriv, "Create"},
    {SelectPriv, "Select"},
    {InsertPriv, "Insert"},
    {UpdatePriv, "Update"},
    {DeletePriv, "Delete"},
    {SuperPriv, "Super"},
    {CreateUserPriv, "Create User"},
    {TriggerPriv, "Trigger"},
    {DropPriv, "Drop"},
    {GrantPriv, "Grant Option"},
    {ReferencesPriv, "References"},
    {AlterPriv, "Alter"},
    {ExecutePriv, "Execute"},
    {IndexPriv, "Index"},
    {CreateViewPriv, "Create View"},
    {ShowViewPriv, "Show View"},
    {CreateRolePriv, "Create Role"},
    {DropRolePriv, "Drop Role"},
    {CreateTMPTablePriv, "CREATE TEMPORARY TABLES"},
    {LockTablesPriv, "LOCK TABLES"},
    {CreateTablespacePriv, "Create Tablespace"},
    {AllPriv, "ALL PRIVILEGES"},
}}};

// Statement priority of INSERT, UPDATE, DELETE and SELECT.
enum PriorityEnum : int64_t {
  NoPriority = 0,
  LowPriority = 1,
  HighPriority = 2,
  DelayedPriority = 3,
};

inline constexpr ConstMap<PriorityEnum, std::string_view, 4> Priority2Str{{{
    {NoPriority, "NO_PRIORITY"},
    {LowPriority, "LOW_PRIORITY"},
    {HighPriority, "HIGH_PRIORITY"},
    {DelayedPriority, "DELAYED"},
}}};

// The keyword of p: empty for NoPriority, the keyword for 1 to 3, and the
// "未定义的 PriorityEnum 类型[%d]" error for any other value.
Result<std::string_view> PriorityKeyword(PriorityEnum p);

// Prints *p with the keyword writer of the printing context (nothing for
// NoPriority, nothing and an error for a value outside 0 to 3). A template,
// so that this package does not depend on the printer's.
template <class Ctx>
Status Restore(const PriorityEnum* p, Ctx& ctx) {
  Result<std::string_view> kw = PriorityKeyword(*p);
  if (!kw) return kw.error();
  if (!kw->empty()) ctx.WriteKeyWord(*kw);
  return Status();
}

}  // namespace quorin::common::dbbase
