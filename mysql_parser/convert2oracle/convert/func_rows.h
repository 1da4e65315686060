// The function-table rows of the built-in, string and aggregate calls, and
// the call shapes their handlers share.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/func_table.h"
#include "mysql_parser/convert2oracle/convert/singleton.h"

namespace quorin::mysql_parser::convert2oracle::convert {

using FuncRowSpan = std::span<const common::convert::FuncRow<FuncHandler>>;

// Oracle built-ins: argument counts, EXTRACT, TRIM, TO_DATE, RAWTOHEX and
// the conversions to INTERVAL and text.
FuncRowSpan BuiltinFuncRows();
// LOCATE, CONCAT, CONCAT_WS, LEFT, SUBSTRING and the string aggregates.
FuncRowSpan StringFuncRows();
// MEDIAN, STDDEV, LAST_INSERT_ID, COMPRESS, UUID, DATABASE and SCHEMA.
FuncRowSpan AggregateFuncRows();
// The rows an aggregate (AggregateFuncExpr) is dispatched by: MEDIAN, STDDEV
// and GROUP_CONCAT.
FuncRowSpan AggregateExprRows();
// GROUP_CONCAT, an aggregate; a plain call of the name is refused.
Result<core::ExprNode*> GroupConcatHandler(FuncConverterVisitor& v, core::ExprNode* e);

// Whether an expression of the MySQL tree is a truth value as written: a
// comparison (with ANY or ALL of a subquery too), a logical operator, NOT,
// or a LIKE, IN, BETWEEN, EXISTS or IS test.
bool IsTruthValue(core::ExprNode* e);
// A truth value read as a value where the target has no truth values (as
// the row says): CASE WHEN c THEN 1 WHEN NOT (c) THEN 0 END (ELSE 0 for the
// tests that are never unknown); source is the MySQL expression converted.
core::ExprNode* AsValue(FuncConverterVisitor& v, core::ExprNode* source, core::ExprNode* converted);
// A value where a condition is expected, where the row rewrites MySQL's
// operators: true when it is not 0, as MySQL reads it (x <> 0, unknown for
// NULL); a comparison, test or condition call stays as it is, and a text,
// which MySQL reads by its leading number, is refused. source is the MySQL
// expression converted.
Result<core::ExprNode*> AsCondition(FuncConverterVisitor& v, core::ExprNode* source,
                                    core::ExprNode* converted);
// AsValue read as a text ('1', '0' or NULL), as a LIKE reads its operands.
core::ExprNode* AsTextValue(FuncConverterVisitor& v, core::ExprNode* source,
                            core::ExprNode* converted);
// A MySQL operator the target lacks (XOR, the bit operators) where the row
// rewrites them: its form from the source operands ls, rs and their
// conversions l, r, a refusal, or null for another operator.
Result<core::ExprNode*> MysqlOnlyOperator(FuncConverterVisitor& v, mysql_op::Op o,
                                          core::ExprNode* ls, core::ExprNode* l, core::ExprNode* rs,
                                          core::ExprNode* r);
// NOT, ! and ~ where the row rewrites them: NOT of a value is NOT (x <> 0),
// ~ the unsigned complement; null for another operator.
Result<core::ExprNode*> MysqlOnlyUnary(FuncConverterVisitor& v, mysql::UnaryOperationExpr* in,
                                       core::ExprNode* converted);
// x IS [NOT] TRUE|FALSE where the row rewrites them: a CASE of 1 and 0
// compared with 1 or 0, never unknown.
Result<core::ExprNode*> MysqlOnlyTruthTest(FuncConverterVisitor& v, mysql::IsTruthExpr* in);
// A MySQL built-in where the row rewrites them: its form, a refusal, or
// null where the function tables convert it (and for a name not on the
// list).
Result<core::ExprNode*> MysqlOnlyCall(FuncConverterVisitor& v, mysql::FuncCallExpr* f);

// What the ORACLE_19C handler does with a MySQL built-in.
enum class Ora19c : uint8_t {
  Converted,  // the list's form
  As,         // the call of another name of the same meaning, through the tables
  OwnRow,     // its own row of the function tables converts or refuses it
  Same,       // Oracle has the function: copied, with Oracle's meaning as the
              // calls both dialects have keep it (LENGTH counts characters)
  Refused,    // the not-supported state with the advice
};
// How a form reads a text literal argument: as it is, as a date and time,
// or (the time-part calls) as a time of day unless it holds a date.
enum class TextArgs : uint8_t { Kept, Dates, Times };
using MysqlForm = Result<core::ExprNode*> (*)(FuncConverterVisitor&, mysql::FuncCallExpr*,
                                              const core::List<core::ExprNode*>&);
// A MySQL built-in of the list.
struct MysqlBuiltin {
  std::string_view Name;
  Ora19c On19c;
  int Min, Max;             // argument counts of the form or refusal; Max -1: any
  MysqlForm Convert;        // Converted: the form
  std::string_view Advice;  // Refused: the advice; As: the other name
  // What DM, OCEAN_BASE_ORACLE, GAUSSDB_ORACLE and GAUSSDB500_ORACLE do, in
  // that order: 'c' print the call under its MySQL name, 'v' another form,
  // 'r' refuse it.
  std::string_view Elsewhere;
  TextArgs Texts = TextArgs::Kept;
  // The call as a statement writes it, where name(a1, a2 ...) is not one.
  std::string_view Sample = {};
};
std::span<const MysqlBuiltin> MysqlBuiltins();
// The refusal of a MySQL aggregate of the list where the row rewrites the
// built-ins; ok for the others.
Status MysqlOnlyAggregate(FuncConverterVisitor& v, std::string_view name);

// The argument-count rules of these calls.
inline constexpr common::convert::Arity kArgsNone{0, 0, " 的参数数量应该是 0"};
inline constexpr common::convert::Arity kArgsOne{1, 1, " 的参数数量应该是 1"};
inline constexpr common::convert::Arity kArgsTwo{2, 2, " 的参数数量应该是 2"};
inline constexpr common::convert::Arity kArgsFromOne{1, -1, " 的参数数量应该至少是 1"};
inline constexpr common::convert::Arity kArgsFromTwo{2, -1, " 的参数数量应该至少是 2"};
inline constexpr common::convert::Arity kArgsFromThree{3, -1, " 的参数数量应该至少是 3"};

namespace callform {

// A new call of the output tree, name printed as a keyword.
oracle::FuncCallExpr* OutCall(FuncConverterVisitor& v, std::string_view name);
// A new call of the source tree, to be converted through the table.
mysql::FuncCallExpr* SourceCall(FuncConverterVisitor& v, std::string_view name);
// The schema of the support functions (quorin.schema).
common::CIStrPro SupportSchema(FuncConverterVisitor& v);
// BVQ00008 "函数 " + name + tail.
Error ArgCount(std::string_view name, std::string_view tail);

}  // namespace callform

}  // namespace quorin::mysql_parser::convert2oracle::convert
