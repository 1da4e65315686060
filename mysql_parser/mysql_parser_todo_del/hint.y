/* The legacy optimizer-hint grammar: the hints of one hint comment.
 *
 * Engine rules, as in the statement grammar:
 *  - the value type is yyhintSymType; a rule without an action passes its
 *    first symbol's whole value on; each empty rule starts from an empty cell;
 *  - the look-ahead is read before every reduction;
 *  - no rule uses `error`: the first syntax error is recorded and ends the
 *    parse with no hints (HintGrammar::error);
 *  - the shift/reduce count is pinned (%expect).
 * Hints the grammar knows and does not support warn (8061) and give no node.
 */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {quorin::mysql_parser::mysql_parser_todo_del::hint}
%define api.parser.class {HintGrammar}
%define api.value.type {::quorin::mysql_parser::mysql_parser_todo_del::yyhintSymType}
%define lr.default-reduction accepting
%parse-param {hintParser& hp}
%lex-param {hintParser& hp}
%expect 0

%code requires {
#include "mysql_parser/mysql_parser_todo_del/hintparser.h"
}

%code {
#include <string>

#include "common/cistr.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::hint {
namespace {

int yylex(yyhintSymType* v, hintParser& hp) { return hp.Lexer().Lex(*v); }

// A name as written and its lower case.
common::CIStr ci(hintParser& hp, std::string_view text) {
  return common::NewCIStr(hp.GetArena(), text);
}

ast::TableOptimizerHint* newHint(hintParser& hp) {
  return hp.GetArena().New<ast::TableOptimizerHint>();
}

// h (a new hint when null) named name.
ast::TableOptimizerHint* named(hintParser& hp, ast::TableOptimizerHint* h, std::string_view name) {
  if (h == nullptr) h = newHint(hp);
  h->HintName = ci(hp, name);
  return h;
}

// A hint with its query-block name and, when given, one table.
ast::TableOptimizerHint* tableHint(hintParser& hp, std::string_view qb, const ast::HintTable* t) {
  ast::TableOptimizerHint* h = newHint(hp);
  h->QBName = ci(hp, qb);
  if (t != nullptr) h->Tables.push_back(hp.GetArena(), *t);
  return h;
}

ast::HintTable hintTable(hintParser& hp, std::string_view db, std::string_view name,
                         std::string_view qb, common::ast::List<common::CIStr> parts) {
  ast::HintTable t;
  t.DBName = ci(hp, db);
  t.TableName = ci(hp, name);
  t.QBName = ci(hp, qb);
  t.PartitionList = parts;
  return t;
}

common::ast::List<ast::TableOptimizerHint*> appendHint(
    hintParser& hp, common::ast::List<ast::TableOptimizerHint*> list, ast::TableOptimizerHint* h) {
  if (h != nullptr) list.push_back(hp.GetArena(), h);
  return list;
}

common::ast::List<common::CIStr> appendName(hintParser& hp, common::ast::List<common::CIStr> list,
                                            std::string_view name) {
  list.push_back(hp.GetArena(), ci(hp, name));
  return list;
}

// MAX_EXECUTION_TIME([@qb] n).
ast::TableOptimizerHint* timeHint(hintParser& hp, std::string_view name, std::string_view qb,
                                  uint64_t n) {
  ast::TableOptimizerHint* h = tableHint(hp, qb, nullptr);
  h->HintName = ci(hp, name);
  h->HintData.Tp = ast::HintData::Uint;
  h->HintData.Uint64 = n;
  return h;
}

// SET_VAR(name = value).
ast::TableOptimizerHint* setVarHint(hintParser& hp, std::string_view name, std::string_view var,
                                    std::string_view value) {
  ast::TableOptimizerHint* h = named(hp, nullptr, name);
  h->HintData.Tp = ast::HintData::SetVar;
  h->HintData.Var = ast::HintSetVar{var, value};
  return h;
}

// A number value as its decimal digits, in the arena.
std::string_view digits(hintParser& hp, uint64_t n) {
  return hp.GetArena().CopyText(std::to_string(n));
}

}  // namespace
}  // namespace quorin::mysql_parser::mysql_parser_todo_del::hint

#define EMPTY(v) ((v) = yyhintSymType{})
}

%token hintIntLit 57346
%token hintIdentifier 57347
%token hintInvalid 57348
%token hintSingleAtIdentifier 57349
%token hintStringLit 57350
%token hintJoinFixedOrder hintJoinOrder hintJoinPrefix hintJoinSuffix hintBKA hintNoBKA hintBNL
%token hintNoBNL hintHashJoin hintHashJoinBuild hintHashJoinProbe hintNoHashJoin hintMerge
%token hintNoMerge hintIndexMerge hintNoIndexMerge hintMRR hintNoMRR hintNoICP
%token hintNoRangeOptimization hintSkipScan hintNoSkipScan hintSemijoin hintNoSemijoin
%token hintMaxExecutionTime hintSetVar hintResourceGroup hintQBName hintSMJoin hintPartition
%token hintFalse hintTrue hintMB hintGB hintMaterialization
/* Hint words no text produces. */
%token hintUseIndex hintIgnoreIndex hintUseIndexMerge hintForceIndex hintStraightJoin hintLeading
%token hintSwapJoinInputs

%start Start

%%

Start:
  OptimizerHintList  { hp.SetResult($1.hints); }
;

OptimizerHintList:
  TableOptimizerHintOpt  { $$.hints = appendHint(hp, {}, $1.hint); }
| OptimizerHintList CommaOpt TableOptimizerHintOpt  { $$.hints = appendHint(hp, $1.hints, $3.hint); }
;

CommaOpt:
  %empty  { EMPTY($$); }
| ','
;

TableOptimizerHintOpt:
  hintJoinFixedOrder '(' QueryBlockOpt ')'  { hp.warnUnsupportedHint($1.ident); $$.hint = nullptr; }
| JoinOrderOptimizerHintName '(' HintTableList ')'  { hp.warnUnsupportedHint($1.ident); $$.hint = nullptr; }
| UnsupportedTableLevelOptimizerHintName '(' HintTableListOpt ')'
    { hp.warnUnsupportedHint($1.ident); $$.hint = nullptr; }
| SupportedTableLevelOptimizerHintName '(' HintTableListOpt ')'  { $$.hint = named(hp, $3.hint, $1.ident); }
| UnsupportedIndexLevelOptimizerHintName '(' HintIndexList ')'
    { hp.warnUnsupportedHint($1.ident); $$.hint = nullptr; }
| SupportedIndexLevelOptimizerHintName '(' HintIndexList ')'  { $$.hint = named(hp, $3.hint, $1.ident); }
| SubqueryOptimizerHintName '(' QueryBlockOpt SubqueryStrategiesOpt ')'
    { hp.warnUnsupportedHint($1.ident); $$.hint = nullptr; }
| hintMaxExecutionTime '(' QueryBlockOpt hintIntLit ')'  { $$.hint = timeHint(hp, $1.ident, $3.ident, $4.number); }
| hintSetVar '(' Identifier '=' Value ')'  { $$.hint = setVarHint(hp, $1.ident, $3.ident, $5.ident); }
| hintQBName '(' Identifier ')'  { $$.hint = named(hp, tableHint(hp, $3.ident, nullptr), $1.ident); }
| hintQBName '(' Identifier ',' ViewNameList ')'
    { $$.hint = named(hp, $5.hint, $1.ident); $$.hint->QBName = ci(hp, $3.ident); }
| NullaryHintName '(' QueryBlockOpt ')'  { $$.hint = named(hp, tableHint(hp, $3.ident, nullptr), $1.ident); }
;

QueryBlockOpt:
  %empty  { EMPTY($$); }
| hintSingleAtIdentifier
;

PartitionListOpt:
  %empty  { EMPTY($$); }
| hintPartition '(' PartitionList ')'  { $$.modelIdents = $3.modelIdents; }
;

PartitionList:
  Identifier  { $$.modelIdents = appendName(hp, {}, $1.ident); }
| PartitionList CommaOpt Identifier  { $$.modelIdents = appendName(hp, $1.modelIdents, $3.ident); }
;

HintTableListOpt:
  HintTableList
| QueryBlockOpt  { $$.hint = tableHint(hp, $1.ident, nullptr); }
;

HintTableList:
  QueryBlockOpt HintTable  { $$.hint = tableHint(hp, $1.ident, &$2.table); }
| HintTableList ',' HintTable  { $$.hint = $1.hint; $$.hint->Tables.push_back(hp.GetArena(), $3.table); }
;

HintTable:
  Identifier QueryBlockOpt PartitionListOpt  { $$.table = hintTable(hp, {}, $1.ident, $2.ident, $3.modelIdents); }
| Identifier '.' Identifier QueryBlockOpt PartitionListOpt
    { $$.table = hintTable(hp, $1.ident, $3.ident, $4.ident, $5.modelIdents); }
;

ViewNameList:
  ViewName  { $$.hint = newHint(hp); $$.hint->Tables.push_back(hp.GetArena(), $1.table); }
| ViewNameList '.' ViewName  { $$.hint = $1.hint; $$.hint->Tables.push_back(hp.GetArena(), $3.table); }
;

ViewName:
  Identifier QueryBlockOpt  { $$.table = hintTable(hp, {}, $1.ident, $2.ident, {}); }
| QueryBlockOpt  { $$.table = ast::HintTable{}; $$.table.QBName = ci(hp, $1.ident); }
;

HintIndexList:
  QueryBlockOpt HintTable CommaOpt IndexNameListOpt
    { $$.hint = $4.hint; $$.hint->QBName = ci(hp, $1.ident); $$.hint->Tables.push_back(hp.GetArena(), $2.table); }
;

IndexNameListOpt:
  %empty  { EMPTY($$); $$.hint = newHint(hp); }
| IndexNameList
;

IndexNameList:
  Identifier  { $$.hint = newHint(hp); $$.hint->Indexes = appendName(hp, {}, $1.ident); }
| IndexNameList ',' Identifier  { $$.hint = $1.hint; $$.hint->Indexes = appendName(hp, $1.hint->Indexes, $3.ident); }
;

SubqueryStrategiesOpt:
  %empty  { EMPTY($$); }
| SubqueryStrategies
;

SubqueryStrategies:
  SubqueryStrategy
| SubqueryStrategies ',' SubqueryStrategy
;

SubqueryStrategy:
  hintMaterialization
;

Value:
  hintStringLit
| Identifier
| hintIntLit  { $$.ident = digits(hp, $1.number); }
;

JoinOrderOptimizerHintName:
  hintJoinOrder
| hintJoinPrefix
| hintJoinSuffix
;

UnsupportedTableLevelOptimizerHintName:
  hintBKA
| hintNoBKA
| hintBNL
| hintNoBNL
| hintNoHashJoin
| hintNoMerge
;

SupportedTableLevelOptimizerHintName:
  hintMerge
| hintHashJoin
| hintHashJoinBuild
| hintHashJoinProbe
;

UnsupportedIndexLevelOptimizerHintName:
  hintIndexMerge
| hintMRR
| hintNoMRR
| hintNoICP
| hintNoRangeOptimization
| hintSkipScan
| hintNoSkipScan
;

SupportedIndexLevelOptimizerHintName:
  hintUseIndex
| hintIgnoreIndex
| hintUseIndexMerge
| hintForceIndex
;

SubqueryOptimizerHintName:
  hintSemijoin
| hintNoSemijoin
;

NullaryHintName:
  hintNoIndexMerge
| hintStraightJoin
;

Identifier:
  hintIdentifier
| hintJoinFixedOrder
| hintJoinOrder
| hintJoinPrefix
| hintJoinSuffix
| hintBKA
| hintNoBKA
| hintBNL
| hintNoBNL
| hintHashJoin
| hintHashJoinBuild
| hintHashJoinProbe
| hintNoHashJoin
| hintMerge
| hintNoMerge
| hintIndexMerge
| hintNoIndexMerge
| hintMRR
| hintNoMRR
| hintNoICP
| hintNoRangeOptimization
| hintSkipScan
| hintNoSkipScan
| hintSemijoin
| hintNoSemijoin
| hintMaxExecutionTime
| hintSetVar
| hintResourceGroup
| hintQBName
| hintSMJoin
| hintFalse
| hintTrue
| hintMB
| hintGB
| hintMaterialization
| hintUseIndex
| hintIgnoreIndex
| hintUseIndexMerge
| hintForceIndex
| hintStraightJoin
| hintLeading
| hintSwapJoinInputs
;

%%

namespace quorin::mysql_parser::mysql_parser_todo_del::hint {

void HintGrammar::error(const std::string&) { hp.Lexer().AppendError(hp.Lexer().Errorf()); }

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::hint
