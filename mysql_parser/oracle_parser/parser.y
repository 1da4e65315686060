/* The MySQL grammar.
 *
 * Engine rules every rule keeps:
 *  - the value type is the shared yySymType; a rule without an action passes
 *    its first symbol's whole value on;
 *  - the look-ahead is read before every reduction (default reductions only
 *    in the accepting state), so an action sees the token after its phrase;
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
%define api.namespace {quorin::mysql_parser::oracle_parser}
%define api.parser.class {Grammar}
%define api.value.type {::quorin::common::lexer::yySymType}
%define lr.default-reduction accepting
%parse-param {Parser& p}
%lex-param {Parser& p}
%expect 0

%code requires {
#include "common/lexer/sym_type.h"
namespace quorin::mysql_parser::oracle_parser {
class Parser;
}
}

%code {
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_tables.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/query_clauses.h"
#include "mysql_parser/oracle_parser/ast/time_unit.h"
#include "mysql_parser/oracle_parser/builders.h"
#include "mysql_parser/oracle_parser/builders_accounts.h"
#include "mysql_parser/oracle_parser/builders_admin.h"
#include "mysql_parser/oracle_parser/builders_calls.h"
#include "mysql_parser/oracle_parser/builders_ddl.h"
#include "mysql_parser/oracle_parser/builders_dml.h"
#include "mysql_parser/oracle_parser/builders_query.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser

// An empty rule's value: nothing, at the look-ahead token's offset.
#define EMPTY(v) ((v) = yySymType{}, (v).offset = yyla.value.offset)
#define SETOFF(v) SetOffset(p, (v))
// A builder that answers false has recorded its error.
#define BUILD(x) do { if (!(x)) YYABORT; } while (0)
// A form whose node could not be built ends the parse with ErrSyntax.
#define NEED(x) do { if (!(x)) { NoNodeToBuild(p); YYABORT; } } while (0)
}

/* Tokens the scanner makes itself, with the numbers messages print. */
%token identifier 57346
%token asof 57347
%token toTimestamp 57348
%token memberof 57349
%token underscoreCS 57350
%token stringLit 57351
%token doubleQuotesStringLit 57352
%token singleAtIdentifier 57353
%token singleColonIdentifier 57354
%token doubleAtIdentifier 57355
%token invalid 57356
%token hintComment 57357
%token andand 57358
%token pipes 57359
%token pipesAsOr 57765
%token floatLit 57951
%token decLit 57952
%token intLit 57953
%token hexLit 57954
%token bitLit 57955
%token andnot 57956
%token assignmentEq 57957
%token eq 57958
%token ge 57959
%token le 57960
%token jss 57961
%token juss 57962
%token lsh 57963
%token neq 57964
%token neqSynonym 57965
%token paramMarker 57966
%token rsh 57967
%token doubleColon 57968
%token dotDot 57969
%token not2 57970
%token null 57502
/* Keywords, built-in function names and window-function words. */
%token account action add addDate admin after AGGREGATE algorithm all alter always analyze and_ any
%token approxCountDistinct approxPercentile array as asc ascii authId autoIncrement avg avgRowLength
%token backend before begin between bigIntType binaryType binaryDouble binaryFloat binaryInteger
%token bitType bitmap bitAnd bitOr bitXor blobType block body boolType booleanType both bound btree
%token bulk by byteType cache call cancel cascade cascaded caseKwd cast chain change charType
%token character charsetKwd check checksum client close coalesce collate collation collect column
%token columns comment commit committed compact compile compress compressed compression concurrency
%token connect connection consistency consistent constraint constraints continueKwd convert copyKwd
%token create cross curDate current currentDate currentRole currentTime currentTs currentUser cursor
%token curTime cycle data database databases dateType datetimeType dateAdd dateSub day dayHour
%token dayMicrosecond dayMinute daySecond ddl decType decimalType defaultKwd deferred define definer
%token delayed delayKeyWrite deleteKwd dependency depth desc describe deterministic digest directory
%token disable disabled discard distinct div do_ dotType doubleType drop dual duplicate dynamic each
%token editionable editioning elseKwd elseIfKwd enable enabled enclosed encryption end enforced
%token engine enum_ epoch errorKwd identSQLErrors escape escaped event events evolve exact except
%token exchange exclusive execute exists exit expansion expire explain extend extended extract
%token falseKwd fetch fields file first fixed floatType flush following forKwd force foreign format
%token from full fulltext function general generated global gotoWord grant grants group groupConcat
%token hash having highPriority hosts hour hourMicrosecond hourMinute hourSecond identified identity ifKwd ignore
%token immediate in increment index indexes initial inner insert instant intType int1Type int2Type
%token int3Type int4Type int8Type integerType internal intersect interval intervalYear2MonthType
%token into invalidation invisible is isolation join jsonType jsonArrayagg jsonObject jsonObjectAgg
%token keep key keys kill last lastval leading left less level like limit linear lines list local
%token localTime localTs lock locked long_ longblobType longtextType loop lowPriority matched max
%token maxValue mb median mediumblobType mediumIntType mediumtextType member merge metadata
%token microsecond min minus minute minuteMicrosecond minuteSecond minValue mode modify month move
%token names national natural ncharType never next no nocache nocompress nocycle noforce nologging
%token nomaxvalue nominvalue none noneditionable noorder not_ now nowait nulls numberType
%token numericType nvarcharType object of off offset on online only open optimize option optional
%token optionally or_ order others out outer outfile overflow pageSym parser partition partitioning
%token partitions password percent pivot plan planCache plsInteger position preceding precisionType
%token prepare preserve primary prior private_ privileges procedure process public_ purge quarter
%token query quick rangeKwd read realType rebuild recent record recursive recycle redundant ref
%token references regexpKwd release remove rename repeat repeatable replace reset respect restrict
%token resume returnx returning reuse reverse revoke right rlike role rollback row rows rowtype
%token rowCount rowFormat savepoint scale schema second secondMicrosecond security selectKwd
%token separator sequence serial serializable serveroutput session set setval share shared sharing
%token show signed_ simple skip slow smallIntType some source split spool sql sqlBigResult
%token sqlBufferResult sqlCache sqlCalcFoundRows sqlNoCache sqlSmallResult
%token start starting static_ stats status stddevPop stddev stddevSamp stop storage straightJoin
%token strict plsqlString strong subDate subject subpartition subpartitions substring subType sum
%token super sysdate system systemTime systimeStamp tableKwd tables tablespace target temporary
%token terminated textType than then timeType timestampType timestampAdd timestampDiff tinyblobType
%token tinyIntType tinytextType to top trace trailing transaction trigger triggers trim trueKwd
%token truncate tp unbounded undefined unicodeSym union_ unique unknown unlock unpivot unsigned_
%token unusable update usable usage use user using_ utcDate utcTime utcTimestamp validation value
%token values varbinaryType varcharType varcharacter variables variance varray varying varPop
%token varSamp verboseType view visible wait warnings week when where while_ width with within
%token without wmConcat write xor_ yearType yearMonth zerofill zone builtinApproxCountDistinct
%token builtinApproxPercentile builtinBitAnd builtinBitOr builtinBitXor builtinCast builtinCount
%token builtinCurDate builtinCurTime builtinDateAdd builtinDateSub builtinExtract builtinGroupConcat
%token builtinMax builtinSubstring builtinMin builtinNow builtinPosition builtinStddevPop
%token builtinStddev builtinStddevSamp builtinSum builtinSysDate builtinTranslate builtinTrim
%token builtinVariance builtinVarPop builtinVarSamp cumeDist denseRank listagg firstValue groups lag
%token lastValue lead nthValue ntile over percentRank percentileDisc percentileCont rank rowNumber
%token window

/* Operator precedence, loosest first: OR, then XOR, then AND. */
%left pipesAsOr or_
%left xor_
%left andand and_
%precedence not_
%right assignmentEq
%left '|'
%left '&'
%left lsh rsh
%left '-' '+' pipes
%left '*' '/' '%' div
%left '^'
/* SQL_CACHE, SQL_NO_CACHE and SQL_BUFFER_RESULT after SELECT or its options
   are options. */
%precedence lowerThanSelectOpt
%precedence sqlCache sqlNoCache sqlBufferResult
/* An empty ESCAPE clause gives way to a written one. */
%precedence lowerThanEscape
%precedence escape
/* Joins: after a table, NATURAL (also right after AS) is the table's alias;
   the comma binds weakest; a join that has its ON condition, a NATURAL
   join and a STRAIGHT_JOIN associate left; the right side of CROSS JOIN, or
   of a JOIN still waiting for ON, extends over the joins that follow. */
%precedence tableRefPriority
%precedence join inner cross left right full natural straightJoin
/* In UPDATE, SET after the first table reference belongs to the
   single-table form; INTO after a select list (and its HAVING clause)
   starts that SELECT's INTO list. */
%precedence lowerThanSetKeyword
%precedence set
%precedence lowerThanIntoKeyword
%precedence into
%precedence higherThanJoin
/* In FROM, a subquery followed by ")" closes the parenthesis around it
   before it becomes a table; in an expression, ((SELECT 1)) is a subquery
   inside a parenthesised expression. A table name followed by PARTITION
   takes its partition clause. */
%precedence ')'
%precedence higherThanParen
%precedence lowerThanPartition
%precedence partition
/* PARTITION and GROUPS right
   after a window's "(" start its details, never an existing window's name;
   the `::` cast binds looser than the prefix operators; "(" after CREATE
   TABLE's name starts the element list, after PARTITION BY's method its
   definitions. */
%precedence lowerThanCreateTableSelect
%precedence '('
%precedence groups
%precedence emptyWindowPart
%precedence doubleColon
%precedence neg
/* Schema statements: UNIQUE before KEY is one option; ON after a reference
   continues it. */
%precedence lowerThanKey
%precedence key
%precedence lowerThanOn
%precedence on
/* FUNCTION right after GRANT ... ON or REVOKE ... ON is the object type. */
%precedence lowerThanFunction
%precedence function
/* In ALTER TABLE a comma ends a table-option specification and a partition
   name list. */
%precedence lowerThanComma
%precedence ','
%precedence higherThanComma

%%

/* ---- statement list and dispatch ---- */

Start:
  StatementList
;

StatementList:
  Statement                    { AppendStatementWithFollowUp(p, $1); SETOFF($$); }
| StatementList ';' Statement  { AppendStatementWithFollowUp(p, $3); SETOFF($$); }
;

Statement:
  EmptyStmt
| BeginTransactionStmt
| AlterIndexStmt
| AlterTableStmt
| AlterUserStmt
| CallStmt
| CommentStmt
| CommitStmt
| CreateDatabaseStmt
| CreateRoleStmt
| CreateIndexStmt
| CreateTableStmt
| CreateUserStmt
| CreateViewStmt
| DeleteFromStmt
| DoStmt
| DropDatabaseStmt
| DropIndexStmt
| DropRoleStmt
| DropTableStmt
| DropUserStmt
| DropViewStmt
| ExplainStmt
| FlushStmt
| GrantRoleStmt
| GrantStmt
| InsertIntoStmt
| LockTableStmt
| LockTablesStmt
| MergeStmt
| OptimizeTableStmt
| PreparedStmt
| ReleaseSavepointStmt
| RenameTableStmt
| ReplaceIntoStmt
| RevokeRoleStmt
| RevokeStmt
| RollbackStmt
| SavepointStmt
| SelectStmt
| SelectStmtWithClause
| SetDefaultRoleStmt
| SetRoleStmt
| SetStmt
| SetOprStmt
| ShowStmt
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
| TruncateTableStmt
| UnlockTablesStmt
| UpdateStmt
| UseStmt
;

ExplainableStmt:
  DeleteFromStmt
| UpdateStmt
| InsertIntoStmt
| SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

EmptyStmt:
  %empty  { EMPTY($$); SETOFF($$); }
;

/* ---- transactions, savepoints, PREPARE ---- */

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
  rollback                           { $$.statement = NewRollbackStmt(p, false, {}); SETOFF($$); }
| rollback to Identifier             { $$.statement = NewRollbackStmt(p, false, $3.ident); SETOFF($$); }
| rollback to savepoint Identifier   { $$.statement = NewRollbackStmt(p, true, $4.ident); SETOFF($$); }
;

SavepointStmt:
  savepoint Identifier  { $$.statement = NewSavepointStmt(p, $2.ident); SETOFF($$); }
;

ReleaseSavepointStmt:
  release savepoint Identifier  { $$.statement = NewReleaseSavepointStmt(p, $3.ident); SETOFF($$); }
;

PreparedStmt:
  prepare Identifier from PrepareSQL  { $$.statement = NewPrepareStmt(p, $2.ident, $4); SETOFF($$); }
;

PrepareSQL:
  stringLit  { $$.item = common::valueop::Value($1.ident); SETOFF($$); }
;

/* ---- DO and EXPLAIN ---- */

DoStmt:
  do_ ExpressionList  { NewDoStmt(p, $$, $2); SETOFF($$); }
;

ExplainSym:
  explain
| describe
| desc
;

ExplainStmt:
  ExplainSym ExplainableStmt                            { NewExplainStmt(p, $$, $2, "row"); SETOFF($$); }
| ExplainSym format eq stringLit ExplainableStmt         { NewExplainStmt(p, $$, $5, $4.ident); SETOFF($$); }
| ExplainSym format eq ExplainFormatType ExplainableStmt { NewExplainStmt(p, $$, $5, $4.ident); SETOFF($$); }
;

ExplainFormatType:
  jsonType
;

/* ---- SHOW, FLUSH and CALL ---- */

ShowStmt:
  show ShowTargetFilterable  { $$ = $2; SETOFF($$); }
;

ShowTargetFilterable:
  OptFull tables OptFromDatabase WhereClauseOptional  { NewShowTables(p, $$, $1, $3, $4); SETOFF($$); }
;

OptFull:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| full    { $$.item = true; SETOFF($$); }
;

OptFromDatabase:
  %empty       { EMPTY($$); $$.ident = ""; SETOFF($$); }
| from DBName  { $$.ident = $2.ident; SETOFF($$); }
;

FlushStmt:
  flush FlushOption  { $$ = $2; SETOFF($$); }
;

FlushOption:
  privileges  { NewFlushPrivileges(p, $$); SETOFF($$); }
;

CallStmt:
  call ProcedureCall  { NewCallStmt(p, $$, $2); SETOFF($$); }
;

/* Unqualified, the name is a plain identifier token. */
ProcedureCall:
  identifier                                           { NewProcedureCall(p, $$, nullptr, $1, nullptr); SETOFF($$); }
| Identifier '.' Identifier                            { NewProcedureCall(p, $$, &$1, $3, nullptr); SETOFF($$); }
| identifier '(' ExpressionListOpt ')'                 { NewProcedureCall(p, $$, nullptr, $1, &$3); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'  { NewProcedureCall(p, $$, &$1, $3, &$5); SETOFF($$); }
;

/* ---- table locks ---- */

LockTablesStmt:
  lock tables TableLockList  { NewLockTablesStmt(p, $$, $3); SETOFF($$); }
;

TableLockList:
  TableLock
| TableLockList ',' TableLock  { AppendTableLock(p, $$, $1, $3); SETOFF($$); }
;

TableLock:
  TableName LockType  { NewTableLock(p, $$, $1, $2); SETOFF($$); }
;

LockType:
  read   { $$.item = int64_t{ast::TableLockRead}; SETOFF($$); }
| write  { $$.item = int64_t{ast::TableLockWrite}; SETOFF($$); }
;

LockTableStmt:
  lock TableOptimizerHintsOpt tableKwd LockTableList in LockMode mode WaitOrNotOpt
    { NewLockTableStmt(p, $$, $2, $4, $6, $8); SETOFF($$); }
;

LockTableList:
  TableName                    { NewLockTableList(p, $$, nullptr, $1); SETOFF($$); }
| LockTableList ',' TableName  { NewLockTableList(p, $$, &$1, $3); SETOFF($$); }
;

LockMode:
  row share            { $$.item = int64_t{ast::LockTableRowShare}; SETOFF($$); }
| row exclusive        { $$.item = int64_t{ast::LockTableRowExclusive}; SETOFF($$); }
| share update         { $$.item = int64_t{ast::LockTableShareUpdate}; SETOFF($$); }
| share                { $$.item = int64_t{ast::LockTableShare}; SETOFF($$); }
| share row exclusive  { $$.item = int64_t{ast::LockTableShareRowExclusive}; SETOFF($$); }
| exclusive            { $$.item = int64_t{ast::LockTableExclusive}; SETOFF($$); }
;

/* The clause is there also when nothing is written. */
WaitOrNotOpt:
  %empty    { EMPTY($$); NewWaitClause(p, $$, ast::WaitOrNowaitNone, nullptr); SETOFF($$); }
| nowait    { NewWaitClause(p, $$, ast::WaitOrNowaitNowait, nullptr); SETOFF($$); }
| wait NUM  { NewWaitClause(p, $$, ast::WaitOrNowaitWait, &$2); SETOFF($$); }
;

UnlockTablesStmt:
  unlock TablesTerminalSym  { NewUnlockTablesStmt(p, $$); SETOFF($$); }
;

TablesTerminalSym:
  tables
| tableKwd
;

/* ---- ALTER INDEX ---- */

AlterIndexStmt:
  alter TableOptimizerHintsOpt index Identifier rename to Identifier
    { NewAlterIndexStmt(p, $$, $2, nullptr, $4, &$7, nullptr); SETOFF($$); }
| alter TableOptimizerHintsOpt index Identifier '.' Identifier rename to Identifier
    { NewAlterIndexStmt(p, $$, $2, &$4, $6, &$9, nullptr); SETOFF($$); }
| alter TableOptimizerHintsOpt index Identifier AlterIndexOption
    { NewAlterIndexStmt(p, $$, $2, nullptr, $4, nullptr, &$5); SETOFF($$); }
| alter TableOptimizerHintsOpt index Identifier '.' Identifier AlterIndexOption
    { NewAlterIndexStmt(p, $$, $2, &$4, $6, nullptr, &$7); SETOFF($$); }
;

AlterIndexOption:
  compile    { $$.item = int64_t{ast::AlterOptionTypeCompile}; SETOFF($$); }
| enable     { $$.item = int64_t{ast::AlterOptionTypeEnable}; SETOFF($$); }
| disable    { $$.item = int64_t{ast::AlterOptionTypeDisable}; SETOFF($$); }
| visible    { $$.item = int64_t{ast::AlterOptionTypeVisible}; SETOFF($$); }
| invisible  { $$.item = int64_t{ast::AlterOptionTypeInvisible}; SETOFF($$); }
;

/* ---- numbers ---- */

NUM:
  intLit
;

LengthNum:
  NUM  { LengthNumOf($$, $1); SETOFF($$); }
;

/* ---- expressions and predicates ---- */

Expression:
  Expression logOr Expression %prec or_     { BUILD(NewLogicOr(p, $$, $1, $3)); SETOFF($$); }
| Expression xor_ Expression                { BUILD(NewBinary(p, $$, opcode::LogicXor, $1, $3)); SETOFF($$); }
| Expression logAnd Expression %prec and_   { BUILD(NewBinary(p, $$, opcode::LogicAnd, $1, $3)); SETOFF($$); }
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
  BoolPri IsOrNotOp null                         { BUILD(NewIsNull(p, $$, $1, $2)); SETOFF($$); }
| BoolPri CompareOp PredicateExpr %prec eq       { BUILD(NewCompare(p, $$, $1, $2, $3)); SETOFF($$); }
| BoolPri CompareOp AnyOrAll SubSelect %prec eq  { BUILD(NewCompareSubquery(p, $$, $1, $2, $3, $4)); SETOFF($$); }
| PredicateExpr
;

AnyOrAll:
  any   { $$.item = false; SETOFF($$); }
| some  { $$.item = false; SETOFF($$); }
| all   { $$.item = true; SETOFF($$); }
;

CompareOp:
  ge          { $$.item = int64_t{opcode::GE}; SETOFF($$); }
| '>'         { $$.item = int64_t{opcode::GT}; SETOFF($$); }
| le          { $$.item = int64_t{opcode::LE}; SETOFF($$); }
| '<'         { $$.item = int64_t{opcode::LT}; SETOFF($$); }
| neq         { $$.item = int64_t{opcode::NE}; SETOFF($$); }
| neqSynonym  { $$.item = int64_t{opcode::NE}; SETOFF($$); }
| eq          { $$.item = int64_t{opcode::EQ}; SETOFF($$); }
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
  BitExpr InOrNotOp '(' ExpressionList ')'            { BUILD(NewInList(p, $$, $1, $2, $4)); SETOFF($$); }
| BitExpr InOrNotOp SubSelect                         { BUILD(NewInSubquery(p, $$, $1, $2, $3)); SETOFF($$); }
| BitExpr BetweenOrNotOp BitExpr and_ PredicateExpr   { BUILD(NewBetween(p, $$, $1, $2, $3, $5)); SETOFF($$); }
| BitExpr LikeOrNotOp BitExpr LikeEscapeOpt           { BUILD(NewLike(p, $$, $1, $2, $3, $4)); SETOFF($$); }
| BitExpr RegexpOrNotOp BitExpr                       { BUILD(NewRegexp(p, $$, $1, $2, $3)); SETOFF($$); }
| BitExpr memberof '(' BitExpr ')'                    { BUILD(NewMemberOf(p, $$, $1, $4)); SETOFF($$); }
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
  BitExpr '|' BitExpr           { BUILD(NewBinary(p, $$, opcode::Or, $1, $3)); SETOFF($$); }
| BitExpr '&' BitExpr           { BUILD(NewBinary(p, $$, opcode::And, $1, $3)); SETOFF($$); }
| BitExpr lsh BitExpr           { BUILD(NewBinary(p, $$, opcode::LeftShift, $1, $3)); SETOFF($$); }
| BitExpr rsh BitExpr           { BUILD(NewBinary(p, $$, opcode::RightShift, $1, $3)); SETOFF($$); }
| BitExpr '+' BitExpr           { BUILD(NewBinary(p, $$, opcode::Plus, $1, $3)); SETOFF($$); }
| BitExpr '-' BitExpr           { BUILD(NewBinary(p, $$, opcode::Minus, $1, $3)); SETOFF($$); }
| BitExpr '+' interval Expression TimeUnit %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_ADD", $1, $4, $5)); SETOFF($$); }
| BitExpr '-' interval Expression TimeUnit %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_SUB", $1, $4, $5)); SETOFF($$); }
| interval Expression TimeUnit '+' BitExpr %prec '+'
    { BUILD(NewDateArith(p, $$, "DATE_ADD", $5, $2, $3)); SETOFF($$); }
| BitExpr '*' BitExpr           { BUILD(NewBinary(p, $$, opcode::Mul, $1, $3)); SETOFF($$); }
| BitExpr '/' BitExpr           { BUILD(NewBinary(p, $$, opcode::Div, $1, $3)); SETOFF($$); }
| BitExpr '%' BitExpr           { BUILD(NewBinary(p, $$, opcode::Mod, $1, $3)); SETOFF($$); }
| BitExpr div BitExpr           { BUILD(NewBinary(p, $$, opcode::IntDiv, $1, $3)); SETOFF($$); }
| BitExpr '^' BitExpr           { BUILD(NewBinary(p, $$, opcode::Xor, $1, $3)); SETOFF($$); }
| BitExpr pipes BitExpr         { BUILD(NewBinary(p, $$, opcode::Pipes, $1, $3)); SETOFF($$); }
| BitExpr assignmentEq BitExpr  { BUILD(NewBinary(p, $$, opcode::AssignmentEq, $1, $3)); SETOFF($$); }
| SimpleExpr
;

SimpleIdent:
  Identifier                                            { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
| Identifier '.' Identifier                             { NewColumn(p, $$, nullptr, &$1, $3, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier              { NewColumn(p, $$, &$1, &$3, $5, false); SETOFF($$); }
| Identifier '.' Identifier '(' '+' ')'                 { NewColumn(p, $$, nullptr, &$1, $3, true); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier '(' '+' ')'  { NewColumn(p, $$, &$1, &$3, $5, true); SETOFF($$); }
;

SimpleExpr:
  SimpleIdent
| Literal
| UserVariable
| BindVariable
| paramMarker                                 { NewParamMarker(p, $$, $1); SETOFF($$); }
| '!' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, opcode::Not2, $2)); SETOFF($$); }
| '~' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, opcode::BitNeg, $2)); SETOFF($$); }
| '-' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, opcode::Minus, $2)); SETOFF($$); }
| '+' SimpleExpr %prec neg                    { BUILD(NewUnary(p, $$, opcode::Plus, $2)); SETOFF($$); }
| not2 SimpleExpr %prec neg                   { BUILD(NewUnary(p, $$, opcode::Not2, $2)); SETOFF($$); }
| '(' Expression ')'                          { BUILD(NewParentheses(p, $$, $2, $3)); SETOFF($$); }
| '(' ExpressionList ',' Expression ')'       { BUILD(NewRow(p, $$, $2, $4)); SETOFF($$); }
| row '(' ExpressionList ',' Expression ')'   { BUILD(NewRow(p, $$, $3, $5)); SETOFF($$); }
| SubSelect %prec higherThanParen
| exists SubSelect                            { BUILD(NewExists(p, $$, $2)); SETOFF($$); }
| prior SimpleIdent                           { BUILD(NewPrior(p, $$, $2)); SETOFF($$); }
| '{' Identifier Expression '}'               { BUILD(NewEscapeLiteral(p, $$, $2, $3)); SETOFF($$); }
| defaultKwd '(' SimpleIdent ')'              { BUILD(NewDefaultOf(p, $$, $3)); SETOFF($$); }
| values '(' SimpleIdent ')'                  { BUILD(NewValuesOf(p, $$, $3)); SETOFF($$); }
| SimpleIdent jss stringLit                   { BUILD(NewJsonPath(p, $$, $1, $3, false)); SETOFF($$); }
| SimpleIdent juss stringLit                  { BUILD(NewJsonPath(p, $$, $1, $3, true)); SETOFF($$); }
| FunctionCallKeyword
| FunctionCallNonKeyword
| FunctionCallGeneric
| IntervalTimeExpr
| SumExpr
| WindowFuncCall
| SimpleExpr doubleColon DoubleColonType                { BUILD(NewDoubleColonCast(p, $$, $1, $3)); SETOFF($$); }
| builtinCast '(' Expression as CastType ')'            { BUILD(NewCast(p, $$, $3, $5)); SETOFF($$); }
| caseKwd ExpressionOpt WhenClauseList ElseOpt end      { BUILD(NewCase(p, $$, $2, $3, $4)); SETOFF($$); }
| convert '(' Expression ',' CastType ')'               { BUILD(NewConvert(p, $$, $1, $3, &$5, nullptr)); SETOFF($$); }
| convert '(' Expression ',' CastType ',' CastType ')'  { BUILD(NewConvert(p, $$, $1, $3, &$5, &$7)); SETOFF($$); }
| convert '(' Expression using_ CharsetName ')'         { BUILD(NewConvertUsing(p, $$, $1, $3, $5)); SETOFF($$); }
;

UserVariable:
  singleAtIdentifier  { NewVariable(p, $$, $1, '@'); SETOFF($$); }
;

BindVariable:
  singleColonIdentifier  { NewVariable(p, $$, $1, ':'); SETOFF($$); }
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
| epoch              { $$.item = int64_t{ast::TimeUnitEpoch}; SETOFF($$); }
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
| StringLiteral
| underscoreCS stringLit  { BUILD(NewIntroducerLiteral(p, $$, $1, $2, true)); SETOFF($$); }
| underscoreCS hexLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
| underscoreCS bitLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
;

StringLiteral:
  stringLit                { NewStringLiteral(p, $$, $1); SETOFF($$); }
| StringLiteral stringLit  { JoinStringLiteral(p, $$, $1, $2); SETOFF($$); }
;

/* ---- ORDER BY and GROUP BY ---- */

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
  Expression OrderByNullOptional        { NewByItem(p, $$, $1, nullptr, $2); SETOFF($$); }
| Expression Order OrderByNullOptional  { NewByItem(p, $$, $1, &$2, $3); SETOFF($$); }
;

Order:
  asc   { $$.item = false; SETOFF($$); }
| desc  { $$.item = true; SETOFF($$); }
;

OrderByNullOptional:
  %empty       { EMPTY($$); $$.item = int64_t{ast::OrderByNullOptionNone}; SETOFF($$); }
| nulls first  { $$.item = int64_t{ast::OrderByNullOptionFirst}; SETOFF($$); }
| nulls last   { $$.item = int64_t{ast::OrderByNullOptionLast}; SETOFF($$); }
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
  selectKwd SelectStmtOpts FieldList HavingClause %prec lowerThanIntoKeyword
    { NewSelectBasic(p, $$, $2, $3, $4); SETOFF($$); }
| selectKwd SelectStmtOpts FieldList HavingClause into_clause
    { NewSelectBasic(p, $$, $2, $3, $4); SetIntoClause(p, $$, $5); SETOFF($$); }
;

into_clause:
  into FieldList  { NewIntoClause(p, $$, true, $2); SETOFF($$); }
;

SelectStmtFromTable:
  SelectStmtBasic from TableRefs WhereClauseOptional SelectStmtGroup HavingClause WindowClauseOptional
    { SetSelectFrom(p, $$, $2, $3, $4, yySymType{}, $5, $6); SetWindowSpecs(p, $$, $7); SETOFF($$); }
;

SelectStmt:
  SelectStmtBasic WhereClauseOptional SelectStmtGroup OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { SetSelectWhereGroup(p, $$, $2, $3, $4, $5, $6, $7, yyla.value); SetSelectTail(p, $$, $4, $5, $6, $7); SETOFF($$); }
| SelectStmtFromTable OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { SetSelectTail(p, $$, $2, $3, $4, $5); SETOFF($$); }
| tableKwd TableName OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { NewTableQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, $6); SETOFF($$); }
| values ValuesStmtList OrderByOptional SelectStmtLimitOpt SelectLockOpt SelectStmtIntoOption
    { NewValuesQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, $6); SETOFF($$); }
;

SelectStmtIntoOption:
  %empty                               { EMPTY($$); SETOFF($$); }
| into outfile stringLit Fields Lines  { NewIntoOutfile(p, $$, $3, $4, $5); SETOFF($$); }
;

/* FIELDS and LINES of INTO OUTFILE: absent, they hold the defaults. */
Fields:
  %empty                         { EMPTY($$); NewFields(p, $$, nullptr); SETOFF($$); }
| FieldsOrColumns FieldItemList  { $$ = $2; SETOFF($$); }
;

FieldItemList:
  FieldItem                { NewFields(p, $$, &$1); SETOFF($$); }
| FieldItemList FieldItem  { AppendFieldItem($$, $1, $2); SETOFF($$); }
;

FieldItem:
  terminated by FieldTerminator             { BUILD(NewFieldItem(p, $$, Terminated, $3, false)); SETOFF($$); }
| optionally enclosed by FieldTerminator    { BUILD(NewFieldItem(p, $$, Enclosed, $4, true)); SETOFF($$); }
| enclosed by FieldTerminator               { BUILD(NewFieldItem(p, $$, Enclosed, $3, false)); SETOFF($$); }
| escaped by FieldTerminator                { BUILD(NewFieldItem(p, $$, Escaped, $3, false)); SETOFF($$); }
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
  %empty                         { EMPTY($$); $$.ident = ""; SETOFF($$); }
| starting by FieldTerminator    { $$.ident = $3.ident; SETOFF($$); }
;

LinesTerminated:
  %empty                         { EMPTY($$); $$.ident = "\n"; SETOFF($$); }
| terminated by FieldTerminator  { $$.ident = $3.ident; SETOFF($$); }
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
  Identifier IdentListWithParenOpt as SubSelect  { BUILD(NewCommonTableExpr(p, $$, $1, $2, $4)); SETOFF($$); }
| Identifier IdentListWithParenOpt as '(' UpdateStmtNoWith ')'
    { NewUpdateTableExpr(p, $$, $1, $2, $5, $6); SETOFF($$); }
;

IdentListWithParenOpt:
  %empty             { EMPTY($$); SETOFF($$); }
| '(' IdentList ')'  { $$.item = $2.item; SETOFF($$); }
;

IdentList:
  Identifier                { NewIdentList(p, $$, $1); SETOFF($$); }
| IdentList ',' Identifier  { AppendIdentList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- subqueries, locking and set operations ---- */

SubSelect:
  '(' SelectStmt ')'            { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SetOprStmt ')'            { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SelectStmtWithClause ')'  { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SubSelect ')'             { BUILD(RewrapSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' DeleteFromStmt ')'        { BUILD(NewSubquery(p, $$, $2, $3)); SETOFF($$); }
;

SelectLockOpt:
  %empty                                  { EMPTY($$); SETOFF($$); }
| forKwd update OfTablesOpt               { NewLockInfo(p, $$, ast::SelectLockForUpdate, $3, nullptr); SETOFF($$); }
| forKwd share OfTablesOpt                { NewLockInfo(p, $$, ast::SelectLockForShare, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt nowait        { NewLockInfo(p, $$, ast::SelectLockForUpdateNoWait, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt wait NUM      { NewLockInfo(p, $$, ast::SelectLockForUpdateWaitN, $3, &$5); SETOFF($$); }
| forKwd share OfTablesOpt nowait         { NewLockInfo(p, $$, ast::SelectLockForShareNoWait, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt skip locked   { NewLockInfo(p, $$, ast::SelectLockForUpdateSkipLocked, $3, nullptr); SETOFF($$); }
| forKwd share OfTablesOpt skip locked    { NewLockInfo(p, $$, ast::SelectLockForShareSkipLocked, $3, nullptr); SETOFF($$); }
| lock in share mode                      { NewLockInfo(p, $$, ast::SelectLockForShare, yySymType{}, nullptr); SETOFF($$); }
;

OfTablesOpt:
  %empty            { EMPTY($$); SETOFF($$); }
| of TableNameList  { $$.item = $2.item; SETOFF($$); }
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
| intersect                      { $$.item = int64_t{ast::Intersect}; SETOFF($$); }
| minus                          { $$.item = int64_t{ast::SetOprMinus}; SETOFF($$); }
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
| highPriority         { $$.item = int64_t{common::dbbase::HighPriority}; NewPriorityOpt($$, $$); SETOFF($$); }
| sqlCache             { NewSelectOpt($$, 0); SETOFF($$); }
| sqlNoCache           { NewSelectOpt($$, kOptSQLNoCache); SETOFF($$); }
| sqlSmallResult       { NewSelectOpt($$, kOptSmallResult); SETOFF($$); }
| sqlBigResult         { NewSelectOpt($$, kOptBigResult); SETOFF($$); }
| sqlBufferResult      { NewSelectOpt($$, kOptBufferResult); SETOFF($$); }
| sqlCalcFoundRows     { NewSelectOpt($$, kOptCalcFoundRows); SETOFF($$); }
| straightJoin         { NewSelectOpt($$, kOptStraightJoin); SETOFF($$); }
;

TableOptimizerHints:
  hintComment  { NewHintOpt(p, $$, $1); SETOFF($$); }
;

Priority:
  lowPriority  { $$.item = int64_t{common::dbbase::LowPriority}; SETOFF($$); }
| delayed      { $$.item = int64_t{common::dbbase::DelayedPriority}; SETOFF($$); }
;

/* ---- row limits ---- */

SelectStmtLimitOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| SelectStmtLimit
;

SelectStmtLimit:
  limit LimitOption                              { NewLimit(p, $$, &$2, nullptr); SETOFF($$); }
| limit LimitOption ',' LimitOption              { NewLimit(p, $$, &$4, &$2); SETOFF($$); }
| limit LimitOption offset LimitOption           { NewLimit(p, $$, &$2, &$4); SETOFF($$); }
| fetch FirstOrNext FetchFirstOpt RowOrRows only { NewLimit(p, $$, &$3, nullptr); SETOFF($$); }
;

FetchFirstOpt:
  %empty  { EMPTY($$); NewFetchOneRow(p, $$); SETOFF($$); }
| LimitOption
;

LimitOption:
  LengthNum    { NewLengthNum(p, $$, $1); SETOFF($$); }
| paramMarker  { NewParamMarker(p, $$, $1); SETOFF($$); }
;

RowOrRows:
  row
| rows
;

FirstOrNext:
  first
| next
;

/* ---- select fields ---- */

FieldList:
  Field                { NewFieldList(p, $$, $1); SETOFF($$); }
| FieldList ',' Field  { AppendFieldList(p, $$, $1, $2, $3); SETOFF($$); }
;

Field:
  '*'                                  { NewWildCardField(p, $$, nullptr, nullptr); SETOFF($$); }
| Identifier '.' '*'                   { NewWildCardField(p, $$, nullptr, &$1); SETOFF($$); }
| Identifier '.' Identifier '.' '*'    { NewWildCardField(p, $$, &$1, &$3); SETOFF($$); }
| Expression FieldAsNameOpt            { NewExprField(p, $$, $1, $2); SETOFF($$); }
;

FieldAsNameOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| FieldAsName
;

FieldAsName:
  Identifier                { NewAlias(p, $$, $1); SETOFF($$); }
| as Identifier             { NewAlias(p, $$, $2); SETOFF($$); }
| doubleQuotesStringLit     { NewQuotedAlias(p, $$, $1); SETOFF($$); }
| as doubleQuotesStringLit  { NewQuotedAlias(p, $$, $2); SETOFF($$); }
| KeywordForAlias           { NewAlias(p, $$, $1); SETOFF($$); }
;

KeywordForAlias:
  key     { $$.doubleQuoted = false; SETOFF($$); }
| as key  { $$ = $2; $$.doubleQuoted = false; SETOFF($$); }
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

TableNameList:
  TableName                    { NewTableNameList(p, $$, $1); SETOFF($$); }
| TableNameList ',' TableName  { AppendTableNameList(p, $$, $1, $3); SETOFF($$); }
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
  TableName PartitionNameOpt PivotOrUnpivotClauseOpt TableAsNameOpt ForceIndexOpt
    { NewTableSource(p, $$, $1, $2, yySymType{}, $4, $5); SetPivot(p, $$, $3); SETOFF($$); }
| tableKwd '(' Expression ')' TableAsNameOpt  { NewTableExprSource(p, $$, $1, $3, $5); SETOFF($$); }
| SubSelect TableAsNameOpt                    { NewSubquerySource(p, $$, $1, $2); SETOFF($$); }
| '(' TableRefs ')'                           { ParenthesizeTableRefs($$, $2); SETOFF($$); }
;

PartitionNameOpt:
  %empty %prec lowerThanPartition  { EMPTY($$); SETOFF($$); }
| partition '(' Identifier ')'     { NewAlias(p, $$, $3); SETOFF($$); }
;

ForceIndexOpt:
  %empty                          { EMPTY($$); SETOFF($$); }
| force index '(' ColumnList ')'  { $$.item = $4.item; SETOFF($$); }
;

ColumnList:
  IdentList
;

JoinTable:
  TableRef CrossOpt TableRef %prec tableRefPriority      { BUILD(NewCrossJoin(p, $$, $1, $3)); SETOFF($$); }
| TableRef InnerOpt TableRef on Expression               { BUILD(NewJoin(p, $$, $1, $3, ast::InnerJoin, &$5, nullptr, false)); SETOFF($$); }
| TableRef InnerOpt TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $3, ast::InnerJoin, nullptr, &$6, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef on Expression { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), &$7, nullptr, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), nullptr, &$8, false)); SETOFF($$); }
| TableRef natural join TableRef %prec higherThanJoin  { BUILD(NewJoin(p, $$, $1, $4, 0, nullptr, nullptr, true)); SETOFF($$); }
| TableRef natural JoinType OuterOpt join TableRef %prec higherThanJoin
    { BUILD(NewJoin(p, $$, $1, $6, std::get<int64_t>($3.item.v), nullptr, nullptr, true)); SETOFF($$); }
| TableRef straightJoin TableRef %prec lowerThanOn  { BUILD(NewStraightJoin(p, $$, $1, $3, nullptr)); SETOFF($$); }
| TableRef straightJoin TableRef on Expression     { BUILD(NewStraightJoin(p, $$, $1, $3, &$5)); SETOFF($$); }
;

CrossOpt:
  cross join
;

InnerOpt:
  join
| inner join
;

OuterOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| outer
;

JoinType:
  left   { $$.item = int64_t{ast::LeftJoin}; SETOFF($$); }
| right  { $$.item = int64_t{ast::RightJoin}; SETOFF($$); }
| full   { $$.item = int64_t{ast::FullJoin}; SETOFF($$); }
;

TableAsNameOpt:
  %empty %prec tableRefPriority  { EMPTY($$); SETOFF($$); }
| TableAsName
;

TableAsName:
  Identifier       { NewAlias(p, $$, $1); SETOFF($$); }
| as Identifier    { NewAlias(p, $$, $2); SETOFF($$); }
| KeywordForAlias  { NewAlias(p, $$, $1); SETOFF($$); }
;

/* ---- column names ---- */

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
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| ColumnNameList
;

InsertColumnNameListOpt:
  %empty                  { EMPTY($$); SETOFF($$); }
| '(' ColumnNameList ')'  { $$.item = $2.item; SETOFF($$); }
;

/* ---- assignments ---- */

Assignment:
  ColumnName eq ExprOrDefault                { BUILD(NewSetItem(p, $$, $1, $3)); SETOFF($$); }
| '(' ColumnNameList ')' eq SubSelect        { BUILD(NewSetItemOfColumns(p, $$, $2, $5)); SETOFF($$); }
;

AssignmentList:
  Assignment                     { NewSetItemList(p, $$, $1); SETOFF($$); }
| AssignmentList ',' Assignment  { AppendSetItemList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- INSERT and REPLACE ---- */

InsertIntoStmt:
  insert TableOptimizerHintsOpt IgnoreOptional IntoOpt TableName PartitionNameOpt InsertValues OnDuplicateKeyUpdate
    { CompleteInsert(p, $$, $7, $2, $3, $5, $6, $8); SETOFF($$); }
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
;

ValuesList:
  RowValue                 { NewValuesList(p, $$, $1); SETOFF($$); }
| ValuesList ',' RowValue  { AppendValuesList(p, $$, $1, $3); SETOFF($$); }
;

RowValue:
  '(' ValuesOpt ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

ValuesOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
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
  %empty                                 { EMPTY($$); SETOFF($$); }
| on duplicate key update AssignmentList  { $$.item = $5.item; $$.depth = $5.depth; SETOFF($$); }
;

PartitionNameListOpt:
  %empty                                 { EMPTY($$); SETOFF($$); }
| partition '(' PartitionNameList ')'     { $$.item = $3.item; SETOFF($$); }
;

PartitionNameList:
  Identifier                        { NewPlainNameList(p, $$, $1); SETOFF($$); }
| PartitionNameList ',' Identifier  { AppendPlainNameList(p, $$, $1, $3); SETOFF($$); }
;

PriorityOpt:
  %empty  { EMPTY($$); $$.item = int64_t{common::dbbase::NoPriority}; SETOFF($$); }
| Priority
;

IgnoreOptional:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| ignore  { $$.item = true; SETOFF($$); }
;

TableOptimizerHintsOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| TableOptimizerHints
;

/* ---- UPDATE ---- */

UpdateStmt:
  UpdateStmtNoWith
| WithClause UpdateStmtNoWith  { AttachDmlWith($$, $1, $2); SETOFF($$); }
;

UpdateStmtNoWith:
  update TableOptimizerHintsOpt LowPriorityOptional IgnoreOptional TableRef set AssignmentList WhereClauseOptional OrderByOptional SelectStmtLimitOpt
    { NewSingleUpdate(p, $$, $2, $4, $5, $7, $8); SetUpdateOrderLimit($$, $9, $10); SETOFF($$); }
| update TableOptimizerHintsOpt LowPriorityOptional IgnoreOptional TableRefs set AssignmentList WhereClauseOptional
    { NewMultiUpdate(p, $$, $2, $4, $5, $7, $8); SETOFF($$); }
| update TableOptimizerHintsOpt LowPriorityOptional IgnoreOptional TableRef set AssignmentList from TableRefs WhereClauseOptional returning_clause_optinal
    { NewSingleUpdate(p, $$, $2, $4, $5, $7, $10); SetUpdateFrom(p, $$, $9, $11); SETOFF($$); }
;

LowPriorityOptional:
  %empty       { EMPTY($$); $$.item = false; SETOFF($$); }
| lowPriority  { $$.item = true; SETOFF($$); }
;

returning_clause_optinal:
  %empty  { EMPTY($$); SETOFF($$); }
| returning_clause
;

returning_clause:
  returnx ExpressionList into IdentList    { NewReturning(p, $$, false, $2, $4); SETOFF($$); }
| returning ExpressionList into IdentList  { NewReturning(p, $$, true, $2, $4); SETOFF($$); }
| returning FieldListNoExpr                { NEED(false); SETOFF($$); }
;

FieldListNoExpr:
  FieldNoExpr
| FieldListNoExpr ',' FieldNoExpr
;

FieldNoExpr:
  '*'
| Identifier '.' '*'
| Identifier '.' Identifier '.' '*'
;

/* ---- DELETE ---- */

DeleteFromStmt:
  DeleteFromClause
| WithClause DeleteFromClause  { AttachDmlWith($$, $1, $2); SETOFF($$); }
;

DeleteFromClause:
  deleteKwd delete_from_clause from TableName PartitionNameOpt TableAsNameOpt WhereClauseOptional returning_clause_optinal OrderByOptional SelectStmtLimitOpt
    { NewDeleteStmt(p, $$, $2, $4, $5, $6, $7, $8, nullptr); SetDeleteOrderLimit($$, $9, $10); SetDeleteIgnore($$, $2); SETOFF($$); }
| deleteKwd delete_from_clause TableName PartitionNameOpt TableAsNameOpt WhereClauseOptional returning_clause_optinal
    { NewDeleteStmt(p, $$, $2, $3, $4, $5, $6, $7, nullptr); SetDeleteIgnore($$, $2); SETOFF($$); }
| deleteKwd delete_from_clause TableAliasRefList from TableRefs WhereClauseOptional returning_clause_optinal
    { NewMultiDeleteStmt(p, $$, $2, $3, $5, $6, &$7); SetDeleteIgnore($$, $2); SETOFF($$); }
| deleteKwd delete_from_clause from TableName PartitionNameOpt TableAsNameOpt using_ TableRefs WhereClauseOptional returning_clause_optinal
    { NEED(NewDeleteUsing(p, $$, $2, $4, $5, $6, $8, $9, $10)); SetDeleteIgnore($$, $2); SETOFF($$); }
;

/* The hints, with boolean set when IGNORE was written. */
delete_from_clause:
  %empty                      { EMPTY($$); SETOFF($$); }
| TableOptimizerHints ignore  { $$ = $1; $$.boolean = true; SETOFF($$); }
| ignore TableOptimizerHints  { $$ = $2; $$.boolean = true; SETOFF($$); }
| TableOptimizerHints         { $$ = $1; $$.boolean = false; SETOFF($$); }
| ignore                      { $$ = yySymType{}; $$.offset = $1.offset; $$.boolean = true; SETOFF($$); }
;

TableAliasRefList:
  TableNameOptWild                        { NewTableNameList(p, $$, $1); SETOFF($$); }
| TableAliasRefList ',' TableNameOptWild  { AppendTableNameList(p, $$, $1, $3); SETOFF($$); }
;

TableNameOptWild:
  Identifier OptWild                 { NewWildTableName(p, $$, nullptr, $1, $2); SETOFF($$); }
| Identifier '.' Identifier OptWild  { NewWildTableName(p, $$, &$1, $3, $4); SETOFF($$); }
;

OptWild:
  %empty    { EMPTY($$); $$.boolean = false; SETOFF($$); }
| '.' '*'   { $$.boolean = true; SETOFF($$); }
;

/* ---- MERGE ---- */

MergeStmt:
  merge TableOptimizerHintsOpt into TableName TableAsNameOpt using_ TableFactor on '(' Expression ')' MergeClause
    { NEED(NewMergeStmt(p, $$, $2, $4, $5, $7, $10, $12)); SETOFF($$); }
| merge TableOptimizerHintsOpt into TableName TableAsNameOpt using_ '(' values ValuesList ')' TableAsNameOpt '(' ColumnNameList ')' on '(' Expression ')' MergeClause
    { NewMergeValuesStmt(p, $$, $2, $4, $5, $9, $11, $13, $17, $19); SETOFF($$); }
;

MergeClause:
  MergeUpdateClause                    { NewMergeClause(p, $$, &$1, nullptr); SETOFF($$); }
| MergeInsertClause                    { NewMergeClause(p, $$, nullptr, &$1); SETOFF($$); }
| MergeUpdateClause MergeInsertClause  { NewMergeClause(p, $$, &$1, &$2); SETOFF($$); }
| MergeInsertClause MergeUpdateClause  { NewMergeClause(p, $$, &$2, &$1); SETOFF($$); }
;

MergeUpdateClause:
  when matched then update set AssignmentList WhereClauseOptional
    { NewMergeUpdate(p, $$, $6, $7, nullptr); SETOFF($$); }
| when matched then update set AssignmentList WhereClauseOptional deleteKwd WhereClause
    { NewMergeUpdate(p, $$, $6, $7, &$9); SETOFF($$); }
;

MergeInsertClause:
  when not_ matched then insert InsertColumnNameListOpt values RowValue WhereClauseOptional
    { NewMergeInsert(p, $$, $6, $8, $9); SETOFF($$); }
;

/* ---- USE and VALUES rows ---- */

UseStmt:
  use DBName  { NewUseStmt(p, $$, $2); SETOFF($$); }
;

DBName:
  Identifier
;

ValuesStmtList:
  RowStmt                     { NewRowStmtList(p, $$, $1); SETOFF($$); }
| ValuesStmtList ',' RowStmt  { AppendRowStmtList(p, $$, $1, $3); SETOFF($$); }
;

RowStmt:
  row RowValue  { NewRowStmt(p, $$, $2); SETOFF($$); }
;

/* ---- calls: lists and pieces ---- */

ExpressionListOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| ExpressionList
;

ExpressionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| Expression
;

NumLiteral:
  intLit
| floatLit
| decLit
;

/* ---- calls: built-ins named by keywords ---- */

FunctionCallKeyword:
  FunctionNameConflict '(' ExpressionListOpt ')'        { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| FunctionNameOptionalBraces OptionalBraces             { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| builtinCurDate '(' ')'                                { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| FunctionNameDatetimePrecision FuncDatetimePrec        { BUILD(NewPrecisionCall(p, $$, $1, $2)); SETOFF($$); }
| charType '(' ExpressionList ')'                       { BUILD(NewCharFunc(p, $$, $3, nullptr)); SETOFF($$); }
| charType '(' ExpressionList using_ CharsetName ')'    { BUILD(NewCharFunc(p, $$, $3, &$5)); SETOFF($$); }
| dateType stringLit                                    { NewTypedLiteral(p, $$, "'veza`.(dateliteral", $2); SETOFF($$); }
| timeType stringLit                                    { NewTypedLiteral(p, $$, "'veza`.(timeliteral", $2); SETOFF($$); }
| timestampType stringLit                               { NewTypedLiteral(p, $$, "'veza`.(timestampliteral", $2); SETOFF($$); }
| insert '(' ExpressionListOpt ')'                      { BUILD(NewKeywordCall(p, $$, "insert_func", &$3)); SETOFF($$); }
| password '(' ExpressionListOpt ')'                    { BUILD(NewKeywordCall(p, $$, "password_func", &$3)); SETOFF($$); }
| jsonObject '(' JsonArgsListOpt ')'                    { BUILD(NewJsonObject(p, $$, $3)); SETOFF($$); }
| wmConcat '(' DefaultFalseDistinctOpt Expression ')'   { BUILD(NewWmConcat(p, $$, $3, $4)); SETOFF($$); }
;

FunctionNameConflict:
  ascii | charsetKwd | coalesce | collation | dateType | database | day | hour | ifKwd
| format | left | microsecond | minute | month | builtinNow | quarter | repeat | replace | reverse
| right | rowCount | schema | second | timeType | timestampType | truncate | user | week | yearType
| sysdate | systimeStamp | compress
;

FunctionNameOptionalBraces:
  currentUser | currentDate | currentRole | utcDate
;

FunctionNameDatetimePrecision:
  currentTime | currentTs | localTime | localTs | utcTime | utcTimestamp
;

OptionalBraces:
  %empty    { EMPTY($$); SETOFF($$); }
| '(' ')'   { $$ = yySymType{}; SETOFF($$); }
;

FuncDatetimePrec:
  %empty            { EMPTY($$); SETOFF($$); }
| '(' ')'           { $$ = yySymType{}; SETOFF($$); }
| '(' intLit ')'    { NewLiteral(p, $$, $2); SETOFF($$); }
;

FuncDatetimePrecListOpt:
  %empty                { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| FuncDatetimePrecList
;

FuncDatetimePrecList:
  intLit    { NewLiteral(p, $$, $1); NewExprList(p, $$, $$); SETOFF($$); }
;

JsonArgsListOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| JsonArgsList
;

JsonArgsList:
  JsonArgs                   { NewJsonArgsList(p, $$, $1); SETOFF($$); }
| JsonArgsList ',' JsonArgs  { AppendJsonArgsList(p, $$, $1, $3); SETOFF($$); }
;

JsonArgs:
  key Expression value Expression              { NewJsonArgs(p, $$, $2, &$4, true, true); SETOFF($$); }
| Expression value Expression                  { NewJsonArgs(p, $$, $1, &$3, true, false); SETOFF($$); }
| Expression singleColonIdentifier Expression  { NewJsonArgs(p, $$, $1, &$3, false, false); SETOFF($$); }
| Expression                                   { NewJsonArgs(p, $$, $1, nullptr, false, false); SETOFF($$); }
;

/* ---- calls: built-ins with argument syntax of their own ---- */

FunctionCallNonKeyword:
  builtinCurTime '(' FuncDatetimePrecListOpt ')'    { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| sysdate                                           { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); NewEmptyExprList(p, $1); SETOFF($$); }
| systimeStamp                                      { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| builtinSysDate '(' FuncDatetimePrecListOpt ')'    { BUILD(NewKeywordCall(p, $$, $1.ident, &$3)); SETOFF($$); }
| FunctionNameDateArithMultiForms '(' Expression ',' Expression ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| FunctionNameDateArithMultiForms '(' Expression ',' interval Expression TimeUnit ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $6, &$7)); SETOFF($$); }
| FunctionNameDateArith '(' Expression ',' interval Expression TimeUnit ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $6, &$7)); SETOFF($$); }
| builtinExtract '(' TimeUnit from Expression ')'   { BUILD(NewUnitCall(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| builtinPosition '(' BitExpr in Expression ')'     { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5})); SETOFF($$); }
| builtinSubstring '(' Expression ',' Expression ')'                    { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5})); SETOFF($$); }
| builtinSubstring '(' Expression from Expression ')'                   { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5})); SETOFF($$); }
| builtinSubstring '(' Expression ',' Expression ',' Expression ')'     { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5, &$7})); SETOFF($$); }
| builtinSubstring '(' Expression from Expression forKwd Expression ')' { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5, &$7})); SETOFF($$); }
| timestampAdd '(' TimestampUnit ',' Expression ',' Expression ')'      { BUILD(NewUnitCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| timestampDiff '(' TimestampUnit ',' Expression ',' Expression ')'     { BUILD(NewUnitCall(p, $$, $1, $3, $5, &$7)); SETOFF($$); }
| builtinTrim '(' Expression ')'                                        { BUILD(NewArgsCall(p, $$, $1, {&$3})); SETOFF($$); }
| builtinTrim '(' Expression from Expression ')'                        { BUILD(NewArgsCall(p, $$, $1, {&$5, &$3})); SETOFF($$); }
| builtinTrim '(' TrimDirection from Expression ')'                     { BUILD(NewTrim(p, $$, $1, $3, nullptr, $5)); SETOFF($$); }
| builtinTrim '(' TrimDirection Expression from Expression ')'          { BUILD(NewTrim(p, $$, $1, $3, &$4, $6)); SETOFF($$); }
| builtinTranslate '(' Expression ',' Expression ',' Expression ')'     { BUILD(NewArgsCall(p, $$, $1, {&$3, &$5, &$7})); SETOFF($$); }
;

FunctionNameDateArith:
  builtinDateAdd | builtinDateSub
;

FunctionNameDateArithMultiForms:
  addDate | subDate
;

TrimDirection:
  both      { $$.item = int64_t{ast::TrimBoth}; SETOFF($$); }
| leading   { $$.item = int64_t{ast::TrimLeading}; SETOFF($$); }
| trailing  { $$.item = int64_t{ast::TrimTrailing}; SETOFF($$); }
;

IntervalTimeExpr:
  interval Expression yearType OptFieldLen to month
    { BUILD(NewIntervalLiteral(p, $$, $1, $2, ast::TimeUnitYear, $4, ast::TimeUnitMonth, nullptr)); SETOFF($$); }
| interval Expression day OptFieldLen to second OptFieldLen
    { BUILD(NewIntervalLiteral(p, $$, $1, $2, ast::TimeUnitDay, $4, ast::TimeUnitSecond, &$7)); SETOFF($$); }
;

FunctionCallGeneric:
  identifier '(' ExpressionListOpt ')'                 { BUILD(NewGenericCall(p, $$, nullptr, $1, $3)); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'  { BUILD(NewGenericCall(p, $$, &$1, $3, $5)); SETOFF($$); }
;

/* ---- calls: CASE, CAST and their types ---- */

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

CastType:
  stringLit           { NewStringCastType(p, $$, $1); SETOFF($$); }
| Type                  { BUILD(NewCastColumnType(p, $$, $1)); SETOFF($$); }
| signed_ OptInteger    { NewFieldType(p, $$, common::dbbase::TypeSigned); SETOFF($$); }
| unsigned_ OptInteger  { NewFieldType(p, $$, common::dbbase::TypeUnsigned); SETOFF($$); }
;

OptInteger:
  %empty  { EMPTY($$); SETOFF($$); }
| integerType
| intType
;

DoubleColonType:
  varcharType OptFieldLen  { NewDoubleColonType(p, $$, common::dbbase::TypeVarchar, &$2, nullptr); SETOFF($$); }
| intType                  { NewDoubleColonType(p, $$, common::dbbase::TypeInt, nullptr, nullptr); SETOFF($$); }
| floatType                { NewDoubleColonType(p, $$, common::dbbase::TypeFloat, nullptr, nullptr); SETOFF($$); }
| numericType FloatOpt     { NewDoubleColonType(p, $$, common::dbbase::TypeNumeric, nullptr, &$2); SETOFF($$); }
;

CharsetName:
  StringName  { BUILD(CharsetNameOf(p, $$, $1)); SETOFF($$); }
| binaryType  { $$.ident = "binary"; SETOFF($$); }
;

StringName:
  stringLit
| Identifier
;

OptGConcatSeparator:
  %empty               { EMPTY($$); NewTextLiteral(p, $$, ","); SETOFF($$); }
| separator stringLit  { NewTextLiteral(p, $$, $2.ident); SETOFF($$); }
;

/* ---- calls: data types ---- */

Type:
  NumericType
| StringType
| DateAndTimeType
;

NumericType:
  IntegerType OptFieldLen FieldOpts     { NewIntegerType(p, $$, TypeCodeOf($1), $2, $3, false); SETOFF($$); }
| FixedPointType FloatOpt FieldOpts     { NewScaledType(p, $$, TypeCodeOf($1), $2); $$.boolean = flagOf($3); SETOFF($$); }
| FloatingPointType FloatOpt FieldOpts  { BUILD(NewFloatType(p, $$, $1, $2)); $$.boolean = flagOf($3); SETOFF($$); }
| bitType OptFieldLen                   { NewBitType(p, $$, $2); SETOFF($$); }
| NumberType NumberOpt FieldOpts        { NewScaledType(p, $$, TypeCodeOf($1), $2); $$.boolean = flagOf($3); SETOFF($$); }
| binaryFloat                           { NewFieldType(p, $$, common::dbbase::TypeBinaryFloat); SETOFF($$); }
| binaryDouble                          { NewFieldType(p, $$, common::dbbase::TypeBinaryDouble); SETOFF($$); }
| bigIntType OptFieldLen FieldOpts      { NewIntegerType(p, $$, common::dbbase::TypeLonglong, $2, $3, true); SETOFF($$); }
| BooleanType                           { NewFieldType(p, $$, TypeCodeOf($1)); SETOFF($$); }
;

IntegerType:
  tinyIntType    { $$.item = int64_t{common::dbbase::TypeTiny}; SETOFF($$); }
| smallIntType   { $$.item = int64_t{common::dbbase::TypeShort}; SETOFF($$); }
| mediumIntType  { $$.item = int64_t{common::dbbase::TypeInt24}; SETOFF($$); }
| intType        { $$.item = int64_t{common::dbbase::TypeInt}; SETOFF($$); }
| int1Type       { $$.item = int64_t{common::dbbase::TypeTiny}; SETOFF($$); }
| int2Type       { $$.item = int64_t{common::dbbase::TypeInt2}; SETOFF($$); }
| int3Type       { $$.item = int64_t{common::dbbase::TypeInt3}; SETOFF($$); }
| int4Type       { $$.item = int64_t{common::dbbase::TypeInt4}; SETOFF($$); }
| int8Type       { $$.item = int64_t{common::dbbase::TypeLonglong}; SETOFF($$); }
| integerType    { $$.item = int64_t{common::dbbase::TypeInt}; SETOFF($$); }
;

NumberType:
  numberType   { $$.item = int64_t{common::dbbase::TypeNumber}; SETOFF($$); }
| numericType  { $$.item = int64_t{common::dbbase::TypeNumeric}; SETOFF($$); }
| decimalType  { $$.item = int64_t{common::dbbase::TypeNewDecimal}; SETOFF($$); }
| decType      { $$.item = int64_t{common::dbbase::TypeDec}; SETOFF($$); }
;

BooleanType:
  boolType     { $$.item = int64_t{common::dbbase::TypeBool}; SETOFF($$); }
| booleanType  { $$.item = int64_t{common::dbbase::TypeBoolean}; SETOFF($$); }
;

FixedPointType:
  fixed  { $$.item = int64_t{common::dbbase::TypeNewDecimal}; SETOFF($$); }
;

FloatingPointType:
  floatType                 { $$.item = int64_t{common::dbbase::TypeFloat}; SETOFF($$); }
| realType                  { $$.item = int64_t{common::dbbase::TypeReal}; SETOFF($$); }
| doubleType                { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
| doubleType precisionType  { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
;

FieldOpts:
  %empty              { EMPTY($$); $$.item = false; SETOFF($$); }
| FieldOpts FieldOpt  { NewFieldOpts(p, $$, &$1, flagOf($2)); SETOFF($$); }
;

FieldOpt:
  unsigned_  { $$.item = true; SETOFF($$); }
| signed_    { $$.item = false; SETOFF($$); }
| zerofill   { $$.item = true; SETOFF($$); }
;

StringType:
  charType FieldLenWithOption OptBinary   { NewCharType(p, $$, common::dbbase::TypeChar, &$2, 2000, false, $3, true); SETOFF($$); }
| character FieldLenWithOption OptBinary  { NewCharType(p, $$, common::dbbase::TypeCharacter, &$2, 2000, false, $3, true); SETOFF($$); }
| charType OptBinary                      { NewCharType(p, $$, common::dbbase::TypeChar, nullptr, 0, false, $2, true); SETOFF($$); }
| character OptBinary                     { NewCharType(p, $$, common::dbbase::TypeCharacter, nullptr, 0, false, $2, true); SETOFF($$); }
| NChar FieldLen OptBinary                { NewCharType(p, $$, common::dbbase::TypeNchar, &$2, 1000, true, $3, true); SETOFF($$); }
| NChar OptBinary                         { NewCharType(p, $$, common::dbbase::TypeNchar, nullptr, 0, false, $2, true); SETOFF($$); }
| ncharType varying FieldLen OptBinary    { NewCharType(p, $$, common::dbbase::TypeNcharVarying, &$3, 2000, false, $4, false); SETOFF($$); }
| Varchar FieldLenWithOption OptBinary    { NewCharType(p, $$, common::dbbase::TypeVarchar, &$2, 0, false, $3, true); SETOFF($$); }
| NVarchar FieldLen OptBinary             { NewCharType(p, $$, common::dbbase::TypeVarchar, &$2, 0, false, $3, true); SETOFF($$); }
| varbinaryType FieldLen                  { NewLengthType(p, $$, common::dbbase::TypeVarchar, $2); SetBinary($$); SETOFF($$); }
| BlobType                                { SetBinary($$); SETOFF($$); }
| TextType OptCharsetWithOptBinary        { NewTextType(p, $$, $1, $2); SETOFF($$); }
| set '(' TextStringList ')' OptCharsetWithOptBinary  { NewSetType(p, $$, $3, $5); SETOFF($$); }
| jsonType                                { NewJsonType(p, $$); SETOFF($$); }
| long_                                   { NewFieldType(p, $$, common::dbbase::TypeLong); SETOFF($$); }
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
;

BlobType:
  tinyblobType          { NewFieldType(p, $$, common::dbbase::TypeTinyBlob); SETOFF($$); }
| blobType OptFieldLen  { NewLengthType(p, $$, common::dbbase::TypeBlob, $2); SETOFF($$); }
| mediumblobType        { NewFieldType(p, $$, common::dbbase::TypeMediumBlob); SETOFF($$); }
| longblobType          { NewFieldType(p, $$, common::dbbase::TypeLongBlob); SETOFF($$); }
| long_ varbinaryType   { NewFieldType(p, $$, common::dbbase::TypeMediumBlob); SETOFF($$); }
;

TextType:
  tinytextType          { NewFieldType(p, $$, common::dbbase::TypeTinyText); SETOFF($$); }
| textType OptFieldLen  { NewLengthType(p, $$, common::dbbase::TypeText, $2); SETOFF($$); }
| mediumtextType        { NewFieldType(p, $$, common::dbbase::TypeMediumText); SETOFF($$); }
| longtextType          { NewFieldType(p, $$, common::dbbase::TypeLongText); SETOFF($$); }
;

CharsetKw:
  character set
| charsetKwd
| charType set
;

OptBinary:
  %empty                         { EMPTY($$); NewOptBinary($$, false, ""); SETOFF($$); }
| binaryType OptCharset          { NewOptBinary($$, true, $2.ident); SETOFF($$); }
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

OptCharsetWithOptBinary:
  OptBinary
| ascii       { NewOptBinary($$, false, "latin1"); SETOFF($$); }
| unicodeSym  { BUILD(NewUnicodeOption(p, $$)); SETOFF($$); }
| byteType    { NewOptBinary($$, false, "binary"); SETOFF($$); }
;

TextStringList:
  TextString                     { NewTextStringList(p, $$, nullptr, $1); SETOFF($$); }
| TextStringList ',' TextString  { NewTextStringList(p, $$, &$1, $3); SETOFF($$); }
;

TextString:
  stringLit  { NewTextString(p, $$, $1, false); SETOFF($$); }
| hexLit     { NewTextString(p, $$, $1, true); SETOFF($$); }
| bitLit     { NewTextString(p, $$, $1, true); SETOFF($$); }
;

DateAndTimeType:
  dateType                                        { NewFieldType(p, $$, common::dbbase::TypeDate); SETOFF($$); }
| datetimeType OptFieldLen                        { NewTimeType(p, $$, common::dbbase::TypeDatetime, $2, 19, 20); SETOFF($$); }
| timestampType OptFieldLen                       { NewTimeType(p, $$, common::dbbase::TypeTimestamp, $2, 19, 20); SETOFF($$); }
| timestampType OptFieldLen with timeType zone    { NewTimeType(p, $$, common::dbbase::TypeTimestampTimeZone, $2, 19, 20); SETOFF($$); }
| timestampType OptFieldLen with local timeType zone
    { NewTimeType(p, $$, common::dbbase::TypeTimestampWithLocalTimeZone, $2, 19, 20); SETOFF($$); }
| timeType OptFieldLen                            { NewTimeType(p, $$, common::dbbase::TypeDuration, $2, 10, 11); SETOFF($$); }
| yearType OptFieldLen FieldOpts                  { BUILD(NewYearType(p, $$, $2)); SETOFF($$); }
| interval yearType OptFieldLen to month          { NewIntervalType(p, $$, common::dbbase::TypeIntervalYear2Month, $3, nullptr); SETOFF($$); }
| interval day OptFieldLen to second OptFieldLen  { NewIntervalType(p, $$, common::dbbase::TypeIntervalDay2Second, $3, &$6); SETOFF($$); }
;

FieldLen:
  '(' LengthNum ')'  { BUILD(SignedLength(p, $$, $2)); SETOFF($$); }
;

OptFieldLen:
  %empty    { EMPTY($$); $$.item = int64_t{-1}; SETOFF($$); }
| FieldLen
;

FieldLenWithOption:
  '(' LengthNum ')'           { BUILD(NewLengthOption(p, $$, $2, 0)); SETOFF($$); }
| '(' LengthNum byteType ')'  { BUILD(NewLengthOption(p, $$, $2, common::dbbase::ByteFlag)); SETOFF($$); }
| '(' LengthNum charType ')'  { BUILD(NewLengthOption(p, $$, $2, common::dbbase::CharFlag)); SETOFF($$); }
;

FloatOpt:
  %empty                           { EMPTY($$); BUILD(NewPrecision(p, $$, nullptr, nullptr)); SETOFF($$); }
| '(' LengthNum ')'                { BUILD(NewPrecision(p, $$, &$2, nullptr)); SETOFF($$); }
| '(' LengthNum ',' LengthNum ')'  { BUILD(NewPrecision(p, $$, &$2, &$4)); SETOFF($$); }
;

NumberOpt:
  %empty                           { EMPTY($$); BUILD(NewPrecision(p, $$, nullptr, nullptr)); SETOFF($$); }
| '(' '*' ')'                      { BUILD(NewPrecision(p, $$, nullptr, nullptr)); SETOFF($$); }
| '(' '*' ',' LengthNum ')'        { BUILD(NewPrecision(p, $$, nullptr, &$4)); SETOFF($$); }
| '(' LengthNum ')'                { BUILD(NewPrecision(p, $$, &$2, nullptr)); SETOFF($$); }
| '(' LengthNum ',' LengthNum ')'  { BUILD(NewPrecision(p, $$, &$2, &$4)); SETOFF($$); }
;

/* ---- calls: aggregates ---- */

SumExpr:
  AggregateName '(' BuggyDefaultFalseDistinctOpt Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, $3, {&$4}, $6)); SETOFF($$); }
| builtinCount '(' BuggyDefaultFalseDistinctOpt Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, $3, {&$4}, $6)); SETOFF($$); }
| builtinCount '(' '*' ')' OptWindowingClause         { BUILD(NewCountStar(p, $$, $1, $5)); SETOFF($$); }
| builtinApproxCountDistinct '(' ExpressionList ')'   { BUILD(NewListAggregate(p, $$, $1, $3)); SETOFF($$); }
| builtinApproxPercentile '(' ExpressionList ')'      { BUILD(NewListAggregate(p, $$, $1, $3)); SETOFF($$); }
| BitAggregateName '(' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$3}, $5)); SETOFF($$); }
| BitAggregateName '(' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$4}, $6)); SETOFF($$); }
| jsonObjectAgg '(' Expression ',' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$3, &$5}, $7)); SETOFF($$); }
| jsonObjectAgg '(' all Expression ',' Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$4, &$6}, $8)); SETOFF($$); }
| jsonObjectAgg '(' Expression ',' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$3, &$6}, $8)); SETOFF($$); }
| jsonObjectAgg '(' all Expression ',' all Expression ')' OptWindowingClause
    { BUILD(NewAggregate(p, $$, $1.ident, yySymType{}, {&$4, &$7}, $9)); SETOFF($$); }
| builtinGroupConcat '(' BuggyDefaultFalseDistinctOpt ExpressionList OrderByOptional OptGConcatSeparator ')' OptWindowingClause
    { BUILD(NewGroupConcat(p, $$, $1, $3, $4, $5, $6, $8)); SETOFF($$); }
| rank '(' ExpressionList ')' WithinGroupClause             { BUILD(NewOrderedSet(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| denseRank '(' ExpressionList ')' WithinGroupClause        { BUILD(NewOrderedSet(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| cumeDist '(' ExpressionList ')' WithinGroupClause         { BUILD(NewOrderedSet(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| percentileDisc '(' ExpressionList ')' WithinGroupClause   { BUILD(NewOrderedSet(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| percentileCont '(' ExpressionList ')' WithinGroupClause   { BUILD(NewOrderedSet(p, $$, $1, $3, $5, nullptr)); SETOFF($$); }
| percentileCont '(' ExpressionList ')' WithinGroupClause WindowingClause
    { BUILD(NewOrderedSet(p, $$, $1, $3, $5, &$6)); SETOFF($$); }
| listagg '(' DefaultFalseDistinctOpt Expression OptLLDefault ListaggOverFlowClause ')' WithinGroupClauseOpt OptWindowingClause
    { BUILD(NewListagg(p, $$, $1, $3, $4, $5, $6, $8, $9)); SETOFF($$); }
;

AggregateName:
  avg | builtinMax | builtinMin | median | builtinSum | builtinStddev | builtinStddevSamp
| builtinVariance | builtinVarSamp
| builtinStddevPop  { $$.ident = "stddev_pop"; SETOFF($$); }
| builtinVarPop     { $$.ident = "var_pop"; SETOFF($$); }
;

BitAggregateName:
  builtinBitAnd | builtinBitOr | builtinBitXor | jsonArrayagg
;

DefaultFalseDistinctOpt:
  %empty       { EMPTY($$); $$.item = false; SETOFF($$); }
| DistinctOpt
;

BuggyDefaultFalseDistinctOpt:
  DefaultFalseDistinctOpt
| DistinctKwd all  { $$.item = true; SETOFF($$); }
;

ListaggOverFlowClause:
  %empty                { EMPTY($$); $$.item = false; SETOFF($$); }
| on overflow errorKwd  { $$.item = false; SETOFF($$); }
| on overflow truncate  { $$.item = true; SETOFF($$); }
;

OptLLDefault:
  %empty          { EMPTY($$); SETOFF($$); }
| ',' Expression  { $$ = $2; SETOFF($$); }
;

WithinGroupClause:
  within group '(' OrderBy ')'  { $$ = $4; SETOFF($$); }
;

WithinGroupClauseOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| WithinGroupClause
;

/* ---- calls: windows ---- */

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
  %empty %prec emptyWindowPart  { EMPTY($$); SETOFF($$); }
| partition by ByList           { NewPartitionBy(p, $$, $3); SETOFF($$); }
;

OptWindowOrderByClause:
  %empty %prec emptyWindowPart  { EMPTY($$); SETOFF($$); }
| order by ByList               { NewWindowOrderBy(p, $$, $3); SETOFF($$); }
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
| paramMarker preceding                   { NewMarkerBound(p, $$, ast::Preceding, $2); SETOFF($$); }
| interval Expression TimeUnit preceding  { NewFrameBound(p, $$, ast::Preceding, false, &$2, &$3); SETOFF($$); }
| current row                             { NewFrameBound(p, $$, ast::CurrentRow, false, nullptr, nullptr); SETOFF($$); }
;

WindowFrameBound:
  WindowFrameStart
| unbounded following                     { NewFrameBound(p, $$, ast::Following, true, nullptr, nullptr); SETOFF($$); }
| NumLiteral following                    { NewLiteralBound(p, $$, ast::Following, $1); SETOFF($$); }
| paramMarker following                   { NewMarkerBound(p, $$, ast::Following, $2); SETOFF($$); }
| interval Expression TimeUnit following  { NewFrameBound(p, $$, ast::Following, false, &$2, &$3); SETOFF($$); }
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

/* ---- calls: window functions ---- */

WindowFuncCall:
  rowNumber '(' ')' WindowingClause       { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| rank '(' ')' WindowingClause            { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| denseRank '(' ')' WindowingClause       { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| percentRank '(' ')' WindowingClause     { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| cumeDist '(' ')' WindowingClause        { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| percentileCont '(' ')' WindowingClause  { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| percentileDisc '(' ')' WindowingClause  { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| ntile '(' SimpleExpr ')' WindowingClause  { BUILD(NewWindowFunc(p, $$, $1, &$3, nullptr, false, false, $5)); SETOFF($$); }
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

/* ---- calls: PIVOT and UNPIVOT of a table reference ---- */

PivotOrUnpivotClauseOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| pivot '(' PivotAggFuncList PivotForClause in '(' ExprOptAsNameList ')' ')'
    { NewPivot(p, $$, $3, $4, $7); SETOFF($$); }
| unpivot '(' ColumnName PivotForClause in '(' ColumnNameList ')' ')'
    { NewUnpivot(p, $$, $3, $4, $7); SETOFF($$); }
;

PivotAggFuncList:
  SumExpr FieldAsNameOpt                       { NewExprAsList(p, $$, nullptr, $1, $2); SETOFF($$); }
| PivotAggFuncList ',' SumExpr FieldAsNameOpt  { NewExprAsList(p, $$, &$1, $3, $4); SETOFF($$); }
;

ExprOptAsNameList:
  Expression FieldAsNameOpt                        { NewExprAsList(p, $$, nullptr, $1, $2); SETOFF($$); }
| ExprOptAsNameList ',' Expression FieldAsNameOpt  { NewExprAsList(p, $$, &$1, $3, $4); SETOFF($$); }
;

PivotForClause:
  forKwd ColumnName  { NewExprList(p, $$, $2); SETOFF($$); }
;

/* ---- schema statements: index options and optional flags ---- */

IfExists:
  %empty        { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd exists  { $$.item = true; SETOFF($$); }
;

IfNotExists:
  %empty              { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd NotSym exists { $$.item = true; SETOFF($$); }
;

IndexName:
  %empty      { EMPTY($$); Ddl::NewIndexName(p, $$, nullptr); SETOFF($$); }
| Identifier  { Ddl::NewIndexName(p, $$, &$1); SETOFF($$); }
;

IndexNameOpt:
  %empty      { EMPTY($$); NewIndexNameOpt(p, $$, nullptr); SETOFF($$); }
| identifier  { NewIndexNameOpt(p, $$, &$1); SETOFF($$); }
;

IndexNameAndTypeOpt:
  IndexName                       { SetIndexNameType(p, $$, $1, nullptr); SETOFF($$); }
| IndexName using_ IndexTypeName  { SetIndexNameType(p, $$, $1, &$3); SETOFF($$); }
;

IndexType:
  using_ IndexTypeName  { $$ = $2; SETOFF($$); }
| tp IndexTypeName      { $$ = $2; SETOFF($$); }
;

IndexTypeName:
  btree  { $$.item = int64_t{common::model::IndexTypeBtree}; SETOFF($$); }
;

IndexInvisible:
  visible    { $$.item = int64_t{ast::IndexVisibilityVisible}; SETOFF($$); }
| invisible  { $$.item = int64_t{ast::IndexVisibilityInvisible}; SETOFF($$); }
;

ConstraintState:
  enable   { $$.item = int64_t{ast::ConstraintDisbilityEnable}; SETOFF($$); }
| disable  { $$.item = int64_t{ast::ConstraintDisbilityDisable}; SETOFF($$); }
;

IndexOption:
  IndexType                   { Ddl::NewIndexOption(p, $$, IndexOptionPart::Type, $1); SETOFF($$); }
| using_ index IndexNameOpt   { Ddl::NewIndexOption(p, $$, IndexOptionPart::Name, $3); SETOFF($$); }
| comment stringLit           { Ddl::NewIndexOption(p, $$, IndexOptionPart::Comment, $2); SETOFF($$); }
| IndexInvisible              { Ddl::NewIndexOption(p, $$, IndexOptionPart::Visibility, $1); SETOFF($$); }
| ConstraintState             { Ddl::NewIndexOption(p, $$, IndexOptionPart::State, $1); SETOFF($$); }
;

IndexOptionList:
  %empty                       { EMPTY($$); SETOFF($$); }
| IndexOptionList IndexOption  { Ddl::MergeIndexOption($$, $1, $2); SETOFF($$); }
;

/* ---- schema statements: column definitions and options ---- */

ColumnDef:
  ColumnName Type ColumnOptionListOpt  { Ddl::NewColumnDef(p, $$, $1, &$2, $3); SETOFF($$); }
| ColumnName ColumnOptionListOpt       { Ddl::NewColumnDef(p, $$, $1, nullptr, $2); SETOFF($$); }
;

ColumnOptionListOpt:
  %empty            { EMPTY($$); Ddl::NewColumnOptionList(p, $$, nullptr); SETOFF($$); }
| ColumnOptionList
;

ColumnOptionList:
  ColumnOption                   { Ddl::NewColumnOptionList(p, $$, &$1); SETOFF($$); }
| ColumnOptionList ColumnOption  { Ddl::AppendColumnOption(p, $$, $1, $2); SETOFF($$); }
;

ColumnOption:
  ConstraintKeywordOpt NotSym null      { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionNotNull, nullptr); SETOFF($$); }
| ConstraintKeywordOpt null             { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionNull, nullptr); SETOFF($$); }
| ConstraintKeywordOpt PrimaryOpt key   { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionPrimaryKey, nullptr); SETOFF($$); }
| ConstraintKeywordOpt unique %prec lowerThanKey
    { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| ConstraintKeywordOpt unique key       { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| defaultKwd DefaultValueExpr           { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionDefaultValue, &$2); SETOFF($$); }
| on update NowSymOptionFraction        { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionOnUpdate, &$3); SETOFF($$); }
| comment stringLit                     { Ddl::NewColumnComment(p, $$, $2); SETOFF($$); }
| ConstraintKeywordOpt check '(' Expression ')'
    { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionCheck, &$4); SETOFF($$); }
| GeneratedAlwaysOrByDefault as identity
    { Ddl::NewColumnOption(p, $$, nullptr, static_cast<ast::ColumnOptionType>(std::get<int64_t>($1.item.v)), nullptr); SETOFF($$); }
| autoIncrement                         { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionAutoIncrement, nullptr); SETOFF($$); }
| ConstraintKeywordOpt ReferDef         { Ddl::NewColumnReference(p, $$, $1, $2); SETOFF($$); }
| collate CollationName                 { Ddl::NewColumnCollate(p, $$, $2); SETOFF($$); }
| enable                                { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionNoOption, nullptr); SETOFF($$); }
| disable                               { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionNoOption, nullptr); SETOFF($$); }
;

GeneratedAlwaysOrByDefault:
  generated always          { $$.item = int64_t{ast::ColumnOptionGeneratedAlways}; SETOFF($$); }
| generated by defaultKwd   { $$.item = int64_t{ast::ColumnOptionGeneratedByDefault}; SETOFF($$); }
;

ConstraintKeywordOpt:
  %empty             { EMPTY($$); SETOFF($$); }
| constraint         { $$ = yySymType{}; $$.offset = $1.offset; SETOFF($$); }
| constraint Symbol  { NewConstraintName($$, $2); SETOFF($$); }
;

Symbol:
  Identifier
;

PrimaryOpt:
  %empty
| primary
;

DefaultValueExpr:
  BitExpr
;

NowSymOptionFraction:
  NowSym                    { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' ')'        { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' NUM ')'    { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", &$3); SETOFF($$); }
| CurdateSym '(' ')'        { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
| currentDate               { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
;

NowSym:
  currentTs
| localTime
| localTs
;

NowSymFunc:
  currentTs
| localTime
| localTs
| builtinNow
;

CurdateSym:
  builtinCurDate
| currentDate
;

/* ---- schema statements: constraints, references and index parts ---- */

ConstraintElem:
  primary key '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintPrimaryKey, nullptr, nullptr, $4, $6, false); SETOFF($$); }
| fulltext KeyOrIndexOpt IfNotExists IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintFulltext, &$3, &$4, $6, $8, false); SETOFF($$); }
| KeyOrIndex IfNotExists IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintIndex, &$2, &$3, $5, $7, true); SETOFF($$); }
| unique KeyOrIndexOpt IfNotExists IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewKeyConstraint(p, $$, ast::ConstraintUniq, &$3, &$4, $6, $8, true); SETOFF($$); }
| foreign key '(' IndexPartSpecificationList ')' ReferDef IndexOptionList
    { NewForeignKey(p, $$, $4, $6, $7); SETOFF($$); }
| check '(' Expression ')' ConstraintStateOpt  { Ddl::NewCheckConstraint(p, $$, $3, $5); SETOFF($$); }
;

KeyOrIndex:
  key
| index
;

KeyOrIndexOpt:
  %empty
| KeyOrIndex
;

ConstraintStateOpt:
  %empty           { EMPTY($$); SETOFF($$); }
| ConstraintState  { NewStateOption(p, $$, $1); SETOFF($$); }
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

/* ON after a reference always continues it. */
OnDeleteUpdateOpt:
  %empty %prec lowerThanOn  { EMPTY($$); NewReferActions(p, $$, nullptr, nullptr); SETOFF($$); }
| OnDelete %prec lowerThanOn  { NewReferActions(p, $$, &$1, nullptr); SETOFF($$); }
| OnUpdate %prec lowerThanOn  { NewReferActions(p, $$, nullptr, &$1); SETOFF($$); }
| OnDelete OnUpdate         { NewReferActions(p, $$, &$1, &$2); SETOFF($$); }
| OnUpdate OnDelete         { NewReferActions(p, $$, &$2, &$1); SETOFF($$); }
;

ReferOpt:
  restrict      { $$.item = int64_t{common::model::ReferOptionRestrict}; SETOFF($$); }
| cascade       { $$.item = int64_t{common::model::ReferOptionCascade}; SETOFF($$); }
| set null      { $$.item = int64_t{common::model::ReferOptionSetNull}; SETOFF($$); }
| no action     { $$.item = int64_t{common::model::ReferOptionNoAction}; SETOFF($$); }
| set defaultKwd  { Ddl::SetDefaultRule(p, $$); SETOFF($$); }
;

IndexPartSpecificationListOpt:
  %empty                              { EMPTY($$); Ddl::NewIndexPartList(p, $$, nullptr); SETOFF($$); }
| '(' IndexPartSpecificationList ')'  { $$ = $2; SETOFF($$); }
;

IndexPartSpecificationList:
  IndexPartSpecification                                 { Ddl::NewIndexPartList(p, $$, &$1); SETOFF($$); }
| IndexPartSpecificationList ',' IndexPartSpecification  { Ddl::AppendIndexPartList(p, $$, $1, $3); SETOFF($$); }
;

IndexPartSpecification:
  ColumnName OptFieldLen OptOrder  { Ddl::NewIndexPart(p, $$, &$1, &$2, nullptr, $3); SETOFF($$); }
| '(' Expression ')' OptOrder      { Ddl::NewIndexPart(p, $$, nullptr, nullptr, &$2, $4); SETOFF($$); }
;

OptOrder:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| Order
;

/* ---- schema statements: CREATE TABLE ---- */

CreateTableStmt:
  create TableOptimizerHintsOpt OptTemporary tableKwd IfNotExists TableName TableElementListOpt OnCommitOpt PhysicalPropertiesOpt CreateTableOptionListOpt PartitionOpt DuplicateOpt AsOpt CreateTableSelectOpt
    { CompleteCreateTable(p, $$, $2, $3, $5, $6, $7, $8, $10, $11, $12, $14); SETOFF($$); }
| create TableOptimizerHintsOpt OptTemporary tableKwd IfNotExists TableName LikeTableWithOrWithoutParen
    { NewCreateTableLike(p, $$, $3, $5, $6, $7); SETOFF($$); }
;

LikeTableWithOrWithoutParen:
  like TableName              { $$ = $2; SETOFF($$); }
| '(' like TableName ')'      { $$ = $3; SETOFF($$); }
;

OptTemporary:
  %empty              { EMPTY($$); $$.item = int64_t{ast::TemporaryNone}; SETOFF($$); }
| temporary           { $$.item = int64_t{ast::TemporaryLocal}; SETOFF($$); }
| global temporary    { $$.item = int64_t{ast::TemporaryGlobal}; SETOFF($$); }
| private_ temporary  { $$.item = int64_t{ast::TemporaryLocal}; SETOFF($$); }
;

OnCommitOpt:
  %empty                      { EMPTY($$); SETOFF($$); }
| on commit deleteKwd rows    { $$.item = true; SETOFF($$); }
| on commit preserve rows     { $$.item = false; SETOFF($$); }
;

PhysicalPropertiesOpt:
  %empty  { EMPTY($$); SETOFF($$); }
;

DuplicateOpt:
  %empty   { EMPTY($$); $$.item = int64_t{ast::OnDuplicateKeyHandlingError}; SETOFF($$); }
| ignore   { $$.item = int64_t{ast::OnDuplicateKeyHandlingIgnore}; SETOFF($$); }
| replace  { $$.item = int64_t{ast::OnDuplicateKeyHandlingReplace}; SETOFF($$); }
;

AsOpt:
  %empty
| as
;

CreateTableSelectOpt:
  %empty                { EMPTY($$); SETOFF($$); }
| SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect             { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

/* "(" after the table name always starts the element list. */
TableElementListOpt:
  %empty %prec lowerThanCreateTableSelect  { EMPTY($$); SETOFF($$); }
| '(' TableElementList ')'                 { $$ = $2; SETOFF($$); }
;

TableElementList:
  TableElement                       { Ddl::NewTableElements(p, $$, &$1); SETOFF($$); }
| TableElementList ',' TableElement  { Ddl::AppendTableElement(p, $$, $1, $3); SETOFF($$); }
;

TableElement:
  ColumnDef
| Constraint
;

Constraint:
  ConstraintKeywordOpt ConstraintElem PhysicalPropertiesOpt  { Ddl::NameConstraint($$, $1, $2); SETOFF($$); }
;

/* ---- schema statements: table options ---- */

CreateTableOptionListOpt:
  %empty           { EMPTY($$); Ddl::NewTableOptionList(p, $$, nullptr); SETOFF($$); }
| TableOptionList
;

TableOptionList:
  TableOption                      { Ddl::NewTableOptionList(p, $$, &$1); SETOFF($$); }
| TableOptionList TableOption      { Ddl::AppendTableOption(p, $$, $1, $2); SETOFF($$); }
| TableOptionList ',' TableOption  { Ddl::AppendTableOption(p, $$, $1, $3); SETOFF($$); }
;

TableOption:
  PartDefOption
| DefaultKwdOpt CharsetKw EqOpt CharsetName
    { Ddl::NewTableOption(p, $$, ast::TableOptionCharset, &$4, nullptr, false); SETOFF($$); }
| DefaultKwdOpt collate EqOpt CollationName
    { Ddl::NewTableOption(p, $$, ast::TableOptionCollate, &$4, nullptr, false); SETOFF($$); }
| ForceOpt autoIncrement EqOpt LengthNum
    { Ddl::NewTableOption(p, $$, ast::TableOptionAutoIncrement, nullptr, &$4, flagOf($1)); SETOFF($$); }
| ForceOpt autoIncrement EqOpt paramMarker
    { Ddl::NewAutoIncrementMarker(p, $$, $4, flagOf($1)); SETOFF($$); }
| avgRowLength EqOpt LengthNum
    { Ddl::NewTableOption(p, $$, ast::TableOptionAvgRowLength, nullptr, &$3, false); SETOFF($$); }
| checksum EqOpt LengthNum
    { Ddl::NewTableOption(p, $$, ast::TableOptionCheckSum, nullptr, &$3, false); SETOFF($$); }
| compression EqOpt stringLit
    { Ddl::NewTableOption(p, $$, ast::TableOptionCompression, &$3, nullptr, false); SETOFF($$); }
| delayKeyWrite EqOpt LengthNum
    { Ddl::NewTableOption(p, $$, ast::TableOptionDelayKeyWrite, nullptr, &$3, false); SETOFF($$); }
| RowFormat
    { Ddl::NewTableOption(p, $$, ast::TableOptionRowFormat, nullptr, &$1, false); SETOFF($$); }
| encryption EqOpt EncryptionOpt
    { Ddl::NewTableOption(p, $$, ast::TableOptionEncryption, &$3, nullptr, false); SETOFF($$); }
;

PartDefOption:
  comment EqOpt StringName  { Ddl::NewTableOption(p, $$, ast::TableOptionComment, &$3, nullptr, false); SETOFF($$); }
| engine EqOpt StringName   { Ddl::NewTableOption(p, $$, ast::TableOptionEngine, &$3, nullptr, false); SETOFF($$); }
;

ForceOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| force   { $$.item = true; SETOFF($$); }
;

/* INT1 .. INT8 are no row formats: a syntax error there. */
RowFormat:
  rowFormat EqOpt defaultKwd  { $$.item = uint64_t{ast::RowFormatDefault}; SETOFF($$); }
| rowFormat EqOpt dynamic     { $$.item = uint64_t{ast::RowFormatDynamic}; SETOFF($$); }
| rowFormat EqOpt fixed       { $$.item = uint64_t{ast::RowFormatFixed}; SETOFF($$); }
| rowFormat EqOpt compressed  { $$.item = uint64_t{ast::RowFormatCompressed}; SETOFF($$); }
| rowFormat EqOpt redundant   { $$.item = uint64_t{ast::RowFormatRedundant}; SETOFF($$); }
| rowFormat EqOpt compact     { $$.item = uint64_t{ast::RowFormatCompact}; SETOFF($$); }
;

EncryptionOpt:
  stringLit  { BUILD(EncryptionOf(p, $$, $1)); SETOFF($$); }
;

CollationName:
  StringName  { BUILD(CollationNameOf(p, $$, $1)); SETOFF($$); }
| binaryType  { $$.ident = "binary"; SETOFF($$); }
;

EqOpt:
  %empty
| eq
;

DefaultKwdOpt:
  %empty
| defaultKwd
;

/* ---- schema statements: ALTER TABLE and RENAME ---- */

AlterTableStmt:
  alter TableOptimizerHintsOpt IgnoreOptional tableKwd TableName AlterTableSpecListOpt
    { Ddl::NewAlterTableStmt(p, $$, $2, $5, false, $6); SETOFF($$); }
| alter TableOptimizerHintsOpt IgnoreOptional tableKwd ifKwd exists TableName AlterTableSpecListOpt
    { Ddl::NewAlterTableStmt(p, $$, $2, $7, true, $8); SETOFF($$); }
| alter TableOptimizerHintsOpt IgnoreOptional tableKwd TableName modify PartitionOpt
    { NEED(Ddl::NewAlterTablePartition(p, $$, $2, $5, $7)); SETOFF($$); }
;

AlterTableSpecListOpt:
  %empty  { EMPTY($$); Ddl::NewAlterSpecList(p, $$, nullptr); SETOFF($$); }
| AlterTableSpecList
;

AlterTableSpecList:
  AlterTableSpec                         { Ddl::NewAlterSpecList(p, $$, &$1); SETOFF($$); }
| AlterTableSpecList ',' AlterTableSpec  { Ddl::AppendAlterSpec(p, $$, $1, $3); SETOFF($$); }
;

/* A comma ends a table-option specification. */
AlterTableSpec:
  TableOptionList %prec higherThanComma  { Ddl::NewOptionSpec(p, $$, $1); SETOFF($$); }
| add ColumnKeywordOpt IfNotExists ColumnDef ColumnPosition
    { NewAddColumnSpec(p, $$, $3, $4, $5); SETOFF($$); }
| change ColumnKeywordOpt IfExists ColumnName ColumnDef ColumnPosition
    { NewColumnSpec(p, $$, ast::AlterTableChangeColumn, $3, &$4, $5, $6); SETOFF($$); }
| add ColumnKeywordOpt IfNotExists '(' TableElementList ')'
    { NewElementsSpec(p, $$, ast::AlterTableAddColumns, &$3, $5); SETOFF($$); }
| add Constraint                             { Ddl::NewConstraintSpec(p, $$, $2); SETOFF($$); }
| add partition PartitionDefinitionListOpt   { NewAddPartitionSpec(p, $$, $3); SETOFF($$); }
| drop ColumnKeywordOpt ColumnName           { Ddl::NewColumnNameSpec(p, $$, ast::AlterTableDropColumn, $3); SETOFF($$); }
| drop ConstraintKeywordOpt primary key      { Ddl::NewSpec(p, $$, ast::AlterTableDropPrimaryKey); SETOFF($$); }
| drop unique '(' ColumnNameList ')'         { Ddl::NewDropUniqueSpec(p, $$, $4); SETOFF($$); }
| drop constraint Identifier                 { Ddl::NewDropConstraintSpec(p, $$, $3, false); SETOFF($$); }
| drop constraint ifKwd exists Identifier    { Ddl::NewDropConstraintSpec(p, $$, $5, true); SETOFF($$); }
| drop partition PartitionNameList %prec lowerThanComma
    { NewPartitionNamesSpec(p, $$, ast::AlterTableDropPartition, $3, nullptr); SETOFF($$); }
| exchange partition Identifier with tableKwd TableName WithValidationOpt
    { NewExchangeSpec(p, $$, $3, $6, $7); SETOFF($$); }
| truncate partition AllOrPartitionNameList UpdateIndexClausesOpt
    { NewPartitionNamesSpec(p, $$, ast::AlterTableTruncatePartition, $3, &$4); SETOFF($$); }
| modify ColumnKeywordOpt IfExists ColumnDef ColumnPosition
    { NewColumnSpec(p, $$, ast::AlterTableModifyColumn, $3, nullptr, $4, $5); SETOFF($$); }
| modify '(' TableElementList ')'
    { NewElementsSpec(p, $$, ast::AlterTableModifyColumn, nullptr, $3); SETOFF($$); }
| rename column Identifier to Identifier      { NewRenameSpec(p, $$, ast::AlterTableRenameColumn, $3, $5); SETOFF($$); }
| rename constraint Identifier to Identifier  { NewRenameSpec(p, $$, ast::AlterTableRenameConstraint, $3, $5); SETOFF($$); }
| rename KeyOrIndex IfExists Identifier to Identifier
    { NewRenameIndexSpec(p, $$, $3, $4, $6); SETOFF($$); }
| rename to TableName                  { Ddl::NewRenameTableSpec(p, $$, $3); SETOFF($$); }
| with validation                      { Ddl::NewSpec(p, $$, ast::AlterTableWithValidation); SETOFF($$); }
| without validation                   { Ddl::NewSpec(p, $$, ast::AlterTableWithoutValidation); SETOFF($$); }
| cache                                { Ddl::NewSpec(p, $$, ast::AlterTableCache); SETOFF($$); }
| nocache                              { Ddl::NewSpec(p, $$, ast::AlterTableNoCache); SETOFF($$); }
| move tablespace quoted_identifier    { Ddl::NewMoveTablespaceSpec(p, $$, $3); SETOFF($$); }
| drop KeyOrIndex Identifier           { Ddl::NewDropIndexSpec(p, $$, $3, false); SETOFF($$); }
| drop KeyOrIndex ifKwd exists Identifier  { Ddl::NewDropIndexSpec(p, $$, $5, true); SETOFF($$); }
| convert to CharsetKw CharsetName OptCollate  { NewConvertToSpec(p, $$, $4, $5); SETOFF($$); }
;

/* PARTITION after ADD, DROP or MODIFY starts the partition forms. */
ColumnKeywordOpt:
  %empty %prec lowerThanPartition
| column
;

ColumnPosition:
  %empty            { EMPTY($$); NewColumnPosition(p, $$, ast::ColumnPositionNone, nullptr); SETOFF($$); }
| first             { NewColumnPosition(p, $$, ast::ColumnPositionFirst, nullptr); SETOFF($$); }
| after ColumnName  { NewColumnPosition(p, $$, ast::ColumnPositionAfter, &$2); SETOFF($$); }
;

AllOrPartitionNameList:
  all                                     { reset($$); SETOFF($$); }
| PartitionNameList %prec lowerThanComma
;

UpdateIndexClausesOpt:
  %empty          { EMPTY($$); $$.item = int64_t{common::model::UpdateIndexNone}; SETOFF($$); }
| update indexes  { $$.item = int64_t{common::model::UpdateIndexDefault}; SETOFF($$); }
;

WithValidationOpt:
  %empty              { EMPTY($$); $$.item = true; SETOFF($$); }
| with validation     { $$.item = true; SETOFF($$); }
| without validation  { $$.item = false; SETOFF($$); }
;

OptCollate:
  %empty                 { EMPTY($$); $$.ident = ""; SETOFF($$); }
| collate CollationName  { $$ = $2; SETOFF($$); }
;

quoted_identifier:
  Identifier
;

RenameTableStmt:
  rename TableOptimizerHintsOpt Identifier to Identifier
    { NewRenameTableStmt(p, $$, $2, $3, $5); SETOFF($$); }
;

/* ---- schema statements: CREATE INDEX ---- */

CreateIndexStmt:
  create TableOptimizerHintsOpt IndexKeyTypeOpt index Identifier on IndexTableName TableAsNameOpt '(' IndexPartSpecificationList ')' IndexRelationClause
    { Ddl::NewCreateIndexStmt(p, $$, $2, $3, nullptr, $5, $7, $8, $10, $12); SETOFF($$); }
| create TableOptimizerHintsOpt IndexKeyTypeOpt index Identifier '.' Identifier on IndexTableName TableAsNameOpt '(' IndexPartSpecificationList ')' IndexRelationClause
    { Ddl::NewCreateIndexStmt(p, $$, $2, $3, &$5, $7, $9, $10, $12, $14); SETOFF($$); }
;

IndexKeyTypeOpt:
  %empty  { EMPTY($$); $$.item = int64_t{ast::IndexKeyTypeNone}; SETOFF($$); }
| unique  { $$.item = int64_t{ast::IndexKeyTypeUnique}; SETOFF($$); }
| bitmap  { $$.item = int64_t{ast::IndexKeyTypeBitMap}; SETOFF($$); }
;

IndexTableName:
  TableName
;

IndexRelationClause:
  %empty                                                    { EMPTY($$); Ddl::NewIndexRelation(p, $$, nullptr, nullptr, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList                                { Ddl::NewIndexRelation(p, $$, &$1, nullptr, nullptr); SETOFF($$); }
| OptTableSpace                                             { Ddl::NewIndexRelation(p, $$, nullptr, &$1, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList OptTableSpace                  { Ddl::NewIndexRelation(p, $$, &$1, &$2, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList OptTableSpace IndexRelationClauseKeyList
    { Ddl::NewIndexRelation(p, $$, &$1, &$2, &$3); SETOFF($$); }
| OptTableSpace IndexRelationClauseKeyList                  { Ddl::NewIndexRelation(p, $$, &$2, &$1, nullptr); SETOFF($$); }
;

IndexRelationClauseKeyList:
  IndexRelationClauseKey                             { Ddl::NewRelationKeyList(p, $$, $1); SETOFF($$); }
| IndexRelationClauseKeyList IndexRelationClauseKey  { Ddl::AppendRelationKey(p, $$, $1, $2); SETOFF($$); }
;

IndexRelationClauseKey:
  nologging                { $$.item = int64_t{ast::IndexRelationClauseKeyNoLogging}; SETOFF($$); }
| local                    { $$.item = int64_t{ast::IndexRelationClauseKeyLocal}; SETOFF($$); }
| global                   { $$.item = int64_t{ast::IndexRelationClauseKeyGlobal}; SETOFF($$); }
| usable                   { $$.item = int64_t{ast::IndexRelationUsable}; SETOFF($$); }
| unusable                 { $$.item = int64_t{ast::IndexRelationUnUsable}; SETOFF($$); }
| deferred invalidation    { $$.item = int64_t{ast::IndexRelationDeferred}; SETOFF($$); }
| immediate invalidation   { $$.item = int64_t{ast::IndexRelationImmediate}; SETOFF($$); }
;

OptTableSpace:
  tablespace Identifier  { Ddl::NewTableSpaceOpt(p, $$, $2); SETOFF($$); }
;

/* ---- schema statements: CREATE VIEW ---- */

CreateViewStmt:
  create OrReplace OptForce OptEdition view ViewName ViewFieldList as CreateViewSelectOpt CreateViewSubqueryRestrictionClauseOpt
    { Ddl::NewCreateViewStmt(p, $$, $2, $3, $4, $6, $7, $9, $10); SETOFF($$); }
;

CreateViewSelectOpt:
  SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect             { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

OrReplace:
  %empty      { EMPTY($$); $$.item = false; SETOFF($$); }
| or_ replace { $$.item = true; SETOFF($$); }
;

OptForce:
  %empty   { EMPTY($$); $$.item = int64_t{ast::ForceNone}; SETOFF($$); }
| force    { $$.item = int64_t{ast::YesForce}; SETOFF($$); }
| noforce  { $$.item = int64_t{ast::NoForce}; SETOFF($$); }
;

OptEdition:
  EditionableOpt
| editioning              { $$.item = int64_t{ast::Editioning}; SETOFF($$); }
| editionable editioning  { $$.item = int64_t{ast::EditionableEditioning}; SETOFF($$); }
;

EditionableOpt:
  %empty          { EMPTY($$); $$.item = int64_t{ast::EditionNone}; SETOFF($$); }
| editionable     { $$.item = int64_t{ast::Editionable}; SETOFF($$); }
| noneditionable  { $$.item = int64_t{ast::Noneditionable}; SETOFF($$); }
;

CreateViewSubqueryRestrictionClauseOpt:
  %empty                { EMPTY($$); $$.item = int64_t{ast::WithNone}; SETOFF($$); }
| with read only        { $$.item = int64_t{ast::WithReadOnly}; SETOFF($$); }
| with check option     { $$.item = int64_t{ast::WithCheckOption}; SETOFF($$); }
;

ViewName:
  TableName
;

ViewFieldList:
  %empty              { EMPTY($$); SETOFF($$); }
| '(' ColumnList ')'  { $$.item = $2.item; SETOFF($$); }
;

/* ---- schema statements: DROP, TRUNCATE and COMMENT ---- */

DropDatabaseStmt:
  drop DatabaseSym IfExists DBName  { NewDropDatabaseStmt(p, $$, false, $3, $4); SETOFF($$); }
| drop schema IfExists DBName       { NewDropDatabaseStmt(p, $$, true, $3, $4); SETOFF($$); }
;

DatabaseSym:
  database
;

DropIndexStmt:
  drop TableOptimizerHintsOpt index Identifier
    { NewDropIndexStmt(p, $$, $2, nullptr, $4, false, nullptr); SETOFF($$); }
| drop TableOptimizerHintsOpt index Identifier '.' Identifier
    { NewDropIndexStmt(p, $$, $2, &$4, $6, false, nullptr); SETOFF($$); }
| drop TableOptimizerHintsOpt index ifKwd exists Identifier on TableName
    { NewDropIndexStmt(p, $$, $2, nullptr, $6, true, &$8); SETOFF($$); }
| drop TableOptimizerHintsOpt index Identifier on TableName
    { NewDropIndexStmt(p, $$, $2, nullptr, $4, false, &$6); SETOFF($$); }
;

DropTableStmt:
  drop TableOptimizerHintsOpt tableKwd IfExists TableNameList CascadeConstraintsOpt PurgeOpt
    { NewDropTableStmt(p, $$, $2, $4, $5, $6, $7); SETOFF($$); }
;

DropViewStmt:
  drop view TableNameList CascadeConstraintsOpt  { NewDropViewStmt(p, $$, $3, $4); SETOFF($$); }
;

CascadeConstraintsOpt:
  %empty               { EMPTY($$); $$.item = false; SETOFF($$); }
| cascade constraints  { $$.item = true; SETOFF($$); }
;

PurgeOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| purge   { $$.item = true; SETOFF($$); }
;

TruncateTableStmt:
  truncate TableOptimizerHintsOpt OptTable TableName  { Ddl::NewTruncateTableStmt(p, $$, $2, $4); SETOFF($$); }
;

OptTable:
  %empty
| tableKwd
;

CommentStmt:
  comment on tableKwd TableName is stringLit  { Ddl::NewCommentOnTable(p, $$, $4, $6); SETOFF($$); }
| comment on column ColumnName is stringLit   { Ddl::NewCommentOnColumn(p, $$, $4, $6); SETOFF($$); }
;

/* ---- schema statements: CREATE DATABASE and OPTIMIZE TABLE ---- */

CreateDatabaseStmt:
  create OrReplace DatabaseSym IfNotExists DBName DatabaseOptionListOpt
    { NewCreateDatabaseStmt(p, $$, $2, false, $4, $5, $6); SETOFF($$); }
| create OrReplace schema IfNotExists DBName DatabaseOptionListOpt
    { NewCreateDatabaseStmt(p, $$, $2, true, $4, $5, $6); SETOFF($$); }
;

DatabaseOptionListOpt:
  %empty              { EMPTY($$); NewDatabaseOptionList(p, $$, nullptr); SETOFF($$); }
| DatabaseOptionList
;

DatabaseOptionList:
  DatabaseOption                     { NewDatabaseOptionList(p, $$, &$1); SETOFF($$); }
| DatabaseOptionList DatabaseOption  { AppendDatabaseOption(p, $$, $1, $2); SETOFF($$); }
;

DatabaseOption:
  DefaultKwdOpt CharsetKw EqOpt CharsetName      { NewDatabaseOption(p, $$, ast::DatabaseOptionCharset, $4); SETOFF($$); }
| DefaultKwdOpt collate EqOpt CollationName      { NewDatabaseOption(p, $$, ast::DatabaseOptionCollate, $4); SETOFF($$); }
| DefaultKwdOpt encryption EqOpt EncryptionOpt   { NewDatabaseOption(p, $$, ast::DatabaseOptionEncryption, $4); SETOFF($$); }
| comment EqOpt StringName                       { NewDatabaseOption(p, $$, ast::DatabaseOptionNone, $3); SETOFF($$); }
;

OptimizeTableStmt:
  optimize tableKwd TableNameList  { NewOptimizeTableStmt(p, $$, $3); SETOFF($$); }
;

/* ---- schema statements: partitioning ---- */

PartitionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| partition by PartitionMethod PartitionNumOpt SubPartitionOpt PartitionDefinitionListOpt
    { BUILD(Partitions::NewOptions(p, $$, $3, $4, $5, $6)); SETOFF($$); }
;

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

FieldsOrColumns:
  fields
| columns
;

SubPartitionMethod:
  hash '(' ColumnNameList ')'  { Partitions::NewHashMethod(p, $$, $3); SETOFF($$); }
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

/* "(" after the method starts the definitions, never the table's query. */
PartitionDefinitionListOpt:
  %empty %prec lowerThanCreateTableSelect  { EMPTY($$); SETOFF($$); }
| '(' PartitionDefinitionList ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

PartitionDefinitionList:
  PartitionDefinition
| PartitionDefinitionList ',' PartitionDefinition  { Partitions::AppendDefinition(p, $$, $1, $3); SETOFF($$); }
;

PartitionDefinition:
  partition Identifier PartDefValuesOpt PhysicalPropertiesOpt SubPartDefinitionListOpt
    { Partitions::NewDefinition(p, $$, $2, $3, $5); SETOFF($$); }
;

PartDefValuesOpt:
  %empty                                             { EMPTY($$); Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseNone, nullptr); SETOFF($$); }
| values less than maxValue                          { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseLessThan, nullptr); SETOFF($$); }
| values less than '(' MaxValueOrExpressionList ')'  { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseLessThan, &$5); SETOFF($$); }
| defaultKwd                                         { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseIn, nullptr); SETOFF($$); }
| values '(' MaxValueOrExpressionList ')'            { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseIn, &$3); SETOFF($$); }
| values in '(' MaxValueOrExpressionList ')'         { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseIn, &$4); SETOFF($$); }
| current                                            { Partitions::NewValuesClause(p, $$, ast::PartitionDefinitionClauseHistory, nullptr); SETOFF($$); }
;

MaxValueOrExpressionList:
  MaxValueOrExpression                               { NewExprList(p, $$, $1); SETOFF($$); }
| MaxValueOrExpressionList ',' MaxValueOrExpression  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

MaxValueOrExpression:
  maxValue    { Partitions::NewMaxValue(p, $$); SETOFF($$); }
| defaultKwd  { NewDefaultValue(p, $$); SETOFF($$); }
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

/* ---- SET and variable assignments ---- */

SetStmt:
  set VariableAssignmentList  { NewSetStmt(p, $$, $2); SETOFF($$); }
;

VariableAssignmentList:
  VariableAssignment                             { NewVariableAssignmentList(p, $$, nullptr, $1); SETOFF($$); }
| VariableAssignmentList ',' VariableAssignment  { NewVariableAssignmentList(p, $$, &$1, $3); SETOFF($$); }
;

VariableAssignment:
  Identifier EqOrAssignmentEq SetExpr                        { NewVariableAssignment(p, $$, $1, $3, true); SETOFF($$); }
| Identifier '.' Identifier EqOrAssignmentEq SetExpr         { NewQualifiedAssignment(p, $$, false, $1, $3, $5); SETOFF($$); }
| singleColonIdentifier EqOrAssignmentEq Expression          { NewBindAssignment(p, $$, $1, $3); SETOFF($$); }
| singleAtIdentifier EqOrAssignmentEq Expression             { NewVariableAssignment(p, $$, $1, $3, false); SETOFF($$); }
| global Identifier EqOrAssignmentEq SetExpr                 { NewGlobalAssignment(p, $$, $2, $4); SETOFF($$); }
| global Identifier '.' Identifier EqOrAssignmentEq SetExpr  { NewQualifiedAssignment(p, $$, true, $2, $4, $6); SETOFF($$); }
| names CharsetName                                  { NewSetNames(p, $$, $2, nullptr); SETOFF($$); }
| names CharsetName collate CollationName            { NewSetNames(p, $$, $2, &$4); SETOFF($$); }
;

EqOrAssignmentEq:
  eq
| assignmentEq
;

SetExpr:
  on          { NewSetWord(p, $$, "ON"); SETOFF($$); }
| binaryType  { NewSetWord(p, $$, "BINARY"); SETOFF($$); }
| ExprOrDefault
;

/* ---- user and role names ---- */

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

AuthString:
  stringLit
;

RoleNameString:
  stringLit
| identifier
;

RolenameWithoutIdent:
  stringLit  { NewRolename(p, $$, $1); SETOFF($$); }
;

Rolename:
  RoleNameString  { NewRolename(p, $$, $1); SETOFF($$); }
;

RolenameList:
  Rolename
| RolenameList ',' Rolename  { AppendRolenameList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- SET ROLE and SET DEFAULT ROLE ---- */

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

/* ---- DROP USER and DROP ROLE ---- */

DropUserStmt:
  drop user UsernameList               { NewDropUserStmt(p, $$, $3, false); SETOFF($$); }
| drop user ifKwd exists UsernameList  { NewDropUserStmt(p, $$, $5, true); SETOFF($$); }
;

DropRoleStmt:
  drop role RolenameList               { NewDropRoleStmt(p, $$, $3, false); SETOFF($$); }
| drop role ifKwd exists RolenameList  { NewDropRoleStmt(p, $$, $5, true); SETOFF($$); }
;

/* ---- CREATE USER, CREATE ROLE, ALTER USER ---- */

/* Numbers that must fit a signed 64-bit value. */
Int64Num:
  NUM  { BUILD(Int64NumOf(p, $$, $1)); SETOFF($$); }
;

CreateUserStmt:
  create user IfNotExists UserSpecList RequireClauseOpt PasswordOrLockOptions CommentOrAttributeOption
    { NewCreateUserStmt(p, $$, $3, $4, $6, $7); SETOFF($$); }
;

CreateRoleStmt:
  create role IfNotExists RoleSpecList  { NewCreateRoleStmt(p, $$, $3, $4); SETOFF($$); }
;

AlterUserStmt:
  alter user IfExists UserSpecList RequireClauseOpt PasswordOrLockOptions CommentOrAttributeOption
    { NewAlterUserStmt(p, $$, $3, $4, $6, $7); SETOFF($$); }
| alter user IfExists user '(' ')' identified by AuthString
    { NewAlterCurrentUser(p, $$, $3, $9); SETOFF($$); }
;

UserSpecList:
  UserSpec
| UserSpecList ',' UserSpec  { AppendUserSpecList(p, $$, $1, $3); SETOFF($$); }
;

UserSpec:
  Username AuthOption  { NewUserSpec(p, $$, $1, $2); SETOFF($$); }
;

AuthOption:
  %empty                               { EMPTY($$); SETOFF($$); }
| identified by StringName             { NewAuthOption(p, $$, $3, false); SETOFF($$); }
| identified by password HashString    { NewAuthOption(p, $$, $4, true); SETOFF($$); }
;

HashString:
  stringLit
| hexLit     { HexHashString($$, $1); SETOFF($$); }
;

/* No REQUIRE clause is accepted: the list is always empty. */
RequireClauseOpt:
  %empty  { EMPTY($$); SETOFF($$); }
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
| password reuse interval defaultKwd     { NewLockOption(p, $$, ast::PasswordReuseDefault, nullptr); SETOFF($$); }
| password reuse interval Int64Num day   { NewLockOption(p, $$, ast::PasswordReuseInterval, &$4); SETOFF($$); }
| password expire                        { NewLockOption(p, $$, ast::PasswordExpire, nullptr); SETOFF($$); }
| password expire interval Int64Num day  { NewLockOption(p, $$, ast::PasswordExpireInterval, &$4); SETOFF($$); }
| password expire never                  { NewLockOption(p, $$, ast::PasswordExpireNever, nullptr); SETOFF($$); }
| password expire defaultKwd             { NewLockOption(p, $$, ast::PasswordExpireDefault, nullptr); SETOFF($$); }
;

CommentOrAttributeOption:
  %empty             { EMPTY($$); SETOFF($$); }
| comment stringLit  { NewCommentOption(p, $$, ast::UserCommentType, $2); SETOFF($$); }
;

RoleSpecList:
  RoleSpec
| RoleSpecList ',' RoleSpec  { AppendUserSpecList(p, $$, $1, $3); SETOFF($$); }
;

RoleSpec:
  Rolename  { NewRoleSpec(p, $$, $1); SETOFF($$); }
;

/* ---- GRANT and REVOKE ---- */

GrantStmt:
  grant RoleOrPrivElemList on ObjectType PrivLevel to UserSpecList RequireClauseOpt WithGrantOptionOpt
    { BUILD(NewGrantStmt(p, $$, $2, $4, $5, $7, $9)); SETOFF($$); }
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

/* ---- identifiers and the keywords that serve as names ---- */

Identifier:
  identifier
| UnReservedKeyword
| NotKeywordToken
| QuorinExtKeyword
;

UnReservedKeyword:
  PlsqlUnReservedKeyword
| begin
| end
| function
| tp
| object
| numberType
| ref
| user
| ascii
;

PlsqlUnReservedKeyword:
  TypeUnReservedKeyword
| bitType
| booleanType
| dateType
| datetimeType
| fixed
| textType
| timeType
| timestampType
| ncharType
| yearType
| jsonType
;

TypeUnReservedKeyword:
  action
| as %prec tableRefPriority
| autoIncrement
| after
| always
| avg
| btree
| chain
| columns
| commit
| compact
| compressed
| consistency
| consistent
| current
| data
| day
| deferred
| do_
| duplicate
| dynamic
| encryption
| enforced
| engine
| enum_
| errorKwd
| identSQLErrors
| escape
| evolve
| execute
| extend
| extended
| fields
| file
| first
| flush
| following
| format
| general
| global
| private_
| hash
| hour
| identity
| immediate
| initial
| less
| local
| last
| names
| natural
| nologging
| nvarcharType
| offset
| parser
| password
| prepare
| rebuild
| recycle
| redundant
| role
| rollback
| scale
| session
| signed_
| status
| open
| subpartitions
| subpartition
| tables
| tablespace
| than
| transaction
| truncate
| unbounded
| unknown
| value
| warnings
| mode
| week
| wmConcat
| any
| some
| identified
| collation
| comment
| connection
| checksum
| compression
| national
| rowFormat
| quarter
| grants
| triggers
| delayKeyWrite
| isolation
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
| sqlBufferResult
| disable
| disabled
| enable
| enabled
| reverse
| privileges
| no
| view
| modify
| events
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
| share
| shared
| slow
| client
| temporary
| event
| algorithm
| definer
| define
| serveroutput
| spool
| merge
| undefined
| security
| cascaded
| subject
| never
| expire
| account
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
| invisible
| visible
| nowait
| hosts
| expansion
| increment
| minValue
| nomaxvalue
| nominvalue
| nocache
| cache
| cycle
| sequence
| next
| lastval
| setval
| concurrency
| mb
| online
| backend
| wait
| system
| percent
| resume
| outfile
| off
| optional
| purge
| skip
| locked
| preserve
| digest
| rank
| denseRank
| listagg
| percentileDisc
| reuse
| plsqlString
| sql
| dual
| convert
| compress
| groups
| partition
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
| median
| now
| recent
| plan
| planCache
| position
| schema
| strict
| subDate
| substring
| sum
| stddevPop
| stddev
| stddevSamp
| stop
| variance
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
| record
;

QuorinExtKeyword:
  admin
| cancel
| ddl
| dependency
| depth
| stats
| split
| width
| reset
;

%%

namespace quorin::mysql_parser::oracle_parser {

void Grammar::error(const std::string&) { SyntaxError(p); }

}  // namespace quorin::mysql_parser::oracle_parser
