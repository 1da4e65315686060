/* The PL/SQL grammar: the statement skeleton of blocks; SQL text inside
 * them is cut out by the lexer bridge and parsed by the Oracle parser.
 *
 * Engine rules:
 *  - default reductions stay on: the text readers are empty rules whose state
 *    must reduce without reading a look-ahead token;
 *  - every empty rule starts with RESET($$);
 *  - a failed action hands its error to the lexer (FAIL) or names the
 *    unsupported feature (UNIMPLEMENTED); either ends the parse;
 *  - no rule uses `error`: the first syntax error ends the parse.
 */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {quorin::oracle_parser::plsql::parser}
%define api.parser.class {plpgsqlGrammar}
%define api.value.type {::quorin::oracle_parser::plsql::parser::plpgsqlSymType}
%parse-param {lexer& lx} {BisonLookahead& la}
%lex-param {lexer& lx}
%expect 0
/* Reduce/reduce conflicts always fail the build of a deterministic parser. */
%code requires {
#include "oracle_parser/plsql/parser/lexer.h"
#include "oracle_parser/plsql/parser/sym_type.h"
namespace quorin::oracle_parser::plsql::parser {
// The automaton's look-ahead symbol, bound for the length of one parse.
struct BisonLookahead final : Lookahead {
  void* sym = nullptr;
  bool (*has)(const void*) = nullptr;
  void (*clear)(void*) = nullptr;
  bool HasLookahead() const override { return sym != nullptr && has(sym); }
  void ClearLookahead() override {
    if (sym != nullptr) clear(sym);
  }
};
}  // namespace quorin::oracle_parser::plsql::parser
}
%code {
#include "common/errors/errors.h"
#include "oracle_parser/ast/functions.h"
#include "oracle_parser/plsql/parser/grammar_support.h"
namespace quorin::oracle_parser::plsql::parser {
namespace {
namespace lb = lexbase;
using tok = plpgsqlGrammar::token;
static_assert(tok::IDENT == 258 && tok::WITH == 258 + (lb::WITH - lb::IDENT));

// The scanner's numbering to the grammar's: named tokens keep their order,
// the seven single characters their codes; a scanner failure and any other
// character are a token no rule takes.
int TranslateToken(const ScanToken& t) {
  if (t.id <= 0) return tok::YYEOF;
  if (t.lexErr) return tok::YYUNDEF;
  switch (t.id) {
    case ',': case '(': case ')': case ';': case '/': case '=': case '.':
      return t.id;
    default:
      break;
  }
  if (t.id >= lb::IDENT && t.id <= lb::WITH) return tok::IDENT + (t.id - lb::IDENT);
  return tok::YYUNDEF;
}

// The parse stack holds at most this many entries (a nested block takes
// four, so some 2500 blocks nest); the token that crosses it is an error.
constexpr size_t kMaxParseStack = 10000;

int plsqlLex(plpgsqlSymType* v, lexer& lx, size_t stackSize) {
  ScanToken t;
  int32_t id = lx.Lex(t);
  if (stackSize > kMaxParseStack) {
    lx.DepthError(kMaxParseStack);
    return tok::YYUNDEF;
  }
  v->id = id;
  v->pos = t.pos;
  v->str = t.str;
  v->val.reset();
  return TranslateToken(t);
}
}  // namespace
}  // namespace quorin::oracle_parser::plsql::parser
// The automaton's stack size travels with every token read.
#define yylex(v, l) plsqlLex((v), (l), yystack_.size())
#define RESET(v) ((v) = plpgsqlSymType{})
#define MAKE_EXEC_SQL(v)                                 \
  do {                                                   \
    auto made_ = lx.MakeExecSqlStmt();                   \
    if (!made_) FAIL(made_.error());                     \
    RESET(v);                                            \
    (v).val = static_cast<tree::Statement*>(*made_);     \
  } while (0)
#define FAIL(e)       \
  do {                \
    lx.setErr(e);     \
    YYABORT;          \
  } while (0)
#define UNIMPLEMENTED(f)  \
  do {                    \
    lx.Unimplemented(f);  \
    YYABORT;              \
  } while (0)
// A reader's or maker's result, or the end of the parse.
#define TAKE(var, expr)                  \
  auto var = (expr);                     \
  if (!var) FAIL(var.error())
}
%initial-action {
  la.sym = &yyla;
  la.has = [](const void* s) { return !static_cast<const symbol_type*>(s)->empty(); };
  la.clear = [](void* s) { static_cast<symbol_type*>(s)->clear(); };
}

/* Named tokens, in the numbering order of the token list. */
%token IDENT UIDENT FCONST SCONST USCONST BCONST XCONST Op
%token ICONST PARAM TYPECAST DOT_DOT COLON_EQUALS EQUALS_GREATER LESS_EQUALS GREATER_EQUALS
%token NOT_EQUALS LESS_LESS GREATER_GREATER ABSOLUTE ALIAS ALL AND ARRAY
%token AFTER AS ASSERT BACKWARD BEFORE BEGIN BODY BY
%token CALL CASE CHAIN CLOSE COLLATE COLUMN COLUMN_NAME COMMIT
%token CONSTANT CONSTRAINT CONSTRAINT_NAME CONTINUE CREATE CURRENT CURSOR DATATYPE
%token DEBUG DECLARE DEFAULT DELETE DETAIL DIAGNOSTICS DO DUMP
%token EACH ELSE ELSIF END END_CASE END_IF ERRCODE ERROR
%token EXCEPTION EXCEPTION_INIT EXECUTE EXIT FETCH FIRST FOR FOREACH
%token FORWARD FROM FUNCTION GET HINT IF IMPORT IMMEDIATE
%token IN INDEX INFO INOUT INSERT INSTEAD INTO IS
%token LAST LOG LOOP MERGE MESSAGE MESSAGE_TEXT MOVE NEW
%token NEXT NO NO_SCROLL NOT NOTICE NULL_P OF OLD
%token ON OPEN OPTION OR OUT PACKAGE PERFORM PG_CONTEXT
%token PG_DATATYPE_NAME PG_EXCEPTION_CONTEXT PG_EXCEPTION_DETAIL PG_EXCEPTION_HINT PRAGMA PRINT_STRICT_PARAMS PRIOR PROCEDURE
%token QUERY RAISE RECORD REF REFERENCING RELATIVE REPLACE RETURN
%token RETURN_NEXT RETURN_QUERY RETURNED_SQLSTATE RETURNING REVERSE ROLLBACK ROW ROW_COUNT
%token ROWTYPE SELECT SCHEMA SCHEMA_NAME SCROLL SLICE SQLSTATE STACKED
%token STRICT TABLE TABLE_NAME THEN TO TRIGGER TYPE UPDATE
%token UPSERT USE_COLUMN USE_VARIABLE USING VARIABLE_CONFLICT VARRAY VARYING WARNING
%token WHEN WHILE WITH

%start plsql_unit

%%

plsql_unit:
    create_routine opt_slash
    {
      tree::Statement* st = StmtOf($1);
      st->SetBackSlash($2.id);
      lx.SetStmt(st);
    }
  | create_trigger opt_slash
    {
      tree::Statement* st = StmtOf($1);
      st->SetBackSlash($2.id);
      lx.SetStmt(st);
    }
  | create_package opt_slash
    {
      tree::Statement* st = StmtOf($1);
      st->SetBackSlash($2.id);
      lx.SetStmt(st);
    }
  | create_package_body opt_slash
    {
      tree::Statement* st = StmtOf($1);
      st->SetBackSlash($2.id);
      lx.SetStmt(st);
    }
  | anonymous_block opt_slash
    {
      auto* b = static_cast<tree::Block*>(StmtOf($1));
      b->SetBackSlash($2.id);
      b->IsAnonymousBlockTopBlock = true;
    }
  ;

anonymous_block:
    plsql_block opt_semicolon { lx.SetStmt(StmtOf($1)); }
  ;

opt_semicolon:
    %empty { RESET($$); }
  | ';' { RESET($$); }
  ;

opt_slash:
    %empty { RESET($$); $$.id = 0; }
  | '/' { RESET($$); $$.id = 1; }
  ;

/* Functions and procedures. */

create_routine:
    CREATE opt_or_replace FUNCTION identifier opt_parameter_list RETURN return_type_text is_or_as
    routine_body opt_semicolon
    {
      auto* f = lx.GetArena().New<tree::CreateFunctionStmt>();
      f->FuncName = tree::Name{$4.str};
      if (auto* a = ValueAs<ParamList>($5)) f->FuncArgs = tree::OptList<tree::ParameterDeclaration>::Of(*a);
      f->ReturnType = $7.str;
      f->BlockStmt = static_cast<tree::Block*>(StmtOf($9));
      f->IsRepalce = BoolOf($2);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  | CREATE opt_or_replace PROCEDURE identifier opt_parameter_list is_or_as routine_body opt_semicolon
    {
      auto* f = lx.GetArena().New<tree::CreateFunctionStmt>();
      f->FuncName = tree::Name{$4.str};
      if (auto* a = ValueAs<ParamList>($5)) f->FuncArgs = tree::OptList<tree::ParameterDeclaration>::Of(*a);
      f->BlockStmt = static_cast<tree::Block*>(StmtOf($7));
      f->IsRepalce = BoolOf($2);
      f->IsProcedure = true;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  ;

return_type_text:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({lb::IS, lb::AS, ';'}));
      $$.str = text->text;
    }
  ;

opt_or_replace:
    OR REPLACE { RESET($$); $$.val = true; }
  | %empty { RESET($$); $$.val = false; }
  ;

is_or_as:
    AS { RESET($$); }
  | IS { RESET($$); }
  ;

routine_body:
    opt_block_declarations BEGIN statement_list opt_exception_section END opt_end_label
    {
      auto* b = lx.GetArena().New<tree::Block>();
      b->Decls = StatementsOf($1);
      b->Body = StatementsOf($3);
      if (auto* e = ValueAs<ExceptionList>($4)) b->Exceptions = *e;
      b->InFuncOrProc = true;
      b->EndName = $6.str;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(b);
    }
  ;

/* Triggers. */

create_trigger:
    CREATE opt_or_replace TRIGGER trigger_header block_parts opt_semicolon
    {
      auto* t = lx.GetArena().New<tree::CreateTriggerStmt>();
      t->OrReplace = BoolOf($2);
      t->PlsqlTriggerSource = *ValueAs<tree::PlsqlTriggerSource*>($4);
      t->BlockStmt = static_cast<tree::Block*>(StmtOf($5));
      // An unlabelled body may close with the trigger's own name.
      if (!t->BlockStmt->Label.empty() || !SameName($5.str, t->PlsqlTriggerSource->Name)) {
        Status st = lx.checkLoopLabels(t->BlockStmt->Label, $5.str);
        if (!st.ok()) FAIL(st.error());
      } else {
        t->BlockStmt->EndName = $5.str;
      }
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

trigger_header:
    identifier trigger_timing trigger_event_clause opt_referencing opt_for_each_row opt_trigger_when
    {
      auto* h = lx.GetArena().New<tree::PlsqlTriggerSource>();
      h->Name = $1.str;
      h->ActionTime = $2.str;
      h->EventClause = *ValueAs<tree::DmlEventClause*>($3);
      if (auto* r = ValueAs<tree::TriggerReference*>($4)) h->Referencing = *r;
      h->ForEachRow = BoolOf($5);
      if (auto* w = ValueAs<tree::TriggerWhen*>($6)) h->WhenExpr = *w;
      RESET($$);
      $$.val = h;
    }
  ;

trigger_timing:
    BEFORE { RESET($$); $$.str = "BEFORE"; }
  | AFTER { RESET($$); $$.str = "AFTER"; }
  | INSTEAD OF { RESET($$); $$.str = "INSTEAD OF"; }
  ;

trigger_event_clause:
    trigger_event_list ON identifier
    {
      auto* c = lx.GetArena().New<tree::DmlEventClause>();
      c->TableName = $3.str;
      c->DmlEventList = *ValueAs<DmlEventList>($1);
      RESET($$);
      $$.val = c;
    }
  ;

trigger_event_list:
    trigger_event
    {
      DmlEventList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::DmlEvent*>($1));
      RESET($$);
      $$.val = l;
    }
  | trigger_event_list OR trigger_event
    {
      DmlEventList l = *ValueAs<DmlEventList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::DmlEvent*>($3));
      RESET($$);
      $$.val = l;
    }
  ;

trigger_event:
    DELETE { RESET($$); $$.val = MakeDmlEvent(lx.GetArena(), "DELETE", nullptr); }
  | INSERT { RESET($$); $$.val = MakeDmlEvent(lx.GetArena(), "INSERT", nullptr); }
  | UPDATE opt_update_of_columns
    {
      auto* e = MakeDmlEvent(lx.GetArena(), "UPDATE", ValueAs<ColumnList>($2));
      RESET($$);
      $$.val = e;
    }
  ;

opt_update_of_columns:
    %empty { RESET($$); }
  | OF column_name_list { $$ = $2; }
  ;

column_name_list:
    identifier
    {
      ColumnList l;
      l.push_back(lx.GetArena(), $1.str);
      RESET($$);
      $$.val = l;
    }
  | column_name_list ',' identifier
    {
      ColumnList l = *ValueAs<ColumnList>($1);
      l.push_back(lx.GetArena(), $3.str);
      RESET($$);
      $$.val = l;
    }
  ;

opt_referencing:
    %empty { RESET($$); }
  | REFERENCING OLD AS identifier { RESET($$); $$.val = MakeReference(lx.GetArena(), $4.str, {}); }
  | REFERENCING NEW AS identifier { RESET($$); $$.val = MakeReference(lx.GetArena(), {}, $4.str); }
  | REFERENCING OLD AS identifier NEW AS identifier
    {
      auto* r = MakeReference(lx.GetArena(), $4.str, $7.str);
      RESET($$);
      $$.val = r;
    }
  | REFERENCING NEW AS identifier OLD AS identifier
    {
      auto* r = MakeReference(lx.GetArena(), $7.str, $4.str);
      RESET($$);
      $$.val = r;
    }
  ;

opt_trigger_when:
    %empty { RESET($$); }
  | WHEN '(' expr_until_close_paren ')'
    {
      auto* w = lx.GetArena().New<tree::TriggerWhen>();
      w->Expr = $3.str;
      RESET($$);
      $$.val = w;
    }
  ;

opt_for_each_row:
    %empty { RESET($$); $$.val = false; }
  | FOR EACH ROW { RESET($$); $$.val = true; }
  ;

expr_until_close_paren:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({')'}));
      $$.str = text->text;
    }
  ;

/* Packages. */

create_package:
    CREATE opt_or_replace PACKAGE package_specification opt_semicolon
    {
      auto* p = lx.GetArena().New<tree::CreatePackageStmt>();
      p->OrReplace = BoolOf($2);
      p->PlsqlPackageSource = *ValueAs<tree::PlsqlPackageSource*>($4);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(p);
    }
  ;

package_specification:
    identifier package_is_as package_spec_item_list END opt_end_label
    {
      auto* src = lx.GetArena().New<tree::PlsqlPackageSource>();
      src->IsOrAs = BoolOf($2);
      src->PackageName = $1.str;
      src->PackageItemList = *ValueAs<PackageItemList>($3);
      src->EndPackageName = $5.str;
      RESET($$);
      $$.val = src;
    }
  | identifier package_is_as END opt_end_label
    {
      auto* src = lx.GetArena().New<tree::PlsqlPackageSource>();
      src->IsOrAs = BoolOf($2);
      src->PackageName = $1.str;
      src->EndPackageName = $4.str;
      RESET($$);
      $$.val = src;
    }
  ;

package_is_as:
    IS { RESET($$); $$.val = true; }
  | AS { RESET($$); $$.val = false; }
  ;

package_spec_item_list:
    package_spec_item
    {
      PackageItemList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::PackageItem*>($1));
      RESET($$);
      $$.val = l;
    }
  | package_spec_item_list package_spec_item
    {
      PackageItemList l = *ValueAs<PackageItemList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::PackageItem*>($2));
      RESET($$);
      $$.val = l;
    }
  ;

package_spec_item:
    package_declaration
    {
      auto* i = lx.GetArena().New<tree::PackageItem>();
      i->Others = StmtOf($1);
      RESET($$);
      $$.val = i;
    }
  | routine_declaration
    {
      auto* i = lx.GetArena().New<tree::PackageItem>();
      i->PackageFunctionDeclaration = static_cast<tree::CreateFunctionStmt*>(StmtOf($1));
      RESET($$);
      $$.val = i;
    }
  ;

routine_declaration:
    FUNCTION identifier opt_parameter_list RETURN return_type_text ';'
    {
      auto* f = MakeRoutine(lx.GetArena(), $2.str, ValueAs<ParamList>($3), $5.str, nullptr, false);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  | PROCEDURE identifier opt_parameter_list ';'
    {
      auto* f = MakeRoutine(lx.GetArena(), $2.str, ValueAs<ParamList>($3), {}, nullptr, true);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  ;

create_package_body:
    CREATE opt_or_replace PACKAGE BODY package_body opt_semicolon
    {
      auto* p = lx.GetArena().New<tree::CreatePackageBodyStmt>();
      p->OrReplace = BoolOf($2);
      p->PlsqlPackageBodySource = *ValueAs<tree::PlsqlPackageBodySource*>($5);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(p);
    }
  ;

package_body:
    identifier package_is_as package_body_item_list END opt_end_label
    {
      auto* src = lx.GetArena().New<tree::PlsqlPackageBodySource>();
      src->IsOrAs = BoolOf($2);
      src->PackageName = $1.str;
      src->PackageItemList = *ValueAs<PackageItemList>($3);
      src->EndPackageName = $5.str;
      RESET($$);
      $$.val = src;
    }
  | identifier package_is_as END opt_end_label
    {
      auto* src = lx.GetArena().New<tree::PlsqlPackageBodySource>();
      src->IsOrAs = BoolOf($2);
      src->PackageName = $1.str;
      src->EndPackageName = $4.str;
      RESET($$);
      $$.val = src;
    }
  ;

package_body_item_list:
    package_body_item
    {
      PackageItemList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::PackageItem*>($1));
      RESET($$);
      $$.val = l;
    }
  | package_body_item_list package_body_item
    {
      PackageItemList l = *ValueAs<PackageItemList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::PackageItem*>($2));
      RESET($$);
      $$.val = l;
    }
  ;

package_body_item:
    package_declaration
    {
      auto* i = lx.GetArena().New<tree::PackageItem>();
      i->Others = StmtOf($1);
      RESET($$);
      $$.val = i;
    }
  | routine_definition
    {
      auto* i = lx.GetArena().New<tree::PackageItem>();
      i->PackageFunctionDeclaration = static_cast<tree::CreateFunctionStmt*>(StmtOf($1));
      RESET($$);
      $$.val = i;
    }
  ;

package_declaration:
    package_variable_name opt_constant datatype opt_collate opt_not_null opt_initial_value
    {
      auto* d = lx.GetArena().New<tree::Declaration>();
      d->Var = tree::Name{$1.str};
      d->Constant = BoolOf($2);
      d->Typ = TypeOf($3);
      d->Collate = $4.str;
      d->NotNull = BoolOf($5);
      d->Expr = ExprOf($6);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }
  | package_variable_name EXCEPTION ';'
    {
      auto* d = lx.GetArena().New<tree::ExceptionDeclaration>();
      d->Name = tree::Name{$1.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }
  | PRAGMA EXCEPTION_INIT '(' declared_name ',' argument_text ')' ';'
    {
      auto* d = lx.GetArena().New<tree::ExceptionInitPragma>();
      d->ExceptionName = $4.str;
      d->ExceptionCode = tree::ParameterValue{$6.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }
  | cursor_declaration
  | type_definition
  ;

package_variable_name:
    IDENT
  ;

routine_definition:
    FUNCTION identifier opt_parameter_list RETURN return_type_text is_or_as routine_body ';'
    {
      auto* f = MakeRoutine(lx.GetArena(), $2.str, ValueAs<ParamList>($3), $5.str,
                            static_cast<tree::Block*>(StmtOf($7)), false);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  | PROCEDURE identifier opt_parameter_list is_or_as routine_body ';'
    {
      auto* f = MakeRoutine(lx.GetArena(), $2.str, ValueAs<ParamList>($3), {},
                            static_cast<tree::Block*>(StmtOf($5)), true);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(f);
    }
  ;

/* Formal parameters. */

opt_parameter_list:
    %empty { RESET($$); }
  | '(' ')' { RESET($$); $$.val = ParamList{}; }
  | '(' parameter_decl_list ')' { $$ = $2; }
  ;

parameter_decl_list:
    parameter_decl
    {
      ParamList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::ParameterDeclaration>($1));
      RESET($$);
      $$.val = l;
    }
  | parameter_decl_list ',' parameter_decl
    {
      ParamList l = *ValueAs<ParamList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::ParameterDeclaration>($3));
      RESET($$);
      $$.val = l;
    }
  ;

parameter_decl:
    declared_name datatype opt_parameter_default
    {
      tree::ParameterDeclaration d;
      d.Name = tree::Name{$1.str};
      d.ParamType = TypeOf($2);
      d.DefaultVal = ExprOf($3);
      RESET($$);
      $$.val = d;
    }
  | declared_name parameter_mode datatype opt_parameter_default
    {
      tree::ParameterDeclaration d;
      d.Name = tree::Name{$1.str};
      d.ArgClass = $2.str;
      d.ParamType = TypeOf($3);
      d.DefaultVal = ExprOf($4);
      RESET($$);
      $$.val = d;
    }
  ;

parameter_mode:
    IN { RESET($$); $$.str = "IN"; }
  | OUT { RESET($$); $$.str = "OUT"; }
  | IN OUT { RESET($$); $$.str = "IN OUT"; }
  ;

opt_parameter_default:
    %empty { RESET($$); }
  | assign_operator
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({',', ')'}));
      TAKE(e, lx.ParseExpr(text->text));
      $$.val = *e;
    }
  | DEFAULT
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({',', ')'}));
      TAKE(e, lx.ParseExpr(text->text));
      $$.val = *e;
    }
  ;

/* Blocks and declarations. */

plsql_block:
    block_parts
    {
      Status st = lx.checkLoopLabels(static_cast<tree::Block*>(StmtOf($1))->Label, $1.str);
      if (!st.ok()) FAIL(st.error());
      $$ = $1;
    }
  ;

/* A block with the name after its END in str, not yet checked. */
block_parts:
    opt_block_label opt_declare_section BEGIN statement_list opt_exception_section END opt_end_label
    {
      auto* b = lx.GetArena().New<tree::Block>();
      b->Label = $1.str;
      if (auto* d = ValueAs<StmtList>($2)) b->Decls = *d;
      b->Body = StatementsOf($4);
      if (auto* e = ValueAs<ExceptionList>($5)) b->Exceptions = *e;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(b);
      $$.str = $7.str;
    }
  ;

opt_declare_section:
    DECLARE opt_block_declarations { $$ = $2; }
  | %empty { RESET($$); }
  ;

opt_block_declarations:
    block_declaration_list
  | %empty { RESET($$); $$.val = StmtList{}; }
  ;

opt_declare_keyword:
    DECLARE { RESET($$); }
  | %empty { RESET($$); }
  ;

block_declaration_list:
    block_declaration_list opt_declare_keyword block_declaration
    {
      StmtList l = StatementsOf($1);
      l.push_back(lx.GetArena(), StmtOf($3));
      RESET($$);
      $$.val = l;
    }
  | block_declaration
    {
      StmtList l;
      l.push_back(lx.GetArena(), StmtOf($1));
      RESET($$);
      $$.val = l;
    }
  ;

block_declaration:
    declared_name opt_constant datatype opt_collate opt_not_null opt_initial_value
    {
      auto* d = lx.GetArena().New<tree::Declaration>();
      d->Var = tree::Name{$1.str};
      d->Constant = BoolOf($2);
      d->Typ = TypeOf($3);
      d->Collate = $4.str;
      d->NotNull = BoolOf($5);
      d->Expr = ExprOf($6);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }
  | declared_name ALIAS FOR alias_target ';' { UNIMPLEMENTED("alias for"); }
  | declared_name EXCEPTION ';'
    {
      auto* d = lx.GetArena().New<tree::ExceptionDeclaration>();
      d->Name = tree::Name{$1.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }

  | PRAGMA EXCEPTION_INIT '(' declared_name ',' argument_text ')' ';'
    {
      auto* d = lx.GetArena().New<tree::ExceptionInitPragma>();
      d->ExceptionName = $4.str;
      d->ExceptionCode = tree::ParameterValue{$6.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(d);
    }
  | cursor_declaration
  | type_definition
  ;

type_definition:
    record_type_definition
  | collection_type_definition
  | ref_cursor_type_definition
  ;

record_type_definition:
    TYPE identifier IS RECORD '(' parameter_decl_list ')' ';'
    {
      auto* t = lx.GetArena().New<tree::RecordTypeDefinition>();
      t->TypeName = $2.str;
      t->FieldDefinitionList = *ValueAs<ParamList>($6);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

collection_type_definition:
    TYPE identifier IS assoc_array_type ';'
    {
      auto* t = lx.GetArena().New<tree::CollectionTypeDefinition>();
      t->TypeName = $2.str;
      t->AssocArrayTypeDef = *ValueAs<tree::AssocArrayTypeDef*>($4);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  | TYPE identifier IS varray_type ';'
    {
      auto* t = lx.GetArena().New<tree::CollectionTypeDefinition>();
      t->TypeName = $2.str;
      t->VarrayTypeDef = *ValueAs<tree::VarrayTypeDef*>($4);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  | TYPE identifier IS nested_table_type ';'
    {
      auto* t = lx.GetArena().New<tree::CollectionTypeDefinition>();
      t->TypeName = $2.str;
      t->NestedTableTypeDef = *ValueAs<tree::NestedTableTypeDef*>($4);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

assoc_array_type:
    TABLE OF datatype opt_not_null INDEX BY datatype
    {
      auto* a = lx.GetArena().New<tree::AssocArrayTypeDef>();
      a->Datatype = TypeOf($3);
      a->NotNull = BoolOf($4);
      a->ArrayType = TypeOf($7);
      RESET($$);
      $$.val = a;
    }
  ;

varray_type:
    varray_keyword varray_size OF datatype opt_not_null
    {
      auto* v = lx.GetArena().New<tree::VarrayTypeDef>();
      v->VarrayTypeOpt = *ValueAs<tree::VarrayTypeOpt>($1);
      v->SizeLimit = $2.str;
      v->Datatype = TypeOf($4);
      v->NotNull = BoolOf($5);
      RESET($$);
      $$.val = v;
    }
  ;

varray_size:
    '(' ICONST ')' { RESET($$); $$.str = $2.str; }
  ;

nested_table_type:
    TABLE OF datatype opt_not_null
    {
      auto* n = lx.GetArena().New<tree::NestedTableTypeDef>();
      n->Datatype = TypeOf($3);
      n->NotNull = BoolOf($4);
      RESET($$);
      $$.val = n;
    }
  ;

varray_keyword:
    VARRAY { RESET($$); $$.val = tree::VarrayTypeVarry; }
  | ARRAY { RESET($$); $$.val = tree::VarrayTypeArray; }
  | VARYING ARRAY { RESET($$); $$.val = tree::VarrayTypeVaryingArray; }
  ;

ref_cursor_type_definition:
    TYPE identifier IS REF CURSOR ';'
    {
      auto* t = lx.GetArena().New<tree::RefCursorTypeDefinition>();
      t->TypeName = $2.str;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  | TYPE identifier IS REF CURSOR RETURN datatype ';'
    {
      auto* t = lx.GetArena().New<tree::RefCursorTypeDefinition>();
      t->TypeName = $2.str;
      t->Datatype = TypeOf($7);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

cursor_declaration:
    CURSOR declared_name opt_parameter_list opt_cursor_return cursor_is_or_for cursor_query
    {
      auto* c = lx.GetArena().New<tree::CursorDeclaration>();
      c->Name = tree::Name{$2.str};
      if (auto* a = ValueAs<ParamList>($3)) c->Parameters = tree::OptList<tree::ParameterDeclaration>::Of(*a);
      c->Query = *ValueAs<common::ast::StmtNode*>($6);
      c->Return = $4.str;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  | CURSOR declared_name opt_parameter_list opt_cursor_return ';'
    {
      auto* c = lx.GetArena().New<tree::CursorDeclaration>();
      c->Name = tree::Name{$2.str};
      if (auto* a = ValueAs<ParamList>($3)) c->Parameters = tree::OptList<tree::ParameterDeclaration>::Of(*a);
      c->Return = $4.str;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  ;

opt_cursor_return:
    %empty { RESET($$); }
  | RETURN return_type_text { RESET($$); $$.str = $2.str; }
  ;

cursor_is_or_for:
    IS { RESET($$); }
  | FOR { RESET($$); }
  ;

cursor_query:
    sql_until_semicolon ';'
    {
      auto q = lx.ParseSQLList($1.str);
      if (!q) FAIL(q.error());
      if (q->size() != 1) FAIL(common::errors::New("expected exactly one SQL statement for cursor"));
      RESET($$);
      $$.val = q->front();
    }
  ;

alias_target:
    IDENT
  | unreserved_keyword
  ;

declared_name:
    IDENT
  | unreserved_keyword
  ;

opt_constant:
    %empty { RESET($$); $$.val = false; }
  | CONSTANT { RESET($$); $$.val = true; }
  ;

datatype:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({';', lb::COLLATE, lb::NOT, '=', lb::COLON_EQUALS, lb::DECLARE, ',', ')',
                                 lb::DEFAULT, lb::INDEX}));
      auto tp = lx.ParseTypeName(text->text);
      if (!tp) FAIL(common::errors::New("unable to parse type of variable declaration"));
      $$.str = text->text;
      $$.val = *tp;
    }
  ;

opt_collate:
    %empty { RESET($$); }
  | COLLATE IDENT { RESET($$); $$.str = $2.str; }
  | COLLATE unreserved_keyword { RESET($$); $$.str = $2.str; }
  ;

opt_not_null:
    %empty { RESET($$); $$.val = false; }
  | NOT NULL_P { RESET($$); $$.val = true; }
  ;

opt_initial_value:
    ';' { RESET($$); }
  | initial_value_text ';'
    {
      TAKE(e, lx.ParseExpr($1.str));
      RESET($$);
      $$.val = *e;
    }
  ;

initial_value_text:
    assign_operator read_expr_until_semicolon { $$ = $2; }
  | DEFAULT read_expr_until_semicolon { $$ = $2; }
  ;

assign_operator:
    COLON_EQUALS
  | '='
  ;

/* Exception handlers. */

opt_exception_section:
    %empty { RESET($$); }
  | EXCEPTION exception_handler_list { $$ = $2; }
  ;

exception_handler_list:
    exception_handler_list exception_handler
    {
      ExceptionList l = *ValueAs<ExceptionList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::Exception*>($2));
      RESET($$);
      $$.val = l;
    }
  | exception_handler
    {
      ExceptionList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::Exception*>($1));
      RESET($$);
      $$.val = l;
    }
  ;

exception_handler:
    WHEN handler_condition_list THEN statement_list
    {
      auto* e = lx.GetArena().New<tree::Exception>();
      e->Conditions = *ValueAs<ConditionList>($2);
      e->Action = StatementsOf($4);
      RESET($$);
      $$.val = e;
    }
  ;

handler_condition_list:
    handler_condition_list OR handler_condition
    {
      ConditionList l = *ValueAs<ConditionList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::Condition>($3));
      RESET($$);
      $$.val = l;
    }
  | handler_condition
    {
      ConditionList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::Condition>($1));
      RESET($$);
      $$.val = l;
    }
  ;

handler_condition:
    identifier { RESET($$); $$.val = tree::Condition{{}, $1.str}; }
  | SQLSTATE SCONST { RESET($$); $$.val = tree::Condition{$2.str, {}}; }
  ;

opt_block_label:
    %empty { RESET($$); }
  | LESS_LESS identifier GREATER_GREATER { RESET($$); $$.str = $2.str; }
  ;

opt_end_label:
    %empty { RESET($$); }
  | identifier { RESET($$); $$.str = $1.str; }
  ;

identifier:
    IDENT
  | unreserved_keyword
  ;

/* Statements. */

statement_list:
    %empty { RESET($$); $$.val = StmtList{}; }
  | statement_list any_statement
    {
      // The list's only handle: an outgrown large array goes back.
      StmtList l = StatementsOf($1);
      l.push_back_sole(lx.GetArena(), StmtOf($2));
      RESET($$);
      $$.val = l;
    }
  ;

any_statement:
    plsql_block ';'
  | assignment_statement
  | if_statement
  | case_statement
  | loop_statement
  | while_statement
  | for_statement
  | foreach_statement
  | exit_statement
  | continue_statement
  | return_statement
  | raise_statement
  | embedded_sql_statement
  | execute_immediate_statement
  | call_statement
  | procedure_call_statement
  | open_statement
  | fetch_statement
  | move_statement
  | close_statement
  | null_statement
  | commit_statement
  | rollback_statement
  ;

procedure_call_statement:
    IDENT '.' IDENT opt_argument_texts ';'
    {
      auto* c = lx.GetArena().New<tree::CallFuncOrPorc>();
      c->Name = tree::Name{$1.str};
      c->Indirection = tree::Name{$3.str};
      if (auto* a = ValueAs<ArgList>($4)) c->Args = tree::OptList<tree::ParameterValue>::Of(*a);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  | IDENT opt_argument_texts ';'
    {
      auto* c = lx.GetArena().New<tree::CallFuncOrPorc>();
      c->Name = tree::Name{$1.str};
      if (auto* a = ValueAs<ArgList>($2)) c->Args = tree::OptList<tree::ParameterValue>::Of(*a);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  ;

opt_argument_texts:
    %empty { RESET($$); }
  | '(' argument_text_list ')' { $$ = $2; }
  ;

argument_text_list:
    argument_text
    {
      ArgList l;
      l.push_back(lx.GetArena(), tree::ParameterValue{$1.str});
      RESET($$);
      $$.val = l;
    }
  | argument_text_list ',' argument_text
    {
      ArgList l = *ValueAs<ArgList>($1);
      l.push_back(lx.GetArena(), tree::ParameterValue{$3.str});
      RESET($$);
      $$.val = l;
    }
  ;

argument_text:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({')', ','}));
      $$.str = text->text;
    }
  ;

assignment_statement:
    IDENT assign_operator read_expr_until_semicolon ';'
    {
      TAKE(e, lx.ParseExpr($3.str));
      auto* a = lx.GetArena().New<tree::Assignment>();
      a->Var = tree::Name{$1.str};
      a->Value = *e;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(a);
    }
  | IDENT '.' IDENT assign_operator read_expr_until_semicolon ';'
    {
      TAKE(e, lx.ParseExpr($5.str));
      auto* a = lx.GetArena().New<tree::Assignment>();
      a->Var = tree::Name{$1.str};
      a->Indirection = lx.GetArena().New<tree::Name>(tree::Name{$3.str});
      a->Value = *e;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(a);
    }
  ;

return_statement:
    RETURN return_expr_text ';'
    {
      auto* r = lx.GetArena().New<tree::Return>();
      if (!$2.str.empty()) {
        TAKE(e, lx.ParseExpr($2.str));
        r->Expr = *e;
      }
      RESET($$);
      $$.val = static_cast<tree::Statement*>(r);
    }
  | RETURN_NEXT NEXT { UNIMPLEMENTED("return next"); }
  | RETURN_QUERY QUERY { UNIMPLEMENTED("return query"); }
  ;

return_expr_text:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadReturnExpr());
      $$.str = *text;
    }
  ;

raise_statement:
    RAISE IDENT ';'
    {
      auto* r = lx.GetArena().New<tree::RaiseException>();
      r->Name = tree::Name{$2.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(r);
    }
  | RAISE ';'
    {
      RESET($$);
      $$.val = static_cast<tree::Statement*>(lx.GetArena().New<tree::RaiseException>());
    }
  ;

embedded_sql_statement:
    IMPORT { MAKE_EXEC_SQL($$); }
  | INSERT { MAKE_EXEC_SQL($$); }
  | MERGE { MAKE_EXEC_SQL($$); }
  | SELECT { MAKE_EXEC_SQL($$); }
  | UPDATE { MAKE_EXEC_SQL($$); }
  | DELETE { MAKE_EXEC_SQL($$); }
  | CREATE { MAKE_EXEC_SQL($$); }
  | WITH { MAKE_EXEC_SQL($$); }
  | UPSERT { MAKE_EXEC_SQL($$); }
  | IDENT { MAKE_EXEC_SQL($$); }
  ;

execute_immediate_statement:
    EXECUTE IMMEDIATE
    {
      TAKE(d, lx.MakeDynamicExecuteStmt());
      RESET($$);
      $$.val = static_cast<tree::Statement*>(*d);
    }
  ;

fetch_statement:
    FETCH
    {
      TAKE(f, lx.MakeFetchOrMoveStmt(false));
      RESET($$);
      $$.val = *f;
    }
  ;

move_statement:
    MOVE
    {
      TAKE(f, lx.MakeFetchOrMoveStmt(true));
      RESET($$);
      $$.val = *f;
    }
  ;

close_statement:
    CLOSE IDENT ';'
    {
      auto* c = lx.GetArena().New<tree::Close>();
      c->CurVar = tree::Name{$2.str};
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  ;

null_statement:
    NULL_P ';'
    {
      RESET($$);
      $$.val = static_cast<tree::Statement*>(lx.GetArena().New<tree::Null>());
    }
  ;

commit_statement:
    COMMIT opt_chain ';'
    {
      auto* t = lx.GetArena().New<tree::TransactionControl>();
      t->Chain = BoolOf($2);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

rollback_statement:
    ROLLBACK opt_chain ';'
    {
      auto* t = lx.GetArena().New<tree::TransactionControl>();
      t->Rollback = true;
      t->Chain = BoolOf($2);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(t);
    }
  ;

opt_chain:
    AND CHAIN { RESET($$); $$.val = true; }
  | AND NO CHAIN { RESET($$); $$.val = false; }
  | %empty { RESET($$); $$.val = false; }
  ;

call_statement:
    CALL read_expr_until_semicolon ';'
    {
      TAKE(e, lx.ParseExpr($2.str));
      if (common::ast::dyn_cast<ast::FuncCallExpr>(*e) == nullptr) {
        FAIL(common::errors::New("CALL statement target must be a stored procedure"));
      }
      auto* c = lx.GetArena().New<tree::Call>();
      c->Proc = *e;
      RESET($$);
      $$.val = static_cast<tree::Statement*>(c);
    }
  ;

if_statement:
    IF expr_until_then THEN statement_list elsif_list opt_else END_IF IF ';'
    {
      TAKE(cond, lx.ParseExpr($2.str));
      auto* n = lx.GetArena().New<tree::If>();
      n->Condition = *cond;
      n->ThenBody = StatementsOf($4);
      n->ElseIfList = *ValueAs<ElseIfList>($5);
      n->ElseBody = StatementsOf($6);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

elsif_list:
    %empty { RESET($$); $$.val = ElseIfList{}; }
  | elsif_list ELSIF expr_until_then THEN statement_list
    {
      TAKE(cond, lx.ParseExpr($3.str));
      auto* e = lx.GetArena().New<tree::ElseIf>();
      e->Condition = *cond;
      e->Stmts = StatementsOf($5);
      ElseIfList l = *ValueAs<ElseIfList>($1);
      l.push_back(lx.GetArena(), e);
      RESET($$);
      $$.val = l;
    }
  ;

opt_else:
    %empty { RESET($$); $$.val = StmtList{}; }
  | ELSE statement_list { $$ = $2; }
  ;

case_statement:
    CASE case_selector_text case_when_branch_list opt_case_else END_CASE CASE ';'
    {
      auto* n = lx.GetArena().New<tree::Case>();
      n->TestExpr = $2.str;
      n->CaseWhenList = *ValueAs<CaseWhenList>($3);
      if (auto* e = ValueAs<StmtList>($4)) {
        n->HaveElse = true;
        n->ElseStmts = *e;
      }
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

case_selector_text:
    %empty
    {
      RESET($$);
      if (lx.Peek().id != lb::WHEN) {
        TAKE(text, lx.ReadSqlExpr({lb::WHEN}));
        $$.str = text->text;
      }
    }
  ;

case_when_branch_list:
    case_when_branch_list case_when_branch
    {
      CaseWhenList l = *ValueAs<CaseWhenList>($1);
      l.push_back(lx.GetArena(), *ValueAs<tree::CaseWhen*>($2));
      RESET($$);
      $$.val = l;
    }
  | case_when_branch
    {
      CaseWhenList l;
      l.push_back(lx.GetArena(), *ValueAs<tree::CaseWhen*>($1));
      RESET($$);
      $$.val = l;
    }
  ;

case_when_branch:
    WHEN expr_until_then THEN statement_list
    {
      auto* w = lx.GetArena().New<tree::CaseWhen>();
      w->Expr = $2.str;
      w->Stmts = StatementsOf($4);
      RESET($$);
      $$.val = w;
    }
  ;

opt_case_else:
    %empty { RESET($$); }
  | ELSE statement_list { $$ = $2; }
  ;

loop_statement:
    opt_loop_label LOOP loop_body opt_end_label ';'
    {
      Status st = lx.checkLoopLabels($1.str, $4.str);
      if (!st.ok()) FAIL(st.error());
      auto* n = lx.GetArena().New<tree::Loop>();
      n->Label = $1.str;
      n->Body = StatementsOf($3);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

while_statement:
    opt_loop_label WHILE expr_until_loop LOOP loop_body opt_end_label ';'
    {
      Status st = lx.checkLoopLabels($1.str, $6.str);
      if (!st.ok()) FAIL(st.error());
      TAKE(cond, lx.ParseExpr($3.str));
      auto* n = lx.GetArena().New<tree::While>();
      n->Label = $1.str;
      n->Condition = *cond;
      n->Body = StatementsOf($5);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

for_statement:
    opt_loop_label FOR for_target IN for_range loop_body opt_end_label ';'
    {
      Status st = lx.checkLoopLabels($1.str, $7.str);
      if (!st.ok()) FAIL(st.error());
      auto* n = lx.GetArena().New<tree::ForLoop>();
      n->Label = $1.str;
      n->Target = *ValueAs<NameList>($3);
      n->Control = *ValueAs<tree::IntForLoopControl*>($5);
      n->Body = StatementsOf($6);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

for_range:
    %empty
    {
      RESET($$);
      TAKE(first, lx.findFirstOccurrence({lb::DOT_DOT, lb::LOOP}));
      if (*first == lb::LOOP) UNIMPLEMENTED("for loop over query or cursor");
      if (*first != lb::DOT_DOT) FAIL(common::errors::New("unterminated FOR loop definition"));
      TAKE(c, lx.ReadIntegerForLoopControl());
      $$.val = *c;
    }
  ;

for_target:
    declared_name
    {
      NameList l;
      l.push_back(lx.GetArena(), tree::Name{$1.str});
      RESET($$);
      $$.val = l;
    }
  ;

foreach_statement:
    opt_loop_label FOREACH { UNIMPLEMENTED("for each loop"); }
  ;

loop_body:
    statement_list END LOOP
  ;

exit_statement:
    EXIT opt_end_label opt_exit_when
    {
      auto* n = lx.GetArena().New<tree::Exit>();
      n->Label = $2.str;
      n->Condition = ExprOf($3);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

continue_statement:
    CONTINUE opt_end_label opt_exit_when
    {
      auto* n = lx.GetArena().New<tree::Continue>();
      n->Label = $2.str;
      n->Condition = ExprOf($3);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(n);
    }
  ;

opt_exit_when:
    ';' { RESET($$); }
  | WHEN read_expr_until_semicolon ';'
    {
      TAKE(e, lx.ParseExpr($2.str));
      RESET($$);
      $$.val = *e;
    }
  ;

opt_loop_label:
    %empty { RESET($$); }
  | LESS_LESS identifier GREATER_GREATER { RESET($$); $$.str = $2.str; }
  ;

open_statement:
    OPEN IDENT opt_argument_texts ';'
    {
      auto* o = lx.GetArena().New<tree::Open>();
      o->CurVar = tree::Name{$2.str};
      if (auto* a = ValueAs<ArgList>($3)) o->Args = tree::OptList<tree::ParameterValue>::Of(*a);
      RESET($$);
      $$.val = static_cast<tree::Statement*>(o);
    }
  | OPEN IDENT opt_scroll FOR EXECUTE { UNIMPLEMENTED("cursor for execute"); }
  | OPEN IDENT opt_scroll FOR sql_until_semicolon ';'
    {
      auto q = lx.ParseSQLList($5.str);
      if (!q) FAIL(q.error());
      if (q->size() != 1) FAIL(common::errors::New("expected exactly one SQL statement for cursor"));
      auto* o = lx.GetArena().New<tree::Open>();
      o->CurVar = tree::Name{$2.str};
      o->Scroll = *ValueAs<sql::sem::tree::CursorScrollOption>($3);
      o->Query = q->front();
      RESET($$);
      $$.val = static_cast<tree::Statement*>(o);
    }
  ;

opt_scroll:
    %empty { RESET($$); $$.val = sql::sem::tree::CursorScrollOption::UnspecifiedScroll; }
  | NO_SCROLL SCROLL { RESET($$); $$.val = sql::sem::tree::CursorScrollOption::NoScroll; }
  | SCROLL { RESET($$); $$.val = sql::sem::tree::CursorScrollOption::Scroll; }
  ;

expr_until_then:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({lb::THEN}));
      $$.str = text->text;
    }
  ;

expr_until_loop:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({lb::LOOP}));
      $$.str = text->text;
    }
  ;

sql_until_semicolon:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlStatement({';'}));
      $$.str = text->text;
    }
  ;

read_expr_until_semicolon:
    %empty
    {
      RESET($$);
      TAKE(text, lx.ReadSqlExpr({';'}));
      $$.str = text->text;
    }
  ;

unreserved_keyword:
    ABSOLUTE
  | ALIAS
  | AND
  | ARRAY
  | AFTER
  | ASSERT
  | BACKWARD
  | BEFORE
  | BODY
  | CALL
  | CHAIN
  | CLOSE
  | COLLATE
  | COLUMN
  | COLUMN_NAME
  | COMMIT
  | CONSTANT
  | CONSTRAINT
  | CONSTRAINT_NAME
  | CONTINUE
  | CURRENT
  | DATATYPE
  | DEBUG
  | DEFAULT
  | DELETE
  | DETAIL
  | DIAGNOSTICS
  | DO
  | DUMP
  | EACH
  | ELSIF
  | ERRCODE
  | ERROR
  | EXCEPTION
  | EXCEPTION_INIT
  | EXIT
  | FETCH
  | FIRST
  | FORWARD
  | FUNCTION
  | GET
  | HINT
  | IMMEDIATE
  | IMPORT
  | INDEX
  | INFO
  | INSERT
  | INSTEAD
  | INOUT
  | LAST
  | LOG
  | MERGE
  | MESSAGE
  | MESSAGE_TEXT
  | MOVE
  | NEW
  | NEXT
  | NO
  | NO_SCROLL
  | NOTICE
  | OLD
  | OF
  | ON
  | OPEN
  | OPTION
  | OUT
  | PACKAGE
  | PERFORM
  | PG_CONTEXT
  | PG_DATATYPE_NAME
  | PG_EXCEPTION_CONTEXT
  | PG_EXCEPTION_DETAIL
  | PG_EXCEPTION_HINT
  | PRAGMA
  | PRINT_STRICT_PARAMS
  | PRIOR
  | PROCEDURE
  | QUERY
  | RAISE
  | RECORD
  | REF
  | REFERENCING
  | RELATIVE
  | REPLACE
  | RETURN
  | RETURN_NEXT
  | RETURN_QUERY
  | RETURNED_SQLSTATE
  | RETURNING
  | REVERSE
  | ROLLBACK
  | ROW
  | ROW_COUNT
  | ROWTYPE
  | SELECT
  | SCHEMA
  | SCHEMA_NAME
  | SCROLL
  | SLICE
  | SQLSTATE
  | STACKED
  | TABLE
  | TABLE_NAME
  | TRIGGER
  | UPDATE
  | UPSERT
  | USE_COLUMN
  | USE_VARIABLE
  | VARIABLE_CONFLICT
  | VARRAY
  | VARYING
  | WARNING
  | WITH
  ;

%%

namespace quorin::oracle_parser::plsql::parser {

// Only a syntax error reaches here; a depth error met first stays the answer.
void plpgsqlGrammar::error(const std::string& msg) {
  if (!lx.LastError()) lx.Error(msg);
}

}  // namespace quorin::oracle_parser::plsql::parser
