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
%expect 0

%code requires {
#include "common/lexer/sym_type.h"
namespace quorin::mysql_parser::mysql_parser_todo_del {
class Parser;
}
}

%code {
#include "mysql_parser/mysql_parser_todo_del/builders.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {
namespace {
int yylex(yySymType* v, Parser& p) { return p.Lexer().Lex(*v); }
}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del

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
%token builtinApproxPercentile builtinBitAnd builtinBitOr builtinBitXor builtinCast builtinCount
%token builtinCurDate builtinCurTime builtinDateAdd builtinDateSub builtinExtract builtinGroupConcat
%token builtinMax builtinSubstring builtinMin builtinNow builtinPosition builtinStddevPop
%token builtinStddevSamp builtinSum builtinSysDate builtinTranslate builtinTrim builtinVarPop
%token builtinVarSamp cumeDist denseRank firstValue groups lag lastValue lead nthValue ntile over
%token percentRank rank rowNumber window san extended help uncommitted incremental cpu faultsSym
%token passwordLockTime veza briefType std stddev variance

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
| dateType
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
| password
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
| timeType
| timestampType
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
