// The lookup maps derived from the list-valued settings.
//
// Each build* function turns one setting's text into a new map, logging and
// skipping malformed pieces; the init* functions read the setting from a
// configuration object and install the result whole into its holder in
// common/derived_maps.h, under the configuration's write lock.
#pragma once

#include <string>
#include <string_view>

#include "common/config/config.h"
#include "common/derived_maps.h"
#include "common/errors/error.h"

namespace quorin::entry::trans {

// quorin.keyword.doublequotes: words separated by ",", lower-cased, blanks kept.
common::KeywordSet buildKeywordDoubleQuotesMap(std::string_view value);
// quorin.on.update.currentimestamp.columns: "table:col[:precision],...;...".
common::OnUpdateColumns buildOnUpdateColumnMap(std::string_view value);
// quorin.auto.increment.column: "table:column;...".
common::AutoIncrementColumns buildAutoIncrementColumnMap(std::string_view value);
// quorin.table.column.metadata.schemas: "s1,s2" becomes "'s1','s2'".
std::string buildTableColumnMetadataSchemas(std::string_view value);
// quorin.table.column.replace.datatype: "table:column:type;...".
common::ReplaceDatatypeColumns buildTableColumnReplaceDatatypeMap(std::string_view value);
// quorin.null.table.columns: "table:col,col;...".
common::TableColumnSets buildNullTableColumnsMap(std::string_view value);

// quorin.table.column.upper.case: the map and the index script for it.
struct UpperCaseColumns {
  common::TableColumnSets map;
  std::string script;  // one CREATE INDEX line per new column
};
UpperCaseColumns buildTableColumnUpperCaseMap(std::string_view value);

// A table-to-columns map as "map[t:map[a:true b:true] u:map[c:true]]".
std::string FormatColumnSets(const common::TableColumnSets& m);

// Rebuild one map from cfg and install it.
void initKeywordDoubleQuotesMap(common::config::Config& cfg);
void initOnUpdateColumnMap(common::config::Config& cfg);
void initAutoIncrementColumnMap(common::config::Config& cfg);
void initTableColumnMetadataSchemas(common::config::Config& cfg);
void initTableColumnReplaceDatatypeMap(common::config::Config& cfg);
void initNullTableColumnsMap(common::config::Config& cfg);
// Also writes create_index.sql into confPath. Fails, with the map installed,
// when quorin.table.column.upper.case.print.sql.switch is not on.
Status initTableColumnUpperCaseMap(common::config::Config& cfg, const std::string& confPath);

}  // namespace quorin::entry::trans
