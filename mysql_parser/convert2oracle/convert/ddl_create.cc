// CREATE TABLE for the Oracle-family targets, with the statements that run
// after it: CREATE INDEX, COMMENT ON, setval, the identity procedure and the
// ON UPDATE triggers.
#include "mysql_parser/convert2oracle/convert/ddl_create.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/config/config.h"
#include "common/constant/db_type.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/ddl_alter.h"
#include "mysql_parser/convert2oracle/convert/ddl_comment.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace {

namespace valueop = common::valueop;
namespace dbbase = common::dbbase;

constexpr std::string_view kFulltextRefused = "目标库是DM数据库,仅支持创建主键/唯一索引/普通索引";
constexpr std::string_view kTableOptionRefused = "目标库不支持该表选项，建议：删除该表选项";

bool constraintOption(mysql::ColumnOptionType t) {
  return t == mysql::ColumnOptionPrimaryKey || t == mysql::ColumnOptionNotNull ||
         t == mysql::ColumnOptionUniqKey || t == mysql::ColumnOptionNull ||
         t == mysql::ColumnOptionReference || t == mysql::ColumnOptionCheck;
}

bool emptyTextLiteral(core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && !core::isa<valueop::ParamMarkerExpr>(e) &&
         lit->datum.Kind() == valueop::KindString && lit->datum.GetString().empty();
}

// The AUTO_INCREMENT option of a column in the target's form, and the rules
// of an empty-text default beside NOT NULL. autoCol is set to the column's
// name when it is an auto-increment column.
void identityAndDefaults(FuncConverterVisitor& v, mysql::ColumnDef* c,
                         const core::ColumnName*& autoCol, bool& serial) {
  const Mysql2OraRow& row = v.Target();
  const auto cfg = common::ConfigOf(v.DbTxHandler);
  serial = false;
  int notNull = -1;
  bool emptyDefault = false;
  for (std::size_t i = 0; i < c->Options.size(); i++) {
    mysql::ColumnOption* o = c->Options[i];
    if (o == nullptr) continue;
    switch (o->Tp) {
      case mysql::ColumnOptionAutoIncrement:
        if (row.AutoIncrementColumns == AutoIncrementForm::Kept) break;
        autoCol = c->Name;
        if (row.AutoIncrementColumns == AutoIncrementForm::Identity) {
          // ON NULL: an explicit NULL takes the next value, as in MySQL.
          o->Tp = mysql::ColumnOptionGeneratedByDefaultOnNull;
        } else if (row.AutoIncrementColumns == AutoIncrementForm::IdentityCall) {
          o->Tp = mysql::ColumnOptionNoOption;
        } else {
          serial = true;
        }
        break;
      case mysql::ColumnOptionNotNull:
        notNull = static_cast<int>(i);
        break;
      case mysql::ColumnOptionDefaultValue:
        if (!row.EmptyDefaultNotNullSettings || !emptyTextLiteral(o->Expr)) break;
        if (notNull >= 0 && cfg->NotnullBehavior() == 2) {
          static_cast<valueop::ValueExpr*>(o->Expr)->SetValue(v.A(), valueop::Value(" "));
        }
        emptyDefault = true;
        break;
      default:
        break;
    }
  }
  if (!emptyDefault || notNull < 0) return;
  if (cfg->DropNotnullForDefaultEmpty() || cfg->NotnullBehavior() == 1) {
    core::List<mysql::ColumnOption*> kept;
    for (std::size_t i = 0; i < c->Options.size(); i++) {
      if (static_cast<int>(i) != notNull) kept.push_back(v.A(), c->Options[i]);
    }
    c->Options = kept;
  }
}

// The trigger pairs of a column's ON UPDATE options; the options print nothing.
Status onUpdateTriggers(FuncConverterVisitor& v, mysql::CreateTableStmt* in, mysql::ColumnDef* c,
                        mysql::CreateTableStmt* out) {
  Arena& a = v.A();
  for (mysql::ColumnOption* o : c->Options) {
    if (o == nullptr || o->Tp != mysql::ColumnOptionOnUpdate) continue;
    QUORIN_TRY(core::List<core::StmtNode*> pair,
               convertOptionOnUpdateToTrigger(v, in->Table, c, o));
    out->DropTriggerStmts.push_back(a, static_cast<core::DdlNode*>(pair[0]));
    out->CreateTriggerStmts.push_back(a, static_cast<core::DdlNode*>(pair[1]));
    o->Tp = mysql::ColumnOptionNoOption;
  }
  return Status();
}

// Whether the target takes the table option: the storage options are
// dropped as ALTER TABLE drops them; AUTO_INCREMENT is handled by the caller.
Result<bool> keptTableOption(mysql::TableOptionType t) {
  switch (AlterTableOptionUse(t)) {
    case AlterOptionUse::Dropped:
      return false;
    case AlterOptionUse::Comment:
      return true;
    default:
      return std::unexpected(NotSupport(std::string(kTableOptionRefused)));
  }
}

mysql::SelectField* field(Arena& a, core::ExprNode* e) {
  auto* f = a.New<mysql::SelectField>();
  f->Expr = e;
  return f;
}

// SELECT setval('<table>_<column>_seq', n, FALSE).
mysql::SelectStmt* setvalQuery(FuncConverterVisitor& v, const core::TableName& table,
                               const core::ColumnName& col, uint64_t n) {
  Arena& a = v.A();
  std::string seq(table.Name.O);
  seq.append("_").append(col.Name.O()).append("_seq");
  auto* f = a.New<mysql::FuncCallExpr>();
  f->FnName = common::CIStr{"setval", "setval"};
  // The printer writes the sequence's name as text.
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, a.CopyText(seq), false);
  auto* e = a.New<mysql::TableNameExpr>();
  e->Name = name;
  f->Args.push_back(a, e);
  f->Args.push_back(a, common::ast::NewValueExpr(a, valueop::Value(n), "utf8mb4", "utf8mb4_bin"));
  f->Args.push_back(a,
                    common::ast::NewValueExpr(a, valueop::Value(false), "utf8mb4", "utf8mb4_bin"));
  auto* s = a.New<mysql::SelectStmt>();
  s->Kind = mysql::SelectStmtKindSelect;
  s->Fields = a.New<mysql::FieldList>();
  s->Fields->Fields.push_back(a, field(a, f));
  return s;
}

// CALL <schema>.create_identity_column(SYS_CONTEXT('USERENV', 'CURRENT_SCHEMA'), 'T', 'ID', n).
mysql::CallStmt* identityCall(FuncConverterVisitor& v, const core::TableName& table,
                              const core::ColumnName& col, uint64_t start) {
  Arena& a = v.A();
  auto* ctx = a.New<oracle::FuncCallExpr>();
  ctx->FnName = common::CIStr{"SYS_CONTEXT", "sys_context"};
  ctx->Args.push_back(a, common::convert::NewStringLiteral(a, "USERENV"));
  ctx->Args.push_back(a, common::convert::NewStringLiteral(a, "CURRENT_SCHEMA"));
  auto* f = a.New<mysql::FuncCallExpr>();
  f->Schema = common::NewCIStrPro(a, common::ConfigOf(v.DbTxHandler)->Schema(), false);
  f->FnName = common::CIStr{"create_identity_column", "create_identity_column"};
  f->Args.push_back(a, ctx);
  f->Args.push_back(a, common::convert::NewStringLiteral(a, table.Name.OracleRealString()));
  common::CIStrPro name = col.Name;
  std::string colName = name.OracleRealStringMut();
  if (name.DoubleQuoted) colName = "\"" + colName + "\"";
  f->Args.push_back(a, common::convert::NewStringLiteral(a, colName));
  f->Args.push_back(a,
                    common::ast::NewValueExpr(a, valueop::Value(start), "utf8mb4", "utf8mb4_bin"));
  auto* call = a.New<mysql::CallStmt>();
  call->Procedure = f;
  return call;
}

// SELECT * FROM t WHERE 1 = 0, converted.
Result<core::Node*> noRowsQuery(FuncConverterVisitor& v, core::TableName* t) {
  Arena& a = v.A();
  auto* s = a.New<mysql::SelectStmt>();
  s->Kind = mysql::SelectStmtKindSelect;
  s->SelectStmtOpts = a.New<mysql::SelectStmtOpts>();
  s->Fields = a.New<mysql::FieldList>();
  auto* star = a.New<mysql::SelectField>();
  star->SetWildCard(a, a.New<mysql::WildCardField>());
  s->Fields->Fields.push_back(a, star);
  auto* ts = a.New<mysql::TableSource>();
  ts->Source = t;
  auto* join = a.New<mysql::Join>();
  join->Left = ts;
  s->From = a.New<mysql::TableRefsClause>();
  s->From->TableRefs = join;
  auto* eq = a.New<mysql::BinaryOperationExpr>();
  eq->Op = mysql_op::EQ;
  eq->L = common::convert::NewIntLiteral(a, 1);
  eq->R = common::convert::NewIntLiteral(a, 0);
  s->Where = eq;
  return ConvResultSetNode(v, s);
}

// Two literals whose values differ (of different kinds, or unequal).
bool unequalLiterals(core::ExprNode* l, core::ExprNode* r) {
  auto* a = core::dyn_cast<valueop::ValueExpr>(l);
  auto* b = core::dyn_cast<valueop::ValueExpr>(r);
  if (a == nullptr || b == nullptr || core::isa<valueop::ParamMarkerExpr>(l) ||
      core::isa<valueop::ParamMarkerExpr>(r)) {
    return false;
  }
  if (a->datum.Kind() != b->datum.Kind()) return true;
  switch (a->datum.Kind()) {
    case valueop::KindInt64:
    case valueop::KindUint64:
      return a->datum.GetInt64() != b->datum.GetInt64();
    case valueop::KindString:
      return a->datum.GetString() != b->datum.GetString();
    default:
      return a->GetString() != b->GetString();
  }
}

// The one table an AS SELECT * FROM t WHERE <literal> = <other literal>
// copies, or null.
core::TableName* noRowsCopyOf(core::Node* n) {
  auto* s = core::dyn_cast<oracle::SelectStmt>(n);
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != 1) return nullptr;
  const oracle::SelectField* f = s->Fields->Fields[0];
  if (f == nullptr || f->WildCard() == nullptr || f->WildCard()->Table.NotBlank()) return nullptr;
  if (s->GroupBy != nullptr || s->Having() != nullptr || s->OrderBy != nullptr ||
      s->Limit != nullptr || s->With() != nullptr || s->Distinct) {
    return nullptr;
  }
  auto* w = core::dyn_cast<oracle::BinaryOperationExpr>(s->Where);
  if (w == nullptr || w->Op != oracle_op::EQ || !unequalLiterals(w->L, w->R)) return nullptr;
  if (s->From == nullptr || s->From->TableRefs == nullptr) return nullptr;
  const oracle::Join* j = s->From->TableRefs;
  if (j->Right != nullptr) return nullptr;
  auto* ts = core::dyn_cast<oracle::TableSource>(j->Left);
  if (ts == nullptr) return nullptr;
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  // The printed form names no schema.
  if (t == nullptr || t->Schema().NotBlank()) return nullptr;
  return t;
}

mysql::LikeIncludingAll* likeOf(Arena& a, const core::TableName& t) {
  auto* l = a.New<mysql::LikeIncludingAll>();
  l->Schema = t.Schema();
  l->Name = t.Name;
  (void)a;
  return l;
}

// The names of a table's keys and indexes (letter case ignored): a
// generated name another one has takes a number, as the target names its own.
class KeyNames {
 public:
  explicit KeyNames(const mysql::CreateTableStmt& in) {
    for (const mysql::Constraint* c : in.Constraints) {
      if (c != nullptr && !c->Name.empty()) used_.push_back(common::ToLower(c->Name));
    }
  }
  std::string_view Unique(FuncConverterVisitor& v, std::string_view name) {
    std::string n(name);
    for (int i = 1; taken(n); ++i) {
      n = std::string(CutConstraintName(v, std::string(name) + std::to_string(i)));
    }
    used_.push_back(common::ToLower(n));
    return v.A().CopyText(n);
  }

 private:
  bool taken(const std::string& n) const {
    return std::find(used_.begin(), used_.end(), common::ToLower(n)) != used_.end();
  }
  std::vector<std::string> used_;
};

// The INDEX constraint as a CREATE INDEX after the table.
Result<mysql::CreateIndexStmt*> indexAfterTable(FuncConverterVisitor& v,
                                                mysql::CreateTableStmt* out, mysql::Constraint* c,
                                                KeyNames& names) {
  Arena& a = v.A();
  for (mysql::IndexPartSpecification* k : c->Keys) {
    if (k != nullptr && k->Length > 0) k->Length = 0;
  }
  if (c->Name.empty()) {
    c->Name = names.Unique(v, GeneratedKeyName(v, *out->Table, c->Keys, "_idx"));
  }
  auto* idx = a.New<mysql::CreateIndexStmt>();
  idx->IndexName = common::NewCIStrPro(a, CutConstraintName(v, c->Name), false);
  idx->KeyType = mysql::IndexKeyTypeNone;
  idx->Table = out->Table;
  idx->IndexPartSpecifications.reserve(a, static_cast<uint32_t>(c->Keys.size()));
  for (mysql::IndexPartSpecification* k : c->Keys) {
    QUORIN_TRY(mysql::IndexPartSpecification * key, ConvIndexPartSpecification(v, k));
    idx->IndexPartSpecifications.push_back(a, key);
  }
  return idx;
}

// The type codes of the partition columns.
void partitionColumnTypes(FuncConverterVisitor& v, mysql::CreateTableStmt* in) {
  const mysql::PartitionMethod& m = in->Partition->Method;
  auto typeOf = [&](std::string_view name, bool& found) -> int64_t {
    for (mysql::ColumnDef* c : in->Cols) {
      if (c != nullptr && c->Name != nullptr && c->Name->Name.O() == name) {
        found = true;
        return c->Tp == nullptr ? 0 : c->Tp->GetType();
      }
    }
    found = false;
    return 0;
  };
  if (!m.ColumnNames.empty()) {
    std::vector<int64_t> types;
    for (core::ColumnName* n : m.ColumnNames) {
      bool found = false;
      types.push_back(n == nullptr ? 0 : typeOf(n->Name.O(), found));
    }
    v.PartitionColumntype = std::move(types);
    return;
  }
  if (auto* e = core::dyn_cast<core::ColumnNameExpr>(m.Expr); e != nullptr && e->Name != nullptr) {
    bool found = false;
    int64_t t = typeOf(e->Name->Name.O(), found);
    if (found) v.PartitionColumntype = std::vector<int64_t>{t};
  }
}

}  // namespace

void ConstraintOptionsLast(Arena& a, mysql::ColumnDef* c) {
  core::List<mysql::ColumnOption*> sorted;
  sorted.reserve(a, static_cast<uint32_t>(c->Options.size()));
  for (mysql::ColumnOption* o : c->Options) {
    if (o == nullptr || !constraintOption(o->Tp)) sorted.push_back(a, o);
  }
  for (mysql::ColumnOption* o : c->Options) {
    if (o != nullptr && constraintOption(o->Tp)) sorted.push_back(a, o);
  }
  c->Options = sorted;
}

std::string_view CutConstraintName(FuncConverterVisitor& v, std::string_view name) {
  const std::size_t limit = v.Target().ConstraintNameMaxBytes;
  if (limit == 0 || name.size() <= limit) return name;
  std::size_t n = limit;
  // Never inside a UTF-8 sequence.
  while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) n--;
  return name.substr(0, n);
}

std::string_view GeneratedKeyName(FuncConverterVisitor& v, const core::TableName& table,
                                  const core::List<mysql::IndexPartSpecification*>& keys,
                                  std::string_view suffix) {
  std::string name(table.Name.RealString());
  if (suffix != "_pkey") {
    for (const mysql::IndexPartSpecification* k : keys) {
      if (k == nullptr || k->Column == nullptr) continue;
      name.append("_").append(k->Column->Name.Get().RealString());
    }
  }
  name.append(suffix);
  return CutConstraintName(v, v.A().CopyText(name));
}

void BvOraCreateTableConvHandler(FuncConverterVisitor&, core::Node* in, core::Node* out) {
  auto* i = static_cast<mysql::CreateTableStmt*>(in);
  auto* o = static_cast<mysql::CreateTableStmt*>(out);
  if (i->TemporaryKeyword == mysql::TemporaryGlobal) {
    o->TemporaryOnCommitExist = i->TemporaryOnCommitExist;
  }
}

Result<core::Node*> BvOraCreateTableStmtHandler(FuncConverterVisitor& v, core::StmtNode* in) {
  QUORIN_TRY(mysql::CreateTableStmt * out,
             ConvBVCreateTableStmt(v, static_cast<mysql::CreateTableStmt*>(in)));
  return out;
}

Result<mysql::CreateTableStmt*> ConvBVCreateTableStmt(FuncConverterVisitor& v,
                                                      mysql::CreateTableStmt* in) {
  if (in == nullptr || in->Table == nullptr) return std::unexpected(NotSupport("CreateTableStmt"));
  Arena& a = v.A();
  const Mysql2OraRow& row = v.Target();
  if (row.SessionTemporaryTableRefused && in->TemporaryKeyword == mysql::TemporaryLocal) {
    return std::unexpected(NotSupport(
        "目标库不支持会话级临时表 CREATE TEMPORARY TABLE，建议：改用 CREATE GLOBAL TEMPORARY TABLE "
        "... ON COMMIT PRESERVE ROWS 手工改写"));
  }
  auto* out = a.New<mysql::CreateTableStmt>();
  out->IfNotExists = row.CreateTableIfNotExists && in->IfNotExists;
  out->TemporaryKeyword = in->TemporaryKeyword;
  v.InitConvHandle->CreateTableConv(v, in, out);
  out->OnCommitDelete = in->OnCommitDelete;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  v.TableName = out->Table;

  const core::ColumnName* autoCol = nullptr;
  out->Cols.reserve(a, static_cast<uint32_t>(in->Cols.size()));
  for (mysql::ColumnDef* c : in->Cols) {
    if (c == nullptr || c->Name == nullptr) return std::unexpected(NotSupport("ColumnDef"));
    if (row.ColumnConstraintOptionsLast) ConstraintOptionsLast(a, c);
    bool serial = false;
    identityAndDefaults(v, c, autoCol, serial);
    if (row.OnUpdateColumnsAsTriggers) QUORIN_PASS(onUpdateTriggers(v, in, c, out));
    const uint8_t written = c->Tp == nullptr ? 0 : c->Tp->GetType();
    QUORIN_TRY(mysql::ColumnDef * col, ConvColumnDef(v, c));
    if (serial) {
      col->Tp = a.New<FieldType>(written == dbbase::TypeLonglong ? dbbase::TypeBigSerial
                                                                 : dbbase::TypeSerial);
    }
    out->Cols.push_back(a, col);
  }
  uint64_t start = autoCol != nullptr ? 1 : 0;

  for (mysql::TableOption* o : in->Options) {
    if (o == nullptr) continue;
    if (o->Tp == mysql::TableOptionAutoIncrement) {
      switch (row.AutoIncrementColumns) {
        case AutoIncrementForm::Kept:
          break;
        case AutoIncrementForm::Identity:
          if (autoCol != nullptr && o->UintValue > 1) start = o->UintValue;
          continue;
        case AutoIncrementForm::IdentityCall:
          if (autoCol != nullptr) {
            if (o->UintValue == 0) o->UintValue = 1;
            start = o->UintValue;
          }
          continue;
        case AutoIncrementForm::Serial:
          if (autoCol != nullptr && o->UintValue > 1) {
            out->SelectSetValStmt = setvalQuery(v, *out->Table, *autoCol, o->UintValue);
          }
          continue;
      }
    } else {
      QUORIN_TRY(bool kept, keptTableOption(o->Tp));
      if (!kept) continue;
    }
    auto* opt = a.New<mysql::TableOption>();
    opt->Tp = o->Tp;
    opt->Default = o->Default;
    opt->StrValue = o->StrValue;
    opt->UintValue = o->UintValue;
    opt->ColumnName = o->ColumnName;
    out->Options.push_back(a, opt);
  }
  // The identity starts where the table option says.
  if (row.AutoIncrementColumns == AutoIncrementForm::Identity && start > 1) {
    for (mysql::ColumnDef* c : out->Cols) {
      if (c == nullptr || c->Name == nullptr || c->Name->Name.O() != autoCol->Name.O()) continue;
      for (mysql::ColumnOption* o : c->Options) {
        if (o == nullptr || o->Tp != mysql::ColumnOptionGeneratedByDefaultOnNull) continue;
        auto* s = a.New<mysql::SequenceOption>();
        s->Tp = mysql::SequenceStartWith;
        s->IntValue = static_cast<int64_t>(std::min<uint64_t>(start, INT64_MAX));
        o->IdentityOptions.push_back(a, s);
      }
    }
  }
  if (row.AutoIncrementColumns == AutoIncrementForm::IdentityCall && autoCol != nullptr) {
    out->CreateIdentityColumnCall = identityCall(v, *out->Table, *autoCol, start);
  }

  KeyNames names(*in);
  for (mysql::Constraint* c : in->Constraints) {
    if (c == nullptr) return std::unexpected(NotSupport("Constraint"));
    if (c->Tp == mysql::ConstraintFulltext) {
      if (row.FulltextKeyRefused) return std::unexpected(NotSupport(std::string(kFulltextRefused)));
      c->Tp = mysql::ConstraintIndex;
    }
    if (c->Tp == mysql::ConstraintIndex) {
      QUORIN_TRY(mysql::CreateIndexStmt * idx, indexAfterTable(v, out, c, names));
      out->CreateIndexStmts.push_back(a, idx);
      continue;
    }
    QUORIN_TRY(mysql::Constraint * con, ConvConstraint(v, c));
    if (con->Name.empty()) {
      con->Name = names.Unique(
          v, GeneratedKeyName(v, *out->Table, c->Keys,
                              c->Tp == mysql::ConstraintPrimaryKey ? "_pkey" : "_key"));
      // The key's comment names it as the table does.
      c->Name = con->Name;
    } else {
      con->Name = CutConstraintName(v, con->Name);
    }
    out->Constraints.push_back(a, con);
  }

  if (in->Partition != nullptr) {
    if (row.DatedBoundsAsToDate) partitionColumnTypes(v, in);
    QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  }
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  if (in->ReferTable != nullptr && in->Select == nullptr) {
    if (row.LikeAsIncludingAll && !in->ReferTable->Schema().NotBlank()) {
      QUORIN_TRY(core::TableName * t, ConvTableName(v, in->ReferTable));
      out->LikeIncludingAll = likeOf(a, *t);
    } else {
      QUORIN_TRY(core::TableName * t, ConvTableName(v, in->ReferTable));
      QUORIN_TRY(out->Select, noRowsQuery(v, t));
    }
  } else if (row.NoRowsQueryAsIncludingAll && out->Select != nullptr) {
    if (core::TableName* t = noRowsCopyOf(out->Select); t != nullptr) {
      out->LikeIncludingAll = likeOf(a, *t);
      out->Select = nullptr;
    }
  }
  QUORIN_TRY(out->Comment, ConvertComment(v, out, in));
  return out;
}

core::Node* convertCreateTableStmt2AnonymousBlock(FuncConverterVisitor& v,
                                                  mysql::CreateTableStmt* s) {
  if (!v.Target().CreateTableCompanionsInBlock) return s;
  Arena& a = v.A();
  auto* b = a.New<mysql::AnonymousBlock>();
  b->IfExecImmediate = true;
  b->Ifq = true;
  b->IfNewLineBackSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  b->StmtNodeArray.push_back(a, s);
  for (core::DdlNode* i : s->CreateIndexStmts) b->StmtNodeArray.push_back(a, i);
  s->CreateIndexStmts = {};
  for (core::DdlNode* d : s->DropTriggerStmts) b->StmtNodeArray.push_back(a, d);
  for (core::DdlNode* c : s->CreateTriggerStmts) b->StmtNodeArray.push_back(a, c);
  core::List<mysql::TableOption*> options;
  for (mysql::TableOption* o : s->Options) {
    if (o == nullptr || o->Tp != mysql::TableOptionComment) {
      options.push_back(a, o);
      continue;
    }
    auto* c = a.New<mysql::CommentStmt>();
    c->ObjectType = mysql::ObjectTypeTable;
    auto* t = a.New<mysql::TableNameExpr>();
    t->Name = s->Table;
    c->Node = t;
    c->Comment = o->StrValue;
    b->StmtNodeArray.push_back(a, c);
  }
  s->Options = options;
  if (b->StmtNodeArray.size() == 1) return s;
  return b;
}

}  // namespace quorin::mysql_parser::convert2oracle::convert
