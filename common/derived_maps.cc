/*
 * Defines the shared derived maps and builds the length and first-byte filters that
 * KeywordQuoteSet::MayHold tests before a lookup.
 */
#include "common/derived_maps.h"

namespace quorin::common {

KeywordQuoteSet::KeywordQuoteSet(KeywordSet words) : KeywordSet(std::move(words)) {
  for (const std::string& w : *this) {
    bool ascii = !w.empty();
    for (unsigned char c : w) ascii = ascii && c < 0x80;
    if (!ascii) continue;  // an ASCII identifier never lower-cases to it
    // Lengths from 63 up share bit 63, as in MayHold; shifting a 64-bit value by 64 or more would
    // be undefined.
    lengths_ |= uint64_t{1} << (w.size() < 63 ? w.size() : 63);
    auto first = static_cast<unsigned char>(w[0]);
    first_[first >> 6] |= uint64_t{1} << (first & 63);
  }
}

DerivedMap<KeywordQuoteSet> KeywordDoubleQuotesMap;
DerivedMap<OnUpdateColumns> OnUpdateColumnMap;
DerivedMap<AutoIncrementColumns> AutoIncrementColumnMap;
DerivedMap<ReplaceDatatypeColumns> TableColumnReplaceDatatypeMap;
DerivedMap<TableColumnSets> NullTableColumnsMap;
DerivedMap<TableColumnSets> TableColumnUpperCaseMap;

}  // namespace quorin::common
