/*
 * Stores settings in typed slots laid out by a table of rows, in one class that serves as global,
 * snapshot, session or request object depending on mode_. Text enters through SetFromText, which
 * parses by the row's kind and only then stores into the object that Owner picks. A write to the
 * global object ends by publishing a fresh snapshot; request copies point at such a snapshot and
 * record in written_ what they set themselves. Objects other threads may write are read and
 * written under multex_ or with atomics, the rest plainly. Init must succeed before a global
 * object publishes anything.
 */
#include "common/config/config.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <optional>

#include "common/config/generation.h"

#include "common/errors/errors.h"
#include "common/errors/propagate.h"

namespace quorin::common::config {

namespace errs = quorin::common::errors;

namespace {

// An error with a fixed text and no recorded stack.
class PlainError final : public ErrorBase {
 public:
  explicit PlainError(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }
  std::string_view TypeName() const override { return "*errors.errorString"; }

 private:
  std::string text_;
};

// "unsupport config %s, %w" with ErrUnsupported as the wrapped error.
class UnsupportedKey final : public ErrorBase {
 public:
  explicit UnsupportedKey(std::string key) : key_(std::move(key)) {}
  std::string Text() const override {
    return "unsupport config " + key_ + ", " + ErrUnsupported.Text();
  }
  // Exposing the wrapped error is what lets Is(err, ErrUnsupported) match; the text alone would
  // not.
  quorin::Error Unwrap() const override { return ErrUnsupported; }
  std::string_view TypeName() const override { return "*fmt.wrapError"; }

 private:
  std::string key_;
};

// One shared empty value serves all unset slots, so building a Config allocates none of its own.
// Initialization of a function-local static is thread-safe.
const std::shared_ptr<const WordSet>& EmptySet() {
  static const std::shared_ptr<const WordSet> empty = std::make_shared<WordSet>();
  return empty;
}
const std::shared_ptr<const WordList>& EmptyList() {
  static const std::shared_ptr<const WordList> empty = std::make_shared<WordList>();
  return empty;
}
const std::shared_ptr<const ScaleMap>& EmptyScale() {
  static const std::shared_ptr<const ScaleMap> empty = std::make_shared<ScaleMap>();
  return empty;
}

// Rebuilds the comma-joined text from the words, but the two need not round-trip through
// ParseWordList. A word "a,b" stays one word here while its text would parse as two, and an empty
// vector gives the empty text, which parses to one empty word.
std::shared_ptr<const WordList> ListOf(std::vector<std::string> words) {
  auto list = std::make_shared<WordList>();
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list->text.push_back(',');
    list->text.append(words[i]);
  }
  // Moved only after the loop, which still reads the words.
  list->words = std::move(words);
  return list;
}

// Reads under the owner's shared lock when other threads may write the owner.
template <class F>
decltype(auto) ReadGuarded(const Config* owner, std::shared_mutex& mu, F&& f) {
  // The lambdas passed in return by value, so the copy is finished before the lock is released.
  // One returning a reference would hand out data that a writer may swap at once.
  if (!owner->Shared()) return f();
  std::shared_lock lock(mu);
  return f();
}

}  // namespace

const quorin::Error ErrUnsupported(std::make_shared<PlainError>("unsupported config type"));

quorin::Error UnsupportedKeyError(std::string_view key) {
  return quorin::Error(std::make_shared<UnsupportedKey>(std::string(key)));
}

// Slots are never left null here, because readers such as GetString dereference the loaded pointer
// without a test.
Config::Config() {
  for (auto& s : sets_) s = EmptySet();
  for (auto& l : lists_) l = EmptyList();
  for (auto& m : scales_) m = EmptyScale();
}

// Borrows without a reference count: the snapshot outlives the copy.
template <class T>
std::shared_ptr<const T> Borrowed(const std::shared_ptr<const T>& p) {
  return std::shared_ptr<const T>(std::shared_ptr<const T>(), p.get());
}

// Copies no settings, which keeps it cheap: view_ points at the snapshot, which must outlive this
// object. The slots are not filled as in the default constructor, so reads have to go through
// Owner.
Config::Config(RequestCopyTag, const Config& snapshot)
    : mode_(Mode::Request), parent_(snapshot.parent_), root_(snapshot.root_), view_(&snapshot) {}

Config::~Config() = default;

// Lets one request object be used again for the next request. Values set by the last request are
// dropped first, or they would hide those of the new snapshot. mode_ is not touched, so the object
// must already be a request copy.
void Config::RebindRequestCopy(const Config& snapshot) {
  ForgetRequestWrites();
  parent_ = snapshot.parent_;
  root_ = snapshot.root_;
  view_ = &snapshot;
}

void Config::ForgetRequestWrites() {
  // Most requests write only the no-cache flag (InitStatement), many nothing.
  constexpr const SettingRow& noCache = RowOf(Setting::InternalSqlNocacheFlag);
  static_assert(noCache.store == Store::Word);
  constexpr size_t noCacheWord = static_cast<size_t>(noCache.id) / 64;
  constexpr uint64_t noCacheBit = uint64_t{1} << (static_cast<size_t>(noCache.id) % 64);
  uint64_t others = 0;
  for (size_t w = 0; w < std::size(written_); ++w) {
    // Gathers the written bits of all rows except the no-cache flag; zero means that the short
    // path below is enough.
    others |= w == noCacheWord ? written_[w] & ~noCacheBit : written_[w];
  }
  if (others != 0) {
    forgetWritten();
    return;
  }
  if ((written_[noCacheWord] & noCacheBit) != 0) {
    words_[noCache.slot] = 0;
    // The whole word may be cleared, since others == 0 proves that no other bit in it is set.
    written_[noCacheWord] = 0;
  }
}

// Visits set bits only, so the cost follows the number of written rows and not the table size. Bit
// 6 of word 1 stands for setting 1 * 64 + 6 = 70; bits &= bits - 1 then drops the lowest set bit.
void Config::forgetWritten() {
  for (size_t w = 0; w < std::size(written_); ++w) {
    for (uint64_t bits = written_[w]; bits != 0; bits &= bits - 1) {
      const SettingRow& row = RowOf(static_cast<Setting>(w * 64 + std::countr_zero(bits)));
      switch (row.store) {
        case Store::Word:
          words_[row.slot] = 0;
          break;
        case Store::SessionText:
          // Swapping with a temporary also gives up the buffer, which clear() would usually keep.
          std::string().swap(sessionTexts_[row.slot]);
          break;
        case Store::WordSet:
          sets_[row.slot].reset();
          break;
        case Store::WordList:
          lists_[row.slot].reset();
          break;
        case Store::ScaleMap:
          scales_[row.slot].reset();
          break;
        // StoreText returns for this store before it marks the row, so there is nothing to undo.
        case Store::SharedText:
          break;
      }
    }
    written_[w] = 0;
  }
}

// Around every write that lands on o: the generation is bumped before and
// after, and a global object publishes its new snapshot in between.
struct Config::WriteScope {
  explicit WriteScope(Config* owner) : o(owner) {
    if (active()) bump.emplace();
  }
  // Publishes in the destructor body because members are destroyed after it: bump is still alive
  // during Publish and ends only once the new snapshot is installed. The catch is needed since an
  // exception leaving a destructor terminates the program.
  ~WriteScope() {
    if (!active()) return;
    try {
      o->Publish();
    } catch (...) {
      // Out of memory: readers keep the previous snapshot.
    }
  }
  // False during Init, so loading the defaults does not copy the whole object once per row.
  bool active() const { return o->mode_ == Mode::Global && o->publishing_; }

  Config* o;
  std::optional<GenerationBump> bump;
};

void Config::Publish() {
  // Copying and installing form one step under this lock. Otherwise a thread that copied earlier
  // could install later and put an older state over a newer one.
  std::lock_guard lock(publishMu_);
  auto snap = std::make_unique<Config>();
  // CopyAll takes multex_ in shared mode, so a caller must not hold that mutex when it gets here.
  snap->CopyAll(*this);
  snapshot_.Install(std::move(snap));
}

void Config::CopyAll(const Config& src) {
  mode_ = Mode::Snapshot;
  parent_ = const_cast<Config*>(&src);
  root_ = const_cast<Config*>(&src);
  view_ = this;
  for (size_t i = 0; i < std::size(sharedTexts_); ++i) {
    sharedTexts_[i].Store(src.sharedTexts_[i].Load());
  }
  // Guards the texts and pointers that writers swap under the exclusive lock. Sets, lists and
  // scale maps are shared by pointer, not duplicated.
  std::shared_lock lock(src.multex_);
  for (size_t i = 0; i < std::size(words_); ++i) {
    // StoreWord does not take multex_, so the shared lock does not stop it; the atomic read is
    // what prevents a data race.
    words_[i] = std::atomic_ref<int32_t>(src.words_[i]).load();
  }
  std::copy(std::begin(src.sessionTexts_), std::end(src.sessionTexts_), std::begin(sessionTexts_));
  std::copy(std::begin(src.sets_), std::end(src.sets_), std::begin(sets_));
  std::copy(std::begin(src.lists_), std::end(src.lists_), std::begin(lists_));
  std::copy(std::begin(src.scales_), std::end(src.scales_), std::begin(scales_));
}

Status Config::Init() {
  mode_ = Mode::Global;
  // Holds back publishing until all defaults are in. If one is refused, the early return leaves
  // this false and no snapshot is published.
  publishing_ = false;
  parent_ = nullptr;
  root_ = this;
  view_ = this;
  for (const SettingRow& row : kSettings) {
    // Defaults take the same route as later values, so each is parsed and validated too.
    QUORIN_PASS(SetFromText(row, row.def));
  }
  publishing_ = true;
  {
    // The inner block ends the bump right after Publish, before Init returns.
    GenerationBump bump;
    Publish();
  }
  return Status::OK();
}

Result<std::unique_ptr<Config>> NewConfig() {
  auto cfg = std::make_unique<Config>();
  QUORIN_PASS(cfg->Init());
  return cfg;
}

Result<std::unique_ptr<Config>> Config::NewSubConfig() {
  auto cfg = std::make_unique<Config>();
  (void)cfg->CopyFrom(*this);
  return cfg;
}

// Turns this object into a session copy with its own values for session-scoped rows. parent_ and
// root_ are plain pointers, so src and the root must outlive the copy.
Status Config::CopyFrom(Config& src) {
  std::shared_lock lock(src.multex_);
  mode_ = Mode::Session;
  parent_ = &src;
  root_ = src.root_;
  view_ = src.root_;
  for (const SettingRow& row : kSettings) {
    // Rows of other scopes are not duplicated, so a later change to them on the global object
    // stays visible through the copy.
    if (row.scope != Scope::Session) continue;
    switch (row.store) {
      case Store::Word:
        words_[row.slot] = src.LoadWord(row);
        break;
      case Store::SessionText:
        sessionTexts_[row.slot] = src.sessionTexts_[row.slot];
        break;
      case Store::WordSet:
        sets_[row.slot] = src.sets_[row.slot];
        break;
      case Store::WordList:
        lists_[row.slot] = src.lists_[row.slot];
        break;
      case Store::ScaleMap:
        scales_[row.slot] = src.scales_[row.slot];
        break;
      case Store::SharedText:
        break;
    }
  }
  return Status::OK();
}

Status Config::InitStatement() {
  // The message says that InitStatement must be called on a session-level object. The global
  // object is refused before anything is written.
  if (IsGlobal()) return errs::New("InitStatement必须在Session级别的配置对象上调用");
  const SettingRow& r = RowOf(Setting::InternalSqlNocacheFlag);
  if (mode_ == Mode::Request) {
    // A request copy is one thread's and publishes nothing: a plain write.
    words_[r.slot] = 0;
    MarkWritten(r);
    return Status::OK();
  }
  StoreWord(r, 0);
  return Status::OK();
}

// ---- storage ----

void Config::StoreWord(const SettingRow& r, int32_t v) {
  Config* o = Owner(r);
  WriteScope scope(o);
  if (o->Shared()) {
    std::atomic_ref<int32_t>(o->words_[r.slot]).store(v);
  } else {
    o->words_[r.slot] = v;
  }
  o->MarkWritten(r);
}

Status Config::StoreFlag(const SettingRow& r, bool v) {
  StoreWord(r, v ? 1 : 0);
  return Status::OK();
}

Status Config::StoreNumber(const SettingRow& r, int64_t v) {
  QUORIN_PASS(CheckNumber(r, v));
  // Keeps the low 32 bits, after CheckNumber has seen the full 64-bit value. If the row accepts
  // it, 4294967298 (2^32 + 2) is stored as 2. Going through unsigned types makes the wrap
  // explicit.
  StoreWord(r, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
  return Status::OK();
}

std::string Config::Text(Setting s) const {
  const SettingRow& r = RowOf(s);
  // A row of another kind gives an empty string, as its slot number indexes a different array.
  if (r.kind != Kind::Text) return std::string();
  const Config* o = Owner(r);
  if (r.store == Store::SharedText) {
    if (o->mode_ == Mode::Snapshot) {
      // A snapshot's texts are filled in before it is installed, so a bare pointer is enough. A
      // live owner needs Load instead, whose shared_ptr keeps the text alive if StoreText replaces
      // it during the copy.
      const std::string* v = o->sharedTexts_[r.slot].Peek();
      return v ? *v : std::string();
    }
    std::shared_ptr<const std::string> v = o->sharedTexts_[r.slot].Load();
    return v ? *v : std::string();
  }
  return ReadGuarded(o, o->multex_, [&] { return o->sessionTexts_[r.slot]; });
}

void Config::StoreText(const SettingRow& r, std::string_view v) {
  Config* o = Owner(r);
  WriteScope scope(o);
  if (r.store == Store::SharedText) {
    o->sharedTexts_[r.slot].Store(std::make_shared<const std::string>(v));
    return;
  }
  // The new text is built before the lock is taken, and value, declared earlier than the lock,
  // frees the old text after it is released. Readers never wait for the allocator.
  std::string value(v);
  if (!o->Shared()) {
    o->sessionTexts_[r.slot] = std::move(value);
    o->MarkWritten(r);
    return;
  }
  std::unique_lock lock(o->multex_);
  o->sessionTexts_[r.slot].swap(value);
}

Status Config::StoreCheckedText(const SettingRow& r, std::string_view v) {
  // Checked before storing, so a refused text leaves the old one untouched and publishes nothing.
  QUORIN_PASS(CheckText(r, v));
  StoreText(r, v);
  return Status::OK();
}

// The returned set stays whole when another thread installs a new one: writers swap the pointer
// and do not edit the set it points to.
std::shared_ptr<const WordSet> Config::LoadSet(const SettingRow& r) const {
  const Config* o = Owner(r);
  // The snapshot outlives a request copy: no reference count is taken.
  if (o != this && mode_ == Mode::Request) return Borrowed(o->sets_[r.slot]);
  return ReadGuarded(o, o->multex_, [&] { return o->sets_[r.slot]; });
}

std::shared_ptr<const WordList> Config::LoadList(const SettingRow& r) const {
  const Config* o = Owner(r);
  // The snapshot outlives a request copy: no reference count is taken.
  if (o != this && mode_ == Mode::Request) return Borrowed(o->lists_[r.slot]);
  return ReadGuarded(o, o->multex_, [&] { return o->lists_[r.slot]; });
}

std::shared_ptr<const ScaleMap> Config::LoadScale(const SettingRow& r) const {
  const Config* o = Owner(r);
  // The snapshot outlives a request copy: no reference count is taken.
  if (o != this && mode_ == Mode::Request) return Borrowed(o->scales_[r.slot]);
  return ReadGuarded(o, o->multex_, [&] { return o->scales_[r.slot]; });
}

// The old value is released after the lock.
void Config::InstallSet(const SettingRow& r, std::shared_ptr<const WordSet> v) {
  Config* o = Owner(r);
  // Must be declared before the lock below. Locals are destroyed in reverse order, so multex_ is
  // free again when the scope publishes; the other order would make CopyAll wait for a mutex its
  // own thread holds.
  WriteScope scope(o);
  if (!o->Shared()) {
    o->sets_[r.slot].swap(v);
    o->MarkWritten(r);
    return;
  }
  std::unique_lock lock(o->multex_);
  o->sets_[r.slot].swap(v);
}

void Config::InstallList(const SettingRow& r, std::shared_ptr<const WordList> v) {
  Config* o = Owner(r);
  WriteScope scope(o);
  if (!o->Shared()) {
    o->lists_[r.slot].swap(v);
    o->MarkWritten(r);
    return;
  }
  std::unique_lock lock(o->multex_);
  o->lists_[r.slot].swap(v);
}

void Config::InstallScale(const SettingRow& r, std::shared_ptr<const ScaleMap> v) {
  Config* o = Owner(r);
  WriteScope scope(o);
  if (!o->Shared()) {
    o->scales_[r.slot].swap(v);
    o->MarkWritten(r);
    return;
  }
  std::unique_lock lock(o->multex_);
  o->scales_[r.slot].swap(v);
}

// Parsing comes before storing in each branch, so a failed parse returns with the old value in
// place. Word sets and word lists have no error path here: their text is always taken.
Status Config::SetFromText(const SettingRow& r, std::string_view text) {
  switch (r.kind) {
    case Kind::Flag: {
      QUORIN_TRY(const bool v, ParseFlagText(r, text));
      return StoreFlag(r, v);
    }
    case Kind::Number: {
      QUORIN_TRY(const int64_t v, ParseNumberText(r, text));
      return StoreNumber(r, v);
    }
    case Kind::Text:
      return StoreCheckedText(r, text);
    case Kind::WordSet:
      InstallSet(r, ParseWordSet(text));
      return Status::OK();
    case Kind::WordList:
      InstallList(r, ParseWordList(text));
      return Status::OK();
    case Kind::ScaleMap: {
      QUORIN_TRY(auto v, ParseScaleMap(text));
      InstallScale(r, std::move(v));
      return Status::OK();
    }
  }
  return Status::OK();
}

// ---- access by key ----

Status Config::SetString(std::string_view key, std::string_view value) {
  const SettingRow* r = FindSetting(key);
  if (r == nullptr || r->scope == Scope::File) return UnsupportedKeyError(key);
  return SetFromText(*r, value);
}

// Entry for settings read from the file. It alone may set file-scoped rows by key, and it answers
// OK for internal keys without storing them; the rest, unknown keys included, goes to SetString.
Status Config::setStringInternel(std::string_view key, std::string_view value) {
  const SettingRow* r = FindSetting(key);
  if (r != nullptr && r->scope == Scope::File) return SetFromText(*r, value);
  if (r != nullptr && r->internal) return Status::OK();
  return SetString(key, value);
}

Status Config::SetInt(std::string_view key, int64_t value) {
  const SettingRow* r = FindSetting(key);
  if (r == nullptr || r->scope == Scope::File) return UnsupportedKeyError(key);
  switch (r->kind) {
    case Kind::Flag:
      // Only 0 and 1 are flags; 2 is refused rather than read as true.
      if (value != 0 && value != 1) return errs::Errorf("invalid config value %d", value);
      return StoreFlag(*r, value == 1);
    case Kind::Number:
      return StoreNumber(*r, value);
    case Kind::Text:
      // The number becomes text, 5 giving "5", and passes the row's text check.
      return StoreCheckedText(*r, std::to_string(value));
    default:
      return UnsupportedKeyError(key);
  }
}

Status Config::SetBool(std::string_view key, bool value) {
  const SettingRow* r = FindSetting(key);
  if (r == nullptr || r->scope == Scope::File || r->kind != Kind::Flag) {
    return UnsupportedKeyError(key);
  }
  return StoreFlag(*r, value);
}

Result<std::string> Config::GetString(std::string_view key) const {
  const SettingRow* r = FindSetting(key);
  // Scope is not tested here: file-scoped settings can be read by key though the public setters
  // refuse them.
  if (r == nullptr) return Unexpected(UnsupportedKeyError(key));
  switch (r->kind) {
    case Kind::Flag:
      return std::string(LoadWord(*r) == 1 ? "true" : "false");
    case Kind::Number:
      return std::to_string(LoadWord(*r));
    case Kind::Text:
      return Text(r->id);
    case Kind::WordSet:
      // The temporary shared_ptr lives to the end of the full expression, so the text is copied
      // out before the set can be released.
      return LoadSet(*r)->text;
    case Kind::WordList:
      return LoadList(*r)->text;
    case Kind::ScaleMap:
      return LoadScale(*r)->text;
  }
  return std::string();
}

// ---- word sets, word lists, scale map ----

Status Config::SetSkipTransformExceptionKeywordsStr(std::string_view text) {
  // Setters by name go straight to their row, without the key lookup and scope test of SetString,
  // but with the same parsing and publishing.
  return SetFromText(RowOf(Setting::SkipTransformExceptionKeywords), text);
}

std::string Config::SkipTransformExceptionKeywordsStr() const {
  return LoadSet(RowOf(Setting::SkipTransformExceptionKeywords))->text;
}

bool Config::SkipTransformExceptionKeywordsContains(std::string_view word) const {
  const SettingRow& r = RowOf(Setting::SkipTransformExceptionKeywords);
  const Config* o = Owner(r);
  // Looks the word up inside the guard instead of calling LoadSet, so the shared_ptr is not copied
  // for a single test.
  return ReadGuarded(o, o->multex_, [&] { return o->sets_[r.slot]->Contains(word); });
}

size_t Config::SkipTransformExceptionKeywordsSize() const {
  const SettingRow& r = RowOf(Setting::SkipTransformExceptionKeywords);
  const Config* o = Owner(r);
  return ReadGuarded(o, o->multex_, [&] { return o->sets_[r.slot]->words.size(); });
}

Status Config::SetKeywordDoublequotesStr(std::string_view text) {
  return SetFromText(RowOf(Setting::KeywordDoublequotes), text);
}

std::string Config::KeywordDoublequotesStr() const {
  return LoadSet(RowOf(Setting::KeywordDoublequotes))->text;
}

Status Config::SetDecodeParametersFuncnamesStr(std::string_view text) {
  return SetFromText(RowOf(Setting::DecodeParametersFuncnames), text);
}

Status Config::SetDecodeParametersFuncnames(std::vector<std::string> words) {
  // Takes ready-made words, so no splitting happens; ListOf supplies the text that the Str getter
  // returns.
  InstallList(RowOf(Setting::DecodeParametersFuncnames), ListOf(std::move(words)));
  return Status::OK();
}

std::shared_ptr<const std::vector<std::string>> Config::DecodeParametersFuncnames() const {
  auto list = LoadList(RowOf(Setting::DecodeParametersFuncnames));
  // An aliasing shared_ptr: it points at the words but shares ownership of the whole list, which
  // therefore survives a later InstallList. A list borrowed by a request copy has no owner to
  // share, so there the result is valid only as long as the snapshot.
  return std::shared_ptr<const std::vector<std::string>>(list, &list->words);
}

std::string Config::DecodeParametersFuncnamesStr() const {
  return LoadList(RowOf(Setting::DecodeParametersFuncnames))->text;
}

Status Config::SetOra2pgIsnullStrfunlistStr(std::string_view text) {
  return SetFromText(RowOf(Setting::Ora2pgIsnullStrfunlist), text);
}

Status Config::SetOra2pgIsnullStrfunlist(std::vector<std::string> words) {
  InstallList(RowOf(Setting::Ora2pgIsnullStrfunlist), ListOf(std::move(words)));
  return Status::OK();
}

std::shared_ptr<const std::vector<std::string>> Config::Ora2pgIsnullStrfunlist() const {
  auto list = LoadList(RowOf(Setting::Ora2pgIsnullStrfunlist));
  return std::shared_ptr<const std::vector<std::string>>(list, &list->words);
}

std::string Config::Ora2pgIsnullStrfunlistStr() const {
  return LoadList(RowOf(Setting::Ora2pgIsnullStrfunlist))->text;
}

Status Config::SetTypelenScaleStr(std::string_view text) {
  return SetFromText(RowOf(Setting::TypelenScale), text);
}

std::string Config::TypelenScaleStr() const {
  return LoadScale(RowOf(Setting::TypelenScale))->text;
}

// The bool tells a missing type from one with an empty scale. The scale is copied out inside the
// guard, because the map may be replaced and freed once the lock is gone.
std::pair<std::string, bool> Config::TypelenScaleValue(std::string_view type) const {
  const SettingRow& r = RowOf(Setting::TypelenScale);
  const Config* o = Owner(r);
  return ReadGuarded(o, o->multex_, [&] {
    const auto& scales = o->scales_[r.slot]->scales;
    auto it = scales.find(type);
    if (it == scales.end()) return std::pair<std::string, bool>("", false);
    return std::pair<std::string, bool>(it->second, true);
  });
}

}  // namespace quorin::common::config
