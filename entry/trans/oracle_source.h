// The Oracle-source handlers: SQL statements and PL/SQL blocks whose source
// dialect is ORACLE, after the driver found no pass-through answer.
#pragma once

#include <string_view>

#include "common/errors/error.h"
#include "entry/trans/parameter.h"

namespace quorin::entry::trans {

// Parses the text, checks the skip hints and settings, and routes each
// statement to the converter of the target; fills the answer.
Status OracleSqlHandler(ReturnParameter& answer, VariableParameter& req);
// PL/SQL blocks: answered unchanged when quorin.skip is on or the target is
// ORACLE_19C; refused until the PL/SQL parser is there.
Status OraclePlsqlHandler(ReturnParameter& answer, VariableParameter& req);

// MySQL text through the MySQL grammar on the Oracle framework and the route
// of the target; mysqlSource: the request names MYSQL as its source (the
// request record may read ORACLE for the GaussDB-Oracle targets).
Status ConvertMySQL2AnyUsingOracleParser(ReturnParameter& answer, VariableParameter& req,
                                         bool mysqlSource);

// MySQL text through the legacy MySQL parser and the route of the target
// (BREVANE_MYSQL, OCEAN_BASE_MYSQL); fills the answer.
Status ConvertMySQL2AnyUsingMySQLParser(ReturnParameter& answer, VariableParameter& req);

// Whether the statement text is to be answered unchanged.
bool isConvertNeedSkip(bool skipTransform, bool noSkipTransform, const VariableParameter& req);
// Whether a word of text (outside strings and "--" comments) is one of the
// request's exception keywords.
bool isSqlHaveKeyword(std::string_view text, uint64_t handle);

}  // namespace quorin::entry::trans
