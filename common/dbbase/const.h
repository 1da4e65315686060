// Named limits and default collation numbers shared by the grammars, and the
// utf8 charset test of the scanners.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::common::dbbase {

// Collation numbers.
inline constexpr int DefaultCollationID = 46;
inline constexpr int Latin1DefaultCollationID = 47;
inline constexpr int ASCIIDefaultCollationID = 65;
inline constexpr int UTF8DefaultCollationID = 83;
inline constexpr int UTF8MB4DefaultCollationID = 46;
inline constexpr int BinaryDefaultCollationID = 63;

inline constexpr int MaxBytesOfCharacter = 4;

// Identifier lengths.
inline constexpr int MaxTableNameLength = 64;
inline constexpr int MaxDatabaseNameLength = 64;
inline constexpr int MaxColumnNameLength = 64;
inline constexpr int MaxIndexIdentifierLen = 64;
inline constexpr int MaxForeignKeyIdentifierLen = 64;
inline constexpr int MaxConstraintIdentifierLen = 64;
inline constexpr int MaxViewIdentifierLen = 64;
inline constexpr int MaxUserDefinedVariableLen = 64;
inline constexpr int MaxAliasIdentifierLen = 256;
inline constexpr int MaxKeyParts = 16;

// Widths and precisions.
inline constexpr int NotFixedDec = 31;
inline constexpr int MaxIntWidth = 20;
inline constexpr int MaxRealWidth = 23;
inline constexpr int MaxFloatingTypeScale = 30;
inline constexpr int MaxFloatingTypeWidth = 255;
inline constexpr int MaxDecimalScale = 30;
inline constexpr int MaxDecimalWidth = 65;
inline constexpr int MaxDateWidth = 10;
inline constexpr int MaxDatetimeWidthNoFsp = 19;
inline constexpr int MaxDatetimeWidthWithFsp = 26;
inline constexpr int MaxDatetimeFullWidth = 29;
inline constexpr int MaxDurationWidthNoFsp = 10;
inline constexpr int MaxDurationWidthWithFsp = 17;
inline constexpr int64_t MaxBlobWidth = 16777216;
inline constexpr int64_t MaxLongBlobWidth = 4294967295;
inline constexpr int MaxBitDisplayWidth = 64;
inline constexpr int MaxFloatPrecisionLength = 126;
inline constexpr int MaxDoublePrecisionLength = 53;
inline constexpr int MaxNcharPrecisionLength = 1000;
inline constexpr int MaxFieldCharLength = 255;
inline constexpr int MaxFieldVarCharLength = 65535;
inline constexpr int MaxTypeSetMembers = 64;

inline constexpr int PartitionCountLimit = 8192;

// Medium-integer bounds.
inline constexpr int64_t MaxUint24 = 16777215;
inline constexpr int64_t MaxInt24 = 8388607;
inline constexpr int64_t MinInt24 = -8388608;

// Whether cs is exactly "utf8" or "utf8mb4" (case-sensitive).
constexpr bool IsUTF8Charset(std::string_view cs) { return cs == "utf8" || cs == "utf8mb4"; }

}  // namespace quorin::common::dbbase
