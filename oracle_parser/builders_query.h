// Builders of the expression, literal, ORDER BY and query rules. Each takes
// the result cell and the right-side cells it needs; one returning bool has
// recorded its error when it answers false (the action then aborts).
#pragma once

#include "oracle_parser/opcode/opcode.h"
#include "oracle_parser/sym_type.h"

namespace quorin::oracle_parser {

class Parser;

// Deepest expression tree a statement may build; one level more records a
// coded error and ends the parse, so no recursive walk grows without bound.
inline constexpr int kMaxExprDepth = 1000;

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
void NewFieldList(Parser& p, yySymType& out, const yySymType& field);
// Records the text of the list's last field, ending before the comma.
void AppendFieldList(Parser& p, yySymType& out, const yySymType& list, const yySymType& comma,
                     const yySymType& field);
void NewTableSource(Parser& p, yySymType& out, const yySymType* schema, const yySymType& name,
                    const yySymType& alias);
void NewTableRefs(Parser& p, yySymType& out, const yySymType& source);
// A comma join of the references so far with the next one.
void AppendTableRefs(Parser& p, yySymType& out, const yySymType& refs, const yySymType& source);
// A join of two references; on is the ON condition when written.
void NewJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r, int64_t tp,
             const yySymType* on, bool natural);
void NewCrossJoin(Parser& p, yySymType& out, const yySymType& l, const yySymType& r);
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

// A query block; end is the offset of the token after the select list.
void NewSelect(Parser& p, yySymType& out, const yySymType& opts, const yySymType& fields, int end,
               const yySymType* from, const yySymType* where, const yySymType* orderBy,
               const yySymType& limit);
// Stores the written GROUP BY and HAVING clauses in the query block.
void SetGroupHaving(yySymType& out, const yySymType& group, const yySymType& having);

}  // namespace quorin::oracle_parser
