// Any binary request decodes or fails with an error, reading only the bytes
// its length word declares; a decoded request written again reads back the
// same, and the answer's message reads back through the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "entry/trans/encoder.h"
#include "entry/trans/parameter.h"

namespace {

using namespace quorin::entry::trans;

void Check(bool ok) {
  if (!ok) abort();
}

void CheckRoundTrip(const VariableParameter& p) {
  Encoder e = NewEncoder();
  Check(e.WriteInt(static_cast<int32_t>(p.SourceDialectCode)).ok());
  Check(e.WriteInt(static_cast<int32_t>(p.TargetDialectCode)).ok());
  Check(e.WriteInt(static_cast<int32_t>(p.Mode)).ok());
  Check(e.WriteString(p.SourceSql).ok());
  Check(e.WriteString(p.bizSql).ok());
  Check(e.WriteInt64(static_cast<int64_t>(p.DbTxHandler)).ok());
  auto bytes = std::move(e).Bytes();
  Check(bytes.has_value());
  VariableParameter q;
  Check(q.DecodeFromBytes(*bytes).ok());
  Check(q.SourceDialect == p.SourceDialect && q.TargetDialect == p.TargetDialect &&
        q.Mode == p.Mode && q.SourceSql == p.SourceSql && q.bizSql == p.bizSql &&
        q.DbTxHandler == p.DbTxHandler);
}

void CheckAnswer(const ReturnParameter& r) {
  auto bytes = r.EncodeToBytes();
  Check(bytes.has_value());
  Decoder d(*bytes);
  Check(d.readVersion().value() == kFormatVersion);
  Check(static_cast<size_t>(d.readLength().value()) == bytes->size());
  Check(d.readString().value() == r.State);
  Check(d.readString().value() == r.TargetSql);
  Check(d.readString().value() == r.Message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // As the C entry does: the second word decides how many bytes are the request.
  size_t n = size;
  if (size >= 8) {
    int32_t declared;
    std::memcpy(&declared, data + 4, 4);
    if (declared >= 0 && static_cast<size_t>(declared) <= size) n = static_cast<size_t>(declared);
  }
  // An exact-size copy, so that any read past the declared length is caught.
  std::vector<uint8_t> request(data, data + n);
  VariableParameter p;
  quorin::Status st = p.DecodeFromBytes(request);
  ReturnParameter r;
  if (st.ok()) {
    CheckRoundTrip(p);
    r.State = "00000";
    r.TargetSql = p.SourceSql;
    r.Message = "SUCCESS";
  } else {
    Check(!st.error().Text().empty());
    r.State = "BVQ00005";
    r.Message = st.error().Text();
  }
  CheckAnswer(r);
  return 0;
}
