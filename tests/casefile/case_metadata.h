// The metadata a case carries ("-- metadata"), loaded into the library's
// registry for one target while the case runs and emptied after it.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../quorin_loader.h"
#include "casefile.h"

namespace casefile {

// The schema every case's metadata is loaded into.
inline constexpr const char* kCaseMetadataSchema = "quorin_cases";

// What an empty list of records loads: a load that finds no table fails, so
// one table that no case reads stands for none.
inline constexpr const char* kCaseNoTables =
    R"([{"schemaName":"quorin_cases","tableName":"quorin_no_table","columnName":"c",)"
    R"("dataType":"int","isNullable":"YES"}])";

class CaseMetadata {
 public:
  // Loads c's metadata for the target dialect when it has some for it.
  CaseMetadata(const QuorinApi& api, const Case& c, const std::string& target)
      : api_(api), target_(target) {
    const auto& named = c.metadataTargets;
    if (c.metadata &&
        (named.empty() || std::find(named.begin(), named.end(), target) != named.end())) {
      loaded_ = true;
      error_ = load(*c.metadata);
    }
  }
  // Leaves the schema without the case's tables, so that later cases see none.
  ~CaseMetadata() {
    if (loaded_) (void)load(kCaseNoTables);
  }
  CaseMetadata(const CaseMetadata&) = delete;
  CaseMetadata& operator=(const CaseMetadata&) = delete;

  // The library's answer when the load failed, else empty.
  const std::string& error() const { return error_; }

 private:
  std::string load(std::string records) {
    if (records.find_first_not_of("[] \t\n") == std::string::npos) records = kCaseNoTables;
    std::string path =
        (std::filesystem::temp_directory_path() / "quorin-case-meta-XXXXXX").string();
    int fd = ::mkstemp(path.data());  // owner-only, as the loader requires
    if (fd < 0) return "cannot create " + path;
    bool written =
        ::write(fd, records.data(), records.size()) == static_cast<ssize_t>(records.size());
    ::close(fd);
    std::string answer;
    if (written) {
      std::string in = std::string(R"({"targetDialect":")") + target_ + R"(","schemas":")" +
                       kCaseMetadataSchema + R"(","metaDataFilePath":")" + path + "\"}";
      answer = Take(api_, api_.QuorinInitTableColumnMetas(in.data()));
    }
    std::filesystem::remove(path);
    if (!written) return "cannot write " + path;
    return answer.find(R"("state":"00000")") == std::string::npos ? answer : "";
  }

  const QuorinApi& api_;
  std::string target_;
  bool loaded_ = false;
  std::string error_;
};

}  // namespace casefile
