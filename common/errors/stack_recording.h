// Whether errors made from now on record the calling thread's stack. A
// stack is only ever printed by the logger, which turns recording off while
// it writes no entry that could print one. Starts on.
#pragma once

namespace quorin::common::errors {

void SetStackRecording(bool on);
bool StackRecording();

}  // namespace quorin::common::errors
