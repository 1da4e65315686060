// The handler registry: one handler record per target dialect name, built
// once on first use and read without locks afterwards; the FuncConv slots
// and their function tables.
#pragma once

#include <span>
#include <string_view>

#include "common/convert/func_table.h"
#include "common/convert/registry.h"
#include "mysql_parser/convert2oracle/convert/base.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The records by exact target dialect name.
using Singleton = common::convert::HandlerRegistry<ConvHandle>;

const Singleton& GetInstance();

// A function handler: one call (or aggregate) converted.
using FuncHandler = Result<core::ExprNode*> (*)(FuncConverterVisitor&, core::ExprNode*);

// The rows of the null-substitution, DECODE, IF, ISNULL and CONVERT
// handlers.
std::span<const common::convert::FuncRow<FuncHandler>> NullFuncRows();

// FuncConv slots: calls by their lower-case name in the set's table,
// operators through BvOraBinaryOperationExprHandler.
Result<core::ExprNode*> BvOraFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);
Result<core::ExprNode*> Ora19cFuncConvHandler(FuncConverterVisitor& v, core::ExprNode* e);

Result<core::ExprNode*> BvOraDefaultAggregationFuncExprHandler(FuncConverterVisitor& v,
                                                               core::ExprNode* e);
Result<core::ExprNode*> BvOraBinaryOperationExprHandler(FuncConverterVisitor& v, core::ExprNode* e);

}  // namespace quorin::mysql_parser::convert2oracle::convert
