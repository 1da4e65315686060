// Decodes the input into a small tree of data-changing statements, DDL
// statements, PL/SQL and SQL*Plus nodes and hints (children may be absent, values out of range,
// names may hold quotes and comment markers), prints it under several flag
// sets and walks it with a copying visitor. Printing must not crash, must be
// repeatable and must leave the tree as it is; a copy, and a walk that
// replaces every node with a copy, print the same; a hint that prints never
// holds a comment marker; each statement literal of a DM block decodes back
// to exactly the statement's own text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/accounts.h"
#include "oracle_parser/ast/all_nodes.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/ddl_objects.h"
#include "oracle_parser/ast/ddl_view_sequence.h"
#include "oracle_parser/ast/dml_delete.h"
#include "oracle_parser/ast/dml_insert.h"
#include "oracle_parser/ast/dml_merge.h"
#include "oracle_parser/ast/dml_update.h"
#include "oracle_parser/ast/plsql.h"
#include "oracle_parser/ast/show.h"
#include "oracle_parser/ast/true_expr.h"
#include "oracle_parser/ast/utility_stmts.h"

namespace {

using namespace quorin::oracle_parser::ast;
using quorin::Status;
using quorin::common::Arena;
namespace core = quorin::common::ast;

class Decoder {
 public:
  Decoder(Arena& arena, const uint8_t* data, size_t size)
      : arena_(arena), data_(data), size_(size) {}

  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // Text of up to 7 input bytes, kept in the arena.
  std::string_view text() {
    size_t n = byte() % 8;
    if (n > size_ - at_) n = size_ - at_;
    std::string_view s(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return s;
  }
  quorin::common::CIStrPro id() { return quorin::common::NewCIStrPro(arena_, text(), flag()); }
  quorin::common::CIStr ci() { return quorin::common::NewCIStr(arena_, text()); }

  core::ColumnName* column() {
    if (byte() % 8 == 0) return nullptr;
    auto* c = arena_.New<core::ColumnName>();
    c->Name = id();
    if (flag()) c->Table = id();
    return c;
  }
  List<core::ColumnName*> columns() {
    List<core::ColumnName*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, column());
    return l;
  }
  ExprNode* expr(int depth) {
    switch (byte() % 8) {
      case 0:
        return nullptr;
      case 1:
        return TRUE_EXPR;
      case 2: {
        auto* c = arena_.New<core::ColumnNameExpr>();
        c->Name = column();
        return c->Name != nullptr ? c : nullptr;
      }
      case 3: {
        auto* v = arena_.New<VariableExpr>();
        v->Name = text();
        return v;
      }
      case 4:
        if (depth > 0) {
          auto* r = arena_.New<RowExpr>();
          r->Values = exprs(depth - 1);
          return r;
        }
        [[fallthrough]];
      case 5:
        return core::NewValueExpr(arena_, quorin::common::valueop::Value(text()), "", "");
      default:
        return core::NewValueExpr(arena_, quorin::common::valueop::Value(int64_t{byte()}), "", "");
    }
  }
  List<ExprNode*> exprs(int depth) {
    List<ExprNode*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, expr(depth));
    return l;
  }
  List<List<ExprNode*>> rows() {
    List<List<ExprNode*>> l;
    for (int n = byte() % 4; n > 0; n--) l.push_back(arena_, exprs(1));
    return l;
  }
  core::TableName* tableName() {
    auto* t = arena_.New<core::TableName>();
    t->Name = id();
    if (flag()) t->SetSchema(arena_, id());
    return t;
  }
  TableRefsClause* refs() {
    if (byte() % 8 == 0) return nullptr;
    auto* ts = arena_.New<TableSource>();
    ts->Source = tableName();
    auto* j = arena_.New<Join>();
    j->Left = ts;
    auto* r = arena_.New<TableRefsClause>();
    r->TableRefs = j;
    return r;
  }
  TableOptimizerHint* hint() {
    static constexpr std::string_view kNames[] = {
        "HASH_JOIN", "USE_INDEX", "QB_NAME",  "MERGE",      "MEMORY_QUOTA",
        "SET_VAR",   "NTH_PLAN",  "USE_TOJA", "TIME_RANGE", "READ_FROM_STORAGE",
        "LEADING",   "indexscan", "OTHER",    "QUERY_TYPE", "MAX_EXECUTION_TIME"};
    if (flag()) return NewPgIndexHint(arena_, id(), id());
    auto* h = arena_.New<TableOptimizerHint>();
    h->HintName = quorin::common::NewCIStr(arena_, kNames[byte() % std::size(kNames)]);
    if (flag()) h->QBName = ci();
    for (int n = byte() % 3; n > 0; n--) {
      HintTable t;
      t.TableName = ci();
      if (flag()) t.DBName = ci();
      if (flag()) t.PartitionList.push_back(arena_, ci());
      h->Tables.push_back(arena_, t);
    }
    for (int n = byte() % 3; n > 0; n--) h->Indexes.push_back(arena_, ci());
    switch (byte() % 6) {
      case 1:
        h->HintData = int64_t{static_cast<int8_t>(byte())} << 20;
        break;
      case 2:
        h->HintData = uint64_t{byte()};
        break;
      case 3:
        h->HintData = flag();
        break;
      case 4:
        h->HintData = ci();
        break;
      case 5:
        h->HintData = HintSetVar{text(), text()};
        break;
      default:
        break;
    }
    return h;
  }
  List<TableOptimizerHint*> hints() {
    List<TableOptimizerHint*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, hint());
    return l;
  }
  Assignment* assignment() {
    auto* a = arena_.New<Assignment>();
    a->Column = column();
    if (flag()) a->Columns = columns();
    a->Expr = expr(1);
    if (byte() % 4 == 0) a->Action = "NOTHING";
    return a;
  }
  List<Assignment*> assignments() {
    List<Assignment*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, assignment());
    return l;
  }
  ReturningClause* returning() {
    if (flag()) return nullptr;
    auto* r = arena_.New<ReturningClause>();
    r->Returning = flag();
    r->ExprList = exprs(1);
    return r;
  }
  quorin::common::dbbase::PriorityEnum priority() {
    return static_cast<quorin::common::dbbase::PriorityEnum>(static_cast<int8_t>(byte()) % 6);
  }
  SelectStmt* select() {
    if (flag()) return nullptr;
    auto* s = arena_.New<SelectStmt>();
    s->From = refs();
    s->Where = expr(1);
    return s;
  }
  InsertIntoClause* into() {
    auto* c = arena_.New<InsertIntoClause>();
    c->Table = refs();
    c->Columns = columns();
    c->ColumnsPresent = flag();
    c->Lists = exprs(1);
    return c;
  }
  List<InsertIntoClause*> intos() {
    List<InsertIntoClause*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, into());
    return l;
  }

  IndexPartSpecification* keyPart() {
    auto* p = arena_.New<IndexPartSpecification>();
    p->Column = column();
    if (flag()) p->Expr = expr(1);
    p->Length = byte() % 3;
    p->Desc = flag();
    return p;
  }
  List<IndexPartSpecification*> keyParts() {
    List<IndexPartSpecification*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, keyPart());
    return l;
  }
  ReferenceDef* reference() {
    if (flag()) return nullptr;
    auto* r = arena_.New<ReferenceDef>();
    r->Table = tableName();
    r->IndexPartSpecifications = keyParts();
    r->IndexPartSpecificationsPresent = flag();
    if (byte() % 8 != 0) {
      r->OnDelete = arena_.New<OnDeleteOpt>();
      r->OnDelete->ReferOpt = static_cast<quorin::common::model::ReferOptionType>(byte() % 8);
      r->OnUpdate = arena_.New<OnUpdateOpt>();
      r->OnUpdate->ReferOpt = static_cast<quorin::common::model::ReferOptionType>(byte() % 8);
    }
    return r;
  }
  List<SequenceOption*> seqOptions() {
    List<SequenceOption*> l;
    for (int n = byte() % 3; n > 0; n--) {
      auto* o = arena_.New<SequenceOption>();
      o->Tp = static_cast<SequenceOptionType>(byte() % 26);
      o->IntValue = static_cast<int8_t>(byte());
      l.push_back(arena_, o);
    }
    return l;
  }
  ColumnDef* columnDef() {
    auto* c = arena_.New<ColumnDef>();
    c->Name = column();
    if (flag()) c->Tp = arena_.New<quorin::common::types::FieldType>(byte() % 32);
    for (int n = byte() % 4; n > 0; n--) {
      auto* o = arena_.New<ColumnOption>();
      o->Tp = static_cast<ColumnOptionType>(byte() % 19);
      o->Expr = expr(1);
      o->IdentityOptions = seqOptions();
      o->Refer = reference();
      o->StrValue = text();
      if (flag()) o->ConstraintName = text();
      c->Options.push_back(arena_, o);
    }
    if (flag()) c->TableName = tableName();
    return c;
  }
  Constraint* constraint() {
    auto* c = arena_.New<Constraint>();
    c->Tp = static_cast<ConstraintType>(byte() % 11);
    c->Name = text();
    c->IfNotExists = flag();
    c->Keys = keyParts();
    c->Refer = reference();
    c->Expr = expr(1);
    if (flag()) {
      c->Option = arena_.New<IndexOption>();
      c->Option->Tp = static_cast<quorin::common::model::IndexType>(byte() % 4);
      c->Option->IndexName = id();
      c->Option->Comment = text();
      c->Option->Visibility = static_cast<IndexVisibility>(byte() % 4);
    }
    return c;
  }
  TableOption* tableOption() {
    auto* o = arena_.New<TableOption>();
    o->Tp = static_cast<TableOptionType>(byte() % 30);
    o->StrValue = text();
    o->UintValue = byte() % 3;
    o->Default = flag();
    if (flag()) o->TableNames.push_back(arena_, tableName());
    return o;
  }
  List<TableOption*> tableOptions() {
    List<TableOption*> l;
    for (int n = byte() % 3; n > 0; n--) l.push_back(arena_, tableOption());
    return l;
  }
  PartitionOptions* partition() {
    if (flag()) return nullptr;
    auto* p = arena_.New<PartitionOptions>();
    p->Method.Tp = static_cast<quorin::common::model::PartitionType>(byte() % 7);
    p->Method.ColumnNames = columns();
    if (flag()) p->Method.Expr = expr(1);
    p->Method.Num = byte() % 3;
    if (flag()) {
      p->Method.Interval = arena_.New<PartitionInterval>();
      p->Method.Interval->IntervalExpr.Expr = expr(0);
      p->Method.Interval->FirstRangeEnd = expr(0);
    }
    for (int n = byte() % 3; n > 0; n--) {
      auto* d = arena_.New<PartitionDefinition>();
      d->Name = id();
      if (byte() % 8 != 0) {
        d->Clause = arena_.New<PartitionDefinitionClause>();
        d->Clause->Kind = static_cast<PartitionDefinitionClauseKind>(byte() % 5);
        d->Clause->Exprs = exprs(0);
        d->Clause->Values = rows();
      }
      d->Options = tableOptions();
      d->ConcatPartitionName = flag();
      p->Definitions.push_back(arena_, d);
    }
    if (flag()) p->Table = tableName();
    p->ConcatPartitionName = flag();
    if (flag()) (void)p->Validate();
    return p;
  }
  CreateTableStmt* createTable() {
    auto* s = arena_.New<CreateTableStmt>();
    s->TemporaryKeyword = static_cast<TemporaryKeyword>(byte() % 5);
    s->TemporaryOnCommitExist = flag();
    s->OnCommitDelete = flag();
    s->IfNotExists = flag();
    s->Table = byte() % 8 == 0 ? nullptr : tableName();
    if (flag()) s->ReferTable = tableName();
    for (int n = byte() % 3; n > 0; n--) s->Cols.push_back(arena_, columnDef());
    for (int n = byte() % 3; n > 0; n--) s->Constraints.push_back(arena_, constraint());
    s->Options = tableOptions();
    s->Partition = partition();
    s->Select = select();
    s->TableHints = hints();
    if (flag()) {
      s->Comment = arena_.New<Comment>();
      s->Comment->TableName = tableName();
      if (flag()) s->Comment->TableComment = tableOption();
    }
    if (flag()) {
      s->LikeIncludingAll = arena_.New<LikeIncludingAll>();
      s->LikeIncludingAll->Name = id();
    }
    if (flag()) {
      s->SetIdentityInsertStmt = arena_.New<SetIdentityInsertStmt>();
      if (byte() % 8 != 0) s->SetIdentityInsertStmt->Table = tableName();
      s->SetIdentityInsertStmt->IdentityOn = flag();
      s->SetIdentityInsertStmt->ReplaceNull = flag();
      s->WithSlash = flag();
    }
    return s;
  }
  Node* ddl() {
    switch (byte() % 6) {
      case 0:
        return createTable();
      case 1: {
        auto* s = arena_.New<CreateIndexStmt>();
        s->IndexName = id();
        s->Schema = id();
        s->Table = tableName();
        s->AsName = id();
        s->KeyType = static_cast<IndexKeyType>(byte() % 3);
        s->IndexPartSpecifications = keyParts();
        s->TableHints = hints();
        return s;
      }
      case 2: {
        auto* s = arena_.New<LockTableStmt>();
        s->Mode = static_cast<quorin::common::model::LockTableMode>(byte() % 8);
        s->LockTables.push_back(arena_, arena_.New<LockTable>(LockTable{tableName()}));
        s->TableHints = hints();
        return s;
      }
      case 3: {
        auto* s = arena_.New<CreateViewStmt>();
        s->ViewName = tableName();
        s->Cols.push_back(arena_, id());
        s->Select = select();
        s->ForceOption = static_cast<ForceOption>(byte() % 3);
        return s;
      }
      case 4: {
        auto* s = arena_.New<DropTableStmt>();
        s->Table = tableName();
        s->IsCascadeConstraints = flag();
        s->TableHints = hints();
        return s;
      }
      default: {
        auto* p = partition();
        if (p != nullptr) return p;
        return columnDef();
      }
    }
  }

  // ALTER TABLE with one to three actions of any kind, fields filled at random.
  AlterTableStmt* alterTable() {
    auto* s = arena_.New<AlterTableStmt>();
    s->Table = byte() % 8 == 0 ? nullptr : tableName();
    if (s->Table != nullptr && flag()) {
      for (int n = byte() % 3; n > 0; n--)
        s->Table->MutableTableList(arena_).push_back(arena_, tableName());
    }
    s->IfExists = flag();
    s->IfDisassembly = flag();
    s->TableHints = hints();
    for (int n = 1 + byte() % 3; n > 0; n--) {
      auto* a = arena_.New<AlterTableSpec>();
      a->Tp = static_cast<AlterTableType>(byte() % 67);
      a->IfExists = flag();
      a->IfNotExists = flag();
      a->IsGuassDb = flag();
      a->OnAllPartitions = flag();
      a->AlterTableIfExists = flag();
      a->Name = text();
      a->IndexName = id();
      if (flag()) a->Constraint = constraint();
      a->Options = tableOptions();
      if (flag()) a->NewTable = tableName();
      for (int k = byte() % 3; k > 0; k--) a->NewColumns.push_back(arena_, columnDef());
      if (flag()) a->NewConstraints.push_back(arena_, constraint());
      a->OldColumnName = column();
      a->NewColumnName = column();
      if (flag()) {
        a->Position = arena_.New<ColumnPosition>();
        a->Position->Tp = static_cast<ColumnPositionType>(byte() % 3);
        a->Position->RelativeColumn = column();
      }
      a->LockType = static_cast<LockType>(byte() % 6);
      a->Algorithm = static_cast<AlgorithmType>(byte() % 5);
      a->FromKey = ci();
      a->ToKey = ci();
      a->Partition = partition();
      for (int k = byte() % 3; k > 0; k--) a->PartitionNames.push_back(arena_, id());
      a->PartDefinitionsPresent = flag();
      if (a->PartDefinitionsPresent && flag()) {
        auto* d = arena_.New<PartitionDefinition>();
        d->Name = id();
        if (flag()) {
          d->Clause = arena_.New<PartitionDefinitionClause>();
          d->Clause->Kind = static_cast<PartitionDefinitionClauseKind>(byte() % 5);
          d->Clause->Exprs = exprs(0);
          d->Clause->Values = rows();
        }
        d->Options = tableOptions();
        d->IsGuassdb = flag();
        a->PartDefinitions.push_back(arena_, d);
      }
      a->WithValidation = flag();
      a->Num = byte();
      a->Visibility = static_cast<IndexVisibility>(byte() % 4);
      a->Writeable = flag();
      if (flag()) {
        a->AttributesSpec = arena_.New<AttributesSpec>();
        a->AttributesSpec->Attributes = text();
        a->AttributesSpec->Default = flag();
      }
      a->UniqueColumns = columns();
      a->UpdateIndexType = static_cast<UpdateIndexType>(byte() % 3);
      a->NewTablespaceName = id();
      if (flag()) a->TableName = tableName();
      s->Specs.push_back(arena_, a);
    }
    return s;
  }
  quorin::common::auth::UserIdentity* user() {
    auto* u = arena_.New<quorin::common::auth::UserIdentity>();
    u->Username = text();
    u->Hostname = text();
    u->CurrentUser = byte() % 8 == 0;
    u->IsIgnoreHostname = flag();
    u->IsRestoreNameDoubleQuotes = flag();
    return u;
  }
  List<UserSpec*> userSpecs() {
    List<UserSpec*> l;
    for (int n = byte() % 3; n > 0; n--) {
      auto* s = arena_.New<UserSpec>();
      s->User = byte() % 8 == 0 ? nullptr : user();
      if (flag()) {
        s->AuthOpt = arena_.New<AuthOption>();
        s->AuthOpt->ByAuthString = flag();
        s->AuthOpt->AuthString = id();
        s->AuthOpt->ByHashString = flag();
        s->AuthOpt->HashString = text();
        s->AuthOpt->AuthPlugin = text();
      }
      l.push_back(arena_, s);
    }
    return l;
  }
  List<quorin::common::auth::RoleIdentity*> roles() {
    List<quorin::common::auth::RoleIdentity*> l;
    for (int n = byte() % 3; n > 0; n--) {
      auto* r = arena_.New<quorin::common::auth::RoleIdentity>();
      r->Username = text();
      r->Hostname = text();
      l.push_back(arena_, r);
    }
    return l;
  }
  List<PrivElem*> privs() {
    List<PrivElem*> l;
    for (int n = byte() % 3; n > 0; n--) {
      auto* p = arena_.New<PrivElem>();
      p->Priv = static_cast<quorin::common::dbbase::PrivilegeType>(uint64_t{1} << (byte() % 27));
      p->Cols = columns();
      p->ColsPresent = flag();
      p->Name = text();
      l.push_back(arena_, p);
    }
    return l;
  }
  GrantLevel* grantLevel() {
    if (byte() % 8 == 0) return nullptr;
    auto* g = arena_.New<GrantLevel>();
    g->Level = static_cast<GrantLevelType>(byte() % 6);
    g->DBName = text();
    g->TableName = text();
    return g;
  }
  // Users, roles, privileges and SHOW.
  Node* accounts() {
    switch (byte() % 6) {
      case 0: {
        auto* s = arena_.New<CreateUserStmt>();
        s->IsCreateRole = flag();
        s->Specs = userSpecs();
        for (int n = byte() % 3; n > 0; n--) {
          auto* o = arena_.New<AuthTokenOrTLSOption>();
          o->Type = static_cast<AuthTokenOrTLSOptionType>(byte() % 8);
          o->Value = text();
          s->AuthTokenOrTLSOptions.push_back(arena_, o);
        }
        for (int n = byte() % 3; n > 0; n--) {
          auto* o = arena_.New<PasswordOrLockOption>();
          o->Type = static_cast<PasswordOrLockOptionType>(byte() % 16);
          o->Count = static_cast<int8_t>(byte());
          s->PasswordOrLockOptions.push_back(arena_, o);
        }
        if (flag()) {
          s->CommentOrAttributeOption = arena_.New<CommentOrAttributeOption>();
          s->CommentOrAttributeOption->Type =
              static_cast<CommentOrAttributeOptionType>(13 + byte() % 4);
          s->CommentOrAttributeOption->Value = text();
        }
        s->DefaultTableSpaceName = id();
        return s;
      }
      case 1: {
        auto* s = arena_.New<AlterUserStmt>();
        s->IfExists = flag();
        s->MultiSql = flag();
        s->Specs = userSpecs();
        for (int n = byte() % 3; n > 0; n--) {
          auto* o = arena_.New<PasswordOrLockOption>();
          o->Type = static_cast<PasswordOrLockOptionType>(byte() % 16);
          s->PasswordOrLockOptions.push_back(arena_, o);
        }
        return s;
      }
      case 2: {
        auto* s = arena_.New<GrantStmt>();
        s->Privs = privs();
        s->ObjectType = static_cast<ObjectTypeType>(byte() % 9);
        s->Level = grantLevel();
        s->Users = userSpecs();
        s->WithGrant = flag();
        s->PermissionsPresent = flag();
        for (int n = byte() % 3; n > 0; n--) s->Permissions.push_back(arena_, text());
        return s;
      }
      case 3: {
        auto* s = arena_.New<RevokeStmt>();
        s->Privs = privs();
        s->ObjectType = static_cast<ObjectTypeType>(byte() % 9);
        s->Level = grantLevel();
        s->Users = userSpecs();
        return s;
      }
      case 4: {
        auto* s = arena_.New<GrantRoleStmt>();
        s->Roles = roles();
        for (int n = byte() % 3; n > 0; n--) s->Users.push_back(arena_, user());
        return s;
      }
      default: {
        auto* s = arena_.New<ShowStmt>();
        s->Tp = static_cast<ShowStmtType>(byte() % 23);
        s->DBName = text();
        if (flag()) s->Table = tableName();
        s->Full = flag();
        if (flag()) s->User = user();
        s->Roles = roles();
        s->RolesPresent = flag();
        s->IfNotExists = flag();
        s->GlobalScope = flag();
        if (flag()) {
          s->Pattern = arena_.New<PatternLikeExpr>();
          s->Pattern->Pattern = expr(1);
        }
        s->Where = expr(1);
        return s;
      }
    }
  }
  // TRUNCATE, synonyms, ALTER SEQUENCE and routine drops.
  Node* objects() {
    switch (byte() % 4) {
      case 0: {
        auto* s = arena_.New<TruncateTableStmt>();
        s->Table = byte() % 8 == 0 ? nullptr : tableName();
        if (s->Table != nullptr) {
          for (int n = byte() % 3; n > 0; n--)
            s->Table->MutableTableList(arena_).push_back(arena_, tableName());
        }
        s->ConcatPartitionName = flag();
        s->TableHints = hints();
        return s;
      }
      case 1: {
        auto* s = arena_.New<CreateSynonymStmt>();
        s->OrReplace = flag();
        s->EditionableOpt = static_cast<EditionOption>(byte() % 6);
        s->IsPublic = flag();
        s->SharingOpt = static_cast<SharingOption>(byte() % 4);
        for (ObjectName** at : {&s->SynonymName, &s->ObjectName}) {
          if (byte() % 8 == 0) continue;
          *at = arena_.New<ObjectName>();
          (*at)->Schema = id();
          (*at)->Name = id();
        }
        return s;
      }
      case 2: {
        auto* s = arena_.New<AlterSequenceStmt>();
        s->Name = byte() % 8 == 0 ? nullptr : tableName();
        s->IfExists = flag();
        s->SeqOptions = seqOptions();
        return s;
      }
      default: {
        auto* s = arena_.New<DropPackageStmt>();
        s->Body = flag();
        s->Schema = id();
        s->PackageName = id();
        s->TableHints = hints();
        return s;
      }
    }
  }
  // EXPLAIN, transactions, SET, DO and ALTER INDEX.
  Node* utility() {
    switch (byte() % 6) {
      case 0: {
        auto* s = arena_.New<ExplainStmt>();
        s->Stmt = flag() ? static_cast<StmtNode*>(select()) : nullptr;
        s->Format = text();
        s->Analyze = flag();
        return s;
      }
      case 1: {
        auto* s = arena_.New<SetStmt>();
        for (int n = byte() % 3; n > 0; n--) {
          auto* v = arena_.New<VariableAssignment>();
          uint8_t form = byte() % 4;
          v->Name = form == 0 ? SetNames : form == 1 ? SetCharset : text();
          v->Value = expr(1);
          v->IsGlobal = flag();
          v->IsSystem = flag();
          v->IsGuassDB = flag();
          if (flag()) {
            v->ExtendValue =
                core::NewValueExpr(arena_, quorin::common::valueop::Value(text()), "", "");
          }
          s->Variables.push_back(arena_, v);
        }
        return s;
      }
      case 2: {
        auto* s = arena_.New<DoStmt>();
        s->Exprs = exprs(1);
        return s;
      }
      case 3: {
        auto* s = arena_.New<RollbackStmt>();
        s->HasSavePoint = flag();
        s->SavepointName = text();
        return s;
      }
      case 4: {
        auto* s = arena_.New<SavepointStmt>();
        s->Name = text();
        return s;
      }
      default: {
        auto* s = arena_.New<AlterIndexStmt>();
        s->Schema = id();
        s->OldIndexName = id();
        s->NewIndexName = id();
        s->AlterIndexOption = static_cast<AlterIndexOptionType>(byte());
        s->TableHints = hints();
        return s;
      }
    }
  }
  // The statements added after the first set, one group each.
  Node* later() {
    switch (byte() % 4) {
      case 0:
        return utility();
      case 1:
        return accounts();
      case 2:
        return objects();
      default:
        return alterTable();
    }
  }

  // A node of any type of the tree's list, every child slot filled.
  Node* listed() {
    core::NodeBuilder<AllNodeTypes> b(
        arena_, [this] { return byte(); }, [this] { return expr(0); });
    return b.Make(byte() % AllNodeTypes::kSize, 1 + byte() % 3);
  }

  Node* stmt() {
    switch (byte() % 16) {
      case 0: {
        auto* s = arena_.New<InsertStmt>();
        s->IsReplace = flag();
        s->IgnoreErr = flag();
        s->Table = refs();
        s->Columns = columns();
        s->ColumnsPresent = flag();
        s->Lists = rows();
        s->Setlist = assignments();
        s->Priority = priority();
        s->OnDuplicate = assignments();
        s->Select = select();
        s->TableHints = hints();
        s->IsMultiInsert = flag();
        if (flag()) s->AdditionalContent = "ON DUPLICATE KEY UPDATE NOTHING";
        s->Returning = returning();
        return s;
      }
      case 1: {
        auto* s = arena_.New<InsertAllStmt>();
        s->TableHints = hints();
        for (int n = byte() % 3; n > 0; n--) {
          auto* w = arena_.New<InsertAllWhenThenClause>();
          w->Expr = expr(1);
          w->InsertIntoClauseList = intos();
          s->InsertAllWhenThenList.push_back(arena_, w);
        }
        if (flag()) {
          s->InsertAllElse = arena_.New<InsertAllElseClause>();
          s->InsertAllElse->InsertIntoClauseList = intos();
        }
        s->InsertIntoClauseList = intos();
        s->Select = select();
        return s;
      }
      case 2: {
        auto* s = arena_.New<UpdateStmt>();
        s->TableRefs = refs();
        s->List = assignments();
        s->Where = expr(1);
        s->Priority = priority();
        s->IgnoreErr = flag();
        s->TableHints = hints();
        s->From = flag() ? refs() : nullptr;
        s->Returning = returning();
        return s;
      }
      case 3: {
        auto* s = arena_.New<DeleteStmt>();
        s->TableRefs = refs();
        if (flag()) {
          s->Tables = arena_.New<DeleteTableList>();
          s->Tables->Tables.push_back(arena_, tableName());
        }
        s->Where = expr(1);
        s->Priority = priority();
        s->IgnoreErr = flag();
        s->Quick = flag();
        s->IsMultiTable = flag();
        s->BeforeFrom = flag();
        s->TableHints = hints();
        s->Returning = returning();
        return s;
      }
      case 4: {
        auto* s = arena_.New<MergeStmt>();
        if (flag()) {
          s->InsertTarget = arena_.New<TableSource>();
          s->InsertTarget->Source = tableName();
        }
        s->BracketsOn = expr(1);
        if (flag()) {
          s->MergeUpdateInsert = arena_.New<MergeClause>();
          if (flag()) {
            s->MergeUpdateInsert->Update = arena_.New<MergeUpdateClause>();
            s->MergeUpdateInsert->Update->SetList = assignments();
            s->MergeUpdateInsert->Update->Where = expr(1);
          }
          if (flag()) {
            auto* i = arena_.New<MergeInsertClause>();
            i->InsertColumnNames = columns();
            if (flag()) {
              i->InsertValues = arena_.New<RowExpr>();
              i->InsertValues->Values = exprs(1);
            }
            s->MergeUpdateInsert->Insert = i;
          }
        }
        s->TableHints = hints();
        s->UsingValuesLists = rows();
        s->UsingAsName = id();
        s->Columns = columns();
        return s;
      }
      case 5: {
        auto* s = arena_.New<SqlPlusStatement>();
        s->SqlPlusType = static_cast<SqlPlusType>(static_cast<int8_t>(byte()) % 8);
        s->OnOff = flag();
        s->SpoolFileName = id();
        s->SpoolFileSuffix = id();
        return s;
      }
      case 6: {
        auto* s = arena_.New<ObjectName>();
        s->Schema = id();
        s->Name = id();
        s->ColumnName = id();
        return s;
      }
      case 7: {
        auto* s = arena_.New<VariableValue>();
        s->Tp = static_cast<DeclareOptDefaultType>(static_cast<int8_t>(byte()) % 4);
        s->Value = expr(1);
        return s;
      }
      case 8: {
        auto* s = arena_.New<ReturnStatement>();
        s->Expr = expr(1);
        return s;
      }
      case 9: {
        auto* s = arena_.New<FunctionCallStmt>();
        s->FunctionExpr = expr(1);
        return s;
      }
      case 10: {
        auto* s = arena_.New<ColumnNameOrUserVar>();
        s->ColumnName = column();
        return s;
      }
      case 11: {
        auto* s = arena_.New<ReturnStatement>();
        s->Expr = expr(2);
        return s;
      }
      case 12:
        return ddl();
      case 13:
        return later();
      case 14:
        return hint();
      default:
        return listed();
    }
  }

 private:
  Arena& arena_;
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Replaces every node with a shallow copy of itself.
class CopyVisitor final : public core::Visitor {
 public:
  explicit CopyVisitor(Arena& arena) : arena_(arena) {}
  core::EnterResult Enter(Node* n) override { return {n, false}; }
  VisitResult Leave(Node* n) override { return {n->ShallowCopy(arena_), true}; }

 private:
  Arena& arena_;
};

struct Printed {
  bool ok;
  std::string text;
};

Printed print(Node* n, uint64_t flags) {
  Printed p;
  quorin::common::format::RestoreCtx ctx(
      flags, &p.text, quorin::common::format::DialectRowOf(quorin::common::constant::MYSQL),
      quorin::common::constant::ORACLE);
  Status st = n->Restore(ctx);
  p.ok = st.ok();
  if (!p.ok) p.text.clear();
  return p;
}

bool same(const Printed& a, const Printed& b) { return a.ok == b.ok && a.text == b.text; }

// Reads one "    EXECUTE IMMEDIATE <literal>;\n" line of a DM block at at and
// decodes its literal; false when the line is malformed.
bool executeLine(std::string_view out, size_t& at, std::string& decoded) {
  static constexpr std::string_view kHead = "    execute immediate ";
  if (out.size() - at < kHead.size()) return false;
  for (size_t i = 0; i < kHead.size(); i++) {
    if (std::tolower(static_cast<unsigned char>(out[at + i])) != kHead[i]) return false;
  }
  at += kHead.size();
  decoded.clear();
  if (out.substr(at, 3) == "q'[" || out.substr(at, 3) == "Q'[") {
    size_t end = out.find("]'", at + 3);
    if (end == std::string_view::npos) return false;
    decoded.assign(out.substr(at + 3, end - at - 3));
    at = end + 2;
  } else {
    if (at >= out.size() || out[at] != '\'') return false;
    for (at++;; at++) {
      if (at >= out.size()) return false;
      if (out[at] != '\'') {
        decoded.push_back(out[at]);
      } else if (at + 1 < out.size() && out[at + 1] == '\'') {
        decoded.push_back('\'');
        at++;
      } else {
        at++;
        break;
      }
    }
  }
  if (out.substr(at, 2) != ";\n") return false;
  at += 2;
  return true;
}

// A printed DM block holds the statement's own text and the SET
// IDENTITY_INSERT text, each in a literal that decodes to exactly that text.
void checkBlock(CreateTableStmt* s, const Printed& block, uint64_t flags) {
  if (!block.ok || s->SetIdentityInsertStmt == nullptr) return;
  CreateTableStmt inner(*s);
  inner.SetIdentityInsertStmt = nullptr;
  Printed want[] = {print(&inner, flags), print(s->SetIdentityInsertStmt, flags)};
  if (!want[0].ok || !want[1].ok) abort();
  std::string_view out = block.text;
  if (out.substr(0, 6) != "BEGIN\n" && out.substr(0, 6) != "begin\n") abort();
  size_t at = 6;
  std::string decoded;
  for (const Printed& w : want) {
    if (!executeLine(out, at, decoded) || decoded != w.text) abort();
  }
  std::string_view tail = out.substr(at);
  if (tail != "END;" && tail != "end;" && tail != "END;\n/" && tail != "end;\n/") abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  Decoder d(arena, data, size);
  Node* root = d.stmt();
  static constexpr uint64_t kFlags[] = {2049, 2049 | 0x8 | 0x100, 2049 | 0x10 | 0x80 | 0x4000,
                                        0x2 | 0x8000};
  for (uint64_t flags : kFlags) {
    Printed first = print(root, flags);
    if (!same(print(root, flags), first)) abort();
    if (first.ok && isa<TableOptimizerHint>(root) &&
        (first.text.find("*/") != std::string::npos ||
         first.text.find("/*") != std::string::npos)) {
      abort();
    }
    if (!same(print(core::DeepCopy(arena, root), flags), first)) abort();
    if (auto* ct = core::dyn_cast<CreateTableStmt>(root)) checkBlock(ct, first, flags);
  }
  Printed before = print(root, 2049);
  CopyVisitor v(arena);
  VisitResult r = root->Accept(v);
  if (r.ok) {
    if (r.node == nullptr || !same(print(r.node, 2049), before)) abort();
  }
  if (!same(print(root, 2049), before)) abort();
  return 0;
}
