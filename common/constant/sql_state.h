// SQL-state records of every answer, the named constants and the hint texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors/error.h"

namespace quorin::common::constant {

// A state: "00000" or an eight-character error code, and its message (a
// format text where it holds "%s").
struct EnumName {
  std::string_view State;
  std::string_view Message;
};

inline constexpr EnumName SUCCESS{"00000", "SUCCESS"};
inline constexpr EnumName ParseError{"BVQ00001", "解析失败"};
inline constexpr EnumName ConvertError{"BVQ00002", "转换失败"};
inline constexpr EnumName RestoreError{"BVQ00003", "还原失败"};
inline constexpr EnumName NotSupportError{"BVQ00004", "当前不支持此特性"};
inline constexpr EnumName InvalidParameterError{"BVQ00005", "输入参数错误 [%s]"};
inline constexpr EnumName UnexpectedError{"BVQ00006", "非预期错误 [%s]"};
inline constexpr EnumName InitError{"BVQ00007", "初始化错误"};
inline constexpr EnumName FuncParamsError{"BVQ00008", "函数参数错误"};
inline constexpr EnumName DataTypeParamsError{"BVQ00009", "数据类型参数错误"};
inline constexpr EnumName PivotError{"BVQ00010", "pivot错误"};
inline constexpr EnumName LockTableError{"BVQ00011", "锁表错误"};
inline constexpr EnumName MergeError{"BVQ00012", "merge错误"};
inline constexpr EnumName UnpivotError{"BVQ00013", "unpivot错误"};

// The state's message with detail: at the "%s" placeholder when it has one,
// else after a blank in square brackets. The detail is inserted as it is.
std::string FormatStateMessage(const EnumName& state, std::string_view detail);

// "输入参数错误 [不支持的转换，源端不支持[<name>]]".
std::string SourceDialectNotSupported(std::string_view sourceDialect);

// An error whose text is InvalidParameterError's message around param.
quorin::Error NewInvalidParameterError(std::string_view param);

// A business error of state with the detail error (which must be present).
quorin::Error NewQuorinError(const EnumName& state, quorin::Error detail);
// The same with a plain detail text.
quorin::Error NewQuorinError(const EnumName& state, std::string detail);

inline constexpr uint64_t GLOBAL_SESSION_ID = 0;
inline constexpr int MYSQL_VARCHAR_MAX_LEN = 16379;
inline constexpr int MODE_MULTIPLEX = 2;
inline constexpr int ON_INT = 1;
inline constexpr int OFF_INT = 0;
inline constexpr int DBVERSION_MYSQL_57 = 20928;
inline constexpr int DBVERSION_GAUSSDB_505_2_0 = 5050200;
inline constexpr int DBVERSION_GAUSSDB_505_2_1 = 5050201;
inline constexpr int DBVERSION_OCEAN_BASE_ORACLE_4_2_1 = 16513;

// Hint keyword texts.
inline constexpr std::string_view SkipTransform = "skiptransform";
inline constexpr std::string_view NoSkipTransform = "noskiptransform";
inline constexpr std::string_view IndexScan = "IndexScan";
inline constexpr std::string_view IndexScanLow = "indexscan";
inline constexpr std::string_view IgnoreRowOnDupkeyIndex = "ignore_row_on_dupkey_index";
inline constexpr std::string_view IndexHint = "index";

// The version text of the library: number, release label, revision, build time.
inline constexpr std::string_view quorinVersion =
    "25.3.1\nZ202503-01-000\n32885\n2025-11-07 13:29:25\n";
// The iteration version number (the first line of quorinVersion).
inline constexpr std::string_view quorinIterationVersion = "25.3.1";

}  // namespace quorin::common::constant
