#include "mysql_parser/mysql_parser_todo_del/builders_ddl.h"

#include <cstdint>
#include <limits>

#include "common/cistr.h"
#include "common/dbbase/mysql_mode.h"
#include "common/dbbase/type.h"
#include "common/lexer/cells.h"
#include "common/lexer/text.h"
#include "common/lexer/type_builders.h"
#include "common/textutil/utf8.h"
#include "mysql_parser/mysql_parser_todo_del/ast/accounts.h"
#include "mysql_parser/mysql_parser_todo_del/ast/utility_stmts.h"
#include "mysql_parser/mysql_parser_todo_del/builders_admin.h"
#include "mysql_parser/mysql_parser_todo_del/builders_calls.h"
#include "mysql_parser/mysql_parser_todo_del/builders_query.h"
#include "mysql_parser/mysql_parser_todo_del/yy_parser.h"

namespace quorin::mysql_parser::mysql_parser_todo_del {

using common::lexer::flagOf;
using common::lexer::ItemOf;
using common::lexer::NodeIn;
using common::lexer::reset;

namespace {

void setDdlStatement(yySymType& out, common::ast::StmtNode* s) {
  reset(out);
  out.statement = s;
}

// A sequence option list rides in a bare ALTER SEQUENCE.
using SequenceOptionCarrier = ast::AlterSequenceStmt;

common::ast::List<ast::SequenceOption*> sequenceOptionsIn(const yySymType& v) {
  auto* c = NodeIn<SequenceOptionCarrier>(v);
  return c ? c->SeqOptions : common::ast::List<ast::SequenceOption*>{};
}

// A table-name list rides in a bare DROP TABLE.
common::ast::List<common::ast::TableName*> tablesIn(const yySymType& v) {
  auto* c = NodeIn<ast::DropTableStmt>(v);
  return c ? c->Tables : common::ast::List<common::ast::TableName*>{};
}

namespace db = common::dbbase;
using common::types::FieldType;

FieldType* newColumnType(Parser& p, uint8_t tp) { return p.GetArena().New<FieldType>(tp); }

void setColumnType(yySymType& out, FieldType* ft) {
  reset(out);
  out.fieldType = ft;
}

int64_t cellInt(const yySymType& v, int64_t def) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : def;
}

// A column option list rides in a bare column definition.
using OptionCarrier = ast::ColumnDef;

void appendOptions(Parser& p, OptionCarrier* to, const yySymType& opt) {
  if (auto* c = NodeIn<OptionCarrier>(opt)) {
    for (ast::ColumnOption* o : c->Options) to->Options.push_back(p.GetArena(), o);
  } else if (auto* o = NodeIn<ast::ColumnOption>(opt)) {
    to->Options.push_back(p.GetArena(), o);
  }
}

ast::ColumnOption* newOption(Parser& p, ast::ColumnOptionType tp) {
  auto* o = p.GetArena().New<ast::ColumnOption>();
  o->Tp = tp;
  return o;
}

// A database option list rides in a bare ALTER DATABASE.
using DatabaseOptionCarrier = ast::AlterDatabaseStmt;

common::ast::List<ast::DatabaseOption*> databaseOptionsIn(const yySymType& v) {
  auto* c = NodeIn<DatabaseOptionCarrier>(v);
  return c ? c->Options : common::ast::List<ast::DatabaseOption*>{};
}

// The query of a parenthesised query cell, marked as written so; null for
// a query that is none (a DELETE).
common::ast::StmtNode* queryOfSubquery(const yySymType& sub) {
  yySymType stmt;
  if (!QueryAsStatement(stmt, sub)) return nullptr;
  return stmt.statement;
}

}  // namespace

// ---- data types ----

void NewNumericType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                    const yySymType* precision, const yySymType& opts) {
  FieldType* ft = newColumnType(p, tp);
  if (len != nullptr) ft->SetFlen(cellInt(*len, -1));
  if (precision != nullptr) {
    ft->SetFlen(precision->fieldType->GetFlen());
    ft->SetDecimal(precision->fieldType->GetDecimal());
  }
  ft->AddFlag(common::lexer::UnsignedIn(opts));
  setColumnType(out, ft);
}

bool NewFloatingType(Parser& p, yySymType& out, uint8_t tp, const yySymType& precision,
                     const yySymType& opts) {
  int64_t flen = precision.fieldType->GetFlen();
  int64_t decimal = precision.fieldType->GetDecimal();
  if (tp == db::TypeDouble && p.StrictDoubleFieldType() && flen != -1 && decimal == -1) {
    p.Lexer().AppendError(common::lexer::parse_errors::ErrSyntax.GenWithStackByArgs());
    return false;
  }
  FieldType* ft = newColumnType(p, tp);
  ft->SetFlen(tp == db::TypeFloat && decimal == -1 && flen <= 53 ? -1 : flen);
  ft->SetDecimal(decimal);
  ft->AddFlag(common::lexer::UnsignedIn(opts));
  setColumnType(out, ft);
  return true;
}

void NewBitType(Parser& p, yySymType& out, const yySymType& len) {
  FieldType* ft = newColumnType(p, db::TypeBit);
  int64_t n = cellInt(len, -1);
  ft->SetFlen(n == -1 ? 1 : n);
  setColumnType(out, ft);
}

void NewCharType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len,
                 const yySymType& binary) {
  FieldType* ft = newColumnType(p, tp);
  if (len != nullptr) ft->SetFlen(cellInt(*len, -1));
  ft->SetCharset(binary.ident);
  if (flagOf(binary)) ft->AddFlag(db::BinaryFlag);
  setColumnType(out, ft);
}

void NewSizedType(Parser& p, yySymType& out, uint8_t tp, const yySymType* len) {
  FieldType* ft = newColumnType(p, tp);
  if (len != nullptr) ft->SetFlen(cellInt(*len, -1));
  setColumnType(out, ft);
}

void SetBinaryType(yySymType& type) { common::lexer::SetBinary(type); }

void SetTextCharset(yySymType& type, const yySymType& binary) {
  FieldType* ft = type.fieldType;
  ft->SetCharset(binary.ident);
  if (binary.ident == "binary") {
    ft->AddFlag(db::BinaryFlag);
    ft->SetCollate("binary");
  }
  if (flagOf(binary)) ft->AddFlag(db::BinaryFlag);
}

void NewTextString(Parser& p, yySymType& out, const yySymType& tok, bool binaryLiteral) {
  common::ast::ExprNode* v = binaryLiteral
                                 ? LegacyCalls::bareLiteral(p, tok.item)
                                 : LegacyCalls::bareLiteral(p, common::valueop::Value(tok.ident));
  reset(out);
  out.expr = v;
  out.boolean = binaryLiteral;
}

void NewTextStringList(Parser& p, yySymType& out, const yySymType* list, const yySymType& s) {
  // The members ride in a row.
  auto* row = list ? LegacyCalls::listIn(*list) : p.GetArena().New<ast::RowExpr>();
  row->Values.push_back(p.GetArena(), s.expr);
  reset(out);
  out.item = ItemOf(row);
}

void NewEnumType(Parser& p, yySymType& out, bool set, const yySymType& list,
                 const yySymType& binary) {
  common::Arena& a = p.GetArena();
  FieldType* ft = newColumnType(p, set ? db::TypeSet : db::TypeEnum);
  common::ast::List<common::ast::ExprNode*> values = LegacyCalls::listIn(list)->Values;
  auto* elems = a.NewArray<std::string_view>(values.size());
  ft->SetElems(FieldType::Elems(elems, values.size()));
  int64_t longest = 0;
  // SET's length counts the commas between the members.
  int64_t total = static_cast<int64_t>(values.size()) - 1;
  for (size_t i = 0; i < values.size(); ++i) {
    auto* v = static_cast<common::valueop::ValueExpr*>(values[i]);
    std::string_view text = v->datum.GetString();
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    ft->SetElemWithIsBinaryLit(i, text, false);
    longest = std::max<int64_t>(longest, static_cast<int64_t>(text.size()));
    total += static_cast<int64_t>(text.size());
  }
  ft->SetFlen(set ? total : longest);
  ft->SetCharset(binary.ident);
  if (flagOf(binary)) ft->AddFlag(db::BinaryFlag);
  setColumnType(out, ft);
}

void NewJsonType(Parser& p, yySymType& out) { common::lexer::NewJsonType(p, out); }

void NewTimeType(Parser& p, yySymType& out, uint8_t tp, const yySymType& fsp, int64_t base) {
  common::lexer::NewTimeType(p, out, tp, fsp, base, base + 1);
}

bool NewYearType(Parser& p, yySymType& out, const yySymType& len) {
  return common::lexer::NewYearType(p, out, len);
}

bool UnicodeCharset(Parser& p, yySymType& out) {
  yySymType name;
  name.ident = "ucs2";
  return common::lexer::CharsetNameOf(p, out, name);
}

void AddFieldOpt(yySymType& out, const yySymType& list, uint64_t flags) {
  uint64_t all = common::lexer::UnsignedIn(list) | flags;
  reset(out);
  out.item = common::valueop::Value(all);
}

// ---- columns and constraints ----

bool NewColumnDef(Parser& p, yySymType& out, const yySymType& name, const yySymType* type,
                  const yySymType& options) {
  yySymType opts = options;
  if (type == nullptr) {
    // SERIAL: BIGINT UNSIGNED NOT NULL AUTO_INCREMENT UNIQUE KEY.
    yySymType serial;
    NewSerialOptions(p, serial);
    AppendColumnOptions(p, serial, &serial, &options);
    opts = serial;
  }
  Ddl::NewColumnDef(p, out, name, type, opts);
  auto* d = NodeIn<ast::ColumnDef>(out);
  if (type == nullptr) {
    d->Tp = newColumnType(p, db::TypeLonglong);
    d->Tp->AddFlag(db::UnsignedFlag);
  }
  if (!d->Validate()) {
    p.Lexer().AppendError(p.Lexer().Errorf("列定义无效"));
    return false;
  }
  return true;
}

void NewColumnOption(Parser& p, yySymType& out, ast::ColumnOptionType tp, const yySymType* e) {
  Ddl::NewColumnOption(p, out, nullptr, tp, e);
}

void NewSerialOptions(Parser& p, yySymType& out) {
  auto* c = p.GetArena().New<OptionCarrier>();
  for (ast::ColumnOptionType tp :
       {ast::ColumnOptionNotNull, ast::ColumnOptionAutoIncrement, ast::ColumnOptionUniqKey}) {
    c->Options.push_back(p.GetArena(), newOption(p, tp));
  }
  SetNode(out, c);
}

void NewColumnCheck(Parser& p, yySymType& out, const yySymType& cons, const yySymType& e,
                    const yySymType& state) {
  Ddl::NewColumnOption(p, out, &cons, ast::ColumnOptionCheck, &e);
  auto* o = NodeIn<ast::ColumnOption>(out);
  int64_t code = cellInt(state, 1);
  o->Enforced = code != 2;
  o->NotEnforced = code == 2;
  if (code == 0) {
    auto* c = p.GetArena().New<OptionCarrier>();
    c->Options.push_back(p.GetArena(), o);
    c->Options.push_back(p.GetArena(), newOption(p, ast::ColumnOptionNotNull));
    int depth = out.depth;
    SetNode(out, c);
    out.depth = depth;
  }
}

void NewGeneratedOption(Parser& p, yySymType& out, const yySymType& e, const yySymType& close,
                        const yySymType& stored) {
  std::string_view src = p.Src();
  int from = std::min<int>(e.offset, static_cast<int>(src.size()));
  int to = std::max(from, endOffset(src, close));
  e.expr->SetText(p.GetArena(), nullptr, src.substr(from, to - from));
  Ddl::NewColumnOption(p, out, nullptr, ast::ColumnOptionGenerated, &e);
  NodeIn<ast::ColumnOption>(out)->Stored = flagOf(stored);
}

void NewReferenceOption(Parser& p, yySymType& out, const yySymType& refer) {
  yySymType none;
  Ddl::NewColumnReference(p, out, none, refer);
}

void AppendColumnOptions(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt) {
  auto* c = list ? NodeIn<OptionCarrier>(*list) : p.GetArena().New<OptionCarrier>();
  int depth = std::max(list ? list->depth : 0, opt ? opt->depth : 0);
  if (opt != nullptr) appendOptions(p, c, *opt);
  SetNode(out, c);
  out.depth = depth;
}

void NewConstraintName(yySymType& out, const yySymType* name) {
  std::string_view n = name ? name->ident : std::string_view{};
  bool quoted = name && name->doubleQuoted;
  reset(out);
  out.item = name != nullptr;
  out.ident = n;
  out.doubleQuoted = quoted;
}

void NameConstraint(yySymType& out, const yySymType& cons, const yySymType& elem) {
  auto* c = NodeIn<ast::Constraint>(elem);
  if (flagOf(cons)) {
    c->Name = cons.ident;
    c->IsEmptyIndex = cons.ident.empty();
  }
  int depth = elem.depth;
  SetNode(out, c);
  out.depth = depth;
}

void NewKeyConstraint(Parser& p, yySymType& out, ast::ConstraintType tp,
                      const yySymType* ifNotExists, const yySymType* nameType,
                      const yySymType* name, const yySymType& keys, const yySymType& options) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = tp;
  if (ifNotExists != nullptr) c->IfNotExists = flagOf(*ifNotExists);
  const yySymType* n = nameType ? nameType : name;
  if (auto* named = n ? NodeIn<ast::Constraint>(*n) : nullptr) {
    c->Name = named->Name;
    c->IsEmptyIndex = named->IsEmptyIndex;
  }
  c->Keys = Ddl::keysIn(keys);
  c->Option = NodeIn<ast::IndexOption>(options);
  // A type written before the key list wins.
  if (nameType != nullptr && nameType->fieldType != nullptr) {
    if (c->Option == nullptr) c->Option = p.GetArena().New<ast::IndexOption>();
    c->Option->Tp = static_cast<common::model::IndexType>(nameType->fieldType->GetFlen());
  }
  int depth = keys.depth;
  SetNode(out, c);
  out.depth = depth;
}

void NewForeignKey(Parser& p, yySymType& out, const yySymType& ifNotExists, const yySymType& name,
                   const yySymType& keys, const yySymType& refer) {
  NewKeyConstraint(p, out, ast::ConstraintForeignKey, &ifNotExists, nullptr, &name, keys, refer);
  auto* c = NodeIn<ast::Constraint>(out);
  c->Option = nullptr;
  c->Refer = NodeIn<ast::ReferenceDef>(refer);
}

void NewCheckConstraint(Parser& p, yySymType& out, const yySymType& e, const yySymType& enforced) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Tp = ast::ConstraintCheck;
  c->Expr = e.expr;
  c->Enforced = flagOf(enforced);
  c->NotEnforced = !c->Enforced;
  int depth = e.depth;
  SetNode(out, c);
  out.depth = depth;
}

void NewIndexNameType(Parser& p, yySymType& out, const yySymType& name, const yySymType* type) {
  yySymType n = name;
  if (NodeIn<ast::Constraint>(name) == nullptr) Ddl::NewIndexName(p, n, &name);
  out = n;
  // The index type rides as the length of a bare type record.
  if (type != nullptr) {
    out.fieldType = newColumnType(p, 0);
    out.fieldType->SetFlen(cellInt(*type, 0));
  }
}

void NewReferAction(Parser& p, yySymType& out, bool onDelete, const yySymType& opt) {
  auto rule = static_cast<common::model::ReferOptionType>(cellInt(opt, 0));
  reset(out);
  if (onDelete) {
    auto* d = p.GetArena().New<ast::OnDeleteOpt>();
    d->ReferOpt = rule;
    out.item = ItemOf(d);
  } else {
    auto* u = p.GetArena().New<ast::OnUpdateOpt>();
    u->ReferOpt = rule;
    out.item = ItemOf(u);
  }
}

void NewReferActions(Parser& p, yySymType& out, const yySymType* onDelete,
                     const yySymType* onUpdate) {
  common::Arena& a = p.GetArena();
  auto* r = a.New<ast::ReferenceDef>();
  r->OnDelete = onDelete ? NodeIn<ast::OnDeleteOpt>(*onDelete) : a.New<ast::OnDeleteOpt>();
  r->OnUpdate = onUpdate ? NodeIn<ast::OnUpdateOpt>(*onUpdate) : a.New<ast::OnUpdateOpt>();
  SetNode(out, r);
}

void NewSequenceCall(Parser& p, yySymType& out, std::string_view name, const yySymType& table) {
  common::Arena& a = p.GetArena();
  auto* e = a.New<ast::TableNameExpr>();
  e->Name = NodeIn<common::ast::TableName>(table);
  auto* f = a.New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(a, name);
  f->Args.push_back(a, e);
  reset(out);
  out.expr = f;
}

bool NewDefaultCall(Parser& p, yySymType& out, const yySymType& name, const yySymType* args) {
  common::Arena& a = p.GetArena();
  auto* f = a.New<ast::FuncCallExpr>();
  f->FnName = common::NewCIStr(a, name.ident);
  int depth = 0;
  if (args != nullptr) {
    f->Args = LegacyCalls::listIn(*args)->Values;
    depth = args->depth;
  }
  reset(out);
  out.expr = f;
  return common::lexer::deeper(p, out, depth);
}

void NewSignedDefault(Parser& p, yySymType& out, bool minus, const yySymType& num) {
  common::Arena& a = p.GetArena();
  auto* u = a.New<ast::UnaryOperationExpr>();
  u->Op = minus ? ast::opcode::Minus : ast::opcode::Plus;
  u->V = common::ast::NewValueExpr(a, num.item, p.Charset(), p.Collation());
  reset(out);
  out.expr = u;
}

void NewKeyBlockSize(Parser& p, yySymType& out, const yySymType& num) {
  auto* o = p.GetArena().New<ast::IndexOption>();
  o->KeyBlockSize = common::lexer::UnsignedIn(num);
  SetNode(out, o);
}

// ---- CREATE TABLE ----

namespace {

// ON COMMIT belongs to GLOBAL TEMPORARY and the other way round.
void checkOnCommit(Parser& p, ast::CreateTableStmt* s, const yySymType& onCommit) {
  bool global = s->TemporaryKeyword == ast::TemporaryGlobal;
  bool written = std::holds_alternative<bool>(onCommit.item.v);
  if (global && written) {
    s->OnCommitDelete = flagOf(onCommit);
  } else if (global || written) {
    p.Lexer().AppendError(
        p.Lexer().Errorf("GLOBAL TEMPORARY 和 ON COMMIT DELETE ROWS 必须一起出现"));
  }
}

}  // namespace

void NewCreateTableStmt(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table,
                        const yySymType& elems, const yySymType& options,
                        const yySymType& partition, const yySymType& duplicate,
                        const yySymType& select, const yySymType& onCommit) {
  auto* s = NodeIn<ast::CreateTableStmt>(elems);
  s->Table = NodeIn<common::ast::TableName>(table);
  s->IfNotExists = flagOf(ifNotExists);
  s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(common::lexer::NumIn(temp));
  s->Options = Ddl::tableOptionsIn(options);
  if (auto* part = NodeIn<ast::PartitionOptions>(partition)) s->Partition = part;
  s->OnDuplicate = static_cast<ast::OnDuplicateKeyHandlingType>(cellInt(duplicate, 0));
  s->Select = select.statement;
  checkOnCommit(p, s, onCommit);
  setDdlStatement(out, s);
}

void NewCreateTableLike(Parser& p, yySymType& out, const yySymType& temp,
                        const yySymType& ifNotExists, const yySymType& table, const yySymType& like,
                        const yySymType& onCommit) {
  auto* s = p.GetArena().New<ast::CreateTableStmt>();
  s->Table = NodeIn<common::ast::TableName>(table);
  s->ReferTable = NodeIn<common::ast::TableName>(like);
  s->IfNotExists = flagOf(ifNotExists);
  s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(common::lexer::NumIn(temp));
  checkOnCommit(p, s, onCommit);
  setDdlStatement(out, s);
}

bool NewCreateTableSelect(Parser& p, yySymType& out, const yySymType* query, bool sub) {
  (void)p;
  common::ast::StmtNode* q = nullptr;
  if (query != nullptr) {
    q = sub ? queryOfSubquery(*query) : query->statement;
    if (q == nullptr) {
      LegacyQuery::noNode(p);
      return false;
    }
  }
  reset(out);
  out.statement = q;
  return true;
}

void NewUnionOption(Parser& p, yySymType& out, const yySymType& tables) {
  p.Lexer().AppendError(p.Lexer().Errorf("UNION option 子句已被解析但所有存储引擎都将其忽略。"));
  p.Lexer().lastErrorAsWarn();
  auto* o = p.GetArena().New<ast::TableOption>();
  o->Tp = ast::TableOptionUnion;
  o->TableNames = tablesIn(tables);
  SetNode(out, o);
}

bool EncryptionOf(Parser& p, yySymType& out, const yySymType& str) {
  std::string_view v = str.ident;
  if (v == "Y" || v == "y") {
    p.Lexer().AppendError(
        p.Lexer().Errorf("The ENCRYPTION clause 子句已被解析但所有存储引擎都将其忽略。"));
    p.Lexer().lastErrorAsWarn();
  } else if (v != "N" && v != "n") {
    p.Lexer().AppendError(common::lexer::parse_errors::ErrWrongValue.GenWithStackByArgs(
        {"argument (should be Y or N)", v}));
    return false;
  }
  reset(out);
  out.ident = v;
  return true;
}

// ---- CREATE INDEX, CREATE VIEW, databases ----

bool NewLockClause(Parser& p, yySymType& out, const yySymType& word) {
  std::string l = common::ToLower(word.ident);
  common::model::LockType t;
  if (l == "none") {
    t = common::model::LockTypeNone;
  } else if (l == "shared") {
    t = common::model::LockTypeShared;
  } else if (l == "exclusive") {
    t = common::model::LockTypeExclusive;
  } else {
    p.Lexer().AppendError(
        common::lexer::parse_errors::ErrUnknownAlterLock.GenWithStackByArgs({word.ident}));
    return false;
  }
  reset(out);
  out.item = int64_t{t};
  return true;
}

namespace {

// The lock of an index statement; none for LOCK = DEFAULT or no clause.
ast::IndexLockAndAlgorithm* lockOf(Parser& p, const yySymType& lock) {
  if (!std::holds_alternative<int64_t>(lock.item.v) ||
      cellInt(lock, 0) == common::model::LockTypeDefault) {
    return nullptr;
  }
  auto* l = p.GetArena().New<ast::IndexLockAndAlgorithm>();
  l->LockTp = static_cast<common::model::LockType>(cellInt(lock, 0));
  return l;
}

}  // namespace

void NewCreateIndexStmt(Parser& p, yySymType& out, const yySymType& keyType,
                        const yySymType& ifNotExists, const yySymType& name, const yySymType& type,
                        const yySymType& table, const yySymType& keys, const yySymType& options,
                        const yySymType& lock) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::CreateIndexStmt>();
  s->IfNotExists = flagOf(ifNotExists);
  s->IndexName = name.ident;
  s->Table = NodeIn<common::ast::TableName>(table);
  s->IndexPartSpecifications = Ddl::keysIn(keys);
  s->KeyType = static_cast<ast::IndexKeyType>(cellInt(keyType, 0));
  auto tp = static_cast<common::model::IndexType>(cellInt(type, 0));
  s->IndexOption = NodeIn<ast::IndexOption>(options);
  if (s->IndexOption == nullptr) s->IndexOption = a.New<ast::IndexOption>();
  if (s->IndexOption->Tp == common::model::IndexTypeInvalid) s->IndexOption->Tp = tp;
  s->LockAlg = lockOf(p, lock);
  setDdlStatement(out, s);
}

void NewDatabaseOption(Parser& p, yySymType& out, ast::DatabaseOptionType tp,
                       const yySymType& value) {
  common::Arena& a = p.GetArena();
  auto* o = a.New<ast::DatabaseOption>();
  o->Tp = tp;
  o->Value = value.ident;
  // An option, a record, rides as a list of one.
  auto* c = a.New<DatabaseOptionCarrier>();
  c->Options.push_back(a, o);
  SetNode(out, c);
}

void NewDatabaseOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt) {
  common::Arena& a = p.GetArena();
  auto* c = list ? NodeIn<DatabaseOptionCarrier>(*list) : a.New<DatabaseOptionCarrier>();
  if (opt != nullptr) {
    for (ast::DatabaseOption* o : databaseOptionsIn(*opt)) c->Options.push_back(a, o);
  }
  SetNode(out, c);
}

void NewCreateDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options) {
  auto* s = p.GetArena().New<ast::CreateDatabaseStmt>();
  s->IfNotExists = flagOf(ifNotExists);
  s->Name = common::NewCIStr(p.GetArena(), name.ident);
  s->Options = databaseOptionsIn(options);
  setDdlStatement(out, s);
}

void NewAlterDatabaseStmt(Parser& p, yySymType& out, const yySymType* name,
                          const yySymType& options) {
  auto* s = p.GetArena().New<ast::AlterDatabaseStmt>();
  s->Name = common::NewCIStr(p.GetArena(), name ? name->ident : std::string_view{});
  s->AlterDefaultDatabase = name == nullptr;
  s->Options = databaseOptionsIn(options);
  setDdlStatement(out, s);
}

void NewViewColumnList(Parser& p, yySymType& out, const yySymType* list, const yySymType& name) {
  common::Arena& a = p.GetArena();
  // The names ride in a bare view.
  auto* c = list ? NodeIn<ast::CreateViewStmt>(*list) : a.New<ast::CreateViewStmt>();
  c->Cols.push_back(a, common::NewCIStrProWithoutDoubleQuoted(a, name.ident));
  SetNode(out, c);
}

void NewViewDefiner(Parser& p, yySymType& out, const yySymType* definer) {
  if (definer != nullptr) {
    out = *definer;
    return;
  }
  yySymType none;
  NewCurrentUser(p, out);
  (void)none;
}

bool NewCreateViewStmt(Parser& p, yySymType& out, const yySymType& orReplace,
                       const yySymType& definer, const yySymType& security, const yySymType& name,
                       const yySymType& cols, const yySymType& select, const yySymType& check) {
  common::ast::StmtNode* q = select.expr != nullptr ? queryOfSubquery(select) : select.statement;
  if (q == nullptr) {
    LegacyQuery::noNode(p);
    return false;
  }
  std::string_view src = p.Src();
  int from = std::min<int>(select.offset, static_cast<int>(src.size()));
  int to = std::clamp<int>(check.offset, from, static_cast<int>(src.size()));
  q->SetText(p.GetArena(), nullptr, common::textutil::TrimSpace(src.substr(from, to - from)));
  auto* s = p.GetArena().New<ast::CreateViewStmt>();
  s->OrReplace = flagOf(orReplace);
  auto users = LegacyAccounts::usersIn(definer);
  if (!users.empty()) s->Definer = users[0];
  s->Security = static_cast<common::model::ViewSecurity>(cellInt(security, 0));
  s->ViewName = NodeIn<common::ast::TableName>(name);
  if (auto* c = NodeIn<ast::CreateViewStmt>(cols)) s->Cols = c->Cols;
  s->Select = q;
  s->CheckOption = std::holds_alternative<int64_t>(check.item.v)
                       ? static_cast<common::model::ViewCheckOption>(cellInt(check, 0))
                       : common::model::CheckOptionCascaded;
  setDdlStatement(out, s);
  return true;
}

// ---- sequences ----

bool NegativeNum(Parser& p, yySymType& out, const yySymType& num) {
  constexpr uint64_t kMinMagnitude = uint64_t{1} << 63;
  uint64_t m = common::lexer::UnsignedIn(num);
  if (m > kMinMagnitude) {
    p.Lexer().AppendError(
        p.Lexer().Errorf("有符号值应该在 [-9223372036854775808, 9223372036854775807] 的范围内。"));
    return false;
  }
  reset(out);
  out.item = m == kMinMagnitude ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(m);
  return true;
}

void NewSequenceOption(Parser& p, yySymType& out, ast::SequenceOptionType tp,
                       const yySymType* num) {
  common::Arena& a = p.GetArena();
  auto* o = a.New<ast::SequenceOption>();
  o->Tp = tp;
  if (num != nullptr) o->IntValue = common::lexer::NumIn(*num);
  // An option, a record, rides as a list of one.
  auto* c = a.New<SequenceOptionCarrier>();
  c->SeqOptions.push_back(a, o);
  reset(out);
  out.item = ItemOf(c);
}

void NewSequenceOptionList(Parser& p, yySymType& out, const yySymType* list, const yySymType* opt) {
  common::Arena& a = p.GetArena();
  auto* c = list ? NodeIn<SequenceOptionCarrier>(*list) : a.New<SequenceOptionCarrier>();
  if (opt != nullptr) {
    for (ast::SequenceOption* o : sequenceOptionsIn(*opt)) c->SeqOptions.push_back(a, o);
  }
  reset(out);
  out.item = ItemOf(c);
}

void NewCreateSequenceStmt(Parser& p, yySymType& out, const yySymType& ifNotExists,
                           const yySymType& name, const yySymType& options,
                           const yySymType& tableOptions) {
  auto* s = p.GetArena().New<ast::CreateSequenceStmt>();
  s->IfNotExists = flagOf(ifNotExists);
  s->Name = NodeIn<common::ast::TableName>(name);
  s->SeqOptions = sequenceOptionsIn(options);
  s->TblOptions = Ddl::tableOptionsIn(tableOptions);
  setDdlStatement(out, s);
}

void NewAlterSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                          const yySymType& name, const yySymType& options) {
  auto* s = p.GetArena().New<ast::AlterSequenceStmt>();
  s->IfExists = flagOf(ifExists);
  s->Name = NodeIn<common::ast::TableName>(name);
  s->SeqOptions = sequenceOptionsIn(options);
  setDdlStatement(out, s);
}

void NewDropSequenceStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& names) {
  auto* s = p.GetArena().New<ast::DropSequenceStmt>();
  s->IfExists = flagOf(ifExists);
  s->Sequences = tablesIn(names);
  setDdlStatement(out, s);
}

// ---- ALTER TABLE ----

namespace {

using Spec = ast::AlterTableSpec;

Spec* newSpec(Parser& p, ast::AlterTableType tp) {
  auto* s = p.GetArena().New<Spec>();
  s->Tp = tp;
  return s;
}

Spec* setSpec(yySymType& out, Spec* s) {
  common::lexer::SetNode(out, s);
  return s;
}

// Partition names as written, without quoting flags.
common::ast::List<common::CIStrPro> partitionNamesIn(Parser& p, const yySymType& v) {
  common::ast::List<common::CIStrPro> out;
  for (common::CIStrPro n : Ddl::namesIn(v)) {
    n.DoubleQuoted = false;
    out.push_back(p.GetArena(), n);
  }
  return out;
}

common::ast::List<common::CIStrPro> onePartitionName(Parser& p, const yySymType& name) {
  common::ast::List<common::CIStrPro> out;
  out.push_back(p.GetArena(), common::NewCIStrPro(p.GetArena(), name.ident, false));
  return out;
}

}  // namespace

void NewAlterTableStmt(Parser& p, yySymType& out, const yySymType& table, const yySymType& specs,
                       const yySymType& single) {
  auto* s = p.GetArena().New<ast::AlterTableStmt>();
  s->Table = NodeIn<common::ast::TableName>(table);
  s->Specs = NodeIn<ast::AlterTableStmt>(specs)->Specs;
  if (auto* last = NodeIn<Spec>(single)) s->Specs.push_back(p.GetArena(), last);
  setDdlStatement(out, s);
}

void NewAnalyzeTableStmt(Parser& p, yySymType& out, const yySymType& tables,
                         const yySymType* partitions, const yySymType* indexes,
                         const yySymType* columns, const yySymType* choice) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::AnalyzeTableStmt>();
  if (auto* one = NodeIn<common::ast::TableName>(tables)) {
    s->TableNames.push_back(a, one);
  } else {
    s->TableNames = tablesIn(tables);
  }
  if (partitions != nullptr) s->PartitionNames = partitionNamesIn(p, *partitions);
  if (indexes != nullptr) {
    s->IndexNames = Ddl::namesIn(*indexes);
    s->IndexFlag = true;
  }
  if (columns != nullptr) {
    s->ColumnNames = Ddl::namesIn(*columns);
    s->ColumnChoice = common::model::ColumnList;
  }
  if (choice != nullptr)
    s->ColumnChoice = static_cast<common::model::ColumnChoice>(cellInt(*choice, 0));
  reset(out);
  out.statement = s;
}

void NewAlterSpec(Parser& p, yySymType& out, ast::AlterTableType tp) {
  setSpec(out, newSpec(p, tp));
}

void NewPartitionBySpec(Parser& p, yySymType& out, const yySymType& partition) {
  auto* part = NodeIn<ast::PartitionOptions>(partition);
  if (part == nullptr) return;
  setSpec(out, newSpec(p, ast::AlterTablePartition))->Partition = part;
}

void NewBoundSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& start,
                  const yySymType& bound, const yySymType* ifExists, int end) {
  auto* o = p.GetArena().New<ast::PartitionOptions>();
  o->Method.Expr = bound.expr;
  std::string_view src = p.Src();
  int from = start.offset;
  int to = std::min<int>(std::max(end, from), static_cast<int>(src.size()));
  o->Method.SetText(p.GetArena(), nullptr, src.substr(from, to - from));
  o->Method.SetOriginTextPosition(from);
  Spec* s = setSpec(out, newSpec(p, tp));
  s->Partition = o;
  if (ifExists != nullptr) s->IfExists = flagOf(*ifExists);
}

void NewAttributes(Parser& p, yySymType& out, const yySymType* text) {
  auto* a = p.GetArena().New<ast::AttributesSpec>();
  if (text != nullptr) {
    a->Attributes = text->ident;
  } else {
    a->Default = true;
  }
  common::lexer::SetNode(out, a);
}

void NewAttributesSpec(Parser& p, yySymType& out, const yySymType* name, const yySymType& attrs) {
  Spec* s = newSpec(p, name ? ast::AlterTablePartitionAttributes : ast::AlterTableAttributes);
  if (name != nullptr) s->PartitionNames = onePartitionName(p, *name);
  s->AttributesSpec = NodeIn<ast::AttributesSpec>(attrs);
  setSpec(out, s);
}

void NewPartitionOptionsSpec(Parser& p, yySymType& out, const yySymType& name,
                             const yySymType& options) {
  Spec* s = newSpec(p, ast::AlterTablePartitionOptions);
  s->PartitionNames = onePartitionName(p, name);
  s->Options = Ddl::tableOptionsIn(options);
  setSpec(out, s);
}

void NewColumnSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                   const yySymType* old, const yySymType& def, const yySymType& position) {
  Spec* s = newSpec(p, tp);
  if (tp == ast::AlterTableAddColumns) {
    s->IfNotExists = flagOf(ifExists);
  } else {
    s->IfExists = flagOf(ifExists);
  }
  if (old != nullptr) s->OldColumnName = Ddl::columnIn(*old);
  s->NewColumns.push_back(p.GetArena(), NodeIn<ast::ColumnDef>(def));
  s->Position = NodeIn<ast::ColumnPosition>(position);
  setSpec(out, s);
}

void NewAddColumnsSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                       const yySymType& elements) {
  Spec* s = newSpec(p, ast::AlterTableAddColumns);
  s->IfNotExists = flagOf(ifNotExists);
  if (auto* c = NodeIn<ast::CreateTableStmt>(elements)) {
    s->NewColumns = c->Cols;
    s->NewConstraints = c->Constraints;
  }
  setSpec(out, s);
}

void NewAddPartitionSpec(Parser& p, yySymType& out, const yySymType& ifNotExists,
                         const yySymType* definitions, const yySymType* num) {
  Spec* s = newSpec(p, ast::AlterTableAddPartitions);
  s->IfNotExists = flagOf(ifNotExists);
  if (definitions != nullptr) {
    if (auto* d = NodeIn<ast::PartitionOptions>(*definitions)) s->PartDefinitions = d->Definitions;
  }
  if (num != nullptr) s->Num = common::lexer::UnsignedIn(*num);
  setSpec(out, s);
}

void NewCheckPartitionSpec(Parser& p, yySymType& out, const yySymType& names) {
  p.Lexer().AppendError(p.Lexer().Errorf("CHECK PARTITIONING 子句已被解析但尚未实现。"));
  p.Lexer().lastErrorAsWarn();
  NewPartitionNamesSpec(p, out, ast::AlterTableCheckPartitions, nullptr, names);
}

void NewCoalesceSpec(Parser& p, yySymType& out, const yySymType& num) {
  setSpec(out, newSpec(p, ast::AlterTableCoalescePartitions))->Num = common::lexer::UnsignedIn(num);
}

void NewDropColumnSpec(Parser& p, yySymType& out, const yySymType& ifExists,
                       const yySymType& column) {
  Spec* s = newSpec(p, ast::AlterTableDropColumn);
  s->IfExists = flagOf(ifExists);
  s->OldColumnName = Ddl::columnIn(column);
  setSpec(out, s);
}

void NewPartitionNamesSpec(Parser& p, yySymType& out, ast::AlterTableType tp,
                           const yySymType* ifExists, const yySymType& names) {
  Spec* s = newSpec(p, tp);
  if (ifExists != nullptr) s->IfExists = flagOf(*ifExists);
  if (NodeIn<ast::TableSource>(names) != nullptr) {
    s->PartitionNames = partitionNamesIn(p, names);
  } else {
    s->OnAllPartitions = true;
  }
  setSpec(out, s);
}

void NewExchangeSpec(Parser& p, yySymType& out, const yySymType& name, const yySymType& table,
                     const yySymType& validation) {
  Spec* s = newSpec(p, ast::AlterTableExchangePartition);
  s->PartitionNames = onePartitionName(p, name);
  s->NewTable = NodeIn<common::ast::TableName>(table);
  s->WithValidation = flagOf(validation);
  setSpec(out, s);
}

void NewDropNameSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& ifExists,
                     const yySymType& name) {
  Spec* s = newSpec(p, tp);
  s->IfExists = flagOf(ifExists);
  s->Name = name.ident;
  setSpec(out, s);
}

void NewOrderBySpec(Parser& p, yySymType& out, const yySymType& items) {
  setSpec(out, newSpec(p, ast::AlterTableOrderByColumns))->OrderByList =
      NodeIn<Spec>(items)->OrderByList;
}

void NewAlterColumnSpec(Parser& p, yySymType& out, const yySymType& column,
                        const yySymType* value) {
  common::Arena& a = p.GetArena();
  auto* d = a.New<ast::ColumnDef>();
  d->Name = Ddl::columnIn(column);
  if (value != nullptr) {
    auto* o = a.New<ast::ColumnOption>();
    o->Expr = value->expr;
    d->Options.push_back(a, o);
  }
  setSpec(out, newSpec(p, ast::AlterTableAlterColumn))->NewColumns.push_back(a, d);
}

void NewRenameColumnSpec(Parser& p, yySymType& out, const yySymType& from, const yySymType& to) {
  common::Arena& a = p.GetArena();
  auto named = [&](const yySymType& id) {
    auto* c = a.New<common::ast::ColumnName>();
    c->Name = common::NewCIStrPro(a, id.ident, false);
    return c;
  };
  Spec* s = newSpec(p, ast::AlterTableRenameColumn);
  s->OldColumnName = named(from);
  s->NewColumnName = named(to);
  setSpec(out, s);
}

void NewRenameIndexSpec(Parser& p, yySymType& out, const yySymType& from, const yySymType& to) {
  Spec* s = newSpec(p, ast::AlterTableRenameIndex);
  s->FromKey = common::NewCIStr(p.GetArena(), from.ident);
  s->ToKey = common::NewCIStr(p.GetArena(), to.ident);
  setSpec(out, s);
}

void NewLockSpec(Parser& p, yySymType& out, const yySymType& lock) {
  setSpec(out, newSpec(p, ast::AlterTableLock))->LockType =
      static_cast<common::model::LockType>(cellInt(lock, 0));
}

void NewWriteableSpec(Parser& p, yySymType& out, bool writeable) {
  setSpec(out, newSpec(p, ast::AlterTableWriteable))->Writeable = writeable;
}

void NewCheckSpec(Parser& p, yySymType& out, ast::AlterTableType tp, const yySymType& name,
                  const yySymType* enforced) {
  auto* c = p.GetArena().New<ast::Constraint>();
  c->Name = name.ident;
  if (enforced != nullptr) {
    c->Enforced = flagOf(*enforced);
    c->NotEnforced = !c->Enforced;
  }
  setSpec(out, newSpec(p, tp))->Constraint = c;
}

void NewIndexVisibilitySpec(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& visibility) {
  Spec* s = newSpec(p, ast::AlterTableIndexInvisible);
  s->IndexName = common::NewCIStrPro(p.GetArena(), name.ident, false);
  s->Visibility = static_cast<ast::IndexVisibility>(cellInt(visibility, 0));
  setSpec(out, s);
}

void NewColumnPosition(Parser& p, yySymType& out, ast::ColumnPositionType tp,
                       const yySymType* column) {
  auto* c = p.GetArena().New<ast::ColumnPosition>();
  c->Tp = tp;
  if (column != nullptr) c->RelativeColumn = Ddl::columnIn(*column);
  common::lexer::SetNode(out, c);
}

void NewAlterOrderList(Parser& p, yySymType& out, const yySymType* list, const yySymType& item) {
  Spec* carrier = list ? NodeIn<Spec>(*list) : p.GetArena().New<Spec>();
  carrier->OrderByList.push_back(p.GetArena(), NodeIn<ast::AlterOrderItem>(item));
  common::lexer::SetNode(out, carrier);
}

void NewAlterOrderItem(Parser& p, yySymType& out, const yySymType& column, const yySymType& desc) {
  auto* i = p.GetArena().New<ast::AlterOrderItem>();
  i->Column = Ddl::columnIn(column);
  i->Desc = flagOf(desc);
  common::lexer::SetNode(out, i);
}

// ---- partitioning ----

bool NewPartitionOptions(Parser& p, yySymType& out, const yySymType& method, const yySymType& num,
                         const yySymType& sub, const yySymType& definitions) {
  return Partitions::NewOptions(p, out, method, num, sub, definitions);
}

bool PartitionCount(Parser& p, yySymType& out, const yySymType& num, std::string_view what) {
  return Partitions::Count(p, out, num, what, *ast::ErrNoParts.Get<common::errors::Error>());
}

void NewHashMethod(Parser& p, yySymType& out, const yySymType& linear, const yySymType& e) {
  bool isLinear = flagOf(linear);
  Partitions::NewMethod(p, out, common::model::PartitionTypeHash, &e, nullptr, nullptr);
  NodeIn<ast::PartitionMethod>(out)->Linear = isLinear;
}

void NewPartitionDefinition(Parser& p, yySymType& out, const yySymType& name,
                            const yySymType& values, const yySymType& options,
                            const yySymType& subs) {
  Partitions::NewDefinition(p, out, name, values, subs);
  ast::PartitionDefinition* d = Partitions::definitionIn(out);
  d->Name = common::NewCIStrPro(p.GetArena(), name.ident, false);
  d->Options = Ddl::tableOptionsIn(options);
}

void NewSubPartition(Parser& p, yySymType& out, const yySymType& name, const yySymType& options) {
  Partitions::NewSubPartition(p, out, name, Ddl::tableOptionsIn(options));
}

// ---- DROP, RENAME TABLE, TRUNCATE ----

void NewDropDatabaseStmt(Parser& p, yySymType& out, const yySymType& ifExists,
                         const yySymType& name) {
  auto* s = p.GetArena().New<ast::DropDatabaseStmt>();
  s->IfExists = flagOf(ifExists);
  s->Name = common::NewCIStr(p.GetArena(), name.ident);
  setDdlStatement(out, s);
}

void NewDropIndexStmt(Parser& p, yySymType& out, const yySymType& ifExists, const yySymType& name,
                      const yySymType& table, const yySymType& lock) {
  auto* s = p.GetArena().New<ast::DropIndexStmt>();
  s->IfExists = flagOf(ifExists);
  s->IndexName = name.ident;
  s->Table = NodeIn<common::ast::TableName>(table);
  s->LockAlg = lockOf(p, lock);
  setDdlStatement(out, s);
}

void NewDropTableStmt(Parser& p, yySymType& out, const yySymType* temp, const yySymType& ifExists,
                      const yySymType& tables, bool view) {
  auto* s = p.GetArena().New<ast::DropTableStmt>();
  s->IfExists = flagOf(ifExists);
  s->Tables = tablesIn(tables);
  s->IsView = view;
  if (temp != nullptr) {
    s->TemporaryKeyword = static_cast<ast::TemporaryKeyword>(common::lexer::NumIn(*temp));
  }
  setDdlStatement(out, s);
}

void NewDropUserStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& users) {
  auto* s = p.GetArena().New<ast::DropUserStmt>();
  s->IfExists = ifExists;
  s->UserList = LegacyAccounts::usersIn(users);
  setDdlStatement(out, s);
}

void NewDropRoleStmt(Parser& p, yySymType& out, bool ifExists, const yySymType& roles) {
  common::Arena& a = p.GetArena();
  auto* s = a.New<ast::DropUserStmt>();
  s->IfExists = ifExists;
  s->IsDropRole = true;
  for (const ast::RoleIdentity& r : LegacyAccounts::rolesIn(roles)) {
    ast::UserIdentity u;
    u.Username = r.Username;
    u.Hostname = r.Hostname;
    s->UserList.push_back(a, u);
  }
  setDdlStatement(out, s);
}

void NewTableToTableList(Parser& p, yySymType& out, const yySymType* list, const yySymType& from,
                         const yySymType& to) {
  common::Arena& a = p.GetArena();
  auto* c = list ? NodeIn<ast::RenameTableStmt>(*list) : a.New<ast::RenameTableStmt>();
  auto* t = a.New<ast::TableToTable>();
  t->OldTable = NodeIn<common::ast::TableName>(from);
  t->NewTable = NodeIn<common::ast::TableName>(to);
  c->TableToTables.push_back(a, t);
  reset(out);
  out.item = ItemOf(c);
}

void NewRenameTableStmt(Parser& p, yySymType& out, const yySymType& list) {
  (void)p;
  setDdlStatement(out, NodeIn<ast::RenameTableStmt>(list));
}

void NewTruncateTableStmt(Parser& p, yySymType& out, const yySymType& table) {
  auto* s = p.GetArena().New<ast::TruncateTableStmt>();
  s->Table = NodeIn<common::ast::TableName>(table);
  setDdlStatement(out, s);
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del
