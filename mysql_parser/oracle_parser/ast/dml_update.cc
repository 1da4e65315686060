#include "mysql_parser/oracle_parser/ast/dml_update.h"

#include <string>

#include "common/ast/dml_print.h"
#include "common/strfmt/strfmt.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/print_traits.h"

namespace quorin::mysql_parser::oracle_parser::ast {

namespace print = common::ast::print;

namespace {

using common::ast::dyn_cast;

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

// The type name a wrong query source is reported with.
std::string_view PrintTraits::ResultSetTypeName(const Node* n) {
  if (isa<TableName>(n)) return "*ast.TableName";
  if (isa<Join>(n)) return "*ast.Join";
  if (isa<TableSource>(n)) return "*ast.TableSource";
  if (isa<SubqueryExpr>(n)) return "*ast.SubqueryExpr";
  if (isa<InsertStmt>(n)) return "*ast.InsertStmt";
  if (isa<UpdateStmt>(n)) return "*ast.UpdateStmt";
  if (isa<DeleteStmt>(n)) return "*ast.DeleteStmt";
  return "ast.ResultSetNode";
}

Status PrintTraits::RestoreStmtHints(RestoreCtx& ctx, const List<TableOptimizerHint*>& hints,
                                     std::string_view, std::string_view elemFormat) {
  return RestoreHints(ctx, hints, elemFormat);
}

Status DeleteStmt::Restore(RestoreCtx& ctx) {
  if (IsOracleMulti) return RestoreForMultiDelete(ctx, this);
  return print::RestoreDeleteStmt<PrintTraits>(*this, ctx);
}

std::pair<Join*, bool> DeleteStmt::TableRefsJoin() const { return joinOf(TableRefs); }

Result<TableName*> GetRealTableNameForMultiDelete(const CIStrPro& name,
                                                  const List<TableSource*>& sources) {
  const TableSource* found = nullptr;
  for (const TableSource* s : sources) {
    if (s != nullptr && !s->AsName().O.empty() && sameName(s->AsName(), name)) {
      found = s;
      break;
    }
  }
  if (found == nullptr) {
    for (const TableSource* s : sources) {
      if (s == nullptr || !s->AsName().O.empty()) continue;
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
  return print::RestoreUpdateStmt<PrintTraits>(*this, ctx);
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
