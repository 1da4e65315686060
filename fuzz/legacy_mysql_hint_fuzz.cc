// Any bytes as the body of a hint comment give hints or problems, never a
// crash; every hint prints, and a second parse on the same parser answers
// as the first.
#include <cstddef>
#include <cstdint>

#include "common/constant/db_type.h"
#include "fuzz/parse_checks.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quorin;
  namespace pp = mysql_parser::mysql_parser_todo_del;
  return fuzz::FuzzHintComment<pp::Parser>(data, size,
                                           pp::ParseRowOf(common::constant::OCEAN_BASE_MYSQL), 8);
}
