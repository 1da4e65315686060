// Print forms of units, blocks, declarations and type definitions.
#include <string>

#include "oracle_parser/plsql/plpgsqltree/nodes.h"

namespace quorin::oracle_parser::plsql::plpgsqltree {

namespace {

void formatParams(FmtCtx& ctx, const List<ParameterDeclaration>& params) {
  for (size_t i = 0; i < params.size(); i++) {
    if (i > 0) ctx.WriteString(", ");
    ctx.FormatNode(params[i]);
  }
}

void formatStmts(FmtCtx& ctx, const List<Statement*>& stmts, std::string_view where) {
  for (const Statement* s : stmts) ctx.FormatNodeP(s, where);
}

// The first of $$, $q$, $q1$, $q2$ ... that the body does not hold.
std::string dollarTag(std::string_view body) {
  if (body.find("$$") == std::string_view::npos) return "$$";
  if (body.find("$q$") == std::string_view::npos) return "$q$";
  for (size_t i = 1;; i++) {
    std::string tag = "$q" + std::to_string(i) + "$";
    if (body.find(tag) == std::string_view::npos) return tag;
  }
}

}  // namespace

void Block::Format(FmtCtx& ctx) const {
  const size_t start = ctx.Buffer.size();
  if (!Label.empty()) {
    ctx.WriteString("<<");
    ctx.FormatName(Label);
    ctx.WriteString(">>\n");
  }
  if (!Decls.empty() && !InFuncOrProc) ctx.WriteString("DECLARE\n");
  formatStmts(ctx, Decls, "Block.Decls");
  ctx.WriteString("BEGIN\n");
  formatStmts(ctx, Body, "Block.Body");
  if (!Exceptions.empty()) {
    ctx.WriteString("EXCEPTION\n");
    for (const Exception* e : Exceptions) ctx.FormatNodeP(e, "Block.Exceptions");
  }
  ctx.WriteString("END");
  if (!Label.empty() || !EndName.empty()) {
    ctx.WriteByte(' ');
    ctx.FormatName(Label.empty() ? EndName : Label);
  }
  ctx.WriteString(";\n");
  if (!ctx.Row().Print.PlsqlDoBlock) {
    WriteBackSlash(ctx);
    return;
  }
  if (IsAnonymousBlockTopBlock) {
    const std::string tag = dollarTag(std::string_view(ctx.Buffer).substr(start));
    ctx.Buffer.insert(start, "DO " + tag + "\n");
    ctx.WriteString(tag);
    ctx.WriteString(";\n");
  }
}

void Declaration::Format(FmtCtx& ctx) const {
  ctx.FormatNode(Var);
  if (Constant) ctx.WriteString(" CONSTANT");
  ctx.WriteByte(' ');
  ctx.FormatOracleTypeReference(Typ);
  if (!Collate.empty()) {
    ctx.WriteString(" COLLATE ");
    ctx.FormatName(Collate);
  }
  if (NotNull) ctx.WriteString(" NOT NULL");
  if (Expr != nullptr) {
    ctx.WriteString(" := ");
    ctx.FormatOracleNode(Expr);
  }
  ctx.WriteString(";\n");
}

void CursorDeclaration::Format(FmtCtx& ctx) const {
  ctx.WriteString("CURSOR ");
  ctx.FormatNode(Name);
  if (Parameters.Present) {
    ctx.WriteByte('(');
    formatParams(ctx, Parameters.Items);
    ctx.WriteByte(')');
  }
  if (!Return.empty()) {
    ctx.WriteString(" RETURN ");
    ctx.WriteRaw(Return);
  }
  if (Query != nullptr) {
    ctx.WriteString(" IS ");
    ctx.FormatOracleNode(Query);
  }
  ctx.WriteString(";\n");
}

void ParameterDeclaration::Format(FmtCtx& ctx) const {
  ctx.FormatNode(Name);
  if (!ArgClass.empty()) {
    ctx.WriteByte(' ');
    ctx.WriteString(ArgClass);
  }
  if (ParamType != nullptr) {
    ctx.WriteByte(' ');
    ctx.FormatOracleTypeReference(ParamType);
  }
  if (DefaultVal != nullptr) {
    ctx.WriteString(" DEFAULT ");
    ctx.FormatOracleNode(DefaultVal);
  }
}

void ExceptionDeclaration::Format(FmtCtx& ctx) const {
  ctx.FormatNode(Name);
  ctx.WriteString(" EXCEPTION;\n");
}

void ExceptionInitPragma::Format(FmtCtx& ctx) const {
  ctx.WriteString("PRAGMA EXCEPTION_INIT(");
  ctx.FormatName(ExceptionName);
  ctx.WriteString(", ");
  ctx.WriteString(ExceptionCode.Value);
  ctx.WriteString(");\n");
}

void RecordTypeDefinition::Format(FmtCtx& ctx) const {
  ctx.WriteString("TYPE ");
  ctx.FormatName(TypeName);
  ctx.WriteString(" IS RECORD (");
  formatParams(ctx, FieldDefinitionList);
  ctx.WriteString(");\n");
}

void CollectionTypeDefinition::Format(FmtCtx& ctx) const {
  ctx.WriteString("TYPE ");
  ctx.FormatName(TypeName);
  ctx.WriteString(" IS ");
  if (AssocArrayTypeDef != nullptr) ctx.FormatNode(*AssocArrayTypeDef);
  if (VarrayTypeDef != nullptr) ctx.FormatNode(*VarrayTypeDef);
  if (NestedTableTypeDef != nullptr) ctx.FormatNode(*NestedTableTypeDef);
  ctx.WriteString(";\n");
}

void AssocArrayTypeDef::Format(FmtCtx& ctx) const {
  ctx.WriteString("TABLE OF ");
  ctx.FormatOracleTypeReference(Datatype);
  if (NotNull) ctx.WriteString(" NOT NULL");
  ctx.WriteString(" INDEX BY ");
  ctx.FormatOracleTypeReference(ArrayType);
}

void VarrayTypeDef::Format(FmtCtx& ctx) const {
  switch (VarrayTypeOpt) {
    case VarrayTypeVarry:
      ctx.WriteString("VARRAY");
      break;
    case VarrayTypeArray:
      ctx.WriteString("ARRAY");
      break;
    case VarrayTypeVaryingArray:
      ctx.WriteString("VARYING ARRAY");
      break;
    default:
      break;
  }
  ctx.WriteByte('(');
  ctx.WriteString(SizeLimit);
  ctx.WriteString(") OF ");
  ctx.FormatOracleTypeReference(Datatype);
  if (NotNull) ctx.WriteString(" NOT NULL");
}

void NestedTableTypeDef::Format(FmtCtx& ctx) const {
  ctx.WriteString("TABLE OF ");
  ctx.FormatOracleTypeReference(Datatype);
  if (NotNull) ctx.WriteString(" NOT NULL");
}

void RefCursorTypeDefinition::Format(FmtCtx& ctx) const {
  ctx.WriteString("TYPE ");
  ctx.FormatName(TypeName);
  ctx.WriteString(" IS REF CURSOR");
  if (Datatype != nullptr) {
    ctx.WriteString(" RETURN ");
    ctx.FormatOracleTypeReference(Datatype);
  }
  ctx.WriteString(";\n");
}

void CreateFunctionStmt::Format(FmtCtx& ctx) const {
  if (!InPackage) {
    ctx.WriteString("CREATE ");
    if (IsRepalce) ctx.WriteString("OR REPLACE ");
  }
  ctx.WriteString(IsProcedure ? "PROCEDURE " : "FUNCTION ");
  ctx.FormatNode(FuncName);
  if (FuncArgs.Present) {
    ctx.WriteByte('(');
    formatParams(ctx, FuncArgs.Items);
    ctx.WriteByte(')');
  }
  if (!ReturnType.empty()) {
    ctx.WriteString(BlockStmt != nullptr ? "\n" : " ");
    ctx.WriteString("RETURN ");
    ctx.WriteRaw(ReturnType);
  }
  if (BlockStmt != nullptr) {
    ctx.WriteString("\nIS\n");
    ctx.FormatNode(*BlockStmt);
  } else {
    ctx.WriteString(";\n");
  }
  WriteBackSlash(ctx);
}

void CreateTriggerStmt::Format(FmtCtx& ctx) const {
  ctx.WriteString("CREATE ");
  if (OrReplace) ctx.WriteString("OR REPLACE ");
  ctx.WriteString("TRIGGER ");
  ctx.FormatNodeP(PlsqlTriggerSource, "CreateTriggerStmt.PlsqlTriggerSource");
  ctx.FormatNodeP(BlockStmt, "CreateTriggerStmt.BlockStmt");
  WriteBackSlash(ctx);
}

void PlsqlTriggerSource::Format(FmtCtx& ctx) const {
  ctx.FormatName(Name);
  ctx.WriteByte('\n');
  ctx.WriteString(ActionTime);
  ctx.WriteByte(' ');
  ctx.FormatNodeP(EventClause, "PlsqlTriggerSource.EventClause");
  if (Referencing != nullptr) ctx.FormatNode(*Referencing);
  if (ForEachRow) ctx.WriteString("For EACH ROW\n");
  if (WhenExpr != nullptr) ctx.FormatNode(*WhenExpr);
}

void DmlEventClause::Format(FmtCtx& ctx) const {
  for (size_t i = 0; i < DmlEventList.size(); i++) {
    if (i > 0) ctx.WriteString(" OR ");
    ctx.FormatNodeP(DmlEventList[i], "DmlEventClause.DmlEventList");
  }
  ctx.WriteString(" ON ");
  ctx.FormatName(TableName);
  ctx.WriteByte('\n');
}

void DmlEvent::Format(FmtCtx& ctx) const {
  ctx.WriteString(DmlType);
  if (!ColumnList.Present) return;
  ctx.WriteString(" OF ");
  for (size_t i = 0; i < ColumnList.size(); i++) {
    if (i > 0) ctx.WriteString(", ");
    ctx.FormatName(ColumnList[i]);
  }
}

void TriggerReference::Format(FmtCtx& ctx) const {
  ctx.WriteString("REFERENCING");
  if (!RenameOld.empty()) {
    ctx.WriteString(" OLD AS ");
    ctx.FormatName(RenameOld);
  }
  if (!RenameNew.empty()) {
    ctx.WriteString(" NEW AS ");
    ctx.FormatName(RenameNew);
  }
  ctx.WriteByte('\n');
}

void TriggerWhen::Format(FmtCtx& ctx) const { ctx.Printf("WHEN (%s)\n", Expr); }

void CreatePackageStmt::Format(FmtCtx& ctx) const {
  ctx.WriteString("CREATE ");
  if (OrReplace) ctx.WriteString("OR REPLACE ");
  ctx.WriteString("PACKAGE ");
  ctx.FormatNodeP(PlsqlPackageSource, "CreatePackageStmt.PlsqlPackageSource");
  ctx.WriteString(";\n");
  WriteBackSlash(ctx);
}

void CreatePackageBodyStmt::Format(FmtCtx& ctx) const {
  ctx.WriteString("CREATE ");
  if (OrReplace) ctx.WriteString("OR REPLACE ");
  ctx.WriteString("PACKAGE BODY ");
  ctx.FormatNodeP(PlsqlPackageBodySource, "CreatePackageBodyStmt.PlsqlPackageBodySource");
  ctx.WriteString(";\n");
  WriteBackSlash(ctx);
}

namespace {

template <class S>
void formatPackageSource(FmtCtx& ctx, const S& src, std::string_view itemSep) {
  ctx.FormatName(src.PackageName);
  ctx.WriteString(src.IsOrAs ? " IS\n" : " AS\n");
  for (size_t i = 0; i < src.PackageItemList.size(); i++) {
    if (i > 0) ctx.WriteString(itemSep);
    ctx.FormatNodeP(src.PackageItemList[i], "PackageItemList");
  }
  ctx.WriteString("\nEND");
  if (!src.EndPackageName.empty()) {
    ctx.WriteByte(' ');
    ctx.FormatName(src.EndPackageName);
  }
}

}  // namespace

void PlsqlPackageSource::Format(FmtCtx& ctx) const { formatPackageSource(ctx, *this, ""); }

void PlsqlPackageBodySource::Format(FmtCtx& ctx) const { formatPackageSource(ctx, *this, "\n"); }

void PackageItem::Format(FmtCtx& ctx) const {
  if (Others != nullptr) {
    ctx.FormatNode(*Others);
  } else if (PackageFunctionDeclaration != nullptr) {
    ctx.FormatNode(*PackageFunctionDeclaration);
  }
}

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
