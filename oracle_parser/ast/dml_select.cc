#include "oracle_parser/ast/dml_select.h"

#include <string>

#include "common/strfmt/strfmt.h"
#include "oracle_parser/ast/dml_common.h"

namespace quorin::oracle_parser::ast {
namespace {

using common::ast::dyn_cast;

// Writes the closing parenthesis when the printer ends, on every way out.
class CloseParen {
 public:
  CloseParen(RestoreCtx& ctx, bool open) : ctx_(open ? &ctx : nullptr) {
    if (ctx_ != nullptr) ctx_->WritePlain("(");
  }
  ~CloseParen() {
    if (ctx_ != nullptr) ctx_->WritePlain(")");
  }

 private:
  RestoreCtx* ctx_;
};

}  // namespace

std::string_view String(SelectStmtKind k) {
  switch (k) {
    case SelectStmtKindSelect:
      return "SELECT";
    case SelectStmtKindTable:
      return "TABLE";
    case SelectStmtKindValues:
      return "VALUES";
  }
  return {};
}

std::string_view String(SetOprType t) {
  switch (t) {
    case Union:
      return "UNION";
    case UnionAll:
      return "UNION ALL";
    case Except:
      return "EXCEPT";
    case ExceptAll:
      return "EXCEPT ALL";
    case Intersect:
      return "INTERSECT";
    case IntersectAll:
      return "INTERSECT ALL";
    case SetOprMinus:
      return "MINUS";
  }
  return {};
}

std::string_view String(const std::optional<SetOprType>& t) {
  return t ? String(*t) : std::string_view();
}

// ---- SelectStmt ----

Status SelectStmt::Restore(RestoreCtx& ctx) {
  CteScope scope;
  if (WithBeforeBraces && With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  CloseParen paren(ctx, IsInBraces);
  if (!WithBeforeBraces && With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) return st;
  }
  return restoreBody(ctx);
}

Status SelectStmt::restoreBody(RestoreCtx& ctx) {
  std::string_view keyword = String(Kind);
  if (keyword.empty()) {
    return NotSupported(
        common::strfmt::Sprintf("不支持的查询块形式 %d", static_cast<int64_t>(Kind)));
  }
  ctx.WriteKeyWord(keyword);
  ctx.WritePlain(" ");
  switch (Kind) {
    case SelectStmtKindTable:
      if (Status st = RestoreChild(From, ctx, "SelectStmt.From"); !st.ok()) {
        return Annotate(st, "An error occurred while restore SelectStmt.From");
      }
      break;
    case SelectStmtKindValues:
      for (std::size_t i = 0; i < Lists.size(); i++) {
        if (i > 0) ctx.WritePlain(", ");
        if (Status st = RestoreChild(Lists[i], ctx, "SelectStmt.Lists"); !st.ok()) {
          return Annotatef(st, "An error occurred while restore SelectStmt.Lists[%d]",
                           static_cast<int64_t>(i));
        }
      }
      break;
    default: {
      if (!TableHints.empty()) {
        ctx.WritePlain("/*+ ");
        if (Status st = RestoreList(TableHints, ctx, " ", "SelectStmt.TableHints",
                                    "An error occurred while restore SelectStmt.TableHints[%d]");
            !st.ok()) {
          return st;
        }
        ctx.WritePlain("*/ ");
      }
      if (Distinct) ctx.WriteKeyWord("DISTINCT ");
      if (Fields != nullptr) {
        for (std::size_t i = 0; i < Fields->Fields.size(); i++) {
          if (i > 0) ctx.WritePlain(",");
          if (Status st = RestoreChild(Fields->Fields[i], ctx, "SelectStmt.Fields"); !st.ok()) {
            return Annotatef(st, "An error occurred while restore SelectStmt.Fields[%d]",
                             static_cast<int64_t>(i));
          }
        }
      }
      if (IntoClause != nullptr) {
        if (Status st = IntoClause->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.IntoClause");
        }
      }
      if (From != nullptr) {
        ctx.WriteKeyWord(" FROM ");
        if (Status st = From->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.From");
        }
      }
      if (Where != nullptr) {
        if (From == nullptr) ctx.WriteKeyWord(" FROM DUAL");
        ctx.WriteKeyWord(" WHERE ");
        if (Status st = Where->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Where");
        }
      }
      if (HierarchicalQueryClause != nullptr) {
        if (Status st = HierarchicalQueryClause->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.HierarchicalQueryClause");
        }
      }
      if (GroupBy != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = GroupBy->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.GroupBy");
        }
      }
      if (Having != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = Having->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Having");
        }
      }
      if (!WindowSpecs.empty()) {
        ctx.WriteKeyWord(" WINDOW ");
        for (std::size_t i = 0; i < WindowSpecs.size(); i++) {
          if (i > 0) ctx.WritePlain(",");
          if (Status st = RestoreChild(WindowSpecs[i], ctx, "SelectStmt.WindowSpec"); !st.ok()) {
            return Annotatef(st, "An error occurred while restore SelectStmt.WindowSpec[%d]",
                             static_cast<int64_t>(i));
          }
        }
      }
    }
  }
  if (OrderBy != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.OrderBy");
    }
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.Limit");
    }
  }
  if (LockInfo != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = RestoreSelectLockInfo(ctx, *LockInfo); !st.ok()) return st;
  }
  if (SelectIntoOpt != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = SelectIntoOpt->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.SelectIntoOpt");
    }
  }
  return Status::OK();
}

// ---- WITH ----

Status CommonTableExpression::Restore(RestoreCtx& ctx) {
  if (Query == nullptr) return Absent("CommonTableExpression.Query");
  ctx.WriteName(Name.O);
  if (IsRecursive) ctx.RecordCTEName(Name.L);
  if (!ColNameList.empty()) {
    ctx.WritePlain(" (");
    for (std::size_t i = 0; i < ColNameList.size(); i++) {
      if (i > 0) ctx.WritePlain(", ");
      ctx.WriteName(ColNameList[i].O);
    }
    ctx.WritePlain(")");
  }
  ctx.WriteKeyWord(" AS ");
  if (Status st = Query->Restore(ctx); !st.ok()) return st;
  if (!IsRecursive) ctx.RecordCTEName(Name.L);
  return Status::OK();
}

Status WithClause::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("WITH ");
  if (IsRecursive) ctx.WriteKeyWord("RECURSIVE ");
  for (std::size_t i = 0; i < CTEs.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(CTEs[i], ctx, "WithClause.CTEs"); !st.ok()) return st;
  }
  ctx.WritePlain(" ");
  return Status::OK();
}

// ---- set operations ----

Status SetOprSelectList::Restore(RestoreCtx& ctx) {
  CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprSelectList.With");
    }
  }
  auto writeOperator = [&](std::size_t i, const std::optional<SetOprType>& op) {
    if (i == 0) return;
    std::string text(" ");
    text.append(String(op)).append(" ");
    ctx.WriteKeyWord(text);
  };
  for (std::size_t i = 0; i < Selects.size(); i++) {
    Node* operand = Selects[i];
    if (auto* sel = dyn_cast<SelectStmt>(operand)) {
      writeOperator(i, sel->AfterSetOperator);
      if (Status st = sel->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore SetOprSelectList.SelectStmt");
      }
    } else if (auto* nested = dyn_cast<SetOprSelectList>(operand)) {
      writeOperator(i, nested->AfterSetOperator);
      ctx.WritePlain("(");
      if (Status st = nested->Restore(ctx); !st.ok()) return st;
      ctx.WritePlain(")");
    } else if (operand == nullptr) {
      return Absent("SetOprSelectList.Selects");
    } else {
      // Leaving the operand out would change the query's result.
      return NotSupported("集合运算的操作数类型不受支持");
    }
  }
  return Status::OK();
}

Status SetOprStmt::Restore(RestoreCtx& ctx) {
  CteScope scope;
  if (With != nullptr) {
    scope.Open(ctx);
    if (Status st = With->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.With");
    }
  }
  CloseParen paren(ctx, IsInBraces);
  if (Status st = RestoreChild(SelectList, ctx, "SetOprStmt.SelectList"); !st.ok()) {
    return Annotate(st, "An error occurred while restore SetOprStmt.SelectList");
  }
  if (OrderBy != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.OrderBy");
    }
  }
  if (Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprStmt.Limit");
    }
  }
  return Status::OK();
}

}  // namespace quorin::oracle_parser::ast
