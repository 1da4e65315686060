// Builders of the expression, literal, ordering and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include <cstdint>
#include <string_view>

#include "common/lexer/cells.h"
#include "common/lexer/sym_type.h"
#include "mysql_parser/oracle_parser/opcode/opcode.h"

namespace quorin::mysql_parser::oracle_parser {

class Parser;
using common::lexer::LengthNumOf;
using common::lexer::yySymType;

// A form with no node to build: records ErrSyntax (the action then aborts).
void NoNodeToBuild(Parser& p);

// ---- expressions ----

bool NewBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l, const yySymType& r);
// OR, with the outer-join check on both operands.
bool NewLogicOr(Parser& p, yySymType& out, const yySymType& l, const yySymType& r);
// A comparison, with the outer-join handling of equality.
bool NewCompare(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                const yySymType& r);
bool NewUnary(Parser& p, yySymType& out, opcode::Op op, const yySymType& v);
// NOT: flips an EXISTS subquery, else a unary NOT.
bool NewNot(Parser& p, yySymType& out, const yySymType& v);
bool NewIsNull(Parser& p, yySymType& out, const yySymType& e, const yySymType& isOp);
bool NewIsTruth(Parser& p, yySymType& out, const yySymType& e, const yySymType& isOp, int truth);
bool NewInList(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
               const yySymType& list);
bool NewBetween(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
                const yySymType& lo, const yySymType& hi);
// LIKE; an escape text longer than one byte fails.
bool NewLike(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
             const yySymType& pat, const yySymType& esc);
bool NewRegexp(Parser& p, yySymType& out, const yySymType& e, const yySymType& op,
               const yySymType& pat);
bool NewMemberOf(Parser& p, yySymType& out, const yySymType& e, const yySymType& set);
// (e): the inner expression takes the text between the parentheses.
bool NewParentheses(Parser& p, yySymType& out, const yySymType& inner, const yySymType& close);
// (list, e) and ROW(list, e).
bool NewRow(Parser& p, yySymType& out, const yySymType& list, const yySymType& last);
// A column reference of up to three parts; plus marks (+).
void NewColumn(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table,
               const yySymType& name, bool plus);
void NewParamMarker(Parser& p, yySymType& out, const yySymType& mark);
// DATE_ADD or DATE_SUB of base, amount and unit.
bool NewDateArith(Parser& p, yySymType& out, std::string_view name, const yySymType& base,
                  const yySymType& amount, const yySymType& unit);
bool NewPrior(Parser& p, yySymType& out, const yySymType& col);
// { d|t|ts expr }: the internal literal call; any other word leaves expr.
bool NewEscapeLiteral(Parser& p, yySymType& out, const yySymType& word, const yySymType& e);
bool NewDefaultOf(Parser& p, yySymType& out, const yySymType& col);
bool NewValuesOf(Parser& p, yySymType& out, const yySymType& col);
// col -> 'path' and col ->> 'path'.
bool NewJsonPath(Parser& p, yySymType& out, const yySymType& col, const yySymType& path,
                 bool unquote);
// @name or :name: the variable named by the token without its prefix.
void NewVariable(Parser& p, yySymType& out, const yySymType& tok, char prefix);

// ---- expression lists ----

void NewExprList(Parser& p, yySymType& out, const yySymType& e);
bool AppendExprList(Parser& p, yySymType& out, const yySymType& list, const yySymType& e);

// ---- literals ----

// A literal of the token's value (an absent value is NULL).
void NewLiteral(Parser& p, yySymType& out, const yySymType& tok);
void NewBoolLiteral(Parser& p, yySymType& out, bool b);
void NewStringLiteral(Parser& p, yySymType& out, const yySymType& tok);
// A literal under a character-set introducer: the string's text, or the
// token's value; a set with no default collation fails.
bool NewIntroducerLiteral(Parser& p, yySymType& out, const yySymType& cs, const yySymType& tok,
                          bool text);
// Adjacent strings joined into one literal.
void JoinStringLiteral(Parser& p, yySymType& out, const yySymType& prev, const yySymType& tok);

// ---- ORDER BY and GROUP BY ----

void NewByItem(Parser& p, yySymType& out, const yySymType& e, const yySymType* order,
               const yySymType& nulls);
void NewByList(Parser& p, yySymType& out, const yySymType& item);
void AppendByList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item);
void NewGroupBy(Parser& p, yySymType& out, const yySymType& list);
void NewHaving(Parser& p, yySymType& out, const yySymType& e);

// ---- select fields ----

void NewWildCardField(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table);
void NewExprField(Parser& p, yySymType& out, const yySymType& e, const yySymType& alias);
void NewAlias(Parser& p, yySymType& out, const yySymType& ident);
// A double-quoted string as an alias: marked double-quoted.
void NewQuotedAlias(Parser& p, yySymType& out, const yySymType& str);
void NewFieldList(Parser& p, yySymType& out, const yySymType& field);
// Records the text of the list's last field, ending before the comma.
void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field);

// ---- table references ----

// A named table with its partition, alias and FORCE INDEX parts.
void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& alias, const yySymType& forceIndex);
// TABLE(expr) alias: the source is named by the keyword as written.
void NewTableExprSource(Parser& p, yySymType& out, const yySymType& kw, const yySymType& e,
                        const yySymType& alias);
// A subquery in FROM: the source is the query itself.
void NewSubquerySource(Parser& p, yySymType& out, const yySymType& sub, const yySymType& alias);
void NewTableName(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name);
void NewTableNameList(Parser& p, yySymType& out, const yySymType& name);
void AppendTableNameList(Parser& p, yySymType& out, const yySymType& list, const yySymType& name);
// Identifier lists (CIStrPro names with their quote flags).
void NewIdentList(Parser& p, yySymType& out, const yySymType& ident);
void AppendIdentList(Parser& p, yySymType& out, const yySymType& list, const yySymType& ident);
void NewTableRefs(Parser& p, yySymType& out, const yySymType& source);
// A comma join of the references so far with the next one. Joins count as
// nesting levels: a join tree deeper than the limit fails.
bool AppendTableRefs(Parser& p, yySymType& out, const yySymType& refs, const yySymType& source);
// A join of two references; on is the ON condition, cols the USING list,
// when written.
bool NewJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r, int64_t tp,
             const yySymType* on, const yySymType* cols, bool natural);
bool NewCrossJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r);
// ( refs ): the list's join, marked as written in parentheses.
void ParenthesizeTableRefs(yySymType& out, const yySymType& refs);

// ---- select options and row limits ----

// DISTINCT or ALL, a priority, SQL_CACHE ...; options merge left to right,
// and DISTINCT with ALL fails.
void NewSelectOpt(yySymType& out, int64_t bit);
void NewPriorityOpt(yySymType& out, const yySymType& priority);
// The hints of a hint comment as a select option.
void NewHintOpt(Parser& p, yySymType& out, const yySymType& comment);
bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// A row-count literal as an unsigned number.
void NewLengthNum(Parser& p, yySymType& out, const yySymType& num);
// FETCH FIRST ROWS ONLY fetches one row.
void NewFetchOneRow(Parser& p, yySymType& out);
void NewLimit(Parser& p, yySymType& out, const yySymType* count, const yySymType* offset);
// SELECT INTO OUTFILE 'file'.
void NewIntoOutfile(Parser& p, yySymType& out, const yySymType& file);

// Select option bits NewSelectOpt takes.
inline constexpr int64_t kOptDistinct = 1;
inline constexpr int64_t kOptExplicitAll = 2;
inline constexpr int64_t kOptSQLCache = 4;
inline constexpr int64_t kOptSQLNoCache = 8;
inline constexpr int64_t kOptStraightJoin = 16;
inline constexpr int64_t kOptCalcFoundRows = 32;
inline constexpr int64_t kOptSmallResult = 64;
inline constexpr int64_t kOptBigResult = 128;
inline constexpr int64_t kOptBufferResult = 256;

// ---- SELECT ----

// SELECT options and list [HAVING].
void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having);
// FROM refs and the clauses after it; the last field's text ends before
// FROM.
void SetSelectFrom(Parser& p, yySymType& out, const yySymType& from, const yySymType& refs,
                   const yySymType& where, const yySymType& group, const yySymType& having);
// A query without FROM: its WHERE and GROUP BY, and the last field's text,
// which ends before the first clause after the list, else at the token
// after the query (la).
void SetSelectWhereGroup(Parser& p, yySymType& out, const yySymType& where, const yySymType& group,
                         const yySymType& orderBy, const yySymType& limit, const yySymType& lock,
                         const yySymType& into, const yySymType& la);
void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock, const yySymType& into);
// TABLE name: one wildcard item over the table.
void NewTableQuery(Parser& p, yySymType& out, const yySymType& name);
// VALUES ROW(...), ...: one wildcard item over the rows.
void NewValuesQuery(Parser& p, yySymType& out, const yySymType& rows);

// ---- WITH ----

// A named subquery; false for a parenthesised DELETE, which is no query.
bool NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub);
// A named UPDATE, whose text runs from UPDATE up to the ")".
void NewUpdateTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& update, const yySymType& close);
void NewWithList(Parser& p, yySymType& out, const yySymType& cte);
void AppendWithList(Parser& p, yySymType& out, const yySymType& list, const yySymType& cte);
void MarkRecursive(yySymType& out, const yySymType& list);
// The query of stmt with the WITH clause in front of it; false when the
// query has a WITH clause of its own.
bool AttachWith(yySymType& out, const yySymType& with, const yySymType& stmt);
// WITH followed by a query in parentheses; false as for AttachWith.
bool AttachWithBraces(yySymType& out, const yySymType& with, const yySymType& sub);

// ---- subqueries and locking ----

// ( query ): the query's text runs from its first token up to the ")".
bool NewSubquery(Parser& p, yySymType& out, const yySymType& query, const yySymType& close);
// ( subquery ): the inner query in a new subquery; an inner DELETE fails
// with ErrSyntax.
bool RewrapSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType& close);
// A parenthesised query as a whole statement; false for a DELETE.
bool QueryAsStatement(yySymType& out, const yySymType& sub);
bool NewExists(Parser& p, yySymType& out, const yySymType& sub);
bool NewInSubquery(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                   const yySymType& sub);
bool NewCompareSubquery(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                        const yySymType& all, const yySymType& sub);
// FOR UPDATE / FOR SHARE / LOCK IN SHARE MODE; wait is the WAIT n number.
void NewLockInfo(Parser& p, yySymType& out, int64_t type, const yySymType& tables,
                 const yySymType* wait);

// ---- set operations ----

void NewUnionOpr(yySymType& out, const yySymType& distinct);
// A first operand: a query block, or the operands of a parenthesised query.
void NewSetOprClause(Parser& p, yySymType& out, const yySymType& select);
bool NewSetOprClauseOfSubquery(Parser& p, yySymType& out, const yySymType& sub);
void AppendSetOprClause(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                        const yySymType& clause);
// list opr SELECT ...: the last block's ORDER BY and row limit move to the
// set operation.
void NewSetOprLastSelect(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                         const yySymType& select);
// list opr ( query ) [ORDER BY] [limit]; false when a parenthesised set
// operation carries an ORDER BY or row limit of its own.
bool NewSetOprLastSubquery(Parser& p, yySymType& out, const yySymType& list, const yySymType& opr,
                           const yySymType& sub, const yySymType* orderBy, const yySymType* limit);
// ( query ) ORDER BY ... / row limit.
bool NewSetOprOfSubquery(Parser& p, yySymType& out, const yySymType& sub, const yySymType* orderBy,
                         const yySymType* limit);

// ---- DO and EXPLAIN ----

void NewDoStmt(Parser& p, yySymType& out, const yySymType& list);
void NewExplainStmt(Parser& p, yySymType& out, const yySymType& stmt, std::string_view format);

}  // namespace quorin::mysql_parser::oracle_parser
