// The metadata requests behind QuorinInitTableMetas and
// QuorinInitTableColumnMetas, and the periodic metadata refresh.
//
// Both answer a ReturnParameter as JSON. InitTableColumnMetas loads before
// it answers. With quorin.table.metadata.schedule.switch on, a successful
// load also hands the input to a refresh task that loads again every
// quorin.table.metadata.schedule.frequency minutes. One task runs per target
// (dialect, host, port, dbname, user, schemas): a repeated call for the same
// target gives that task the new input and frequency and restarts its count.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorin::entry::trans {

std::string InitTableMetas(std::string_view jsonParameter);
std::string InitTableColumnMetas(std::string_view jsonParameter);

// Number of refresh tasks started so far.
size_t RefreshTaskCount();

// Test hook: the length of one refresh minute (zero restores a minute).
void SetRefreshMinuteForTest(std::chrono::milliseconds minute);

}  // namespace quorin::entry::trans
