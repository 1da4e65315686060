/* The Oracle grammar.
 *
 * Engine rules every rule keeps:
 *  - the value type is yySymType; a rule without an action passes its first
 *    symbol's whole value on;
 *  - the look-ahead is read before every reduction (default reductions only
 *    in the accepting state), so an action sees the token after its phrase;
 *  - each empty rule starts with EMPTY($$) (no value, at the look-ahead's
 *    offset) and SETOFF($$) ends every action;
 *  - actions are one line that calls a builder (builders.h); an action that
 *    fails records its error, then YYABORT; a form with no node to build uses
 *    NEED, which records ErrSyntax and ends the parse;
 *  - no rule uses `error`: the first syntax error is recorded and ends the
 *    parse (Grammar::error);
 *  - the shift/reduce count is pinned (%expect), so a new conflict fails the
 *    build; a reduce/reduce conflict always does. The pinned ones: FUNCTION
 *    after GRANT ... ON and REVOKE ... ON is the object kind (shift), not a
 *    function named FUNCTION; EDITIONABLE or NONEDITIONABLE right after
 *    CREATE [OR REPLACE] starts a synonym (shift), not a view.
 */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {quorin::oracle_parser}
%define api.parser.class {Grammar}
%define api.value.type {::quorin::oracle_parser::yySymType}
%define lr.default-reduction accepting
%parse-param {Parser& p}
%lex-param {Parser& p}
%expect 4

%code requires {
#include "oracle_parser/sym_type.h"
namespace quorin::oracle_parser {
class Parser;
}
}

%code {
#include "oracle_parser/builders.h"
#include "oracle_parser/builders_calls.h"
#include "oracle_parser/builders_accounts.h"
#include "oracle_parser/builders_ddl.h"
#include "oracle_parser/builders_dml.h"
#include "oracle_parser/cells.h"
#include "oracle_parser/ast/dml_select.h"
#include "oracle_parser/ast/dml_tables.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/time_unit.h"
#include "oracle_parser/builders_query.h"
#include "common/dbbase/privilege.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::oracle_parser

// An empty rule's value: nothing, at the look-ahead token's offset.
#define EMPTY(v) ((v) = yySymType{}, (v).offset = yyla.value.offset)
#define SETOFF(v) SetOffset(p, (v))
// A builder that answers false has recorded its error.
#define BUILD(x) do { if (!(x)) YYABORT; } while (0)
// A form whose node could not be built ends the parse with ErrSyntax.
#define NEED(x) do { if (!(x)) { NoNodeToBuild(p); YYABORT; } } while (0)
}

/* Tokens the scanner makes itself. */
%token identifier stringLit doubleQuotesStringLit underscoreCS singleAtIdentifier
%token doubleAtIdentifier singleColonIdentifier hintComment intLit decLit floatLit hexLit bitLit
/* 1.5f and 1.5d, the text with its suffix. */
%token binaryNumLit
%token asof memberof toTimestamp pipes pipesAsOr not2 andand andnot assignmentEq eq ge le neq
%token neqSynonym lsh rsh jss juss paramMarker dotDot invalid
/* Keywords. */
%token account action add addDate after AGGREGATE algorithm all alter always analyze and_ any
%token approxCountDistinct approxPercentile array as asc ascii attribute attributes authId auto_
%token autoextend autoIncrement avg avgRowLength backend backup backups before begin between bfile
%token bigIntType binaryType binaryDouble binaryFloat binaryInteger bitType bitmap bitAnd bitOr
%token bitXor blobType block body boolType booleanType both bound btree bulk by byteType cache
%token call cancel cardinality cascade cascaded caseKwd cast chain change charType character
%token charsetKwd check checkpoint checksum client clobType close coalesce collate collation
%token collect column columns comment commit committed compact compile compress compressed
%token compression compute concurrency config connect connection connectByRoot consistency
%token consistent constraint constraints contents continueKwd convert copyKwd correlation create
%token creation cross curDate current currentDate currentRole currentTime currentTs currentUser
%token cursor curTime cycle data database datafile datafiles dateType datetimeType dateAdd dateSub
%token day dayHour dayMicrosecond dayMinute daySecond ddl deallocate decType decimalType declare
%token defaultKwd deferred define definer delayed deleteKwd dependency depth desc describe
%token deterministic digest directory disable disabled discard distinct div do_ dotType doubleType
%token drop dual dump duplicate dynamic each editionable editioning elseKwd elseIfKwd enable
%token enabled enclosed encryption end enforced enum_ epoch errorKwd identSQLErrors escape escaped
%token exact except exception exception_init exchange exclusive execute exists exit expire explain
%token extend extended nxtent extract failedLoginAttempts falseKwd fetch fields file first fixed
%token flashback floatType flush following forKwd force foreign format freelist freelists from
%token full fulltext function general generated global gotoWord grant grants group groupConcat
%token hash having hour hourMicrosecond hourMinute hourSecond identified identity ifKwd ignore
%token immediate in including increment incremental index indexes initial initrans inmemory inner
%token inplace insert instance instant intType int1Type int2Type int3Type int4Type int8Type
%token integerType internal intersect interval into invalidation invisible invoker is isolation
%token join jsonType jsonArrayagg jsonObject jsonObjectAgg keep key keys kill last lastval leading
%token left less level like limit linear lines list local localTime localTs location lock locked
%token logging logs long_ longblobType longtextType loop lowPriority management manual matched max
%token maxextents maxsize maxtrans maxValue mb median mediumblobType mediumIntType mediumtextType
%token member merge metadata microsecond min minextents minus minute minuteMicrosecond
%token minuteSecond minValue minRows mode modePlsqlTypeName modify month move names national
%token natural ncharType nclobType never next no nocache nocompress nocycle noextend noforce
%token nokeep nologging nomaxvalue nominvalue none noneditionable noorder noparallel noscale not_
%token novalidate now nowait null nulls numberType numericType nvarcharType nvarchar2Type object
%token of off offset on online only open optimize option optional optionally or_ order others out
%token outer outfile overflow packageLiteral pageSym parallel PARALLEL_ENABLE parser partition
%token partitioning partitions password passwordLockTime pctfree pctincrease pctused percent
%token pipelined pivot plan planCache plsInteger position pragma preceding precisionType predicate
%token prepare preserve primary prior private_ privileges procedure process prompt public_ purge
%token quarter query quick raise rangeKwd raw read realType rebuild recent record recursive
%token recycle redundant ref references regexpKwd release reload remove rename reorganize repeat
%token repeatable replace reset resource respect restart restrict resume returnx returning reuse
%token reverse revoke right rlike role rollback row rowid rowNum rows rowtype rowCount savepoint
%token scale schedule second secondMicrosecond security segment selectKwd separator sequence
%token serial serializable serveroutput session set setval share shared sharing show signed_
%token simple simpleInteger size skip slow smallIntType some source space split spool sql sqlCache
%token sqlNoCache start starting static_ statistics stats status stddevPop stddev stddevSamp stop
%token storage straightJoin strict plsqlString strong subDate subject subpartition subpartitions
%token substring subType sum super synonym sysdate system systemTime systimeStamp tableKwd tables
%token tablespace target temporary terminated textType than then timeType timestampType
%token timestampAdd timestampDiff tinyblobType tinyIntType tinytextType to top trace trailing
%token transaction trigger triggers trim trueKwd truncate tp unbounded uncommitted undefined
%token unicodeSym union_ unique unknown unlimited unlock unpivot unsigned_ unusable update
%token urowidType usable usage use user using_ utcDate utcTime utcTimestamp validation value
%token values varbinaryType varcharType varchar2Type varcharacter variables variance varray
%token varying varPop varSamp verboseType view visible wait warnings week when where while_ width
%token with within without wmConcat work write xmlTypeType xor_ yearType yearMonth zerofill zone
/* Built-in function names before "(". */
%token builtinBitAnd builtinBitOr builtinBitXor builtinCast builtinCount
%token builtinApproxCountDistinct builtinApproxPercentile builtinCurDate builtinCurTime
%token builtinDateAdd builtinDateSub builtinExtract builtinGroupConcat builtinMax builtinSubstring
%token builtinVarPop builtinMin builtinNow builtinPosition builtinStddevPop builtinStddev
%token builtinStddevSamp builtinSum builtinSysDate builtinUser builtinTranslate builtinTrim
%token builtinVariance builtinVarSamp
/* Window-function words (while window functions are on). */
%token cumeDist denseRank listagg firstValue groups lag lastValue lead nthValue ntile over
%token percentRank percentileDisc percentileCont rank rowNumber window builtinMedian

/* Query-grammar punctuation. */
%token '{' '}'

/* Operator precedence, loosest first. */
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
/* ROWNUM before a comparison operator starts a ROWNUM comparison; an empty
   ESCAPE clause gives way to a written one. */
%precedence lowerThanCompare
%precedence eq ge le neq neqSynonym '<' '>'
%precedence lowerThanEscape
%precedence escape
/* Joins: the comma binds weakest; a join that has its ON condition, and a
   NATURAL join, associate left; the right side of CROSS JOIN, or of a JOIN
   still waiting for ON, extends over the joins that follow. */
%precedence tableRefPriority
%precedence join inner cross left right full natural
%precedence higherThanJoin
/* VALUE after an INSERT target starts the rows: it is no alias, and an AS
   before it is the alias itself. */
%precedence value
/* A subquery followed by ")" closes the parenthesis around it before it
   becomes an operand; a table name followed by PARTITION takes its
   partition clause. */
%precedence lowerThanParen
%precedence ')'
%precedence lowerThanPartition
%precedence partition
/* DDL: an empty element list gives way to "(" after a table name; UNIQUE
   KEY and ON DELETE or ON UPDATE after REFERENCES are one clause; a comma
   ends a table-option specification of ALTER TABLE. */
%precedence lowerThanComma
%precedence ','
%precedence higherThanComma
%precedence lowerThanKey
%precedence key
%precedence lowerThanOn
%precedence on
%precedence lowerThanOpenParen
/* Calls: INTERVAL before "(" names the INTERVAL function, not an interval
   literal; an empty window part gives way to the GROUPS frame unit. */
%precedence '('
%precedence interval
%precedence groups
%precedence emptyWindowPart

%start Start

%%

/* ---- statement list and dispatch ---- */

Start:
  StatementList
;

StatementList:
  Statement                    { AppendStatement(p, $1); EMPTY($$); }
| StatementList ';' Statement  { AppendStatement(p, $3); EMPTY($$); }
;

Statement:
  EmptyStmt
| BeginTransactionStmt
| CommitStmt
| ExplainStmt
| RenameTableStmt
| ReleaseSavepointStmt
| SavepointStmt
| SelectStmt
| SelectStmtWithClause
| SetOprStmt
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

/* ---- PL/SQL type mode ---- */

Statement:
  modePlsqlTypeName PlsqlType  { NewTypeModeSelect(p, $$, $2); SETOFF($$); }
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
| start transaction read only asof timestampType Expression
    { $$.statement = NewBeginStmtAsOf(p, $7); SETOFF($$); }
;

CommitStmt:
  commit  { $$.statement = NewCommitStmt(p); SETOFF($$); }
;

SavepointStmt:
  savepoint Identifier  { $$.statement = NewSavepointStmt(p, $2.ident); SETOFF($$); }
;

ReleaseSavepointStmt:
  release savepoint Identifier  { $$.statement = NewReleaseSavepointStmt(p, $3.ident); SETOFF($$); }
;

/* ---- RENAME, EXPLAIN and small value rules ---- */

/* TABLE after RENAME is the printed form of the statement. */
RenameTableStmt:
  rename TableOptimizerHintsOpt Identifier to Identifier  { $$.statement = NewRenameTableStmt(p, $2, $3, $5); SETOFF($$); }
| rename tableKwd Identifier to Identifier                { $$.statement = NewRenameTableStmt(p, yySymType{}, $3, $5); SETOFF($$); }
;

ExplainSym:
  explain
| describe
| desc
;

ExplainStmt:
  ExplainSym ExplainableStmt                              { $$.statement = NewExplainStmt(p, $2, "row"); SETOFF($$); }
| ExplainSym format eq stringLit ExplainableStmt          { $$.statement = NewExplainStmt(p, $5, $4.ident); SETOFF($$); }
| ExplainSym format eq ExplainFormatType ExplainableStmt  { $$.statement = NewExplainStmt(p, $5, $4.ident); SETOFF($$); }
;

ExplainFormatType:
  jsonType
;

/* The statements EXPLAIN accepts. */
ExplainableStmt:
  DeleteFromStmt
| UpdateStmt
| InsertIntoStmt
| SelectStmt
| SelectStmtWithClause
| SetOprStmt
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

/* Numbers. */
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
  BoolPri IsOrNotOp null                    { BUILD(NewIsNull(p, $$, $1, $2)); SETOFF($$); }
| BoolPri CompareOp PredicateExpr %prec eq  { BUILD(NewCompare(p, $$, $1, $2, $3)); SETOFF($$); }
| rowNum CompareOp PredicateExpr %prec eq   { BUILD(NewRowNumCompare(p, $$, $1, $2, $3)); SETOFF($$); }
| BoolPri CompareOp AnyOrAll SubSelect %prec eq  { BUILD(NewCompareSubquery(p, $$, $1, $2, $3, $4)); SETOFF($$); }
| user                                      { NewRowNumColumn(p, $$, $1); SETOFF($$); }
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
  %empty %prec lowerThanEscape  { EMPTY($$); SETOFF($$); }
| escape stringLit              { $$.ident = $2.ident; $$.item = $2.ident; SETOFF($$); }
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
| BitExpr '+' BitExpr           { BUILD(NewDateOrBinary(p, $$, opcode::Plus, $1, $3)); SETOFF($$); }
| BitExpr '-' BitExpr           { BUILD(NewDateOrBinary(p, $$, opcode::Minus, $1, $3)); SETOFF($$); }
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
  Identifier                                         { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
| Identifier '.' Identifier                          { NewColumn(p, $$, nullptr, &$1, $3, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier           { NewColumn(p, $$, &$1, &$3, $5, false); SETOFF($$); }
| Identifier '.' Identifier '(' '+' ')'              { NewColumn(p, $$, nullptr, &$1, $3, true); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier '(' '+' ')'  { NewColumn(p, $$, &$1, &$3, $5, true); SETOFF($$); }
;

SimpleExpr:
  SimpleIdent
| rowNum %prec lowerThanCompare               { NewRowNumColumn(p, $$, $1); SETOFF($$); }
| Literal
| paramMarker                                 { NewParamMarker(p, $$, $1); SETOFF($$); }
| '!' SimpleExpr                              { BUILD(NewUnary(p, $$, opcode::Not2, $2)); SETOFF($$); }
| '~' SimpleExpr                              { BUILD(NewUnary(p, $$, opcode::BitNeg, $2)); SETOFF($$); }
| '-' SimpleExpr                              { BUILD(NewUnary(p, $$, opcode::Minus, $2)); SETOFF($$); }
| '+' SimpleExpr                              { BUILD(NewUnary(p, $$, opcode::Plus, $2)); SETOFF($$); }
| not2 SimpleExpr                             { BUILD(NewUnary(p, $$, opcode::Not2, $2)); SETOFF($$); }
| '(' Expression ')'                          { BUILD(NewParentheses(p, $$, $2, $3)); SETOFF($$); }
| '(' ExpressionList ',' Expression ')'       { BUILD(NewRow(p, $$, $2, $4)); SETOFF($$); }
| row '(' ExpressionList ',' Expression ')'   { BUILD(NewRow(p, $$, $3, $5)); SETOFF($$); }
| SubSelect %prec lowerThanParen
| exists SubSelect                            { BUILD(NewExists(p, $$, $2)); SETOFF($$); }
| prior SimpleIdent                           { BUILD(NewPrior(p, $$, $2)); SETOFF($$); }
| '{' Identifier Expression '}'               { BUILD(NewEscapeLiteral(p, $$, $2, $3)); SETOFF($$); }
| defaultKwd '(' SimpleIdent ')'              { BUILD(NewDefaultOf(p, $$, $3)); SETOFF($$); }
| values '(' SimpleIdent ')'                  { BUILD(NewValuesOf(p, $$, $3)); SETOFF($$); }
| SimpleIdent jss stringLit                   { BUILD(NewJsonPath(p, $$, $1, $3, false)); SETOFF($$); }
| SimpleIdent juss stringLit                  { BUILD(NewJsonPath(p, $$, $1, $3, true)); SETOFF($$); }
;

/* ---- interval units ---- */

TimeUnit:
  microsecond        { $$.item = int64_t{ast::TimeUnitMicrosecond}; SETOFF($$); }
| second             { $$.item = int64_t{ast::TimeUnitSecond}; SETOFF($$); }
| minute             { $$.item = int64_t{ast::TimeUnitMinute}; SETOFF($$); }
| hour               { $$.item = int64_t{ast::TimeUnitHour}; SETOFF($$); }
| day                { $$.item = int64_t{ast::TimeUnitDay}; SETOFF($$); }
| week               { $$.item = int64_t{ast::TimeUnitWeek}; SETOFF($$); }
| month              { $$.item = int64_t{ast::TimeUnitMonth}; SETOFF($$); }
| quarter            { $$.item = int64_t{ast::TimeUnitQuarter}; SETOFF($$); }
| yearType           { $$.item = int64_t{ast::TimeUnitYear}; SETOFF($$); }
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
| binaryNumLit   { NewBinaryNumLiteral(p, $$, $1); SETOFF($$); }
| StringLiteral
| underscoreCS stringLit  { BUILD(NewIntroducerLiteral(p, $$, $1, $2, true)); SETOFF($$); }
| underscoreCS hexLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
| underscoreCS bitLit     { BUILD(NewIntroducerLiteral(p, $$, $1, $2, false)); SETOFF($$); }
;

StringLiteral:
  stringLit                { NewStringLiteral(p, $$, $1); SETOFF($$); }
| StringLiteral stringLit  { JoinStringLiteral(p, $$, $1, $2); SETOFF($$); }
;

/* ---- ORDER BY ---- */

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

/* ---- query blocks ---- */

SelectStmtBasic:
  selectKwd SelectStmtOpts FieldList HavingClause  { NewSelectBasic(p, $$, $2, $3, $4); SETOFF($$); }
| selectKwd SelectStmtOpts FieldList HavingClause into_clause
    { NewSelectBasic(p, $$, $2, $3, $4); SetIntoClause(p, $$, $5); SETOFF($$); }
;

SelectStmtFromTable:
  SelectStmtBasic from TableRefs WhereClauseOptional HierarchicalQueryClause GroupByOptional HavingClause WindowClauseOptional
    { SetSelectFrom(p, $$, $2, $3, $4, $5, $6, $7); SetWindowSpecs(p, $$, $8); SETOFF($$); }
;

SelectStmt:
  SelectStmtBasic WhereClauseOptional GroupByOptional OrderByOptional SelectStmtLimitOpt SelectLockOpt
    { SetSelectWhereGroup(p, $$, $2, $3, $4, $5, $6, yySymType{}, yyla.value); SetSelectTail(p, $$, $4, $5, $6, yySymType{}); SETOFF($$); }
| SelectStmtFromTable OrderByOptional SelectStmtLimitOpt SelectLockOpt
    { SetSelectTail(p, $$, $2, $3, $4, yySymType{}); SETOFF($$); }
| tableKwd TableName OrderByOptional SelectStmtLimitOpt SelectLockOpt
    { NewTableQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, yySymType{}); SETOFF($$); }
| values ValuesStmtList OrderByOptional SelectStmtLimitOpt SelectLockOpt
    { NewValuesQuery(p, $$, $2); SetSelectTail(p, $$, $3, $4, $5, yySymType{}); SETOFF($$); }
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
  Identifier IdentListWithParenOpt as SubSelect  { BUILD(NewQuotedCommonTableExpr(p, $$, $1, $2, $4)); SETOFF($$); }
;

IdentListWithParenOpt:
  %empty              { EMPTY($$); SETOFF($$); }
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
| '(' SelectStmtWithClause ')'  { NEED(NewWithSubquery(p, $$, $2, $3)); SETOFF($$); }
| '(' SubSelect ')'             { BUILD(RewrapSubquery(p, $$, $2, $3)); SETOFF($$); }
;

SelectLockOpt:
  %empty                                  { EMPTY($$); SETOFF($$); }
| forKwd update OfTablesOpt               { NewLockInfo(p, $$, ast::SelectLockForUpdate, $3, nullptr); SETOFF($$); }
| forKwd share OfTablesOpt                { NewLockInfo(p, $$, ast::SelectLockForShare, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt nowait        { NewLockInfo(p, $$, ast::SelectLockForUpdateNoWait, $3, nullptr); SETOFF($$); }
| forKwd update OfTablesOpt wait intLit   { NewLockInfo(p, $$, ast::SelectLockForUpdateWaitN, $3, &$5); SETOFF($$); }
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
  union_ SetOprOpt  { NewUnionOpr($$, flagOf($2)); SETOFF($$); }
| intersect         { $$.item = int64_t{ast::Intersect}; SETOFF($$); }
| minus             { $$.item = int64_t{ast::SetOprMinus}; SETOFF($$); }
;

SetOprOpt:
  %empty    { EMPTY($$); SETOFF($$); }
| distinct  { EMPTY($$); SETOFF($$); }
| all       { $$.item = true; SETOFF($$); }
;

/* ---- WHERE and CONNECT BY ---- */

HierarchicalQueryClause:
  %empty                            { EMPTY($$); SETOFF($$); }
| StartWithCaluse ConnectByClause   { SetStartWith($$, $2, $1); SETOFF($$); }
| ConnectByClause StartWithCaluse   { SetStartWith($$, $1, $2); SETOFF($$); }
| ConnectByClause
;

ConnectByClause:
  connect by NoCycleOptional Expression  { NewConnectBy(p, $$, $3, $4); SETOFF($$); }
;

StartWithCaluse:
  start with Expression  { $$.expr = $3.expr; $$.depth = $3.depth; SETOFF($$); }
;

NoCycleOptional:
  %empty   { EMPTY($$); SETOFF($$); }
| nocycle  { $$.item = true; SETOFF($$); }
;

/* ---- select options ---- */

SelectStmtOpts:
  %empty  { EMPTY($$); SETOFF($$); }
| SelectStmtOptsList
;

SelectStmtOptsList:
  SelectStmtOpt
| SelectStmtOptsList SelectStmtOpt  { BUILD(MergeSelectOpts(p, $$, $1, $2)); SETOFF($$); }
;

SelectStmtOpt:
  TableOptimizerHints  { NewHintOpt($$, $1); SETOFF($$); }
| distinct  { NewDistinctOpt($$, true); SETOFF($$); }
| all       { NewDistinctOpt($$, false); SETOFF($$); }
| Priority  { NewPriorityOpt($$, $1); SETOFF($$); }
;

Priority:
  lowPriority  { $$.item = int64_t{common::dbbase::LowPriority}; SETOFF($$); }
| delayed      { $$.item = int64_t{common::dbbase::DelayedPriority}; SETOFF($$); }
;

SelectStmtLimitOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| SelectStmtLimit
;

SelectStmtLimit:
  RowLimitingOffset                              { NewLimit(p, $$, nullptr, &$1); SETOFF($$); }
| RowLimitingFetch                               { NewLimit(p, $$, &$1, nullptr); SETOFF($$); }
| RowLimitingOffset RowLimitingFetch             { NewLimit(p, $$, &$2, &$1); SETOFF($$); }
| limit LimitOption                              { NewLimit(p, $$, &$2, nullptr); SETOFF($$); }
| limit LimitOption ',' LimitOption              { NewLimit(p, $$, &$4, &$2); SETOFF($$); }
| limit LimitOption offset LimitOption           { NewLimit(p, $$, &$2, &$4); SETOFF($$); }
;

RowLimitingOffset:
  offset LimitOption RowOrRows  { $$.expr = $2.expr; SETOFF($$); }
;

RowLimitingFetch:
  fetch FirstOrNext FetchFirstOpt RowOrRows only  { $$.expr = $3.expr; SETOFF($$); }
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

GroupByOptional:
  %empty         { EMPTY($$); SETOFF($$); }
| group by ByList  { NewGroupBy(p, $$, $3); SETOFF($$); }
;

HavingClause:
  %empty             { EMPTY($$); SETOFF($$); }
| having Expression  { NewHaving(p, $$, $2); SETOFF($$); }
;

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
  key      { $$.doubleQuoted = false; SETOFF($$); }
| as key   { $$ = $2; $$.doubleQuoted = false; SETOFF($$); }
| keys     { $$.doubleQuoted = false; SETOFF($$); }
| as keys  { $$ = $2; $$.doubleQuoted = false; SETOFF($$); }
;

WhereClause:
  where Expression  { $$.expr = $2.expr; $$.depth = $2.depth; SETOFF($$); }
;

WhereClauseOptional:
  %empty  { EMPTY($$); SETOFF($$); }
| WhereClause
;

TableRefs:
  EscapedTableRef                { NewTableRefs(p, $$, $1); SETOFF($$); }
| TableRefs ',' EscapedTableRef  { BUILD(AppendTableRefs(p, $$, $1, $3)); SETOFF($$); }
;

EscapedTableRef:
  TableRef
| '{' Identifier TableRef '}'  { $$ = $3; SETOFF($$); }
;

TableRef:
  TableFactor
| JoinTable
;

TableFactor:
  TableName PartitionNameOpt AsOfClauseOpt PivotOrUnpivotClauseOpt TableAsNameOpt ForceIndexOpt
    { NewTableSource(p, $$, $1, $2, $3, $5, $6); SetPivot(p, $$, $4); SETOFF($$); }
| tableKwd '(' Expression ')' TableAsNameOpt  { NewTableExprSource(p, $$, $1, $3, $5); SETOFF($$); }
| SubSelect TableAsNameOpt                    { NewSubquerySource(p, $$, $1, $2); SETOFF($$); }
| '(' TableRefs ')'                           { ParenthesizeTableRefs($$, $2); SETOFF($$); }
;

PartitionNameOpt:
  %empty %prec lowerThanPartition  { EMPTY($$); SETOFF($$); }
| partition '(' Identifier ')'     { NewAlias(p, $$, $3); SETOFF($$); }
;

AsOfClauseOpt:
  %empty                         { EMPTY($$); SETOFF($$); }
| asof timestampType Expression  { NewAsOf(p, $$, $3); SETOFF($$); }
;

ForceIndexOpt:
  %empty                          { EMPTY($$); SETOFF($$); }
| force index '(' IdentList ')'  { $$.item = $4.item; SETOFF($$); }
;

JoinTable:
  TableRef cross join TableRef %prec tableRefPriority    { BUILD(NewCrossJoin(p, $$, $1, $4)); SETOFF($$); }
| TableRef InnerOpt TableRef on Expression               { BUILD(NewJoin(p, $$, $1, $3, ast::InnerJoin, &$5, nullptr, false)); SETOFF($$); }
| TableRef InnerOpt TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $3, ast::InnerJoin, nullptr, &$6, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef on Expression { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), &$7, nullptr, false)); SETOFF($$); }
| TableRef JoinType OuterOpt join TableRef using_ '(' ColumnNameList ')'
    { BUILD(NewJoin(p, $$, $1, $5, std::get<int64_t>($2.item.v), nullptr, &$8, false)); SETOFF($$); }
| TableRef natural join TableRef %prec higherThanJoin  { BUILD(NewJoin(p, $$, $1, $4, 0, nullptr, nullptr, true)); SETOFF($$); }
| TableRef natural JoinType OuterOpt join TableRef %prec higherThanJoin
    { BUILD(NewJoin(p, $$, $1, $6, std::get<int64_t>($3.item.v), nullptr, nullptr, true)); SETOFF($$); }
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
  %empty %prec lowerThanParen  { EMPTY($$); SETOFF($$); }
| FieldAsName
;

/* ---- calls: operands ---- */

SimpleExpr:
  FunctionCallKeyword
| FunctionCallNonKeyword
| FunctionCallGeneric
| IntervalTimeExpr
| SumExpr
| WindowFuncCall
| caseKwd ExpressionOpt WhenClauseList ElseOpt end        { BUILD(NewCase(p, $$, $2, $3, $4)); SETOFF($$); }
| builtinCast '(' Expression as CastType ')'               { BUILD(NewCast(p, $$, $3, $5)); SETOFF($$); }
| convert '(' Expression ',' CastType ')'                  { BUILD(NewConvert(p, $$, $1, $3, &$5, nullptr)); SETOFF($$); }
| convert '(' Expression ',' CastType ',' CastType ')'     { BUILD(NewConvert(p, $$, $1, $3, &$5, &$7)); SETOFF($$); }
| convert '(' Expression using_ CharsetName ')'            { BUILD(NewConvertUsing(p, $$, $1, $3, $5)); SETOFF($$); }
| singleAtIdentifier                                       { BUILD(NewVariable(p, $$, $1)); SETOFF($$); }
| singleColonIdentifier                                    { BUILD(NewVariable(p, $$, $1)); SETOFF($$); }
;

ExpressionListOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| ExpressionList
;

ExpressionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| Expression
;

/* ---- calls: built-ins with keyword names ---- */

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
| connectByRoot SimpleIdent                             { BUILD(NewOneArgCall(p, $$, "connect_by_root", $2)); SETOFF($$); }
| connectByRoot '(' Expression ')'                      { BUILD(NewOneArgCall(p, $$, "connect_by_root", $3)); SETOFF($$); }
| jsonObject '(' JsonArgsListOpt ')'                    { BUILD(NewJsonObject(p, $$, $3)); SETOFF($$); }
;

FunctionNameConflict:
  ascii | charsetKwd | coalesce | collation | dateType | database | day | hour | ifKwd
| interval %prec interval
| format | left | microsecond | minute | month | builtinNow | quarter | repeat | replace | reverse
| right | rowCount | second | timeType | timestampType | truncate | user | week | yearType | sysdate
| systimeStamp | compress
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
  %empty    { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| intLit    { NewLiteral(p, $$, $1); NewExprList(p, $$, $$); SETOFF($$); }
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
  key Expression value Expression                 { NewJsonArgs(p, $$, $2, &$4, true, true); SETOFF($$); }
| Expression value Expression                     { NewJsonArgs(p, $$, $1, &$3, true, false); SETOFF($$); }
| Expression singleColonIdentifier Expression     { NewJsonArgs(p, $$, $1, &$3, false, false); SETOFF($$); }
| Expression                                      { NewJsonArgs(p, $$, $1, nullptr, false, false); SETOFF($$); }
;

/* ---- calls: other built-ins ---- */

FunctionCallNonKeyword:
  builtinCurTime '(' FuncDatetimePrecListOpt ')'    { BUILD(NewListCall(p, $$, $1, $3)); SETOFF($$); }
| sysdate                                           { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| systimeStamp                                      { BUILD(NewKeywordCall(p, $$, $1.ident, nullptr)); SETOFF($$); }
| builtinSysDate '(' FuncDatetimePrecListOpt ')'    { BUILD(NewListCall(p, $$, $1, $3)); SETOFF($$); }
| FunctionNameDateArithMultiForms '(' Expression ',' Expression ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $5, false)); SETOFF($$); }
| builtinDateAdd '(' Expression ',' Expression ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $5, true)); SETOFF($$); }
| builtinDateSub '(' Expression ',' Expression ')'
    { BUILD(NewDateArithCall(p, $$, $1, $3, $5, true)); SETOFF($$); }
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

FunctionNameDateArithMultiForms:
  addDate | subDate
;

TrimDirection:
  both      { $$.item = int64_t{ast::TrimBoth}; SETOFF($$); }
| leading   { $$.item = int64_t{ast::TrimLeading}; SETOFF($$); }
| trailing  { $$.item = int64_t{ast::TrimTrailing}; SETOFF($$); }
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

/* An interval is an ordinary operand; a date plus or minus one is a date
   operation (NewDateOrBinary). */
IntervalTimeExpr:
  interval Expression TimeUnit
    { NewIntervalUnit(p, $$, $1, $2, $3); SETOFF($$); }
| interval Expression yearType OptFieldLen to month
    { NewIntervalLiteral(p, $$, $1, $2, ast::TimeUnitYear, $4, ast::TimeUnitMonth, nullptr); SETOFF($$); }
| interval Expression day OptFieldLen to second OptFieldLen
    { NewIntervalLiteral(p, $$, $1, $2, ast::TimeUnitDay, $4, ast::TimeUnitSecond, &$7); SETOFF($$); }
/* One field with its leading precision (SECOND also with a fractional one). */
| interval Expression yearType FieldLen  { NewIntervalField(p, $$, $1, $2, ast::TimeUnitYear, $4, nullptr); SETOFF($$); }
| interval Expression month FieldLen     { NewIntervalField(p, $$, $1, $2, ast::TimeUnitMonth, $4, nullptr); SETOFF($$); }
| interval Expression day FieldLen       { NewIntervalField(p, $$, $1, $2, ast::TimeUnitDay, $4, nullptr); SETOFF($$); }
| interval Expression hour FieldLen      { NewIntervalField(p, $$, $1, $2, ast::TimeUnitHour, $4, nullptr); SETOFF($$); }
| interval Expression minute FieldLen    { NewIntervalField(p, $$, $1, $2, ast::TimeUnitMinute, $4, nullptr); SETOFF($$); }
| interval Expression second FieldLen    { NewIntervalField(p, $$, $1, $2, ast::TimeUnitSecond, $4, nullptr); SETOFF($$); }
| interval Expression second '(' LengthNum ',' LengthNum ')'
    { NewIntervalField(p, $$, $1, $2, ast::TimeUnitSecond, $5, &$7); SETOFF($$); }
;

FunctionCallGeneric:
  identifier '(' ExpressionListOpt ')'                      { BUILD(NewGenericCall(p, $$, nullptr, $1, $3)); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'       { BUILD(NewGenericCall(p, $$, &$1, $3, $5)); SETOFF($$); }
;

/* ---- calls: CASE, CAST and conversion types ---- */

WhenClauseList:
  WhenClause                 { NewWhenList(p, $$, $1); SETOFF($$); }
| WhenClauseList WhenClause  { AppendWhenList(p, $$, $1, $2); SETOFF($$); }
;

WhenClause:
  when Expression then Expression  { NewWhenClause(p, $$, $2, $4); SETOFF($$); }
;

ElseOpt:
  %empty                { EMPTY($$); SETOFF($$); }
| elseKwd Expression    { $$ = $2; SETOFF($$); }
;

CastType:
  stringLit   { NewStringCastType(p, $$, $1); SETOFF($$); }
| Type
| signed_     { NewFieldType(p, $$, common::dbbase::TypeSigned); SETOFF($$); }
| unsigned_   { NewFieldType(p, $$, common::dbbase::TypeUnsigned); SETOFF($$); }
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
  %empty                { EMPTY($$); NewTextLiteral(p, $$, ","); SETOFF($$); }
| separator stringLit   { NewTextLiteral(p, $$, $2.ident); SETOFF($$); }
;

/* ---- calls: data types ---- */

PlsqlType:
  Type
| plsql_array_type
| ref cursor    { NewFieldType(p, $$, common::dbbase::TypeRefCursor); SETOFF($$); }
| varchar2Type  { NewFieldType(p, $$, common::dbbase::TypeVarchar2); SETOFF($$); }
;

Type:
  NumericType
| StringType
| DateAndTimeType
;

NumericType:
  IntegerType OptFieldLen FieldOpts        { NewFieldType(p, $$, TypeCodeOf($1)); SETOFF($$); }
| fixed FloatOpt FieldOpts                 { NewScaledType(p, $$, common::dbbase::TypeNewDecimal, $2); SETOFF($$); }
| FloatingPointType FloatOpt FieldOpts     { BUILD(NewFloatType(p, $$, $1, $2)); SETOFF($$); }
| bitType OptFieldLen                      { NewBitType(p, $$, $2); SETOFF($$); }
| NumberType NumberOpt FieldOpts           { NewScaledType(p, $$, TypeCodeOf($1), $2); SETOFF($$); }
| binaryFloat                              { NewFieldType(p, $$, common::dbbase::TypeBinaryFloat); SETOFF($$); }
| binaryDouble                             { NewFieldType(p, $$, common::dbbase::TypeBinaryDouble); SETOFF($$); }
| bigIntType OptFieldLen FieldOpts         { NewLengthType(p, $$, common::dbbase::TypeLonglong, $2); SETOFF($$); }
| boolType                                 { NewFieldType(p, $$, common::dbbase::TypeBool); SETOFF($$); }
| booleanType                              { NewFieldType(p, $$, common::dbbase::TypeBoolean); SETOFF($$); }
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

FloatingPointType:
  floatType                 { $$.item = int64_t{common::dbbase::TypeFloat}; SETOFF($$); }
| realType                  { $$.item = int64_t{common::dbbase::TypeReal}; SETOFF($$); }
| doubleType                { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
| doubleType precisionType  { $$.item = int64_t{common::dbbase::TypeDouble}; SETOFF($$); }
;

FieldOpts:
  %empty              { EMPTY($$); SETOFF($$); }
| FieldOpts FieldOpt  { $$ = yySymType{}; SETOFF($$); }
;

FieldOpt:
  unsigned_
| signed_
| zerofill
;

StringType:
  charType FieldLenWithOption                { NewStringType(p, $$, common::dbbase::TypeChar, &$2, 2000); SETOFF($$); }
| character FieldLenWithOption               { NewStringType(p, $$, common::dbbase::TypeCharacter, &$2, 2000); SETOFF($$); }
| charType                                   { NewFieldType(p, $$, common::dbbase::TypeChar); SETOFF($$); }
| character                                  { NewFieldType(p, $$, common::dbbase::TypeCharacter); SETOFF($$); }
| NChar FieldLen                             { NewStringType(p, $$, common::dbbase::TypeNchar, &$2, 1000); SETOFF($$); }
| NChar                                      { NewFieldType(p, $$, common::dbbase::TypeNchar); SETOFF($$); }
| varchar2Type FieldLenWithOption            { NewStringType(p, $$, common::dbbase::TypeVarchar2, &$2, 0); SETOFF($$); }
| nvarchar2Type FieldLen                     { NewStringType(p, $$, common::dbbase::TypeNVarchar2, &$2, 2000); SETOFF($$); }
| ncharType varying FieldLen                 { NewStringType(p, $$, common::dbbase::TypeNcharVarying, &$3, 2000); SETOFF($$); }
| Varchar FieldLenWithOption                 { NewStringType(p, $$, common::dbbase::TypeVarchar, &$2, 0); SETOFF($$); }
| NVarchar FieldLen                          { NewStringType(p, $$, common::dbbase::TypeVarchar, &$2, 0); SETOFF($$); }
| varbinaryType FieldLen                     { NewStringType(p, $$, common::dbbase::TypeVarchar, &$2, 0); SetBinary($$); SETOFF($$); }
| blobType OptFieldLen                       { NewLengthType(p, $$, common::dbbase::TypeBlob, $2); SetBinary($$); SETOFF($$); }
| jsonType                                   { NewJsonType(p, $$); SETOFF($$); }
| long_                                      { NewFieldType(p, $$, common::dbbase::TypeLong); SETOFF($$); }
| urowidType FieldLen                        { NewStringType(p, $$, common::dbbase::TypeUrowid, &$2, 0); SETOFF($$); }
| urowidType                                 { NewFieldType(p, $$, common::dbbase::TypeUrowid); $$.fieldType->SetFlen(4000); SETOFF($$); }
| clobType                                   { NewFieldType(p, $$, common::dbbase::TypeClob); SETOFF($$); }
| nclobType                                  { NewFieldType(p, $$, common::dbbase::TypeNClob); SETOFF($$); }
| xmlTypeType                                { NewFieldType(p, $$, common::dbbase::TypeXMLTYPE); SETOFF($$); }
| long_ raw                                  { NewFieldType(p, $$, common::dbbase::TypeLongRaw); SETOFF($$); }
| raw FieldLen                               { NewStringType(p, $$, common::dbbase::TypeRAW, &$2, 2000); SETOFF($$); }
| rowid                                      { NewFieldType(p, $$, common::dbbase::TypeROWID); SETOFF($$); }
| bfile                                      { NewFieldType(p, $$, common::dbbase::TypeBfile); SETOFF($$); }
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
| builtinCount '(' '*' ')' OptWindowingClause      { BUILD(NewCountStar(p, $$, $1, $5)); SETOFF($$); }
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
| wmConcat '(' DefaultFalseDistinctOpt Expression ')'
    { BUILD(NewAggregate(p, $$, "wm_concat", $3, {&$4}, yySymType{})); SETOFF($$); }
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

DistinctKwd:
  distinct
;

DistinctOpt:
  all          { $$.item = false; SETOFF($$); }
| DistinctKwd  { $$.item = true; SETOFF($$); }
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
  %empty                   { EMPTY($$); $$.item = false; SETOFF($$); }
| on overflow errorKwd     { $$.item = false; SETOFF($$); }
| on overflow truncate     { $$.item = true; SETOFF($$); }
;

OptLLDefault:
  %empty          { EMPTY($$); SETOFF($$); }
| ',' Expression  { $$ = $2; SETOFF($$); }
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
| order by ByList               { $$ = $3; SETOFF($$); }
;

OptWindowFrameClause:
  %empty                               { EMPTY($$); SETOFF($$); }
| WindowFrameUnits WindowFrameExtent   { NewFrame(p, $$, $1, $2); SETOFF($$); }
;

WindowFrameUnits:
  rows      { $$.item = int64_t{ast::Rows}; SETOFF($$); }
| rangeKwd  { $$.item = int64_t{ast::Ranges}; SETOFF($$); }
| groups    { $$.item = int64_t{ast::Groups}; SETOFF($$); }
;

WindowFrameExtent:
  WindowFrameStart    { NewFrameExtent(p, $$, $1, nullptr); SETOFF($$); }
| between WindowFrameBound and_ WindowFrameBound  { NewFrameExtent(p, $$, $2, &$4); SETOFF($$); }
;

WindowFrameStart:
  unbounded preceding                   { NewFrameBound(p, $$, ast::Preceding, true, nullptr, nullptr); SETOFF($$); }
| NumLiteral preceding                  { NewFrameBound(p, $$, ast::Preceding, false, &$1, nullptr); SETOFF($$); }
| paramMarker preceding                 { NewParamMarker(p, $1, $1); NewFrameBound(p, $$, ast::Preceding, false, &$1, nullptr); SETOFF($$); }
| interval Expression TimeUnit preceding  { NewFrameBound(p, $$, ast::Preceding, false, &$2, &$3); SETOFF($$); }
| current row                           { NewFrameBound(p, $$, ast::CurrentRow, false, nullptr, nullptr); SETOFF($$); }
;

WindowFrameBound:
  WindowFrameStart
| unbounded following                   { NewFrameBound(p, $$, ast::Following, true, nullptr, nullptr); SETOFF($$); }
| NumLiteral following                  { NewFrameBound(p, $$, ast::Following, false, &$1, nullptr); SETOFF($$); }
| paramMarker following                 { NewParamMarker(p, $1, $1); NewFrameBound(p, $$, ast::Following, false, &$1, nullptr); SETOFF($$); }
| interval Expression TimeUnit following  { NewFrameBound(p, $$, ast::Following, false, &$2, &$3); SETOFF($$); }
;

NumLiteral:
  intLit    { NewLiteral(p, $$, $1); SETOFF($$); }
| floatLit  { NewLiteral(p, $$, $1); SETOFF($$); }
| decLit    { NewLiteral(p, $$, $1); SETOFF($$); }
;

WindowClauseOptional:
  %empty                         { EMPTY($$); SETOFF($$); }
| window WindowDefinitionList    { $$ = $2; SETOFF($$); }
;

WindowDefinitionList:
  WindowDefinition                           { NewWindowList(p, $$, nullptr, $1); SETOFF($$); }
| WindowDefinitionList ',' WindowDefinition  { NewWindowList(p, $$, &$1, $3); SETOFF($$); }
;

WindowDefinition:
  WindowName as WindowSpec  { NameWindow(p, $$, $1, $3); SETOFF($$); }
;

WithinGroupClause:
  within group '(' OrderBy ')'  { $$ = $4; SETOFF($$); }
;

WithinGroupClauseOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| WithinGroupClause
;

/* ---- calls: window functions ---- */

WindowFuncCall:
  rowNumber '(' ')' WindowingClause     { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| rank '(' ')' WindowingClause          { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| denseRank '(' ')' WindowingClause     { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| percentRank '(' ')' WindowingClause   { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
| cumeDist '(' ')' WindowingClause      { BUILD(NewWindowFunc(p, $$, $1, nullptr, nullptr, false, false, $4)); SETOFF($$); }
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
  %empty                             { EMPTY($$); SETOFF($$); }
| ',' NumLiteral OptLLDefault        { NewLeadLagInfo(p, $$, $2, $3); SETOFF($$); }
| ',' paramMarker OptLLDefault       { NewParamMarker(p, $2, $2); NewLeadLagInfo(p, $$, $2, $3); SETOFF($$); }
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

/* ---- calls: SET and variables ---- */

Statement:
  SetStmt
;

SetStmt:
  set VariableAssignmentList  { NewSetStmt(p, $$, $2); SETOFF($$); }
;

VariableAssignmentList:
  VariableAssignment                             { NewAssignmentList(p, $$, nullptr, $1); SETOFF($$); }
| VariableAssignmentList ',' VariableAssignment  { NewAssignmentList(p, $$, &$1, $3); SETOFF($$); }
;

VariableAssignment:
  VariableName EqOrAssignmentEq SetExpr                  { NewAssignment(p, $$, $1, $3, true); SETOFF($$); }
| singleColonIdentifier EqOrAssignmentEq Expression      { NewAssignment(p, $$, $1, $3, false); SETOFF($$); }
;

VariableName:
  Identifier
| Identifier '.' Identifier  { JoinVariableName(p, $$, $1, $3); SETOFF($$); }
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

ExprOrDefault:
  Expression
| defaultKwd  { NewDefaultValue(p, $$); SETOFF($$); }
;

/* ---- optimizer hints ---- */

TableOptimizerHintsOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| TableOptimizerHints
;

TableOptimizerHints:
  hintComment  { NewTableHints(p, $$, $1); SETOFF($$); }
;

/* ---- DML statements ---- */

Statement:
  CallStmt
| DeleteFromStmt
| InsertIntoStmt
| InsertAllStmt
| MergeStmt
| RollbackStmt
| UpdateStmt
| sql_plus_statement
;

/* ---- INSERT and CALL ---- */

InsertIntoStmt:
  insert TableOptimizerHintsOpt IgnoreOptional into TableName PartitionNameOpt TableAsNameOpt InsertValues returning_clause_optinal OnDuplicateKeyUpdate
    { NewInsertStmt(p, $$, $2, $3, $5, $6, $8, $9, $10); SETOFF($$); }
;

IgnoreOptional:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| ignore  { $$.item = true; SETOFF($$); }
;

InsertValues:
  '(' ColumnNameListOpt ')' ValueSym ValuesList   { NewInsertRows(p, $$, &$2, $5); SETOFF($$); }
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

ValueSym:
  value
| values
;

ValuesList:
  RowValue                 { NewValuesList(p, $$, $1); SETOFF($$); }
| ValuesList ',' RowValue  { AppendValuesList(p, $$, $1, $3); SETOFF($$); }
;

RowValue:
  '(' ValuesOpt ')'  { NewRowValue($$, $2); SETOFF($$); }
;

ValuesOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| Values
;

Values:
  ExprOrDefault             { NewExprList(p, $$, $1); SETOFF($$); }
| Values ',' ExprOrDefault  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

OnDuplicateKeyUpdate:
  %empty                                  { EMPTY($$); SETOFF($$); }
| on duplicate key update AssignmentList  { $$.item = $5.item; SETOFF($$); }
;

ColumnNameListOpt:
  %empty  { EMPTY($$); NewEmptyExprList(p, $$); SETOFF($$); }
| ColumnNameList
;

InsertColumnNameListOpt:
  %empty                  { EMPTY($$); SETOFF($$); }
| '(' ColumnNameList ')'  { $$.item = $2.item; SETOFF($$); }
;

CallStmt:
  call ProcedureCall  { NewCallStmt(p, $$, $2); SETOFF($$); }
;

ProcedureCall:
  identifier                                           { NewProcedureCall(p, $$, nullptr, $1, nullptr); SETOFF($$); }
| Identifier '.' Identifier                            { NewProcedureCall(p, $$, &$1, $3, nullptr); SETOFF($$); }
| identifier '(' ExpressionListOpt ')'                 { NewProcedureCall(p, $$, nullptr, $1, &$3); SETOFF($$); }
| Identifier '.' Identifier '(' ExpressionListOpt ')'  { NewProcedureCall(p, $$, &$1, $3, &$5); SETOFF($$); }
;

/* ---- INSERT ALL ---- */

InsertAllStmt:
  insert TableOptimizerHintsOpt all TableNameAndValuesListOpt InsertAllSelectOpt
    { NewInsertAllStmt(p, $$, $2, &$4, nullptr, nullptr, $5); SETOFF($$); }
| insert TableOptimizerHintsOpt all InsertAllWhenThenListOpt InsertAllElseOpt InsertAllSelectOpt
    { NewInsertAllStmt(p, $$, $2, nullptr, &$4, &$5, $6); SETOFF($$); }
;

InsertAllSelectOpt:
  SetOprStmt
| SelectStmt
;

AllInsertValues:
  '(' ColumnNameListOpt ')' values RowValue  { NEED(NewInsertIntoClause(p, $$, &$2, $5)); SETOFF($$); }
| values RowValue                            { NEED(NewInsertIntoClause(p, $$, nullptr, $2)); SETOFF($$); }
;

TableNameAndValuesOpt:
  into TableName AllInsertValues  { SetIntoTable(p, $$, $2, $3); SETOFF($$); }
;

TableNameAndValuesListOpt:
  TableNameAndValuesOpt                            { NewIntoClauseList(p, $$, $1); SETOFF($$); }
| TableNameAndValuesListOpt TableNameAndValuesOpt  { AppendIntoClauseList(p, $$, $1, $2); SETOFF($$); }
;

InsertAllWhenThenOpt:
  when Expression then TableNameAndValuesListOpt  { NewInsertAllWhen(p, $$, $2, $4); SETOFF($$); }
;

InsertAllWhenThenListOpt:
  InsertAllWhenThenOpt                           { NewWhenThenList(p, $$, $1); SETOFF($$); }
| InsertAllWhenThenListOpt InsertAllWhenThenOpt  { AppendWhenThenList(p, $$, $1, $2); SETOFF($$); }
;

InsertAllElseOpt:
  %empty                             { EMPTY($$); SETOFF($$); }
| elseKwd TableNameAndValuesListOpt  { NewInsertAllElse(p, $$, $2); SETOFF($$); }
;

/* ---- assignments ---- */

Assignment:
  ColumnName eq ExprOrDefault              { BUILD(NewSetItem(p, $$, $1, $3)); SETOFF($$); }
| '(' ColumnNameList ')' eq SubSelect      { BUILD(NewSetItemOfColumns(p, $$, $2, $5)); SETOFF($$); }
;

AssignmentList:
  Assignment                     { NewSetItemList(p, $$, $1); SETOFF($$); }
| AssignmentList ',' Assignment  { AppendSetItemList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- DELETE ---- */

DeleteFromStmt:
  DeleteWithoutUsingStmt
;

DeleteWithoutUsingStmt:
  deleteKwd TableOptimizerHintsOpt from TableName PartitionNameOpt TableAsNameOpt WhereClauseOptional returning_clause_optinal SelectStmtLimitOpt
    { NewDeleteStmt(p, $$, $2, $4, $5, $6, $7, $8, &$9); SETOFF($$); }
| deleteKwd TableOptimizerHintsOpt TableName PartitionNameOpt TableAsNameOpt WhereClauseOptional returning_clause_optinal
    { NewDeleteStmt(p, $$, $2, $3, $4, $5, $6, $7, nullptr); SETOFF($$); }
| deleteKwd TableOptimizerHintsOpt TableAliasRefList from TableRefs WhereClauseOptional
    { NewMultiDeleteStmt(p, $$, $2, $3, $5, $6, nullptr); SETOFF($$); }
;

TableNameOptWild:
  Identifier OptWild                 { NewTableName(p, $$, nullptr, $1); SETOFF($$); }
| Identifier '.' Identifier OptWild  { NewTableName(p, $$, &$1, $3); SETOFF($$); }
;

OptWild:
  %empty   { EMPTY($$); SETOFF($$); }
| '.' '*'  { $$ = yySymType{}; SETOFF($$); }
;

TableAliasRefList:
  TableNameOptWild                        { NewTableNameList(p, $$, $1); SETOFF($$); }
| TableAliasRefList ',' TableNameOptWild  { AppendTableNameList(p, $$, $1, $3); SETOFF($$); }
;

/* ---- UPDATE and ROLLBACK ---- */

UpdateStmt:
  UpdateStmtNoWith
;

UpdateStmtNoWith:
  update TableOptimizerHintsOpt IgnoreOptional TableRefs set AssignmentList WhereClauseOptional returning_clause_optinal
    { NewUpdateStmt(p, $$, $2, $3, $4, $6, $7, $8); SETOFF($$); }
;

RollbackStmt:
  rollback                         { NewRollbackStmt(p, $$, nullptr, false); SETOFF($$); }
| rollback to Identifier           { NewRollbackStmt(p, $$, &$3, false); SETOFF($$); }
| rollback to savepoint Identifier { NewRollbackStmt(p, $$, &$4, true); SETOFF($$); }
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

/* ---- PL/SQL side: INTO and RETURNING lists, VALUES rows, types ---- */

into_clause:
  into FieldList               { NewIntoClause(p, $$, true, $2); SETOFF($$); }
| bulk collect into FieldList  { NewIntoClause(p, $$, false, $4); SETOFF($$); }
;

returning_clause_optinal:
  %empty  { EMPTY($$); SETOFF($$); }
| returning_clause
;

returning_clause:
  returnx ExpressionList into FieldList    { NewReturning(p, $$, false, $2, $4); SETOFF($$); }
| returning ExpressionList into FieldList  { NewReturning(p, $$, true, $2, $4); SETOFF($$); }
;

ValuesStmtList:
  RowStmt                     { NewRowStmtList(p, $$, $1); SETOFF($$); }
| ValuesStmtList ',' RowStmt  { AppendRowStmtList(p, $$, $1, $3); SETOFF($$); }
;

RowStmt:
  row RowValue  { NewRowValue($$, $2); SETOFF($$); }
;

plsql_array_type:
  plsInteger            { NewFieldType(p, $$, common::dbbase::TypePlsInteger); SETOFF($$); }
| binaryInteger         { NewFieldType(p, $$, common::dbbase::TypeBinaryInteger); SETOFF($$); }
| simpleInteger         { NewFieldType(p, $$, common::dbbase::TypeSimpleInteger); SETOFF($$); }
| plsqlString FieldLen  { NewLengthType(p, $$, common::dbbase::TypePlsqlString, $2); SETOFF($$); }
| type_attribute
| rowtype_attribute
;

type_attribute:
  Identifier '%' tp                                    { NewTypeAttribute(p, $$, nullptr, $1, nullptr, false); SETOFF($$); }
| Identifier '.' Identifier '%' tp                     { NewTypeAttribute(p, $$, &$1, $3, nullptr, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier '%' tp      { NewTypeAttribute(p, $$, &$1, $3, &$5, false); SETOFF($$); }
;

rowtype_attribute:
  Identifier '%' rowtype  { NewTypeAttribute(p, $$, nullptr, $1, nullptr, true); SETOFF($$); }
;

/* ---- SQL*Plus commands ---- */

sql_plus_statement:
  set define OnOrOff        { NewSqlPlusSwitch(p, $$, ast::SqlPlusTypeDefine, $3); SETOFF($$); }
| set serveroutput OnOrOff  { NewSqlPlusSwitch(p, $$, ast::SqlPlusTypeServerOutPut, $3); SETOFF($$); }
| sql_plus_spool
;

OnOrOff:
  on   { $$.item = true; SETOFF($$); }
| off  { $$.item = false; SETOFF($$); }
;

sql_plus_spool:
  spool stringLit                             { NewSpoolLiteral(p, $$, $2); SETOFF($$); }
| spool Identifier                            { NewSpoolName(p, $$, $2); SETOFF($$); }
| spool Identifier '.' stringLit              { NewSpoolSuffixed(p, $$, $2, $4, true); SETOFF($$); }
| spool Identifier '.' quoted_identifier      { NewSpoolSuffixed(p, $$, $2, $4, false); SETOFF($$); }
;

quoted_identifier:
  Identifier
;

/* ---- DDL statements ---- */

Statement:
  AlterTableStmt
| CommentStmt
| CreateIndexStmt
| CreateTableStmt
| CreateViewStmt
| DropIndexStmt
| DropTableStmt
| DropViewStmt
| TruncateTableStmt
;

/* ---- DDL: index options, constraint state and option flags ---- */

IfExists:
  %empty        { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd exists  { $$.item = true; SETOFF($$); }
;

IfNotExists:
  %empty              { EMPTY($$); $$.item = false; SETOFF($$); }
| ifKwd not_ exists  { $$.item = true; SETOFF($$); }
;

IndexName:
  %empty      { EMPTY($$); Ddl::NewIndexName(p, $$, nullptr); SETOFF($$); }
| Identifier  { Ddl::NewIndexName(p, $$, &$1); SETOFF($$); }
;

IndexNameAndTypeOpt:
  IndexName
;

IndexNameOpt:
  %empty      { EMPTY($$); SETOFF($$); }
| identifier
;

IndexOptionList:
  %empty                        { EMPTY($$); SETOFF($$); }
| IndexOptionList IndexOption  { Ddl::MergeIndexOption($$, $1, $2); SETOFF($$); }
;

IndexOption:
  IndexType                                   { Ddl::NewIndexOption(p, $$, IndexOptionPart::Type, $1); SETOFF($$); }
| using_ index IndexNameOpt                  { Ddl::NewIndexOption(p, $$, IndexOptionPart::Name, $3); SETOFF($$); }
| using_ index identifier '.' identifier     { Ddl::NewIndexOption(p, $$, IndexOptionPart::Name, $5); SETOFF($$); }
| comment stringLit                          { Ddl::NewIndexOption(p, $$, IndexOptionPart::Comment, $2); SETOFF($$); }
| IndexInvisible                             { Ddl::NewIndexOption(p, $$, IndexOptionPart::Visibility, $1); SETOFF($$); }
| ConstraintState                            { Ddl::NewIndexOption(p, $$, IndexOptionPart::State, $1); SETOFF($$); }
;

IndexType:
  using_ IndexTypeName  { $$.item = $2.item; SETOFF($$); }
| tp IndexTypeName      { $$.item = $2.item; SETOFF($$); }
;

IndexTypeName:
  btree  { $$.item = int64_t{common::model::IndexTypeBtree}; SETOFF($$); }
| hash   { $$.item = int64_t{common::model::IndexTypeHash}; SETOFF($$); }
;

IndexInvisible:
  visible    { $$.item = int64_t{ast::IndexVisibilityVisible}; SETOFF($$); }
| invisible  { $$.item = int64_t{ast::IndexVisibilityInvisible}; SETOFF($$); }
;

ConstraintState:
  enable      { $$.item = int64_t{ast::ConstraintDisbilityEnable}; SETOFF($$); }
| disable     { $$.item = int64_t{ast::ConstraintDisbilityDisable}; SETOFF($$); }
| novalidate  { NovalidateState($$); SETOFF($$); }
;

/* ---- DDL: column definitions and column options ---- */

ColumnDef:
  ColumnName Type ColumnOptionListOpt  { Ddl::NewColumnDef(p, $$, $1, &$2, $3); SETOFF($$); }
| ColumnName ColumnOptionListOpt       { Ddl::NewColumnDef(p, $$, $1, nullptr, $2); SETOFF($$); }
;

ColumnOptionListOpt:
  %empty  { EMPTY($$); Ddl::NewColumnOptionList(p, $$, nullptr); SETOFF($$); }
| ColumnOptionList
;

ColumnOptionList:
  ColumnOption                   { Ddl::NewColumnOptionList(p, $$, &$1); SETOFF($$); }
| ColumnOptionList ColumnOption  { Ddl::AppendColumnOption(p, $$, $1, $2); SETOFF($$); }
;

/* Identity columns (GENERATED ... AS IDENTITY) come with the sequence
   options. */
ColumnOption:
  ConstraintKeywordOpt NotSym null                   { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionNotNull, nullptr); SETOFF($$); }
| ConstraintKeywordOpt null                          { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionNull, nullptr); SETOFF($$); }
| ConstraintKeywordOpt PrimaryOpt key                { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionPrimaryKey, nullptr); SETOFF($$); }
| ConstraintKeywordOpt unique %prec lowerThanKey     { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| ConstraintKeywordOpt unique key                    { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionUniqKey, nullptr); SETOFF($$); }
| defaultKwd DefaultValueExpr                        { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionDefaultValue, &$2); SETOFF($$); }
| on update NowSymOptionFraction                     { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionOnUpdate, &$3); SETOFF($$); }
| comment stringLit                                  { Ddl::NewColumnComment(p, $$, $2); SETOFF($$); }
| ConstraintKeywordOpt check '(' Expression ')'      { Ddl::NewColumnOption(p, $$, &$1, ast::ColumnOptionCheck, &$4); SETOFF($$); }
| autoIncrement                                      { Ddl::NewColumnOption(p, $$, nullptr, ast::ColumnOptionAutoIncrement, nullptr); SETOFF($$); }
| GeneratedAlwaysOrByDefault as identity '(' CreateSequenceOptionListOpt ')'  { NewIdentityOption(p, $$, $1, $5); SETOFF($$); }
| GeneratedAlwaysOrByDefault as identity CreateSequenceOptionListOpt          { NewIdentityOption(p, $$, $1, $4); SETOFF($$); }
| ConstraintKeywordOpt ReferDef                      { Ddl::NewColumnReference(p, $$, $1, $2); SETOFF($$); }
| collate CollationName                              { Ddl::NewColumnCollate(p, $$, $2); SETOFF($$); }
| ConstraintState                                    { NewColumnState(p, $$, $1); SETOFF($$); }
;

CollationName:
  StringName  { BUILD(CollationNameOf(p, $$, $1)); SETOFF($$); }
| binaryType  { $$.ident = "binary"; SETOFF($$); }
;

DefaultValueExpr:
  BitExpr
;

NowSymOptionFraction:
  NowSym                   { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' ')'       { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", nullptr); SETOFF($$); }
| NowSymFunc '(' NUM ')'   { Ddl::NewNowCall(p, $$, "CURRENT_TIMESTAMP", &$3); SETOFF($$); }
| CurdateSym '(' ')'       { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
| currentDate              { Ddl::NewNowCall(p, $$, "CURRENT_DATE", nullptr); SETOFF($$); }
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

PrimaryOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| primary
;

/* ---- DDL: constraints and references ---- */

ConstraintKeywordOpt:
  %empty             { EMPTY($$); SETOFF($$); }
| constraint         { reset($$); SETOFF($$); }
| constraint Symbol  { $$.item = true; $$.ident = $2.ident; $$.doubleQuoted = $2.doubleQuoted; SETOFF($$); }
;

Symbol:
  Identifier
;

ConstraintElem:
  primary key '(' IndexPartSpecificationList ')' IndexOptionList
    { NewConstraint(p, $$, ast::ConstraintPrimaryKey, nullptr, nullptr, $4, $6); SETOFF($$); }
| fulltext KeyOrIndexOpt IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewConstraint(p, $$, ast::ConstraintFulltext, nullptr, &$3, $5, $7); SETOFF($$); }
| KeyOrIndex IfNotExists IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewConstraint(p, $$, ast::ConstraintIndex, &$2, &$3, $5, $7); SETOFF($$); }
| unique KeyOrIndexOpt IndexNameAndTypeOpt '(' IndexPartSpecificationList ')' IndexOptionList
    { NewConstraint(p, $$, ast::ConstraintUniq, nullptr, &$3, $5, $7); SETOFF($$); }
| foreign key '(' IndexPartSpecificationList ')' ReferDef IndexOptionList
    { NewConstraint(p, $$, ast::ConstraintForeignKey, nullptr, nullptr, $4, $7); SetConstraintRefer($$, $6); SETOFF($$); }
| check '(' Expression ')' ConstraintStateOpt
    { Ddl::NewCheckConstraint(p, $$, $3, $5); SETOFF($$); }
;

ConstraintStateOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| ConstraintStateList
;

/* ENABLE NOVALIDATE, DISABLE NOVALIDATE ... */
ConstraintStateList:
  ConstraintState                      { Ddl::NewIndexOption(p, $$, IndexOptionPart::State, $1); SETOFF($$); }
| ConstraintStateList ConstraintState  { AppendConstraintState(p, $$, $1, $2); SETOFF($$); }
;

KeyOrIndex:
  key
| index
;

KeyOrIndexOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| KeyOrIndex
;

/* ON after a REFERENCES clause always continues it. */
ReferDef:
  references TableName IndexPartSpecificationListOpt OnDeleteUpdateOpt
    { Ddl::NewReferenceDef(p, $$, $2, $3, $4); SETOFF($$); }
;

OnDeleteUpdateOpt:
  %empty %prec lowerThanOn   { EMPTY($$); NewReferActions(p, $$, nullptr, nullptr); SETOFF($$); }
| OnDelete %prec lowerThanOn { NewReferActions(p, $$, &$1, nullptr); SETOFF($$); }
| OnUpdate %prec lowerThanOn { NewReferActions(p, $$, nullptr, &$1); SETOFF($$); }
| OnDelete OnUpdate          { NewReferActions(p, $$, &$1, &$2); SETOFF($$); }
| OnUpdate OnDelete          { NewReferActions(p, $$, &$2, &$1); SETOFF($$); }
;

OnDelete:
  on deleteKwd ReferOpt  { $$.item = $3.item; SETOFF($$); }
;

OnUpdate:
  on update ReferOpt  { $$.item = $3.item; SETOFF($$); }
;

ReferOpt:
  restrict     { $$.item = int64_t{common::model::ReferOptionRestrict}; SETOFF($$); }
| cascade      { $$.item = int64_t{common::model::ReferOptionCascade}; SETOFF($$); }
| set null     { $$.item = int64_t{common::model::ReferOptionSetNull}; SETOFF($$); }
| no action    { $$.item = int64_t{common::model::ReferOptionNoAction}; SETOFF($$); }
| set defaultKwd  { Ddl::SetDefaultRule(p, $$); SETOFF($$); }
;

/* ---- DDL: index definitions and CREATE INDEX ---- */

CreateIndexStmt:
  create TableOptimizerHintsOpt IndexKeyTypeOpt index Identifier on TableName TableAsNameOpt '(' IndexPartSpecificationList ')' IndexRelationClause
    { Ddl::NewCreateIndexStmt(p, $$, $2, $3, nullptr, $5, $7, $8, $10, $12); SETOFF($$); }
| create TableOptimizerHintsOpt IndexKeyTypeOpt index Identifier '.' Identifier on TableName TableAsNameOpt '(' IndexPartSpecificationList ')' IndexRelationClause
    { Ddl::NewCreateIndexStmt(p, $$, $2, $3, &$5, $7, $9, $10, $12, $14); SETOFF($$); }
;

IndexKeyTypeOpt:
  %empty  { EMPTY($$); $$.item = int64_t{ast::IndexKeyTypeNone}; SETOFF($$); }
| unique  { $$.item = int64_t{ast::IndexKeyTypeUnique}; SETOFF($$); }
| bitmap  { $$.item = int64_t{ast::IndexKeyTypeBitMap}; SETOFF($$); }
;

IndexPartSpecificationList:
  IndexPartSpecification                                 { Ddl::NewIndexPartList(p, $$, &$1); SETOFF($$); }
| IndexPartSpecificationList ',' IndexPartSpecification  { Ddl::AppendIndexPartList(p, $$, $1, $3); SETOFF($$); }
;

IndexPartSpecificationListOpt:
  %empty                              { EMPTY($$); SETOFF($$); }
| '(' IndexPartSpecificationList ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

IndexPartSpecification:
  ColumnName OptFieldLen OptOrder   { Ddl::NewIndexPart(p, $$, &$1, &$2, nullptr, $3); SETOFF($$); }
| '(' Expression ')' OptOrder       { Ddl::NewIndexPart(p, $$, nullptr, nullptr, &$2, $4); SETOFF($$); }
;

OptOrder:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| asc     { $$.item = false; SETOFF($$); }
| desc    { $$.item = true; SETOFF($$); }
;

IndexRelationClause:
  %empty                                                           { EMPTY($$); Ddl::NewIndexRelation(p, $$, nullptr, nullptr, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList                                       { Ddl::NewIndexRelation(p, $$, &$1, nullptr, nullptr); SETOFF($$); }
| OptTableSpace                                                    { Ddl::NewIndexRelation(p, $$, nullptr, &$1, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList OptTableSpace                         { Ddl::NewIndexRelation(p, $$, &$1, &$2, nullptr); SETOFF($$); }
| IndexRelationClauseKeyList OptTableSpace IndexRelationClauseKeyList  { Ddl::NewIndexRelation(p, $$, &$1, &$2, &$3); SETOFF($$); }
| OptTableSpace IndexRelationClauseKeyList                         { Ddl::NewIndexRelation(p, $$, nullptr, &$1, &$2); SETOFF($$); }
;

IndexRelationClauseKeyList:
  IndexRelationClauseKey                             { Ddl::NewRelationKeyList(p, $$, $1); SETOFF($$); }
| IndexRelationClauseKeyList IndexRelationClauseKey  { Ddl::AppendRelationKey(p, $$, $1, $2); SETOFF($$); }
;

IndexRelationClauseKey:
  logging                 { $$.item = int64_t{ast::IndexRelationClauseKeyLogging}; SETOFF($$); }
| nologging               { $$.item = int64_t{ast::IndexRelationClauseKeyNoLogging}; SETOFF($$); }
| compute statistics      { $$.item = int64_t{ast::IndexRelationComputeStatistics}; SETOFF($$); }
| local                   { $$.item = int64_t{ast::IndexRelationClauseKeyLocal}; SETOFF($$); }
| reverse                 { $$.item = int64_t{ast::IndexRelationReverse}; SETOFF($$); }
| global                  { $$.item = int64_t{ast::IndexRelationClauseKeyGlobal}; SETOFF($$); }
| usable                  { $$.item = int64_t{ast::IndexRelationUsable}; SETOFF($$); }
| unusable                { $$.item = int64_t{ast::IndexRelationUnUsable}; SETOFF($$); }
| deferred invalidation   { $$.item = int64_t{ast::IndexRelationDeferred}; SETOFF($$); }
| immediate invalidation  { $$.item = int64_t{ast::IndexRelationImmediate}; SETOFF($$); }
;

OptTableSpace:
  tablespace Identifier  { Ddl::NewTableSpaceOpt(p, $$, $2); SETOFF($$); }
;

/* ---- DDL: CREATE TABLE ---- */

CreateTableStmt:
  create TableOptimizerHintsOpt OptTemporary tableKwd IfNotExists TableName TableElementListOpt OnCommitOpt PhysicalPropertiesOpt CreateTableOptionListOpt PartitionOpt AsOpt CreateTableSelectOpt
    { NewCreateTableStmt(p, $$, $2, $3, $5, $6, $7, $8, $10, $11, $13); SETOFF($$); }
;

OptTemporary:
  %empty              { EMPTY($$); $$.item = int64_t{ast::TemporaryNone}; SETOFF($$); }
| temporary           { $$.item = int64_t{ast::TemporaryLocal}; SETOFF($$); }
| global temporary    { $$.item = int64_t{ast::TemporaryGlobal}; SETOFF($$); }
| private_ temporary  { $$.item = int64_t{ast::TemporaryPrivate}; SETOFF($$); }
;

/* "(" after the table name always starts the element list. */
TableElementListOpt:
  %empty %prec lowerThanOpenParen  { EMPTY($$); Ddl::NewTableElements(p, $$, nullptr); SETOFF($$); }
| '(' TableElementList ')'         { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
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

OnCommitOpt:
  %empty                        { EMPTY($$); SETOFF($$); }
| on commit deleteKwd rows      { $$.item = true; SETOFF($$); }
| on commit preserve rows       { $$.item = false; SETOFF($$); }
;

/* Physical properties are accepted and leave no trace. */
PhysicalPropertiesOpt:
  %empty                                              { EMPTY($$); SETOFF($$); }
| DeferredSegmentCreationOpt SegmentAttributesClause  { reset($$); SETOFF($$); }
;

DeferredSegmentCreationOpt:
  %empty                       { EMPTY($$); SETOFF($$); }
| segment creation immediate
| segment creation deferred
;

SegmentAttributesClause:
  SegmentAttribute
| SegmentAttributesClause SegmentAttribute
;

SegmentAttribute:
  compress
| nocompress
| logging
| nologging
| compute statistics
| pctfree LengthNum
| pctused LengthNum
| initrans LengthNum
| maxtrans LengthNum
| storage '(' StorageClauseList ')'
| tablespace Identifier
| tablespace Identifier enable
| tablespace Identifier disable
;

CreateTableOptionListOpt:
  %empty  { EMPTY($$); Ddl::NewTableOptionList(p, $$, nullptr); SETOFF($$); }
| TableOptionList
;

TableOptionList:
  TableOption                      { Ddl::NewTableOptionList(p, $$, &$1); SETOFF($$); }
| TableOptionList TableOption      { Ddl::AppendTableOption(p, $$, $1, $2); SETOFF($$); }
| TableOptionList ',' TableOption  { Ddl::AppendTableOption(p, $$, $1, $3); SETOFF($$); }
;

/* ENCRYPTION comes with the sequence options. */
TableOption:
  PartDefOption
| DefaultKwdOpt CharsetKw EqOpt CharsetName      { Ddl::NewTableOption(p, $$, ast::TableOptionCharset, &$4, nullptr); SETOFF($$); }
| DefaultKwdOpt collate EqOpt CollationName      { Ddl::NewTableOption(p, $$, ast::TableOptionCollate, &$4, nullptr); SETOFF($$); }
| ForceOpt autoIncrement EqOpt LengthNum         { Ddl::NewTableOption(p, $$, ast::TableOptionAutoIncrement, nullptr, &$4, flagOf($1)); SETOFF($$); }
| ForceOpt autoIncrement EqOpt paramMarker       { Ddl::NewAutoIncrementMarker(p, $$, $4, flagOf($1)); SETOFF($$); }
| avgRowLength EqOpt LengthNum                   { Ddl::NewTableOption(p, $$, ast::TableOptionAvgRowLength, nullptr, &$3); SETOFF($$); }
| connection EqOpt stringLit                     { Ddl::NewTableOption(p, $$, ast::TableOptionConnection, &$3, nullptr); SETOFF($$); }
| checksum EqOpt LengthNum                       { Ddl::NewTableOption(p, $$, ast::TableOptionCheckSum, nullptr, &$3); SETOFF($$); }
| password EqOpt stringLit                       { Ddl::NewTableOption(p, $$, ast::TableOptionPassword, &$3, nullptr); SETOFF($$); }
| compression EqOpt stringLit                    { Ddl::NewTableOption(p, $$, ast::TableOptionCompression, &$3, nullptr); SETOFF($$); }
| encryption EqOpt EncryptionOpt                 { Ddl::NewTableOption(p, $$, ast::TableOptionEncryption, &$3, nullptr); SETOFF($$); }
| union_ EqOpt '(' TableNameListOpt ')'          { NewUnionOption(p, $$, $4); SETOFF($$); }
| parallel ParallelLengthNum                     { Ddl::NewTableOption(p, $$, ast::TableOptionNone, nullptr, nullptr); SETOFF($$); }
| noparallel                                     { Ddl::NewTableOption(p, $$, ast::TableOptionNone, nullptr, nullptr); SETOFF($$); }
| inmemory                                       { Ddl::NewTableOption(p, $$, ast::TableOptionNone, nullptr, nullptr); SETOFF($$); }
| no inmemory                                    { Ddl::NewTableOption(p, $$, ast::TableOptionNone, nullptr, nullptr); SETOFF($$); }
;

TableNameListOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| TableNameList
;

ParallelLengthNum:
  %empty  { EMPTY($$); SETOFF($$); }
| LengthNum
;

ForceOpt:
  %empty  { EMPTY($$); $$.item = false; SETOFF($$); }
| force   { $$.item = true; SETOFF($$); }
;

DefaultKwdOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| defaultKwd
;

CharsetKw:
  character set
| charsetKwd
| charType set
;

EqOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| eq
;

AsOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| as
;

CreateTableSelectOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

/* ---- DDL: partitioning ---- */

PartitionOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| partition by PartitionMethod PartitionNumOpt SubPartitionOpt PartitionDefinitionListOpt
    { BUILD(Partitions::NewOptions(p, $$, $3, $4, $5, $6)); SETOFF($$); }
;

PartitionMethod:
  SubPartitionMethod
| rangeKwd '(' BitExpr ')' PartitionIntervalOpt  { Partitions::NewMethod(p, $$, common::model::PartitionTypeRange, &$3, nullptr, &$5); SETOFF($$); }
| list '(' BitExpr ')'                           { Partitions::NewMethod(p, $$, common::model::PartitionTypeList, &$3, nullptr, nullptr); SETOFF($$); }
| systemTime interval Expression TimeUnit        { Partitions::NewSystemTimeMethod(p, $$, &$3, &$4, nullptr); SETOFF($$); }
| systemTime limit LengthNum                     { Partitions::NewSystemTimeMethod(p, $$, nullptr, nullptr, &$3); SETOFF($$); }
| systemTime                                     { Partitions::NewSystemTimeMethod(p, $$, nullptr, nullptr, nullptr); SETOFF($$); }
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

PartitionDefinitionListOpt:
  %empty %prec lowerThanOpenParen  { EMPTY($$); SETOFF($$); }
| '(' PartitionDefinitionList ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

PartitionDefinitionList:
  PartitionDefinition                              { SETOFF($$); }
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
  maxValue  { Partitions::NewMaxValue(p, $$); SETOFF($$); }
| ExprOrDefault
;

SubPartDefinitionListOpt:
  %empty                          { EMPTY($$); SETOFF($$); }
| '(' SubPartDefinitionList ')'  { $$.item = $2.item; $$.depth = $2.depth; SETOFF($$); }
;

SubPartDefinitionList:
  SubPartDefinition                            { SETOFF($$); }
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
  comment EqOpt stringLit  { Ddl::NewTableOption(p, $$, ast::TableOptionComment, &$3, nullptr); SETOFF($$); }
;

/* Sizes are bare numbers: the scanner makes no unit letters. */
StorageClauseList:
  StorageClause
| StorageClauseList StorageClause
;

StorageClause:
  initial LengthNum
| next LengthNum
| minextents LengthNum
| maxextents LengthNum
| pctincrease LengthNum
| freelists LengthNum
| freelist groups LengthNum
;

/* ---- DDL: ALTER TABLE ---- */

AlterTableStmt:
  alter TableOptimizerHintsOpt tableKwd TableName AlterTableSpecListOpt
    { Ddl::NewAlterTableStmt(p, $$, $2, $4, false, $5); SETOFF($$); }
| alter TableOptimizerHintsOpt tableKwd ifKwd exists TableName AlterTableSpecListOpt
    { Ddl::NewAlterTableStmt(p, $$, $2, $6, true, $7); SETOFF($$); }
| alter TableOptimizerHintsOpt tableKwd TableName modify PartitionOpt
    { NEED(Ddl::NewAlterTablePartition(p, $$, $2, $4, $6)); SETOFF($$); }
;

AlterTableSpecListOpt:
  %empty  { EMPTY($$); Ddl::NewAlterSpecList(p, $$, nullptr); SETOFF($$); }
| AlterTableSpecList
;

AlterTableSpecList:
  AlterTableSpec                         { Ddl::NewAlterSpecList(p, $$, &$1); SETOFF($$); }
| AlterTableSpecList ',' AlterTableSpec  { Ddl::AppendAlterSpec(p, $$, $1, $3); SETOFF($$); }
;

/* A comma ends a table-option specification; PARTITION after ADD or DROP
   starts the partition forms. */
AlterTableSpec:
  TableOptionList %prec higherThanComma                       { Ddl::NewOptionSpec(p, $$, $1); SETOFF($$); }
| add ColumnKeywordOpt IfNotExists ColumnDef ColumnPosition   { NewAddColumnSpec(p, $$, $3, $4); SETOFF($$); }
| change ColumnKeywordOpt IfExists ColumnName ColumnDef      { NewChangeColumnSpec(p, $$, $3, $4, $5); SETOFF($$); }
| add ColumnKeywordOpt '(' TableElementList ')'              { NewElementsSpec(p, $$, ast::AlterTableAddColumns, $4, false); SETOFF($$); }
| add Constraint                                             { Ddl::NewConstraintSpec(p, $$, $2); SETOFF($$); }
| add partition PartitionDefinitionListOpt                   { NewAddPartitionSpec(p, $$, $3); SETOFF($$); }
| add PartitionDefinition                                     { NewAddPartitionSpec(p, $$, $2); SETOFF($$); }
| drop ColumnKeywordOpt ColumnName                           { Ddl::NewColumnNameSpec(p, $$, ast::AlterTableDropColumn, $3); SETOFF($$); }
| drop primary key                                           { Ddl::NewSpec(p, $$, ast::AlterTableDropPrimaryKey); SETOFF($$); }
| drop unique '(' ColumnNameList ')'                         { Ddl::NewDropUniqueSpec(p, $$, $4); SETOFF($$); }
| drop constraint Identifier DropConstraintDropIndexOpt      { Ddl::NewDropConstraintSpec(p, $$, $3, false); SETOFF($$); }
| drop partition PartitionNameList                           { NewPartitionNamesSpec(p, $$, ast::AlterTableDropPartition, &$3, nullptr); SETOFF($$); }
| exchange partition Identifier with tableKwd TableName WithValidationOpt
    { NewExchangeSpec(p, $$, $3, $6, $7); SETOFF($$); }
| truncate partition AllOrPartitionNameList UpdateIndexClausesOpt
    { NewPartitionNamesSpec(p, $$, ast::AlterTableTruncatePartition, &$3, &$4); SETOFF($$); }
| modify ColumnDef                                           { NewModifyColumnSpec(p, $$, $2); SETOFF($$); }
| modify column ColumnDef                                    { NewModifyColumnSpec(p, $$, $3); SETOFF($$); }
| modify '(' TableElementList ')'                            { NewElementsSpec(p, $$, ast::AlterTableModifyColumn, $3, true); SETOFF($$); }
| rename column Identifier to Identifier                     { NewRenameSpec(p, $$, ast::AlterTableRenameColumn, $3, $5); SETOFF($$); }
| rename constraint Identifier to Identifier                 { NewRenameSpec(p, $$, ast::AlterTableRenameConstraint, $3, $5); SETOFF($$); }
| rename KeyOrIndex Identifier to Identifier                 { NewRenameSpec(p, $$, ast::AlterTableRenameIndex, $3, $5); SETOFF($$); }
| rename to TableName                                        { Ddl::NewRenameTableSpec(p, $$, $3); SETOFF($$); }
| with validation                                            { Ddl::NewSpec(p, $$, ast::AlterTableWithValidation); SETOFF($$); }
| without validation                                         { Ddl::NewSpec(p, $$, ast::AlterTableWithoutValidation); SETOFF($$); }
| move tablespace quoted_identifier                          { Ddl::NewMoveTablespaceSpec(p, $$, $3); SETOFF($$); }
| drop index Identifier                                      { Ddl::NewDropIndexSpec(p, $$, $3, false); SETOFF($$); }
;

ColumnKeywordOpt:
  %empty %prec lowerThanPartition  { EMPTY($$); SETOFF($$); }
| column
;

ColumnPosition:
  %empty            { EMPTY($$); SETOFF($$); }
| first             { reset($$); SETOFF($$); }
| after ColumnName  { reset($$); SETOFF($$); }
;

DropConstraintDropIndexOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| drop index
;

AllOrPartitionNameList:
  all                                     { reset($$); $$.item = true; SETOFF($$); }
| PartitionNameList %prec lowerThanComma
;

PartitionNameList:
  Identifier                        { NewPartitionNameList(p, $$, $1); SETOFF($$); }
| PartitionNameList ',' Identifier  { AppendPartitionName(p, $$, $1, $3); SETOFF($$); }
;

UpdateIndexClausesOpt:
  %empty                { EMPTY($$); $$.item = int64_t{ast::UpdateIndexNone}; SETOFF($$); }
| update indexes        { $$.item = int64_t{ast::UpdateIndexDefault}; SETOFF($$); }
;

WithValidationOpt:
  %empty              { EMPTY($$); $$.item = true; SETOFF($$); }
| with validation     { $$.item = true; SETOFF($$); }
| without validation  { $$.item = false; SETOFF($$); }
;

/* ---- DDL: CREATE VIEW ---- */

CreateViewStmt:
  create OrReplace OptForce OptEdition view TableName ViewFieldList as CreateViewSelectOpt CreateViewSubqueryRestrictionClauseOpt
    { Ddl::NewCreateViewStmt(p, $$, $2, $3, $4, $6, $7, $9, $10); SETOFF($$); }
;

OrReplace:
  %empty      { EMPTY($$); $$.item = false; SETOFF($$); }
| or_ replace  { $$.item = true; SETOFF($$); }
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
  %empty               { EMPTY($$); $$.item = int64_t{ast::WithNone}; SETOFF($$); }
| with read only       { $$.item = int64_t{ast::WithReadOnly}; SETOFF($$); }
| with check option    { $$.item = int64_t{ast::WithCheckOption}; SETOFF($$); }
;

ViewFieldList:
  %empty              { EMPTY($$); SETOFF($$); }
| '(' ColumnList ')'  { $$.item = $2.item; SETOFF($$); }
;

ColumnList:
  Identifier                 { NewIdentList(p, $$, $1); SETOFF($$); }
| ColumnList ',' Identifier  { AppendIdentList(p, $$, $1, $3); SETOFF($$); }
;

CreateViewSelectOpt:
  SetOprStmt
| SelectStmt
| SelectStmtWithClause
| SubSelect  { NEED(QueryAsStatement($$, $1)); SETOFF($$); }
;

/* ---- DDL: DROP, TRUNCATE and COMMENT ---- */

DropIndexStmt:
  drop TableOptimizerHintsOpt index Identifier                 { Ddl::NewDropIndexStmt(p, $$, $2, nullptr, $4); SETOFF($$); }
| drop TableOptimizerHintsOpt index Identifier '.' Identifier  { Ddl::NewDropIndexStmt(p, $$, $2, &$4, $6); SETOFF($$); }
;

DropTableStmt:
  drop TableOptimizerHintsOpt tableKwd IfExists TableName CascadeConstraintsOpt PurgeOpt
    { NewDropTableStmt(p, $$, &$2, $4, $5, false, $6, $7); SETOFF($$); }
;

DropViewStmt:
  drop view TableName CascadeConstraintsOpt
    { NewDropTableStmt(p, $$, nullptr, yySymType{}, $3, true, $4, yySymType{}); SETOFF($$); }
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
  %empty  { EMPTY($$); SETOFF($$); }
| tableKwd
;

CommentStmt:
  comment on tableKwd TableName is stringLit  { Ddl::NewCommentOnTable(p, $$, $4, $6); SETOFF($$); }
| comment on column ColumnName is stringLit   { Ddl::NewCommentOnColumn(p, $$, $4, $6); SETOFF($$); }
;

/* ---- table and column names ---- */

TableName:
  Identifier                { NewTableName(p, $$, nullptr, $1); SETOFF($$); }
| Identifier '.' Identifier  { NewTableName(p, $$, &$1, $3); SETOFF($$); }
;

TableNameList:
  TableName                    { NewTableNameList(p, $$, $1); SETOFF($$); }
| TableNameList ',' TableName  { AppendTableNameList(p, $$, $1, $3); SETOFF($$); }
;

ColumnName:
  Identifier                               { NewColumn(p, $$, nullptr, nullptr, $1, false); SETOFF($$); }
| Identifier '.' Identifier                 { NewColumn(p, $$, nullptr, &$1, $3, false); SETOFF($$); }
| Identifier '.' Identifier '.' Identifier  { NewColumn(p, $$, &$1, &$3, $5, false); SETOFF($$); }
;

ColumnNameList:
  ColumnName                     { NewExprList(p, $$, $1); SETOFF($$); }
| ColumnNameList ',' ColumnName  { BUILD(AppendExprList(p, $$, $1, $3)); SETOFF($$); }
;

/* ---- users and roles: names and lists ---- */

Statement:
  AlterIndexStmt
| AlterSequenceStmt
| AlterUserStmt
| CreateRoleStmt
| CreateSequenceStmt
| CreateSynonymStmt
| CreateTableSpaceStmt
| CreateUserStmt
| DropFunctionStmt
| DropPackageStmt
| DropProcedureStmt
| DropRoleStmt
| DropSequenceStmt
| DropSynonymStmt
| DropTableSpaceStmt
| DropTriggerStmt
| DropUserStmt
| GrantRoleStmt
| GrantStmt
| LockTableStmt
| RevokeRoleStmt
| RevokeStmt
| SetDefaultRoleStmt
| SetRoleStmt
| UnlockTablesStmt
;

Username:
  StringName                           { NewUsername(p, $$, $1, nullptr); SETOFF($$); }
| StringName '@' StringName            { NewUsername(p, $$, $1, &$3); SETOFF($$); }
| StringName singleAtIdentifier        { NewUsername(p, $$, $1, &$2); SETOFF($$); }
| currentUser OptionalBraces           { NewCurrentUser(p, $$); SETOFF($$); }
;

UsernameList:
  Username
| UsernameList ',' Username  { AppendUsernameList(p, $$, $1, $3); SETOFF($$); }
;

RoleNameString:
  stringLit
| identifier
;

RolenameComposed:
  StringName '@' StringName      { NewRolename(p, $$, $1, &$3); SETOFF($$); }
| StringName singleAtIdentifier  { NewRolename(p, $$, $1, &$2); SETOFF($$); }
;

RolenameWithoutIdent:
  stringLit  { NewRolename(p, $$, $1, nullptr); SETOFF($$); }
| RolenameComposed
;

Rolename:
  RoleNameString  { NewRolename(p, $$, $1, nullptr); SETOFF($$); }
| RolenameComposed
;

RolenameList:
  Rolename
| RolenameList ',' Rolename  { AppendRolenameList(p, $$, $1, $3); SETOFF($$); }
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

DropUserStmt:
  drop user UsernameList                 { NewDropUserStmt(p, $$, $3, false, false); SETOFF($$); }
| drop user ifKwd exists UsernameList    { NewDropUserStmt(p, $$, $5, true, false); SETOFF($$); }
| drop user UsernameList cascade         { NewDropUserStmt(p, $$, $3, false, true); SETOFF($$); }
;

DropRoleStmt:
  drop role RolenameList               { NewDropRoleStmt(p, $$, $3, false); SETOFF($$); }
| drop role ifKwd exists RolenameList  { NewDropRoleStmt(p, $$, $5, true); SETOFF($$); }
;

/* ---- users and roles: CREATE USER, CREATE ROLE, ALTER USER ---- */

/* Numbers that must fit a signed 64-bit value. */
Int64Num:
  NUM  { BUILD(Int64NumOf(p, $$, $1)); SETOFF($$); }
;

/* A user with a password followed by DEFAULT or TEMPORARY TABLESPACE takes
   the Oracle form. */
CreateUserStmt:
  create user IfNotExists UserSpecList RequireClauseOpt PasswordOrLockOptions CommentOrAttributeOption
    { NewCreateUserStmt(p, $$, $3, $4, $6, $7); SETOFF($$); }
| create user IfNotExists Username identified by quoted_identifier DefaultTempTableSpace
    { NewOracleCreateUser(p, $$, $4, $7, true, $8); SETOFF($$); }
| create user IfNotExists Username identified by NumLiteral DefaultTempTableSpace
    { NewOracleCreateUser(p, $$, $4, $7, false, $8); SETOFF($$); }
;

DefaultTempTableSpace:
  defaultKwd tablespace quoted_identifier                                 { $$ = $3; SETOFF($$); }
| temporary tablespace quoted_identifier                                  { $$ = yySymType{}; SETOFF($$); }
| defaultKwd tablespace quoted_identifier temporary tablespace quoted_identifier  { $$ = $3; SETOFF($$); }
;

CreateRoleStmt:
  create role IfNotExists RoleSpecList  { NewCreateRoleStmt(p, $$, $3, $4); SETOFF($$); }
;

AlterUserStmt:
  alter user IfExists UserSpecList RequireClauseOpt PasswordOrLockOptions CommentOrAttributeOption
    { NewAlterUserStmt(p, $$, $3, $4, $6, $7); SETOFF($$); }
;

UserSpecList:
  UserSpec
| UserSpecList ',' UserSpec  { AppendUserSpecList(p, $$, $1, $3); SETOFF($$); }
;

UserSpec:
  Username AuthOption  { NewUserSpec(p, $$, $1, $2); SETOFF($$); }
;

AuthOption:
  %empty                        { EMPTY($$); SETOFF($$); }
| identified by stringLit       { NewAuthOption(p, $$, $3, true); SETOFF($$); }
| identified by Identifier      { NewAuthOption(p, $$, $3, $3.doubleQuoted); SETOFF($$); }
| identified by NumLiteral      { NewAuthOption(p, $$, $3, false); SETOFF($$); }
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
  account unlock                            { NewLockOption(p, $$, ast::Unlock, nullptr); SETOFF($$); }
| account lock                              { NewLockOption(p, $$, ast::Lock, nullptr); SETOFF($$); }
| password reuse interval defaultKwd        { NewLockOption(p, $$, ast::PasswordReuseDefault, nullptr); SETOFF($$); }
| password reuse interval Int64Num day      { NewLockOption(p, $$, ast::PasswordReuseInterval, &$4); SETOFF($$); }
| password expire                           { NewLockOption(p, $$, ast::PasswordExpire, nullptr); SETOFF($$); }
| password expire interval Int64Num day     { NewLockOption(p, $$, ast::PasswordExpireInterval, &$4); SETOFF($$); }
| password expire never                     { NewLockOption(p, $$, ast::PasswordExpireNever, nullptr); SETOFF($$); }
| password expire defaultKwd                { NewLockOption(p, $$, ast::PasswordExpireDefault, nullptr); SETOFF($$); }
| failedLoginAttempts Int64Num              { NewLockOption(p, $$, ast::FailedLoginAttempts, &$2); SETOFF($$); }
| passwordLockTime Int64Num                 { NewLockOption(p, $$, ast::PasswordLockTime, &$2); SETOFF($$); }
| passwordLockTime unbounded                { NewLockOption(p, $$, ast::PasswordLockTimeUnbounded, nullptr); SETOFF($$); }
;

CommentOrAttributeOption:
  %empty               { EMPTY($$); SETOFF($$); }
| comment stringLit    { NewCommentOption(p, $$, ast::UserCommentType, $2); SETOFF($$); }
| attribute stringLit  { NewCommentOption(p, $$, ast::UserAttributeType, $2); SETOFF($$); }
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
| grant GrantStrings to UserSpecList  { NewGrantWords(p, $$, $2, $4); SETOFF($$); }
;

GrantRoleStmt:
  grant RoleOrPrivElemList to UsernameList  { BUILD(NewGrantRoleStmt(p, $$, $2, $4)); SETOFF($$); }
;

RevokeStmt:
  revoke RoleOrPrivElemList on ObjectType PrivLevel from UserSpecList
    { BUILD(NewRevokeStmt(p, $$, $2, $4, $5, $7)); SETOFF($$); }
| revoke GrantStrings from UserSpecList  { NewRevokeWords(p, $$, $2, $4); SETOFF($$); }
;

RevokeRoleStmt:
  revoke RoleOrPrivElemList from UsernameList  { BUILD(NewRevokeRoleStmt(p, $$, $2, $4)); SETOFF($$); }
;

GrantStrings:
  GrantString                   { BUILD(AddPermission(p, $$, nullptr, $1)); SETOFF($$); }
| GrantStrings ',' GrantString  { BUILD(AddPermission(p, $$, &$1, $3)); SETOFF($$); }
;

GrantString:
  connect
| resource
| unlimited tablespace  { $$.ident = "UNLIMITED TABLESPACE"; SETOFF($$); }
| grant_privilege
;

grant_privilege:
  create any tableKwd      { $$.ident = "CREATE ANY TABLE"; SETOFF($$); }
| selectKwd any tableKwd   { $$.ident = "SELECT ANY TABLE"; SETOFF($$); }
| drop any tableKwd        { $$.ident = "DROP ANY TABLE"; SETOFF($$); }
| create any index         { $$.ident = "CREATE ANY INDEX"; SETOFF($$); }
| deleteKwd any tableKwd   { $$.ident = "DELETE ANY TABLE"; SETOFF($$); }
| insert any tableKwd      { $$.ident = "INSERT ANY TABLE"; SETOFF($$); }
| update any tableKwd      { $$.ident = "UPDATE ANY TABLE"; SETOFF($$); }
| create any directory     { $$.ident = "CREATE ANY DIRECTORY"; SETOFF($$); }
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
  all                  { $$.item = int64_t{common::dbbase::AllPriv}; SETOFF($$); }
| all privileges       { $$.item = int64_t{common::dbbase::AllPriv}; SETOFF($$); }
| alter                { $$.item = int64_t{common::dbbase::AlterPriv}; SETOFF($$); }
| create               { $$.item = int64_t{common::dbbase::CreatePriv}; SETOFF($$); }
| create user          { $$.item = int64_t{common::dbbase::CreateUserPriv}; SETOFF($$); }
| create tablespace    { $$.item = int64_t{common::dbbase::CreateTablespacePriv}; SETOFF($$); }
| deleteKwd            { $$.item = int64_t{common::dbbase::DeletePriv}; SETOFF($$); }
| drop                 { $$.item = int64_t{common::dbbase::DropPriv}; SETOFF($$); }
| execute              { $$.item = int64_t{common::dbbase::ExecutePriv}; SETOFF($$); }
| index                { $$.item = int64_t{common::dbbase::IndexPriv}; SETOFF($$); }
| insert               { $$.item = int64_t{common::dbbase::InsertPriv}; SETOFF($$); }
| selectKwd            { $$.item = int64_t{common::dbbase::SelectPriv}; SETOFF($$); }
| update               { $$.item = int64_t{common::dbbase::UpdatePriv}; SETOFF($$); }
| grant option         { $$.item = int64_t{common::dbbase::GrantPriv}; SETOFF($$); }
| references           { $$.item = int64_t{common::dbbase::ReferencesPriv}; SETOFF($$); }
| usage                { $$.item = int64_t{common::dbbase::UsagePriv}; SETOFF($$); }
| lock tables          { $$.item = int64_t{common::dbbase::LockTablesPriv}; SETOFF($$); }
| create view          { $$.item = int64_t{common::dbbase::CreateViewPriv}; SETOFF($$); }
| create role          { $$.item = int64_t{common::dbbase::CreateRolePriv}; SETOFF($$); }
| drop role            { $$.item = int64_t{common::dbbase::DropRolePriv}; SETOFF($$); }
;

/* FUNCTION or PROCEDURE after ON names the object kind, not the object. */
ObjectType:
  %empty     { EMPTY($$); $$.item = int64_t{ast::ObjectTypeNone}; SETOFF($$); }
| tableKwd   { $$.item = int64_t{ast::ObjectTypeTable}; SETOFF($$); }
| function   { $$.item = int64_t{ast::ObjectTypeFunction}; SETOFF($$); }
| procedure  { $$.item = int64_t{ast::ObjectTypeProcedure}; SETOFF($$); }
;

PrivLevel:
  '*'                        { NewGrantLevel(p, $$, ast::GrantLevelDB, nullptr, nullptr); SETOFF($$); }
| '*' '.' '*'                { NewGrantLevel(p, $$, ast::GrantLevelGlobal, nullptr, nullptr); SETOFF($$); }
| Identifier '.' '*'         { NewGrantLevel(p, $$, ast::GrantLevelDB, &$1, nullptr); SETOFF($$); }
| Identifier '.' Identifier  { NewGrantLevel(p, $$, ast::GrantLevelTable, &$1, &$3); SETOFF($$); }
| Identifier                 { NewGrantLevel(p, $$, ast::GrantLevelTable, nullptr, &$1); SETOFF($$); }
;

/* ---- sequences ---- */

GeneratedAlwaysOrByDefault:
  generated always                 { $$.item = int64_t{ast::ColumnOptionGeneratedAlways}; SETOFF($$); }
| generated by defaultKwd          { $$.item = int64_t{ast::ColumnOptionGeneratedByDefault}; SETOFF($$); }
| generated by defaultKwd on null  { $$.item = int64_t{ast::ColumnOptionGeneratedByDefaultOnNull}; SETOFF($$); }
;

/* The value of the table option ENCRYPTION. */
EncryptionOpt:
  stringLit  { BUILD(EncryptionOf(p, $$, $1)); SETOFF($$); }
;

CreateSequenceStmt:
  create sequence TableName CreateSequenceOptionListOpt  { NewCreateSequenceStmt(p, $$, $3, $4); SETOFF($$); }
;

CreateSequenceOptionListOpt:
  %empty  { EMPTY($$); SETOFF($$); }
| SequenceOptionList
;

SequenceOptionList:
  SequenceOption                     { NewSeqOptionList(p, $$, nullptr, $1); SETOFF($$); }
| SequenceOptionList SequenceOption  { NewSeqOptionList(p, $$, &$1, $2); SETOFF($$); }
;

SequenceOption:
  increment by SignedNum     { BUILD(NewSeqOption(p, $$, ast::SequenceOptionIncrementBy, &$3)); SETOFF($$); }
| start with SignedNum       { BUILD(NewSeqOption(p, $$, ast::SequenceStartWith, &$3)); SETOFF($$); }
| start with limit value     { BUILD(NewSeqOption(p, $$, ast::SequenceStartWithLimitValue, nullptr)); SETOFF($$); }
| maxValue SignedNum         { BUILD(NewSeqOption(p, $$, ast::SequenceMaxValue, &$2)); SETOFF($$); }
| nomaxvalue                 { BUILD(NewSeqOption(p, $$, ast::SequenceNoMaxValue, nullptr)); SETOFF($$); }
| minValue SignedNum         { BUILD(NewSeqOption(p, $$, ast::SequenceMinValue, &$2)); SETOFF($$); }
| nominvalue                 { BUILD(NewSeqOption(p, $$, ast::SequenceNoMinValue, nullptr)); SETOFF($$); }
| cycle                      { BUILD(NewSeqOption(p, $$, ast::SequenceCycle, nullptr)); SETOFF($$); }
| nocycle                    { BUILD(NewSeqOption(p, $$, ast::SequenceNoCycle, nullptr)); SETOFF($$); }
| cache SignedNum            { BUILD(NewSeqOption(p, $$, ast::SequenceCache, &$2)); SETOFF($$); }
| nocache                    { BUILD(NewSeqOption(p, $$, ast::SequenceNoCache, nullptr)); SETOFF($$); }
| order                      { BUILD(NewSeqOption(p, $$, ast::SequenceOrder, nullptr)); SETOFF($$); }
| noorder                    { BUILD(NewSeqOption(p, $$, ast::SequenceNoOrder, nullptr)); SETOFF($$); }
| keep                       { BUILD(NewSeqOption(p, $$, ast::SequenceKeep, nullptr)); SETOFF($$); }
| nokeep                     { BUILD(NewSeqOption(p, $$, ast::SequenceNoKeep, nullptr)); SETOFF($$); }
| scale extend               { BUILD(NewSeqOption(p, $$, ast::SequenceScaleExtend, nullptr)); SETOFF($$); }
| scale noextend             { BUILD(NewSeqOption(p, $$, ast::SequenceScaleNoExtend, nullptr)); SETOFF($$); }
| noscale                    { BUILD(NewSeqOption(p, $$, ast::SequenceNoScale, nullptr)); SETOFF($$); }
| session                    { BUILD(NewSeqOption(p, $$, ast::SequenceSession, nullptr)); SETOFF($$); }
| global                     { BUILD(NewSeqOption(p, $$, ast::SequenceGlobal, nullptr)); SETOFF($$); }
;

/* A number with its sign; SignedNumOf says how values beyond 64 bits are
   carried. */
SignedNum:
  NUM         { SignedNumOf(p, $$, $1, false); SETOFF($$); }
| '+' NUM     { SignedNumOf(p, $$, $2, false); SETOFF($$); }
| '-' NUM     { SignedNumOf(p, $$, $2, true); SETOFF($$); }
| decLit      { SignedNumOf(p, $$, $1, false); SETOFF($$); }
| '-' decLit  { SignedNumOf(p, $$, $2, true); SETOFF($$); }
;

DropSequenceStmt:
  drop sequence IfExists TableNameList  { NewDropSequenceStmt(p, $$, $3, $4); SETOFF($$); }
;

AlterSequenceStmt:
  alter sequence TableName AlterSequenceOptionList  { NewAlterSequenceStmt(p, $$, $3, $4); SETOFF($$); }
;

AlterSequenceOptionList:
  AlterSequenceOption                          { NewSeqOptionList(p, $$, nullptr, $1); SETOFF($$); }
| AlterSequenceOptionList AlterSequenceOption  { NewSeqOptionList(p, $$, &$1, $2); SETOFF($$); }
;

AlterSequenceOption:
  SequenceOption
| restart  { BUILD(NewSeqOption(p, $$, ast::SequenceRestart, nullptr)); SETOFF($$); }
;

/* ---- table locks ---- */

LockTableStmt:
  lock TableOptimizerHintsOpt tableKwd LockTableList in LockMode mode WaitOrNotOpt
    { NewLockTableStmt(p, $$, $2, $4, $6, $8); SETOFF($$); }
;

LockTableList:
  TableName                    { NewLockTableList(p, $$, nullptr, $1); SETOFF($$); }
| LockTableList ',' TableName  { NewLockTableList(p, $$, &$1, $3); SETOFF($$); }
;

LockMode:
  row share              { $$.item = int64_t{common::model::LockTableRowShare}; SETOFF($$); }
| row exclusive          { $$.item = int64_t{common::model::LockTableRowExclusive}; SETOFF($$); }
| share update           { $$.item = int64_t{common::model::LockTableShareUpdate}; SETOFF($$); }
| share                  { $$.item = int64_t{common::model::LockTableShare}; SETOFF($$); }
| share row exclusive    { $$.item = int64_t{common::model::LockTableShareRowExclusive}; SETOFF($$); }
| exclusive              { $$.item = int64_t{common::model::LockTableExclusive}; SETOFF($$); }
;

WaitOrNotOpt:
  %empty    { EMPTY($$); NewWaitClause(p, $$, common::model::WaitOrNowaitNone, nullptr); SETOFF($$); }
| nowait    { NewWaitClause(p, $$, common::model::WaitOrNowaitNowait, nullptr); SETOFF($$); }
| wait NUM  { NewWaitClause(p, $$, common::model::WaitOrNowaitWait, &$2); SETOFF($$); }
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
  compile                                     { $$.item = int64_t{ast::AlterOptionTypeCompile}; SETOFF($$); }
| enable                                      { $$.item = int64_t{ast::AlterOptionTypeEnable}; SETOFF($$); }
| disable                                     { $$.item = int64_t{ast::AlterOptionTypeDisable}; SETOFF($$); }
| visible                                     { $$.item = int64_t{ast::AlterOptionTypeVisible}; SETOFF($$); }
| invisible                                   { $$.item = int64_t{ast::AlterOptionTypeInvisible}; SETOFF($$); }
| unusable                                    { $$.item = int64_t{ast::AlterOptionTypeUnusable}; SETOFF($$); }
| unusable online                             { $$.item = int64_t{ast::AlterOptionTypeUnusableOnline}; SETOFF($$); }
| unusable deferred invalidation              { $$.item = int64_t{ast::AlterOptionTypeUnusableDeferred}; SETOFF($$); }
| unusable immediate invalidation             { $$.item = int64_t{ast::AlterOptionTypeUnusableImmediate}; SETOFF($$); }
| unusable online deferred invalidation       { $$.item = int64_t{ast::AlterOptionTypeUnusableOnlineDeferred}; SETOFF($$); }
| unusable online immediate invalidation      { $$.item = int64_t{ast::AlterOptionTypeUnusableOnlineImmediate}; SETOFF($$); }
| update block references                     { $$.item = int64_t{ast::AlterOptionTypeUpdateBlockReferences}; SETOFF($$); }
;

/* ---- synonyms and stored program units ---- */

CreateSynonymStmt:
  create OrReplace EditionableOpt IsPublic synonym object_name SharingOpt forKwd object_name
    { NewCreateSynonymStmt(p, $$, $2, $3, $4, $6, $7, $9); SETOFF($$); }
;

IsPublic:
  %empty   { EMPTY($$); $$.item = false; SETOFF($$); }
| public_  { $$.item = true; SETOFF($$); }
;

SharingOpt:
  %empty                { EMPTY($$); $$.item = int64_t{ast::SharingEmpty}; SETOFF($$); }
| sharing eq metadata   { $$.item = int64_t{ast::SharingMetadata}; SETOFF($$); }
| sharing eq none       { $$.item = int64_t{ast::SharingNone}; SETOFF($$); }
;

DropSynonymStmt:
  drop IsPublic synonym object_name ForceOpt  { NewDropSynonymStmt(p, $$, $2, $4, $5); SETOFF($$); }
;

object_name:
  quoted_identifier                        { NewObjectName(p, $$, nullptr, $1); SETOFF($$); }
| quoted_identifier '.' quoted_identifier  { NewObjectName(p, $$, &$1, $3); SETOFF($$); }
;

DropFunctionStmt:
  drop TableOptimizerHintsOpt function Identifier                 { NewDropUnit(p, $$, UnitFunction, $2, nullptr, $4); SETOFF($$); }
| drop TableOptimizerHintsOpt function Identifier '.' Identifier  { NewDropUnit(p, $$, UnitFunction, $2, &$4, $6); SETOFF($$); }
;

DropProcedureStmt:
  drop TableOptimizerHintsOpt procedure Identifier                 { NewDropUnit(p, $$, UnitProcedure, $2, nullptr, $4); SETOFF($$); }
| drop TableOptimizerHintsOpt procedure Identifier '.' Identifier  { NewDropUnit(p, $$, UnitProcedure, $2, &$4, $6); SETOFF($$); }
;

DropPackageStmt:
  drop TableOptimizerHintsOpt packageLiteral Identifier                      { NewDropUnit(p, $$, UnitPackage, $2, nullptr, $4); SETOFF($$); }
| drop TableOptimizerHintsOpt packageLiteral Identifier '.' Identifier       { NewDropUnit(p, $$, UnitPackage, $2, &$4, $6); SETOFF($$); }
| drop TableOptimizerHintsOpt packageLiteral body Identifier                 { NewDropUnit(p, $$, UnitPackageBody, $2, nullptr, $5); SETOFF($$); }
| drop TableOptimizerHintsOpt packageLiteral body Identifier '.' Identifier  { NewDropUnit(p, $$, UnitPackageBody, $2, &$5, $7); SETOFF($$); }
;

DropTriggerStmt:
  drop TableOptimizerHintsOpt trigger Identifier                 { NewDropUnit(p, $$, UnitTrigger, $2, nullptr, $4); SETOFF($$); }
| drop TableOptimizerHintsOpt trigger Identifier '.' Identifier  { NewDropUnit(p, $$, UnitTrigger, $2, &$4, $6); SETOFF($$); }
;

/* ---- tablespaces ---- */

/* The node keeps only the name and prints CREATE TABLESPACE name, so that
   form parses too. */
CreateTableSpaceStmt:
  create tablespace quoted_identifier datafile stringLit size SizeValue AutoExtendOpt ExtentManagementOpt SegmentSpaceManagementOpt LoggingOpt
    { NewCreateTableSpaceStmt(p, $$, $3); SETOFF($$); }
| create tablespace quoted_identifier  { NewCreateTableSpaceStmt(p, $$, $3); SETOFF($$); }
;

DropTableSpaceStmt:
  drop tablespace quoted_identifier IncludeContents  { NewDropTableSpaceStmt(p, $$, $3); SETOFF($$); }
;

AutoExtendOpt:
  %empty                                            { EMPTY($$); SETOFF($$); }
| autoextend on                                     { $$ = yySymType{}; SETOFF($$); }
| autoextend on next SizeValue                      { $$ = yySymType{}; SETOFF($$); }
| autoextend on next SizeValue maxsize MaxSizeValue { $$ = yySymType{}; SETOFF($$); }
| autoextend on maxsize MaxSizeValue                { $$ = yySymType{}; SETOFF($$); }
| autoextend off                                    { $$ = yySymType{}; SETOFF($$); }
;

ExtentManagementOpt:
  %empty                   { EMPTY($$); SETOFF($$); }
| nxtent management local  { $$ = yySymType{}; SETOFF($$); }
;

SegmentSpaceManagementOpt:
  %empty                              { EMPTY($$); SETOFF($$); }
| segment space management auto_     { $$ = yySymType{}; SETOFF($$); }
| segment space management manual     { $$ = yySymType{}; SETOFF($$); }
;

LoggingOpt:
  %empty     { EMPTY($$); SETOFF($$); }
| logging    { $$ = yySymType{}; SETOFF($$); }
| nologging  { $$ = yySymType{}; SETOFF($$); }
;

IncludeContents:
  %empty                                                  { EMPTY($$); SETOFF($$); }
| including contents CascadeConstraintsOpt                { $$ = yySymType{}; SETOFF($$); }
| including contents and_ datafiles CascadeConstraintsOpt { $$ = yySymType{}; SETOFF($$); }
;

/* MB is a keyword: as a unit it is reported like any other wrong unit. */
SizeValue:
  NUM             { BUILD(CheckSize(p, $$, $1, nullptr)); SETOFF($$); }
| identifier      { BUILD(CheckSizeWord(p, $$, $1, false)); SETOFF($$); }
| NUM identifier  { BUILD(CheckSize(p, $$, $1, &$2)); SETOFF($$); }
| NUM mb          { BUILD(CheckSize(p, $$, $1, &$2)); SETOFF($$); }
;

MaxSizeValue:
  NUM             { BUILD(CheckSize(p, $$, $1, nullptr)); SETOFF($$); }
| Identifier      { BUILD(CheckSizeWord(p, $$, $1, true)); SETOFF($$); }
| NUM identifier  { BUILD(CheckSize(p, $$, $1, &$2)); SETOFF($$); }
| NUM mb          { BUILD(CheckSize(p, $$, $1, &$2)); SETOFF($$); }
;

/* ---- identifiers and keyword classes ---- */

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
| parallel
| noparallel
| inmemory
| novalidate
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
| rowid
;

TypeUnReservedKeyword:
  action
| as %prec lowerThanParen
| attribute
| attributes
| auto_
| autoextend
| autoIncrement
| after
| always
| avg
| btree
| chain
| columns
| config
| contents
| creation
| commit
| compact
| compressed
| compute
| consistency
| consistent
| current
| data
| datafile
| datafiles
| day
| deallocate
| deferred
| do_
| duplicate
| dynamic
| encryption
| enforced
| nxtent
| enum_
| errorKwd
| identSQLErrors
| escape
| execute
| extend
| extended
| fields
| file
| first
| flush
| following
| format
| freelist
| freelists
| general
| global
| private_
| hash
| hour
| identity
| immediate
| including
| initial
| initrans
| less
| local
| last
| logging
| management
| manual
| maxextents
| maxsize
| maxtrans
| minextents
| names
| noextend
| noforce
| nologging
| noscale
| nvarcharType
| packageLiteral
| parser
| password
| pctfree
| pctincrease
| pctused
| prepare
| rebuild
| recycle
| redundant
| reorganize
| resource
| restart
| role
| rollback
| scale
| segment
| session
| signed_
| size
| space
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
| minRows
| national
| quarter
| grants
| triggers
| isolation
| repeatable
| respect
| committed
| uncommitted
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
| share
| shared
| slow
| client
| reload
| temporary
| algorithm
| definer
| define
| serveroutput
| prompt
| spool
| invoker
| merge
| undefined
| unlimited
| security
| cascaded
| subject
| never
| expire
| account
| incremental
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
| instance
| location
| logs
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
| backup
| backups
| concurrency
| mb
| online
| checkpoint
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
| failedLoginAttempts
| passwordLockTime
| digest
| rank
| denseRank
| listagg
| percentileDisc
| reuse
| synonym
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
| strict
| subDate
| substring
| sum
| stddev
| stddevPop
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
| flashback
| jsonObjectAgg
| jsonArrayagg
| verboseType
| constraints
| schedule
;

QuorinExtKeyword:
  cancel
| cardinality
| correlation
| ddl
| dependency
| depth
| statistics
| stats
| split
| width
| reset
;

%%

namespace quorin::oracle_parser {

void Grammar::error(const std::string&) { SyntaxError(p); }

}  // namespace quorin::oracle_parser
