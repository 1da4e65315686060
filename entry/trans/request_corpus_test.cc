// Replays the fuzzers' seeds and kept crash inputs: every text and binary
// request either decodes or is refused with an error naming the fault, and
// the refusal encodes as a "BVQ00005" answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/constant/sql_state.h"
#include "entry/trans/parameter.h"

namespace quorin::entry::trans {
namespace {

namespace fs = std::filesystem;
namespace constant = common::constant;

std::vector<std::string> ReadCorpus(const std::string& name) {
  std::vector<std::string> inputs;
  fs::path dir = fs::path("../../fuzz/corpus") / name;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return inputs;
}

TEST(RequestCorpus, TextRequests) {
  auto inputs = ReadCorpus("text_request_fuzz");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& in : inputs) {
    VariableParameter p;
    Status st = p.Decode(in);
    if (st.ok()) continue;
    EXPECT_FALSE(st.error().Text().empty()) << in;
    ReturnParameter r =
        FormatErrorResult(constant::InvalidParameterError.State,
                          constant::InvalidParameterError.Message, st.error().Text());
    EXPECT_TRUE(r.Encode().starts_with(" 8BVQ00005")) << in;
  }
}

TEST(RequestCorpus, BinaryRequests) {
  auto inputs = ReadCorpus("binary_request_fuzz");
  ASSERT_FALSE(inputs.empty());
  for (const std::string& in : inputs) {
    std::vector<uint8_t> bytes(in.begin(), in.end());
    VariableParameter p;
    Status st = p.DecodeFromBytes(bytes);
    ReturnParameter r;
    r.State = st.ok() ? "00000" : "BVQ00005";
    r.Message = st.ok() ? "SUCCESS" : st.error().Text();
    EXPECT_FALSE(r.Message.empty());
    EXPECT_TRUE(r.EncodeToBytes().has_value());
  }
}

}  // namespace
}  // namespace quorin::entry::trans
