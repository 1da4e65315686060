#include "mysql_parser/oracle_parser/ast/flag.h"

#include "common/ast/flag_rules.h"
#include "common/ast/shapes/flag.h"
#include "mysql_parser/oracle_parser/ast/expressions.h"
#include "mysql_parser/oracle_parser/ast/functions.h"

namespace quorin::mysql_parser::oracle_parser::ast {
namespace {

QUORIN_FLAG_NODES(MySql)

}  // namespace

VisitResult flagSetter::Leave(Node* n) { return common::ast::flags::Leave<FlagNodes>(n); }

void SetFlag(Node* n) {
  if (n == nullptr) return;
  flagSetter fs;
  n->Accept(fs);
}

}  // namespace quorin::mysql_parser::oracle_parser::ast
