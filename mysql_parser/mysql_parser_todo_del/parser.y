/* The legacy MySQL grammar.
 *
 * Engine rules every rule keeps:
 *  - the value type is the shared yySymType; a rule without an action passes
 *    its first symbol's whole value on;
 *  - the look-ahead is read before every reduction (default reductions only
 *    in the accepting state), so an action sees the token after its phrase
 *    and a statement's text runs to the end of that token;
 *  - each empty rule starts with EMPTY($$) (no value, at the look-ahead's
 *    offset) and SETOFF($$) ends every action;
 *  - actions are one line that calls a builder (builders.h);
 *  - no rule uses `error`: the first syntax error is recorded and ends the
 *    parse (Grammar::error);
 *  - the shift/reduce count is pinned (%expect) and reduce/reduce conflicts
 *    fail the build, so a new conflict is seen at once.
 */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {quorin::mysql_parser::mysql_parser_todo_del}
%define api.parser.class {Grammar}
%define api.value.type {::quorin::common::lexer::yySymType}
%define lr.default-reduction accepting
%parse-param {Parser& p}
%lex-param {Parser& p}
%expect 1

%code requires {
#include "common/lexer/sym_type.h"
namespace quorin::mysql_parser::mysql_parser_todo_del {
class Parser;
}
}

%code {
#include "mysql_parser/mysql_parser_todo_del/builders.h"
#include "mysql_parser/mysql_parser_todo_del/builders_admin.h"
#include "mysql_parser/mysql_parser_todo_del/builders_calls.h"
#include "mysql_parser/mysql_parser_todo_del/builders_ddl.h"
#include "mysql_parser/mysql_parser_todo_del/builders_dml.h"
#include "mysql_parser/mysql_parser_todo_del/builders_query.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del

// An empty rule's value: nothing, at the look-ahead token's offset.
#define EMPTY(v) ((v) = yySymType{}, (v).offset = yyla.value.offset)
#define SETOFF(v) SetOffset(p, (v))
// A builder that answers false has recorded its error.
#define BUILD(x) do { if (!(x)) YYABORT; } while (0)
// A form whose node could not be built ends the parse with ErrSyntax.
#define NEED(x) do { if (!(x)) { LegacyQuery::noNode(p); YYABORT; } } while (0)
}

/* Tokens the scanner makes itself, with the numbers messages print. */
%token identifier 57346
%token asof 57347
%token toTimestamp 57348
%token memberof 57349
%token underscoreCS 57350
%token stringLit 57351
%token singleAtIdentifier 57352
%token doubleQuotesStringLit 57353
%token doubleAtIdentifier 57354
%token invalid 57355
%token hintComment 57356
%token andand 57357
%token pipes 57358
%token null 57489
%token pipesAsOr 57721
%token floatLit 57880
%token decLit 57881
%token intLit 57882
%token hexLit 57883
%token bitLit 57884
%token andnot 57885
%token assignmentEq 57886
%token eq 57887
%token ge 57888
%token le 57889
%token jss 57890
%token juss 57891
%token lsh 57892
%token neq 57893
%token neqSynonym 57894
%token nulleq 57895
%token paramMarker 57896
%token rsh 57897
%token doubleColon 57898
%token not2 57899
/* Keywords, built-in function names, window-function words and the tokens
   of identifier alternatives that no text produces. */
%token account action add addDate admin after against all alter always analyze and_ any
%token approxCountDistinct approxPercentile array as asc ascii attribute attributes autoIncrement
%token avg batch begin between bigIntType binaryType binding bitType bitAnd bitOr bitXor blobType
%token block boolType booleanType both bound btree by byteType cache call cancel cardinality cascade
%token cascaded caseKwd cast chain change charType character charsetKwd check checkpoint checksum
%token client coalesce collate collation column columns comment commit committed compact compressed
%token compression concurrency conflict connection consistency consistent constraint constraints
%token convert copyKwd create cross curDate current currentDate currentRole currentTime currentTs
%token currentUser curTime cycle data database databases dateType datetimeType dateAdd dateSub day
%token dayHour dayMicrosecond dayMinute daySecond ddl deallocate decimalType defaultKwd definer
%token delayed delayKeyWrite deleteKwd dependency depth desc describe directory disable disabled
%token discard distinct div do_ dotType doubleType drop dual duplicate dynamic elseKwd enable
%token enabled enclosed encryption end enforced engine engines enum_ errorKwd identSQLErrors escape
%token escaped exact except exchange exclusive execute exists expire explain extract falseKwd fetch
%token fields file first fixed floatType flush following forKwd force foreign format from full
%token fulltext function general generated global grant grants group groupConcat hash having
%token highPriority hour hourMicrosecond hourMinute hourSecond identified ifKwd ignore in increment
%token index indexes infile inner insert instant intType int1Type int2Type int3Type int4Type
%token int8Type integerType internal intersect interval into invisible invoker is isolation join
%token jsonType jsonArrayagg jsonObjectAgg key keys keyBlockSize last lastval leading left less
%token level like limit linear lines list load local localTime localTs lock locked long_
%token longblobType longtextType lowPriority max maxValue mb mediumblobType mediumIntType
%token mediumtextType member memory merge microsecond min minute minuteMicrosecond minuteSecond
%token minValue mod mode modify month names national natural ncharType never next nextval no nocache
%token nocycle nomaxvalue nominvalue none not_ nothing now nowait nulls numericType nvarcharType of
%token off offset on online only open option optional optionally or_ order outer outfile pageSym
%token partition partitioning partitions password percent plan position preceding precisionType
%token predicate prepare preserve primary privileges procedure process quarter query quick rangeKwd
%token read realType rebuild recent recursive references regexpKwd release remove rename repeat
%token repeatable replace reset respect restart restrict resume returning reuse reverse revoke right
%token rlike role rollback row rows rowCount rowFormat savepoint second secondMicrosecond security
%token selectKwd separator sequence serial serializable session set show signed_ simple skip slow
%token smallIntType some source split sql sqlBigResult sqlBufferResult sqlCache sqlCalcFoundRows
%token sqlNoCache sqlSmallResult start starting statistics stats status stddevPop stddevSamp stop
%token storage stored straightJoin strict strong subDate subpartition subpartitions substring sum
%token super system systemTime tableKwd tables tableSample tablespace target temporary terminated
%token textType than then timeType timestampType timestampAdd timestampDiff tinyblobType tinyIntType
%token tinytextType to top trailing transaction trigger trim trueKwd truncate tp unbounded
%token unicodeSym union_ unique unknown unlock unsigned_ update usage use user using_ utcDate
%token utcTime utcTimestamp validation value values varbinaryType varcharType varcharacter variables
%token varPop varying varSamp verboseType view virtual_ visible wait week when where width with
%token without write xor_ yearType yearMonth zerofill builtinApproxCountDistinct
%token builtinApproxPercentile builtinInterval builtinBitAnd builtinBitOr builtinBitXor builtinCast builtinCount
%token builtinCurDate builtinCurTime builtinDateAdd builtinDateSub builtinExtract builtinGroupConcat
%token builtinMax builtinSubstring builtinMin builtinNow builtinPosition builtinStddevPop
%token builtinStddevSamp builtinSum builtinSysDate builtinTranslate builtinTrim builtinVarPop
%token builtinVarSamp cumeDist denseRank firstValue groups lag lastValue lead nthValue ntile over
%token percentRank rank rowNumber window san extended help uncommitted incremental cpu faultsSym
%token passwordLockTime veza briefType std stddev variance

/* Operator precedence, loosest first. */
%precedence assignmentEq
%left pipesAsOr or_
%left xor_
%left andand and_
%precedence lowerThanNot
%precedence not_ not2
%left '|'
%left '&'
%left lsh rsh
%left '-' '+'
%left '*' '/' '%' div mod
%left '^'
%left pipes
/* SQL_CACHE and SQL_NO_CACHE after SELECT or its options are options. */
%precedence lowerThanSelectOpt
%precedence sqlCache sqlNoCache
/* An empty ESCAPE clause gives way to a written one. */
%precedence lowerThanEscape
%precedence escape
/* "(" after CREATE TABLE's name opens the element list. */
%precedence lowerThanParen
%precedence '('
%precedence lowerThanFunction
%precedence function
%precedence lowerThanComma
%precedence ','
%precedence higherThanComma
/* ALTER DATABASE CHARSET ... and ENCRYPTION ... are options, not names. */
%precedence charsetKwd encryption
%precedence higherThanCharset
/* UNIQUE KEY in a column definition is one option. */
%precedence lowerThanKey
%precedence key
/* SET PASSWORD = is the password form, not a variable named password. */
%precedence lowerThanEq
%precedence eq
/* Joins: the comma binds weakest; a join that has its ON condition, and a
   NATURAL join, associate left; the right side of CROSS JOIN, or of a JOIN
   still waiting for ON, extends over the joins that follow. */
%precedence tableRefPriority
%precedence join inner cross left right natural straightJoin
%precedence higherThanJoin
/* In UPDATE, SET after the first table reference belongs to the
   single-table form. */
%precedence lowerThanSetKeyword
%precedence set
/* In FROM, a subquery followed by ")" closes the parenthesis around it
   before it becomes a table; in an expression, ((SELECT 1)) is a subquery
   inside a parenthesised expression. */
%precedence lowerThanOn
%precedence on using_
%precedence ')'
%precedence higherThanParen
%precedence lowerThanStringLit
%precedence stringLit
%precedence doubleColon
%precedence neg
%precedence collate

%%

/* ---- statement list and dispatch ---- */

Start:
  StatementList
;

StatementList:
  Statement                    { AppendStatement(p, $1); SETOFF($$); }
| StatementList ';' Statement  { AppendStatement(p, $3); SETOFF($$); }
;

Statement:
  EmptyStmt
| BeginTransactionStmt
| CommitStmt
| ReleaseSavepointStmt
| RollbackStmt
| SavepointStmt
| SelectStmt
| SelectStmtWithClause
| SetOprStmt
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
| InsertIntoStmt
| ReplaceIntoStmt
| UpdateStmt
| DeleteFromStmt
| CallStmt
| DoStmt
| UseStmt
| LockTablesStmt
| UnlockTablesStmt
| LoadDataStmt
| ExplainStmt
| PreparedStmt
| ExecuteStmt
| ShowStmt
| SetStmt
| SetRoleStmt
| SetDefaultRoleStmt
| CreateSequenceStmt
| AlterSequenceStmt
| DropSequenceStmt
| DropDatabaseStmt
| DropIndexStmt
| DropTableStmt
| DropViewStmt
| DropUserStmt
| DropRoleStmt
| RenameTableStmt
| TruncateTableStmt
| CreateTableStmt
| CreateIndexStmt
| CreateViewStmt
| CreateDatabaseStmt
| AlterDatabaseStmt
| AlterTableStmt
| AnalyzeTableStmt
| CreateUserStmt
| CreateRoleStmt
| AlterUserStmt
| RenameUserStmt
| GrantStmt
| GrantRoleStmt
| RevokeStmt
| RevokeRoleStmt
;

ExplainableStmt:
  DeleteFromStmt
| UpdateStmt
| InsertIntoStmt
| ReplaceIntoStmt
| SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
| AlterTableStmt
;

EmptyStmt:
  %empty  { EMPTY($$); SETOFF($$); }
;

/* ---- transactions and savepoints ---- */

BeginTransactionStmt:
  begin                         { $$.statement = NewBeginStmt(p, false); SETOFF($$); }
| start transaction             { $$.statement = NewBeginStmt(p, false); SETOFF($$); }
| start transaction read write  { $$.statement = NewBeginStmt(p, false); SETOFF($$); }
| start transaction read only   { $$.statement = NewBeginStmt(p, true); SETOFF($$); }
;

CommitStmt:
  commit  { $$.statement = NewCommitStmt(p); SETOFF($$); }
;

RollbackStmt:
  rollback                          { $$.statement = NewRollbackStmt(p, false, {}); SETOFF($$); }
| rollback to Identifier            { $$.statement = NewRollbackStmt(p, false, $3.ident); SETOFF($$); }
| rollback to savepoint Identifier  { $$.statement = NewRollbackStmt(p, true, $4.ident); SETOFF($$); }
;

SavepointStmt:
  savepoint Identifier  { $$.statement = NewSavepointStmt(p, $2.ident); SETOFF($$); }
;

ReleaseSavepointStmt:
  release savepoint Identifier  { $$.statement = NewReleaseSavepointStmt(p, $3.ident); SETOFF($$); }
;

/* ---- EXPLAIN, PREPARE, EXECUTE ---- */

ExplainSym:
  explain
| describe
| desc
;

ExplainStmt:
  ExplainSym TableName             { NewExplainTable(p, $$, $2, nullptr); SETOFF($$); }
| ExplainSym TableName ColumnName  { NewExplainTable(p, $$, $2, &$3); SETOFF($$); }
| ExplainSym ExplainableStmt       { NewExplainStmt(p, $$, $2, "row", false); SETOFF($$); }
| ExplainSym analyze ExplainableStmt  { NewExplainStmt(p, $$, $3, "row", true); SETOFF($$); }
| ExplainSym format eq StringLit ExplainableStmt          { NewExplainStmt(p, $$, $5, $4.ident, false); SETOFF($$); }
| ExplainSym format eq ExplainFormatType ExplainableStmt  { NewExplainStmt(p, $$, $5, $4.ident, false); SETOFF($$); }
| ExplainSym analyze format eq ExplainFormatType ExplainableStmt  { NewExplainStmt(p, $$, $6, $5.ident, true); SETOFF($$); }
| ExplainSym analyze format eq StringLit ExplainableStmt          { NewExplainStmt(p, $$, $6, $5.ident, true); SETOFF($$); }
| ExplainSym forKwd connection NUM                              { NewExplainFor(p, $$, "row", $4); SETOFF($$); }
| ExplainSym format eq StringLit forKwd connection NUM          { NewExplainFor(p, $$, $4.ident, $7); SETOFF($$); }
| ExplainSym format eq ExplainFormatType forKwd connection NUM  { NewExplainFor(p, $$, $4.ident, $7); SETOFF($$); }
;

ExplainFormatType:
  jsonType
| verboseType
;

PreparedStmt:
  prepare Identifier from PrepareSQL  { NewPrepareStmt(p, $$, $2, $4); SETOFF($$); }
;

PrepareSQL:
  StringLit
| UserVariable
;

ExecuteStmt:
  execute Identifier                         { NewExecuteStmt(p, $$, $2, nullptr); SETOFF($$); }
| execute Identifier using_ UserVariableList  { NewExecuteStmt(p, $$, $2, &$4); SETOFF($$); }
;

UserVariableList:
  UserVariable                       { NewExprList(p, $$, $1); SETOFF($$); }
| UserVariableList ',' UserVariable  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

UserVariable:
  singleAtIdentifier  { NewUserVariable(p, $$, $1, nullptr); SETOFF($$); }
;

StringLit:
  stringLit
| doubleQuotesStringLit
;

Int64Num:
  NUM  { BUILD(Int64NumOf(p, $$, $1)); SETOFF($$); }
;

/* ---- SHOW ---- */

ShowStmt:
  show ShowTargetFilterable ShowLikeOrWhereOpt  { NewShowStmt($$, $2, $3); SETOFF($$); }
| show create tableKwd TableName   { NewShow(p, $$, ast::ShowCreateTable); ShowTable($$, $4); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show create view TableName       { NewShow(p, $$, ast::ShowCreateView); ShowTable($$, $4); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show create database IfNotExists DBName  { NewShow(p, $$, ast::ShowCreateDatabase); ShowIfNotExists($$, $4); ShowDBName($$, $5); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show create sequence TableName   { NewShow(p, $$, ast::ShowCreateSequence); ShowTable($$, $4); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show create user Username        { NewShow(p, $$, ast::ShowCreateUser); ShowUser(p, $$, $4, nullptr); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show tableKwd TableName PartitionNameListOpt WhereClauseOptional  { ShowTableStatus(p, $$, $3, $4, nullptr, $5); SETOFF($$); }
| show tableKwd TableName PartitionNameListOpt index Identifier WhereClauseOptional  { ShowTableStatus(p, $$, $3, $4, &$6, $7); SETOFF($$); }
| show grants                      { NewShow(p, $$, ast::ShowGrants); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show grants forKwd Username UsingRoles  { NewShow(p, $$, ast::ShowGrants); ShowUser(p, $$, $4, common::lexer::NodeIn<ast::SetRoleStmt>($5) ? &$5 : nullptr); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
| show privileges                  { NewShow(p, $$, ast::ShowPrivileges); $$.statement = common::lexer::NodeIn<ast::ShowStmt>($$); SETOFF($$); }
;

UsingRoles:
  %empty                 { EMPTY($$); SETOFF($$); }
| using_ RolenameList  { $$ = $2; SETOFF($$); }
;

ShowTargetFilterable:
  engines    { NewShow(p, $$, ast::ShowEngines); SETOFF($$); }
| databases  { NewShow(p, $$, ast::ShowDatabases); SETOFF($$); }
| CharsetKw  { NewShow(p, $$, ast::ShowCharset); SETOFF($$); }
| OptFull tables ShowDatabaseNameOpt  { NewShow(p, $$, ast::ShowTables); ShowDBName($$, $3); ShowFull($$, $1); SETOFF($$); }
| ShowIndexKwd FromOrIn TableName     { NewShow(p, $$, ast::ShowIndex); ShowTable($$, $3); SETOFF($$); }
| ShowIndexKwd FromOrIn Identifier FromOrIn Identifier  { NewShow(p, $$, ast::ShowIndex); ShowIndexOf(p, $$, $3, $5); SETOFF($$); }
| OptFull FieldsOrColumns ShowTableAliasOpt ShowDatabaseNameOpt  { NewShow(p, $$, ast::ShowColumns); ShowTable($$, $3); ShowDBName($$, $4); ShowFull($$, $1); SETOFF($$); }
| extended OptFull FieldsOrColumns ShowTableAliasOpt ShowDatabaseNameOpt  { NewShow(p, $$, ast::ShowColumns); ShowTable($$, $4); ShowDBName($$, $5); ShowFull($$, $2); SETOFF($$); }
| builtinCount '(' '*' ')' identSQLErrors  { NewShow(p, $$, ast::ShowErrors); ShowCountErrors($$); SETOFF($$); }
| identSQLErrors           { NewShow(p, $$, ast::ShowErrors); SETOFF($$); }
| GlobalScope variables    { NewShow(p, $$, ast::ShowVariables); ShowGlobal($$, $1); SETOFF($$); }
| GlobalScope status       { NewShow(p, $$, ast::ShowStatus); ShowGlobal($$, $1); SETOFF($$); }
| collation                { NewShow(p, $$, ast::ShowCollation); SETOFF($$); }
;

ShowLikeOrWhereOpt:
  %empty                { EMPTY($$); ShowFilter(p, $$, nullptr, nullptr); SETOFF($$); }
| like SimpleExpr       { ShowFilter(p, $$, &$2, nullptr); SETOFF($$); }
| where Expression      { ShowFilter(p, $$, nullptr, &$2); SETOFF($$); }
;

GlobalScope:
  %empty   { EMPTY($$); $$.item = false; SETOFF($$); }
| global   { $$.item = true; SETOFF($$); }
| session  { $$.item = false; SETOFF($$); }
;

OptFull:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| full    { $$.item = true; SETOFF($$); }
;

ShowDatabaseNameOpt:
  %empty           { EMPTY($$); SETOFF($$); }
| FromOrIn DBName  { $$ = $2; SETOFF($$); }
;

ShowTableAliasOpt:
  FromOrIn TableName  { $$ = $2; SETOFF($$); }
;

ShowIndexKwd:
  index
| indexes
| keys
;

FromOrIn:
  from
| in
;

IfExists:
  %empty        { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd exists  { $$ = yySymType{}; $$.item = true; SETOFF($$); }
;

IfNotExists:
  %empty               { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd NotSym exists  { $$ = yySymType{}; $$.item = true; SETOFF($$); }
;

/* ---- SET ---- */

SetStmt:
  set VariableAssignmentList          { NewSetStmt(p, $$, $2); SETOFF($$); }
| set password eq PasswordOpt         { NewSetPasswordStmt(p, $$, nullptr, $4, common::lexer::flagOf($4)); SETOFF($$); }
| set password forKwd Username eq PasswordOpt  { NewSetPasswordStmt(p, $$, &$4, $6, common::lexer::flagOf($6)); SETOFF($$); }
| set global transaction TransactionChars   { NewSetTransaction(p, $$, $4, true, false); SETOFF($$); }
| set session transaction TransactionChars  { NewSetTransaction(p, $$, $4, false, false); SETOFF($$); }
| set transaction TransactionChars          { NewSetTransaction(p, $$, $3, false, true); SETOFF($$); }
;

SetRoleStmt:
  set role SetRoleOpt  { NewSetRoleStmt(p, $$, $3); SETOFF($$); }
;

SetDefaultRoleStmt:
  set defaultKwd role SetDefaultRoleOpt to UsernameList  { NewSetDefaultRoleStmt(p, $$, $4, $6); SETOFF($$); }
;

SetDefaultRoleOpt:
  none          { NewRoleOpt(p, $$, ast::SetRoleNone, nullptr); SETOFF($$); }
| all           { NewRoleOpt(p, $$, ast::SetRoleAll, nullptr); SETOFF($$); }
| RolenameList  { NewRoleOpt(p, $$, ast::SetRoleRegular, &$1); SETOFF($$); }
;

SetRoleOpt:
  all except RolenameList  { NewRoleOpt(p, $$, ast::SetRoleAllExcept, &$3); SETOFF($$); }
| SetDefaultRoleOpt
| defaultKwd               { NewRoleOpt(p, $$, ast::SetRoleDefault, nullptr); SETOFF($$); }
;

TransactionChars:
  TransactionChar
| TransactionChars ',' TransactionChar  { AppendTransactionChars(p, $$, $1, $3); SETOFF($$); }
;

TransactionChar:
  isolation level IsolationLevel  { NewTransactionChar(p, $$, "tx_isolation", $3.ident); SETOFF($$); }
| read write                      { NewTransactionChar(p, $$, "tx_read_only", "0"); SETOFF($$); }
| read only                       { NewTransactionChar(p, $$, "tx_read_only", "1"); SETOFF($$); }
;

IsolationLevel:
  repeatable read     { $$.ident = "REPEATABLE-READ"; SETOFF($$); }
| read committed      { $$.ident = "READ-COMMITTED"; SETOFF($$); }
| read uncommitted    { $$.ident = "READ-UNCOMMITTED"; SETOFF($$); }
| serializable        { $$.ident = "SERIALIZABLE"; SETOFF($$); }
;

SetExpr:
  on          { NewSetWord(p, $$, "ON"); SETOFF($$); }
| binaryType  { NewSetWord(p, $$, "BINARY"); SETOFF($$); }
| ExprOrDefault
;

EqOrAssignmentEq:
  eq
| assignmentEq
;

VariableName:
  Identifier
| Identifier '.' Identifier  { JoinVariableName(p, $$, $1, $3); SETOFF($$); }
;

VariableAssignment:
  VariableName EqOrAssignmentEq SetExpr          { NewSystemAssignment(p, $$, false, $1, $3); SETOFF($$); }
| global VariableName EqOrAssignmentEq SetExpr   { NewSystemAssignment(p, $$, true, $2, $4); SETOFF($$); }
| session VariableName EqOrAssignmentEq SetExpr  { NewSystemAssignment(p, $$, false, $2, $4); SETOFF($$); }
| local VariableName EqOrAssignmentEq SetExpr    { NewSystemAssignment(p, $$, false, $2, $4); SETOFF($$); }
| doubleAtIdentifier EqOrAssignmentEq SetExpr    { NewAtAtAssignment(p, $$, $1, $3); SETOFF($$); }
| singleAtIdentifier EqOrAssignmentEq Expression { NewUserAssignment(p, $$, $1, $3); SETOFF($$); }
| names CharsetName                              { NewSetNames(p, $$, &$2, nullptr); SETOFF($$); }
| names CharsetName collate defaultKwd           { NewSetNames(p, $$, &$2, nullptr); SETOFF($$); }
| names CharsetName collate StringName           { NewSetNames(p, $$, &$2, &$4); SETOFF($$); }
| names defaultKwd                               { NewSetNames(p, $$, nullptr, nullptr); SETOFF($$); }
| CharsetKw CharsetNameOrDefault                 { NewSetCharset(p, $$, $2); SETOFF($$); }
;

VariableAssignmentList:
  VariableAssignment                             { NewAssignmentList(p, $$, nullptr, $1); SETOFF($$); }
| VariableAssignmentList ',' VariableAssignment  { NewAssignmentList(p, $$, &$1, $3); SETOFF($$); }
;

CharsetNameOrDefault:
  CharsetName  { NewCharsetValue(p, $$, $1); SETOFF($$); }
| defaultKwd   { NewDefaultValue(p, $$); SETOFF($$); }
;

/* ---- users and roles ---- */

Username:
  StringName                     { NewUsername(p, $$, $1, nullptr); SETOFF($$); }
| StringName '@' StringName      { NewUsername(p, $$, $1, &$3); SETOFF($$); }
| StringName singleAtIdentifier  { NewUsername(p, $$, $1, &$2); SETOFF($$); }
| currentUser OptionalBraces     { NewCurrentUser(p, $$); SETOFF($$); }
;

UsernameList:
  Username
| UsernameList ',' Username  { AppendUsernameList(p, $$, $1, $3); SETOFF($$); }
;

RoleNameString:
  StringLit
| identifier
;

Rolename:
  RoleNameString  { NewRolename(p, $$, $1, nullptr); SETOFF($$); }
| RolenameComposed
;

RolenameComposed:
  StringName '@' StringName      { NewRolename(p, $$, $1, &$3); SETOFF($$); }
| StringName singleAtIdentifier  { NewRolename(p, $$, $1, &$2); SETOFF($$); }
;

RolenameList:
  Rolename
| RolenameList ',' Rolename  { AppendRolenameList(p, $$, $1, $3); SETOFF($$); }
;

AuthString:
  StringLit
;

/* The PASSWORD() form is flagged in item. */
PasswordOpt:
  StringLit                      { $$.item = common::valueop::Value(); SETOFF($$); }
| password '(' AuthString ')'  { $$ = $3; $$.item = true; SETOFF($$); }
;

/* ---- CREATE TABLE ---- */

CreateTableStmt:
  create OptTemporary tableKwd IfNotExists TableName TableElementListOpt CreateTableOptionListOpt PartitionOpt DuplicateOpt AsOpt CreateTableSelectOpt OnCommitOpt
    { NewCreateTableStmt(p, $$, $2, $4, $5, $6, $7, $8, $9, $11, $12); SETOFF($$); }
| create OptTemporary tableKwd IfNotExists TableName LikeTableWithOrWithoutParen OnCommitOpt
    { NewCreateTableLike(p, $$, $2, $4, $5, $6, $7); SETOFF($$); }
;

OnCommitOpt:
  %empty                          { EMPTY($$); SETOFF($$); }
| on commit deleteKwd rows        { $$ = yySymType{}; $$.item = true; SETOFF($$); }
| on commit preserve rows         { $$ = yySymType{}; $$.item = false; SETOFF($$); }
;

DefaultKwdOpt:
  %empty %prec higherThanCharset  { EMPTY($$); SETOFF($$); }
| defaultKwd
;

AsOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| as
;

CreateTableSelectOpt:
  %empty                { EMPTY($$); SETOFF($$); }
| SetOprStmt            { BUILD(NewCreateTableSelect(p, $$, &$1, false)); SETOFF($$); }
| SelectStmt            { BUILD(NewCreateTableSelect(p, $$, &$1, false)); SETOFF($$); }
| SelectStmtWithClause  { BUILD(NewCreateTableSelect(p, $$, &$1, false)); SETOFF($$); }
| SubSelect             { BUILD(NewCreateTableSelect(p, $$, &$1, true)); SETOFF($$); }
;

LikeTableWithOrWithoutParen:
  like TableName              { $$ = $2; SETOFF($$); }
| '(' like TableName ')'      { $$ = $3; SETOFF($$); }
;

/* "(" right after the table name always opens the element list. */
TableElementListOpt:
  %empty %prec lowerThanParen  { EMPTY($$); Ddl::NewTableElements(p, $$, nullptr); SETOFF($$); }
| '(' TableElementList ')'     { $$ = $2; SETOFF($$); }
;

TableElementList:
  TableElement                       { Ddl::NewTableElements(p, $$, &$1); SETOFF($$); }
| TableElementList ',' TableElement  { Ddl::AppendTableElement(p, $$, $1, $3); SETOFF($$); }
;

TableElement:
  ColumnDef
| Constraint
;

ColumnDef:
  ColumnName Type ColumnOptionListOpt    { BUILD(NewColumnDef(p, $$, $1, &$2, $3)); SETOFF($$); }
| ColumnName serial ColumnOptionListOpt  { BUILD(NewColumnDef(p, $$, $1, nullptr, $3)); SETOFF($$); }
;

Constraint:
  ConstraintKeywordOpt ConstraintElem  { NameConstraint($$, $1, $2); SETOFF($$); }
;

ConstraintKeywordOpt:
  %empty                 { EMPTY($$); NewConstraintName($$, nullptr); SETOFF($$); }
| constraint             { NewConstraintName($$, nullptr); SETOFF($$); }
| constraint Identifier  { NewConstraintName($$, &$2); SETOFF($$); }
;

/* ---- column options ---- */

ColumnOptionListOpt:
  %empty            { EMPTY($$); AppendColumnOptions(p, $$, nullptr, nullptr); SETOFF($$); }
| ColumnOptionList
;

ColumnOptionList:
  ColumnOption                   { AppendColumnOptions(p, $$, nullptr, &$1); SETOFF($$); }
| ColumnOptionList ColumnOption  { AppendColumnOptions(p, $$, &$1, &$2); SETOFF($$); }
;

ColumnOption:
  NotSym null                      { NewColumnOption(p, $$, ast::ColumnOptionNotNull, nullptr); SETOFF($$); }
| null                             { NewColumnOption(p, $$, ast::ColumnOptionNull, nullptr); SETOFF($$); }
| autoIncrement                    { NewColumnOption(p, $$, ast::ColumnOptionAutoIncrement, nullptr); SETOFF($$); }
| PrimaryOpt key                   { NewColumnOption(p, $$, ast::ColumnOptionPrimaryKey, nullptr); SETOFF($$); }
| unique %prec lowerThanKey        { NewColumnOption(p, $$, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| unique key                       { NewColumnOption(p, $$, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| defaultKwd DefaultValueExpr      { NewColumnOption(p, $$, ast::ColumnOptionDefaultValue, &$2); SETOFF($$); }
| serial defaultKwd value          { NewSerialOptions(p, $$); SETOFF($$); }
| on update NowSymOptionFraction   { NewColumnOption(p, $$, ast::ColumnOptionOnUpdate, &$3); SETOFF($$); }
| comment StringLit                { Ddl::NewColumnComment(p, $$, $2); SETOFF($$); }
| ConstraintKeywordOpt check '(' Expression ')' EnforcedOrNotOrNotNullOpt
    { NewColumnCheck(p, $$, $1, $4, $6); SETOFF($$); }
| GeneratedAlways as '(' Expression ')' VirtualOrStored
    { NewGeneratedOption(p, $$, $4, $5, $6); SETOFF($$); }
| ReferDef                         { NewReferenceOption(p, $$, $1); SETOFF($$); }
| collate CollationName            { Ddl::NewColumnCollate(p, $$, $2); SETOFF($$); }
;

PrimaryOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| primary
;

GeneratedAlways:
  %empty  { EMPTY($$); SETOFF($$); }
| generated always
;

VirtualOrStored:
  %empty    { EMPTY($$); $$.item = false; SETOFF($$); }
| virtual_  { $$.item = false; SETOFF($$); }
| stored    { $$.item = true; SETOFF($$); }
;

EnforcedOrNot:
  enforced         { $$.item = true; SETOFF($$); }
| NotSym enforced  { $$ = yySymType{}; $$.item = false; SETOFF($$); }
;

EnforcedOrNotOpt:
  %empty %prec lowerThanNot  { EMPTY($$); $$.item = true; SETOFF($$); }
| EnforcedOrNot
;

/* 0: NOT NULL follows the check; 1: enforced; 2: not enforced. */
EnforcedOrNotOrNotNullOpt:
  NotSym null       { $$ = yySymType{}; $$.item = int64_t{0}; SETOFF($$); }
| EnforcedOrNotOpt  { $$.item = int64_t{common::lexer::flagOf($1) ? 1 : 2}; SETOFF($$); }
;

/* ---- constraints and references ---- */

ConstraintElem:
  primary key IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintPrimaryKey, nullptr, &$3, nullptr, $5, $7); SETOFF($$); }
| fulltext KeyOrIndexOpt IndexName '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintFulltext, nullptr, nullptr, &$3, $5, $7); SETOFF($$); }
| KeyOrIndex IfNotExists IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintIndex, &$2, &$3, nullptr, $5, $7); SETOFF($$); }
| unique KeyOrIndexOpt IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintUniq, nullptr, &$3, nullptr, $5, $7); SETOFF($$); }
| foreign key IfNotExists IndexName '(' IndexPartSpecificationList ')' ReferDef
    { NewForeignKey(p, $$, $3, $4, $6, $8); SETOFF($$); }
| check '(' Expression ')' EnforcedOrNotOpt
    { NewCheckConstraint(p, $$, $3, $5); SETOFF($$); }
;

KeyOrIndexOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| KeyOrIndex
;

ReferDef:
  references TableName IndexPartSpecificationListOpt OnDeleteUpdateOpt
    { Ddl::NewReferenceDef(p, $$, $2, $3, $4); SETOFF($$); }
;

OnDelete:
  on deleteKwd ReferOpt  { NewReferAction(p, $$, true, $3); SETOFF($$); }
;

OnUpdate:
  on update ReferOpt  { NewReferAction(p, $$, false, $3); SETOFF($$); }
;

/* An ON after the reference continues it. */
OnDeleteUpdateOpt:
  %empty %prec lowerThanOn           { EMPTY($$); NewReferActions(p, $$, nullptr, nullptr); SETOFF($$); }
| OnDelete %prec lowerThanOn         { NewReferActions(p, $$, &$1, nullptr); SETOFF($$); }
| OnUpdate %prec lowerThanOn         { NewReferActions(p, $$, nullptr, &$1); SETOFF($$); }
| OnDelete OnUpdate                  { NewReferActions(p, $$, &$1, &$2); SETOFF($$); }
| OnUpdate OnDelete                  { NewReferActions(p, $$, &$2, &$1); SETOFF($$); }
;

ReferOpt:
  restrict           { $$.item = int64_t{common::model::ReferOptionRestrict}; SETOFF($$); }
| cascade            { $$.item = int64_t{common::model::ReferOptionCascade}; SETOFF($$); }
| set null           { $$ = yySymType{}; $$.item = int64_t{common::model::ReferOptionSetNull}; SETOFF($$); }
| no action          { $$ = yySymType{}; $$.item = int64_t{common::model::ReferOptionNoAction}; SETOFF($$); }
| set defaultKwd     { Ddl::SetDefaultRule(p, $$); SETOFF($$); }
;

/* ---- default values ---- */

DefaultValueExpr:
  NowSymOptionFractionParentheses
| SignedLiteral
| NextValueForSequence
| BuiltinFunction
;

BuiltinFunction:
  '(' BuiltinFunction ')'          { $$ = $2; SETOFF($$); }
| identifier '(' ')'               { BUILD(NewDefaultCall(p, $$, $1, nullptr)); SETOFF($$); }
| identifier '(' ExpressionList ')'  { BUILD(NewDefaultCall(p, $$, $1, &$3)); SETOFF($$); }
;

NowSymOptionFractionParentheses:
  '(' NowSymOptionFractionParentheses ')'  { $$ = $2; SETOFF($$); }
| NowSymOptionFraction
;

NowSymOptionFraction:
  NowSym                    { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' ')'        { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' NUM ')'    { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", &$3); SETOFF($$); }
| CurdateSym '(' ')'        { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
| currentDate               { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
;

NowSymFunc:
  currentTs
| localTime
| localTs
| builtinNow
;

NowSym:
  currentTs
| localTime
| localTs
;

CurdateSym:
  builtinCurDate
| currentDate
;

NextValueForSequence:
  next value forKwd TableName  { NewSequenceCall(p, $$, "nextval", $4); SETOFF($$); }
| nextval '(' TableName ')'    { NewSequenceCall(p, $$, "nextval", $3); SETOFF($$); }
;

SignedLiteral:
  Literal
| '+' NumLiteral  { NewSignedDefault(p, $$, false, $2); SETOFF($$); }
| '-' NumLiteral  { NewSignedDefault(p, $$, true, $2); SETOFF($$); }
;

/* ---- index clauses ---- */

IndexName:
  %empty      { EMPTY($$); Ddl::NewIndexName(p, $$, nullptr); SETOFF($$); }
| Identifier  { Ddl::NewIndexName(p, $$, &$1); SETOFF($$); }
;

IndexNameAndTypeOpt:
  IndexName                           { NewIndexNameType(p, $$, $1, nullptr); SETOFF($$); }
| IndexName using_ IndexTypeName      { NewIndexNameType(p, $$, $1, &$3); SETOFF($$); }
| Identifier tp IndexTypeName         { NewIndexNameType(p, $$, $1, &$3); SETOFF($$); }
;

IndexTypeName:
  btree  { $$.item = int64_t{common::model::IndexTypeBtree}; SETOFF($$); }
| hash   { $$.item = int64_t{common::model::IndexTypeHash}; SETOFF($$); }
;

IndexType:
  using_ IndexTypeName  { $$ = $2; SETOFF($$); }
| tp IndexTypeName      { $$ = $2; SETOFF($$); }
;

IndexTypeOpt:
  %empty     { EMPTY($$); SETOFF($$); }
| IndexType
;

IndexInvisible:
  visible    { $$.item = int64_t{ast::IndexVisibilityVisible}; SETOFF($$); }
| invisible  { $$.item = int64_t{ast::IndexVisibilityInvisible}; SETOFF($$); }
;

IndexOptionList:
  %empty                       { EMPTY($$); SETOFF($$); }
| IndexOptionList IndexOption  { Ddl::MergeIndexOption($$, $1, $2); SETOFF($$); }
;

IndexOption:
  keyBlockSize EqOpt LengthNum  { NewKeyBlockSize(p, $$, $3); SETOFF($$); }
| IndexType                     { Ddl::NewIndexOption(p, $$, IndexOptionPart::Type, $1); SETOFF($$); }
| comment StringLit             { Ddl::NewIndexOption(p, $$, IndexOptionPart::Comment, $2); SETOFF($$); }
| IndexInvisible                { Ddl::NewIndexOption(p, $$, IndexOptionPart::Visibility, $1); SETOFF($$); }
;

IndexPartSpecificationList:
  IndexPartSpecification                                 { Ddl::NewIndexPartList(p, $$, &$1); SETOFF($$); }
| IndexPartSpecificationList ',' IndexPartSpecification  { Ddl::AppendIndexPartList(p, $$, $1, $3); SETOFF($$); }
;

IndexPartSpecificationListOpt:
  %empty                              { EMPTY($$); Ddl::NewIndexPartList(p, $$, nullptr); SETOFF($$); }
| '(' IndexPartSpecificationList ')'  { $$ = $2; SETOFF($$); }
;

IndexPartSpecification:
  ColumnName OptFieldLen OptOrder  { Ddl::NewIndexPart(p, $$, &$1, &$2, nullptr, $3); SETOFF($$); }
| '(' Expression ')' OptOrder      { Ddl::NewIndexPart(p, $$, nullptr, nullptr, &$2, $4); SETOFF($$); }
;

OptOrder:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| Order
;

IndexLockAndAlgorithmOpt:
  %empty      { EMPTY($$); SETOFF($$); }
| LockClause
;

LockClause:
  lock EqOpt defaultKwd  { $$ = yySymType{}; $$.item = int64_t{common::model::LockTypeDefault}; SETOFF($$); }
| lock EqOpt Identifier  { BUILD(NewLockClause(p, $$, $3)); SETOFF($$); }
;

/* ---- table options ---- */

CreateTableOptionListOpt:
  %empty  { EMPTY($$); Ddl::NewTableOptionList(p, $$, nullptr); SETOFF($$); }
| TableOptionList
;

TableOptionList:
  TableOption                      { Ddl::NewTableOptionList(p, $$, &$1); SETOFF($$); }
| TableOptionList TableOption      { Ddl::AppendTableOption(p, $$, $1, $2); SETOFF($$); }
| TableOptionList ',' TableOption  { Ddl::AppendTableOption(p, $$, $1, $3); SETOFF($$); }
;

TableOption:
  PartDefOption
| DefaultKwdOpt CharsetKw EqOpt CharsetName  { Ddl::NewTableOption(p, $$, ast::TableOptionCharset, &$4, nullptr); SETOFF($$); }
| DefaultKwdOpt collate EqOpt CollationName  { Ddl::NewTableOption(p, $$, ast::TableOptionCollate, &$4, nullptr); SETOFF($$); }
| ForceOpt autoIncrement EqOpt LengthNum     { Ddl::NewTableOption(p, $$, ast::TableOptionAutoIncrement, nullptr, &$4, common::lexer::flagOf($1)); SETOFF($$); }
| connection EqOpt StringLit                 { Ddl::NewTableOption(p, $$, ast::TableOptionConnection, &$3, nullptr); SETOFF($$); }
| checksum EqOpt LengthNum                   { Ddl::NewTableOption(p, $$, ast::TableOptionCheckSum, nullptr, &$3); SETOFF($$); }
| password EqOpt StringLit                   { Ddl::NewTableOption(p, $$, ast::TableOptionPassword, &$3, nullptr); SETOFF($$); }
| compression EqOpt StringLit                { Ddl::NewTableOption(p, $$, ast::TableOptionCompression, &$3, nullptr); SETOFF($$); }
| keyBlockSize EqOpt LengthNum               { Ddl::NewTableOption(p, $$, ast::TableOptionKeyBlockSize, nullptr, &$3); SETOFF($$); }
| delayKeyWrite EqOpt LengthNum              { Ddl::NewTableOption(p, $$, ast::TableOptionDelayKeyWrite, nullptr, &$3); SETOFF($$); }
| rowFormat EqOpt RowFormat                  { Ddl::NewTableOption(p, $$, ast::TableOptionRowFormat, nullptr, &$3); SETOFF($$); }
| union_ EqOpt '(' TableNameListOpt ')'      { NewUnionOption(p, $$, $4); SETOFF($$); }
| encryption EqOpt EncryptionOpt             { Ddl::NewTableOption(p, $$, ast::TableOptionEncryption, &$3, nullptr); SETOFF($$); }
;

ForceOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| force   { $$.item = true; SETOFF($$); }
;

RowFormat:
  defaultKwd  { $$.item = uint64_t{ast::RowFormatDefault}; SETOFF($$); }
| dynamic     { $$.item = uint64_t{ast::RowFormatDynamic}; SETOFF($$); }
| fixed       { $$.item = uint64_t{ast::RowFormatFixed}; SETOFF($$); }
| compressed  { $$.item = uint64_t{ast::RowFormatCompressed}; SETOFF($$); }
| compact     { $$.item = uint64_t{ast::RowFormatCompact}; SETOFF($$); }
;

EncryptionOpt:
  StringLit  { BUILD(EncryptionOf(p, $$, $1)); SETOFF($$); }
;

TableNameListOpt:
  %empty         { EMPTY($$); SETOFF($$); }
| TableNameList
;

PartitionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| partition by PartitionMethod PartitionNumOpt SubPartitionOpt PartitionDefinitionListOpt
    { BUILD(NewPartitionOptions(p, $$, $3, $4, $5, $6)); SETOFF($$); }
;

/* ---- data types ---- */

Type:
  NumericType
| StringType
| DateAndTimeType
;

NumericType:
  IntegerType OptFieldLen FieldOpts     { NewNumericType(p, $$, common::lexer::TypeCodeOf($1), &$2, nullptr, $3); SETOFF($$); }
| BooleanType FieldOpts                 { yySymType one{}; one.item = int64_t{1}; NewNumericType(p, $$, common::dbbase::TypeTiny, &one, nullptr, $2); SETOFF($$); }
| FixedPointType FloatOpt FieldOpts     { NewNumericType(p, $$, common::dbbase::TypeNewDecimal, nullptr, &$2, $3); SETOFF($$); }
| FloatingPointType FloatOpt FieldOpts  { BUILD(NewFloatingType(p, $$, common::lexer::TypeCodeOf($1), $2, $3)); SETOFF($$); }
| bitType OptFieldLen                   { NewBitType(p, $$, $2); SETOFF($$); }
;

IntegerType:
  tinyIntType    { $$.item = int64_t{common::dbbase::TypeTiny}; SETOFF($$); }
| int1Type       { $$.item = int64_t{common::dbbase::TypeTiny}; SETOFF($$); }
| smallIntType   { $$.item = int64_t{common::dbbase::TypeShort}; SETOFF($$); }
| int2Type       { $$.item = int64_t{common::dbbase::TypeShort}; SETOFF($$); }
| mediumIntType  { $$.item = int64_t{common::dbbase::TypeInt24}; SETOFF($$); }
| int3Type       { $$.item = int64_t{common::dbbase::TypeInt24}; SETOFF($$); }
/* INT is the int code: code 41 is Oracle's LONG and prints as LONG. */
| intType        { $$.item = int64_t{common::dbbase::TypeInt}; SETOFF($$); }
| int4Type       { $$.item = int64_t{common::dbbase::TypeInt}; SETOFF($$); }
| integerType    { $$.item = int64_t{common::dbbase::TypeInt}; SETOFF($$); }
| bigIntType     { $$.item = int64_t{common::dbbase::TypeLonglong}; SETOFF($$); }
| int8Type       { $$.item = int64_t{common::dbbase::TypeLonglong}; SETOFF($$); }
;

BooleanType:
  boolType
| booleanType
;

FixedPointType:
  decimalType
| numericType
| fixed
;

FloatingPointType:
  floatType                 { $$.item = int64_t{common::dbbase::TypeFloat}; SETOFF($$); }
| realType                  { $$.item = int64_t{kLegacySQLMode.HasRealAsFloatMode() ? common::dbbase::TypeFloat : common::dbbase::TypeDouble}; SETOFF($$); }
| doubleType                { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
| doubleType precisionType  { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
;

FieldOpts:
  %empty              { EMPTY($$); $$.item = uint64_t{0}; SETOFF($$); }
| FieldOpts FieldOpt  { AddFieldOpt($$, $1, common::lexer::UnsignedIn($2)); SETOFF($$); }
;

FieldOpt:
  unsigned_  { $$.item = uint64_t{common::dbbase::UnsignedFlag}; SETOFF($$); }
| signed_    { $$.item = uint64_t{0}; SETOFF($$); }
| zerofill   { $$.item = uint64_t{common::dbbase::UnsignedFlag | common::dbbase::ZerofillFlag}; SETOFF($$); }
;

StringType:
  Char FieldLen OptBinary       { NewCharType(p, $$, common::dbbase::TypeString, &$2, $3); SETOFF($$); }
| Char OptBinary                { NewCharType(p, $$, common::dbbase::TypeString, nullptr, $2); SETOFF($$); }
| NChar FieldLen OptBinary      { NewCharType(p, $$, common::dbbase::TypeString, &$2, $3); SETOFF($$); }
| NChar OptBinary               { NewCharType(p, $$, common::dbbase::TypeString, nullptr, $2); SETOFF($$); }
| Varchar FieldLen OptBinary    { NewCharType(p, $$, common::dbbase::TypeVarchar, &$2, $3); SETOFF($$); }
| NVarchar FieldLen OptBinary   { NewCharType(p, $$, common::dbbase::TypeVarchar, &$2, $3); SETOFF($$); }
| binaryType OptFieldLen        { NewSizedType(p, $$, common::dbbase::TypeString, &$2); SetBinaryType($$); SETOFF($$); }
| varbinaryType FieldLen        { NewSizedType(p, $$, common::dbbase::TypeVarchar, &$2); SetBinaryType($$); SETOFF($$); }
| BlobType                      { SetBinaryType($$); SETOFF($$); }
| TextType OptCharsetWithOptBinary  { SetTextCharset($$, $2); SETOFF($$); }
| enum_ '(' TextStringList ')' OptCharsetWithOptBinary  { NewEnumType(p, $$, false, $3, $5); SETOFF($$); }
| set '(' TextStringList ')' OptCharsetWithOptBinary    { NewEnumType(p, $$, true, $3, $5); SETOFF($$); }
| jsonType                      { NewJsonType(p, $$); SETOFF($$); }
| long_ Varchar OptCharsetWithOptBinary  { NewSizedType(p, $$, common::dbbase::TypeMediumBlob, nullptr); SetTextCharset($$, $3); SETOFF($$); }
| long_ OptCharsetWithOptBinary          { NewSizedType(p, $$, common::dbbase::TypeMediumBlob, nullptr); SetTextCharset($$, $2); SETOFF($$); }
;

NChar:
  ncharType
| national character
| national charType
;

Varchar:
  character varying
| charType varying
| varcharType
| varcharacter
;

NVarchar:
  national varcharType
| national varcharacter
| nvarcharType
| ncharType varcharType
| ncharType varcharacter
| national character varying
| national charType varying
| ncharType varying
;

BlobType:
  tinyblobType          { NewSizedType(p, $$, common::dbbase::TypeTinyBlob, nullptr); SETOFF($$); }
| blobType OptFieldLen  { NewSizedType(p, $$, common::dbbase::TypeBlob, &$2); SETOFF($$); }
| mediumblobType        { NewSizedType(p, $$, common::dbbase::TypeMediumBlob, nullptr); SETOFF($$); }
| longblobType          { NewSizedType(p, $$, common::dbbase::TypeLongBlob, nullptr); SETOFF($$); }
| long_ varbinaryType   { NewSizedType(p, $$, common::dbbase::TypeMediumBlob, nullptr); SETOFF($$); }
;

TextType:
  tinytextType          { NewSizedType(p, $$, common::dbbase::TypeTinyText, nullptr); SETOFF($$); }
| textType OptFieldLen  { NewSizedType(p, $$, common::dbbase::TypeText, &$2); SETOFF($$); }
| mediumtextType        { NewSizedType(p, $$, common::dbbase::TypeMediumText, nullptr); SETOFF($$); }
| longtextType          { NewSizedType(p, $$, common::dbbase::TypeLongText, nullptr); SETOFF($$); }
;

OptCharsetWithOptBinary:
  OptBinary
| ascii       { NewOptBinary($$, false, "latin1"); SETOFF($$); }
| unicodeSym  { BUILD(UnicodeCharset(p, $$)); SETOFF($$); }
| byteType    { NewOptBinary($$, false, "binary"); SETOFF($$); }
;

TextStringList:
  TextString                     { NewTextStringList(p, $$, nullptr, $1); SETOFF($$); }
| TextStringList ',' TextString  { NewTextStringList(p, $$, &$1, $3); SETOFF($$); }
;

TextString:
  StringLit  { NewTextString(p, $$, $1, false); SETOFF($$); }
| hexLit     { NewTextString(p, $$, $1, true); SETOFF($$); }
| bitLit     { NewTextString(p, $$, $1, true); SETOFF($$); }
;

DateAndTimeType:
  dateType                        { NewSizedType(p, $$, common::dbbase::TypeDate, nullptr); SETOFF($$); }
| datetimeType OptFieldLen        { NewTimeType(p, $$, common::dbbase::TypeDatetime, $2, 19); SETOFF($$); }
| timestampType OptFieldLen       { NewTimeType(p, $$, common::dbbase::TypeTimestamp, $2, 19); SETOFF($$); }
| timeType OptFieldLen            { NewTimeType(p, $$, common::dbbase::TypeDuration, $2, 10); SETOFF($$); }
| yearType OptFieldLen FieldOpts  { BUILD(NewYearType(p, $$, $2)); SETOFF($$); }
;

/* ---- CREATE INDEX, CREATE VIEW, databases ---- */

CreateIndexStmt:
  create IndexKeyTypeOpt index IfNotExists Identifier IndexTypeOpt on TableName '(' IndexPartSpecificationList ')' IndexOptionList IndexLockAndAlgorithmOpt
    { NewCreateIndexStmt(p, $$, $2, $4, $5, $6, $8, $10, $12, $13); SETOFF($$); }
;

IndexKeyTypeOpt:
  %empty    { EMPTY($$); $$.item = int64_t{ast::IndexKeyTypeNone}; SETOFF($$); }
| unique    { $$.item = int64_t{ast::IndexKeyTypeUnique}; SETOFF($$); }
| fulltext  { $$.item = int64_t{ast::IndexKeyTypeFullText}; SETOFF($$); }
;

CreateDatabaseStmt:
  create DatabaseSym IfNotExists DBName DatabaseOptionListOpt  { NewCreateDatabaseStmt(p, $$, $3, $4, $5); SETOFF($$); }
;

AlterDatabaseStmt:
  alter DatabaseSym DBName DatabaseOptionList  { NewAlterDatabaseStmt(p, $$, &$3, $4); SETOFF($$); }
| alter DatabaseSym DatabaseOptionList         { NewAlterDatabaseStmt(p, $$, nullptr, $3); SETOFF($$); }
;

DatabaseOption:
  DefaultKwdOpt CharsetKw EqOpt CharsetName       { NewDatabaseOption(p, $$, ast::DatabaseOptionCharset, $4); SETOFF($$); }
| DefaultKwdOpt collate EqOpt CollationName       { NewDatabaseOption(p, $$, ast::DatabaseOptionCollate, $4); SETOFF($$); }
| DefaultKwdOpt encryption EqOpt EncryptionOpt    { NewDatabaseOption(p, $$, ast::DatabaseOptionEncryption, $4); SETOFF($$); }
;

DatabaseOptionList:
  DatabaseOption                     { NewDatabaseOptionList(p, $$, nullptr, &$1); SETOFF($$); }
| DatabaseOptionList DatabaseOption  { NewDatabaseOptionList(p, $$, &$1, &$2); SETOFF($$); }
;

DatabaseOptionListOpt:
  %empty              { EMPTY($$); NewDatabaseOptionList(p, $$, nullptr, nullptr); SETOFF($$); }
| DatabaseOptionList
;

CreateViewStmt:
  create OrReplace ViewDefiner ViewSQLSecurity view ViewName ViewFieldList as CreateViewSelectOpt ViewCheckOption
    { BUILD(NewCreateViewStmt(p, $$, $2, $3, $4, $6, $7, $9, $10)); SETOFF($$); }
;

OrReplace:
  %empty       { EMPTY($$); $$.item = false; SETOFF($$); }
| or_ replace  { $$ = yySymType{}; $$.item = true; SETOFF($$); }
;

ViewDefiner:
  %empty              { EMPTY($$); NewViewDefiner(p, $$, nullptr); SETOFF($$); }
| definer eq Username  { NewViewDefiner(p, $$, &$3); SETOFF($$); }
;

ViewSQLSecurity:
  %empty                 { EMPTY($$); $$.item = int64_t{common::model::SecurityDefiner}; SETOFF($$); }
| sql security definer   { $$ = yySymType{}; $$.item = int64_t{common::model::SecurityDefiner}; SETOFF($$); }
| sql security invoker   { $$ = yySymType{}; $$.item = int64_t{common::model::SecurityInvoker}; SETOFF($$); }
;

ViewName:
  TableName
;

ViewFieldList:
  %empty              { EMPTY($$); SETOFF($$); }
| '(' ColumnList ')'  { $$ = $2; SETOFF($$); }
;

ColumnList:
  Identifier                 { NewViewColumnList(p, $$, nullptr, $1); SETOFF($$); }
| ColumnList ',' Identifier  { NewViewColumnList(p, $$, &$1, $3); SETOFF($$); }
;

CreateViewSelectOpt:
  SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect
;

ViewCheckOption:
  %empty                        { EMPTY($$); SETOFF($$); }
| with cascaded check option    { $$.item = int64_t{common::model::CheckOptionCascaded}; SETOFF($$); }
| with local check option       { $$.item = int64_t{common::model::CheckOptionLocal}; SETOFF($$); }
;

/* ---- sequences ---- */

CreateSequenceStmt:
  create sequence IfNotExists TableName CreateSequenceOptionListOpt CreateTableOptionListOpt  { NewCreateSequenceStmt(p, $$, $3, $4, $5, $6); SETOFF($$); }
;

AlterSequenceStmt:
  alter sequence IfExists TableName AlterSequenceOptionList  { NewAlterSequenceStmt(p, $$, $3, $4, $5); SETOFF($$); }
;

DropSequenceStmt:
  drop sequence IfExists TableNameList  { NewDropSequenceStmt(p, $$, $3, $4); SETOFF($$); }
;

CreateSequenceOptionListOpt:
  %empty              { EMPTY($$); NewSequenceOptionList(p, $$, nullptr, nullptr); SETOFF($$); }
| SequenceOptionList
;

SequenceOptionList:
  SequenceOption                     { NewSequenceOptionList(p, $$, nullptr, &$1); SETOFF($$); }
| SequenceOptionList SequenceOption  { NewSequenceOptionList(p, $$, &$1, &$2); SETOFF($$); }
;

AlterSequenceOptionList:
  AlterSequenceOption                          { NewSequenceOptionList(p, $$, nullptr, &$1); SETOFF($$); }
| AlterSequenceOptionList AlterSequenceOption  { NewSequenceOptionList(p, $$, &$1, &$2); SETOFF($$); }
;

AlterSequenceOption:
  SequenceOption
| restart                    { NewSequenceOption(p, $$, ast::SequenceRestart, nullptr); SETOFF($$); }
| restart EqOpt SignedNum    { NewSequenceOption(p, $$, ast::SequenceRestartWith, &$3); SETOFF($$); }
| restart with SignedNum     { NewSequenceOption(p, $$, ast::SequenceRestartWith, &$3); SETOFF($$); }
;

SequenceOption:
  increment EqOpt SignedNum  { NewSequenceOption(p, $$, ast::SequenceOptionIncrementBy, &$3); SETOFF($$); }
| increment by SignedNum     { NewSequenceOption(p, $$, ast::SequenceOptionIncrementBy, &$3); SETOFF($$); }
| start EqOpt SignedNum      { NewSequenceOption(p, $$, ast::SequenceStartWith, &$3); SETOFF($$); }
| start with SignedNum       { NewSequenceOption(p, $$, ast::SequenceStartWith, &$3); SETOFF($$); }
| nominvalue                 { NewSequenceOption(p, $$, ast::SequenceNoMinValue, nullptr); SETOFF($$); }
| no minValue                { NewSequenceOption(p, $$, ast::SequenceNoMinValue, nullptr); SETOFF($$); }
| minValue EqOpt SignedNum   { NewSequenceOption(p, $$, ast::SequenceMinValue, &$3); SETOFF($$); }
| nomaxvalue                 { NewSequenceOption(p, $$, ast::SequenceNoMaxValue, nullptr); SETOFF($$); }
| no maxValue                { NewSequenceOption(p, $$, ast::SequenceNoMaxValue, nullptr); SETOFF($$); }
| maxValue EqOpt SignedNum   { NewSequenceOption(p, $$, ast::SequenceMaxValue, &$3); SETOFF($$); }
| nocache                    { NewSequenceOption(p, $$, ast::SequenceNoCache, nullptr); SETOFF($$); }
| no cache                   { NewSequenceOption(p, $$, ast::SequenceNoCache, nullptr); SETOFF($$); }
| cache EqOpt SignedNum      { NewSequenceOption(p, $$, ast::SequenceCache, &$3); SETOFF($$); }
| nocycle                    { NewSequenceOption(p, $$, ast::SequenceNoCycle, nullptr); SETOFF($$); }
| no cycle                   { NewSequenceOption(p, $$, ast::SequenceNoCycle, nullptr); SETOFF($$); }
| cycle                      { NewSequenceOption(p, $$, ast::SequenceCycle, nullptr); SETOFF($$); }
;

SignedNum:
  Int64Num
| '+' Int64Num  { $$ = $2; SETOFF($$); }
| '-' NUM       { BUILD(NegativeNum(p, $$, $2)); SETOFF($$); }
;

EqOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| eq
;

/* ---- ALTER TABLE ---- */

AlterTableStmt:
  alter IgnoreOptional tableKwd TableName AlterTableSpecListOpt AlterTableSpecSingleOpt
    { NewAlterTableStmt(p, $$, $4, $5, $6); SETOFF($$); }
| alter IgnoreOptional tableKwd TableName analyze partition PartitionNameList
    { NewAnalyzeTableStmt(p, $$, $4, &$7, nullptr, nullptr, nullptr); SETOFF($$); }
| alter IgnoreOptional tableKwd TableName analyze partition PartitionNameList index IndexNameList
    { NewAnalyzeTableStmt(p, $$, $4, &$7, &$9, nullptr, nullptr); SETOFF($$); }
;

AlterTableSpecListOpt:
  %empty              { EMPTY($$); Ddl::NewAlterSpecList(p, $$, nullptr); SETOFF($$); }
| AlterTableSpecList
;

AlterTableSpecList:
  AlterTableSpec                         { Ddl::NewAlterSpecList(p, $$, &$1); SETOFF($$); }
| AlterTableSpecList ',' AlterTableSpec  { Ddl::AppendAlterSpec(p, $$, $1, $3); SETOFF($$); }
;

/* The clause that only the end of the statement may follow. */
AlterTableSpecSingleOpt:
  PartitionOpt                                                  { NewPartitionBySpec(p, $$, $1); SETOFF($$); }
| remove partitioning                                           { NewAlterSpec(p, $$, ast::AlterTableRemovePartitioning); SETOFF($$); }
| split maxValue partition less than '(' BitExpr ')'            { NewBoundSpec(p, $$, ast::AlterTableReorganizeLastPartition, $1, $7, nullptr, yyla.value.offset); SETOFF($$); }
| merge first partition less than '(' BitExpr ')'               { NewBoundSpec(p, $$, ast::AlterTableReorganizeFirstPartition, $1, $7, nullptr, yyla.value.offset); SETOFF($$); }
| partition Identifier AttributesOpt                            { NewAttributesSpec(p, $$, &$2, $3); SETOFF($$); }
| partition Identifier PartDefOptionList                        { NewPartitionOptionsSpec(p, $$, $2, $3); SETOFF($$); }
;

AttributesOpt:
  attributes EqOpt defaultKwd  { NewAttributes(p, $$, nullptr); SETOFF($$); }
| attributes EqOpt StringLit   { NewAttributes(p, $$, &$3); SETOFF($$); }
;

/* A comma ends a table-option clause. */
AlterTableSpec:
  TableOptionList %prec higherThanComma                                { Ddl::NewOptionSpec(p, $$, $1); SETOFF($$); }
| add ColumnKeywordOpt IfNotExists ColumnDef ColumnPosition            { NewColumnSpec(p, $$, ast::AlterTableAddColumns, $3, nullptr, $4, $5); SETOFF($$); }
| add ColumnKeywordOpt IfNotExists '(' TableElementList ')'            { NewAddColumnsSpec(p, $$, $3, $5); SETOFF($$); }
| add Constraint                                                       { Ddl::NewConstraintSpec(p, $$, $2); SETOFF($$); }
| add partition IfNotExists PartitionDefinitionListOpt                 { NewAddPartitionSpec(p, $$, $3, &$4, nullptr); SETOFF($$); }
| add partition IfNotExists partitions NUM                             { NewAddPartitionSpec(p, $$, $3, nullptr, &$5); SETOFF($$); }
| last partition less than '(' BitExpr ')'                             { NewBoundSpec(p, $$, ast::AlterTableAddLastPartition, $1, $6, nullptr, yyla.value.offset); SETOFF($$); }
| AttributesOpt                                                        { NewAttributesSpec(p, $$, nullptr, $1); SETOFF($$); }
| check partition AllOrPartitionNameList                               { NewCheckPartitionSpec(p, $$, $3); SETOFF($$); }
| coalesce partition NUM                                               { NewCoalesceSpec(p, $$, $3); SETOFF($$); }
| drop ColumnKeywordOpt IfExists ColumnName RestrictOrCascadeOpt       { NewDropColumnSpec(p, $$, $3, $4); SETOFF($$); }
| drop primary key                                                     { NewAlterSpec(p, $$, ast::AlterTableDropPrimaryKey); SETOFF($$); }
| drop partition IfExists PartitionNameList %prec lowerThanComma      { NewPartitionNamesSpec(p, $$, ast::AlterTableDropPartition, &$3, $4); SETOFF($$); }
| first partition less than '(' BitExpr ')' IfExists                   { NewBoundSpec(p, $$, ast::AlterTableDropFirstPartition, $1, $6, &$8, yyla.value.offset); SETOFF($$); }
| exchange partition Identifier with tableKwd TableName WithValidationOpt  { NewExchangeSpec(p, $$, $3, $6, $7); SETOFF($$); }
| truncate partition AllOrPartitionNameList                            { NewPartitionNamesSpec(p, $$, ast::AlterTableTruncatePartition, nullptr, $3); SETOFF($$); }
| drop KeyOrIndex IfExists Identifier                                  { NewDropNameSpec(p, $$, ast::AlterTableDropIndex, $3, $4); SETOFF($$); }
| drop foreign key IfExists Identifier                                 { NewDropNameSpec(p, $$, ast::AlterTableDropForeignKey, $4, $5); SETOFF($$); }
| order by AlterOrderList %prec lowerThanComma                        { NewOrderBySpec(p, $$, $3); SETOFF($$); }
| disable keys                                                         { NewAlterSpec(p, $$, ast::AlterTableDisableKeys); SETOFF($$); }
| enable keys                                                          { NewAlterSpec(p, $$, ast::AlterTableEnableKeys); SETOFF($$); }
| modify ColumnKeywordOpt IfExists ColumnDef ColumnPosition            { NewColumnSpec(p, $$, ast::AlterTableModifyColumn, $3, nullptr, $4, $5); SETOFF($$); }
| change ColumnKeywordOpt IfExists ColumnName ColumnDef ColumnPosition { NewColumnSpec(p, $$, ast::AlterTableChangeColumn, $3, &$4, $5, $6); SETOFF($$); }
| alter ColumnKeywordOpt ColumnName set defaultKwd SignedLiteral       { NewAlterColumnSpec(p, $$, $3, &$6); SETOFF($$); }
| alter ColumnKeywordOpt ColumnName set defaultKwd '(' Expression ')'  { NewAlterColumnSpec(p, $$, $3, &$7); SETOFF($$); }
| alter ColumnKeywordOpt ColumnName drop defaultKwd                    { NewAlterColumnSpec(p, $$, $3, nullptr); SETOFF($$); }
| rename column Identifier to Identifier                               { NewRenameColumnSpec(p, $$, $3, $5); SETOFF($$); }
| rename to TableName                                                  { Ddl::NewRenameTableSpec(p, $$, $3); SETOFF($$); }
| rename EqOpt TableName                                               { Ddl::NewRenameTableSpec(p, $$, $3); SETOFF($$); }
| rename as TableName                                                  { Ddl::NewRenameTableSpec(p, $$, $3); SETOFF($$); }
| rename KeyOrIndex Identifier to Identifier                           { NewRenameIndexSpec(p, $$, $3, $5); SETOFF($$); }
| LockClause                                                           { NewLockSpec(p, $$, $1); SETOFF($$); }
| read write                                                           { NewWriteableSpec(p, $$, true); SETOFF($$); }
| read only                                                            { NewWriteableSpec(p, $$, false); SETOFF($$); }
| with validation                                                      { NewAlterSpec(p, $$, ast::AlterTableWithValidation); SETOFF($$); }
| without validation                                                   { NewAlterSpec(p, $$, ast::AlterTableWithoutValidation); SETOFF($$); }
| alter CheckConstraintKeyword Identifier EnforcedOrNot                { NewCheckSpec(p, $$, ast::AlterTableAlterCheck, $3, &$4); SETOFF($$); }
| drop CheckConstraintKeyword Identifier                               { NewCheckSpec(p, $$, ast::AlterTableDropCheck, $3, nullptr); SETOFF($$); }
| alter index Identifier IndexInvisible                                { NewIndexVisibilitySpec(p, $$, $3, $4); SETOFF($$); }
| cache                                                                { NewAlterSpec(p, $$, ast::AlterTableCache); SETOFF($$); }
| nocache                                                              { NewAlterSpec(p, $$, ast::AlterTableNoCache); SETOFF($$); }
;

CheckConstraintKeyword:
  check
| constraint
;

/* A comma after a name continues the list. */
AllOrPartitionNameList:
  all                                       { EMPTY($$); SETOFF($$); }
| PartitionNameList %prec lowerThanComma
;

WithValidationOpt:
  %empty          { EMPTY($$); $$.item = true; SETOFF($$); }
| WithValidation
;

WithValidation:
  with validation     { $$.item = true; SETOFF($$); }
| without validation  { $$ = yySymType{}; $$.item = false; SETOFF($$); }
;

ColumnKeywordOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| column
;

ColumnPosition:
  %empty                { EMPTY($$); NewColumnPosition(p, $$, ast::ColumnPositionNone, nullptr); SETOFF($$); }
| first                 { NewColumnPosition(p, $$, ast::ColumnPositionFirst, nullptr); SETOFF($$); }
| after ColumnName      { NewColumnPosition(p, $$, ast::ColumnPositionAfter, &$2); SETOFF($$); }
;

AlterOrderList:
  AlterOrderItem                     { NewAlterOrderList(p, $$, nullptr, $1); SETOFF($$); }
| AlterOrderList ',' AlterOrderItem  { NewAlterOrderList(p, $$, &$1, $3); SETOFF($$); }
;

AlterOrderItem:
  ColumnName OptOrder  { NewAlterOrderItem(p, $$, $1, $2); SETOFF($$); }
;

/* ---- partitioning ---- */

PartitionMethod:
  SubPartitionMethod
| rangeKwd '(' BitExpr ')' PartitionIntervalOpt
    { Partitions::NewMethod(p, $$, common::model::PartitionTypeRange, &$3, nullptr, &$5); SETOFF($$); }
| rangeKwd FieldsOrColumns '(' ColumnNameList ')' PartitionIntervalOpt
    { Partitions::NewMethod(p, $$, common::model::PartitionTypeRange, nullptr, &$4, &$6); SETOFF($$); }
| list '(' BitExpr ')'
    { Partitions::NewMethod(p, $$, common::model::PartitionTypeList, &$3, nullptr, nullptr); SETOFF($$); }
| list FieldsOrColumns '(' ColumnNameList ')'
    { Partitions::NewMethod(p, $$, common::model::PartitionTypeList, nullptr, &$4, nullptr); SETOFF($$); }
| systemTime interval Expression TimeUnit  { Partitions::NewSystemTimeMethod(p, $$, &$3, &$4, nullptr); SETOFF($$); }
| systemTime limit LengthNum               { Partitions::NewSystemTimeMethod(p, $$, nullptr, nullptr, &$3); SETOFF($$); }
| systemTime                               { Partitions::NewSystemTimeMethod(p, $$, nullptr, nullptr, nullptr); SETOFF($$); }
;

SubPartitionMethod:
  LinearOpt hash '(' BitExpr ')'  { NewHashMethod(p, $$, $1, $4); SETOFF($$); }
;

LinearOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| linear  { $$.item = true; SETOFF($$); }
;

PartitionIntervalOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| interval '(' IntervalExpr ')' FirstAndLastPartOpt NullPartOpt MaxValPartOpt
    { Partitions::NewInterval(p, $$, $3, $5, $6, $7, yyla.value.offset); SETOFF($$); }
;

IntervalExpr:
  BitExpr           { $$.item = int64_t{ast::TimeUnitInvalid}; SETOFF($$); }
| BitExpr TimeUnit  { $$.item = $2.item; SETOFF($$); }
;

FirstAndLastPartOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| first partition less than '(' BitExpr ')' last partition less than '(' BitExpr ')'
    { Partitions::NewRangeEnds(p, $$, $6, $13); SETOFF($$); }
;

NullPartOpt:
  %empty          { EMPTY($$); $$.item = false; SETOFF($$); }
| null partition  { $$.item = true; SETOFF($$); }
;

MaxValPartOpt:
  %empty              { EMPTY($$); $$.item = false; SETOFF($$); }
| maxValue partition  { $$.item = true; SETOFF($$); }
;

PartitionNumOpt:
  %empty                { EMPTY($$); $$.item = uint64_t{0}; SETOFF($$); }
| partitions LengthNum  { BUILD(PartitionCount(p, $$, $2, "partitions")); SETOFF($$); }
;

SubPartitionOpt:
  %empty                                                 { EMPTY($$); SETOFF($$); }
| subpartition by SubPartitionMethod SubPartitionNumOpt  { Partitions::SetMethodNum($$, $3, $4); SETOFF($$); }
;

SubPartitionNumOpt:
  %empty                   { EMPTY($$); $$.item = uint64_t{0}; SETOFF($$); }
| subpartitions LengthNum  { BUILD(PartitionCount(p, $$, $2, "subpartitions")); SETOFF($$); }
;

PartitionDefinitionListOpt:
  %empty %prec lowerThanParen      { EMPTY($$); SETOFF($$); }
| '(' PartitionDefinitionList ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

PartitionDefinitionList:
  PartitionDefinition
| PartitionDefinitionList ',' PartitionDefinition  { Partitions::AppendDefinition(p, $$, $1, $3); SETOFF($$); }
;

PartitionDefinition:
  partition Identifier PartDefValuesOpt PartDefOptionList SubPartDefinitionListOpt
    { NewPartitionDefinition(p, $$, $2, $3, $4, $5); SETOFF($$); }
;

PartDefValuesOpt:
  %empty                                             { EMPTY($$); Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseNone, nullptr); SETOFF($$); }
| values less than maxValue                          { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseLessThan, nullptr); SETOFF($$); }
| values less than '(' MaxValueOrExpressionList ')'  { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseLessThan, &$5); SETOFF($$); }
| defaultKwd                                         { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseIn, nullptr); SETOFF($$); }
| values in '(' MaxValueOrExpressionList ')'         { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseIn, &$4); SETOFF($$); }
;

MaxValueOrExpressionList:
  MaxValueOrExpression                               { NewExprList(p, $$, $1); SETOFF($$); }
| MaxValueOrExpressionList ',' MaxValueOrExpression  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

MaxValueOrExpression:
  maxValue  { Partitions::NewMaxValue(p, $$); SETOFF($$); }
| BitExpr
;

SubPartDefinitionListOpt:
  %empty                         { EMPTY($$); Partitions::NoSubPartitions(p, $$); SETOFF($$); }
| '(' SubPartDefinitionList ')'  { $$.item = $2.item; SETOFF($$); }
;

SubPartDefinitionList:
  SubPartDefinition
| SubPartDefinitionList ',' SubPartDefinition  { Partitions::AppendSubPartition(p, $$, $1, $3); SETOFF($$); }
;

SubPartDefinition:
  subpartition Identifier PartDefOptionList  { NewSubPartition(p, $$, $2, $3); SETOFF($$); }
;

PartDefOptionList:
  %empty                           { EMPTY($$); Ddl::NewTableOptionList(p, $$, nullptr); SETOFF($$); }
| PartDefOptionList PartDefOption  { Ddl::AppendTableOption(p, $$, $1, $2); SETOFF($$); }
;

PartDefOption:
  comment EqOpt StringLit              { Ddl::NewTableOption(p, $$, ast::TableOptionComment, &$3, nullptr); SETOFF($$); }
| engine EqOpt StringName              { Ddl::NewTableOption(p, $$, ast::TableOptionEngine, &$3, nullptr); SETOFF($$); }
| storage engine EqOpt StringName      { Ddl::NewTableOption(p, $$, ast::TableOptionEngine, &$4, nullptr); SETOFF($$); }
| data directory EqOpt StringLit       { Ddl::NewTableOption(p, $$, ast::TableOptionDataDirectory, &$4, nullptr); SETOFF($$); }
| index directory EqOpt StringLit      { Ddl::NewTableOption(p, $$, ast::TableOptionIndexDirectory, &$4, nullptr); SETOFF($$); }
| tablespace EqOpt Identifier          { Ddl::NewTableOption(p, $$, ast::TableOptionTablespace, &$3, nullptr); SETOFF($$); }
;

/* ---- ANALYZE TABLE ---- */

AnalyzeTableStmt:
  analyze tableKwd TableNameList AllColumnsOrPredicateColumnsOpt
    { NewAnalyzeTableStmt(p, $$, $3, nullptr, nullptr, nullptr, &$4); SETOFF($$); }
| analyze tableKwd TableName index IndexNameList
    { NewAnalyzeTableStmt(p, $$, $3, nullptr, &$5, nullptr, nullptr); SETOFF($$); }
| analyze tableKwd TableName partition PartitionNameList AllColumnsOrPredicateColumnsOpt
    { NewAnalyzeTableStmt(p, $$, $3, &$5, nullptr, nullptr, &$6); SETOFF($$); }
| analyze tableKwd TableName partition PartitionNameList index IndexNameList
    { NewAnalyzeTableStmt(p, $$, $3, &$5, &$7, nullptr, nullptr); SETOFF($$); }
| analyze tableKwd TableName columns IdentList
    { NewAnalyzeTableStmt(p, $$, $3, nullptr, nullptr, &$5, nullptr); SETOFF($$); }
| analyze tableKwd TableName partition PartitionNameList columns IdentList
    { NewAnalyzeTableStmt(p, $$, $3, &$5, nullptr, &$7, nullptr); SETOFF($$); }
;

AllColumnsOrPredicateColumnsOpt:
  %empty       { EMPTY($$); $$.item = int64_t{common::model::DefaultChoice}; SETOFF($$); }
| all columns  { $$.item = int64_t{common::model::AllColumns}; SETOFF($$); }
;

/* ---- CREATE USER, CREATE ROLE, ALTER USER, RENAME USER ---- */

CreateUserStmt:
  create user IfNotExists UserSpecList PasswordOrLockOptions CommentOrAttributeOption
    { NewCreateUserStmt(p, $$, $3, $4, $5, $6); SETOFF($$); }
;

CreateRoleStmt:
  create role IfNotExists RoleSpecList  { NewCreateRoleStmt(p, $$, $3, $4); SETOFF($$); }
;

AlterUserStmt:
  alter user IfExists UserSpecList PasswordOrLockOptions CommentOrAttributeOption
    { NewAlterUserStmt(p, $$, $3, $4, $5, $6); SETOFF($$); }
| alter user IfExists user '(' ')' identified by AuthString
    { NewAlterCurrentUser(p, $$, $3, $9); SETOFF($$); }
;

RenameUserStmt:
  rename user UserToUserList  { NewRenameUserStmt(p, $$, $3); SETOFF($$); }
;

UserToUserList:
  Username to Username                     { NewUserToUserList(p, $$, nullptr, $1, $3); SETOFF($$); }
| UserToUserList ',' Username to Username  { NewUserToUserList(p, $$, &$1, $3, $5); SETOFF($$); }
;

UserSpecList:
  UserSpec
| UserSpecList ',' UserSpec  { AppendUserSpecList(p, $$, $1, $3); SETOFF($$); }
;

UserSpec:
  Username AuthOption  { NewUserSpec(p, $$, $1, $2); SETOFF($$); }
;

AuthOption:
  %empty                             { EMPTY($$); SETOFF($$); }
| identified by AuthString           { NewAuthOption(p, $$, $3, false); SETOFF($$); }
| identified by password HashString  { NewAuthOption(p, $$, $4, true); SETOFF($$); }
;

HashString:
  StringLit
| hexLit     { HexHashString($$, $1); SETOFF($$); }
;

PasswordOrLockOptions:
  %empty  { EMPTY($$); SETOFF($$); }
| PasswordOrLockOptionList
;

PasswordOrLockOptionList:
  PasswordOrLockOption
| PasswordOrLockOptionList PasswordOrLockOption  { AppendLockOptionList(p, $$, $1, $2); SETOFF($$); }
;

PasswordOrLockOption:
  account unlock                         { NewLockOption(p, $$, ast::Unlock, nullptr); SETOFF($$); }
| account lock                           { NewLockOption(p, $$, ast::Lock, nullptr); SETOFF($$); }
| password expire                        { NewLockOption(p, $$, ast::PasswordExpire, nullptr); SETOFF($$); }
| password expire interval Int64Num day  { NewLockOption(p, $$, ast::PasswordExpireInterval, &$4); SETOFF($$); }
| password expire never                  { NewLockOption(p, $$, ast::PasswordExpireNever, nullptr); SETOFF($$); }
| password expire defaultKwd             { NewLockOption(p, $$, ast::PasswordExpireDefault, nullptr); SETOFF($$); }
| passwordLockTime Int64Num              { NewLockOption(p, $$, ast::PasswordLockTime, &$2); SETOFF($$); }
;

CommentOrAttributeOption:
  %empty               { EMPTY($$); SETOFF($$); }
| comment StringLit    { NewCommentOption(p, $$, ast::UserCommentType, $2); SETOFF($$); }
| attribute StringLit  { NewCommentOption(p, $$, ast::UserAttributeType, $2); SETOFF($$); }
;

RoleSpecList:
  RoleSpec
| RoleSpecList ',' RoleSpec  { AppendUserSpecList(p, $$, $1, $3); SETOFF($$); }
;

RoleSpec:
  Rolename  { NewRoleSpec(p, $$, $1); SETOFF($$); }
;

RolenameWithoutIdent:
  StringLit  { NewRolename(p, $$, $1, nullptr); SETOFF($$); }
| RolenameComposed
;

/* ---- GRANT and REVOKE ---- */

GrantStmt:
  grant RoleOrPrivElemList on ObjectType PrivLevel to UserSpecList WithGrantOptionOpt
    { BUILD(NewGrantStmt(p, $$, $2, $4, $5, $7, $8)); SETOFF($$); }
;

GrantRoleStmt:
  grant RoleOrPrivElemList to UsernameList  { BUILD(NewGrantRoleStmt(p, $$, $2, $4)); SETOFF($$); }
;

RevokeStmt:
  revoke RoleOrPrivElemList on ObjectType PrivLevel from UserSpecList
    { BUILD(NewRevokeStmt(p, $$, $2, $4, $5, $7)); SETOFF($$); }
;

RevokeRoleStmt:
  revoke RoleOrPrivElemList from UsernameList  { BUILD(NewRevokeRoleStmt(p, $$, $2, $4)); SETOFF($$); }
;

WithGrantOptionOpt:
  %empty             { EMPTY($$); $$.item = false; SETOFF($$); }
| with grant option  { $$.item = true; SETOFF($$); }
;

ExtendedPriv:
  identifier               { NewExtendedPriv(p, $$, nullptr, $1); SETOFF($$); }
| ExtendedPriv identifier  { NewExtendedPriv(p, $$, &$1, $2); SETOFF($$); }
;

RoleOrPrivElemList:
  RoleOrPrivElem
| RoleOrPrivElemList ',' RoleOrPrivElem  { AppendRoleOrPrivList(p, $$, $1, $3); SETOFF($$); }
;

RoleOrPrivElem:
  PrivElem              { NewRoleOrPriv(p, $$, $1); SETOFF($$); }
| RolenameWithoutIdent  { NewRoleOrPriv(p, $$, $1); SETOFF($$); }
| ExtendedPriv          { NewRoleOrPriv(p, $$, $1); SETOFF($$); }
;

PrivElem:
  PrivType                         { NewPrivElem(p, $$, $1, nullptr); SETOFF($$); }
| PrivType '(' ColumnNameList ')'  { NewPrivElem(p, $$, $1, &$3); SETOFF($$); }
;

PrivType:
  all                        { $$.item = int64_t{common::dbbase::AllPriv}; SETOFF($$); }
| all privileges             { $$.item = int64_t{common::dbbase::AllPriv}; SETOFF($$); }
| alter                      { $$.item = int64_t{common::dbbase::AlterPriv}; SETOFF($$); }
| create                     { $$.item = int64_t{common::dbbase::CreatePriv}; SETOFF($$); }
| create user                { $$.item = int64_t{common::dbbase::CreateUserPriv}; SETOFF($$); }
| create tablespace          { $$.item = int64_t{common::dbbase::CreateTablespacePriv}; SETOFF($$); }
| trigger                    { $$.item = int64_t{common::dbbase::TriggerPriv}; SETOFF($$); }
| deleteKwd                  { $$.item = int64_t{common::dbbase::DeletePriv}; SETOFF($$); }
| drop                       { $$.item = int64_t{common::dbbase::DropPriv}; SETOFF($$); }
| process                    { $$.item = int64_t{common::dbbase::ProcessPriv}; SETOFF($$); }
| execute                    { $$.item = int64_t{common::dbbase::ExecutePriv}; SETOFF($$); }
| index                      { $$.item = int64_t{common::dbbase::IndexPriv}; SETOFF($$); }
| insert                     { $$.item = int64_t{common::dbbase::InsertPriv}; SETOFF($$); }
| selectKwd                  { $$.item = int64_t{common::dbbase::SelectPriv}; SETOFF($$); }
| super                      { $$.item = int64_t{common::dbbase::SuperPriv}; SETOFF($$); }
| show databases             { $$.item = int64_t{common::dbbase::ShowDBPriv}; SETOFF($$); }
| update                     { $$.item = int64_t{common::dbbase::UpdatePriv}; SETOFF($$); }
| grant option               { $$.item = int64_t{common::dbbase::GrantPriv}; SETOFF($$); }
| references                 { $$.item = int64_t{common::dbbase::ReferencesPriv}; SETOFF($$); }
| usage                      { $$.item = int64_t{common::dbbase::UsagePriv}; SETOFF($$); }
| create temporary tables    { $$.item = int64_t{common::dbbase::CreateTMPTablePriv}; SETOFF($$); }
| lock tables                { $$.item = int64_t{common::dbbase::LockTablesPriv}; SETOFF($$); }
| create view                { $$.item = int64_t{common::dbbase::CreateViewPriv}; SETOFF($$); }
| show view                  { $$.item = int64_t{common::dbbase::ShowViewPriv}; SETOFF($$); }
| create role                { $$.item = int64_t{common::dbbase::CreateRolePriv}; SETOFF($$); }
| drop role                  { $$.item = int64_t{common::dbbase::DropRolePriv}; SETOFF($$); }
;

/* FUNCTION right after ON is the object type. */
ObjectType:
  %empty %prec lowerThanFunction  { EMPTY($$); $$.item = int64_t{ast::ObjectTypeNone}; SETOFF($$); }
| tableKwd                        { $$.item = int64_t{ast::ObjectTypeTable}; SETOFF($$); }
| function                        { $$.item = int64_t{ast::ObjectTypeFunction}; SETOFF($$); }
| procedure                       { $$.item = int64_t{ast::ObjectTypeProcedure}; SETOFF($$); }
;

PrivLevel:
  '*'                        { NewGrantLevel(p, $$, ast::GrantLevelDB, nullptr, nullptr); SETOFF($$); }
| '*' '.' '*'                { NewGrantLevel(p, $$, ast::GrantLevelGlobal, nullptr, nullptr); SETOFF($$); }
| Identifier '.' '*'         { NewGrantLevel(p, $$, ast::GrantLevelDB, &$1, nullptr); SETOFF($$); }
| Identifier '.' Identifier  { NewGrantLevel(p, $$, ast::GrantLevelTable, &$1, &$3); SETOFF($$); }
| Identifier                 { NewGrantLevel(p, $$, ast::GrantLevelTable, nullptr, &$1); SETOFF($$); }
;

/* ---- DROP, RENAME TABLE, TRUNCATE ---- */

DropDatabaseStmt:
  drop DatabaseSym IfExists DBName  { NewDropDatabaseStmt(p, $$, $3, $4); SETOFF($$); }
;

DatabaseSym:
  database
;

DropIndexStmt:
  drop index IfExists Identifier on TableName IndexLockAndAlgorithmOpt  { NewDropIndexStmt(p, $$, $3, $4, $6, $7); SETOFF($$); }
;

DropTableStmt:
  drop OptTemporary TableOrTables IfExists TableNameList RestrictOrCascadeOpt  { NewDropTableStmt(p, $$, &$2, $4, $5, false); SETOFF($$); }
;

OptTemporary:
  %empty            { EMPTY($$); $$.item = int64_t{ast::TemporaryNone}; SETOFF($$); }
| temporary         { $$.item = int64_t{ast::TemporaryLocal}; SETOFF($$); }
| global temporary  { $$.item = int64_t{ast::TemporaryGlobal}; SETOFF($$); }
;

DropViewStmt:
  drop view TableNameList RestrictOrCascadeOpt               { yySymType no{}; NewDropTableStmt(p, $$, nullptr, no, $3, true); SETOFF($$); }
| drop view ifKwd exists TableNameList RestrictOrCascadeOpt  { yySymType yes{}; yes.item = true; NewDropTableStmt(p, $$, nullptr, yes, $5, true); SETOFF($$); }
;

DropUserStmt:
  drop user UsernameList               { NewDropUserStmt(p, $$, false, $3); SETOFF($$); }
| drop user ifKwd exists UsernameList  { NewDropUserStmt(p, $$, true, $5); SETOFF($$); }
;

DropRoleStmt:
  drop role RolenameList               { NewDropRoleStmt(p, $$, false, $3); SETOFF($$); }
| drop role ifKwd exists RolenameList  { NewDropRoleStmt(p, $$, true, $5); SETOFF($$); }
;

RestrictOrCascadeOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| restrict
| cascade
;

TableOrTables:
  tableKwd
| tables
;

RenameTableStmt:
  rename tableKwd TableToTableList  { NewRenameTableStmt(p, $$, $3); SETOFF($$); }
;

TableToTableList:
  TableName to TableName                       { NewTableToTableList(p, $$, nullptr, $1, $3); SETOFF($$); }
| TableToTableList ',' TableName to TableName  { NewTableToTableList(p, $$, &$1, $3, $5); SETOFF($$); }
;

TruncateTableStmt:
  truncate OptTable TableName  { NewTruncateTableStmt(p, $$, $3); SETOFF($$); }
;

OptTable:
  %empty  { EMPTY($$); SETOFF($$); }
| tableKwd
;

/* ---- CALL, DO, USE, table locks ---- */

CallStmt:
  call ProcedureCall  { NewCallStmt(p, $$, $2); SETOFF($$); }
;

ProcedureCall:
  identifier                                                { NewProcedureCall(p, $$, nullptr, $1, nullptr); SETOFF($$); }
| Identifier '.' Identifier                                 { NewProcedureCall(p, $$, &$1, $3, nullptr); SETOFF($$); }
| identifier '(' ExpressionListOpt ')'                      { NewProcedureCall(p, $$, nullptr, $1, &$3); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'       { NewProcedureCall(p, $$, &$1, $3, &$5); SETOFF($$); }
;

DoStmt:
  do_ ExpressionList  { NewDoStmt(p, $$, $2); SETOFF($$); }
;

UseStmt:
  use DBName  { NewUseStmt(p, $$, $2); SETOFF($$); }
;

DBName:
  Identifier
;

LockTablesStmt:
  lock TablesTerminalSym TableLockList  { NewLockTablesStmt(p, $$, $3); SETOFF($$); }
;

UnlockTablesStmt:
  unlock TablesTerminalSym  { NewUnlockTablesStmt(p, $$); SETOFF($$); }
;

TablesTerminalSym:
  tableKwd
| tables
;

TableLockList:
  TableName LockType                    { NewTableLockList(p, $$, nullptr, $1, lockTypeOf($2)); SETOFF($$); }
| TableLockList ',' TableName LockType  { NewTableLockList(p, $$, &$1, $3, lockTypeOf($4)); SETOFF($$); }
;

LockType:
  read         { $$.item = int64_t{common::model::TableLockRead}; SETOFF($$); }
| read local   { $$.item = int64_t{common::model::TableLockReadLocal}; SETOFF($$); }
| write        { $$.item = int64_t{common::model::TableLockWrite}; SETOFF($$); }
| write local  { $$.item = int64_t{common::model::TableLockWriteLocal}; SETOFF($$); }
;

/* ---- INTO OUTFILE, FIELDS and LINES ---- */

SelectStmtIntoOption:
  %empty                               { EMPTY($$); SETOFF($$); }
| into outfile stringLit Fields Lines  { NewIntoOutfile(p, $$, $3, $4, $5); SETOFF($$); }
;

Fields:
  %empty                         { EMPTY($$); NewFields(p, $$, nullptr); SETOFF($$); }
| FieldsOrColumns FieldItemList  { $$ = $2; SETOFF($$); }
;

FieldsOrColumns:
  fields
| columns
;

FieldItemList:
  FieldItem                { NewFields(p, $$, &$1); SETOFF($$); }
| FieldItemList FieldItem  { AppendFieldItem($$, $1, $2); SETOFF($$); }
;

FieldItem:
  terminated by FieldTerminator           { BUILD(NewFieldItem(p, $$, ast::Terminated, $3, false)); SETOFF($$); }
| optionally enclosed by FieldTerminator  { BUILD(NewFieldItem(p, $$, ast::Enclosed, $4, true)); SETOFF($$); }
| enclosed by FieldTerminator             { BUILD(NewFieldItem(p, $$, ast::Enclosed, $3, false)); SETOFF($$); }
| escaped by FieldTerminator              { BUILD(NewFieldItem(p, $$, ast::Escaped, $3, false)); SETOFF($$); }
;

FieldTerminator:
  stringLit
| hexLit     { ByteLiteralText($$, $1); SETOFF($$); }
| bitLit     { ByteLiteralText($$, $1); SETOFF($$); }
;

Lines:
  %empty                          { EMPTY($$); NewLines(p, $$, nullptr, nullptr); SETOFF($$); }
| lines Starting LinesTerminated  { NewLines(p, $$, &$2, &$3); SETOFF($$); }
;

Starting:
  %empty                       { EMPTY($$); $$.ident = ""; SETOFF($$); }
| starting by FieldTerminator  { $$.ident = $3.ident; SETOFF($$); }
;

LinesTerminated:
  %empty                         { EMPTY($$); $$.ident = "\n"; SETOFF($$); }
| terminated by FieldTerminator  { $$.ident = $3.ident; SETOFF($$); }
;

/* ---- LOAD DATA ---- */

LoadDataStmt:
  load data LocalOpt infile stringLit DuplicateOpt into tableKwd TableName CharsetOpt Fields Lines IgnoreLines ColumnNameOrUserVarListOptWithBrackets LoadDataSetSpecOpt
    { NewLoadData(p, $$, flagOf($3), $5, $6, $9, $11, $12, $13, $14, &$15); SETOFF($$); }
;

LocalOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| local   { $$.item = true; SETOFF($$); }
;

DuplicateOpt:
  %empty   { EMPTY($$); $$.item = int64_t{ast::OnDuplicateKeyHandlingError}; SETOFF($$); }
| ignore   { $$.item = int64_t{ast::OnDuplicateKeyHandlingIgnore}; SETOFF($$); }
| replace  { $$.item = int64_t{ast::OnDuplicateKeyHandlingReplace}; SETOFF($$); }
;

CharsetOpt:
  %empty                     { EMPTY($$); SETOFF($$); }
| character set CharsetName  { EMPTY($$); SETOFF($$); }
;

IgnoreLines:
  %empty            { EMPTY($$); $$.item = uint64_t{0}; SETOFF($$); }
| ignore NUM lines  { LengthNumOf($$, $2); SETOFF($$); }
;

ColumnNameOrUserVarListOptWithBrackets:
  %empty                                  { EMPTY($$); NewColumnOrUserVarList(p, $$, nullptr, nullptr); SETOFF($$); }
| '(' ')'                                 { NewColumnOrUserVarList(p, $$, nullptr, nullptr); SETOFF($$); }
| '(' ColumnNameOrUserVariableList ')'    { $$ = $2; SETOFF($$); }
;

ColumnNameOrUserVariableList:
  ColumnNameOrUserVariable                                   { NewColumnOrUserVarList(p, $$, nullptr, &$1); SETOFF($$); }
| ColumnNameOrUserVariableList ',' ColumnNameOrUserVariable  { NewColumnOrUserVarList(p, $$, &$1, &$3); SETOFF($$); }
;

ColumnNameOrUserVariable:
  ColumnName          { NewColumnOrUserVar(p, $$, $1, false); SETOFF($$); }
| singleAtIdentifier  { yySymType v; NewUserVariable(p, v, $1, nullptr); NewColumnOrUserVar(p, $$, v, true); SETOFF($$); }
;

LoadDataSetSpecOpt:
  %empty               { EMPTY($$); SETOFF($$); }
| set LoadDataSetList  { $$ = $2; SETOFF($$); }
;

LoadDataSetList:
  LoadDataSetItem                      { NewSetItemList(p, $$, $1); SETOFF($$); }
| LoadDataSetList ',' LoadDataSetItem  { AppendSetItemList(p, $$, $1, $3); SETOFF($$); }
;

LoadDataSetItem:
  SimpleIdent eq ExprOrDefault  { BUILD(NewSetItem(p, $$, $1, $3)); SETOFF($$); }
;

/* ---- numbers ---- */

NUM:
  intLit
;

/* A number beyond 64 bits is no length: ErrSyntax, never 0. */
LengthNum:
  NUM     { LengthNumOf($$, $1); SETOFF($$); }
| decLit  { NEED(false); SETOFF($$); }
;

/* ---- expressions and predicates ---- */

Expression:
  singleAtIdentifier assignmentEq Expression %prec assignmentEq  { NewUserVariable(p, $$, $1, &$3); SETOFF($$); }
| Expression logOr Expression %prec or_     { BUILD(NewLogicOr(p, $$, $1, $3)); SETOFF($$); }
| Expression xor_ Expression                { BUILD(NewBinary(p, $$, ast::opcode::LogicXor, $1, $3)); SETOFF($$); }
| Expression logAnd Expression %prec and_   { BUILD(NewBinary(p, $$, ast::opcode::LogicAnd, $1, $3)); SETOFF($$); }
| not_ Expression                           { BUILD(NewNot(p, $$, $2)); SETOFF($$); }
| BoolPri IsOrNotOp trueKwd                 { BUILD(NewIsTruth(p, $$, $1, $2, 1)); SETOFF($$); }
| BoolPri IsOrNotOp falseKwd                { BUILD(NewIsTruth(p, $$, $1, $2, 0)); SETOFF($$); }
| BoolPri IsOrNotOp unknown                 { BUILD(NewIsNull(p, $$, $1, $2)); SETOFF($$); }
| BoolPri
;

logOr:
  or_
| pipesAsOr
;

logAnd:
  and_
| andand
;

BoolPri:
  BoolPri IsOrNotOp null                          { BUILD(NewIsNull(p, $$, $1, $2)); SETOFF($$); }
| BoolPri CompareOp PredicateExpr                 { BUILD(NewCompare(p, $$, $1, $2, $3)); SETOFF($$); }
| BoolPri CompareOp AnyOrAll SubSelect            { BUILD(NewCompareSubquery(p, $$, $1, $2, $3, $4)); SETOFF($$); }
| BoolPri CompareOp singleAtIdentifier assignmentEq PredicateExpr
    { BUILD(NewCompareAssign(p, $$, $1, $2, $3, $5)); SETOFF($$); }
| PredicateExpr
;

AnyOrAll:
  any   { $$.item = false; SETOFF($$); }
| some  { $$.item = false; SETOFF($$); }
| all   { $$.item = true; SETOFF($$); }
;

CompareOp:
  ge          { $$.item = int64_t{ast::opcode::GE}; SETOFF($$); }
| '>'         { $$.item = int64_t{ast::opcode::GT}; SETOFF($$); }
| le          { $$.item = int64_t{ast::opcode::LE}; SETOFF($$); }
| '<'         { $$.item = int64_t{ast::opcode::LT}; SETOFF($$); }
| neq         { $$.item = int64_t{ast::opcode::NE}; SETOFF($$); }
| neqSynonym  { $$.item = int64_t{ast::opcode::NE}; SETOFF($$); }
| eq          { $$.item = int64_t{ast::opcode::EQ}; SETOFF($$); }
| nulleq      { $$.item = int64_t{ast::opcode::NullEQ}; SETOFF($$); }
;

NotSym:
  not_
| not2
;

IsOrNotOp:
  is         { $$.item = true; SETOFF($$); }
| is NotSym  { $$.item = false; SETOFF($$); }
;

BetweenOrNotOp:
  between         { $$.item = true; SETOFF($$); }
| NotSym between  { $$.item = false; SETOFF($$); }
;

InOrNotOp:
  in         { $$.item = true; SETOFF($$); }
| NotSym in  { $$.item = false; SETOFF($$); }
;

LikeOrNotOp:
  like         { $$.item = true; SETOFF($$); }
| NotSym like  { $$.item = false; SETOFF($$); }
;

RegexpOrNotOp:
  RegexpSym         { $$.item = true; SETOFF($$); }
| NotSym RegexpSym  { $$.item = false; SETOFF($$); }
;

RegexpSym:
  regexpKwd
| rlike
;

PredicateExpr:
  BitExpr InOrNotOp '(' ExpressionList ')'             { BUILD(NewInList(p, $$, $1, $2, $4)); SETOFF($$); }
| BitExpr InOrNotOp SubSelect                          { BUILD(NewInSubquery(p, $$, $1, $2, $3)); SETOFF($$); }
| BitExpr BetweenOrNotOp BitExpr and_ PredicateExpr    { BUILD(NewBetween(p, $$, $1, $2, $3, $5)); SETOFF($$); }
| BitExpr LikeOrNotOp SimpleExpr LikeEscapeOpt         { BUILD(NewLike(p, $$, $1, $2, $3, $4)); SETOFF($$); }
| BitExpr RegexpOrNotOp SimpleExpr                     { BUILD(NewRegexp(p, $$, $1, $2, $3)); SETOFF($$); }
| BitExpr memberof '(' SimpleExpr ')'                  { BUILD(NewMemberOf(p, $$, $1, $4)); SETOFF($$); }
| BitExpr
;

LikeEscapeOpt:
  %empty %prec lowerThanEscape  { EMPTY($$); $$.ident = "\\"; SETOFF($$); }
| escape stringLit              { $$.ident = $2.ident; SETOFF($$); }
;

ExpressionList:
  Expression                     { NewExprList(p, $$, $1); SETOFF($$); }
| ExpressionList ',' Expression  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

/* ---- operands ---- */

BitExpr:
  BitExpr '|' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Or, $1, $3)); SETOFF($$); }
| BitExpr '&' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::And, $1, $3)); SETOFF($$); }
| BitExpr lsh BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::LeftShift, $1, $3)); SETOFF($$); }
| BitExpr rsh BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::RightShift, $1, $3)); SETOFF($$); }
| BitExpr '+' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Plus, $1, $3)); SETOFF($$); }
| BitExpr '-' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Minus, $1, $3)); SETOFF($$); }
| BitExpr '+' interval Expression TimeUnit %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_ADD", $1, $4, $5)); SETOFF($$); }
| BitExpr '-' interval Expression TimeUnit %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_SUB", $1, $4, $5)); SETOFF($$); }
| interval Expression TimeUnit '+' BitExpr %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_ADD", $5, $2, $3)); SETOFF($$); }
| BitExpr '*' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Mul, $1, $3)); SETOFF($$); }
| BitExpr '/' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Div, $1, $3)); SETOFF($$); }
| BitExpr '%' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Mod, $1, $3)); SETOFF($$); }
| BitExpr div BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::IntDiv, $1, $3)); SETOFF($$); }
| BitExpr mod BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Mod, $1, $3)); SETOFF($$); }
| BitExpr '^' BitExpr           { BUILD(NewBinary(p, $$, ast::opcode::Xor, $1, $3)); SETOFF($$); }
| SimpleExpr
;

SimpleIdentifier:
  NoDoubleQuotesIdentifier                 { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
| Identifier '.' Identifier                { NewColumn(p, $$, nullptr, &$1, $3, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier { NewColumn(p, $$, &$1, &$3, $5, false); SETOFF($$); }
;

SimpleIdent:
  SimpleIdentifier
| doubleQuotesStringLit  { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
;

SimpleExpr:
  SimpleIdent
| Literal
| Variable
| paramMarker                                 { NewParamMarker(p, $$, $1); SETOFF($$); }
| '!' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, ast::opcode::Not2, $2)); SETOFF($$); }
| '~' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, ast::opcode::BitNeg, $2)); SETOFF($$); }
| '-' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, ast::opcode::Minus, $2)); SETOFF($$); }
| '+' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, ast::opcode::Plus, $2)); SETOFF($$); }
| not2 SimpleExpr %prec neg                   { BUILD(NewUnary(p, $$, ast::opcode::Not2, $2)); SETOFF($$); }
| SimpleExpr pipes SimpleExpr                 { BUILD(NewConcat(p, $$, $1, $3)); SETOFF($$); }
| '(' Expression ')'                          { BUILD(NewParentheses(p, $$, $2, $3)); SETOFF($$); }
| '(' ExpressionList ',' Expression ')'       { BUILD(NewRow(p, $$, $2, $4)); SETOFF($$); }
| row '(' ExpressionList ',' Expression ')'   { BUILD(NewRow(p, $$, $3, $5)); SETOFF($$); }
| SubSelect %prec higherThanParen
| exists SubSelect                            { BUILD(NewExists(p, $$, $2)); SETOFF($$); }
| '{' Identifier Expression '}'               { BUILD(NewEscapeLiteral(p, $$, $2, $3)); SETOFF($$); }
| defaultKwd '(' SimpleIdent ')'              { BUILD(NewDefaultOf(p, $$, $3)); SETOFF($$); }
| values '(' SimpleIdent ')'                  { BUILD(NewValuesOf(p, $$, $3)); SETOFF($$); }
| SimpleIdent jss stringLit                   { BUILD(NewJsonPath(p, $$, $1, $3, false)); SETOFF($$); }
| SimpleIdent juss stringLit                  { BUILD(NewJsonPath(p, $$, $1, $3, true)); SETOFF($$); }
| FunctionCallKeyword
| FunctionCallNonKeyword
| FunctionCallGeneric
| SumExpr
| WindowFuncCall
| SimpleExpr collate CollationName              { BUILD(NewSetCollation(p, $$, $1, $3)); SETOFF($$); }
| binaryType SimpleExpr %prec neg              { BUILD(NewBinaryOperatorCast(p, $$, $2)); SETOFF($$); }
| SimpleExpr doubleColon DoubleColonType       { BUILD(NewDoubleColonCast(p, $$, $1, $3)); SETOFF($$); }
| builtinCast '(' Expression as CastType ')'   { BUILD(NewCast(p, $$, $3, $5, ast::CastFunction)); SETOFF($$); }
| convert '(' Expression ',' CastType ')'      { BUILD(NewCast(p, $$, $3, $5, ast::CastConvertFunction)); SETOFF($$); }
| convert '(' Expression using_ CharsetName ')'  { BUILD(NewConvertUsing(p, $$, $1, $3, $5)); SETOFF($$); }
| caseKwd ExpressionOpt WhenClauseList ElseOpt end  { BUILD(NewCase(p, $$, $2, $3, $4)); SETOFF($$); }
;

Variable:
  singleAtIdentifier  { NewUserVariable(p, $$, $1, nullptr); SETOFF($$); }
| doubleAtIdentifier  { NewSystemVariable(p, $$, $1); SETOFF($$); }
;

/* ---- function calls ---- */

ExpressionListOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| ExpressionList
;

ExpressionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| Expression
;

FunctionCallKeyword:
  FunctionNameConflict '(' ExpressionListOpt ')'      { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| FunctionNameOptionalBraces OptionalBraces           { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| builtinCurDate '(' ')'                              { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| FunctionNameDatetimePrecision FuncDatetimePrec      { BUILD(NewPrecisionCall(p, $$, $1, $2)); SETOFF($$); }
| charType '(' ExpressionList ')'                     { BUILD(NewCharFunc(p, $$, $3, nullptr)); SETOFF($$); }
| charType '(' ExpressionList using_ StringName ')'   { BUILD(NewCharFunc(p, $$, $3, &$5)); SETOFF($$); }
| dateType stringLit                                  { NewTypedLiteral(p, $$, "'veza`.(dateliteral", $2); SETOFF($$); }
| timeType stringLit                                  { NewTypedLiteral(p, $$, "'veza`.(timeliteral", $2); SETOFF($$); }
| timestampType stringLit                             { NewTypedLiteral(p, $$, "'veza`.(timestampliteral", $2); SETOFF($$); }
| insert '(' ExpressionListOpt ')'                    { BUILD(NewKeywordCall(p, $$, "insert_func", &$3)); SETOFF($$); }
| password '(' ExpressionListOpt ')'                  { BUILD(NewKeywordCall(p, $$, "password_func", &$3)); SETOFF($$); }
| mod '(' BitExpr ',' BitExpr ')'                     { BUILD(NewBinary(p, $$, ast::opcode::Mod, $3, $5)); SETOFF($$); }
;

/* A character-set name as written (checked where it is used). */
StringName:
  stringLit
| Identifier
;

FunctionNameConflict:
  ascii | charsetKwd | coalesce | collation | database | dateType | day | format | hour | ifKwd
| left | microsecond | minute | month | builtinNow | quarter | repeat | replace | reverse | right
| rowCount | second | timeType | timestampType | truncate | user | week | yearType
| builtinInterval
;

FunctionNameOptionalBraces:
  currentUser | currentDate | currentRole | utcDate
;

FunctionNameDatetimePrecision:
  currentTime | currentTs | localTime | localTs | utcTime | utcTimestamp
;

OptionalBraces:
  %empty   { EMPTY($$); SETOFF($$); }
| '(' ')'  { $$ = yySymType{}; SETOFF($$); }
;

FuncDatetimePrec:
  %empty            { EMPTY($$); SETOFF($$); }
| '(' ')'           { $$ = yySymType{}; SETOFF($$); }
| '(' intLit ')'    { NewPrecision(p, $$, $2); SETOFF($$); }
;

FuncDatetimePrecListOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| intLit  { NewPrecision(p, $$, $1); NewExprList(p, $$, $$); SETOFF($$); }
;

FunctionCallNonKeyword:
  builtinCurTime '(' FuncDatetimePrecListOpt ')'  { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| builtinSysDate '(' FuncDatetimePrecListOpt ')'  { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| FunctionNameDateArithMultiForms '(' Expression ',' Expression ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| FunctionNameDateArithMultiForms '(' Expression ',' interval Expression TimeUnit ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $6, &$7)); SETOFF($$); }
| FunctionNameDateArith '(' Expression ',' interval Expression TimeUnit ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $6, &$7)); SETOFF($$); }
| builtinExtract '(' TimeUnit from Expression ')'  { BUILD(NewUnitCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| builtinPosition '(' BitExpr in Expression ')'    { BUILD(NewArgsCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| builtinSubstring '(' Expression ',' Expression ')'  { BUILD(NewArgsCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| builtinSubstring '(' Expression from Expression ')'  { BUILD(NewArgsCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| builtinSubstring '(' Expression ',' Expression ',' Expression ')'
    { BUILD(NewArgsCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| builtinSubstring '(' Expression from Expression forKwd Expression ')'
    { BUILD(NewArgsCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| timestampAdd '(' TimestampUnit ',' Expression ',' Expression ')'
    { BUILD(NewUnitCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| timestampDiff '(' TimestampUnit ',' Expression ',' Expression ')'
    { BUILD(NewUnitCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| builtinTrim '(' Expression ')'                   { BUILD(NewOneArgCall(p, $$, $1, $3)); SETOFF($$); }
| builtinTrim '(' Expression from Expression ')'   { BUILD(NewArgsCall(p, $$, $1, $5, $3, nullptr)); SETOFF($$); }
| builtinTrim '(' TrimDirection from Expression ')'             { BUILD(NewTrim(p, $$, $1, $3, nullptr, $5)); SETOFF($$); }
| builtinTrim '(' TrimDirection Expression from Expression ')'  { BUILD(NewTrim(p, $$, $1, $3, &$4, $6)); SETOFF($$); }
| builtinTranslate '(' Expression ',' Expression ',' Expression ')'
    { BUILD(NewArgsCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| FunctionNameSequence
;

/* In an expression NEXT VALUE FOR is read wherever "next" is followed by
 * "value" (the one shift/reduce conflict): a column named next takes the
 * alias value only with AS. */
FunctionNameSequence:
  lastval '(' TableName ')'  { NewSequenceCall(p, $$, "lastval", $3); SETOFF($$); }
| NextValueForSequence
;

FunctionNameDateArith:
  builtinDateAdd
| builtinDateSub
;

FunctionNameDateArithMultiForms:
  addDate
| subDate
;

TrimDirection:
  both      { $$.item = int64_t{ast::TrimBoth}; SETOFF($$); }
| leading   { $$.item = int64_t{ast::TrimLeading}; SETOFF($$); }
| trailing  { $$.item = int64_t{ast::TrimTrailing}; SETOFF($$); }
;

FunctionCallGeneric:
  identifier '(' ExpressionListOpt ')'                 { BUILD(NewGenericCall(p, $$, nullptr, $1, $3)); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'  { BUILD(NewGenericCall(p, $$, &$1, $3, $5)); SETOFF($$); }
;

WhenClauseList:
  WhenClause                 { NewWhenList(p, $$, $1); SETOFF($$); }
| WhenClauseList WhenClause  { AppendWhenList(p, $$, $1, $2); SETOFF($$); }
;

WhenClause:
  when Expression then Expression  { NewWhenClause(p, $$, $2, $4); SETOFF($$); }
;

ElseOpt:
  %empty              { EMPTY($$); SETOFF($$); }
| elseKwd Expression  { $$ = $2; SETOFF($$); }
;

/* ---- aggregates ---- */

SumExpr:
  AggregateName '(' BuggyDefaultFalseDistinctOpt Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, $3, $4, nullptr, $6)); SETOFF($$); }
| builtinCount '(' DistinctKwd ExpressionList ')'  { BUILD(NewDistinctCount(p, $$, $1, $4)); SETOFF($$); }
| builtinCount '(' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $4, nullptr, $6)); SETOFF($$); }
| builtinCount '(' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $3, nullptr, $5)); SETOFF($$); }
| builtinCount '(' '*' ')' OptWindowingClause        { BUILD(NewCountStar(p, $$, $1, $5)); SETOFF($$); }
| builtinApproxCountDistinct '(' ExpressionList ')'  { BUILD(NewListAggregate(p, $$, $1, $3)); SETOFF($$); }
| builtinApproxPercentile '(' ExpressionList ')'     { BUILD(NewListAggregate(p, $$, $1, $3)); SETOFF($$); }
| BitAggregateName '(' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $3, nullptr, $5)); SETOFF($$); }
| BitAggregateName '(' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $4, nullptr, $6)); SETOFF($$); }
| jsonObjectAgg '(' Expression ',' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $3, &$5, $7)); SETOFF($$); }
| jsonObjectAgg '(' all Expression ',' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $4, &$6, $8)); SETOFF($$); }
| jsonObjectAgg '(' Expression ',' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $3, &$6, $8)); SETOFF($$); }
| jsonObjectAgg '(' all Expression ',' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, $4, &$7, $9)); SETOFF($$); }
| builtinGroupConcat '(' BuggyDefaultFalseDistinctOpt ExpressionList OrderByOptional OptGConcatSeparator ')' OptWindowingClause
    { BUILD(NewGroupConcat(p, $$, $1, $3, $4, $5, $6, $8)); SETOFF($$); }
;

AggregateName:
  avg | builtinMax | builtinMin | builtinSum | builtinStddevSamp | builtinVarSamp
| builtinStddevPop  { $$.ident = "stddev_pop"; SETOFF($$); }
| builtinVarPop     { $$.ident = "var_pop"; SETOFF($$); }
;

BitAggregateName:
  builtinBitAnd | builtinBitOr | builtinBitXor | jsonArrayagg
;

DefaultFalseDistinctOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| DistinctOpt
;

BuggyDefaultFalseDistinctOpt:
  DefaultFalseDistinctOpt
| DistinctKwd all  { $$.item = true; SETOFF($$); }
;

OptGConcatSeparator:
  %empty               { EMPTY($$); NewTextLiteral(p, $$, ","); SETOFF($$); }
| separator stringLit  { NewTextLiteral(p, $$, $2.ident); SETOFF($$); }
;

/* ---- windows ---- */

OptWindowingClause:
  %empty  { EMPTY($$); SETOFF($$); }
| WindowingClause
;

WindowingClause:
  over WindowNameOrSpec  { $$ = $2; SETOFF($$); }
;

WindowNameOrSpec:
  WindowName  { NewNamedWindow(p, $$, $1); SETOFF($$); }
| WindowSpec
;

WindowName:
  Identifier
;

WindowSpec:
  '(' WindowSpecDetails ')'  { $$ = $2; SETOFF($$); }
;

WindowSpecDetails:
  OptPartitionClause OptWindowOrderByClause OptWindowFrameClause
    { NewWindowSpec(p, $$, nullptr, $1, $2, $3); SETOFF($$); }
| WindowName OptPartitionClause OptWindowOrderByClause OptWindowFrameClause
    { NewWindowSpec(p, $$, &$1, $2, $3, $4); SETOFF($$); }
;

OptPartitionClause:
  %empty                 { EMPTY($$); SETOFF($$); }
| partition by ByList    { NewPartitionBy(p, $$, $3); SETOFF($$); }
;

OptWindowOrderByClause:
  %empty            { EMPTY($$); SETOFF($$); }
| order by ByList   { NewWindowOrderBy(p, $$, $3); SETOFF($$); }
;

OptWindowFrameClause:
  %empty                              { EMPTY($$); SETOFF($$); }
| WindowFrameUnits WindowFrameExtent  { NewFrame(p, $$, $1, $2); SETOFF($$); }
;

WindowFrameUnits:
  rows      { $$.item = int64_t{ast::Rows}; SETOFF($$); }
| rangeKwd  { $$.item = int64_t{ast::Ranges}; SETOFF($$); }
| groups    { $$.item = int64_t{ast::Groups}; SETOFF($$); }
;

WindowFrameExtent:
  WindowFrameStart    { NewFrameExtent(p, $$, $1, nullptr); SETOFF($$); }
| WindowFrameBetween
;

WindowFrameBetween:
  between WindowFrameBound and_ WindowFrameBound  { NewFrameExtent(p, $$, $2, &$4); SETOFF($$); }
;

WindowFrameStart:
  unbounded preceding                     { NewFrameBound(p, $$, ast::Preceding, true, nullptr, nullptr); SETOFF($$); }
| NumLiteral preceding                    { NewLiteralBound(p, $$, ast::Preceding, $1); SETOFF($$); }
| paramMarker preceding                   { NewMarkerBound(p, $$, ast::Preceding, $1); SETOFF($$); }
| interval Expression TimeUnit preceding  { NewFrameBound(p, $$, ast::Preceding, false, &$2, &$3); SETOFF($$); }
| current row                             { NewFrameBound(p, $$, ast::CurrentRow, false, nullptr, nullptr); SETOFF($$); }
;

WindowFrameBound:
  WindowFrameStart
| unbounded following                     { NewFrameBound(p, $$, ast::Following, true, nullptr, nullptr); SETOFF($$); }
| NumLiteral following                    { NewLiteralBound(p, $$, ast::Following, $1); SETOFF($$); }
| paramMarker following                   { NewMarkerBound(p, $$, ast::Following, $1); SETOFF($$); }
| interval Expression TimeUnit following  { NewFrameBound(p, $$, ast::Following, false, &$2, &$3); SETOFF($$); }
;

NumLiteral:
  intLit
| floatLit
| decLit
;

WindowClauseOptional:
  %empty                       { EMPTY($$); SETOFF($$); }
| window WindowDefinitionList  { $$ = $2; SETOFF($$); }
;

WindowDefinitionList:
  WindowDefinition                           { NewWindowList(p, $$, nullptr, $1); SETOFF($$); }
| WindowDefinitionList ',' WindowDefinition  { NewWindowList(p, $$, &$1, $3); SETOFF($$); }
;

WindowDefinition:
  WindowName as WindowSpec  { NameWindow(p, $$, $1, $3); SETOFF($$); }
;

WindowFuncCall:
  rowNumber '(' ')' WindowingClause    { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| rank '(' ')' WindowingClause         { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| denseRank '(' ')' WindowingClause    { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| cumeDist '(' ')' WindowingClause     { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| percentRank '(' ')' WindowingClause  { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| ntile '(' SimpleExpr ')' WindowingClause
    { BUILD(NewWindowFunc(p, $$, $1, &$3, nullptr, false, false, $5)); SETOFF($$); }
| lead '(' Expression OptLeadLagInfo ')' OptNullTreatment WindowingClause
    { BUILD(NewWindowFunc(p, $$, $1, &$3, &$4, flagOf($6), false, $7)); SETOFF($$); }
| lag '(' Expression OptLeadLagInfo ')' OptNullTreatment WindowingClause
    { BUILD(NewWindowFunc(p, $$, $1, &$3, &$4, flagOf($6), false, $7)); SETOFF($$); }
| firstValue '(' Expression ')' OptNullTreatment WindowingClause
    { BUILD(NewWindowFunc(p, $$, $1, &$3, nullptr, flagOf($5), false, $6)); SETOFF($$); }
| lastValue '(' Expression ')' OptNullTreatment WindowingClause
    { BUILD(NewWindowFunc(p, $$, $1, &$3, nullptr, flagOf($5), false, $6)); SETOFF($$); }
| nthValue '(' Expression ',' SimpleExpr ')' OptFromFirstLast OptNullTreatment WindowingClause
    { BUILD(NewNthValue(p, $$, $1, $3, $5, flagOf($7), flagOf($8), $9)); SETOFF($$); }
;

OptLeadLagInfo:
  %empty                        { EMPTY($$); SETOFF($$); }
| ',' NumLiteral OptLLDefault   { NewLeadLagInfo(p, $$, $2, false, $3); SETOFF($$); }
| ',' paramMarker OptLLDefault  { NewLeadLagInfo(p, $$, $2, true, $3); SETOFF($$); }
;

OptLLDefault:
  %empty          { EMPTY($$); SETOFF($$); }
| ',' Expression  { $$ = $2; SETOFF($$); }
;

OptNullTreatment:
  %empty         { EMPTY($$); $$.item = false; SETOFF($$); }
| respect nulls  { $$.item = false; SETOFF($$); }
| ignore nulls   { $$.item = true; SETOFF($$); }
;

OptFromFirstLast:
  %empty      { EMPTY($$); $$.item = false; SETOFF($$); }
| from first  { $$.item = false; SETOFF($$); }
| from last   { $$.item = true; SETOFF($$); }
;

/* ---- CAST and CONVERT target types ---- */

CastType:
  binaryType OptFieldLen       { NewBinaryCastType(p, $$, $2); SETOFF($$); }
| Char OptFieldLen OptBinary   { BUILD(NewCharCastType(p, $$, $2, $3)); SETOFF($$); }
| dateType                     { NewCastType(p, $$, common::dbbase::TypeDate, true); SETOFF($$); }
| yearType                     { NewCastType(p, $$, common::dbbase::TypeYear, true); SETOFF($$); }
| datetimeType OptFieldLen     { NewTimeCastType(p, $$, common::dbbase::TypeDatetime, $2); SETOFF($$); }
| timeType OptFieldLen         { NewTimeCastType(p, $$, common::dbbase::TypeDuration, $2); SETOFF($$); }
| decimalType FloatOpt         { NewDecimalCastType(p, $$, $2); SETOFF($$); }
| signed_ OptInteger           { NewCastType(p, $$, common::dbbase::TypeLonglong, true); SETOFF($$); }
| unsigned_ OptInteger
    { NewCastType(p, $$, common::dbbase::TypeLonglong, true); $$.fieldType->AddFlag(common::dbbase::UnsignedFlag); SETOFF($$); }
| jsonType                     { NewJsonCastType(p, $$); SETOFF($$); }
| doubleType                   { NewCastType(p, $$, common::dbbase::TypeDouble, true); SETOFF($$); }
| floatType FloatOpt           { NewFloatCastType(p, $$, $2); SETOFF($$); }
| realType                     { NewRealCastType(p, $$); SETOFF($$); }
| varcharType OptFieldLen      { BUILD(NewDialectCastType(p, $$, common::dbbase::TypeVarchar, &$2, nullptr)); SETOFF($$); }
| intType                      { BUILD(NewDialectCastType(p, $$, common::dbbase::TypeInt, nullptr, nullptr)); SETOFF($$); }
| numericType FloatOpt         { BUILD(NewDialectCastType(p, $$, common::dbbase::TypeNumeric, nullptr, &$2)); SETOFF($$); }
;

DoubleColonType:
  varcharType OptFieldLen  { NewDoubleColonType(p, $$, common::dbbase::TypeVarchar, &$2, nullptr); SETOFF($$); }
| intType                  { NewDoubleColonType(p, $$, common::dbbase::TypeInt, nullptr, nullptr); SETOFF($$); }
| floatType                { NewDoubleColonType(p, $$, common::dbbase::TypeFloat, nullptr, nullptr); SETOFF($$); }
| numericType FloatOpt     { NewDoubleColonType(p, $$, common::dbbase::TypeNumeric, nullptr, &$2); SETOFF($$); }
;

OptInteger:
  %empty  { EMPTY($$); SETOFF($$); }
| integerType
| intType
;

Char:
  charType
| character
;

FieldLen:
  '(' LengthNum ')'  { BUILD(SignedLength(p, $$, $2)); SETOFF($$); }
;

OptFieldLen:
  %empty    { EMPTY($$); $$.item = int64_t{-1}; SETOFF($$); }
| FieldLen
;

FloatOpt:
  %empty                           { EMPTY($$); BUILD(NewPrecision(p, $$, nullptr, nullptr)); SETOFF($$); }
| '(' LengthNum ')'                { BUILD(NewPrecision(p, $$, &$2, nullptr)); SETOFF($$); }
| '(' LengthNum ',' LengthNum ')'  { BUILD(NewPrecision(p, $$, &$2, &$4)); SETOFF($$); }
;

OptBinary:
  %empty                           { EMPTY($$); NewOptBinary($$, false, ""); SETOFF($$); }
| binaryType OptCharset            { NewOptBinary($$, true, $2.ident); SETOFF($$); }
| CharsetKw CharsetName OptBinMod  { NewOptBinary($$, flagOf($3), $2.ident); SETOFF($$); }
;

OptBinMod:
  %empty      { EMPTY($$); $$.item = false; SETOFF($$); }
| binaryType  { $$.item = true; SETOFF($$); }
;

OptCharset:
  %empty                 { EMPTY($$); $$.ident = ""; SETOFF($$); }
| CharsetKw CharsetName  { $$.ident = $2.ident; SETOFF($$); }
;

CharsetKw:
  character set
| charsetKwd
| charType set
;

CharsetName:
  StringName  { BUILD(CharsetNameOf(p, $$, $1)); SETOFF($$); }
| binaryType  { $$.ident = "binary"; SETOFF($$); }
;

CollationName:
  StringName  { BUILD(CollationNameOf(p, $$, $1)); SETOFF($$); }
| binaryType  { $$.ident = "binary"; SETOFF($$); }
;

/* ---- interval units ---- */

TimeUnit:
  TimestampUnit
| secondMicrosecond  { $$.item = int64_t{ast::TimeUnitSecondMicrosecond}; SETOFF($$); }
| minuteMicrosecond  { $$.item = int64_t{ast::TimeUnitMinuteMicrosecond}; SETOFF($$); }
| minuteSecond       { $$.item = int64_t{ast::TimeUnitMinuteSecond}; SETOFF($$); }
| hourMicrosecond    { $$.item = int64_t{ast::TimeUnitHourMicrosecond}; SETOFF($$); }
| hourSecond         { $$.item = int64_t{ast::TimeUnitHourSecond}; SETOFF($$); }
| hourMinute         { $$.item = int64_t{ast::TimeUnitHourMinute}; SETOFF($$); }
| dayMicrosecond     { $$.item = int64_t{ast::TimeUnitDayMicrosecond}; SETOFF($$); }
| daySecond          { $$.item = int64_t{ast::TimeUnitDaySecond}; SETOFF($$); }
| dayMinute          { $$.item = int64_t{ast::TimeUnitDayMinute}; SETOFF($$); }
| dayHour            { $$.item = int64_t{ast::TimeUnitDayHour}; SETOFF($$); }
| yearMonth          { $$.item = int64_t{ast::TimeUnitYearMonth}; SETOFF($$); }
;

TimestampUnit:
  microsecond  { $$.item = int64_t{ast::TimeUnitMicrosecond}; SETOFF($$); }
| second       { $$.item = int64_t{ast::TimeUnitSecond}; SETOFF($$); }
| minute       { $$.item = int64_t{ast::TimeUnitMinute}; SETOFF($$); }
| hour         { $$.item = int64_t{ast::TimeUnitHour}; SETOFF($$); }
| day          { $$.item = int64_t{ast::TimeUnitDay}; SETOFF($$); }
| week         { $$.item = int64_t{ast::TimeUnitWeek}; SETOFF($$); }
| month        { $$.item = int64_t{ast::TimeUnitMonth}; SETOFF($$); }
| quarter      { $$.item = int64_t{ast::TimeUnitQuarter}; SETOFF($$); }
| yearType     { $$.item = int64_t{ast::TimeUnitYear}; SETOFF($$); }
;

/* ---- literals ---- */

Literal:
  falseKwd       { NewBoolLiteral(p, $$, false); SETOFF($$); }
| null           { NewLiteral(p, $$, yySymType{}); SETOFF($$); }
| trueKwd        { NewBoolLiteral(p, $$, true); SETOFF($$); }
| floatLit       { NewLiteral(p, $$, $1); SETOFF($$); }
| decLit         { NewLiteral(p, $$, $1); SETOFF($$); }
| intLit         { NewLiteral(p, $$, $1); SETOFF($$); }
| hexLit         { NewLiteral(p, $$, $1); SETOFF($$); }
| bitLit         { NewLiteral(p, $$, $1); SETOFF($$); }
| StringLiteral %prec lowerThanStringLit
| underscoreCS stringLit  { BUILD(NewIntroducerLiteral(p, $$, $1, $2, true)); SETOFF($$); }
| underscoreCS hexLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
| underscoreCS bitLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
;

StringLiteral:
  stringLit                { NewStringLiteral(p, $$, $1); SETOFF($$); }
| StringLiteral stringLit  { JoinStringLiteral(p, $$, $1, $2); SETOFF($$); }
;

/* ---- ORDER BY, GROUP BY, HAVING ---- */

OrderBy:
  order by ByList  { NewOrderBy(p, $$, $3); SETOFF($$); }
;

OrderByOptional:
  %empty  { EMPTY($$); SETOFF($$); }
| OrderBy
;

ByList:
  ByItem             { NewByList(p, $$, $1); SETOFF($$); }
| ByList ',' ByItem  { AppendByList(p, $$, $1, $3); SETOFF($$); }
;

ByItem:
  Expression        { NewOrderItem(p, $$, $1, nullptr); SETOFF($$); }
| Expression Order  { NewOrderItem(p, $$, $1, &$2); SETOFF($$); }
;

Order:
  asc   { $$.item = false; SETOFF($$); }
| desc  { $$.item = true; SETOFF($$); }
;

SelectStmtGroup:
  %empty           { EMPTY($$); SETOFF($$); }
| group by ByList  { NewGroupBy(p, $$, $3); SETOFF($$); }
;

HavingClause:
  %empty             { EMPTY($$); SETOFF($$); }
| having Expression  { NewHaving(p, $$, $2); SETOFF($$); }
;

/* ---- query blocks ---- */

SelectStmtBasic:
  selectKwd SelectStmtOpts FieldList HavingClause  { NewQueryBlock(p, $$, $2, $3, $4); SETOFF($$); }
;

SelectStmtFromDualTable:
  SelectStmtBasic from dual WhereClauseOptional  { SetSelectFromDual(p, $$, $2, $4); SETOFF($$); }
;

SelectStmtFromTable:
  SelectStmtBasic from TableRefs WhereClauseOptional SelectStmtGroup HavingClause WindowClauseOptional
    { SetSelectFrom(p, $$, $2, $3, $4, yySymType{}, $5, $6); SetWindowSpecs(p, $$, $7); SETOFF($$); }
;

SelectStmt:
  SelectStmtBasic WhereClauseOptional SelectStmtGroup OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { SetSelectWhereGroup(p, $$, $2, $3, $4, $5, $6, $7, yyla.value); SetSelectTail(p, $$, $4, $5, $6, $7); SETOFF($$); }
| SelectStmtFromDualTable SelectStmtGroup OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { SetSelectGroup($$, $2); SetSelectTail(p, $$, $3, $4, $5, $6); SETOFF($$); }
| SelectStmtFromTable OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { SetSelectTail(p, $$, $2, $3, $4, $5); SETOFF($$); }
| tableKwd TableName OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { NewTableQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, $6); SETOFF($$); }
| values ValuesStmtList OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { NewValuesQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, $6); SETOFF($$); }
;

ValuesStmtList:
  RowStmt                     { NewRowStmtList(p, $$, $1); SETOFF($$); }
| ValuesStmtList ',' RowStmt  { AppendRowStmtList(p, $$, $1, $3); SETOFF($$); }
;

RowStmt:
  row RowValue  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

SelectLockOpt:
  %empty                                 { EMPTY($$); SETOFF($$); }
| forKwd update OfTablesOpt              { NewLockInfo(p, $$, ast::SelectLockForUpdate, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt nowait       { NewLockInfo(p, $$, ast::SelectLockForUpdateNoWait, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt wait NUM     { NewLockInfo(p, $$, ast::SelectLockForUpdateWaitN, $3, &$5); SETOFF($$); }
| forKwd update OfTablesOpt skip locked  { NewLockInfo(p, $$, ast::SelectLockForUpdateSkipLocked, $3, nullptr); SETOFF($$); }
;

OfTablesOpt:
  %empty            { EMPTY($$); SETOFF($$); }
| of TableNameList  { $$.item = $2.item; SETOFF($$); }
;

TableNameList:
  TableName                    { NewTableNameList(p, $$, $1); SETOFF($$); }
| TableNameList ',' TableName  { AppendTableNameList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- WITH ---- */

SelectStmtWithClause:
  WithClause SelectStmt  { NEED(AttachWith(p, $$, $1, $2)); SETOFF($$); }
| WithClause SubSelect   { NEED(AttachWithBraces(p, $$, $1, $2)); SETOFF($$); }
;

WithClause:
  with WithList            { NewWithClause($$, $2); SETOFF($$); }
| with recursive WithList  { MarkRecursive($$, $3); SETOFF($$); }
;

WithList:
  CommonTableExpr               { NewWithList(p, $$, $1); SETOFF($$); }
| WithList ',' CommonTableExpr  { AppendWithList(p, $$, $1, $3); SETOFF($$); }
;

CommonTableExpr:
  Identifier IdentListWithParenOpt as SubSelect  { NewQueryTableExpr(p, $$, $1, $2, $4); SETOFF($$); }
| Identifier IdentListWithParenOpt as '(' UpdateStmtNoWith ')'
    { NewUpdateTableExpr(p, $$, $1, $2, $5, $6); SETOFF($$); }
;

/* ---- subqueries and set operations ---- */

SubSelect:
  '(' SelectStmt ')'            { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SetOprStmt ')'            { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SelectStmtWithClause ')'  { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SubSelect ')'             { BUILD(RewrapSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' DeleteFromStmt ')'        { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
;

SetOprStmt:
  SetOprStmtWoutLimitOrderBy
| SetOprStmtWithLimitOrderBy
| WithClause SetOprStmtWithLimitOrderBy  { NEED(AttachWith(p, $$, $1, $2)); SETOFF($$); }
| WithClause SetOprStmtWoutLimitOrderBy  { NEED(AttachWith(p, $$, $1, $2)); SETOFF($$); }
;

SetOprStmtWoutLimitOrderBy:
  SetOprClauseList SetOpr SelectStmt  { NewSetOprLastSelect(p, $$, $1, $2, $3); SETOFF($$); }
| SetOprClauseList SetOpr SubSelect   { NEED(NewSetOprLastSubquery(p, $$, $1, $2, $3, nullptr, nullptr)); SETOFF($$); }
;

SetOprStmtWithLimitOrderBy:
  SetOprClauseList SetOpr SubSelect OrderBy                  { NEED(NewSetOprLastSubquery(p, $$, $1, $2, $3, &$4, nullptr)); SETOFF($$); }
| SetOprClauseList SetOpr SubSelect SelectStmtLimit          { NEED(NewSetOprLastSubquery(p, $$, $1, $2, $3, nullptr, &$4)); SETOFF($$); }
| SetOprClauseList SetOpr SubSelect OrderBy SelectStmtLimit  { NEED(NewSetOprLastSubquery(p, $$, $1, $2, $3, &$4, &$5)); SETOFF($$); }
| SubSelect OrderBy                                          { NEED(NewSetOprOfSubquery(p, $$, $1, &$2, nullptr)); SETOFF($$); }
| SubSelect SelectStmtLimit                                  { NEED(NewSetOprOfSubquery(p, $$, $1, nullptr, &$2)); SETOFF($$); }
| SubSelect OrderBy SelectStmtLimit                          { NEED(NewSetOprOfSubquery(p, $$, $1, &$2, &$3)); SETOFF($$); }
;

SetOprClauseList:
  SetOprClause
| SetOprClauseList SetOpr SetOprClause  { AppendSetOprClause(p, $$, $1, $2, $3); SETOFF($$); }
;

SetOprClause:
  SelectStmt  { NewSetOprClause(p, $$, $1); SETOFF($$); }
| SubSelect   { NEED(NewSetOprClauseOfSubquery(p, $$, $1)); SETOFF($$); }
;

SetOpr:
  union_ DefaultTrueDistinctOpt  { NewUnionOpr($$, !flagOf($2)); SETOFF($$); }
| except DefaultTrueDistinctOpt  { $$.item = int64_t{flagOf($2) ? ast::Except : ast::ExceptAll}; SETOFF($$); }
| intersect DefaultTrueDistinctOpt  { $$.item = int64_t{flagOf($2) ? ast::Intersect : ast::IntersectAll}; SETOFF($$); }
;

DistinctKwd:
  distinct
;

DistinctOpt:
  all          { $$.item = false; SETOFF($$); }
| DistinctKwd  { $$.item = true; SETOFF($$); }
;

DefaultTrueDistinctOpt:
  %empty       { EMPTY($$); $$.item = true; SETOFF($$); }
| DistinctOpt
;

/* ---- select options ---- */

SelectStmtOpts:
  %empty %prec lowerThanSelectOpt  { EMPTY($$); SETOFF($$); }
| SelectStmtOptsList %prec lowerThanSelectOpt
;

SelectStmtOptsList:
  SelectStmtOpt
| SelectStmtOptsList SelectStmtOpt  { BUILD(MergeSelectOpts(p, $$, $1, $2)); SETOFF($$); }
;

SelectStmtOpt:
  TableOptimizerHints  { $$ = $1; SETOFF($$); }
| DistinctOpt          { NewDistinctOpt($$, flagOf($1)); SETOFF($$); }
| Priority             { NewPriorityOpt($$, $1); SETOFF($$); }
| sqlSmallResult       { NewSelectOpt($$, kOptSmallResult); SETOFF($$); }
| sqlBigResult         { NewSelectOpt($$, kOptBigResult); SETOFF($$); }
| sqlCache             { NewSelectOpt($$, 0); SETOFF($$); }
| sqlNoCache           { NewSelectOpt($$, kOptSQLNoCache); SETOFF($$); }
| sqlCalcFoundRows     { NewSelectOpt($$, kOptCalcFoundRows); SETOFF($$); }
| straightJoin         { NewSelectOpt($$, kOptStraightJoin); SETOFF($$); }
;

TableOptimizerHints:
  hintComment  { NewHintOpt(p, $$, $1); SETOFF($$); }
;

TableOptimizerHintsOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| TableOptimizerHints
;

Priority:
  lowPriority   { $$.item = int64_t{common::dbbase::LowPriority}; SETOFF($$); }
| highPriority  { $$.item = int64_t{common::dbbase::HighPriority}; SETOFF($$); }
| delayed       { $$.item = int64_t{common::dbbase::DelayedPriority}; SETOFF($$); }
;

PriorityOpt:
  %empty  { EMPTY($$); $$.item = int64_t{common::dbbase::NoPriority}; SETOFF($$); }
| Priority
;

IgnoreOptional:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| ignore  { $$.item = true; SETOFF($$); }
;

/* ---- row limits ---- */

SelectStmtLimitOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| SelectStmtLimit
;

SelectStmtLimit:
  limit LimitOption                     { NewLimit(p, $$, &$2, nullptr); SETOFF($$); }
| limit LimitOption ',' LimitOption     { NewLimit(p, $$, &$4, &$2); SETOFF($$); }
| limit LimitOption offset LimitOption  { NewLimit(p, $$, &$2, &$4); SETOFF($$); }
| fetch FirstOrNext FetchFirstOpt RowOrRows only  { NewLimit(p, $$, &$3, nullptr); SETOFF($$); }
;

FetchFirstOpt:
  %empty  { EMPTY($$); NewFetchOneRow(p, $$); SETOFF($$); }
| LimitOption
;

FirstOrNext:
  first
| next
;

RowOrRows:
  row
| rows
;

LimitClause:
  %empty              { EMPTY($$); SETOFF($$); }
| limit LimitOption  { NewLimit(p, $$, &$2, nullptr); SETOFF($$); }
;

LimitOption:
  LengthNum    { NewLengthNum(p, $$, $1); SETOFF($$); }
| paramMarker  { NewParamMarker(p, $$, $1); SETOFF($$); }
;

/* ---- select fields ---- */

FieldList:
  Field                { NewFieldList(p, $$, $1); SETOFF($$); }
| FieldList ',' Field  { AppendFieldList(p, $$, $1, $2, $3); SETOFF($$); }
;

Field:
  '*'                                { NewWildCardField(p, $$, nullptr, nullptr); SETOFF($$); }
| Identifier '.' '*'                 { NewWildCardField(p, $$, nullptr, &$1); SETOFF($$); }
| Identifier '.' Identifier '.' '*'  { NewWildCardField(p, $$, &$1, &$3); SETOFF($$); }
| Expression FieldAsNameOpt          { NewExprField(p, $$, $1, $2); SETOFF($$); }
;

FieldAsNameOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| FieldAsName
;

FieldAsName:
  Identifier        { NewAlias(p, $$, $1); SETOFF($$); }
| as Identifier     { NewAlias(p, $$, $2); SETOFF($$); }
| stringLit         { NewAlias(p, $$, $1); SETOFF($$); }
| as stringLit      { NewAlias(p, $$, $2); SETOFF($$); }
;

WhereClause:
  where Expression  { $$.expr = $2.expr; $$.depth = $2.depth; SETOFF($$); }
;

WhereClauseOptional:
  %empty  { EMPTY($$); SETOFF($$); }
| WhereClause
;

/* ---- table references ---- */

TableName:
  Identifier                 { NewTableName(p, $$, nullptr, $1); SETOFF($$); }
| Identifier '.' Identifier  { NewTableName(p, $$, &$1, $3); SETOFF($$); }
;

TableRefs:
  EscapedTableRef                { NewTableRefs(p, $$, $1); SETOFF($$); }
| TableRefs ',' EscapedTableRef  { BUILD(AppendTableRefs(p, $$, $1, $3)); SETOFF($$); }
;

EscapedTableRef:
  TableRef %prec lowerThanSetKeyword
| '{' Identifier TableRef '}'  { $$ = $3; SETOFF($$); }
;

TableRef:
  TableFactor
| JoinTable
;

TableFactor:
  TableName PartitionNameListOpt TableAsNameOpt AsOfClauseOpt IndexHintListOpt TableSampleOpt
    { NewNamedTableSource(p, $$, $1, $2, $3, $5, $6); SETOFF($$); }
| SubSelect TableAsNameOpt  { NewSubquerySource(p, $$, $1, $2); SETOFF($$); }
| '(' TableRefs ')'         { ParenthesizeTableRefs($$, $2); SETOFF($$); }
;

PartitionNameListOpt:
  %empty                                 { EMPTY($$); SETOFF($$); }
| partition '(' PartitionNameList ')'  { $$.item = $3.item; SETOFF($$); }
;

PartitionNameList:
  Identifier                        { NewIdentList(p, $$, $1); SETOFF($$); }
| PartitionNameList ',' Identifier  { AppendIdentList(p, $$, $1, $3); SETOFF($$); }
;

/* AS OF TIMESTAMP e is read and dropped. */
AsOfClauseOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| asof timestampType Expression  { $$ = yySymType{}; SETOFF($$); }
;

IndexHintListOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| IndexHintList
;

IndexHintList:
  IndexHint
| IndexHintList IndexHint  { AppendIndexHint(p, $$, $1, $2); SETOFF($$); }
;

IndexHint:
  IndexHintType IndexHintScope '(' IndexNameList ')'  { NewIndexHint(p, $$, $1, $2, $4); SETOFF($$); }
;

IndexHintType:
  use KeyOrIndex     { $$.item = int64_t{common::ast::HintUse}; SETOFF($$); }
| ignore KeyOrIndex  { $$.item = int64_t{common::ast::HintIgnore}; SETOFF($$); }
| force KeyOrIndex   { $$.item = int64_t{common::ast::HintForce}; SETOFF($$); }
;

KeyOrIndex:
  key
| index
;

IndexHintScope:
  %empty              { EMPTY($$); $$.item = int64_t{common::ast::HintForScan}; SETOFF($$); }
| forKwd join         { $$.item = int64_t{common::ast::HintForJoin}; SETOFF($$); }
| forKwd order by     { $$.item = int64_t{common::ast::HintForOrderBy}; SETOFF($$); }
| forKwd group by     { $$.item = int64_t{common::ast::HintForGroupBy}; SETOFF($$); }
;

IndexNameList:
  %empty                         { EMPTY($$); SETOFF($$); }
| Identifier                     { NewPlainIdentList(p, $$, $1); SETOFF($$); }
| primary                        { NewPlainIdentList(p, $$, $1); SETOFF($$); }
| IndexNameList ',' Identifier   { BUILD(AppendIndexName(p, $$, $1, $3)); SETOFF($$); }
| IndexNameList ',' primary      { BUILD(AppendIndexName(p, $$, $1, $3)); SETOFF($$); }
;

TableSampleOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| tableSample TableSampleMethodOpt '(' Expression TableSampleUnitOpt ')' RepeatableOpt
    { NewTableSample(p, $$, $2, &$4, $5, $7); SETOFF($$); }
| tableSample TableSampleMethodOpt '(' ')' RepeatableOpt
    { NewTableSample(p, $$, $2, nullptr, yySymType{}, $5); SETOFF($$); }
;

TableSampleMethodOpt:
  %empty  { EMPTY($$); $$.item = int64_t{common::ast::SampleMethodTypeNone}; SETOFF($$); }
| system  { $$.item = int64_t{common::ast::SampleMethodTypeSystem}; SETOFF($$); }
;

TableSampleUnitOpt:
  %empty   { EMPTY($$); $$.item = int64_t{common::ast::SampleClauseUnitTypeDefault}; SETOFF($$); }
| rows     { $$.item = int64_t{common::ast::SampleClauseUnitTypeRow}; SETOFF($$); }
| percent  { $$.item = int64_t{common::ast::SampleClauseUnitTypePercent}; SETOFF($$); }
;

RepeatableOpt:
  %empty                          { EMPTY($$); SETOFF($$); }
| repeatable '(' Expression ')'  { $$.expr = $3.expr; $$.depth = $3.depth; SETOFF($$); }
;

JoinTable:
  TableRef CrossOpt TableRef %prec lowerThanOn      { BUILD(NewCrossJoin(p, $$, $1, $3)); SETOFF($$); }
| TableRef CrossOpt TableRef on Expression               { BUILD(NewJoin(p, $$, $1, $3, ast::CrossJoin, &$5, nullptr, false)); SETOFF($$); }
| TableRef CrossOpt TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $3, ast::CrossJoin, nullptr, &$6, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef on Expression { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), &$7, nullptr, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), nullptr, &$8, false)); SETOFF($$); }
| TableRef natural join TableRef %prec higherThanJoin  { BUILD(NewJoin(p, $$, $1, $4, 0, nullptr, nullptr, true)); SETOFF($$); }
| TableRef natural JoinType OuterOpt join TableRef %prec higherThanJoin
    { BUILD(NewJoin(p, $$, $1, $6, std::get<int64_t>($3.item.v), nullptr, nullptr, true)); SETOFF($$); }
| TableRef straightJoin TableRef %prec higherThanJoin  { BUILD(NewStraightJoin(p, $$, $1, $3, nullptr)); SETOFF($$); }
| TableRef straightJoin TableRef on Expression        { BUILD(NewStraightJoin(p, $$, $1, $3, &$5)); SETOFF($$); }
;

CrossOpt:
  join
| cross join
| inner join
;

OuterOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| outer
;

JoinType:
  left   { $$.item = int64_t{ast::LeftJoin}; SETOFF($$); }
| right  { $$.item = int64_t{ast::RightJoin}; SETOFF($$); }
;

TableAsNameOpt:
  %empty %prec tableRefPriority  { EMPTY($$); SETOFF($$); }
| TableAsName
;

TableAsName:
  Identifier     { NewAlias(p, $$, $1); SETOFF($$); }
| as Identifier  { NewAlias(p, $$, $2); SETOFF($$); }
;

/* ---- INSERT and REPLACE ---- */

InsertIntoStmt:
  insert TableOptimizerHintsOpt PriorityOpt IgnoreOptional IntoOpt TableName PartitionNameListOpt InsertValues OnDuplicateKeyUpdate
    { CompleteInsert(p, $$, $8, $2, $3, $4, $6, $7, $9); SETOFF($$); }
| insert TableOptimizerHintsOpt PriorityOpt IgnoreOptional IntoOpt TableName PartitionNameListOpt InsertValues OnConflictClause
    { CompleteInsert(p, $$, $8, $2, $3, $4, $6, $7, $9); SETOFF($$); }
;

ReplaceIntoStmt:
  replace PriorityOpt IntoOpt TableName PartitionNameListOpt InsertValues
    { CompleteReplace(p, $$, $6, $2, $4, $5); SETOFF($$); }
;

IntoOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| into
;

ValueSym:
  value
| values
;

InsertValues:
  '(' ColumnNameListOpt ')' ValueSym ValuesList  { NewInsertRows(p, $$, &$2, $5); SETOFF($$); }
| '(' ColumnNameListOpt ')' SetOprStmt            { NewInsertQuery(p, $$, &$2, $4); SETOFF($$); }
| '(' ColumnNameListOpt ')' SelectStmt            { NewInsertQuery(p, $$, &$2, $4); SETOFF($$); }
| '(' ColumnNameListOpt ')' SelectStmtWithClause  { NewInsertQuery(p, $$, &$2, $4); SETOFF($$); }
| '(' ColumnNameListOpt ')' SubSelect             { NEED(NewInsertSubquery(p, $$, &$2, $4)); SETOFF($$); }
| ValueSym ValuesList                             { NewInsertRows(p, $$, nullptr, $2); SETOFF($$); }
| SetOprStmt                                      { NewInsertQuery(p, $$, nullptr, $1); SETOFF($$); }
| SelectStmt                                      { NewInsertQuery(p, $$, nullptr, $1); SETOFF($$); }
| SelectStmtWithClause                            { NewInsertQuery(p, $$, nullptr, $1); SETOFF($$); }
| SubSelect                                       { NEED(NewInsertSubquery(p, $$, nullptr, $1)); SETOFF($$); }
| set ColumnSetValueList                          { NewInsertSet(p, $$, $2); SETOFF($$); }
;

ColumnSetValueList:
  %empty                                 { EMPTY($$); NewEmptySetItemList(p, $$); SETOFF($$); }
| Assignment                             { NewSetItemList(p, $$, $1); SETOFF($$); }
| ColumnSetValueList ',' Assignment      { AppendSetItemList(p, $$, $1, $3); SETOFF($$); }
;

ValuesList:
  RowValue                 { NewValuesList(p, $$, $1); SETOFF($$); }
| ValuesList ',' RowValue  { AppendValuesList(p, $$, $1, $3); SETOFF($$); }
;

RowValue:
  '(' ValuesOpt ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

ValuesOpt:
  %empty  { EMPTY($$); NewEmptyColumnList(p, $$); SETOFF($$); }
| Values
;

Values:
  ExprOrDefault             { NewExprList(p, $$, $1); SETOFF($$); }
| Values ',' ExprOrDefault  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

ExprOrDefault:
  Expression
| defaultKwd  { NewDefaultValue(p, $$); SETOFF($$); }
;

OnDuplicateKeyUpdate:
  %empty                                  { EMPTY($$); SETOFF($$); }
| on duplicate key update AssignmentList  { $$.item = $5.item; $$.depth = $5.depth; SETOFF($$); }
;

OnConflictClause:
  on conflict '(' ColumnNameListOpt ')' do_ update set AssignmentList  { NewOnConflict(p, $$, &$4, &$9); SETOFF($$); }
| on conflict '(' ColumnNameListOpt ')' do_ nothing                    { NewOnConflict(p, $$, &$4, nullptr); SETOFF($$); }
| on conflict do_ nothing                                              { NewOnConflict(p, $$, nullptr, nullptr); SETOFF($$); }
;

/* ---- UPDATE ---- */

UpdateStmt:
  UpdateStmtNoWith
| WithClause UpdateStmtNoWith  { AttachDmlWith($$, $1, $2); SETOFF($$); }
;

UpdateStmtNoWith:
  update TableOptimizerHintsOpt PriorityOpt IgnoreOptional TableRef set AssignmentList WhereClauseOptional OrderByOptional LimitClause
    { NewUpdateStmt(p, $$, $2, $3, $4, $5, $7, $8); SetUpdateOrderLimit($$, $9, $10); SETOFF($$); }
| update TableOptimizerHintsOpt PriorityOpt IgnoreOptional TableRefs set AssignmentList WhereClauseOptional
    { NewUpdateStmt(p, $$, $2, $3, $4, $5, $7, $8); SETOFF($$); }
| update TableOptimizerHintsOpt PriorityOpt IgnoreOptional TableRef set AssignmentList from TableRefs WhereClauseOptional returning_clause_optinal
    { NewUpdateStmt(p, $$, $2, $3, $4, $5, $7, $10); SetUpdateFrom(p, $$, $9, $11); SETOFF($$); }
;

Assignment:
  ColumnName eq ExprOrDefault  { BUILD(NewSetItem(p, $$, $1, $3)); SETOFF($$); }
;

AssignmentList:
  Assignment                     { NewSetItemList(p, $$, $1); SETOFF($$); }
| AssignmentList ',' Assignment  { AppendSetItemList(p, $$, $1, $3); SETOFF($$); }
;

returning_clause_optinal:
  %empty  { EMPTY($$); SETOFF($$); }
| returning FieldList  { NewReturningFields(p, $$, $2); SETOFF($$); }
;

/* ---- DELETE ---- */

DeleteFromStmt:
  DeleteWithoutUsingStmt
| DeleteWithUsingStmt
| WithClause DeleteWithoutUsingStmt  { AttachDmlWith($$, $1, $2); SETOFF($$); }
| WithClause DeleteWithUsingStmt     { AttachDmlWith($$, $1, $2); SETOFF($$); }
;

DeleteWithoutUsingStmt:
  deleteKwd TableOptimizerHintsOpt PriorityOpt IgnoreOptional from TableNameOptWild IndexHintListOpt WhereClauseOptional OrderByOptional LimitClause returning_clause_optinal
    { NewSingleDelete(p, $$, $2, $3, $4, $6, $7, $8, $9, $10, $11); SETOFF($$); }
| deleteKwd TableOptimizerHintsOpt PriorityOpt IgnoreOptional TableAliasRefList from TableRefs WhereClauseOptional returning_clause_optinal
    { NewMultiDelete(p, $$, $2, $3, $4, $5, $7, $8, $9, true); SETOFF($$); }
;

DeleteWithUsingStmt:
  deleteKwd TableOptimizerHintsOpt PriorityOpt IgnoreOptional from TableAliasRefList using_ TableRefs WhereClauseOptional returning_clause_optinal
    { NewMultiDelete(p, $$, $2, $3, $4, $6, $8, $9, $10, false); SETOFF($$); }
;

TableAliasRefList:
  TableNameOptWild                        { NewDeleteTargets(p, $$, $1); SETOFF($$); }
| TableAliasRefList ',' TableNameOptWild  { AppendDeleteTarget(p, $$, $1, $3); SETOFF($$); }
;

TableNameOptWild:
  Identifier OptWild PartitionNameListOpt TableAsNameOpt                 { NewDeleteTarget(p, $$, nullptr, $1, $3, $4); SETOFF($$); }
| Identifier '.' Identifier OptWild PartitionNameListOpt TableAsNameOpt  { NewDeleteTarget(p, $$, &$1, $3, $5, $6); SETOFF($$); }
;

OptWild:
  %empty   { EMPTY($$); SETOFF($$); }
| '.' '*'  { $$ = yySymType{}; SETOFF($$); }
;

/* ---- column names and name lists ---- */

ColumnName:
  Identifier                                { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
| Identifier '.' Identifier                 { NewColumn(p, $$, nullptr, &$1, $3, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier  { NewColumn(p, $$, &$1, &$3, $5, false); SETOFF($$); }
;

ColumnNameList:
  ColumnName                     { NewExprList(p, $$, $1); SETOFF($$); }
| ColumnNameList ',' ColumnName  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

ColumnNameListOpt:
  %empty  { EMPTY($$); NewEmptyColumnList(p, $$); SETOFF($$); }
| ColumnNameList
;

IdentListWithParenOpt:
  %empty             { EMPTY($$); SETOFF($$); }
| '(' IdentList ')'  { $$.item = $2.item; SETOFF($$); }
;

IdentList:
  Identifier                { NewPlainIdentList(p, $$, $1); SETOFF($$); }
| IdentList ',' Identifier  { AppendPlainIdentList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- identifiers and the keywords that may stand for one ---- */

Identifier:
  NoDoubleQuotesIdentifier
| doubleQuotesStringLit
;

NoDoubleQuotesIdentifier:
  identifier
| UnReservedKeyword
| NotKeywordToken
| QuorinExtKeyword
;

UnReservedKeyword:
  action
| ascii
| attribute
| attributes
| autoIncrement
| after
| always
| avg
| begin
| bitType
| boolType
| booleanType
| btree
| byteType
| chain
| charsetKwd
| columns
| commit
| compact
| compressed
| consistency
| consistent
| current
| data
| dateType %prec lowerThanStringLit
| datetimeType
| day
| deallocate
| do_
| duplicate
| dynamic
| encryption
| end
| enforced
| engine
| engines
| enum_
| errorKwd
| identSQLErrors
| escape
| execute
| fields
| file
| first
| fixed
| flush
| following
| format
| full
| general
| global
| hash
| hour
| less
| local
| last
| names
| nvarcharType
| offset
| password %prec lowerThanEq
| prepare
| rebuild
| role
| rollback
| session
| signed_
| start
| status
| open
| subpartitions
| subpartition
| tables
| tablespace
| textType
| than
| timeType %prec lowerThanStringLit
| timestampType %prec lowerThanStringLit
| transaction
| truncate
| unbounded
| unknown
| value
| yearType
| mode
| week
| any
| some
| user
| identified
| collation
| comment
| connection
| checksum
| compression
| keyBlockSize
| national
| ncharType
| rowFormat
| quarter
| grants
| delayKeyWrite
| isolation
| jsonType
| repeatable
| respect
| committed
| only
| serial
| serializable
| level
| variables
| sqlCache
| indexes
| sqlNoCache
| disable
| disabled
| enable
| enabled
| reverse
| privileges
| no
| function
| view
| modify
| partitions
| none
| nulls
| super
| exclusive
| rowCount
| coalesce
| month
| process
| microsecond
| minute
| preceding
| query
| savepoint
| second
| separator
| slow
| client
| temporary
| definer
| invoker
| merge
| security
| cascaded
| never
| expire
| account
| member
| memory
| block
| pageSym
| source
| directory
| list
| systemTime
| simple
| remove
| partitioning
| storage
| validation
| without
| exchange
| discard
| unicodeSym
| invisible
| visible
| tp
| nowait
| against
| increment
| minValue
| nomaxvalue
| nominvalue
| nocache
| cache
| cycle
| nocycle
| sequence
| next
| nextval
| lastval
| concurrency
| mb
| online
| checkpoint
| wait
| system
| percent
| resume
| off
| optional
| skip
| locked
| preserve
| reuse
| san
| extended
| help
| uncommitted
| incremental
| cpu
| faultsSym
| passwordLockTime
;

NotKeywordToken:
  addDate
| approxCountDistinct
| approxPercentile
| bitAnd
| bitOr
| bitXor
| cast
| copyKwd
| curTime
| curDate
| dateAdd
| dateSub
| dotType
| extract
| groupConcat
| instant
| internal
| min
| max
| now
| recent
| plan
| position
| predicate
| strict
| subDate
| substring
| sum
| stddevPop
| stddevSamp
| stop
| varPop
| varSamp
| target
| timestampAdd
| timestampDiff
| top
| trim
| bound
| exact
| strong
| jsonObjectAgg
| jsonArrayagg
| verboseType
| constraints
| briefType
| std
| stddev
| variance
;

QuorinExtKeyword:
  admin
| cancel
| cardinality
| ddl
| dependency
| depth
| statistics
| stats
| width
| reset
| veza
;

%%

namespace quorin::mysql_parser::mysql_parser_todo_del {

void Grammar::error(const std::string&) { SyntaxError(p); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
