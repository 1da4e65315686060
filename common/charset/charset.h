// The character sets and collations the translator knows, and the lookups the
// lexers and grammars use on charset and collation names.
//
// Six charsets are supported; a further set of MySQL charset names is known
// but refused (the lookup answers the record together with an error). All
// tables are built once at load and only read afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "common/errors/coded_error.h"
#include "common/errors/error.h"

namespace quorin::common::charset {

struct Collation {
  int64_t ID;
  std::string_view CharsetName;
  std::string_view Name;
  bool IsDefault;
};

struct Charset {
  std::string_view Name;
  std::string_view DefaultCollation;
  // The collations of this charset by name.
  std::map<std::string_view, const Collation*> Collations;
  std::string_view Desc;
  int64_t Maxlen;
};

using CharsetMap = std::map<std::string_view, Charset>;

// The six supported charsets: utf8, utf8mb4, ascii, latin1, binary, gbk.
const CharsetMap& CharacterSetInfos();

// The known but unsupported charsets.
const CharsetMap& UnsupportedCharsets();

// The collation list in ascending ID order (272 records).
std::span<const Collation> CollationList();

// ddl:1273 "Unknown collation: '%-.64s'".
extern const errors::Error ErrUnknownCollation;
// ddl:1253 "COLLATION '%s' is not valid for CHARACTER SET '%s'".
extern const errors::Error ErrCollationCharsetMismatch;

// The record of a charset name (Unicode lower-cased; utf8mb3 means utf8).
// Supported: record and no error. Known but unsupported: record and the
// "不支持字符集 %s" error. Otherwise: no record and "未知字符集 %s".
std::pair<const Charset*, quorin::Error> GetCharsetInfo(std::string_view cs);

// The default collation of utf8, utf8mb4, ascii, latin1 or binary (any case);
// any other name gives an empty name and "未知字符集 %s".
std::pair<std::string_view, quorin::Error> GetDefaultCollationLegacy(std::string_view charset);

// The default collation of whatever GetCharsetInfo accepts without error;
// otherwise an empty name and GetCharsetInfo's error.
std::pair<std::string_view, quorin::Error> GetDefaultCollation(std::string_view charset);

// The record of a collation name (lower-cased; utf8mb3_bin means utf8_bin),
// or no record and ErrUnknownCollation with the name.
std::pair<const Collation*, quorin::Error> GetCollationByName(std::string_view name);

}  // namespace quorin::common::charset
