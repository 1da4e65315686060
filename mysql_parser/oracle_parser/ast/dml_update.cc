#include "mysql_parser/oracle_parser/ast/dml_update.h"

#include <optional>
#include <string>

#include "common/strfmt/strfmt.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

// Closes the CTE names a statement's WITH clause opened, on every way out.
class CteNames {
 public:
  // Prints with (when set) and keeps its names in scope until destruction.
  Status Open(RestoreCtx& ctx, WithClause* with) {
    if (with == nullptr) return Status::OK();
    restore_.emplace(ctx.RestoreCTEFunc());
    return with->Restore(ctx);
  }
  ~CteNames() {
    if (restore_) (*restore_)();
  }

 private:
  std::optional<common::format::CTENameRestore> restore_;
};

// Texts compare as written when either side is double-quoted, else in lower case.
bool sameName(const CIStrPro& a, const CIStrPro& b) {
  std::string_view x = a.DoubleQuoted ? a.O : a.L;
  std::string_view y = b.DoubleQuoted ? b.O : b.L;
  return x == y;
}

Status restoreAssignments(RestoreCtx& ctx, const List<Assignment*>& items, std::string_view sep,
                          std::string_view elemFormat) {
  return RestoreList(items, ctx, sep, "Assignment", elemFormat);
}

Status notSameTable() { return NotSupported("多表删除，前后表名不一致，建议：前后表名需要一致"); }

std::pair<Join*, bool> joinOf(TableRefsClause* refs) {
  if (refs == nullptr || refs->TableRefs == nullptr) return {nullptr, false};
  return {refs->TableRefs, true};
}

}  // namespace

Status RestorePriority(RestoreCtx& ctx, PriorityEnum p) {
  if (Status st = common::dbbase::Restore(&p, ctx); !st.ok()) return AddStack(st);
  if (p != common::dbbase::NoPriority) ctx.WritePlain(" ");
  return Status::OK();
}

Status RestoreColumnList(RestoreCtx& ctx, const List<ast::ColumnName*>& cols,
                         std::string_view elemFormat) {
  ctx.WritePlain(" (");
  if (Status st = RestoreList(cols, ctx, ",", "ColumnName", elemFormat); !st.ok()) return st;
  ctx.WritePlain(")");
  return Status::OK();
}

Status Assignment::Restore(RestoreCtx& ctx) {
  if (!Action.empty()) {
    ctx.WritePlain(Action);
    return Status::OK();
  }
  if (Column != nullptr) {
    if (Status st = Column->Restore(ctx); !st.ok()) return AnnotateRestore(st, "Assignment.Column");
  }
  if (ColumnsPresent || !Columns.empty()) {
    if (Status st = RestoreColumnList(ctx, Columns,
                                      "An error occurred while restore Assignment.Columns[%d]");
        !st.ok()) {
      return st;
    }
  }
  ctx.WritePlain("=");
  return AnnotateRestore(RestoreChild(Expr, ctx, "Assignment.Expr"), "Assignment.Expr");
}

Status DeleteTableList::Restore(RestoreCtx& ctx) {
  for (std::size_t i = 0; i < Tables.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    if (Status st = RestoreChild(Tables[i], ctx, "DeleteTableList.Tables"); !st.ok()) {
      return Annotatef(std::move(st), "An error occurred while restore DeleteTableList.Tables[%v]",
                       static_cast<int64_t>(i));
    }
    if (!AsName.O.empty()) {
      ctx.WriteKeyWord(IgnoreAs ? " " : " AS ");
      ctx.WriteCiStr(AsName);
    }
  }
  return Status::OK();
}

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  if (IsOracleMulti) return RestoreForMultiDelete(ctx, this);
  CteNames names;
  if (Status st = names.Open(ctx, With); !st.ok()) return st;
  ctx.WriteKeyWord("DELETE ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore DeleteStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (Quick) ctx.WriteKeyWord("QUICK ");
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  auto refs = [&]() {
    return AnnotateRestore(RestoreChild(TableRefs, ctx, "DeleteStmt.TableRefs"),
                           "DeleteStmt.TableRefs");
  };
  auto tables = [&]() {
    return AnnotateRestore(RestoreChild(Tables, ctx, "DeleteStmt.Tables"), "DeleteStmt.Tables");
  };
  if (!IsMultiTable) {
    ctx.WriteKeyWord("FROM ");
    if (Status st = refs(); !st.ok()) return st;
  } else if (BeforeFrom) {
    if (Status st = tables(); !st.ok()) return st;
    ctx.WriteKeyWord(" FROM ");
    if (Status st = refs(); !st.ok()) return st;
  } else {
    ctx.WriteKeyWord("FROM ");
    if (Status st = tables(); !st.ok()) return st;
    ctx.WriteKeyWord(" USING ");
    if (Status st = refs(); !st.ok()) return st;
  }
  if (Partition != nullptr) {
    if (Status st = Partition->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "DeleteStmt.Partition");
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Where");
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "DeleteStmt.Returning");
  }
  if (Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Order->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Order");
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) return AnnotateRestore(st, "DeleteStmt.Limit");
  }
  return Status::OK();
}

std::pair<Join*, bool> DeleteStmt::TableRefsJoin() const { return joinOf(TableRefs); }

Result<TableName*> GetRealTableNameForMultiDelete(const CIStrPro& name,
                                                  const List<TableSource*>& sources) {
  const TableSource* found = nullptr;
  for (const TableSource* s : sources) {
    if (s != nullptr && !s->AsName.O.empty() && sameName(s->AsName, name)) {
      found = s;
      break;
    }
  }
  if (found == nullptr) {
    for (const TableSource* s : sources) {
      if (s == nullptr || !s->AsName.O.empty()) continue;
      const auto* t = dyn_cast<TableName>(s->Source);
      if (t != nullptr && sameName(t->Name, name)) {
        found = s;
        break;
      }
    }
  }
  // No match, or a target that names a derived table or a join.
  TableName* t = found == nullptr ? nullptr : dyn_cast<TableName>(found->Source);
  if (t == nullptr) return std::unexpected(notSameTable().error());
  return t;
}

Status RestoreForMultiDelete(RestoreCtx& ctx, DeleteStmt* d) {
  if (d->Order != nullptr || d->Limit != nullptr) {
    return NotSupported("多表删除不支持 ORDER BY 或 LIMIT");
  }
  if (d->Tables == nullptr) return Absent("DeleteStmt.Tables");
  const List<TableName*>& targets = d->Tables->Tables;
  for (const TableName* t : targets) {
    if (t == nullptr) return Absent("DeleteTableList.Tables");
  }
  ctx.WritePlain("DECLARE CURSOR cur_data IS SELECT DISTINCT ");
  for (std::size_t i = 0; i < targets.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    ctx.WriteCiStr(targets[i]->Name);
    ctx.WritePlain(".rowid as ");
    ctx.WriteCiStr(targets[i]->Name);
  }
  ctx.WriteKeyWord(" FROM ");
  if (Status st = RestoreChild(d->TableRefs, ctx, "DeleteStmt.TableRefs"); !st.ok()) {
    return AnnotateRestore(st, "DeleteStmt.TableRefs");
  }
  if (d->Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = d->Where->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "DeleteStmt.Where");
  }
  ctx.WritePlain(";");
  ctx.WritePlain("BEGIN FOR rec IN cur_data LOOP ");
  for (const TableName* target : targets) {
    Result<TableName*> real = GetRealTableNameForMultiDelete(target->Name, d->MultiTableRefs);
    if (!real) return Status(real.error());
    ctx.WritePlain("DELETE FROM ");
    (*real)->RestoreName(ctx);
    ctx.WritePlain(" WHERE rowid=");
    ctx.WritePlain("rec.");
    ctx.WriteCiStr(target->Name);
    ctx.WritePlain("; ");
  }
  ctx.WritePlain(" END LOOP; END;");
  if (d->WithSlash) ctx.WritePlain("\n/");
  return Status::OK();
}

Status UpdateStmt::Restore(RestoreCtx& ctx) {
  if (!UpdateMultiTableInfo.empty()) return RestoreUpdateMultiTable(ctx);
  CteNames names;
  if (Status st = names.Open(ctx, With); !st.ok()) return st;
  ctx.WriteKeyWord("UPDATE ");
  if (Status st = RestoreHints(ctx, TableHints,
                               "An error occurred while restore UpdateStmt.TableHints[%d]");
      !st.ok()) {
    return st;
  }
  if (Status st = RestorePriority(ctx, Priority); !st.ok()) return st;
  if (IgnoreErr) ctx.WriteKeyWord("IGNORE ");
  if (Status st = RestoreChild(TableRefs, ctx, "UpdateStmt.TableRefs"); !st.ok()) {
    return Annotate(st, "An error occur while restore UpdateStmt.TableRefs");
  }
  ctx.WriteKeyWord(" SET ");
  if (Status st = restoreAssignments(ctx, List, ", ",
                                     "An error occur while restore UpdateStmt.List[%d].assignment");
      !st.ok()) {
    return st;
  }
  if (From != nullptr) {
    ctx.WriteKeyWord(" FROM ");
    if (Status st = From->Restore(ctx); !st.ok()) return AnnotateRestore(st, "UpdateStmt.From");
  }
  if (Where != nullptr) {
    ctx.WriteKeyWord(" WHERE ");
    if (Status st = Where->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Where");
    }
  }
  if (Order != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Order->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Order");
    }
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occur while restore UpdateStmt.Limit");
    }
  }
  if (Returning != nullptr) {
    if (Status st = Returning->Restore(ctx); !st.ok())
      return AnnotateRestore(st, "UpdateStmt.Returning");
  }
  return Status::OK();
}

Status UpdateStmt::RestoreUpdateMultiTable(RestoreCtx& ctx) {
  ctx.WritePlain("DECLARE\n    CURSOR cur_date IS ");
  if (Status st = RestoreChild(CursorSelectStmt, ctx, "UpdateStmt.CursorSelectStmt"); !st.ok()) {
    return st;
  }
  ctx.WritePlain(";\n");
  ctx.WritePlain("BEGIN\n    FOR rec IN cur_date LOOP\n");
  for (const TableUpdateInfo* info : UpdateMultiTableInfo) {
    if (info == nullptr || info->Table == nullptr) return Absent("TableUpdateInfo.Table");
    ctx.WriteKeyWord("        UPDATE ");
    info->Table->RestoreName(ctx);
    if (!info->AsName.O.empty()) {
      ctx.WritePlain(" ");
      ctx.WriteCiStr(info->AsName);
    }
    ctx.WriteKeyWord(" SET ");
    if (Status st =
            restoreAssignments(ctx, info->SetList, ", ",
                               "An error occur while restore UpdateStmt.List[%d].assignment");
        !st.ok()) {
      return st;
    }
    ctx.WritePlain(" WHERE rowid = rec.");
    // name_rid is one identifier: quoted as a whole when the name is.
    CIStrPro rid = info->AsName.O.empty() ? info->Table->Name : info->AsName;
    std::string o(rid.O);
    std::string l(rid.L);
    o.append("_rid");
    l.append("_rid");
    rid.O = o;
    rid.L = l;
    ctx.WriteCiStr(rid);
    if (info->NotExistExpr != nullptr) {
      ctx.WritePlain(" AND ");
      if (Status st = info->NotExistExpr->Restore(ctx); !st.ok()) return st;
    }
    ctx.WritePlain(";\n");
  }
  ctx.WritePlain("    END LOOP;\nEND;\n");
  if (WithSlash) ctx.WritePlain("/\n");
  return Status::OK();
}

std::pair<Join*, bool> UpdateStmt::TableRefsJoin() const { return joinOf(TableRefs); }

}  // namespace quorin::mysql_parser::oracle_parser::ast
