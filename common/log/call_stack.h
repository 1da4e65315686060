// Rendering of an error-level entry's call stack.
#pragma once

#include <string>

#include "common/errors/error.h"

namespace quorin::common::log {

// Appends the frames of s, innermost first, inlined calls expanded, each as
// the function's name, "\n\t", the source path, ":" and the line; frames are
// joined by "\n". Frames of the logging entry points inlined into the first
// caller are left out.
void AppendCallStack(std::string& out, const quorin::Stack& s);

}  // namespace quorin::common::log
