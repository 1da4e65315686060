/*
 * Turns list-like configuration strings into the lookup maps that the rest of the program reads.
 * Each build function parses one string and returns a value, and the matching init function takes
 * the string from the configuration and installs the result in a shared holder. Malformed pieces
 * of the structured settings are logged and skipped, so one bad entry does not cost the others.
 * Two settings go further: the schema list is written back into the configuration, and the
 * upper-case columns also produce an SQL script and can stop start-up until a switch confirms it.
 */
#include "entry/trans/meta.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "common/cistr.h"
#include "common/config/values.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/log/rolling_file.h"
#include "common/log/safe_file.h"
#include "common/rewrite/metas_base.h"
#include "entry/trans/init.h"

namespace quorin::entry::trans {

namespace cfgv = common::config;
namespace errs = common::errors;
namespace log = common::log;
using cfgv::SplitAll;
using cfgv::TrimSpace;

namespace {

// Rebuilds holder from text unless its map was built from that text.
template <class Map, class Build>
void rebuild(common::DerivedMap<Map>& holder, const std::string& text, Build build) {
  // An unchanged text keeps the installed map, which also avoids logging the same malformed pieces
  // again. The text is stored with the map below so that the next call can compare it.
  if (holder.BuiltFrom(text)) return;
  holder.Install(build(text), text);
}

// Writes {a, b} as "map[a:true b:true]" and an empty set as "map[]". The set is ordered, so equal
// sets give equal text.
void appendSet(std::string& out, const std::set<std::string, std::less<>>& s) {
  out += "map[";
  bool first = true;
  for (const std::string& v : s) {
    if (!first) out += ' ';
    first = false;
    out += v;
    out += ":true";
  }
  out += ']';
}

// Takes the error number as an argument, because errno may change while the message is being put
// together.
quorin::Error systemError(std::string_view op, const std::string& path, int err) {
  return errs::New(std::string(op) + " " + path + ": " + std::strerror(err));
}

// Writes text to path (created or truncated, owner only; never through a
// link or into anything but a regular file of ours).
quorin::Error writeFile(const std::string& path, std::string_view text) {
  Result<int> opened = common::log::CreatePrivateFile(path);
  // The error from opening is passed on as it is, without the operation and path that systemError
  // adds.
  if (!opened) return opened.error();
  const int fd = *opened;
  size_t done = 0;
  while (done < text.size()) {
    // write may accept fewer bytes than asked, so each round continues at done until the whole
    // text is out.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted call has written nothing, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close, which may overwrite errno.
      int e = errno;
      ::close(fd);
      return systemError("write", path, e);
    }
    done += static_cast<size_t>(n);
  }
  // A file system may report a failed write only at close, so success is not returned before this
  // check.
  if (::close(fd) != 0) return systemError("close", path, errno);
  return {};
}

}  // namespace

// Keywords are stored in lower case, so "Level,LEVEL" gives the single entry "level". A blank
// value gives an empty set.
common::KeywordSet buildKeywordDoubleQuotesMap(std::string_view value) {
  common::KeywordSet set;
  if (TrimSpace(value).empty()) return set;
  for (std::string_view piece : SplitAll(value, ",")) {
    if (TrimSpace(piece).empty()) continue;
    set.insert(common::ToLower(piece));
  }
  return set;
}

// Tables are separated by ';' and columns by ',', each with an optional precision.
// "T1:Created:3,updated" gives t1 the columns created with 3 and updated with 0.
common::OnUpdateColumns buildOnUpdateColumnMap(std::string_view value) {
  common::OnUpdateColumns out;
  if (TrimSpace(value).empty()) return out;
  for (std::string_view piece : SplitAll(value, ";")) {
    if (TrimSpace(piece).empty()) continue;
    size_t colon = piece.find(':');
    if (colon == std::string_view::npos) {
      log::Warn("配置项[quorin.on.update.currentimestamp.columns]对应值值为[" + std::string(piece) +
                "]格式不正确,请参考参数说明");
      continue;
    }
    std::string_view table = piece.substr(0, colon);
    std::map<std::string, int64_t, std::less<>> columns;
    for (std::string_view entry : SplitAll(piece.substr(colon + 1), ",")) {
      if (TrimSpace(entry).empty()) continue;
      std::vector<std::string_view> parts = SplitAll(entry, ":");
      int64_t precision = 0;
      // ParseInt64 runs only when there are exactly two parts, and then it also fills precision. A
      // bad entry is left out while the table's other columns are kept.
      if (parts.size() > 2 || (parts.size() == 2 && !cfgv::ParseInt64(parts[1], precision))) {
        log::Errorf(
            "配置项[quorin.on.update.currentimestamp.columns]中表[%s]的字段信息值[%s]格式不正确，"
            "请参考参数说明, 忽略处理",
            table, entry);
        continue;
      }
      columns.insert_or_assign(common::ToLower(parts[0]), precision);
    }
    // A table named twice keeps only the columns of its last piece; they are not merged.
    out.insert_or_assign(common::ToLower(table), std::move(columns));
  }
  return out;
}

// Maps each table to one column, cutting at the first ':'. Names are trimmed but keep their case,
// and a later piece for the same table replaces the earlier one.
common::AutoIncrementColumns buildAutoIncrementColumnMap(std::string_view value) {
  common::AutoIncrementColumns out;
  if (TrimSpace(value).empty()) return out;
  for (std::string_view piece : SplitAll(value, ";")) {
    if (TrimSpace(piece).empty()) continue;
    size_t colon = piece.find(':');
    if (colon == std::string_view::npos) {
      log::Warn("配置项[quorin.auto.increment.column] 对应值[" + std::string(piece) +
                "] 格式不正确,请参考参数说明");
      continue;
    }
    out.insert_or_assign(std::string(TrimSpace(piece.substr(0, colon))),
                         std::string(TrimSpace(piece.substr(colon + 1))));
  }
  return out;
}

std::string buildTableColumnMetadataSchemas(std::string_view value) {
  if (TrimSpace(value).empty()) return "";
  std::string out;
  // The context writes into out through the pointer, so out must stay in place while ctx is in
  // use.
  common::format::RestoreCtx ctx =
      common::format::NewRestoreCtx(common::format::DefaultRestoreFlags, &out);
  for (std::string_view piece : SplitAll(value, ",")) {
    if (!out.empty()) out += ',';
    // A piece quoted by an earlier write is kept, so rewriting the list is idempotent.
    if (common::rewrite::IsQuotedSchema(TrimSpace(piece))) {
      out += piece;
    } else {
      ctx.WriteQuoted(piece, '\'');
    }
  }
  return out;
}

common::ReplaceDatatypeColumns buildTableColumnReplaceDatatypeMap(std::string_view value) {
  common::ReplaceDatatypeColumns out;
  value = TrimSpace(value);
  if (value.empty()) return out;
  for (std::string_view piece : SplitAll(value, ";")) {
    piece = TrimSpace(piece);
    if (piece.empty()) continue;
    std::vector<std::string_view> parts = SplitAll(piece, ":");
    // Exactly three parts are required, so a type that itself contains ':' is rejected along with
    // the piece.
    if (parts.size() != 3) {
      log::Errorf(
          "配置项[quorin.table.column.replace.datatype]值[%s]格式不正确，需符合'表名:列名:类型'"
          "格式",
          piece);
      continue;
    }
    std::string_view table = TrimSpace(parts[0]);
    std::string_view column = TrimSpace(parts[1]);
    std::string_view type = TrimSpace(parts[2]);
    if (table.empty() || column.empty() || type.empty()) {
      log::Errorf("配置项[quorin.table.column.replace.datatype]值[%s]包含空项，忽略处理", piece);
      continue;
    }
    // Pieces for the same table are merged: "t:a:int;t:b:text" gives t both columns. If a column
    // repeats, its last type wins.
    auto it = out.find(table);
    if (it == out.end()) it = out.try_emplace(std::string(table)).first;
    it->second.insert_or_assign(std::string(column), std::string(type));
  }
  return out;
}

common::TableColumnSets buildNullTableColumnsMap(std::string_view value) {
  common::TableColumnSets out;
  value = TrimSpace(value);
  if (value.empty()) return out;
  for (std::string_view piece : SplitAll(value, ";")) {
    piece = TrimSpace(piece);
    if (piece.empty()) continue;
    std::vector<std::string_view> parts = SplitAll(piece, ":");
    if (parts.size() != 2) {
      log::Error("配置项[quorin.null.table.columns] 对应值[" + std::string(piece) +
                 "] 格式不正确,请参考参数说明");
      continue;
    }
    std::set<std::string, std::less<>> columns;
    for (std::string_view column : SplitAll(parts[1], ",")) {
      column = TrimSpace(column);
      if (!column.empty()) columns.emplace(column);
    }
    // A table whose column list holds only blanks gets no entry, and it does not replace an
    // earlier entry for that table.
    if (!columns.empty())
      out.insert_or_assign(std::string(TrimSpace(parts[0])), std::move(columns));
  }
  // The check avoids building the text when debug output is off.
  if (log::IsDebugEnabled()) {
    log::Debugf("属性[common.NullTableColumnsMap]配置信息为: %s", FormatColumnSets(out));
  }
  return out;
}

// Produces the map and the index script in one pass. Map names are in lower case for lookup, while
// the script keeps the spelling of the setting.
UpperCaseColumns buildTableColumnUpperCaseMap(std::string_view value) {
  UpperCaseColumns out;
  if (TrimSpace(value).empty()) return out;
  for (std::string_view piece : SplitAll(value, ";")) {
    piece = TrimSpace(piece);
    if (piece.empty()) continue;
    std::vector<std::string_view> parts = SplitAll(piece, ":");
    if (parts.size() != 2 || TrimSpace(parts[0]).empty() || TrimSpace(parts[1]).empty()) {
      log::Error("配置项[quorin.table.column.upper.case]对应值:[" + std::string(piece) +
                 "]格式不正确,请参考参数说明");
      continue;
    }
    std::string_view table = TrimSpace(parts[0]);
    std::string key = common::ToLower(table);
    auto it = out.map.find(key);
    if (it == out.map.end()) it = out.map.try_emplace(std::move(key)).first;
    for (std::string_view column : SplitAll(parts[1], ",")) {
      column = TrimSpace(column);
      if (column.empty()) continue;
      // A column already present adds no second statement, so "Emp:Name,NAME" yields one index,
      // spelled as in the first occurrence.
      if (!it->second.insert(common::ToLower(column)).second) continue;
      out.script.append("CREATE INDEX idx_")
          .append(table)
          .append("_upper_")
          .append(column)
          .append(" ON ")
          .append(table)
          .append("(upper(")
          .append(column)
          .append("));\n");
    }
  }
  return out;
}

// Gives text such as "map[t:map[a:true b:true]]", with tables and columns in sorted order.
std::string FormatColumnSets(const common::TableColumnSets& m) {
  std::string out = "map[";
  bool first = true;
  for (const auto& [table, columns] : m) {
    if (!first) out += ' ';
    first = false;
    out += table;
    out += ':';
    appendSet(out, columns);
  }
  out += ']';
  return out;
}

void initKeywordDoubleQuotesMap(common::config::Config& cfg) {
  // The lambda is needed because the holder stores a KeywordQuoteSet, not the plain set that the
  // build function returns.
  rebuild(common::KeywordDoubleQuotesMap, cfg.KeywordDoublequotesStr(), [](std::string_view v) {
    return common::KeywordQuoteSet(buildKeywordDoubleQuotesMap(v));
  });
}

void initOnUpdateColumnMap(common::config::Config& cfg) {
  rebuild(common::OnUpdateColumnMap, cfg.OnUpdateCurrentimestampColumns(), buildOnUpdateColumnMap);
}

void initAutoIncrementColumnMap(common::config::Config& cfg) {
  rebuild(common::AutoIncrementColumnMap, cfg.AutoIncrementColumn(), buildAutoIncrementColumnMap);
}

// Changes the setting itself instead of installing a map. It may run repeatedly because pieces
// that are already quoted are kept, and a rejected value is only logged.
void initTableColumnMetadataSchemas(common::config::Config& cfg) {
  Status st = cfg.SetTableColumnMetadataSchemas(
      buildTableColumnMetadataSchemas(cfg.TableColumnMetadataSchemas()));
  if (!st.ok()) log::Error(st.error().Text());
}

void initTableColumnReplaceDatatypeMap(common::config::Config& cfg) {
  rebuild(common::TableColumnReplaceDatatypeMap, cfg.TableColumnReplaceDatatype(),
          buildTableColumnReplaceDatatypeMap);
}

void initNullTableColumnsMap(common::config::Config& cfg) {
  rebuild(common::NullTableColumnsMap, cfg.NullTableColumns(), buildNullTableColumnsMap);
}

// Returns an error while the indexes are unconfirmed, which makes start-up fail. With a non-blank
// value, every call writes create_index.sql anew, so changes made to it by hand are lost.
Status initTableColumnUpperCaseMap(common::config::Config& cfg, const std::string& confPath) {
  std::string value = cfg.TableColumnUpperCase();
  if (TrimSpace(value).empty()) {
    // Installs an empty map so that columns from an earlier setting do not remain. No script is
    // written and the switch is not consulted.
    common::TableColumnUpperCaseMap.Install(common::TableColumnSets{}, value);
    return {};
  }
  // The file and the confirmation switch are checked at every rebuild.
  UpperCaseColumns built = buildTableColumnUpperCaseMap(value);
  const bool debug = log::IsDebugEnabled();
  // Formatted now because the map is moved away on the next line.
  std::string debugLine = debug ? FormatColumnSets(built.map) : std::string();
  // Installed before the switch is checked, so the map is in place even when this function returns
  // an error.
  common::TableColumnUpperCaseMap.Install(std::move(built.map), value);

  struct stat st;
  // Only a missing directory is created here. If stat fails for another reason, the write below
  // meets the problem and logs it.
  if (::stat(confPath.c_str(), &st) != 0 && errno == ENOENT) {
    if (int e = common::log::MakeDirs(confPath, 0755); e != 0) {
      log::Error("创建" + confPath + "目录失败：", {log::Err(systemError("mkdir", confPath, e))});
    }
  }
  std::string file = JoinPath(confPath, "create_index.sql");
  // A failed write is logged and does not end the function; the switch alone decides the result.
  if (quorin::Error err = writeFile(file, built.script)) {
    log::Error("创建" + file + "文件失败：", {log::Err(err)});
  }

  if (!cfg.TableColumnUpperCasePrintSqlSwitch()) {
    std::string msg = "由于配置了字段查询大小写不敏感参数quorin.table.column.upper.case，请确保" +
                      file +
                      "文件中的索引已被创建,确认创建后修改quorin.table.column.upper.case.print.sql."
                      "switch = 1 然后重启!";
    // Logged before the return, because the message is moved into the error there.
    log::Error(msg);
    return errs::New(std::move(msg));
  }
  log::Warn("由于配置了字段查询大小写不敏感参数，请确保" + file + "文件中配置项的索引已被创建!");
  if (debug) {
    log::Debugf("字段查询大小写配置信息[common.TableColumnUpperCaseMap]属性值为: %s", debugLine);
  }
  return {};
}

}  // namespace quorin::entry::trans
