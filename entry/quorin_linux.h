// The C-side translation cache behind TransferSQL.
//
// Partitions are chained hash tables with a byte budget and a recency list.
// A hit takes no lock and writes no shared word: it walks the chain inside a
// ReadGuard, and an evicted entry is freed only once no reader can hold it.
// A miss takes its partition's mutex, kept while the translation runs, so one
// statement is translated once. Recency is sampled per thread: every
// lru_move_threshold-th hit of a thread moves the entry it hit to the head,
// when the partition's mutex is free. Partition and bucket are neighbouring
// bit ranges of one MurmurHash3 of the key.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin::entry {

inline constexpr uint32_t kCacheHashSeed = 44;
inline constexpr size_t max_hash_key_len = 32767;
inline constexpr int64_t kMaxPartitions = 1024;
inline constexpr int64_t kMaxBuckets = int64_t{1} << 20;

uint32_t quorin_MurmurHash3_x86_32(const void* key, size_t len, uint32_t seed);
// n <= 0 gives 1; above 2^30 - 1 gives 2^30; else the least power of two >= n.
int64_t quorin_transform_cache_next_power_of_two(int64_t n);
// A whole base-10 number (leading white space and a sign allowed) in
// 1..2147483647, else fallback. A null text gives fallback.
int64_t CacheEnvNumber(const char* text, int64_t fallback);

struct CacheSettings {
  bool enabled = true;
  int64_t buckets = 1024;      // per partition, a power of two
  int64_t maxSize = 31457280;  // bytes per partition
  int64_t lruMoveThreshold = 10000;
  int64_t partitions = 128;  // a power of two
};
// The settings from the quorin_cache_* variables read through getenv.
CacheSettings CacheSettingsFromEnv(const char* (*getenv)(const char*));

// Whether marker occurs inside a block or line comment of text (string
// literals are skipped), matched case-sensitively.
bool MarkerInComment(std::string_view text, std::string_view marker);

// Fields other than next, lru_next, lru_prev and linked never change once the
// entry is in its chain.
struct QuorinTransformCacheEntry {
  char* key;
  void* value;
  size_t size;
  size_t value_size;
  size_t key_len;
  uint64_t generation;  // settings generation the translation was made under
  uint32_t hash;
  std::atomic<QuorinTransformCacheEntry*> next;
  // Under the partition's lock.
  QuorinTransformCacheEntry* lru_next;
  QuorinTransformCacheEntry* lru_prev;
  bool linked;  // still in its chain and the recency list
};

// The recency list of a partition, under the partition's lock.
struct QuorinTransformCacheLRU {
  QuorinTransformCacheEntry* head = nullptr;
  QuorinTransformCacheEntry* tail = nullptr;
  int lru_move_threshold = 0;
};

struct QuorinTransformCache {
  QuorinTransformCacheLRU lru;
  std::atomic<QuorinTransformCacheEntry*>* buckets = nullptr;
  size_t bucket_count = 0;
  size_t max_size = 0;
  size_t current_size = 0;
  // Writers only: misses (with their translation), evictions, recency moves.
  pthread_mutex_t lock;
};

// The translation a miss runs: TransformSQL's contract; dontCache receives
// the answer's wish not to be cached.
using CacheTranslateFn = int (*)(int source, int target, const char* sql, char* out, int outLen,
                                 const char* json, bool* dontCache);

// One set of partitions. The library has one (ProcessTransformCache); tests make their own.
class TransformCacheSet {
 public:
  TransformCacheSet(const CacheSettings& settings, CacheTranslateFn translate);
  ~TransformCacheSet();
  TransformCacheSet(const TransformCacheSet&) = delete;
  TransformCacheSet& operator=(const TransformCacheSet&) = delete;

  // TransferSQL: pass-through markers, then the cache, then translate.
  // skipFlag is the front end's pass-through switch.
  int Transfer(int source, int target, const char* sql, char* out, int outLen, const char* json,
               bool skipFlag);

  bool enabled() const { return enabled_; }
  size_t partition_count() const { return partition_count_; }
  size_t bucket_count() const { return bucket_count_; }
  // Entries and charged bytes of all partitions (takes each lock; for tests).
  size_t EntryCount() const;
  size_t CurrentSize() const;
  // Whether key (e.g. "(11_3)select 1") is cached under the current generation.
  bool Contains(std::string_view key) const;

 private:
  QuorinTransformCache* PartitionOf(uint32_t m) const;

  bool enabled_ = false;
  CacheTranslateFn translate_;
  QuorinTransformCache** partitions_ = nullptr;
  size_t partition_count_ = 0;
  size_t bucket_count_ = 0;
  uint32_t partition_index_mask_right_bits_ = 0;
  uint32_t partition_index_mask_ = 0;
};

// The process's cache, set up once from the environment.
TransformCacheSet& ProcessTransformCache();

}  // namespace quorin::entry
