// The reader of configuration text (quorin.conf).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <istream>

#include "common/config/config.h"
#include "common/errors/errors.h"
#include "common/errors/propagate.h"
#include "common/log/safe_file.h"

namespace quorin::common::config {

namespace errs = quorin::common::errors;

namespace {

// A line holds at most this many bytes with its line end.
constexpr size_t kMaxLineBytes = 65536;

// Fills buf; answers the number of bytes read, 0 at the end, or an error.
using ReadFn = std::function<Result<size_t>(char* buf, size_t size)>;

class LineReader {
 public:
  explicit LineReader(ReadFn read) : read_(std::move(read)) {}

  // The next line without its "\n" (and without a "\r" just before it).
  // Answers false at the end of the input.
  Result<bool> Next(std::string& line) {
    line.clear();
    bool any = false;
    while (true) {
      if (pos_ == len_) {
        if (eof_) return any;
        QUORIN_TRY(const size_t n, read_(buf_, sizeof(buf_)));
        pos_ = 0;
        len_ = n;
        if (len_ == 0) {
          eof_ = true;
          continue;
        }
      }
      any = true;
      const char* start = buf_ + pos_;
      const void* nl = std::memchr(start, '\n', len_ - pos_);
      size_t take = nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : len_ - pos_;
      // The line end counts towards the limit; a last line may lack it.
      if (line.size() + take + (nl ? 1 : 0) > kMaxLineBytes) {
        return Unexpected(errs::Errorf("config line %d is longer than %d bytes", lineNo_ + 1,
                                       static_cast<int64_t>(kMaxLineBytes)));
      }
      line.append(start, take);
      pos_ += take;
      if (nl) {
        ++pos_;
        ++lineNo_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
      }
    }
  }

 private:
  ReadFn read_;
  char buf_[8192];
  size_t pos_ = 0;
  size_t len_ = 0;
  bool eof_ = false;
  int64_t lineNo_ = 0;
};

Status ParseLines(Config& cfg, ReadFn read) {
  LineReader reader(std::move(read));
  std::string raw;
  while (true) {
    QUORIN_TRY(const bool more, reader.Next(raw));
    if (!more) return Status::OK();
    std::string_view line = TrimSpace(raw);
    if (line.empty() || line.front() == '#') continue;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return errs::Errorf("invalid config item: %s", line);
    std::string_view key = TrimSpace(line.substr(0, eq));
    std::string_view value = TrimSpace(line.substr(eq + 1));
    Status st = cfg.setStringInternel(key, value);
    if (st.ok()) continue;
    if (!Is(st.error(), ErrUnsupported)) return st;
    std::string warn = "warn: unsupported config item: ";
    warn.append(line);
    warn.push_back('\n');
    std::fwrite(warn.data(), 1, warn.size(), stderr);
  }
}

}  // namespace

Status Config::Parse(std::istream& in) {
  return ParseLines(*this, [&in](char* buf, size_t size) -> Result<size_t> {
    if (!in.good()) return size_t{0};
    in.read(buf, static_cast<std::streamsize>(size));
    if (in.bad()) return Unexpected(errs::New("read: input stream error"));
    return static_cast<size_t>(in.gcount());
  });
}

Status Config::ParseFromFile(const std::string& path) {
  QUORIN_TRY(const std::string text, log::ReadRegularFile(path, kMaxConfFileBytes));
  std::string_view rest = text;
  return ParseLines(*this, [&rest](char* buf, size_t size) -> Result<size_t> {
    size_t n = std::min(size, rest.size());
    rest.copy(buf, n);
    rest.remove_prefix(n);
    return n;
  });
}

}  // namespace quorin::common::config
