// COMMENT ON statements out of DDL comments, and the row triggers that stand
// for ON UPDATE CURRENT_TIMESTAMP columns.
#include "mysql_parser/convert2oracle/convert/ddl_comment.h"

#include <string>
#include <string_view>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/log/log.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/ddl_create.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace valueop = common::valueop;

constexpr std::string_view kCommentNotText = "COMMENT 只支持字符串常量";
constexpr std::string_view kNoCall = "Failed to get the function expression。建议：检查SQL语法";
constexpr std::string_view kNoLiteral = "Failed to get the field expression。建议：检查SQL语法";
constexpr std::string_view kNoInteger = "Failed to get parameters。建议：检查SQL语法";

// The text of a COMMENT option.
Result<std::string_view> commentText(const mysql::ColumnOption& o) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(o.Expr);
  if (lit == nullptr || lit->datum.Kind() != valueop::KindString) {
    return std::unexpected(NotSupport(std::string(kCommentNotText)));
  }
  return lit->datum.GetString();
}

// A column-name expression: the table's schema and name, then name.
core::ColumnNameExpr* columnOf(Arena& a, const core::TableName* table, std::string_view name,
                               const core::ColumnName* written) {
  auto* c = a.New<core::ColumnName>();
  if (table != nullptr) {
    c->Schema = table->Schema();
    c->Table = table->Name;
  }
  if (written != nullptr) {
    c->Name = written->Name;
  } else {
    c->Name = common::NewCIStrPro(a, name, false);
  }
  auto* e = a.New<core::ColumnNameExpr>();
  e->Name = c;
  return e;
}

// The arguments of a call of either tree.
const core::List<core::ExprNode*>* callArgs(core::ExprNode* e) {
  if (auto* f = core::dyn_cast<mysql::FuncCallExpr>(e)) return &f->Args;
  if (auto* f = core::dyn_cast<oracle::FuncCallExpr>(e)) return &f->Args;
  return nullptr;
}

}  // namespace

Result<int64_t> GetPrecision(mysql::ColumnOption* opt) {
  const core::List<core::ExprNode*>* args = opt == nullptr ? nullptr : callArgs(opt->Expr);
  if (args == nullptr) return std::unexpected(NotSupport(std::string(kNoCall)));
  if (args->empty()) return 0;
  if (args->size() > 1 && common::log::IsWarnEnabled()) {
    common::log::Warn("ON UPDATE CURRENT_TIMESTAMP[(n)] 只支持一个参数，但是传入多个参数");
  }
  auto* lit = core::dyn_cast<valueop::ValueExpr>((*args)[0]);
  if (lit == nullptr || core::isa<valueop::ParamMarkerExpr>((*args)[0])) {
    return std::unexpected(NotSupport(std::string(kNoLiteral)));
  }
  const valueop::Datum& d = lit->datum;
  if (d.Kind() == valueop::KindInt64) return d.GetInt64();
  if (d.Kind() == valueop::KindUint64 && d.GetInt64() >= 0) return d.GetInt64();
  return std::unexpected(NotSupport(std::string(kNoInteger)));
}

Result<core::List<core::StmtNode*>> convertOptionOnUpdateToTrigger(FuncConverterVisitor& v,
                                                                   core::TableName* table,
                                                                   mysql::ColumnDef* col,
                                                                   mysql::ColumnOption* opt) {
  QUORIN_TRY(int64_t precision, GetPrecision(opt));
  Arena& a = v.A();
  std::string name("quorin_trigger_");
  name.append(table->Name.O).append("_").append(col->Name->Name.O());
  auto triggerName = [&] {
    auto* t = a.New<core::TableName>();
    t->SetSchema(a, table->Schema());
    t->Name = common::NewCIStrPro(a, a.CopyText(name), false);
    return t;
  };
  auto* drop = a.New<mysql::DropTriggerStmt>();
  drop->TriggerName = triggerName();
  auto* create = a.New<mysql::CreateTriggerStmt>();
  create->TriggerName = triggerName();
  create->TableName = table;
  create->FieldName = col->Name;
  create->Precision = precision;
  core::List<core::StmtNode*> out;
  out.push_back(a, drop);
  out.push_back(a, create);
  return out;
}

Result<mysql::Comment*> ConvertComment(FuncConverterVisitor& v, mysql::CreateTableStmt* out,
                                       mysql::CreateTableStmt* in) {
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  auto* c = a.New<mysql::Comment>();
  c->TableName = out->Table;
  if (row.CommentsInDefinition) return c;
  // The options taken out leave the definitions.
  for (mysql::ColumnDef* col : out->Cols) {
    if (col == nullptr) continue;
    mysql::ColumnComment* cc = nullptr;
    core::List<mysql::ColumnOption*> kept;
    for (mysql::ColumnOption* o : col->Options) {
      if (o == nullptr || o->Tp != mysql::ColumnOptionComment) {
        kept.push_back(a, o);
        continue;
      }
      QUORIN_PASS(commentText(*o));
      if (cc == nullptr) {
        cc = a.New<mysql::ColumnComment>();
        cc->ColumnName = col->Name;
      }
      cc->Comment = o;
    }
    if (cc == nullptr) continue;
    col->Options = kept;
    c->ColumnComment.push_back(a, cc);
  }
  core::List<mysql::TableOption*> options;
  for (mysql::TableOption* o : out->Options) {
    if (o != nullptr && o->Tp == mysql::TableOptionComment) {
      c->TableComment = o;
    } else {
      options.push_back(a, o);
    }
  }
  out->Options = options;
  if (row.KeyCommentsAsCommentOn) {
    for (mysql::Constraint* k : in->Constraints) {
      if (k == nullptr || k->Option == nullptr || k->Option->Comment.empty()) continue;
      const bool index = k->Tp == mysql::ConstraintIndex;
      if (!index && k->Tp != mysql::ConstraintPrimaryKey && k->Tp != mysql::ConstraintUniq)
        continue;
      std::string_view name = k->Name;
      if (name.empty()) {
        const std::string_view suffix = index                            ? "_idx"
                                        : k->Tp == mysql::ConstraintUniq ? "_key"
                                                                         : "_pkey";
        name = GeneratedKeyName(v, *out->Table, k->Keys, suffix);
      }
      auto* s = a.New<mysql::CommentStmt>();
      s->ObjectType = index ? mysql::ObjectTypeIndex : mysql::ObjectTypeConstraint;
      s->Node = columnOf(a, nullptr, name, nullptr);
      if (!index) s->TableName = out->Table;
      s->Comment = k->Option->Comment;
      c->ConstraintComment.push_back(a, s);
    }
  }
  for (mysql::Constraint* k : out->Constraints) {
    if (k == nullptr || k->Option == nullptr) continue;
    if (k->Tp == mysql::ConstraintPrimaryKey || k->Tp == mysql::ConstraintIndex ||
        k->Tp == mysql::ConstraintUniq) {
      k->Option->Comment = {};
    }
  }
  return c;
}

Result<core::List<mysql::CommentStmt*>> ConvAlterTableComment(FuncConverterVisitor& v,
                                                              mysql::AlterTableStmt* in) {
  Arena& a = v.A();
  core::List<mysql::CommentStmt*> out;
  if (v.Target().CommentsInDefinition || in == nullptr) return out;
  for (mysql::AlterTableSpec* spec : in->Specs) {
    if (spec == nullptr || spec->Tp != mysql::AlterTableAddColumns) continue;
    for (mysql::ColumnDef* col : spec->NewColumns) {
      if (col == nullptr || col->Name == nullptr) continue;
      for (mysql::ColumnOption* o : col->Options) {
        if (o == nullptr || o->Tp != mysql::ColumnOptionComment) continue;
        QUORIN_TRY(std::string_view text, commentText(*o));
        auto* s = a.New<mysql::CommentStmt>();
        s->ObjectType = mysql::ObjectTypeColumn;
        s->Node = columnOf(a, in->Table, {}, col->Name);
        s->Comment = text;
        out.push_back(a, s);
        o->Tp = mysql::ColumnOptionNoOption;
      }
    }
  }
  return out;
}

Result<core::List<core::StmtNode*>> extractColumnComments(FuncConverterVisitor& v,
                                                          mysql::AlterTableStmt* stmt,
                                                          mysql::ColumnDef* col) {
  Arena& a = v.A();
  core::List<core::StmtNode*> out;
  if (stmt == nullptr || col == nullptr) return out;
  for (mysql::ColumnOption* o : col->Options) {
    if (o == nullptr) continue;
    if (o->Tp == mysql::ColumnOptionComment) {
      QUORIN_TRY(std::string_view text, commentText(*o));
      if (col->Name != nullptr && stmt->Table != nullptr) {
        auto* s = a.New<mysql::CommentStmt>();
        s->ObjectType = mysql::ObjectTypeColumn;
        s->Node = columnOf(a, stmt->Table, {}, col->Name);
        s->Comment = text;
        out.push_back(a, s);
      }
      o->Tp = mysql::ColumnOptionNoOption;
    } else if (o->Tp == mysql::ColumnOptionOnUpdate) {
      if (col->Name != nullptr && stmt->Table != nullptr) {
        QUORIN_TRY(core::List<core::StmtNode*> pair,
                   convertOptionOnUpdateToTrigger(v, stmt->Table, col, o));
        for (core::StmtNode* s : pair) out.push_back(a, s);
      }
      o->Tp = mysql::ColumnOptionNoOption;
    }
  }
  return out;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
