// Value texts of settings: conversion, checks and the list-like values.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/settings.h"
#include "common/errors/error.h"

namespace quorin::common::config {

// A set of distinct words with the text it was made from. Never changed
// once installed in a Config.
struct WordSet {
  std::string text;
  std::vector<std::string> words;  // sorted, distinct

  bool Contains(std::string_view word) const;
};

// An ordered list of words (duplicates and empty words kept) with its text.
struct WordList {
  std::string text;
  std::vector<std::string> words;
};

// Type name to scale text, with the text it was made from.
struct ScaleMap {
  std::string text;
  std::map<std::string, std::string, std::less<>> scales;
};

// Removes leading and trailing Unicode white space.
std::string_view TrimSpace(std::string_view s);

// A decimal integer with an optional sign and nothing else, in int64 range.
bool ParseInt64(std::string_view text, int64_t& out);

// "true", "on", "1" / "false", "off", "0"; anything else is refused with the
// key's conversion message.
Result<bool> ParseFlagText(const SettingRow& row, std::string_view text);
// A decimal integer (ParseInt64); anything else is refused with the key's
// conversion message. The row's check is not applied.
Result<int64_t> ParseNumberText(const SettingRow& row, std::string_view text);

// The row's check of a number (on the full 64-bit value) and of a text.
Status CheckNumber(const SettingRow& row, int64_t value);
Status CheckText(const SettingRow& row, std::string_view value);

// Pieces split at ",", trimmed, empty ones dropped.
std::shared_ptr<const WordSet> ParseWordSet(std::string_view text);
// Pieces split at ",", kept as they are; the empty text gives one empty word.
std::shared_ptr<const WordList> ParseWordList(std::string_view text);
// Pairs separated by pairSep, key and value by kvSep, each trimmed.
Result<std::map<std::string, std::string, std::less<>>> stringToMap(std::string_view text,
                                                                    std::string_view pairSep,
                                                                    std::string_view kvSep);
// The scale map of quorin.typelen.scale: stringToMap(text, ";", ",") with its key check.
Result<std::shared_ptr<const ScaleMap>> ParseScaleMap(std::string_view text);

// Splits text at every sep (no trimming; an empty text gives one empty piece).
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view sep);

}  // namespace quorin::common::config
