// Column definition, column option and constraint conversion.
#include "oracle_parser/convert2oracle/convert/column_def.h"
#include "oracle_parser/convert2oracle/convert/other_stmts.h"

#include <string>

#include "common/constant/db_type.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;

namespace {

bool identityKind(ast::ColumnOptionType t) {
  return t == ast::ColumnOptionGeneratedAlways || t == ast::ColumnOptionGeneratedByDefault ||
         t == ast::ColumnOptionGeneratedByDefaultOnNull;
}

}  // namespace

Error CommentNotSupported(const FuncConverterVisitor& v) {
  return NotSupport(
      std::string("在目标转换语句[")
          .append(v.TargetDialect)
          .append("]中不支持注释！建议：改写为目标库支持的 COMMENT 语句，或在迁移前移除该注释"));
}

Result<ast::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, ast::ColumnOption* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ColumnOption>();
  out->Tp = in->Tp;
  if (v.Target().IdentityAsStartIncrement && identityKind(in->Tp)) {
    out->Tp = ast::ColumnOptionDmIdentity;
    v.ConvertCtx.ReturnSourceSql = false;
    v.ColumnDefCtx = v.A().New<ColumnDefContext>();
    v.ColumnDefCtx->Tp = in->Tp;
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  QUORIN_TRY(out->IdentityOptions, ConvSequenceOptions(v, in->IdentityOptions));
  // An inline REFERENCES keeps its table and columns.
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  out->StrValue = in->StrValue;
  out->Enforced = in->Enforced;
  out->ConstraintName = in->ConstraintName;
  out->ConstraintNameQuoted = in->ConstraintNameQuoted;
  out->Disbility = in->Disbility;
  return out;
}

Result<ast::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, ast::ColumnDef* in) {
  if (in == nullptr) return nullptr;
  if (v.RemoveColumnsDoubleQuoted && in->Name != nullptr &&
      family::to_oracle::QuotesRemovable(v.Target(), in->Name->Name.Get().O)) {
    common::CIStrPro name = in->Name->Name.Get();
    name.DoubleQuoted = false;
    in->Name->Name = name;
  }
  auto* out = v.A().New<ast::ColumnDef>();
  if (in->Name != nullptr) {
    out->Name = v.A().New<core::ColumnName>();
    out->Name->Schema = in->Name->Schema;
    out->Name->Table = in->Name->Table;
    out->Name->Name = in->Name->Name;
  }
  const bool mysqlOptions = v.Target().MysqlColumnOptionsDropped;
  for (ast::ColumnOption* o : in->Options) {
    if (o == nullptr) continue;
    if (mysqlOptions) {
      if (o->Tp == ast::ColumnOptionAutoIncrement) continue;
      if (o->Tp == ast::ColumnOptionOnUpdate || o->Tp == ast::ColumnOptionCollate) {
        o->Tp = ast::ColumnOptionNoOption;
      }
    } else if (o->Tp == ast::ColumnOptionComment) {
      return fail<ast::ColumnDef>(CommentNotSupported(v));
    }
    if (o->Tp != ast::ColumnOptionNoOption) {
      QUORIN_TRY(auto c, ConvColumnOption(v, o));
      if (c != nullptr) out->Options.push_back(v.A(), c);
    }
    // Oracle itself has no BIGINT: its identity columns keep their type.
    if ((o->Tp == ast::ColumnOptionGeneratedAlways ||
         o->Tp == ast::ColumnOptionGeneratedByDefaultOnNull) &&
        !v.Target().IdentityKeepsType) {
      if (v.ColumnDefCtx == nullptr) v.ColumnDefCtx = v.A().New<ColumnDefContext>();
      v.ColumnDefCtx->ColumnGeneratedAlways = true;
    }
  }
  QUORIN_TRY(out->Tp, ConvFieldType(v, in->Tp));
  if (v.TableName != nullptr) out->TableName = v.TableName;
  return out;
}

Result<ast::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                                ast::IndexPartSpecification* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::IndexPartSpecification>();
  out->Column = ConvColumnName(v, in->Column);
  out->Length = in->Length;
  out->Desc = in->Desc;
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  return out;
}

Result<ast::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, ast::ReferenceDef* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::ReferenceDef>();
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  if (!in->IndexPartSpecifications.empty()) {
    for (ast::IndexPartSpecification* p : in->IndexPartSpecifications) {
      QUORIN_TRY(auto c, ConvIndexPartSpecification(v, p));
      out->IndexPartSpecifications.push_back(v.A(), c);
    }
  }
  out->IndexPartSpecificationsPresent = in->IndexPartSpecificationsPresent;
  out->OnDelete = v.A().New<ast::OnDeleteOpt>();
  out->OnUpdate = v.A().New<ast::OnUpdateOpt>();
  if (in->OnDelete != nullptr) out->OnDelete->ReferOpt = in->OnDelete->ReferOpt;
  if (in->OnUpdate != nullptr) out->OnUpdate->ReferOpt = in->OnUpdate->ReferOpt;
  return out;
}

ast::IndexOption* ConvIndexOption(FuncConverterVisitor& v, ast::IndexOption* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::IndexOption>();
  out->KeyBlockSize = in->KeyBlockSize;
  out->Comment = in->Comment;
  out->Visibility = in->Visibility;
  out->PrimaryKeyTp = in->PrimaryKeyTp;
  out->Disbility = in->Disbility;
  // Only OceanBase keeps the index type and the USING INDEX name; on DM an
  // index option makes the statement print.
  if (v.Target().IndexOptionKeepsTypeAndName) {
    out->Tp = in->Tp;
    out->IndexName = in->IndexName;
  } else if (v.Target().IndexOptionPrintsStatement) {
    v.ConvertCtx.ReturnSourceSql = false;
  }
  return out;
}

Result<ast::Constraint*> ConvConstraint(FuncConverterVisitor& v, ast::Constraint* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::Constraint>();
  out->IfNotExists = in->IfNotExists;
  out->Tp = in->Tp;
  out->Name = in->Name;
  out->NameQuoted = in->NameQuoted;
  for (ast::IndexPartSpecification* p : in->Keys) {
    QUORIN_TRY(auto c, ConvIndexPartSpecification(v, p));
    out->Keys.push_back(v.A(), c);
  }
  QUORIN_TRY(out->Refer, ConvReferenceDef(v, in->Refer));
  if (v.Target().CheckKeepsOnlyState && in->Tp == ast::ConstraintCheck) {
    // A CHECK takes no index options there, but keeps its state: a disabled
    // check must not start rejecting rows.
    if (in->Option != nullptr && in->Option->Disbility != ast::ConstraintDisbilityDefault) {
      out->Option = v.A().New<ast::IndexOption>();
      out->Option->Disbility = in->Option->Disbility;
    }
  } else {
    out->Option = ConvIndexOption(v, in->Option);
  }
  QUORIN_TRY(out->Expr, ConvExprNode(v, in->Expr));
  out->InColumn = in->InColumn;
  out->InColumnName = in->InColumnName;
  out->IsEmptyIndex = in->IsEmptyIndex;
  return out;
}

Result<core::List<ast::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                        const core::List<ast::Constraint*>& in) {
  core::List<ast::Constraint*> out;
  for (ast::Constraint* c : in) {
    QUORIN_TRY(auto r, ConvConstraint(v, c));
    out.push_back(v.A(), r);
  }
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
