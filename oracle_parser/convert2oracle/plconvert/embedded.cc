// Embedded statements, cursor queries and the text of EXECUTE IMMEDIATE.
#include <re2/re2.h>

#include <algorithm>

#include "common/ast/trees.h"
#include "common/config/config.h"
#include "common/constant/sql_state.h"
#include "common/convert/result.h"
#include "common/errors/errors.h"
#include "common/format/format.h"
#include "common/log/log.h"
#include "common/log/mask.h"
#include "common/rewrite/plsql.h"
#include "common/session.h"
#include "common/strfmt/strfmt.h"
#include "common/valueop/datum.h"
#include "oracle_parser/convert2oracle/convert/convert.h"
#include "oracle_parser/convert2oracle/plconvert/plconvert.h"
#include "oracle_parser/convert2oracle/plconvert/target_row.h"
#include "oracle_parser/parser.h"
#include "oracle_parser/plsql/parser/parser.h"
#include "oracle_parser/plsql/sql/sem/tree/fmt_ctx.h"
#include "oracle_parser/scanner.h"

namespace quorin::oracle_parser::convert2oracle::plconvert {

namespace constant = common::constant;
namespace format = common::format;
namespace log = common::log;
namespace strfmt = common::strfmt;

namespace {

constexpr format::RestoreFlags kEmbeddedRestoreFlags = format::RestoreStringSingleQuotes |
                                                       format::RestoreStringWithoutCharset |
                                                       format::RestoreInPLSQL;

// Either setting is enough. When this holds, callers return the source text of an unparsable
// statement instead of an error.
bool skipsParseErrors(uint64_t handle) {
  auto cfg = common::ConfigOf(handle);
  return cfg->ErrorSkip() || cfg->Skip();
}

// The parse failure of an embedded text: the message carries the text
// through the password mask, in the log and in the error.
Error embeddedParseError(const Error& err, std::string_view sql) {
  // A parser message can quote a piece of the statement, so it is masked against the SQL as well
  // as the SQL itself. The form without a message serves a parse that gave neither a statement nor
  // an error.
  std::string masked = log::MaskSQLPassword(sql);
  std::string msg = err ? strfmt::Sprintf("解析错误[%s] 源SQL[%s] ",
                                          log::MaskSecretsOfSQL(err.Text(), sql), masked)
                        : strfmt::Sprintf("解析错误 源SQL[%s] ", masked);
  if (log::IsErrorEnabled()) log::Error(log::CutForLog(msg));
  return common::errors::New(std::move(msg));
}

void logSkipped(std::string_view sql) {
  if (log::IsDebugEnabled()) {
    log::Debugf("解析失败，由于开启了skip开关，原SQL返回[%s]", log::SQLForLog(sql));
  }
}

// The statement for logs, with its field names.
std::string stmtForLog(const core::Node* n) {
  return std::string("{Text:").append(log::SQLForLog(n->Text())).append("}");
}

// The value of a string literal token as a text; none for another value.
const std::string_view* literalText(const common::valueop::Value& v) {
  // The pointer refers into v and is valid only while v lives.
  return v.Is<std::string_view>() ? &v.As<std::string_view>() : nullptr;
}

std::string valueForLog(const common::valueop::Value& v) {
  if (const std::string_view* s = literalText(v)) return log::SQLForLog(*s);
  if (v.Is<int64_t>()) return std::to_string(v.As<int64_t>());
  if (v.Is<uint64_t>()) return std::to_string(v.As<uint64_t>());
  return v.IsNull() ? "<nil>" : "<value>";
}

}  // namespace

// Two modes. When the target prints the statement tree, the node is kept and only visited in place
// by TableSourceVisitor; otherwise it runs through the full statement converter, and the result is
// either a new node or, if the converter asks for the source, n itself.
Result<core::Node*> PlSqlConvertor::convertStmt(core::Node* n) {
  FuncConverterVisitor& v = *funcVis;
  if (v.SharedTarget().Print.PlsqlExecutePrintsTree) {
    if (n != nullptr) {
      convert::TableSourceVisitor tv(*arena_, v.SharedTarget());
      (void)n->Accept(tv);
    }
    return n;
  }
  auto* stmt = core::dyn_cast<core::StmtNode>(n);
  // A null node ends up here too, hence the guard in the log call.
  if (stmt == nullptr) {
    if (log::IsErrorEnabled()) {
      log::Error(
          std::string("语句节点非StmtNode，不支持转换 : ")
              .append(log::SQLForLog(n == nullptr ? std::string_view() : n->OriginalText())));
    }
    return Unexpected(common::errors::New("语句节点非StmtNode，不支持转换"));
  }
  common::convert::ConvertOutput r = convert::StmtNodeOra2Ora(*arena_,
                                                              {.Target = &v.SharedTarget(),
                                                               .TargetDialect = v.TargetDialect,
                                                               .SourceCode = v.SourceCode(),
                                                               .InPlsql = true},
                                                              stmt);
  // An error is reported in both branches; the flag only chooses between n and the converted node.
  if (r.Ctx.ReturnSourceSql) {
    if (r.Err) return Unexpected(r.Err);
    return n;
  }
  if (r.Err) return Unexpected(r.Err);
  return r.Node;
}

Result<tree::Execute*> PlSqlConvertor::convertExecute(tree::Execute* e) {
  if (e == nullptr) return nullptr;
  auto* out = arena_->New<tree::Execute>();
  out->Strict = e->Strict;
  out->Target = e->Target.Clone(*arena_);
  // Exactly one of the two is filled: SqlStmt for targets that print the tree, SqlStr for the
  // others. The printer has to read the same switch.
  if (funcVis->SharedTarget().Print.PlsqlExecutePrintsTree) {
    QUORIN_TRY(out->SqlStmt, convertStmt(e->SqlStmt));
  } else {
    QUORIN_TRY(out->SqlStr, convertStmtStr(e->SqlStr));
  }
  return out;
}

// Parses the text, converts the statement and prints it again. The result is either the given view
// itself, when the source is to stay, or a copy in the arena, so it never refers to a local
// string.
Result<std::string_view> PlSqlConvertor::convertStmtStr(std::string_view sql) {
  const uint64_t handle = funcVis->DbTxHandler;
  const std::string_view target = funcVis->TargetDialect;
  oracle_parser::ParserLease parser(*arena_, handle);
  common::lexer::ParseOneResult parsed = parser->ParseOneStmt(sql, "", "");
  if (parsed.err || parsed.stmt == nullptr) {
    if (skipsParseErrors(handle)) {
      logSkipped(sql);
      return sql;
    }
    return Unexpected(embeddedParseError(parsed.err, sql));
  }
  core::StmtNode* stmt = parsed.stmt;
  stmt->SetDbTxHandler(handle);
  FuncConverterVisitor& v = *funcVis;
  common::convert::ConvertOutput r = convert::StmtNodeOra2Ora(*arena_,
                                                              {.Target = &v.SharedTarget(),
                                                               .TargetDialect = target,
                                                               .SourceCode = v.SourceCode(),
                                                               .InPlsql = true},
                                                              stmt);
  // Shared by the failing exits below; each template must take the function name, the target and
  // the statement, in that order.
  auto logFailed = [&](std::string_view tmpl) {
    if (log::IsErrorEnabled()) log::Errorf(tmpl, "convertStmtStr", target, stmtForLog(stmt));
  };
  // The order of these checks matters: the replacement text comes first, then the request for the
  // source, and only then the error and the missing node. A statement that sets ReturnSourceSql is
  // therefore returned as written even if an error was recorded.
  if (r.Ctx.UseGlobalReplaceSql) {
    std::string replacement = common::ConfigOf(handle)->GlobalReplaceSql();
    if (!replacement.empty()) {
      if (log::IsDebugEnabled()) {
        log::Debug(std::string("依赖配置项提示：原始SQL:[")
                       .append(log::SQLForLog(sql))
                       .append("],依赖配置项:{quorin.global.replace.sql:")
                       .append(log::SQLForLog(replacement))
                       .append("}"));
      }
      // replacement is a local string, so the returned view needs its own copy in the arena.
      return arena_->CopyText(replacement);
    }
    logFailed("函数[%s]执行错误，入参是[TargetDialect:%s;\nstmt:%+v]");
    return Unexpected(constant::NewQuorinError(
        constant::ConvertError,
        common::errors::New(
            "可以通过配置项[quorin.global.replace.sql]来处理这种错误，请参考Dravik官方手册")));
  }
  if (r.Ctx.ReturnSourceSql) {
    if (log::IsDebugEnabled()) {
      log::Debugf("SQL语句[%s]，转后结果为原SQL语句返回", log::SQLForLog(sql));
    }
    return sql;
  }
  if (r.Err) return Unexpected(r.Err);
  // No error and no node means that the converter has no form for this statement, which is
  // reported as not supported.
  if (r.Node == nullptr) {
    logFailed("函数[%s]执行错误，入参是[TargetDialect:%s;\nstmt:%+v]");
    return Unexpected(constant::NewQuorinError(
        constant::NotSupportError,
        common::errors::New(std::string(constant::NotSupportError.Message))));
  }
  std::string out;
  format::RestoreCtx rc(kEmbeddedRestoreFlags, &out, v.SharedTarget().Print, v.SourceCode());
  if (Status st = r.Node->Restore(rc); !st.ok()) {
    logFailed("函数[%s]执行错误，入参是TargetDialect:%s;\nstmt:%+v]");
    return Unexpected(constant::NewQuorinError(constant::RestoreError, st.error()));
  }
  return arena_->CopyText(out);
}

Result<std::string_view> PlSqlConvertor::convertExprText(std::string_view text) {
  // Blank text has no expression to parse and is returned unchanged.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return text;
  oracle_parser::ParserLease parser(*arena_, funcVis->DbTxHandler);
  oracle_parser::ParseExprResult parsed = parser->ParseExpr(text, "", "");
  // PL/SQL-only forms (named arguments, a cursor attribute ...) stay as written.
  if (parsed.err || parsed.expr == nullptr) return text;
  // From here on failures count: text that does not parse is kept, but an expression that parses
  // and cannot be converted is an error.
  QUORIN_TRY(core::ExprNode * e, expr(parsed.expr));
  std::string out;
  format::RestoreCtx rc(format::RestoreFlags(plsql::sql::sem::tree::kOracleNodeRestoreFlags), &out,
                        funcVis->SharedTarget().Print);
  if (Status st = e->Restore(rc); !st.ok()) {
    return Unexpected(constant::NewQuorinError(constant::RestoreError, st.error()));
  }
  return arena_->CopyText(out);
}

// Converts a PL/SQL block held in a string. It recurses: Convert can meet another EXECUTE
// IMMEDIATE, whose text comes back here through convertDynamicExecute.
Result<std::string_view> PlSqlConvertor::convertStmtPLStr(std::string_view plsql) {
  const uint64_t handle = funcVis->DbTxHandler;
  // dynamicDepth_ counts the blocks being converted around this one. The outermost enters at 0, so
  // as many levels as the limit are accepted and the next one is refused before it is parsed.
  if (dynamicDepth_ >= kMaxDynamicSqlDepth) {
    return Unexpected(common::errors::New(strfmt::Sprintf(
        "dynamic PL/SQL nests deeper than %d levels of EXECUTE IMMEDIATE", kMaxDynamicSqlDepth)));
  }
  plsql::parser::Parser parser(*arena_);
  parser.DbTxHandler = handle;
  Result<tree::PLpgStatement> parsed = parser.parseWithDepth(1, plsql);
  if (!parsed) {
    if (skipsParseErrors(handle)) {
      logSkipped(plsql);
      return plsql;
    }
    return Unexpected(embeddedParseError(parsed.error(), plsql));
  }
  ++dynamicDepth_;
  Result<tree::PLpgStatement> converted = Convert(*parsed);
  // Lowered before the result is examined, so the error return below leaves the count balanced for
  // the next dynamic block.
  --dynamicDepth_;
  if (!converted) {
    if (log::IsErrorEnabled()) {
      log::Errorf("动态SQL转换失败%s->%s, %s", Context->SourceDialect, Context->TargetDialect,
                  log::SQLForLog(plsql));
    }
    return Unexpected(converted.error());
  }
  plsql::sql::sem::tree::FmtCtx fmt(funcVis->SharedTarget());
  if (converted->AST != nullptr) fmt.FormatNode(*converted->AST);
  // Formatting reports no error by itself; it is collected in the context, so the buffer may be
  // used only after this check.
  if (!fmt.Err().ok()) return Unexpected(fmt.Err().error());
  return arena_->CopyText(fmt.Buffer);
}

// Copies the statement with its parameters converted, then converts the query if it is a single
// string literal. Any other expression stays as written, since its text is not known until it
// runs.
Result<tree::DynamicExecute*> PlSqlConvertor::convertDynamicExecute(tree::DynamicExecute* e) {
  if (e == nullptr) return nullptr;
  common::Arena& a = *arena_;
  auto* out = a.New<tree::DynamicExecute>();
  out->Into = e->Into;
  out->IntoStr = e->IntoStr;
  out->Strict = e->Strict;
  out->ReturningInto = e->ReturningInto;
  out->ReturningIntoStr = e->ReturningIntoStr;
  out->Params.Present = e->Params.Present;
  for (core::ExprNode* p : e->Params) {
    QUORIN_TRY(core::ExprNode * c, expr(p));
    out->Params.Items.push_back(a, c);
  }
  // Set before the checks below, so that each early return leaves the source query in the result.
  out->Query = e->Query;
  const uint64_t handle = funcVis->DbTxHandler;
  // The query text is not converted for these targets, though the parameters above already are; at
  // most its TABLESPACE clauses are cut out.
  if (PlConvertRowOf(funcVis->SharedTarget().Code).PlsqlDynamicSqlAsWritten) {
    if (common::ConfigOf(handle)->RemoveTablespace()) {
      out->Query = a.CopyText(RemoveTablespace(e->Query));
    }
    return out;
  }
  oracle_parser::Scanner scanner;
  scanner.reset(e->Query, &a);
  auto [tok, lit] = scanner.LexLiteral2();
  const int stringLit = oracle_parser::OracleLexTable::T::stringLit;
  // A query given as a variable, such as v_sql, stops here because its first token is no literal.
  if (tok != stringLit) {
    if (log::IsWarnEnabled()) {
      log::Warnf("不支持转换的PLSQL动态语法%s,原语句返回, tok[%d],lit[%v]",
                 log::SQLForLog(e->Query), tok, valueForLog(lit));
    }
    return out;
  }
  const std::string_view* text = literalText(lit);
  auto [tok2, next] = scanner.LexLiteral2();
  // Token 0 marks the end of the text. With 'SELECT * FROM ' || t the second token is the
  // operator, so the query is kept as written.
  if (tok2 != 0 || text == nullptr) {
    if (log::IsWarnEnabled()) {
      log::Warnf("不支持转换的PLSQL动态语法%s,原语句返回, tok[%d],tok2[%d],lit[%v]",
                 log::SQLForLog(e->Query), tok, tok2, valueForLog(lit));
    }
    return out;
  }
  std::string_view dynamic = *text;
  std::string_view converted;
  // A block needs the PL/SQL parser and the depth count; a plain statement goes to the SQL
  // converter.
  if (common::rewrite::IsPlsqlBlock(dynamic)) {
    QUORIN_TRY(converted, convertStmtPLStr(dynamic));
  } else {
    QUORIN_TRY(converted, convertStmtStr(dynamic));
  }
  // The converters worked on the content of the literal, so it has to be quoted again to be a
  // valid query expression.
  out->Query = a.CopyText(conv2DBString(converted));
  return out;
}

std::string conv2DBString(std::string_view text) {
  std::string out;
  format::RestoreCtx rc(format::RestoreFlags(plsql::sql::sem::tree::kOracleNodeRestoreFlags), &out);
  rc.WriteString(text);
  return out;
}

namespace {

// Calls fn(begin, end, text) for every single-quoted literal of s outside
// comments: begin is its opening quote, end one past its closing quote (or
// the end of s), text its content with '' read as '.
template <class F>
void forEachLiteral(std::string_view s, F&& fn) {
  // One buffer serves every literal, so the view passed to fn is valid only during that call.
  std::string inner;
  for (size_t i = 0; i < s.size(); i++) {
    if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      // Leaves i on the newline, and the loop steps past it. A comment that is not closed by one
      // runs to the end, so no literal can follow.
      i = s.find('\n', i);
      if (i == std::string_view::npos) return;
      continue;
    }
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i = s.find("*/", i + 2);
      if (i == std::string_view::npos) return;
      i++;
      continue;
    }
    if (s[i] != '\'') continue;
    inner.clear();
    size_t j = i + 1;
    for (; j < s.size(); j++) {
      if (s[j] != '\'') {
        inner.push_back(s[j]);
      } else if (j + 1 < s.size() && s[j + 1] == '\'') {
        inner.push_back('\'');
        j++;
      } else {
        break;
      }
    }
    // For 'a''b' at the start of s the closing quote is at 5, so fn gets 0, 6 and a'b. Without a
    // closing quote j equals s.size(), and min keeps end inside s.
    fn(i, std::min(j + 1, s.size()), std::string_view(inner));
    i = j;
  }
}

}  // namespace

std::string MaskPlsqlPasswords(std::string_view plsql) {
  // The first pass masks the block's own text; the second looks inside literals, where a dynamic
  // statement has its quotes doubled. Offsets in the second pass refer to out, not to plsql.
  std::string out = log::MaskSQLPassword(plsql);
  std::string result;
  size_t copied = 0;
  // One literal: its text masked, and quoted again when it changed.
  forEachLiteral(out, [&](size_t begin, size_t end, std::string_view inner) {
    std::string masked = log::MaskSQLPassword(inner);
    if (masked == inner) return;
    // Appends the unchanged stretch since the last replacement and then the new literal, so result
    // always covers out up to copied.
    result.append(out, copied, begin - copied).append(conv2DBString(masked));
    copied = end;
  });
  // A literal ends at 1 or later, so 0 can only mean that none was replaced.
  if (copied == 0) return out;
  result.append(out, copied, std::string::npos);
  return result;
}

// Masks in text, for instance an error message, the secrets that occur in plsql: first those of
// the block itself, then those of statements inside its literals.
std::string MaskPlsqlSecretsOf(std::string_view text, std::string_view plsql) {
  std::string out = log::MaskSecretsOfSQL(text, plsql);
  // The literals that hold a password, one statement each: one pass over text.
  std::string secretSql;
  forEachLiteral(plsql, [&](size_t, size_t, std::string_view inner) {
    if (log::MaskSQLPassword(inner) != inner) secretSql.append(inner).append("\n;\n");
  });
  if (secretSql.empty()) return out;
  return log::MaskSecretsOfSQL(out, secretSql);
}

namespace {

bool isNameByte(char c) {
  // Plain char may be signed, which would make the test against 0x80 fail. Bytes from there up
  // belong to multibyte characters and count as part of a name.
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
         c == '_' || c == '$' || c == '#';
}

const RE2& tablespaceClause() {
  // Compiled once, on first use; initialisation of a local static is thread-safe.
  static const RE2 re = [] {
    RE2::Options o;
    o.set_log_errors(false);
    return RE2(R"((?i)\s*TABLESPACE\s+(?:"[^"]*"|[A-Za-z0-9_$#]+)(?:\s*&)?)", o);
  }();
  return re;
}

}  // namespace

// Cuts out each TABLESPACE clause with the blanks before it: "(a INT) TABLESPACE ts1 LOGGING"
// becomes "(a INT) LOGGING". Here copied is the end of the text already handled and from is where
// the next search starts.
std::string RemoveTablespace(std::string_view sql) {
  const RE2& re = tablespaceClause();
  std::string out;
  size_t copied = 0;
  size_t from = 0;
  re2::StringPiece m;
  while (from <= sql.size() && re.Match(sql, from, sql.size(), RE2::UNANCHORED, &m, 1)) {
    const size_t at = static_cast<size_t>(m.data() - sql.data());
    // The match may start with blanks, so this walks to the T of the keyword before the preceding
    // byte is tested.
    size_t word = at;
    while (word < sql.size() && sql[word] != 'T' && sql[word] != 't') word++;
    // TABLESPACE at the end of a longer name is no clause.
    if (word > 0 && isNameByte(sql[word - 1])) {
      // In "my_tablespace x" the match starts at 3 after an underscore, so the search resumes at
      // 4. copied does not move, and the skipped text is still carried over later.
      from = word + 1;
      continue;
    }
    out.append(sql.substr(copied, at - copied));
    copied = at + m.size();
    from = copied;
  }
  if (copied == 0) return std::string(sql);
  out.append(sql.substr(copied));
  return out;
}

}  // namespace quorin::oracle_parser::convert2oracle::plconvert
