// The metadata requests behind QuorinInitTableMetas and
// QuorinInitTableColumnMetas, and the periodic metadata refresh.
//
// Both answer a ReturnParameter as JSON. With
// quorin.table.metadata.schedule.switch on, InitTableColumnMetas checks the
// input (everything that needs no I/O) and hands it to a refresh task that
// loads at once and then every quorin.table.metadata.schedule.frequency
// minutes. One task runs per target (dialect, host, port, dbname, user,
// schemas): a repeated call for the same target gives that task the new
// input and frequency and makes it load again at once.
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
