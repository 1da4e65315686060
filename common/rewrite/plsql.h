// Whether a source text is a PL/SQL block (anonymous block or stored program
// unit), which routes it to the PL/SQL parser instead of the SQL parser.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorin::common::rewrite {

// The text, trimmed of white space at both ends, begins (any letter case),
// after any number of block labels (<<name>>, each followed by optional white
// space), with DECLARE, BEGIN, or CREATE [OR REPLACE] [EDITIONABLE|NONEDITIONABLE]
// TYPE|PROCEDURE|PACKAGE|FUNCTION|TRIGGER, the words separated by white space
// and the last one followed by a white-space character.
bool IsPlsqlBlock(std::string_view sql);

// The same test as a regular expression over the trimmed text; IsPlsqlBlock
// uses it for texts that are not valid UTF-8 where its matcher would look.
bool MatchesPlsqlPattern(std::string_view sql);

// The same test over a text that grows one code point at a time, in constant
// time per code point: after Feed of the code points of t, Matched() equals
// IsPlsqlBlock(t) (for t encoded as valid UTF-8). Once Decided(), further code
// points change nothing.
class PlsqlBlockMatcher {
 public:
  void Feed(char32_t c);
  bool Matched() const { return state_ == State::kYes; }
  bool Decided() const { return state_ == State::kYes || state_ == State::kNo; }

 private:
  enum class State : uint8_t {
    kLead,        // before the first word (leading white space is trimmed)
    kWord,        // inside a keyword
    kGap,         // white space after a non-final keyword
    kHeadDone,    // white space after the last keyword; needs a non-blank
    kLabelOpen,   // after the first < of a label
    kLabel,       // inside a label's name
    kLabelClose,  // after the first > of a label
    kAfterLabel,  // after a label's >>
    kYes,
    kNo,
  };
  void FeedLetter(char c);
  void EndWord(char32_t c);

  State state_ = State::kLead;
  uint8_t stage_ = 0;  // which keywords may come next
  uint8_t len_ = 0;    // letters of the current word
  uint8_t cand_ = 0;   // the stage's keywords the word is still a prefix of
};

}  // namespace quorin::common::rewrite
