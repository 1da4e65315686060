// The PL/SQL scanner: cuts a PL/SQL text into tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "common/arena.h"

namespace quorin::oracle_parser::plsql::scanner {

// One scanned token. A lexical error is an ERROR token with the message as
// its text and lexErr set; the keyword "error" gives ERROR without the mark.
// The mark shares the id's word, so that a token is 24 bytes.
struct ScanToken {
  int32_t id : 31 = 0;
  uint32_t lexErr : 1 = 0;
  int32_t pos = 0;
  std::string_view str;
};
static_assert(sizeof(ScanToken) == 24);

// Scanner state: the text, the next offset and where kept token texts are
// carved from. With an arena they are cut from it and stay valid as long as
// the arena; without one, from a buffer kept until Cleanup or destruction.
class Scanner {
 public:
  void Init(std::string_view in, common::Arena* arena = nullptr);
  std::string_view In() const { return in_; }
  int Pos() const { return static_cast<int>(pos_); }
  void Cleanup();

 protected:
  int peek() const { return pos_ < in_.size() ? static_cast<unsigned char>(in_[pos_]) : -1; }
  int peekN(size_t n) const {
    return pos_ + n < in_.size() ? static_cast<unsigned char>(in_[pos_ + n]) : -1;
  }
  int next() {
    if (pos_ >= in_.size()) return -1;
    return static_cast<unsigned char>(in_[pos_++]);
  }
  // Copies s into carved storage and returns a view of the copy.
  std::string_view keep(std::string_view s);
  char* allocBytes(size_t n);

  std::string_view in_;
  size_t pos_ = 0;

 private:
  common::Arena* arena_ = nullptr;
  std::unique_ptr<char[]> ownPrealloc_;
  char* bytesPrealloc_ = nullptr;
  size_t preallocLen_ = 0;
  size_t preallocUsed_ = 0;
  std::deque<std::string> spill_;
};

class PLpgSQLScanner : public Scanner {
 public:
  // Produces the next token into tok.
  void Scan(ScanToken& tok);

 private:
  void scanSetup(ScanToken& tok);
  void scanString(ScanToken& tok, char q, bool escapes, bool needUtf8);
  void scanDollar(ScanToken& tok);
  void scanNumber(ScanToken& tok, size_t start);
  void scanIdent(ScanToken& tok, size_t start);
  bool decodeEscape(int esc);
  void fail(ScanToken& tok, size_t at, std::string_view msg);

  std::string scratch_;
};

}  // namespace quorin::oracle_parser::plsql::scanner
