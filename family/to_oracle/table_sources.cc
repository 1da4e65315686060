#include "family/to_oracle/table_sources.h"

#include "common/ast/table.h"
#include "common/cistr.h"
#include "oracle_parser/ast/hints.h"

namespace quorin::family::to_oracle {

core::EnterResult TableSourceVisitor::Enter(core::Node* n) {
  if (auto* j = core::dyn_cast<oracle::Join>(n)) {
    if (j->Tp != 0 && Lists) TableRefs.push_back(*arena_, j);
    return {n, false};
  }
  auto* ts = core::dyn_cast<oracle::TableSource>(n);
  if (ts == nullptr) return {n, false};
  if (target_->TableAliasWithoutAs) ts->IgnoreAs = true;
  if (!Lists) return {n, OnlyFirstLevel};
  Tables.push_back(*arena_, ts);
  if (!ts->ForceIndexNameList().empty()) {
    if (auto* t = core::dyn_cast<core::TableName>(ts->Source)) {
      const common::CIStrPro& table = ts->AsName().NotBlank() ? ts->AsName() : t->Name;
      for (const common::CIStrPro& idx : ts->ForceIndexNameList()) {
        TableHints.push_back(*arena_, oracle::NewPgIndexHint(*arena_, table, idx));
      }
    }
  }
  return {n, OnlyFirstLevel};
}

}  // namespace quorin::family::to_oracle
