// Before and after images of one DML statement: the SELECT texts, in the
// target's dialect, of the rows the statement changes, read before and after
// it runs.
#pragma once

#include "common/arena.h"
#include "common/ast/node.h"
#include "entry/trans/parameter.h"

namespace quorin::entry::trans {

// Fills Before and After (and the auto-increment counts); every failure is
// the answer's state and message.
ReturnParameter TransformDqlByDml(VariableParameter& req);

// The route functions: convert for the target, then the rewrites of the
// converter's family.
void Dml2DqlOracle2Oracle(common::Arena& arena, common::ast::StmtNode* stmt, VariableParameter& req,
                          ReturnParameter& answer);
void Dml2DqlMySQL2OracleUsingOracle(common::Arena& arena, common::ast::StmtNode* stmt,
                                    VariableParameter& req, ReturnParameter& answer);
void Dml2DqlMysql2Mysql(common::Arena& arena, common::ast::StmtNode* stmt, VariableParameter& req,
                        ReturnParameter& answer);

}  // namespace quorin::entry::trans
