// The list of converters: one row per converter, and the only place that
// names a converter's targets. The driver's routes and built-in converters,
// the handler registries, the fuzz target, the benchmark, the case host and
// the db runner all read it.
//
// QUORIN_CONVERTERS(ROW) calls ROW(id, source, parser, family, entry, package,
// targets...) once per converter, in this order:
//   id       its ConverterId enumerator
//   source   the source dialect (a DbType enumerator)
//   parser   the parser of the source text (a ParserId enumerator)
//   family   the dialect family its output is written in (ORACLE, MYSQL or
//            POSTGRESQL, DbType enumerators): which parser reads it back
//   entry    QUORIN_ENTRY(namespace, function): the package's entry, of the
//            shape of common::convert::ConvertEntry; QUORIN_NO_ENTRY while
//            the converter is not written (its route answers not supported)
//   package  the package's path; its conversion cases are in its testdata/
//   targets  the target dialects routed to it (DbType enumerators)
//
// This file includes nothing: a reader defines ROW (and QUORIN_ENTRY and
// QUORIN_NO_ENTRY when it reads the entry) and brings the enumerators into
// scope.
#pragma once

// clang-format off
#define QUORIN_CONVERTERS(ROW)                                                                     \
  ROW(OracleToOracle, ORACLE, Oracle, ORACLE,                                                      \
      QUORIN_ENTRY(quorin::oracle_parser::convert2oracle::convert, StmtNodeOra2Ora),               \
      "oracle_parser/convert2oracle/convert",                                                      \
      BREVANE_ORACLE, DM, OCEAN_BASE_ORACLE, GAUSSDB_ORACLE, TDSQL_PG_ORACLE,                      \
      GAUSSDB500_ORACLE, ORACLE_19C)                                                               \
  ROW(OracleToPostgres, ORACLE, Oracle, POSTGRESQL,                                                \
      QUORIN_ENTRY(quorin::oracle_parser::convert2postgres::convert, StmtNodeOra2Pg),              \
      "oracle_parser/convert2postgres/convert",                                                    \
      POSTGRESQL, TDSQL_PG)                                                                        \
  ROW(OracleToMySQL, ORACLE, Oracle, MYSQL,                                                        \
      QUORIN_ENTRY(quorin::oracle_parser::convert2mysql::convert, StmtNodeOra2Mysql),              \
      "oracle_parser/convert2mysql/convert",                                                       \
      BREVANE_MYSQL, MYSQL, TDSQL_MYSQL, OCEAN_BASE_MYSQL, GOLDENDB_MYSQL, SQLITE)                 \
  ROW(MySQLToOracle, MYSQL, MySQLUsingOracle, ORACLE,                                              \
      QUORIN_ENTRY(quorin::mysql_parser::convert2oracle::convert, StmtNodeOra2Ora),                \
      "mysql_parser/convert2oracle/convert",                                                       \
      DM, OCEAN_BASE_ORACLE, GAUSSDB_ORACLE, GAUSSDB500_ORACLE, ORACLE_19C)                        \
  ROW(MySQLToMySQL, MYSQL, MySQLUsingOracle, MYSQL,                                                \
      QUORIN_ENTRY(quorin::mysql_parser::convert2mysql::convert, StmtNodeOra2Mysql),             \
      "mysql_parser/convert2mysql/convert",                                                      \
      TDSQL_MYSQL, OCEAN_BASE_MYSQL, GOLDENDB_MYSQL, GAUSSDB_MYSQL, GAUSSDB_MYSQL_B)               \
  ROW(LegacyMySQLToMySQL, MYSQL, LegacyMySQL, MYSQL,                                               \
      QUORIN_ENTRY(quorin::mysql_parser::convert2mysql::convert, StmtNodeMySql2MySql),             \
      "mysql_parser/convert2mysql/convert",                                                        \
      BREVANE_MYSQL, OCEAN_BASE_MYSQL)
// clang-format on
