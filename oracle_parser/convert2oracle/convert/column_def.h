// Column definitions, column options, table constraints and their parts,
// shared by the CREATE TABLE and ALTER TABLE converters.
#pragma once

#include "oracle_parser/ast/ddl_columns.h"
#include "oracle_parser/convert2oracle/convert/base.h"

namespace quorin::oracle_parser::convert2oracle::convert {

// The column's options are converted before its type, so that the type
// handlers see the identity mark.
Result<ast::ColumnDef*> ConvColumnDef(FuncConverterVisitor& v, ast::ColumnDef* in);
// No option and no error: the option is dropped.
Result<ast::ColumnOption*> ConvColumnOption(FuncConverterVisitor& v, ast::ColumnOption* in);
Result<ast::Constraint*> ConvConstraint(FuncConverterVisitor& v, ast::Constraint* in);
// Each converted in order; the first error ends the conversion.
Result<core::List<ast::Constraint*>> ConvNewConstraints(FuncConverterVisitor& v,
                                                        const core::List<ast::Constraint*>& in);
Result<ast::ReferenceDef*> ConvReferenceDef(FuncConverterVisitor& v, ast::ReferenceDef* in);
Result<ast::IndexPartSpecification*> ConvIndexPartSpecification(FuncConverterVisitor& v,
                                                                ast::IndexPartSpecification* in);
ast::IndexOption* ConvIndexOption(FuncConverterVisitor& v, ast::IndexOption* in);

// BVQ00004 for a comment the target cannot take inline.
Error CommentNotSupported(const FuncConverterVisitor& v);

}  // namespace quorin::oracle_parser::convert2oracle::convert
