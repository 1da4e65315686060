/* The optimizer-hint grammar: the hints of one hint comment.
 *
 * Engine rules, as in the statement grammar:
 *  - the value type is yyhintSymType; a rule without an action passes its
 *    first symbol's whole value on; each empty rule starts from an empty cell;
 *  - the look-ahead is read before every reduction;
 *  - no rule uses `error`: the first syntax error is recorded and ends the
 *    parse (HintGrammar::error); no action fails (an action that could
 *    would append its error, then YYABORT);
 *  - the shift/reduce count is pinned (%expect).
 * The lexer returns the token numbers declared below.
 */
%require "3.8"
%language "c++"
%skeleton "lalr1.cc"
%define api.namespace {quorin::oracle_parser::hint}
%define api.parser.class {HintGrammar}
%define api.value.type {::quorin::oracle_parser::yyhintSymType}
%define lr.default-reduction accepting
%parse-param {hintParser& hp}
%lex-param {hintParser& hp}
%expect 0

%code requires {
#include "oracle_parser/hint_parser.h"
}

%code {
#include "common/cistr.h"
#include "oracle_parser/errors.h"

namespace quorin::oracle_parser::hint {
namespace {

int yylex(yyhintSymType* v, hintParser& hp) { return hp.Lexer().Lex(*v); }

// A name as written and its lower case.
common::CIStr ci(hintParser& hp, std::string_view text) {
  return common::NewCIStr(hp.GetArena(), text);
}

HintRecord* newHint(hintParser& hp) {
  return hp.GetArena().New<HintRecord>();
}

// A hint with only its name.
HintRecord* namedHint(hintParser& hp, std::string_view name) {
  HintRecord* h = newHint(hp);
  h->HintName = ci(hp, name);
  return h;
}

// A hint with its query-block name and, when given, one table.
HintRecord* tableHint(hintParser& hp, std::string_view qb,
                                   const HintTableRecord* t) {
  HintRecord* h = newHint(hp);
  h->QBName = ci(hp, qb);
  if (t != nullptr) h->Tables.push_back(hp.GetArena(), *t);
  return h;
}

// A hint whose only table is t.
HintRecord* dupkeyHint(hintParser& hp, std::string_view name,
                                    const HintTableRecord& t) {
  HintRecord* h = namedHint(hp, name);
  h->Tables.push_back(hp.GetArena(), t);
  return h;
}

HintTableRecord hintTable(hintParser& hp, std::string_view db, std::string_view name,
                         std::string_view qb, common::ast::List<common::CIStr> parts) {
  HintTableRecord t;
  if (!db.empty()) t.DBName = ci(hp, db);
  t.TableName = ci(hp, name);
  t.QBName = ci(hp, qb);
  t.PartitionList = parts;
  return t;
}

common::ast::List<HintRecord*> appendHint(
    hintParser& hp, common::ast::List<HintRecord*> list,
    HintRecord* h) {
  if (h != nullptr) list.push_back(hp.GetArena(), h);
  return list;
}

// MAX_EXECUTION_TIME(@qb n).
HintRecord* numberHint(hintParser& hp, std::string_view name, std::string_view qb,
                       uint64_t n) {
  HintRecord* h = namedHint(hp, name);
  h->QBName = ci(hp, qb);
  h->Data = HintRecord::Number;
  h->Uint64 = n;
  return h;
}

// SET_VAR(variable = value).
HintRecord* setVarHint(hintParser& hp, std::string_view name, std::string_view var,
                       std::string_view value) {
  HintRecord* h = namedHint(hp, name);
  h->Data = HintRecord::Assignment;
  h->VarName = var;
  h->Value = value;
  return h;
}

std::string_view decimalText(hintParser& hp, uint64_t n) {
  return hp.GetArena().CopyText(std::to_string(n));
}

void unsupported(hintParser& hp, std::string_view name) {
  hp.Lexer().AppendWarn(ErrWarnOptimizerHintUnsupportedHint.GenWithStackByArgs({name}));
}

}  // namespace
}  // namespace quorin::oracle_parser::hint

#define EMPTY(v) ((v) = yyhintSymType{})
}

%token hintIntLit 57346
%token hintIdentifier 57347
%token hintInvalid 57348
%token hintSingleAtIdentifier 57349
%token hintStringLit 57350
%token hintMerge 57351
%token hintNoMerge 57352
%token hintQBName 57353
%token hintNoSwapJoinInputs 57354
%token hintSwapJoinInputs 57355
%token hintLeading 57356
%token hintPartition 57357
%token hintFalse 57358
%token hintTrue 57359
%token hintMB 57360
%token hintGB 57361
%token hintMaterialization 57362
%token hintIgnoreRowOnDupkeyIndex 57363
%token hintNoSkipTransform 57364
%token hintSkipTransform 57365
%token hintMaxExecutionTime 57366
%token hintSetVar 57367
%token hintMysqlIgnoreRowOnDupkeyIndex 57368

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
  hintNoMerge '(' HintTableListOpt ')'  { unsupported(hp, $1.ident); $$.hint = nullptr; }
| hintMerge '(' HintTableListOpt ')'  { $$.hint = $3.hint; $$.hint->HintName = ci(hp, $1.ident); }
| hintQBName '(' Identifier ')'  { $$.hint = tableHint(hp, $3.ident, nullptr); $$.hint->HintName = ci(hp, $1.ident); }
| hintQBName '(' Identifier ',' ViewNameList ')'  { $$.hint = $5.hint; $$.hint->QBName = ci(hp, $3.ident); $$.hint->HintName = ci(hp, $1.ident); }
| hintIgnoreRowOnDupkeyIndex '(' HintTable '(' PartitionList ')' ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintIgnoreRowOnDupkeyIndex '(' HintTable ',' Identifier ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintIgnoreRowOnDupkeyIndex '(' HintTable Identifier ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintMysqlIgnoreRowOnDupkeyIndex '(' HintTable '(' PartitionList ')' ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintMysqlIgnoreRowOnDupkeyIndex '(' HintTable ',' Identifier ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintMysqlIgnoreRowOnDupkeyIndex '(' HintTable ')'  { $$.hint = dupkeyHint(hp, $1.ident, $3.table); }
| hintNoSkipTransform  { $$.hint = namedHint(hp, $1.ident); }
| hintSkipTransform  { $$.hint = namedHint(hp, $1.ident); }
| hintMaxExecutionTime '(' QueryBlockOpt hintIntLit ')'  { $$.hint = numberHint(hp, $1.ident, $3.ident, $4.number); }
| hintSetVar '(' Identifier '=' HintValue ')'  { $$.hint = setVarHint(hp, $1.ident, $3.ident, $5.ident); }
;

HintValue:
  hintStringLit
| Identifier
| hintIntLit  { $$.ident = decimalText(hp, $1.number); }
;

HintTableListOpt:
  HintTableList
| QueryBlockOpt  { $$.hint = tableHint(hp, $1.ident, nullptr); }
;

HintTableList:
  QueryBlockOpt HintTable  { $$.hint = tableHint(hp, $1.ident, &$2.table); }
| HintTableList ',' HintTable  { $$.hint = $1.hint; $$.hint->Tables.push_back_sole(hp.GetArena(), $3.table); }
;

HintTable:
  Identifier QueryBlockOpt PartitionListOpt  { $$.table = hintTable(hp, {}, $1.ident, $2.ident, $3.modelIdents); }
| Identifier '.' Identifier QueryBlockOpt PartitionListOpt  { $$.table = hintTable(hp, $1.ident, $3.ident, $4.ident, $5.modelIdents); }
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
  Identifier  { $$.modelIdents = {}; $$.modelIdents.push_back(hp.GetArena(), ci(hp, $1.ident)); }
| PartitionList CommaOpt Identifier  { $$.modelIdents = $1.modelIdents; $$.modelIdents.push_back(hp.GetArena(), ci(hp, $3.ident)); }
;

ViewNameList:
  ViewName  { $$.hint = newHint(hp); $$.hint->Tables.push_back(hp.GetArena(), $1.table); }
| ViewNameList '.' ViewName  { $$.hint = $1.hint; $$.hint->Tables.push_back_sole(hp.GetArena(), $3.table); }
;

ViewName:
  Identifier QueryBlockOpt  { $$.table = hintTable(hp, {}, $1.ident, $2.ident, {}); }
| QueryBlockOpt  { $$.table = HintTableRecord{}; $$.table.QBName = ci(hp, $1.ident); }
;

Identifier:
  hintIdentifier
| hintMerge
| hintNoMerge
| hintQBName
| hintIgnoreRowOnDupkeyIndex
| hintMysqlIgnoreRowOnDupkeyIndex
| hintMaxExecutionTime
| hintSetVar
;

%%

namespace quorin::oracle_parser::hint {

void HintGrammar::error(const std::string&) { hp.Lexer().AppendError(hp.Lexer().Errorf()); }

}  // namespace quorin::oracle_parser::hint
