#include "oracle_parser/convert2postgres/ast/query.h"

#include <string>

#include "common/ast/clause_print.h"
#include "common/ast/print_guards.h"
#include "common/ast/select_print.h"
#include "common/ast/shapes/dml_restore.h"
#include "common/ast/shapes/query_restore.h"
#include "common/strfmt/strfmt.h"
#include "oracle_parser/convert2postgres/ast/print_traits.h"

QUORIN_INSTANTIATE_SHAPE(Limit, quorin::oracle_parser::convert2postgres::ast, PgShapeTypes)
QUORIN_INSTANTIATE_SHAPE(SelectIntoOption, quorin::oracle_parser::convert2postgres::ast,
                         PgShapeTypes)
QUORIN_INSTANTIATE_SHAPE(CommonTableExpression, quorin::oracle_parser::convert2postgres::ast,
                         DmlShapeTypes)
QUORIN_INSTANTIATE_SHAPE(WithClause, quorin::oracle_parser::convert2postgres::ast, DmlShapeTypes)

namespace quorin::oracle_parser::convert2postgres::ast {

namespace print = common::ast::print;

Status CommonTableExpression::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreCommonTableExpression(*this, ctx); !st.ok()) return st;
  if (CycleColumns.empty()) return Status::OK();
  ctx.WriteKeyWord(" CYCLE ");
  for (std::size_t i = 0; i < CycleColumns.size(); i++) {
    if (i > 0) ctx.WritePlain(",");
    ctx.WriteCiStr(CycleColumns[i]);
  }
  ctx.WriteKeyWord(" SET ");
  ctx.WriteCiStr(CycleMarkColumn);
  ctx.WriteKeyWord(" USING ");
  ctx.WriteCiStr(CyclePathColumn);
  return Status::OK();
}

std::string_view String(SelectStmtKind k) { return print::SelectStmtKindName(k); }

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
  }
  return {};
}

std::string_view String(SelectLockType t) { return print::SelectLockName(t); }

void FieldsClause::Restore(RestoreCtx& ctx) const {
  const bool terminated = Terminated != "\t";
  const bool escaped = Escaped != '\\';
  if (!terminated && !escaped) return;
  char buf[2];
  ctx.WriteKeyWord(" FIELDS");
  if (terminated) {
    ctx.WriteKeyWord(" TERMINATED BY ");
    ctx.WriteString(Terminated);
  }
  if (Enclosed != 0) {
    if (OptEnclosed) ctx.WriteKeyWord(" OPTIONALLY");
    ctx.WriteKeyWord(" ENCLOSED BY ");
    ctx.WriteString(OneCharText(Enclosed, buf));
  }
  if (escaped) {
    ctx.WriteKeyWord(" ESCAPED BY ");
    if (Escaped == 0) {
      ctx.WritePlain("''");
    } else {
      ctx.WriteString(OneCharText(Escaped, buf));
    }
  }
}

void LinesClause::Restore(RestoreCtx& ctx) const { print::RestoreLinesClause(*this, ctx); }

Status Limit::Restore(RestoreCtx& ctx) {
  if (Count != nullptr) {
    ctx.WriteKeyWord("LIMIT ");
    if (Status st = Count->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Count");
    }
  }
  if (Offset != nullptr) {
    ctx.WritePlain(Count != nullptr ? " OFFSET " : "OFFSET ");
    if (Status st = Offset->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore Limit.Offset");
    }
  }
  return Status::OK();
}

Status HierarchicalQueryClause::Restore(RestoreCtx& ctx) {
  if (StartExpr != nullptr) {
    ctx.WriteKeyWord(" START WITH ");
    if (Status st = StartExpr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore HierarchicalQueryClause.StartExpr");
    }
  }
  ctx.WriteKeyWord(" CONNECT BY ");
  if (IsCycle) ctx.WriteKeyWord("NOCYCLE ");
  if (ConnectExpr != nullptr) {
    if (Status st = ConnectExpr->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore HierarchicalQueryClause.ConnectExpr");
    }
  }
  return Status::OK();
}

namespace {

// The operator before operand i of a set operation (none before the first).
Status writePgSetOperator(RestoreCtx& ctx, std::size_t i, const std::optional<SetOprType>& op) {
  if (i == 0) return Status::OK();
  const std::string_view text = op ? String(*op) : std::string_view();
  // Without an operator the two queries would be joined by nothing.
  if (text.empty()) {
    return NotSupported(common::strfmt::Sprintf("集合运算的操作符无效 %d",
                                                op ? static_cast<int64_t>(*op) : int64_t{-1}));
  }
  std::string kw(" ");
  kw.append(text).append(" ");
  ctx.WriteKeyWord(kw);
  return Status::OK();
}

Status restorePgSetOperands(SetOprSelectList& n, RestoreCtx& ctx) {
  print::CteScope scope;
  if (n.With != nullptr) {
    scope.Open(ctx);
    if (Status st = n.With->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SetOprSelectList.With");
    }
  }
  for (std::size_t i = 0; i < n.Selects.size(); i++) {
    Node* operand = n.Selects[i];
    if (auto* sel = common::ast::dyn_cast<SelectStmt>(operand)) {
      if (Status st = writePgSetOperator(ctx, i, sel->AfterSetOperator); !st.ok()) {
        return Annotate(st, "An error occurred while restore SetOprSelectList.SelectStmt");
      }
      if (Status st = sel->Restore(ctx); !st.ok()) {
        return Annotate(st, "An error occurred while restore SetOprSelectList.SelectStmt");
      }
    } else if (auto* nested = common::ast::dyn_cast<SetOprSelectList>(operand)) {
      if (Status st = writePgSetOperator(ctx, i, nested->AfterSetOperator); !st.ok()) return st;
      ctx.WritePlain("(");
      if (Status st = nested->Restore(ctx); !st.ok()) return st;
      ctx.WritePlain(")");
    } else {
      if (operand == nullptr) return Absent("SetOprSelectList.Selects");
      // Leaving the operand out would change the query's result.
      return NotSupported("集合运算的操作数类型不受支持");
    }
  }
  return Status::OK();
}

}  // namespace

Status SetOprStmt::Restore(RestoreCtx& ctx) { return print::RestoreSetOprStmt(*this, ctx); }

namespace {

Status restorePgSelectFields(SelectStmt& n, RestoreCtx& ctx) {
  if (n.Fields == nullptr) return Status::OK();
  const List<SelectField*>& fields = n.Fields->Fields;
  for (std::size_t i = 0; i < fields.size(); i++) {
    SelectField* f = fields[i];
    if (i > 0) ctx.WritePlain(",");
    // DUAL's one column stands in the wildcard's place.
    if (n.IsDual && f != nullptr && f->WildCard() != nullptr) {
      ctx.WritePlain("'X' as DUMMY");
      continue;
    }
    if (Status st = RestoreChild(f, ctx, "SelectStmt.Fields"); !st.ok()) {
      return Annotatef(st, "An error occurred while restore SelectStmt.Fields[%d]",
                       static_cast<int64_t>(i));
    }
  }
  return Status::OK();
}

Status restorePgSelectBody(SelectStmt& n, RestoreCtx& ctx) {
  const std::string_view keyword = String(n.Kind);
  if (keyword.empty()) {
    return NotSupported(
        common::strfmt::Sprintf("不支持的查询块形式 %d", static_cast<int64_t>(n.Kind)));
  }
  ctx.WriteKeyWord(keyword);
  ctx.WritePlain(" ");
  switch (n.Kind) {
    case SelectStmtKindTable:
      if (Status st = RestoreChild(n.From, ctx, "SelectStmt.From"); !st.ok()) {
        return Annotate(st, "An error occurred while restore SelectStmt.From");
      }
      break;
    case SelectStmtKindValues:
      if (Status st = RestoreList(n.Lists(), ctx, ", ", "SelectStmt.Lists",
                                  "An error occurred while restore SelectStmt.Lists[%d]");
          !st.ok()) {
        return st;
      }
      break;
    case SelectStmtKindSelect:
      if (n.Distinct) ctx.WriteKeyWord("DISTINCT ");
      if (Status st = restorePgSelectFields(n, ctx); !st.ok()) return st;
      if (n.From != nullptr) {
        ctx.WriteKeyWord(" FROM ");
        if (Status st = n.From->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.From");
        }
      }
      if (n.Where != nullptr) {
        ctx.WriteKeyWord(" WHERE ");
        if (Status st = n.Where->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Where");
        }
      }
      if (n.HierarchicalQueryClause() != nullptr) {
        if (Status st = n.HierarchicalQueryClause()->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.HierarchicalQueryClause");
        }
      }
      if (n.GroupBy != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = n.GroupBy->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.GroupBy");
        }
      }
      if (n.Having() != nullptr) {
        ctx.WritePlain(" ");
        if (Status st = n.Having()->Restore(ctx); !st.ok()) {
          return Annotate(st, "An error occurred while restore SelectStmt.Having");
        }
      }
      if (!n.WindowSpecs().empty()) {
        ctx.WriteKeyWord(" WINDOW ");
        if (Status st = RestoreList(n.WindowSpecs(), ctx, ",", "SelectStmt.WindowSpec",
                                    "An error occurred while restore SelectStmt.WindowSpec[%d]");
            !st.ok()) {
          return st;
        }
      }
      break;
  }
  if (n.OrderBy != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.OrderBy->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.OrderBy");
    }
  }
  if (n.Limit != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.Limit->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.Limit");
    }
  }
  if (n.LockInfo() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = print::RestoreSelectLockInfo(ctx, *n.LockInfo()); !st.ok()) return st;
  }
  if (n.SelectIntoOpt() != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = n.SelectIntoOpt()->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore SelectStmt.SelectIntoOpt");
    }
  }
  return Status::OK();
}

}  // namespace

Status SelectStmt::Restore(RestoreCtx& ctx) {
  print::CteScope scope;
  if (WithBeforeBraces && With() != nullptr) {
    scope.Open(ctx);
    if (Status st = With()->Restore(ctx); !st.ok()) return st;
  }
  print::CloseParen paren(ctx, IsInBraces);
  if (!WithBeforeBraces && With() != nullptr) {
    scope.Open(ctx);
    if (Status st = With()->Restore(ctx); !st.ok()) return st;
  }
  return restorePgSelectBody(*this, ctx);
}

}  // namespace quorin::oracle_parser::convert2postgres::ast

template <>
::quorin::Status quorin::common::ast::SetOprSelectListShape<
    quorin::oracle_parser::convert2postgres::ast::SetOprSelectList,
    quorin::oracle_parser::convert2postgres::ast::DmlShapeTypes>::
    Restore(::quorin::common::format::RestoreCtx& ctx) {
  return quorin::oracle_parser::convert2postgres::ast::restorePgSetOperands(
      static_cast<quorin::oracle_parser::convert2postgres::ast::SetOprSelectList&>(*this), ctx);
}
