/*
 * Answers which columns are listed for an Oracle dictionary view. Each array holds one view's
 * column names, Table ties the view names to them, and enumSysObject does the look-up. The arrays
 * and the map live as long as the program, so returned spans can be kept.
 */
#include "common/constant/sys_object.h"

#include <unordered_map>

namespace quorin::common::constant {

namespace {

// The number in a name is only the link to the entry in Table. Views with equal columns still have
// their own arrays, so one can be changed without touching another. Column order matters to
// callers that index into the span.
constexpr std::string_view k0[] = {"OWNER", "TABLE_NAME", "TABLESPACE_NAME"};
constexpr std::string_view k1[] = {"OWNER", "TABLE_NAME", "TABLESPACE_NAME"};
// The USER_ variant leaves out OWNER, as that view covers just the current user's own tables.
constexpr std::string_view k2[] = {"TABLE_NAME", "TABLESPACE_NAME"};
// TABS is Oracle's synonym for USER_TABLES, so this list should change together with k2.
constexpr std::string_view k3[] = {"TABLE_NAME", "TABLESPACE_NAME"};
constexpr std::string_view k4[] = {"OWNER", "OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE"};
constexpr std::string_view k5[] = {"OWNER", "OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE"};
constexpr std::string_view k6[] = {"OBJECT_NAME", "SUBOBJECT_NAME", "OBJECT_TYPE"};
constexpr std::string_view k7[] = {"GRANTEE", "OWNER", "TABLE_NAME", "GRANTOR", "PRIVILEGE"};
// The privilege views break the usual pattern: here the ALL_ lists lack OWNER, while the USER_
// lists have it.
constexpr std::string_view k8[] = {"GRANTEE", "TABLE_NAME", "GRANTOR", "PRIVILEGE"};
constexpr std::string_view k9[] = {"GRANTEE", "OWNER", "TABLE_NAME", "GRANTOR", "PRIVILEGE"};
constexpr std::string_view k10[] = {"GRANTEE", "OWNER", "TABLE_NAME", "COLUMN_NAME", "GRANTOR", "PRIVILEGE"};
constexpr std::string_view k11[] = {"GRANTEE", "TABLE_NAME", "COLUMN_NAME", "GRANTOR", "PRIVILEGE"};
constexpr std::string_view k12[] = {"GRANTEE", "OWNER", "TABLE_NAME", "COLUMN_NAME", "GRANTOR", "PRIVILEGE"};
constexpr std::string_view k13[] = {"USERNAME"};
constexpr std::string_view k14[] = {"USERNAME"};
constexpr std::string_view k15[] = {"USERNAME"};
constexpr std::string_view k16[] = {"OWNER", "INDEX_NAME", "INDEX_TYPE", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "UNIQUENESS"};
constexpr std::string_view k17[] = {"OWNER", "INDEX_NAME", "INDEX_TYPE", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "UNIQUENESS"};
// OWNER is dropped but TABLE_OWNER stays, since a user's index can be on another user's table.
constexpr std::string_view k18[] = {"INDEX_NAME", "INDEX_TYPE", "TABLE_OWNER", "TABLE_NAME", "TABLE_TYPE", "UNIQUENESS"};
constexpr std::string_view k19[] = {"OWNER", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k20[] = {"OWNER", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k21[] = {"TABLE_NAME", "COLUMN_NAME"};
// COLS is the synonym for USER_TAB_COLUMNS and repeats the columns of k21.
constexpr std::string_view k22[] = {"TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k23[] = {"OWNER", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k24[] = {"OWNER", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k25[] = {"TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k26[] = {"INDEX_OWNER", "INDEX_NAME", "TABLE_OWNER", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k27[] = {"INDEX_OWNER", "INDEX_NAME", "TABLE_OWNER", "TABLE_NAME", "COLUMN_NAME"};
// Unlike k18, this list drops both the index owner and the table owner.
constexpr std::string_view k28[] = {"INDEX_NAME", "TABLE_NAME", "COLUMN_NAME"};
constexpr std::string_view k29[] = {"OWNER", "TABLE_NAME", "TABLE_TYPE"};
constexpr std::string_view k30[] = {"OWNER", "TABLE_NAME", "TABLE_TYPE"};
constexpr std::string_view k31[] = {"TABLE_NAME", "TABLE_TYPE"};

const std::unordered_map<std::string_view, std::span<const std::string_view>>& Table() {
  // Filled on the first call, which the language makes safe across threads, and only read
  // afterwards. The spans take their lengths from the arrays, so adding a column needs no change
  // here.
  static const auto* table = new std::unordered_map<std::string_view, std::span<const std::string_view>>{
    {"DBA_TABLES", k0},
    {"ALL_TABLES", k1},
    {"USER_TABLES", k2},
    {"TABS", k3},
    {"DBA_OBJECTS", k4},
    {"ALL_OBJECTS", k5},
    {"USER_OBJECTS", k6},
    {"DBA_TAB_PRIVS", k7},
    {"ALL_TAB_PRIVS", k8},
    {"USER_TAB_PRIVS", k9},
    {"DBA_COL_PRIVS", k10},
    {"ALL_COL_PRIVS", k11},
    {"USER_COL_PRIVS", k12},
    {"DBA_USERS", k13},
    {"ALL_USERS", k14},
    {"USER_USERS", k15},
    {"DBA_INDEXES", k16},
    {"ALL_INDEXES", k17},
    {"USER_INDEXES", k18},
    {"DBA_TAB_COLUMNS", k19},
    {"ALL_TAB_COLUMNS", k20},
    {"USER_TAB_COLUMNS", k21},
    {"COLS", k22},
    {"DBA_COL_COMMENTS", k23},
    {"ALL_COL_COMMENTS", k24},
    {"USER_COL_COMMENTS", k25},
    {"DBA_IND_COLUMNS", k26},
    {"ALL_IND_COLUMNS", k27},
    {"USER_IND_COLUMNS", k28},
    {"DBA_TAB_COMMENTS", k29},
    {"ALL_TAB_COMMENTS", k30},
    {"USER_TAB_COMMENTS", k31},
  };
  return *table;
}

}  // namespace

// Matches the exact upper-case name. A miss gives an empty span, and found, when passed, tells the
// same.
std::span<const std::string_view> enumSysObject(std::string_view view, bool* found) {
  const auto& t = Table();
  auto it = t.find(view);
  // Written on a hit and on a miss, so the caller need not set it beforehand.
  if (found != nullptr) *found = it != t.end();
  if (it == t.end()) return {};
  return it->second;
}

}  // namespace quorin::common::constant
