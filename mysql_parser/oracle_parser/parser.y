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
#include "mysql_parser/oracle_parser/builders.h"
#include "mysql_parser/oracle_parser/yy_parser.h"

namespace quorin::mysql_parser::oracle_parser {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::mysql_parser::oracle_parser

// An empty rule's value: nothing, at the look-ahead token's offset.
#define EMPTY(v) ((v) = yySymType{}, (v).offset = yyla.value.offset)
#define SETOFF(v) SetOffset(p, (v))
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
%token hash having hosts hour hourMicrosecond hourMinute hourSecond identified identity ifKwd ignore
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
%token show signed_ simple skip slow smallIntType some source split spool sql sqlCache sqlNoCache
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
| PreparedStmt
| ReleaseSavepointStmt
| RollbackStmt
| SavepointStmt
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
| as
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
