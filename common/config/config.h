// The configuration object: every setting of the library.
//
// There is one global object (GlobalConfig(), global_config.h) and one copy
// per session, made by NewSubConfig. A copy keeps its own values of the
// session settings only; global and file settings always live in the global
// object, and every read or write of them through a copy goes on to it.
//
// On the global object and on session copies flags and numbers are atomic
// 32-bit words (a read is one load), texts of global and file settings are
// replaced whole (ReplacedText), and the texts, sets, lists and the scale map
// of session settings (and the word set quorin.keyword.doublequotes) sit under
// the object's reader-writer lock, so a host may use one session from several
// threads.
//
// Every write to the global object publishes a snapshot of all its settings
// (Snapshot(), replaced whole, read without locks inside a ReadGuard) and
// bumps the settings generation. A request without a session reads a request
// copy (the RequestCopy constructor): it copies no setting and reads the
// snapshot by reference, except the session settings the request wrote
// itself, which it keeps to itself; it takes no lock.
//
// Typed accessors, generated from the table of settings.h for every row
// X(Name, ...):
//   flag:   bool Name(); Status SetName(bool); Status SetNameStr(text)
//   number: int64_t Name(); Status SetName(int64_t); Status SetNameStr(text)
//   text:   std::string Name(); Status SetName(text)
// File settings have only the getter (the file's key switch sets them).
// Word sets, word lists and the scale map have the accessors written out below.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/config/reclaim.h"
#include "common/config/settings.h"
#include "common/config/values.h"
#include "common/errors/error.h"

namespace quorin::common::config {

// The error that every refusal of an unknown key wraps: "unsupported config type".
extern const quorin::Error ErrUnsupported;

// "unsupport config <key>, unsupported config type", wrapping ErrUnsupported.
quorin::Error UnsupportedKeyError(std::string_view key);

#define QUORIN_CONFIG_ACCESSORS(Name, key, kind, scope, def, check) \
  QUORIN_CONFIG_##kind##_##scope(Name)

#define QUORIN_CONFIG_Flag_Session(Name)                                  \
  bool Name() const { return WordOf<Setting::Name>() == 1; }              \
  Status Set##Name(bool v) { return StoreFlag(RowOf(Setting::Name), v); } \
  Status Set##Name##Str(std::string_view text) { return SetFromText(RowOf(Setting::Name), text); }
#define QUORIN_CONFIG_Flag_Global QUORIN_CONFIG_Flag_Session
#define QUORIN_CONFIG_Flag_File(Name) \
  bool Name() const { return WordOf<Setting::Name>() == 1; }

#define QUORIN_CONFIG_Number_Session(Name)                                     \
  int64_t Name() const { return WordOf<Setting::Name>(); }                     \
  Status Set##Name(int64_t v) { return StoreNumber(RowOf(Setting::Name), v); } \
  Status Set##Name##Str(std::string_view text) { return SetFromText(RowOf(Setting::Name), text); }
#define QUORIN_CONFIG_Number_Global QUORIN_CONFIG_Number_Session
#define QUORIN_CONFIG_Number_File(Name) \
  int64_t Name() const { return WordOf<Setting::Name>(); }

#define QUORIN_CONFIG_Text_Session(Name)                   \
  std::string Name() const { return Text(Setting::Name); } \
  Status Set##Name(std::string_view v) { return StoreCheckedText(RowOf(Setting::Name), v); }
#define QUORIN_CONFIG_Text_Global QUORIN_CONFIG_Text_Session
#define QUORIN_CONFIG_Text_File(Name) \
  std::string Name() const { return Text(Setting::Name); }

// Written out by hand below.
#define QUORIN_CONFIG_WordSet_Session(Name)
#define QUORIN_CONFIG_WordSet_Global(Name)
#define QUORIN_CONFIG_WordList_Session(Name)
#define QUORIN_CONFIG_ScaleMap_Session(Name)

// A text replaced whole. A reader copies the current value's handle under a
// mutex of its own, held only for that copy (never the object's lock), so a reader
// never waits for a writer's parsing or for another setting.
class ReplacedText {
 public:
  std::shared_ptr<const std::string> Load() const {
    std::lock_guard lock(mu_);
    return value_;
  }
  // The value of a text that no thread writes any more (a snapshot's).
  const std::string* Peek() const { return value_.get(); }
  void Store(std::shared_ptr<const std::string> v) {
    std::lock_guard lock(mu_);
    value_.swap(v);
  }

 private:
  mutable std::mutex mu_;
  std::shared_ptr<const std::string> value_;
};

// The largest configuration file read.
inline constexpr size_t kMaxConfFileBytes = size_t{4} << 20;

class Config {
 public:
  enum class Mode : uint8_t {
    Global,    // the global object (also one that NewConfig makes for a check)
    Session,   // a session copy, shared by the host's threads
    Snapshot,  // an immutable copy of a global object's settings
    Request,   // one request's copy of a snapshot, used by one thread
  };
  struct RequestCopyTag {};
  static constexpr RequestCopyTag RequestCopy{};

  // An object without settings; NewConfig and NewSubConfig make usable ones.
  Config();
  // A request copy of snapshot (a Snapshot() of global), which must stay
  // installed, under the caller's ReadGuard, while the copy lives.
  Config(RequestCopyTag, const Config& snapshot);
  ~Config();
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;

  // Sets every setting to its default (texts through their text setters).
  Status Init();
  // A session copy of this object: its parent is this object.
  Result<std::unique_ptr<Config>> NewSubConfig();
  // Copies the session settings of src (under src's lock) and makes src the parent.
  Status CopyFrom(Config& src);
  // Makes this request copy a copy of snapshot (see the RequestCopy
  // constructor) that has written nothing yet.
  void RebindRequestCopy(const Config& snapshot);
  // Forgets what was written on this request copy, so that it keeps no text
  // or set of a finished request.
  void ForgetRequestWrites();
  // Clears the per-request no-cache flag of a copy; refused on the global object.
  Status InitStatement();
  // The global object's snapshot of all its settings; valid while the
  // caller's ReadGuard lasts. Null on other objects.
  const Config* Snapshot() const { return snapshot_.Get(); }

  // Reads configuration text line by line and applies each line as it is read.
  Status Parse(std::istream& in);
  // Parse of the file at path: a regular file of the process's user or root,
  // opened without blocking or following a symlink, at most kMaxConfFileBytes.
  Status ParseFromFile(const std::string& path);

  bool IsGlobal() const { return mode_ == Mode::Global; }
  Mode GetMode() const { return mode_; }
  // Whether other threads may write this object while it is read.
  bool Shared() const { return mode_ == Mode::Global || mode_ == Mode::Session; }
  const Config* Parent() const { return parent_; }

  // Access by key. SetString accepts session, global and internal settings;
  // setStringInternel is the file's key switch (file settings too, internal
  // keys ignored); GetString answers every setting as text.
  Status SetString(std::string_view key, std::string_view value);
  Status setStringInternel(std::string_view key, std::string_view value);
  Status SetInt(std::string_view key, int64_t value);
  Status SetBool(std::string_view key, bool value);
  Result<std::string> GetString(std::string_view key) const;

  // Readers by setting, for callers that pick the setting at run time. A
  // setting of another kind reads as off, 0 or the empty text.
  bool Flag(Setting s) const {
    const SettingRow& r = RowOf(s);
    return r.kind == Kind::Flag && LoadWord(r) == 1;
  }
  int64_t Number(Setting s) const {
    const SettingRow& r = RowOf(s);
    return r.kind == Kind::Number ? LoadWord(r) : 0;
  }
  std::string Text(Setting s) const;

  QUORIN_CONFIG_SETTINGS(QUORIN_CONFIG_ACCESSORS)

  // quorin.skipTransform.exception.keywords (word set).
  Status SetSkipTransformExceptionKeywordsStr(std::string_view text);
  std::string SkipTransformExceptionKeywordsStr() const;
  bool SkipTransformExceptionKeywordsContains(std::string_view word) const;
  size_t SkipTransformExceptionKeywordsSize() const;

  // quorin.keyword.doublequotes (word set).
  Status SetKeywordDoublequotesStr(std::string_view text);
  std::string KeywordDoublequotesStr() const;

  // quorin.decode.parameters.funcnames (word list). A ready list is kept with
  // its words joined by ",".
  Status SetDecodeParametersFuncnamesStr(std::string_view text);
  Status SetDecodeParametersFuncnames(std::vector<std::string> words);
  std::shared_ptr<const std::vector<std::string>> DecodeParametersFuncnames() const;
  std::string DecodeParametersFuncnamesStr() const;

  // quorin.ora2pg.isnull.strfunlist (word list).
  Status SetOra2pgIsnullStrfunlistStr(std::string_view text);
  Status SetOra2pgIsnullStrfunlist(std::vector<std::string> words);
  std::shared_ptr<const std::vector<std::string>> Ora2pgIsnullStrfunlist() const;
  std::string Ora2pgIsnullStrfunlistStr() const;

  // quorin.typelen.scale (scale map). TypelenScaleValue answers the scale
  // text of a type name and whether the map holds it.
  Status SetTypelenScaleStr(std::string_view text);
  std::string TypelenScaleStr() const;
  std::pair<std::string, bool> TypelenScaleValue(std::string_view type) const;

 private:
  // The object that holds a setting: this object for session settings; for
  // the others the global object, except that a request copy reads them from
  // its snapshot.
  // A request copy holds only the session settings it wrote itself and reads
  // the others from its snapshot.
  [[gnu::always_inline]] const Config* Owner(const SettingRow& r) const {
    if (r.scope != Scope::Session) return view_;
    return mode_ != Mode::Request || WrittenHere(r) ? this : view_;
  }
  Config* Owner(const SettingRow& r) { return r.scope == Scope::Session ? this : root_; }
  // One load. On an object no thread writes, an atomic load compiles to the
  // same plain load.
  [[gnu::always_inline]] int32_t LoadWord(const SettingRow& r) const {
    return std::atomic_ref<int32_t>(Owner(r)->words_[r.slot]).load();
  }
  // LoadWord of a setting named at compile time: its row's facts are
  // constants, so Owner's tests fold away.
  template <Setting S>
  [[gnu::always_inline]] int32_t WordOf() const {
    constexpr const SettingRow& r = RowOf(S);
    static_assert(r.store == Store::Word);
    return LoadWord(r);
  }
  // ForgetRequestWrites once something was written.
  [[gnu::noinline]] void forgetWritten();
  void StoreWord(const SettingRow& r, int32_t v);
  bool WrittenHere(const SettingRow& r) const {
    return (written_[static_cast<size_t>(r.id) / 64] >> (static_cast<size_t>(r.id) % 64)) & 1;
  }
  // After a write that landed on this object.
  void MarkWritten(const SettingRow& r) {
    if (mode_ == Mode::Request) {
      written_[static_cast<size_t>(r.id) / 64] |= uint64_t{1} << (static_cast<size_t>(r.id) % 64);
    }
  }

  // Before and after every write that lands on o.
  struct WriteScope;
  // Installs a new snapshot of this global object.
  void Publish();
  // Copies every setting of src (a global object) into this snapshot.
  void CopyAll(const Config& src);

  Status StoreFlag(const SettingRow& r, bool v);
  // Checks the full value, then keeps its low 32 bits.
  Status StoreNumber(const SettingRow& r, int64_t v);
  void StoreText(const SettingRow& r, std::string_view v);
  Status StoreCheckedText(const SettingRow& r, std::string_view v);
  // Converts text by the row's kind and stores it.
  Status SetFromText(const SettingRow& r, std::string_view text);

  std::shared_ptr<const WordSet> LoadSet(const SettingRow& r) const;
  std::shared_ptr<const WordList> LoadList(const SettingRow& r) const;
  std::shared_ptr<const ScaleMap> LoadScale(const SettingRow& r) const;
  void InstallSet(const SettingRow& r, std::shared_ptr<const WordSet> v);
  void InstallList(const SettingRow& r, std::shared_ptr<const WordList> v);
  void InstallScale(const SettingRow& r, std::shared_ptr<const ScaleMap> v);

  Mode mode_ = Mode::Global;
  bool publishing_ = false;  // a global object publishes once Init has run
  Config* parent_ = nullptr;
  Config* root_ = this;        // where global and file settings are written
  const Config* view_ = this;  // where they are read
  mutable std::shared_mutex multex_;
  std::mutex publishMu_;
  Published<Config> snapshot_;
  mutable int32_t words_[SlotCount(Store::Word)] = {};
  std::string sessionTexts_[SlotCount(Store::SessionText)];
  std::array<ReplacedText, SlotCount(Store::SharedText)> sharedTexts_;
  std::shared_ptr<const WordSet> sets_[SlotCount(Store::WordSet)];
  std::shared_ptr<const WordList> lists_[SlotCount(Store::WordList)];
  std::shared_ptr<const ScaleMap> scales_[SlotCount(Store::ScaleMap)];
  // Request copies: the session settings written on this object.
  uint64_t written_[(kSettings.size() + 63) / 64] = {};
};

// A new global object with the defaults.
Result<std::unique_ptr<Config>> NewConfig();

}  // namespace quorin::common::config
