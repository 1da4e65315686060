// Role names of the syntax trees, the one alias of each across the project.
// The folders keep their package paths, which do not say the role
// (mysql_parser/oracle_parser/ast is the MySQL tree); these names do:
//   core       the node interfaces and the nodes every tree shares
//   oracle     the Oracle tree, which the Oracle parser builds and the
//              converters to the Oracle family write
//   mysql      the MySQL tree, which the MySQL parser builds
//   mysql_out  the MySQL-family output tree, which the legacy MySQL parser
//              builds and both converters to the MySQL family write
//   pg         the PostgreSQL output tree of the Oracle to PostgreSQL converter
//   plsql      the PL/SQL statement tree
//   oracle_op, mysql_op  the operator codes of the Oracle and the MySQL tree
// Inside quorin::oracle_parser the name plsql is the PL/SQL package itself;
// code there names the statement tree through oracle_parser::plsql::plpgsqltree.
#pragma once

namespace quorin::common::ast {}
namespace quorin::oracle_parser::ast {}
namespace quorin::mysql_parser::oracle_parser::ast {}
namespace quorin::mysql_parser::mysql_parser_todo_del::ast {}
namespace quorin::oracle_parser::convert2postgres::ast {}
namespace quorin::oracle_parser::plsql::plpgsqltree {}
namespace quorin::oracle_parser::opcode {}
namespace quorin::mysql_parser::oracle_parser::opcode {}

namespace quorin {

namespace core = common::ast;
namespace oracle = oracle_parser::ast;
namespace mysql = mysql_parser::oracle_parser::ast;
namespace mysql_out = mysql_parser::mysql_parser_todo_del::ast;
namespace pg = oracle_parser::convert2postgres::ast;
namespace plsql = oracle_parser::plsql::plpgsqltree;
// The operator codes of the Oracle tree and of the MySQL tree (which the
// MySQL-family output tree shares: mysql_out::opcode is mysql_op).
namespace oracle_op = oracle_parser::opcode;
namespace mysql_op = mysql_parser::oracle_parser::opcode;

}  // namespace quorin
