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
 *    build; a reduce/reduce conflict always does.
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
%expect 0

%code requires {
#include "oracle_parser/sym_type.h"
namespace quorin::oracle_parser {
class Parser;
}
}

%code {
#include "oracle_parser/builders.h"
#include "oracle_parser/parser.h"

namespace quorin::oracle_parser {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::oracle_parser

// An empty rule's value: nothing, at the look-ahead token's offset.
#define EMPTY(v) ((v) = yySymType{}, (v).offset = yyla.value.offset)
#define SETOFF(v) SetOffset(p, (v))
// A form whose node could not be built ends the parse with ErrSyntax.
#define NEED(x) do { if (!(x)) { NoNodeToBuild(p); YYABORT; } } while (0)
}

/* Tokens the scanner makes itself. */
%token identifier stringLit doubleQuotesStringLit underscoreCS singleAtIdentifier
%token doubleAtIdentifier singleColonIdentifier hintComment intLit decLit floatLit hexLit bitLit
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

%start Start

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
| SavepointStmt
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

SavepointStmt:
  savepoint Identifier  { $$.statement = NewSavepointStmt(p, $2.ident); SETOFF($$); }
;

ReleaseSavepointStmt:
  release savepoint Identifier  { $$.statement = NewReleaseSavepointStmt(p, $3.ident); SETOFF($$); }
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
| as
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
