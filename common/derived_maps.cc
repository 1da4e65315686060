#include "common/derived_maps.h"

namespace quorin::common {

DerivedMap<KeywordSet> KeywordDoubleQuotesMap;
DerivedMap<OnUpdateColumns> OnUpdateColumnMap;
DerivedMap<AutoIncrementColumns> AutoIncrementColumnMap;
DerivedMap<ReplaceDatatypeColumns> TableColumnReplaceDatatypeMap;
DerivedMap<TableColumnSets> NullTableColumnsMap;
DerivedMap<TableColumnSets> TableColumnUpperCaseMap;

}  // namespace quorin::common
