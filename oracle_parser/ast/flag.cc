#include "oracle_parser/ast/flag.h"

#include "common/ast/flag_rules.h"
#include "common/ast/shapes/flag.h"
#include "oracle_parser/ast/expressions.h"
#include "oracle_parser/ast/functions.h"

namespace quorin::oracle_parser::ast {
namespace {

QUORIN_FLAG_NODES(Oracle)

}  // namespace

VisitResult flagSetter::Leave(Node* n) { return common::ast::flags::Leave<FlagNodes>(n); }

}  // namespace quorin::oracle_parser::ast
