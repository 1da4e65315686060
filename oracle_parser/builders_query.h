// Builders of the expression, literal, ORDER BY and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include <string_view>

#include "common/lexer/cells.h"
#include "oracle_parser/opcode/opcode.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

using common::lexer::kMaxExprDepth;

// ---- expressions ----

bool NewBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l, const yySymType& r);
// l + r or l - r; a date plus or minus INTERVAL e unit (and INTERVAL e unit
// plus a date) is the DATE_ADD / DATE_SUB call.
bool NewDateOrBinary(Parser& p, yySymType& out, opcode::Op op, const yySymType& l,
                     const yySymType& r);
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
// ROWNUM as the left operand of a comparison.
bool NewRowNumCompare(Parser& p, yySymType& out, const yySymType& rownum, const yySymType& op,
                      const yySymType& r);
// (e): the inner expression takes the text between the parentheses.
bool NewParentheses(Parser& p, yySymType& out, const yySymType& inner, const yySymType& close);
// (list, e) and ROW(list, e).
bool NewRow(Parser& p, yySymType& out, const yySymType& list, const yySymType& last);

// A column reference of up to three parts; plus marks (+).
void NewColumn(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table,
               const yySymType& name, bool plus);
// ROWNUM as a plain column named as written.
void NewRowNumColumn(Parser& p, yySymType& out, const yySymType& word);
void NewParamMarker(Parser& p, yySymType& out, const yySymType& mark);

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

// ---- ORDER BY ----

void NewByItem(Parser& p, yySymType& out, const yySymType& e, const yySymType* order,
               const yySymType& nulls);
void NewByList(Parser& p, yySymType& out, const yySymType& item);
void AppendByList(Parser& p, yySymType& out, const yySymType& list, const yySymType& item);
void NewOrderBy(Parser& p, yySymType& out, const yySymType& list);
void NewGroupBy(Parser& p, yySymType& out, const yySymType& list);
void NewHaving(Parser& p, yySymType& out, const yySymType& e);

// ---- SELECT ----

void NewWildCardField(Parser& p, yySymType& out, const yySymType* schema, const yySymType* table);
void NewExprField(Parser& p, yySymType& out, const yySymType& e, const yySymType& alias);
void NewAlias(Parser& p, yySymType& out, const yySymType& ident);
// A double-quoted string as an alias: marked double-quoted.
void NewQuotedAlias(Parser& p, yySymType& out, const yySymType& str);
void NewFieldList(Parser& p, yySymType& out, const yySymType& field);
// Records the text of the list's last field, ending before the comma.
void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field);
// A named table with its partition, AS OF, alias and FORCE INDEX parts.
void NewTableSource(Parser& p, yySymType& out, const yySymType& name, const yySymType& partition,
                    const yySymType& asOf, const yySymType& alias, const yySymType& forceIndex);
// TABLE(expr) alias: the source is named by the keyword as written.
void NewTableExprSource(Parser& p, yySymType& out, const yySymType& kw, const yySymType& e,
                        const yySymType& alias);
// A subquery in FROM: the source is the query itself.
void NewSubquerySource(Parser& p, yySymType& out, const yySymType& sub, const yySymType& alias);
void NewAsOf(Parser& p, yySymType& out, const yySymType& ts);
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

// DISTINCT or ALL; options merge left to right, and both together fail.
void NewDistinctOpt(yySymType& out, bool distinct);
bool MergeSelectOpts(Parser& p, yySymType& out, const yySymType& list, const yySymType& opt);
// A row-count literal as an unsigned number.
void NewLengthNum(Parser& p, yySymType& out, const yySymType& num);
// FETCH FIRST ROWS ONLY fetches one row.
void NewFetchOneRow(Parser& p, yySymType& out);
void NewLimit(Parser& p, yySymType& out, const yySymType* count, const yySymType* offset);

// SELECT options and list [HAVING]; the last item's text ends before the
// token that follows the list.
void NewSelectBasic(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields,
                    const yySymType& having);
// Each of these stores the clauses that were written in the query block
// of out.
void SetSelectFrom(Parser& p, yySymType& out, const yySymType& refs, const yySymType& where,
                   const yySymType& hierarchy, const yySymType& group, const yySymType& having);
void SetSelectWhereGroup(yySymType& out, const yySymType& where, const yySymType& group);
void SetSelectTail(yySymType& out, const yySymType& orderBy, const yySymType& limit,
                   const yySymType& lock);
// TABLE name: one wildcard item over the table.
void NewTableQuery(Parser& p, yySymType& out, const yySymType& name);
void NewPriorityOpt(yySymType& out, const yySymType& priority);

// ---- WITH ----

void NewCommonTableExpr(Parser& p, yySymType& out, const yySymType& name, const yySymType& cols,
                        const yySymType& sub);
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
bool NewSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& query,
                 const yySymType& close);
// ( WITH ... query ); false when the query is a set operation.
bool NewWithSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& query,
                     const yySymType& close);
// ( subquery ): the inner query in a new subquery.
bool RewrapSubquery(Parser& p, yySymType& out, const yySymType& open, const yySymType& sub,
                    const yySymType& close);
// A parenthesised query as a whole statement; false for no query.
bool QueryAsStatement(Parser& p, yySymType& out, const yySymType& sub);
bool NewExists(Parser& p, yySymType& out, const yySymType& sub);
bool NewInSubquery(Parser& p, yySymType& out, const yySymType& e, const yySymType& inOp,
                   const yySymType& sub);
bool NewCompareSubquery(Parser& p, yySymType& out, const yySymType& l, const yySymType& op,
                        const yySymType& all, const yySymType& sub);
// FOR UPDATE / FOR SHARE / LOCK IN SHARE MODE; wait is the WAIT n number.
void NewLockInfo(Parser& p, yySymType& out, int64_t type, const yySymType& tables,
                 const yySymType* wait);

// ---- set operations ----

void NewUnionOpr(yySymType& out, const yySymType& all);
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

// ---- hierarchical queries ----

void NewConnectBy(Parser& p, yySymType& out, const yySymType& noCycle, const yySymType& e);
void SetStartWith(yySymType& out, const yySymType& connect, const yySymType& start);

// ---- other operands ----

// base ± INTERVAL amount unit as a named three-argument call.
// 1.5f / 1.5d: the BINARY_FLOAT / BINARY_DOUBLE literal call over the number's text.
void NewBinaryNumLiteral(Parser& p, yySymType& out, const yySymType& tok);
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

}  // namespace quorin::oracle_parser
