#include "entry/quorin_linux.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/config/generation.h"
#include "common/config/reclaim.h"
#include "entry/main.h"

namespace quorin::entry {

namespace {

constexpr size_t kEntryOverhead = 66;
constexpr size_t kMarkerWindow = 32;

uint32_t rotl32(uint32_t x, int r) { return (x << r) | (x >> (32 - r)); }

uint32_t fmix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6b;
  h ^= h >> 13;
  h *= 0xc2b2ae35;
  h ^= h >> 16;
  return h;
}

uint32_t quorin_transform_cache_hash_function(std::string_view key) {
  uint32_t h = quorin_MurmurHash3_x86_32(key.data(), key.size(), kCacheHashSeed);
  return h ^ (h >> 16);
}

// Writes n in decimal at out (room for 11 characters); returns the end.
char* quorin_transform_cache_itoa(char* out, int n) { return std::to_chars(out, out + 11, n).ptr; }

// Moves e to the LRU head (under the partition's lock).
void lru_move(QuorinTransformCacheLRU& lru, QuorinTransformCacheEntry* e) {
  if (lru.head == e) return;
  if (e->lru_prev != nullptr || e->lru_next != nullptr || lru.tail == e) {
    if (e->lru_prev) e->lru_prev->lru_next = e->lru_next;
    if (e->lru_next) e->lru_next->lru_prev = e->lru_prev;
    if (lru.tail == e) lru.tail = e->lru_prev;
  }
  e->lru_prev = nullptr;
  e->lru_next = lru.head;
  if (lru.head) lru.head->lru_prev = e;
  lru.head = e;
  if (lru.tail == nullptr) lru.tail = e;
}

// Hits of this thread since it last moved an entry.
thread_local int hitsSinceMove = 0;

// A hit's recency, sampled: only every lru_move_threshold-th hit of a thread
// writes anything, and it skips the move when the partition is busy.
void quorin_transform_cache_lru_access(QuorinTransformCache& p, QuorinTransformCacheEntry* e) {
  if (++hitsSinceMove <= p.lru.lru_move_threshold) return;
  hitsSinceMove = 0;
  if (pthread_mutex_trylock(&p.lock) != 0) return;
  if (e->linked) lru_move(p.lru, e);
  pthread_mutex_unlock(&p.lock);
}

void free_entry(QuorinTransformCacheEntry* e) {
  std::free(e->key);
  std::free(e->value);
  e->~QuorinTransformCacheEntry();
  std::free(e);
}

// Inside a ReadGuard or under the partition's lock.
QuorinTransformCacheEntry* quorin_transform_cache_get(const QuorinTransformCache& p, uint32_t m,
                                                      std::string_view key, uint64_t generation) {
  for (QuorinTransformCacheEntry* e =
           p.buckets[m & (p.bucket_count - 1)].load(std::memory_order_acquire);
       e; e = e->next.load(std::memory_order_acquire)) {
    if (e->hash == m && e->generation == generation && e->key_len == key.size() &&
        std::memcmp(e->key, key.data(), key.size()) == 0) {
      return e;
    }
  }
  return nullptr;
}

// Under the partition's lock: drops LRU tail entries while the partition is
// over budget. A reader may still be on a dropped entry: it is freed once no
// reader can hold it.
void quorin_transform_cache_lru_evict(QuorinTransformCache& p) {
  while (p.current_size > p.max_size) {
    QuorinTransformCacheEntry* victim = p.lru.tail;
    if (victim == nullptr) return;
    p.lru.tail = victim->lru_prev;
    if (p.lru.tail)
      p.lru.tail->lru_next = nullptr;
    else
      p.lru.head = nullptr;
    std::atomic<QuorinTransformCacheEntry*>* link = &p.buckets[victim->hash & (p.bucket_count - 1)];
    for (QuorinTransformCacheEntry* cur = link->load(std::memory_order_relaxed);
         cur != nullptr && cur != victim; cur = link->load(std::memory_order_relaxed)) {
      link = &cur->next;
    }
    if (link->load(std::memory_order_relaxed) == victim) {
      link->store(victim->next.load(std::memory_order_relaxed), std::memory_order_release);
    }
    victim->linked = false;
    p.current_size -= victim->size;
    common::config::Retire(victim,
                           [](void* e) { free_entry(static_cast<QuorinTransformCacheEntry*>(e)); });
  }
}

// Under the partition's lock: caches a copy of key and of the translation in out.
void quorin_transform_cache_put(QuorinTransformCache& p, uint32_t m, std::string_view key,
                                uint64_t generation, const char* out) {
  void* raw = std::malloc(sizeof(QuorinTransformCacheEntry));
  if (raw == nullptr) {
    std::fputs("malloc for QuorinTransformCacheEntry structure failed!\n", stderr);
    return;
  }
  auto* e = new (raw) QuorinTransformCacheEntry{};
  e->key = static_cast<char*>(std::malloc(key.size() + 1));
  if (e->key == nullptr) {
    std::fputs("malloc for new QuorinTransformCacheEntry key memory failed!\n", stderr);
    free_entry(e);
    return;
  }
  std::memcpy(e->key, key.data(), key.size());
  e->key[key.size()] = '\0';
  const size_t len = std::strlen(out);
  e->value = std::malloc(len + 1);
  if (e->value == nullptr) {
    std::fputs("malloc for new QuorinTransformCacheEntry value memory failed!\n", stderr);
    free_entry(e);
    return;
  }
  std::memcpy(e->value, out, len + 1);
  e->value_size = len + 1;
  e->size = key.size() + len + kEntryOverhead;
  e->key_len = key.size();
  e->generation = generation;
  e->hash = m;
  e->linked = true;
  std::atomic<QuorinTransformCacheEntry*>& head = p.buckets[m & (p.bucket_count - 1)];
  e->next.store(head.load(std::memory_order_relaxed), std::memory_order_relaxed);
  head.store(e, std::memory_order_release);  // readers see the entry whole
  p.current_size += e->size;
  lru_move(p.lru, e);
  quorin_transform_cache_lru_evict(p);
}

QuorinTransformCache* create_quorin_transform_cache(size_t buckets, size_t maxSize, int threshold) {
  void* raw = std::malloc(sizeof(QuorinTransformCache));
  if (raw == nullptr) return nullptr;
  auto* p = new (raw) QuorinTransformCache{};
  p->buckets = new (std::nothrow) std::atomic<QuorinTransformCacheEntry*>[buckets]();
  if (p->buckets == nullptr) {
    p->~QuorinTransformCache();
    std::free(p);
    return nullptr;
  }
  p->bucket_count = buckets;
  p->max_size = maxSize;
  p->lru.lru_move_threshold = threshold;
  pthread_mutex_init(&p->lock, nullptr);
  return p;
}

// No reader may use the partition any more.
void destroy_quorin_transform_cache(QuorinTransformCache* p) {
  for (size_t b = 0; b < p->bucket_count; ++b) {
    for (QuorinTransformCacheEntry* e = p->buckets[b].load(std::memory_order_relaxed); e;) {
      QuorinTransformCacheEntry* next = e->next.load(std::memory_order_relaxed);
      free_entry(e);
      e = next;
    }
  }
  delete[] p->buckets;
  pthread_mutex_destroy(&p->lock);
  p->~QuorinTransformCache();
  std::free(p);
}

// The answer of a pass-through: the source SQL itself.
int PassThrough(const char* sql, char* out, int outLen) {
  const size_t n = std::strlen(sql) + 1;
  if (outLen < 0 || static_cast<size_t>(outLen) < n || out == nullptr) {
    return n > INT32_MAX ? -1 : static_cast<int>(n);
  }
  std::memcpy(out, sql, n);
  return 0;
}

int ServeHit(const QuorinTransformCacheEntry* e, char* out, int outLen) {
  if (outLen < 0 || static_cast<size_t>(outLen) < e->value_size || out == nullptr) {
    return static_cast<int>(e->value_size);
  }
  std::memcpy(out, e->value, e->value_size);
  return 0;
}

}  // namespace

uint32_t quorin_MurmurHash3_x86_32(const void* key, size_t len, uint32_t seed) {
  const auto* data = static_cast<const uint8_t*>(key);
  const size_t nblocks = len / 4;
  uint32_t h1 = seed;
  constexpr uint32_t c1 = 0xcc9e2d51;
  constexpr uint32_t c2 = 0x1b873593;
  for (size_t i = 0; i < nblocks; ++i) {
    const uint8_t* b = data + i * 4;
    uint32_t k1 =
        uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
    k1 *= c1;
    k1 = rotl32(k1, 15);
    k1 *= c2;
    h1 ^= k1;
    h1 = rotl32(h1, 13);
    h1 = h1 * 5 + 0xe6546b64;
  }
  const uint8_t* tail = data + nblocks * 4;
  uint32_t k1 = 0;
  switch (len & 3) {
    case 3:
      k1 ^= uint32_t{tail[2]} << 16;
      [[fallthrough]];
    case 2:
      k1 ^= uint32_t{tail[1]} << 8;
      [[fallthrough]];
    case 1:
      k1 ^= tail[0];
      k1 *= c1;
      k1 = rotl32(k1, 15);
      k1 *= c2;
      h1 ^= k1;
  }
  h1 ^= static_cast<uint32_t>(len);
  return fmix32(h1);
}

int64_t quorin_transform_cache_next_power_of_two(int64_t n) {
  if (n <= 0) return 1;
  if (n > (int64_t{1} << 30) - 1) return int64_t{1} << 30;
  int64_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

int64_t CacheEnvNumber(const char* text, int64_t fallback) {
  if (text == nullptr) return fallback;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const char* s = p;
  if (*s == '+' || *s == '-') ++s;
  if (*s < '0' || *s > '9') return fallback;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(p, &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0') return fallback;
  if (v < 1 || v > 2147483647) return fallback;
  return v;
}

CacheSettings CacheSettingsFromEnv(const char* (*getenv)(const char*)) {
  CacheSettings s;
  const char* enable = getenv("quorin_cache_enable");
  s.enabled = !(enable != nullptr && std::strcmp(enable, "false") == 0);
  s.buckets = std::min(quorin_transform_cache_next_power_of_two(
                           CacheEnvNumber(getenv("quorin_cache_buckets"), 1024)),
                       kMaxBuckets);
  s.maxSize = CacheEnvNumber(getenv("quorin_cache_max_size_bytes_per_partition"), 31457280);
  s.lruMoveThreshold = CacheEnvNumber(getenv("quorin_cache_lru_move_threshold"), 10000);
  s.partitions = std::min(quorin_transform_cache_next_power_of_two(
                              CacheEnvNumber(getenv("quorin_cache_partition_count"), 128)),
                          kMaxPartitions);
  return s;
}

bool MarkerInComment(std::string_view text, std::string_view marker) {
  if (text.find(marker) == std::string_view::npos) return false;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\'') {
      size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return false;
      i = close + 1;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t close = text.find("*/", i + 2);
      std::string_view body =
          text.substr(i + 2, close == std::string_view::npos ? text.npos : close - i - 2);
      if (body.find(marker) != std::string_view::npos) return true;
      if (close == std::string_view::npos) return false;
      i = close + 2;
    } else if (text.compare(i, 2, "--") == 0) {
      size_t close = text.find('\n', i + 2);
      std::string_view body =
          text.substr(i + 2, close == std::string_view::npos ? text.npos : close - i - 2);
      if (body.find(marker) != std::string_view::npos) return true;
      if (close == std::string_view::npos) return false;
      i = close + 1;
    } else {
      ++i;
    }
  }
  return false;
}

TransformCacheSet::TransformCacheSet(const CacheSettings& s, CacheTranslateFn translate)
    : translate_(translate) {
  if (!s.enabled) return;
  partition_count_ = static_cast<size_t>(s.partitions);
  bucket_count_ = static_cast<size_t>(s.buckets);
  partition_index_mask_right_bits_ = static_cast<uint32_t>(__builtin_ctzll(bucket_count_));
  partition_index_mask_ = static_cast<uint32_t>(
      (static_cast<uint64_t>(partition_count_ - 1) << partition_index_mask_right_bits_) &
      0xffffffffu);
  partitions_ = static_cast<QuorinTransformCache**>(
      std::calloc(partition_count_, sizeof(QuorinTransformCache*)));
  if (partitions_ == nullptr) return;
  for (size_t i = 0; i < partition_count_; ++i) {
    partitions_[i] = create_quorin_transform_cache(bucket_count_, static_cast<size_t>(s.maxSize),
                                                   static_cast<int>(s.lruMoveThreshold));
    if (partitions_[i] == nullptr) {
      // Without every partition the cache stays off.
      std::fputs("quorin cache: out of memory, cache disabled\n", stderr);
      for (size_t j = 0; j < i; ++j) destroy_quorin_transform_cache(partitions_[j]);
      std::free(partitions_);
      partitions_ = nullptr;
      return;
    }
  }
  enabled_ = true;
}

TransformCacheSet::~TransformCacheSet() {
  if (partitions_ == nullptr) return;
  for (size_t i = 0; i < partition_count_; ++i) destroy_quorin_transform_cache(partitions_[i]);
  std::free(partitions_);
}

QuorinTransformCache* TransformCacheSet::PartitionOf(uint32_t m) const {
  return partitions_[(m & partition_index_mask_) >> partition_index_mask_right_bits_];
}

int TransformCacheSet::Transfer(int source, int target, const char* sql, char* out, int outLen,
                                const char* json, bool skipFlag) {
  if (sql == nullptr) sql = "";
  if (!enabled_) return translate_(source, target, sql, out, outLen, json, nullptr);

  const std::string_view text(sql);
  const std::string_view head = text.substr(0, kMarkerWindow);
  if (!MarkerInComment(head, "noskiptransform") &&
      (skipFlag || MarkerInComment(head, "skiptransform"))) {
    return PassThrough(sql, out, outLen);
  }

  char prefix[32];
  char* end = prefix;
  *end++ = '(';
  end = quorin_transform_cache_itoa(end, source);
  *end++ = '_';
  end = quorin_transform_cache_itoa(end, target);
  *end++ = ')';
  const size_t prefixLen = static_cast<size_t>(end - prefix);
  if (prefixLen + text.size() > max_hash_key_len) {
    // Too long to cache: translate directly.
    return translate_(source, target, sql, out, outLen, json, nullptr);
  }
  // Short keys are built on the stack.
  char small[512];
  std::string large;
  char* k = small;
  if (prefixLen + text.size() > sizeof(small)) {
    large.resize(prefixLen + text.size());
    k = large.data();
  }
  std::memcpy(k, prefix, prefixLen);
  std::memcpy(k + prefixLen, text.data(), text.size());
  const std::string_view key(k, prefixLen + text.size());
  // Read before translating: a setting change during the translation retires this entry.
  const uint64_t generation = common::config::SettingsGeneration();
  const uint32_t m = quorin_transform_cache_hash_function(key);
  QuorinTransformCache& p = *PartitionOf(m);

  {
    common::config::ReadGuard guard;
    if (QuorinTransformCacheEntry* e = quorin_transform_cache_get(p, m, key, generation)) {
      quorin_transform_cache_lru_access(p, e);
      return ServeHit(e, out, outLen);
    }
  }

  pthread_mutex_lock(&p.lock);
  if (QuorinTransformCacheEntry* e = quorin_transform_cache_get(p, m, key, generation)) {
    int rc = ServeHit(e, out, outLen);
    pthread_mutex_unlock(&p.lock);
    return rc;
  }
  bool dontCache = false;
  int rc = translate_(source, target, sql, out, outLen, json, &dontCache);
  if (rc == 0 && !dontCache) quorin_transform_cache_put(p, m, key, generation, out);
  pthread_mutex_unlock(&p.lock);
  return rc;
}

size_t TransformCacheSet::EntryCount() const {
  size_t n = 0;
  for (size_t i = 0; enabled_ && i < partition_count_; ++i) {
    QuorinTransformCache& p = *partitions_[i];
    pthread_mutex_lock(&p.lock);
    for (size_t b = 0; b < p.bucket_count; ++b)
      for (auto* e = p.buckets[b].load(std::memory_order_relaxed); e;
           e = e->next.load(std::memory_order_relaxed))
        ++n;
    pthread_mutex_unlock(&p.lock);
  }
  return n;
}

size_t TransformCacheSet::CurrentSize() const {
  size_t n = 0;
  for (size_t i = 0; enabled_ && i < partition_count_; ++i) {
    QuorinTransformCache& p = *partitions_[i];
    pthread_mutex_lock(&p.lock);
    n += p.current_size;
    pthread_mutex_unlock(&p.lock);
  }
  return n;
}

bool TransformCacheSet::Contains(std::string_view key) const {
  if (!enabled_) return false;
  const uint32_t m = quorin_transform_cache_hash_function(key);
  QuorinTransformCache& p = *PartitionOf(m);
  pthread_mutex_lock(&p.lock);
  bool found =
      quorin_transform_cache_get(p, m, key, common::config::SettingsGeneration()) != nullptr;
  pthread_mutex_unlock(&p.lock);
  return found;
}

namespace {

TransformCacheSet* g_quorin_transform_caches = nullptr;
pthread_once_t g_quorin_transform_cache_init_once = PTHREAD_ONCE_INIT;

const char* SystemGetenv(const char* name) { return std::getenv(name); }

// A miss: TransformSQL with its start-up guard, telling whether the answer may be cached.
int TranslateForCache(int source, int target, const char* sql, char* out, int outLen,
                      const char* json, bool* dontCache) {
  try {
    if (!StartupFailure().empty()) return -1;
    return TransformSQLImpl(source, target, sql, out, outLen, json == nullptr ? "" : json,
                            dontCache);
  } catch (...) {
    return -1;
  }
}

void init_g_quorin_transform_cache() {
  // Lives until the process ends.
  g_quorin_transform_caches =
      new TransformCacheSet(CacheSettingsFromEnv(SystemGetenv), TranslateForCache);
}

}  // namespace

TransformCacheSet& ProcessTransformCache() {
  pthread_once(&g_quorin_transform_cache_init_once, init_g_quorin_transform_cache);
  return *g_quorin_transform_caches;
}

}  // namespace quorin::entry
