/*
 * Turns one parsed Oracle statement into a statement of the MySQL output tree for a given target.
 * StmtNodeOra2Mysql makes one FuncConverterVisitor per call, binds to it the strategy record
 * registered for the target's name, and lets dispatch choose the converter by the statement's
 * class. The visitor is the state handed to each converter, and the binding must come first
 * because INSERT ALL and MERGE are called through it. The converted tree then has to pass the
 * final checks; a failure at any stage returns an error and no node.
 */
#include "oracle_parser/convert2mysql/convert/convert.h"

#include <string>
#include <type_traits>

#include "common/constant/db_type.h"
#include "common/errors/errors.h"
#include "common/log/log.h"
#include "oracle_parser/convert2mysql/convert/base.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"
#include "oracle_parser/convert2mysql/convert/dml.h"
#include "oracle_parser/convert2mysql/convert/singleton.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace log = common::log;

namespace {

constexpr std::string_view kDropIndex =
    "不支持 DROP INDEX 语句,建议：若需删除索引，可通过修改表结构的方式实现，例如使用 ALTER TABLE "
    "语句删除索引.";

// A set operation's result: an output SetOprStmt or SelectStmt.
core::StmtNode* statementOf(core::Node* n) {
  // The set operation and unpivot converters return a plain Node because their result may be
  // either class; the casts recover the statement type.
  if (auto* so = core::dyn_cast<mysql_out::SetOprStmt>(n)) return so;
  return core::dyn_cast<mysql_out::SelectStmt>(n);
}

Result<core::StmtNode*> dispatch(FuncConverterVisitor& v, std::string_view targetDialect,
                                 core::StmtNode* stmt) {
  // Set before the first converter is called, from the input's class: true for a SELECT, a set
  // operation or an INSERT, false for an UPDATE, for example.
  v.OutputQuery = core::isa<oracle::SelectStmt>(stmt) || core::isa<oracle::SetOprStmt>(stmt) ||
                  core::isa<oracle::InsertStmt>(stmt);
  if (auto* s = core::dyn_cast<oracle::SelectStmt>(stmt)) {
    // Unpivoting is tried first because it can replace the whole statement, even by a set
    // operation. A null node without an error means there was nothing to unpivot, and the ordinary
    // SELECT conversion runs.
    QUORIN_TRY(core::Node * unpivoted, ConvUnpivotClauseInSelectStmts(v, s));
    if (unpivoted != nullptr) return statementOf(unpivoted);
    QUORIN_TRY(mysql_out::SelectStmt * out, ConvSelectStmt(v, s));
    return out;
  }
  if (auto* s = core::dyn_cast<oracle::SetOprStmt>(stmt)) {
    QUORIN_TRY(core::Node * out, ConvSetOprStmt(v, s));
    return statementOf(out);
  }
  // ConvDdlStmt reports through ddl whether the statement was one of its own. Only then does its
  // result count, errors included; otherwise the result is dropped and the tests below go on.
  bool ddl = false;
  Result<core::StmtNode*> converted = ConvDdlStmt(v, stmt, ddl);
  if (ddl) return converted;
  if (auto* s = core::dyn_cast<oracle::InsertStmt>(stmt)) return ConvInsertStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::UpdateStmt>(stmt)) return ConvUpdateStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::DeleteStmt>(stmt)) return ConvDeleteStmt(v, s);
  if (auto* s = core::dyn_cast<oracle::CallStmt>(stmt)) {
    if (v.Target().OwnBuiltinsOnly) {
      return std::unexpected(NotSupport("SQLite 没有存储过程,建议：在应用中实现该过程的逻辑."));
    }
    return ConvCallStmt(v, s);
  }
  if (auto* s = core::dyn_cast<oracle::InsertAllStmt>(stmt)) {
    // INSERT ALL and MERGE differ by target, so they go through the strategy record. The
    // static_cast checks nothing at run time: a strategy must return a statement node.
    QUORIN_TRY(core::Node * out, v.InitConvHandle->InsertAll(v, s));
    return static_cast<core::StmtNode*>(out);
  }
  if (auto* s = core::dyn_cast<oracle::MergeStmt>(stmt)) {
    QUORIN_TRY(core::Node * out, v.InitConvHandle->Merge(v, s));
    return static_cast<core::StmtNode*>(out);
  }
  const core::NodeKind k = stmt->Kind();
  // DROP INDEX has no converter but gets its own error with advice. What remains after it is
  // logged and answered with a general error that carries no statement text.
  if (k == oracle::KindOf(oracle::kDropIndexStmt))
    return std::unexpected(NotSupport(std::string(kDropIndex)));
  // The statement is logged by its masked text, never by its fields.
  common::convert::LogFailure("StmtNodeOra2Mysql", targetDialect, stmt->Text(),
                              common::errors::New("不存在的SQL类型"));
  return std::unexpected(NotSupport("未知的SQL语句"));
}

bool identChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '#';
}

// Whether the Oracle text holds a double-quoted name with a backslash
// (literals and comments skipped).
bool quotedNameHoldsBackslash(std::string_view s) {
  // Each branch leaves i on the last character of the part it skips, so the loop's own ++i steps
  // just past it. An unclosed comment or q-literal reaches the end of the text, where no name can
  // follow.
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[i];
    const char next = i + 1 < n ? s[i + 1] : '\0';
    if (c == '-' && next == '-') {
      i = s.find('\n', i);
      if (i == std::string_view::npos) return false;
    } else if (c == '/' && next == '*') {
      i = s.find("*/", i + 2);
      if (i == std::string_view::npos) return false;
      ++i;
    } else if (c == '\'' && i > 0 && (s[i - 1] == 'q' || s[i - 1] == 'Q') &&
               (i < 2 || !identChar(s[i - 2])) && i + 1 < n) {
      // q'[...]': the text ends at the closing delimiter and a quote.
      const char open = s[i + 1];
      // Brackets close with their partner, any other delimiter with itself. In q'!it's!' the
      // delimiter is ! and the search is for !' so the quote inside "it's" does not end the
      // literal.
      const char close = open == '['   ? ']'
                         : open == '(' ? ')'
                         : open == '{' ? '}'
                         : open == '<' ? '>'
                                       : open;
      const char end[] = {close, '\''};
      i = s.find(std::string_view(end, 2), i + 2);
      if (i == std::string_view::npos) return false;
      ++i;
    } else if (c == '\'') {
      for (++i; i < n; ++i) {
        if (s[i] != '\'') continue;
        // A doubled quote stands for one quote inside the literal: 'it''s' is skipped as a whole,
        // not as two literals.
        if (i + 1 < n && s[i + 1] == '\'') {
          ++i;
          continue;
        }
        break;
      }
    } else if (c == '"') {
      // The name runs to the next double quote, or to the end of the text if there is none. For
      // "a\b" the part searched is a\b, which gives true.
      std::size_t e = s.find('"', i + 1);
      if (e == std::string_view::npos) e = n;
      if (s.substr(i + 1, e - i - 1).find('\\') != std::string_view::npos) return true;
      i = e;
    }
  }
  return false;
}

}  // namespace

// The conversion row is chosen by the target's code, while the strategy record is looked up later
// by name. The containers allocate from the arena's resource, so the arena must outlive the
// visitor.
FuncConverterVisitor::FuncConverterVisitor(Arena& arena, const TargetRow& target,
                                           std::string_view targetDialect, uint64_t handle)
    : ConversionState(arena, Ora2MysqlRowOf(target.Code), common::constant::ORACLE, handle, false),
      TargetDialect(targetDialect),
      WalkedClean(arena.Resource()),
      RownumCleared(arena.Resource()),
      NoQualifiedName(arena.Resource()),
      QuotedTablesOut(arena.Resource()),
      OuterReads(arena.Resource()) {}

// The name must match a registered one exactly. The visitor only points at the registry's record;
// for an unknown name InitConvHandle is left as it was.
Status FuncConverterVisitor::InitHandle(std::string_view targetDialect) {
  const ConvHandle* h = GetInstance().Find(targetDialect);
  if (h == nullptr) return NotSupport("初始化映射不存在");
  InitConvHandle = h;
  return Status();
}

// Ties the signature to the entry type shared by the converters: changing a parameter or the
// return type stops the build here.
static_assert(std::is_same_v<decltype(&StmtNodeOra2Mysql), common::convert::ConvertEntry>);

common::convert::ConvertOutput StmtNodeOra2Mysql(common::Arena& arena,
                                                 const common::convert::ConvertRequest& req,
                                                 core::StmtNode* stmt) {
  const std::string_view targetDialect = req.TargetDialect;
  // The visitor is built before the null check below, so a null statement gets handle 0 here.
  // req.Target is dereferenced unchecked and must be set.
  FuncConverterVisitor v(arena, *req.Target, targetDialect,
                         stmt == nullptr ? 0 : stmt->GetDbTxHandler());
  // The level is tested first so that the message string is built only when it will be used.
  if (log::IsDebugEnabled()) {
    log::Debugf("StmtNodeOra2Mysql funcVis: %+v",
                std::string("{TargetDialect:").append(targetDialect).append("}"));
  }
  common::convert::ConvertOutput out;
  if (Status st = v.InitHandle(targetDialect); !st.ok()) {
    out.Err = st.error();
    return out;
  }
  if (stmt == nullptr) {
    out.Err = NotSupport("未知的SQL语句");
    return out;
  }
  // A double-quoted name the target may read with backslash escapes: a
  // backslash in it could end the name early.
  if (v.Target().Print.IdentQuote == '"' && v.Target().Print.EscapesBackslash &&
      quotedNameHoldsBackslash(stmt->Text())) {
    // Refused from the source text before any conversion. A name such as "a\" would be printed
    // with \" at its end, which such a target reads as an escaped quote, so the name would run on
    // into the text after it.
    out.Err = NotSupport(
        "不支持含反斜杠的带引号名称（目标库在双引号中按反斜杠转义读取，名称会提前结束）,"
        "建议：去掉名称中的反斜杠.");
    return out;
  }
  Result<core::StmtNode*> r = dispatch(v, targetDialect, stmt);
  if (!r) {
    out.Err = r.error();
    return out;
  }
  // Needs the finished tree, so it follows dispatch. An error here drops a tree that was otherwise
  // converted.
  if (Status st = RownumLeftOver(v, *r); !st.ok()) {
    out.Err = st.error();
    return out;
  }
  if (v.Target().OwnBuiltinsOnly) {
    if (Status st = SqliteOnlyItsFunctions(v, *r); !st.ok()) {
      out.Err = st.error();
      return out;
    }
  }
  // The only place where Node is set, so a caller must look at Err before using it.
  out.Node = *r;
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
