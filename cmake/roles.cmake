# Role names of the package targets: the folders keep their package paths,
# which do not say the role (mysql_parser/oracle_parser is the MySQL parser).
# Link by these names where the role is what matters.
function(quorin_role_alias role target)
  add_library(quorin::${role} ALIAS ${target})
endfunction()

# Syntax trees (the C++ names of common/ast/trees.h).
quorin_role_alias(tree::core common_ast)
quorin_role_alias(tree::oracle oracle_parser_ast)
quorin_role_alias(tree::mysql mysql_parser_oracle_parser_ast)
quorin_role_alias(tree::mysql_out mysql_parser_mysql_parser_todo_del_ast)
quorin_role_alias(tree::pg oracle_parser_convert2postgres_ast)
quorin_role_alias(tree::plsql oracle_parser_plsql_plpgsqltree)
# Parsers.
quorin_role_alias(parser::oracle oracle_parser)
quorin_role_alias(parser::mysql mysql_parser_oracle_parser)
quorin_role_alias(parser::legacy_mysql mysql_parser_mysql_parser_todo_del)
quorin_role_alias(parser::plsql oracle_parser_plsql_parser)
# Converters, by source and target family.
quorin_role_alias(converter::oracle_to_oracle oracle_parser_convert2oracle_convert)
quorin_role_alias(converter::oracle_to_pg oracle_parser_convert2postgres_convert)
quorin_role_alias(converter::oracle_to_mysql oracle_parser_convert2mysql_convert)
quorin_role_alias(converter::mysql_to_oracle mysql_parser_convert2oracle_convert)
quorin_role_alias(converter::mysql_to_mysql mysql_parser_convert2mysql_convert)
quorin_role_alias(converter::plsql oracle_parser_convert2oracle_plconvert)
# Family layers, between the trees and the converters.
quorin_role_alias(family::shared family_shared)
quorin_role_alias(family::oracle family_to_oracle)
quorin_role_alias(family::oracle_images family_to_oracle_images)
quorin_role_alias(family::mysql family_to_mysql)
