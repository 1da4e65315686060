// The shared instances and tables answer the same from many threads at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "common/charset/charset.h"
#include "common/charset/encoding.h"

namespace quorin::common::charset {
namespace {

// Runs 8 threads of 2000 rounds each over the same encoders and lookup tables, so state wrongly
// shared between calls would show up as a differing answer.
TEST(Concurrency, SharedInstancesAndTables) {
  const std::string gbkText = "\xD6\xD0\xCE\xC4\x61\x80\x41";
  const std::string utf8Text = "a\xE4\xB8\xAD\xFF\xE2\x82\xAC";
  // The expected texts are computed on one thread before the others start.
  const std::string wantDecode = EncodingGBKImpl.Transform(gbkText, OpDecodeReplace).first.str();
  const std::string wantReplace = EncodingGBKImpl.Transform(utf8Text, OpReplaceNoErr).first.str();
  const std::string wantUtf8 = EncodingUTF8Impl.Transform(utf8Text, OpDecodeReplace).first.str();
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        if (EncodingGBKImpl.Transform(gbkText, OpDecodeReplace).first.str() != wantDecode) ++bad;
        if (FindEncoding("gbk")->Transform(utf8Text, OpReplaceNoErr).first.str() != wantReplace) {
          ++bad;
        }
        auto [out, err] = FindEncoding("utf8")->Transform(utf8Text, OpDecodeReplace);
        // The input holds the byte FF, which is not valid UTF-8, so an error is expected along
        // with the replaced text.
        if (out.str() != wantUtf8 || !err) ++bad;
        // Compares addresses: the alias must lead to the one shared record, not to an equal copy.
        if (GetCharsetInfo("UTF8MB3").first != &CharacterSetInfos().at("utf8")) ++bad;
        auto [coll, cerr] = GetCollationByName("Latin1_Swedish_CI");
        if (cerr || coll->ID != 8) ++bad;
        if (!GetCollationByName("nope").second) ++bad;
        if (EncodingGBKImpl.ToUpper("\xC3\xA0z") != "\xC3\xA0Z") ++bad;
      }
    });
  }
  // Joining first makes the final count complete and keeps the captured locals alive while threads
  // use them.
  for (auto& th : threads) th.join();
  EXPECT_EQ(bad.load(), 0);
}

}  // namespace
}  // namespace quorin::common::charset
