// Every encoding walks and transforms any bytes with any operation bits
// without fault: units cover the input exactly, errors are only reported
// when asked for, and the replacing decoders produce well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/charset/encoding.h"
#include "common/charset/utf8.h"

namespace {

using namespace quorin::common::charset;

void check(bool cond) {
  if (!cond) std::abort();
}

size_t referencePrefix(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    int n = utf8::CharLen(s.substr(i));
    if (n == 0) break;
    i += static_cast<size_t>(n);
  }
  return i;
}

// Transform as the unit walk defines it, over Foreach.
std::pair<std::string, std::string> referenceTransform(const Encoding& enc, std::string_view src,
                                                       Op op) {
  std::string out, err;
  enc.Foreach(src, op, [&](std::string_view from, std::string_view to, bool ok) {
    if (!ok) {
      if (err.empty() && !(op & opSkipError)) err = std::string(from);
      if (op & opTruncateTrim) return false;
      if (op & opTruncateReplace) {
        out.push_back('?');
        return true;
      }
    }
    if (op & opCollectFrom) {
      out.append(from);
    } else if (op & opCollectTo) {
      out.append(to);
    }
    return true;
  });
  return {out, err};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Encoding* encs[] = {&EncodingUTF8Impl, &EncodingLatin1Impl, &EncodingASCIIImpl,
                            &EncodingBinImpl, &EncodingGBKImpl};
  const Encoding* enc = encs[data[0] % 5];
  const Op op = static_cast<Op>((data[0] >> 3) | (size > 1 ? (data[1] & 0x7F) : 0)) & 0x7F;
  std::string_view src(reinterpret_cast<const char*>(data) + 1, size - 1);

  check(utf8::ValidPrefix(src) == referencePrefix(src));
  check(utf8::Valid(src) == (referencePrefix(src) == src.size()));

  // Units cover the input exactly, in order.
  std::string joined;
  enc->Foreach(src, op, [&](std::string_view from, std::string_view to, bool) {
    check(!from.empty() && from.size() <= 4 && to.size() <= 4);
    check(from.data() == src.data() + joined.size());
    joined.append(from);
    return true;
  });
  check(joined == src);

  auto [out, err] = enc->Transform(src, op);
  std::string dest = "x";
  auto [view, err2] = enc->Transform(dest, src, op);
  check(out.bytes() == view);
  check(static_cast<bool>(err) == static_cast<bool>(err2));
  check(out.bytes().size() <= 3 * src.size());
  if (op & opSkipError) check(!err);
  if (!out.IsInput()) {
    auto [want, wantErr] = referenceTransform(*enc, src, op);
    check(out.bytes() == want);
    check(static_cast<bool>(err) == !wantErr.empty());
  }
  if (err) (void)err.Text();
  if (enc == &EncodingUTF8Impl && utf8::Valid(src)) check(out.IsInput() && !err);

  for (Op fixed : {OpDecodeReplace, OpReplaceNoErr, OpEncodeReplace, OpDecode}) {
    auto [o, e] = enc->Transform(src, fixed);
    if (fixed == OpDecodeReplace && enc != &EncodingLatin1Impl && enc != &EncodingBinImpl) {
      check(utf8::Valid(o.bytes()));
    }
    if (fixed == OpReplaceNoErr) check(!e);
  }

  (void)enc->IsValid(src);
  const int mb = enc->MbLen(src);
  check(mb >= 0 && static_cast<size_t>(mb) <= src.size());
  std::string_view peek = enc->Peek(src);
  check(peek.data() == src.data() && peek.size() <= src.size() && (src.empty() || !peek.empty()));
  std::string upper = enc->ToUpper(src);
  std::string lower = enc->ToLower(src);
  check(utf8::Valid(src) == utf8::Valid(upper) && utf8::Valid(src) == utf8::Valid(lower));
  return 0;
}
