// The errors converters answer with, and their failure log line.
#pragma once

#include <string>
#include <string_view>

#include "common/errors/error.h"

namespace quorin::common::convert {

// BVQ00004 with detail.
Error NotSupport(std::string detail);
// SELECT ... INTO outside a PL/SQL block, as BVQ00004: the targets have no
// variable there that it could assign.
Error SelectIntoOutsideBlock();
// BVQ00006 with detail.
Error UnexpectedErr(std::string detail);
// BVQ00008 with detail.
Error FuncParams(std::string detail);
// "函数 " + name + suffix, as a BVQ00008 error.
Error FuncArgCount(std::string_view name, std::string_view suffix);
// BVQ00009 with detail.
Error TypeParams(std::string detail);

// The statement conversion "fn" failed: logs its target, the statement and
// the failure (both quoted through the password mask) at error level.
void LogFailure(std::string_view fn, std::string_view target, std::string_view stmtText,
                const Error& err);

}  // namespace quorin::common::convert
