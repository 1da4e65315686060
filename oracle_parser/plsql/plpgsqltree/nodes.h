// The node types of the PL/SQL statement tree and the records they hold.
//
// Text fields print exactly as stored, Name fields bare or quoted; Oracle
// expressions and nodes print through the SQL printer, types through the
// type printer. Print forms are in format_units.cc, format_control.cc and
// format_sql.cc.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/ast/node.h"
#include "oracle_parser/plsql/plpgsqltree/statement.h"

namespace quorin::common::types {
class FieldType;
}

namespace quorin::oracle_parser::plsql::plpgsqltree {

using common::ast::ExprNode;
using common::ast::Node;
using common::types::FieldType;
using sql::sem::tree::CursorScrollOption;

#define QUORIN_PLSQL_KIND_OF(N) static constexpr StmtKind kKind = StmtKind::k##N;

// ---- records ----

struct ParameterDeclaration {
  struct Name Name;
  std::string_view ArgClass;
  const FieldType* ParamType = nullptr;
  ExprNode* DefaultVal = nullptr;
  void Format(FmtCtx& ctx) const;
};

struct ParameterValue {
  std::string_view Value;
  void Format(FmtCtx& ctx) const;
};

struct Condition {
  std::string_view SqlErrState;
  std::string_view SqlErrName;
};

struct DmlEvent {
  std::string_view DmlType;
  OptList<std::string_view> ColumnList;
  void Format(FmtCtx& ctx) const;
};

struct DmlEventClause {
  std::string_view TableName;
  List<DmlEvent*> DmlEventList;
  void Format(FmtCtx& ctx) const;
};

struct TriggerReference {
  std::string_view RenameOld;
  std::string_view RenameNew;
  void Format(FmtCtx& ctx) const;
};

struct TriggerWhen {
  std::string_view Expr;
  void Format(FmtCtx& ctx) const;
};

struct PlsqlTriggerSource {
  std::string_view Name;
  std::string_view ActionTime;
  DmlEventClause* EventClause = nullptr;
  TriggerReference* Referencing = nullptr;
  bool ForEachRow = false;
  TriggerWhen* WhenExpr = nullptr;
  void Format(FmtCtx& ctx) const;
};

struct PackageItem {
  Statement* Others = nullptr;
  CreateFunctionStmt* PackageFunctionDeclaration = nullptr;
  void Format(FmtCtx& ctx) const;
};

struct PlsqlPackageSource {
  bool IsOrAs = false;
  std::string_view PackageName;
  List<PackageItem*> PackageItemList;
  std::string_view EndPackageName;
  void Format(FmtCtx& ctx) const;
};

struct PlsqlPackageBodySource {
  bool IsOrAs = false;
  std::string_view PackageName;
  List<PackageItem*> PackageItemList;
  std::string_view EndPackageName;
  void Format(FmtCtx& ctx) const;
};

struct AssocArrayTypeDef {
  const FieldType* Datatype = nullptr;
  bool NotNull = false;
  const FieldType* ArrayType = nullptr;
  void Format(FmtCtx& ctx) const;
};

using VarrayTypeOpt = int64_t;
inline constexpr VarrayTypeOpt VarrayTypeVarry = 0;
inline constexpr VarrayTypeOpt VarrayTypeArray = 1;
inline constexpr VarrayTypeOpt VarrayTypeVaryingArray = 2;

struct VarrayTypeDef {
  int64_t VarrayTypeOpt = VarrayTypeVarry;
  std::string_view SizeLimit;
  const FieldType* Datatype = nullptr;
  bool NotNull = false;
  void Format(FmtCtx& ctx) const;
};

struct NestedTableTypeDef {
  const FieldType* Datatype = nullptr;
  bool NotNull = false;
  void Format(FmtCtx& ctx) const;
};

// The iteration range of a FOR loop.
class ForLoopControl {
 public:
  virtual void Format(FmtCtx& ctx) const = 0;
  void isForLoopControl() const {}
  virtual bool IsIntForLoopControl() const { return false; }

 protected:
  ForLoopControl() = default;
  ForLoopControl(const ForLoopControl&) = default;
  ~ForLoopControl() = default;
};

class IntForLoopControl final : public ForLoopControl {
 public:
  bool Reverse = false;
  ExprNode* Lower = nullptr;
  ExprNode* Upper = nullptr;
  ExprNode* Step = nullptr;
  void Format(FmtCtx& ctx) const override;
  bool IsIntForLoopControl() const override { return true; }
};

struct RaiseOption {
  std::string_view OptType;
  ExprNode* Expr = nullptr;
  void Format(FmtCtx& ctx) const;
};

using GetDiagnosticsKind = int64_t;
inline constexpr GetDiagnosticsKind GetDiagnosticsRowCount = 0;
inline constexpr GetDiagnosticsKind GetDiagnosticsContext = 1;
inline constexpr GetDiagnosticsKind GetDiagnosticsErrorContext = 2;
inline constexpr GetDiagnosticsKind GetDiagnosticsErrorDetail = 3;
inline constexpr GetDiagnosticsKind GetDiagnosticsErrorHint = 4;
inline constexpr GetDiagnosticsKind GetDiagnosticsReturnedSQLState = 5;
inline constexpr GetDiagnosticsKind GetDiagnosticsColumnName = 6;
inline constexpr GetDiagnosticsKind GetDiagnosticsConstraintName = 7;
inline constexpr GetDiagnosticsKind GetDiagnosticsDatatypeName = 8;
inline constexpr GetDiagnosticsKind GetDiagnosticsMessageText = 9;
inline constexpr GetDiagnosticsKind GetDiagnosticsTableName = 10;
inline constexpr GetDiagnosticsKind GetDiagnosticsSchemaName = 11;
// The item's name; "unknown diagnostics kind" outside 0 to 11.
Result<std::string_view> String(GetDiagnosticsKind k);

struct GetDiagnosticsItem {
  GetDiagnosticsKind Kind = GetDiagnosticsRowCount;
  std::string_view TargetName;
  int64_t Target = 0;
  void Format(FmtCtx& ctx) const;
};
using GetDiagnosticsItemList = List<GetDiagnosticsItem*>;

// ---- units and blocks ----

class Block final : public StmtImpl<Block> {
 public:
  QUORIN_PLSQL_KIND_OF(Block)
  std::string_view Label;
  // The name a procedure's, function's or trigger's body closes with
  // (END name), printed after END where the block has no label.
  std::string_view EndName;
  List<Statement*> Decls;
  List<Statement*> Body;
  List<Exception*> Exceptions;
  bool InFuncOrProc = false;
  bool IsAnonymousBlockTopBlock = false;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&Block::Decls), Each(&Block::Body),
                              EachRecord(&Block::Exceptions));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_block"; }
};

class CreateFunctionStmt final : public StmtImpl<CreateFunctionStmt> {
 public:
  QUORIN_PLSQL_KIND_OF(CreateFunctionStmt)
  Name FuncName;
  OptList<ParameterDeclaration> FuncArgs;
  std::string_view ReturnType;
  Block* BlockStmt = nullptr;
  bool IsRepalce = false;
  bool IsProcedure = false;
  bool InPackage = false;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(InPlace(&CreateFunctionStmt::BlockStmt));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "create_func_stmt"; }
};

class CreateTriggerStmt final : public StmtImpl<CreateTriggerStmt> {
 public:
  QUORIN_PLSQL_KIND_OF(CreateTriggerStmt)
  bool OrReplace = false;
  struct PlsqlTriggerSource* PlsqlTriggerSource = nullptr;
  Block* BlockStmt = nullptr;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(InPlace(&CreateTriggerStmt::BlockStmt));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "create_trigger_stmt"; }
};

class CreatePackageStmt final : public StmtImpl<CreatePackageStmt> {
 public:
  QUORIN_PLSQL_KIND_OF(CreatePackageStmt)
  bool OrReplace = false;
  struct PlsqlPackageSource* PlsqlPackageSource = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "create_package_stmt"; }
};

class CreatePackageBodyStmt final : public StmtImpl<CreatePackageBodyStmt> {
 public:
  QUORIN_PLSQL_KIND_OF(CreatePackageBodyStmt)
  bool OrReplace = false;
  struct PlsqlPackageBodySource* PlsqlPackageBodySource = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "create_package_body_stmt"; }
};

// ---- declarations and type definitions ----

class Declaration final : public StmtImpl<Declaration> {
 public:
  QUORIN_PLSQL_KIND_OF(Declaration)
  Name Var;
  bool Constant = false;
  const FieldType* Typ = nullptr;
  std::string_view Collate;
  bool NotNull = false;
  ExprNode* Expr = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "decl_stmt"; }
};

class CursorDeclaration final : public StmtImpl<CursorDeclaration> {
 public:
  QUORIN_PLSQL_KIND_OF(CursorDeclaration)
  struct Name Name;
  OptList<ParameterDeclaration> Parameters;
  Node* Query = nullptr;
  std::string_view Return;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "decl_cursor_stmt"; }
};

class ExceptionDeclaration final : public StmtImpl<ExceptionDeclaration> {
 public:
  QUORIN_PLSQL_KIND_OF(ExceptionDeclaration)
  struct Name Name;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "decl_exception_stmt"; }
};

class ExceptionInitPragma final : public StmtImpl<ExceptionInitPragma> {
 public:
  QUORIN_PLSQL_KIND_OF(ExceptionInitPragma)
  std::string_view ExceptionName;
  ParameterValue ExceptionCode;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "exception_init_pragma"; }
};

class RecordTypeDefinition final : public StmtImpl<RecordTypeDefinition> {
 public:
  QUORIN_PLSQL_KIND_OF(RecordTypeDefinition)
  std::string_view TypeName;
  List<ParameterDeclaration> FieldDefinitionList;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "type_record_define"; }
};

class CollectionTypeDefinition final : public StmtImpl<CollectionTypeDefinition> {
 public:
  QUORIN_PLSQL_KIND_OF(CollectionTypeDefinition)
  std::string_view TypeName;
  struct AssocArrayTypeDef* AssocArrayTypeDef = nullptr;
  struct VarrayTypeDef* VarrayTypeDef = nullptr;
  struct NestedTableTypeDef* NestedTableTypeDef = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "type_collection_define"; }
};

class RefCursorTypeDefinition final : public StmtImpl<RefCursorTypeDefinition> {
 public:
  QUORIN_PLSQL_KIND_OF(RefCursorTypeDefinition)
  std::string_view TypeName;
  const FieldType* Datatype = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "type_ref_cursor_define"; }
};

// ---- statements and control flow ----

class Assignment final : public StmtImpl<Assignment> {
 public:
  QUORIN_PLSQL_KIND_OF(Assignment)
  Name Var;
  ExprNode* Value = nullptr;
  // The field of r.f := ..., in a record of its own (few assignments name
  // one); null for none.
  const Name* Indirection = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_assign"; }
};

class CallFuncOrPorc final : public StmtImpl<CallFuncOrPorc> {
 public:
  QUORIN_PLSQL_KIND_OF(CallFuncOrPorc)
  struct Name Name;
  struct Name Indirection;
  OptList<ParameterValue> Args;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_call_func_or_proc"; }
};

class Call final : public StmtImpl<Call> {
 public:
  QUORIN_PLSQL_KIND_OF(Call)
  // An Oracle function call with its arguments.
  ExprNode* Proc = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_call"; }
};

class ElseIf final : public StmtImpl<ElseIf> {
 public:
  QUORIN_PLSQL_KIND_OF(ElseIf)
  ExprNode* Condition = nullptr;
  List<Statement*> Stmts;
  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&ElseIf::Stmts)); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_if_else_if"; }
};

class If final : public StmtImpl<If> {
 public:
  QUORIN_PLSQL_KIND_OF(If)
  ExprNode* Condition = nullptr;
  List<Statement*> ThenBody;
  List<ElseIf*> ElseIfList;
  List<Statement*> ElseBody;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Each(&If::ThenBody), EachCopy(&If::ElseIfList), Each(&If::ElseBody));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_if"; }
};

class CaseWhen final : public StmtImpl<CaseWhen> {
 public:
  QUORIN_PLSQL_KIND_OF(CaseWhen)
  std::string_view Expr;
  List<Statement*> Stmts;
  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&CaseWhen::Stmts)); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_when"; }
};

class Case final : public StmtImpl<Case> {
 public:
  QUORIN_PLSQL_KIND_OF(Case)
  std::string_view TestExpr;
  Name Var;
  List<CaseWhen*> CaseWhenList;
  bool HaveElse = false;
  List<Statement*> ElseStmts;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(
        EachRecord(&Case::CaseWhenList),
        WalkIf(
            Each(&Case::ElseStmts), +[](const Case& c) { return c.HaveElse; }));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_case"; }
};

class Loop final : public StmtImpl<Loop> {
 public:
  QUORIN_PLSQL_KIND_OF(Loop)
  std::string_view Label;
  List<Statement*> Body;
  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&Loop::Body)); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_simple_loop"; }
};

class While final : public StmtImpl<While> {
 public:
  QUORIN_PLSQL_KIND_OF(While)
  std::string_view Label;
  ExprNode* Condition = nullptr;
  List<Statement*> Body;
  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&While::Body)); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_while"; }
};

class ForLoop final : public StmtImpl<ForLoop> {
 public:
  QUORIN_PLSQL_KIND_OF(ForLoop)
  std::string_view Label;
  List<Name> Target;
  ForLoopControl* Control = nullptr;
  List<Statement*> Body;
  static constexpr auto ChildSlots() { return common::ast::Tuple(Each(&ForLoop::Body)); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override {
    return Control != nullptr && Control->IsIntForLoopControl() ? "stmt_for_int_loop"
                                                                : "stmt_for_unknown";
  }
};

class Exit final : public StmtImpl<Exit> {
 public:
  QUORIN_PLSQL_KIND_OF(Exit)
  std::string_view Label;
  ExprNode* Condition = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_exit"; }
};

class Continue final : public StmtImpl<Continue> {
 public:
  QUORIN_PLSQL_KIND_OF(Continue)
  std::string_view Label;
  ExprNode* Condition = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_continue"; }
};

class Return final : public StmtImpl<Return> {
 public:
  QUORIN_PLSQL_KIND_OF(Return)
  ExprNode* Expr = nullptr;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_return"; }
};

class TransactionControl final : public StmtImpl<TransactionControl, false> {
 public:
  QUORIN_PLSQL_KIND_OF(TransactionControl)
  bool Rollback = false;
  bool Chain = false;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override {
    return Rollback ? "stmt_rollback" : "stmt_commit";
  }
};

class Null final : public StmtImpl<Null, false> {
 public:
  QUORIN_PLSQL_KIND_OF(Null)
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_null"; }
};

// ---- exceptions ----

class Exception final : public StmtImpl<Exception> {
 public:
  QUORIN_PLSQL_KIND_OF(Exception)
  List<Condition> Conditions;
  List<Statement*> Action;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(Data(&Exception::Conditions), Each(&Exception::Action));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "proc_exception"; }
};

class RaiseException final : public StmtImpl<RaiseException> {
 public:
  QUORIN_PLSQL_KIND_OF(RaiseException)
  struct Name Name;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "raise_exception_stmt"; }
};

// ---- embedded SQL and cursors ----

class Execute final : public StmtImpl<Execute> {
 public:
  QUORIN_PLSQL_KIND_OF(Execute)
  std::string_view SqlStr;
  Node* SqlStmt = nullptr;
  bool Strict = false;
  List<Name> Target;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_exec_sql"; }
};

class DynamicExecute final : public StmtImpl<DynamicExecute> {
 public:
  QUORIN_PLSQL_KIND_OF(DynamicExecute)
  std::string_view Query;
  bool Into = false;
  std::string_view IntoStr;
  bool Strict = false;
  bool ReturningInto = false;
  std::string_view ReturningIntoStr;
  OptList<ExprNode*> Params;
  static constexpr auto ChildSlots() {
    return common::ast::Tuple(In(&DynamicExecute::Params, Data(&OptList<ExprNode*>::Items)));
  }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_dyn_exec"; }
};

class Open final : public StmtImpl<Open> {
 public:
  QUORIN_PLSQL_KIND_OF(Open)
  Name CurVar;
  CursorScrollOption Scroll = CursorScrollOption::UnspecifiedScroll;
  Node* Query = nullptr;
  OptList<ParameterValue> Args;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_open"; }
};

class Fetch final : public StmtImpl<Fetch, false> {
 public:
  QUORIN_PLSQL_KIND_OF(Fetch)
  std::string_view BeforeInto;
  OptList<Name> Target;
  bool IsMove = false;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override {
    return IsMove ? "stmt_move" : "stmt_fetch";
  }
};

class Close final : public StmtImpl<Close, false> {
 public:
  QUORIN_PLSQL_KIND_OF(Close)
  Name CurVar;
  static constexpr auto ChildSlots() { return NoChildren(); }
  void Format(FmtCtx& ctx) const override;
  std::string_view PlpgSQLStatementTag() const override { return "stmt_close"; }
};

#undef QUORIN_PLSQL_KIND_OF

// The text, or "_" under FmtHideConstants.
void formatString(FmtCtx& ctx, std::string_view s);
// formatString between single quotes, an inner single quote doubled.
void formatStringQuotes(FmtCtx& ctx, std::string_view s);

}  // namespace quorin::oracle_parser::plsql::plpgsqltree
