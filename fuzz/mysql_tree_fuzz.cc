// Decodes the input into a small MySQL syntax tree, prints it under several
// flag sets and targets, walks it with a copying visitor and the flag setter,
// and checks that a deep copy and a walked copy print the same text (or fail
// the same way). Any crash, hang or out-of-bounds read is a finding.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/arena.h"
#include "common/ast/hooks.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/format/format.h"
#include "common/types/field_type.h"
#include "common/valueop/datum.h"
#include "mysql_parser/oracle_parser/ast/accounts.h"
#include "mysql_parser/oracle_parser/ast/all_nodes.h"
#include "mysql_parser/oracle_parser/ast/ddl_alter_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_create_table.h"
#include "mysql_parser/oracle_parser/ast/ddl_database.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"
#include "mysql_parser/oracle_parser/ast/ddl_misc.h"
#include "mysql_parser/oracle_parser/ast/ddl_view_trigger.h"
#include "mysql_parser/oracle_parser/ast/dml_insert.h"
#include "mysql_parser/oracle_parser/ast/dml_merge.h"
#include "mysql_parser/oracle_parser/ast/dml_select.h"
#include "mysql_parser/oracle_parser/ast/dml_show.h"
#include "mysql_parser/oracle_parser/ast/flag.h"
#include "mysql_parser/oracle_parser/ast/functions.h"
#include "mysql_parser/oracle_parser/ast/privileges.h"
#include "mysql_parser/oracle_parser/ast/utility_stmts.h"

namespace {

namespace mysql = quorin::mysql;
namespace opcode = quorin::mysql_parser::oracle_parser::opcode;
using quorin::common::Arena;
using quorin::common::ast::ExprNode;
using quorin::common::ast::Node;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
  bool flag() { return (byte() & 1) != 0; }
  // A short text of the input: names and literals with quotes, "*/" and "--".
  std::string_view text() {
    size_t n = byte() % 8;
    if (static_cast<size_t>(end_ - p_) < n) n = static_cast<size_t>(end_ - p_);
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  bool done() const { return p_ >= end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

class Builder {
 public:
  Builder(Arena& arena, Reader& in) : arena_(arena), in_(in) {}

  quorin::common::CIStrPro id() {
    return quorin::common::NewCIStrPro(arena_, in_.text(), in_.flag());
  }
  quorin::common::CIStr ci() { return quorin::common::NewCIStr(arena_, in_.text()); }

  ExprNode* column() {
    auto* c = arena_.New<quorin::common::ast::ColumnName>();
    c->Name = id();
    if (in_.flag()) c->Table = id();
    auto* e = arena_.New<quorin::common::ast::ColumnNameExpr>();
    e->Name = c;
    return e;
  }

  ExprNode* expr(int depth) {
    if (depth <= 0 || in_.done()) return leaf();
    switch (in_.byte() % 20) {
      case 0: {
        auto* b = arena_.New<mysql::BinaryOperationExpr>();
        b->Op = static_cast<opcode::Op>(static_cast<int8_t>(in_.byte()) % 40);
        b->L = maybe(depth);
        b->R = maybe(depth);
        return b;
      }
      case 1: {
        auto* u = arena_.New<mysql::UnaryOperationExpr>();
        u->Op = static_cast<opcode::Op>(in_.byte() % 36);
        u->V = maybe(depth);
        return u;
      }
      case 2: {
        auto* l = arena_.New<mysql::PatternLikeExpr>();
        l->Expr = maybe(depth);
        l->Pattern = maybe(depth);
        l->Escape = in_.byte();
        l->LikeEscape = in_.flag();
        l->Not = in_.flag();
        return l;
      }
      case 3: {
        auto* in = arena_.New<mysql::PatternInExpr>();
        in->Expr = maybe(depth);
        for (int i = in_.byte() % 3; i > 0; i--) in->List.push_back(arena_, maybe(depth));
        if (in_.flag()) in->Sel = subquery(depth);
        return in;
      }
      case 4:
        return call(depth);
      case 5: {
        auto* c = arena_.New<mysql::CaseExpr>();
        if (in_.flag()) c->Value = maybe(depth);
        for (int i = in_.byte() % 3; i > 0; i--) {
          auto* w = arena_.New<mysql::WhenClause>();
          w->Expr = maybe(depth);
          w->Result = maybe(depth);
          c->WhenClauses.push_back(arena_, in_.byte() == 0 ? nullptr : w);
        }
        if (in_.flag()) c->ElseClause = maybe(depth);
        return c;
      }
      case 6:
        return subquery(depth);
      case 7: {
        auto* v = arena_.New<mysql::VariableExpr>();
        v->Name = in_.text();
        if (in_.flag()) v->Value = maybe(depth);
        return v;
      }
      case 8: {
        auto* v = arena_.New<mysql::ValuesExpr>();
        if (in_.flag()) v->Column = static_cast<quorin::common::ast::ColumnNameExpr*>(column());
        return v;
      }
      case 9: {
        auto* t = arena_.New<mysql::TimeUnitExpr>();
        t->Unit = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
        return t;
      }
      case 10: {
        auto* iv = arena_.New<mysql::IntervalFuncCallExpr>();
        iv->FnName = ci();
        iv->Args = maybe(depth);
        iv->UnitToLeft = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
        iv->UnitToRight = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
        if (in_.flag()) iv->ArgsUnitToLeft.push_back(arena_, maybe(depth));
        return iv;
      }
      case 11: {
        auto* a = arena_.New<mysql::AggregateFuncExpr>();
        a->F = in_.text();
        a->Args.push_back(arena_, maybe(depth));
        a->Distinct = in_.flag();
        a->Overflow = in_.flag();
        a->NoPartitionBy = in_.flag();
        if (in_.flag()) a->Spec = window(depth);
        return a;
      }
      case 12: {
        auto* w = arena_.New<mysql::WindowFuncExpr>();
        w->F = in_.text();
        if (in_.flag()) w->Args.push_back(arena_, maybe(depth));
        if (in_.flag()) w->Spec = window(depth);
        return w;
      }
      case 13: {
        auto* r = arena_.New<mysql::RowExpr>();
        for (int i = in_.byte() % 3; i > 0; i--) r->Values.push_back(arena_, maybe(depth));
        return r;
      }
      case 14: {
        auto* b = arena_.New<mysql::BetweenExpr>();
        b->Expr = maybe(depth);
        b->Left = maybe(depth);
        b->Right = maybe(depth);
        return b;
      }
      case 15: {
        auto* e = arena_.New<mysql::ExistsSubqueryExpr>();
        e->Sel = subquery(depth);
        return e;
      }
      case 16: {
        auto* c = arena_.New<mysql::CompareSubqueryExpr>();
        c->L = maybe(depth);
        c->Op = static_cast<opcode::Op>(in_.byte() % 36);
        c->R = subquery(depth);
        return c;
      }
      case 17: {
        auto* s = arena_.New<mysql::SetCollationExpr>();
        s->Expr = maybe(depth);
        s->Collate = in_.text();
        return s;
      }
      case 18: {
        auto* p = arena_.New<mysql::ParenthesesExpr>();
        p->Expr = maybe(depth);
        return p;
      }
      default:
        return leaf();
    }
  }

  mysql::SelectStmt* select(int depth) {
    auto* s = arena_.New<mysql::SelectStmt>();
    s->Kind = static_cast<mysql::SelectStmtKind>(in_.byte() % 4);
    s->Fields = arena_.New<mysql::FieldList>();
    for (int i = 1 + in_.byte() % 2; i > 0; i--) {
      auto* f = arena_.New<mysql::SelectField>();
      if (in_.byte() % 5 == 0) {
        f->SetWildCard(arena_, arena_.New<mysql::WildCardField>());
        f->WildCard()->Table = id();
      } else {
        f->Expr = expr(depth - 1);
      }
      if (in_.flag()) f->SetAsName(arena_, id());
      s->Fields->Fields.push_back(arena_, f);
    }
    if (in_.flag()) s->From = from(depth);
    if (in_.flag()) s->Where = expr(depth - 1);
    if (in_.flag()) {
      auto* h = arena_.New<mysql::TableOptimizerHint>();
      h->HintName = ci();
      h->QBName = ci();
      h->HintData.Tp = static_cast<mysql::HintData::Type>(in_.byte() % 7);
      h->HintData.Int64 = static_cast<int8_t>(in_.byte()) * 1048576;
      h->HintData.Str = ci();
      if (in_.flag()) {
        mysql::HintTable t;
        t.TableName = ci();
        t.DBName = ci();
        h->Tables.push_back(arena_, t);
      }
      if (in_.flag()) h->Indexes.push_back(arena_, ci());
      s->MutableTableHints(arena_).push_back(arena_, h);
    }
    if (in_.flag()) {
      s->OrderBy = arena_.New<mysql::OrderByClause>();
      auto* b = arena_.New<mysql::ByItem>();
      b->Expr = maybe(depth);
      b->NullsOption = static_cast<mysql::OrderByNullsOption>(in_.byte() % 5);
      s->OrderBy->Items.push_back(arena_, b);
    }
    if (in_.flag()) {
      s->Limit = arena_.New<mysql::Limit>();
      s->Limit->Count = in_.flag() ? leaf() : nullptr;
      s->Limit->Offset = in_.flag() ? leaf() : nullptr;
      s->Limit->RestoreLimit = in_.flag();
    }
    if (in_.flag()) {
      s->SetLockInfo(arena_, arena_.New<mysql::SelectLockInfo>());
      s->LockInfo()->LockType = static_cast<mysql::SelectLockType>(in_.byte() % 10);
      s->LockInfo()->WaitSec = in_.byte();
    }
    if (in_.flag()) {
      s->SetWindowSpecsPresent(arena_, true);
      if (in_.flag()) s->MutableWindowSpecs(arena_).push_back(arena_, window(depth));
    }
    if (in_.flag()) {
      auto* w = arena_.New<mysql::WithClause>();
      auto* c = arena_.New<mysql::CommonTableExpression>();
      c->Name = id();
      c->IsRecursive = in_.flag();
      if (in_.flag()) {
        c->Query = arena_.New<mysql::SubqueryExpr>();
        c->Query->Query = depth > 0 ? select(depth - 1) : nullptr;
      }
      w->CTEs.push_back(arena_, c);
      s->SetWith(arena_, w);
      s->WithBeforeBraces = in_.flag();
    }
    s->IsInBraces = in_.flag();
    if (in_.flag()) s->AfterSetOperator = static_cast<mysql::SetOprType>(in_.byte() % 9);
    return s;
  }

  // A statement of the SHOW, utility, account, privilege or database kinds.
  Node* statement() {
    switch (in_.byte() % 22) {
      case 21:
        return ddl();
      case 16:
        return insert();
      case 17:
        return remove();
      case 18:
        return update();
      case 19:
        return merge();
      case 20: {
        auto* a = arena_.New<mysql::InsertAllStmt>();
        for (int i = in_.byte() % 3; i > 0; i--) {
          auto* w = arena_.New<mysql::InsertAllWhenThenClause>();
          w->Expr = maybe(2);
          w->InsertIntoClauseList.push_back(arena_, into());
          a->InsertAllWhenThenList.push_back(arena_, w);
        }
        if (in_.flag()) {
          a->InsertAllElse = arena_.New<mysql::InsertAllElseClause>();
          a->InsertAllElse->InsertIntoClauseList.push_back(arena_, into());
        }
        if (in_.flag()) a->InsertIntoClauseList.push_back(arena_, into());
        if (in_.flag()) a->Select = in_.flag() ? static_cast<Node*>(select(1)) : table();
        return a;
      }
      case 0: {
        auto* s = arena_.New<mysql::ShowStmt>();
        s->Tp = static_cast<mysql::ShowStmtType>(in_.byte() % 18);
        s->DBName = in_.text();
        s->Full = in_.flag();
        s->GlobalScope = in_.flag();
        if (in_.flag()) s->Table = table();
        if (in_.flag()) s->User = arena_.New<quorin::common::auth::UserIdentity>(user());
        if (in_.flag()) {
          s->Pattern = arena_.New<mysql::PatternLikeExpr>();
          s->Pattern->Pattern = maybe(2);
        }
        if (in_.flag()) s->Where = maybe(2);
        return s;
      }
      case 1: {
        auto* c = arena_.New<mysql::CallStmt>();
        if (in_.flag()) c->Procedure = call(2);
        return c;
      }
      case 2: {
        auto* c = arena_.New<mysql::ColumnNameOrUserVar>();
        if (in_.flag())
          c->ColumnName = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
        return c;
      }
      case 3: {
        auto* w = arena_.New<mysql::WaitOrNowaitClause>();
        w->WaitOrNotType = static_cast<quorin::common::model::WaitOrNowaitType>(in_.byte() % 4);
        w->WaitSec = in_.byte();
        return w;
      }
      case 4: {
        auto* e = arena_.New<mysql::ExplainStmt>();
        if (in_.flag()) e->Stmt = select(1);
        e->Format = in_.text();
        e->Analyze = in_.flag();
        return e;
      }
      case 5: {
        auto* s = arena_.New<mysql::SetStmt>();
        for (int i = 1 + in_.byte() % 3; i > 0; i--) {
          auto* a = arena_.New<mysql::VariableAssignment>();
          a->Name = in_.text();
          a->Value = maybe(2);
          a->IsGlobal = in_.flag();
          a->IsSystem = in_.flag();
          a->IsGuassDB = in_.byte() % 5 == 0;
          a->IsSetSchemaForDm = in_.byte() % 5 == 0;
          s->Variables.push_back(arena_, a);
        }
        return s;
      }
      case 6: {
        auto* f = arena_.New<mysql::FlushStmt>();
        f->Tp = static_cast<mysql::FlushStmtType>(in_.byte() % 5);
        if (in_.flag()) f->Tables.push_back(arena_, table());
        f->ReadLock = in_.flag();
        return f;
      }
      case 7: {
        switch (in_.byte() % 6) {
          case 0: {
            auto* r = arena_.New<mysql::RollbackStmt>();
            r->SavepointName = in_.text();
            r->HasSavePoint = in_.flag();
            return r;
          }
          case 1: {
            auto* sp = arena_.New<mysql::SavepointStmt>();
            sp->Name = in_.text();
            return sp;
          }
          case 2: {
            auto* b = arena_.New<mysql::BeginStmt>();
            b->Mode = in_.text();
            b->ReadOnly = in_.flag();
            return b;
          }
          case 3: {
            auto* p = arena_.New<mysql::PrepareStmt>();
            p->Name = in_.text();
            p->SQLText = in_.text();
            return p;
          }
          case 4: {
            auto* u = arena_.New<mysql::UseStmt>();
            u->DBName = in_.text();
            return u;
          }
          default: {
            auto* a = arena_.New<mysql::AlterSessionStmt>();
            a->Name = in_.text();
            return a;
          }
        }
      }
      case 8:
      case 9: {
        auto* c = arena_.New<mysql::CreateUserStmt>();
        auto* a = arena_.New<mysql::AlterUserStmt>();
        for (int i = 1 + in_.byte() % 2; i > 0; i--) {
          mysql::UserSpec spec{user(), auth(), false};
          c->Specs.push_back(arena_, spec);
        }
        a->Specs = c->Specs;
        a->MultiSql = in_.flag();
        for (int i = in_.byte() % 3; i > 0; i--) {
          mysql::PasswordOrLockOption o{in_.byte() % 16, static_cast<int8_t>(in_.byte())};
          c->PasswordOrLockOptions.push_back(arena_, o);
        }
        a->PasswordOrLockOptions = c->PasswordOrLockOptions;
        if (in_.flag()) {
          mysql::AuthTokenOrTLSOption t{
              static_cast<mysql::AuthTokenOrTLSOptionType>(in_.byte() % 7), in_.text()};
          c->AuthTokenOrTLSOptions.push_back(arena_, t);
        }
        if (in_.flag()) {
          auto* o = arena_.New<mysql::CommentOrAttributeOption>();
          o->Type = 13 + in_.byte() % 3;
          o->Value = in_.text();
          c->CommentOrAttributeOption = o;
        }
        return in_.byte() % 2 == 0 ? static_cast<Node*>(c) : a;
      }
      case 10: {
        auto* r = arena_.New<mysql::SetRoleStmt>();
        r->SetRoleOpt = static_cast<mysql::SetRoleStmtType>(in_.byte() % 6);
        for (int i = in_.byte() % 3; i > 0; i--)
          r->RoleList.push_back(arena_, {in_.text(), in_.text()});
        return r;
      }
      case 11:
      case 12: {
        auto* g = arena_.New<mysql::GrantStmt>();
        for (int i = 1 + in_.byte() % 2; i > 0; i--) {
          auto* p = arena_.New<mysql::PrivElem>();
          p->Priv =
              static_cast<quorin::common::dbbase::PrivilegeType>(uint64_t{1} << (in_.byte() % 27));
          p->Name = in_.text();
          p->ColsPresent = in_.flag();
          if (in_.flag())
            p->Cols.push_back(arena_,
                              static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name);
          g->Privs.push_back(arena_, p);
        }
        g->ObjectType = static_cast<mysql::ObjectTypeType>(in_.byte() % 9);
        g->Level = {static_cast<mysql::GrantLevelType>(in_.byte() % 6), in_.text(), in_.text()};
        g->Users.push_back(arena_, mysql::UserSpec{user(), auth(), false});
        g->WithGrant = in_.flag();
        g->SetText(arena_, nullptr, in_.text());
        if (in_.byte() % 2 == 0) return g;
        auto* r = arena_.New<mysql::RevokeStmt>();
        r->Privs = g->Privs;
        r->ObjectType = g->ObjectType;
        r->Level = g->Level;
        r->Users = g->Users;
        return r;
      }
      case 13: {
        auto* c = arena_.New<mysql::CreateDatabaseStmt>();
        c->Name = ci();
        c->ChangeDatabaseToSchema = in_.flag();
        c->IfNewLineBackSlash = in_.flag();
        if (in_.flag()) {
          auto* o = arena_.New<mysql::DatabaseOption>();
          o->Tp = static_cast<mysql::DatabaseOptionType>(in_.byte() % 5);
          o->Value = in_.text();
          c->Options.push_back(arena_, o);
        }
        return c;
      }
      case 14: {
        auto* d = arena_.New<mysql::DropTableStmt>();
        for (int i = in_.byte() % 3; i > 0; i--)
          d->Tables.push_back(arena_, in_.byte() == 0xFF ? nullptr : table());
        d->IsView = in_.flag();
        d->IsCascadeConstraints = in_.flag();
        d->IgnoreConstraints = in_.flag();
        d->IfExists = in_.flag();
        return d;
      }
      default: {
        auto* o = arena_.New<mysql::OptimizeTableStmt>();
        for (int i = in_.byte() % 3; i > 0; i--) o->TableNames.push_back(arena_, table());
        return o;
      }
    }
  }

  mysql::AlterTableSpec* alterSpec() {
    auto* s = arena_.New<mysql::AlterTableSpec>();
    s->Tp = static_cast<mysql::AlterTableType>(in_.byte() % 68);
    s->IfExists = in_.flag();
    s->IfNotExists = in_.flag();
    s->IsGuassDb = in_.flag();
    s->OnAllPartitions = in_.flag();
    s->AlterTableIfExists = in_.flag();
    s->Name = in_.text();
    s->IndexName = id();
    if (in_.flag()) s->Constraint = constraint();
    for (int i = in_.byte() % 3; i > 0; i--) s->Options.push_back(arena_, tableOption());
    if (in_.flag()) s->NewTable = table();
    for (int i = in_.byte() % 3; i > 0; i--) s->NewColumns.push_back(arena_, columnDef());
    if (in_.flag()) s->NewConstraints.push_back(arena_, constraint());
    if (in_.flag())
      s->OldColumnName = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    if (in_.flag())
      s->NewColumnName = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    if (in_.flag()) {
      s->Position = arena_.New<mysql::ColumnPosition>();
      s->Position->Tp = static_cast<mysql::ColumnPositionType>(in_.byte() % 4);
      if (in_.flag())
        s->Position->RelativeColumn =
            static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    }
    s->LockType = static_cast<mysql::LockType>(in_.byte() % 6);
    s->FromKey = ci();
    s->ToKey = ci();
    for (int i = in_.byte() % 3; i > 0; i--) s->PartitionNames.push_back(arena_, id());
    if (in_.flag()) {
      s->PartDefinitionsPresent = true;
      for (int i = in_.byte() % 3; i > 0; i--) {
        auto* d = arena_.New<mysql::PartitionDefinition>();
        d->Name = id();
        d->Clause = arena_.New<mysql::PartitionDefinitionClause>();
        d->Clause->Kind = static_cast<mysql::PartitionDefinitionClauseKind>(in_.byte() % 3);
        d->Clause->Exprs.push_back(arena_, leaf());
        s->PartDefinitions.push_back(arena_, d);
      }
    }
    s->WithValidation = in_.flag();
    s->Num = in_.byte() % 4;
    s->Visibility = static_cast<mysql::IndexVisibility>(in_.byte() % 4);
    if (in_.flag())
      s->UniqueColumns.push_back(arena_,
                                 static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name);
    s->UpdateIndexType = static_cast<mysql::UpdateIndexType>(in_.byte() % 3);
    s->NewTablespaceName = id();
    if (in_.flag()) s->TableName = table();
    return s;
  }
  mysql::AlterTableStmt* alter() {
    auto* a = arena_.New<mysql::AlterTableStmt>();
    a->Table = table();
    if (in_.flag()) a->Table->MutableTableList(arena_).push_back(arena_, table());
    for (int i = in_.byte() % 4; i > 0; i--) a->Specs.push_back(arena_, alterSpec());
    if (in_.byte() % 4 == 0) {
      auto* c = arena_.New<mysql::CommentStmt>();
      c->ObjectType = mysql::ObjectTypeTable;
      c->Node = column();
      c->Comment = in_.text();
      a->Comment.push_back(arena_, c);
    }
    a->IfExists = in_.flag();
    a->IfDisassembly = in_.flag();
    a->IfExecImmediate = in_.flag();
    return a;
  }
  // LOCK, COMMENT, TRUNCATE, the anonymous block, views, triggers, indexes
  // and ALTER TABLE.
  Node* ddl() {
    switch (in_.byte() % 10) {
      case 0: {
        auto* l = arena_.New<mysql::LockTableStmt>();
        for (int i = in_.byte() % 3; i > 0; i--) {
          auto* t = arena_.New<mysql::LockTable>();
          t->Table = table();
          l->LockTables.push_back(arena_, t);
        }
        l->Mode = static_cast<mysql::LockTableMode>(in_.byte() % 8);
        l->Nowait = in_.flag();
        return l;
      }
      case 1: {
        auto* c = arena_.New<mysql::CommentStmt>();
        c->ObjectType = static_cast<mysql::ObjectTypeType>(in_.byte() % 9);
        c->Node = column();
        if (in_.flag()) c->TableName = table();
        c->Comment = in_.text();
        return c;
      }
      case 2: {
        auto* t = arena_.New<mysql::TruncateTableStmt>();
        t->Table = table();
        for (int i = in_.byte() % 3; i > 0; i--)
          t->Table->MutableTableList(arena_).push_back(arena_, table());
        t->ConcatPartitionName = in_.flag();
        return t;
      }
      case 3:
      case 4: {
        auto* b = arena_.New<mysql::AnonymousBlock>();
        for (int i = in_.byte() % 3; i > 0; i--) {
          b->StmtNodeArray.push_back(arena_, in_.byte() % 5 == 0
                                                 ? static_cast<quorin::common::ast::StmtNode*>(
                                                       arena_.New<mysql::UnlockTablesStmt>())
                                                 : alter());
        }
        b->IfExecImmediate = in_.flag();
        b->Ifq = in_.flag();
        b->IfNewLineBackSlash = in_.flag();
        return b;
      }
      case 5: {
        auto* t = arena_.New<mysql::CreateTriggerStmt>();
        t->TriggerName = table();
        t->TableName = table();
        t->FieldName = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
        t->Precision = in_.byte() % 7;
        return t;
      }
      case 6: {
        auto* v = arena_.New<mysql::CreateViewStmt>();
        v->ViewName = table();
        v->Cols.push_back(arena_, id());
        v->Select = select(1);
        v->ForceOption = static_cast<mysql::ForceOption>(in_.byte() % 4);
        v->EditionOption = static_cast<mysql::EditionOption>(in_.byte() % 6);
        v->SubQueryRestriction = static_cast<mysql::SubQueryRestriction>(in_.byte() % 4);
        return v;
      }
      case 7: {
        auto* c = arena_.New<mysql::CreateIndexStmt>();
        c->IndexName = id();
        c->Schema = id();
        c->AsName = id();
        c->Table = table();
        c->KeyType = static_cast<mysql::IndexKeyType>(in_.byte() % 4);
        auto* p = arena_.New<mysql::IndexPartSpecification>();
        p->Column = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
        c->IndexPartSpecifications.push_back(arena_, p);
        if (in_.flag()) {
          c->IndexOption = arena_.New<mysql::IndexOption>();
          c->IndexOption->Tp = static_cast<quorin::common::model::IndexType>(in_.byte() % 4);
        }
        return c;
      }
      case 8: {
        auto* d = arena_.New<mysql::DropIndexStmt>();
        d->Schema = id();
        d->IndexName = id();
        d->IfExists = in_.flag();
        if (in_.flag()) d->Table = table();
        return d;
      }
      default:
        return alter();
    }
  }

  // CREATE TABLE with columns, keys, options and partitioning, or one of its parts.
  Node* tableDefinition() {
    auto* c = arena_.New<mysql::CreateTableStmt>();
    c->Table = in_.byte() == 0xFF ? nullptr : table();
    c->IfNotExists = in_.flag();
    c->TemporaryKeyword = static_cast<mysql::TemporaryKeyword>(in_.byte() % 5);
    c->TemporaryOnCommitExist = in_.flag();
    c->OnCommitDelete = in_.flag();
    if (in_.flag()) c->ReferTable = table();
    for (int i = in_.byte() % 3; i > 0; i--) c->Cols.push_back(arena_, columnDef());
    for (int i = in_.byte() % 3; i > 0; i--) c->Constraints.push_back(arena_, constraint());
    for (int i = in_.byte() % 3; i > 0; i--) c->Options.push_back(arena_, tableOption());
    if (in_.flag()) c->Partition = partitionOptions();
    if (in_.flag()) c->Select = select(1);
    if (in_.flag()) {
      c->LikeIncludingAll = arena_.New<mysql::LikeIncludingAll>();
      c->LikeIncludingAll->Name = id();
    }
    if (in_.flag()) {
      auto* h = arena_.New<mysql::TableOptimizerHint>();
      h->HintName = ci();
      c->TableHints.push_back(arena_, h);
    }
    switch (in_.byte() % 6) {
      case 0:
        return c->Cols.empty() ? static_cast<Node*>(c) : c->Cols[0];
      case 1:
        return c->Partition == nullptr ? static_cast<Node*>(c) : c->Partition;
      case 2: {
        auto* a = arena_.New<mysql::AttributesSpec>();
        a->Attributes = in_.text();
        a->Default = in_.flag();
        return a;
      }
      default:
        return c;
    }
  }

  mysql::ColumnDef* columnDef() {
    auto* d = arena_.New<mysql::ColumnDef>();
    d->Name = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    if (in_.flag()) {
      d->Tp = arena_.New<quorin::common::types::FieldType>(in_.byte());
      d->Tp->SetFlen(static_cast<int8_t>(in_.byte()));
    }
    if (in_.flag()) d->TableName = table();
    for (int i = in_.byte() % 4; i > 0; i--) {
      auto* o = arena_.New<mysql::ColumnOption>();
      o->Tp = static_cast<mysql::ColumnOptionType>(in_.byte() % 19);
      if (in_.flag()) o->Expr = maybe(2);
      o->StrValue = in_.text();
      if (in_.flag()) o->ConstraintName = in_.text();
      if (in_.flag()) o->Refer = reference();
      if (in_.flag()) {
        auto* q = arena_.New<mysql::SequenceOption>();
        q->Tp = static_cast<mysql::SequenceOptionType>(in_.byte() % 22);
        q->IntValue = static_cast<int8_t>(in_.byte());
        o->IdentityOptions.push_back(arena_, q);
      }
      d->Options.push_back(arena_, in_.byte() == 0xFF ? nullptr : o);
    }
    return d;
  }

  mysql::IndexPartSpecification* keyPart() {
    auto* p = arena_.New<mysql::IndexPartSpecification>();
    if (in_.flag()) {
      p->Expr = maybe(2);
    } else {
      p->Column = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    }
    p->Length = static_cast<int8_t>(in_.byte());
    p->Desc = in_.flag();
    return p;
  }

  mysql::ReferenceDef* reference() {
    auto* r = arena_.New<mysql::ReferenceDef>();
    if (in_.flag()) r->Table = table();
    for (int i = in_.byte() % 3; i > 0; i--)
      r->IndexPartSpecifications.push_back(arena_, keyPart());
    r->OnDelete = arena_.New<mysql::OnDeleteOpt>();
    r->OnDelete->ReferOpt = static_cast<quorin::common::model::ReferOptionType>(in_.byte() % 7);
    r->OnUpdate = arena_.New<mysql::OnUpdateOpt>();
    r->OnUpdate->ReferOpt = static_cast<quorin::common::model::ReferOptionType>(in_.byte() % 7);
    return r;
  }

  mysql::Constraint* constraint() {
    auto* c = arena_.New<mysql::Constraint>();
    c->Tp = static_cast<mysql::ConstraintType>(in_.byte() % 11);
    c->Name = in_.text();
    c->IfNotExists = in_.flag();
    c->IsEmptyIndex = in_.flag();
    for (int i = in_.byte() % 3; i > 0; i--) c->Keys.push_back(arena_, keyPart());
    if (in_.flag()) c->Refer = reference();
    if (in_.flag()) {
      c->Option = arena_.New<mysql::IndexOption>();
      c->Option->Tp = static_cast<quorin::common::model::IndexType>(in_.byte() % 4);
      c->Option->Comment = in_.text();
      c->Option->IndexName = id();
      c->Option->Visibility = static_cast<mysql::IndexVisibility>(in_.byte() % 4);
      c->Option->Disbility = static_cast<mysql::ConstraintDisbility>(in_.byte() % 4);
    }
    if (in_.flag()) c->Expr = maybe(2);
    return c;
  }

  mysql::TableOption* tableOption() {
    auto* o = arena_.New<mysql::TableOption>();
    o->Tp = static_cast<mysql::TableOptionType>(in_.byte() % 25);
    o->Default = in_.flag();
    o->StrValue = in_.text();
    o->UintValue = in_.byte() % 8;
    return o;
  }

  void method(mysql::PartitionMethod& m) {
    m.Tp = static_cast<quorin::common::model::PartitionType>(in_.byte() % 7);
    m.Linear = in_.flag();
    if (in_.flag()) m.Expr = maybe(2);
    for (int i = in_.byte() % 3; i > 0; i--)
      m.ColumnNames.push_back(arena_,
                              static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name);
    m.Unit = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
    m.Limit = in_.byte() % 3;
    m.Num = in_.byte() % 4;
    m.ShowColumns = in_.flag();
    if (in_.flag()) {
      m.KeyAlgorithm = arena_.New<mysql::PartitionKeyAlgorithm>();
      m.KeyAlgorithm->Type = in_.byte();
    }
    if (in_.byte() % 5 == 0) {
      m.Interval = arena_.New<mysql::PartitionInterval>();
      m.Interval->IntervalExpr.Expr = maybe(2);
      m.Interval->IntervalExpr.TimeUnit = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
      if (in_.flag()) m.Interval->FirstRangeEnd = maybe(2);
      if (in_.flag()) m.Interval->LastRangeEnd = maybe(2);
      m.Interval->NullPart = in_.flag();
      m.Interval->MaxValPart = in_.flag();
    }
  }

  mysql::PartitionOptions* partitionOptions() {
    auto* p = arena_.New<mysql::PartitionOptions>();
    method(p->Method);
    if (in_.flag()) {
      p->Sub = arena_.New<mysql::PartitionMethod>();
      method(*p->Sub);
    }
    for (int i = in_.byte() % 4; i > 0; i--) {
      auto* d = arena_.New<mysql::PartitionDefinition>();
      d->Name = id();
      d->Clause = arena_.New<mysql::PartitionDefinitionClause>();
      d->Clause->Kind = static_cast<mysql::PartitionDefinitionClauseKind>(in_.byte() % 4);
      for (int j = in_.byte() % 3; j > 0; j--) d->Clause->Exprs.push_back(arena_, maybe(2));
      for (int j = in_.byte() % 3; j > 0; j--) {
        quorin::common::ast::List<ExprNode*> row;
        for (int k = in_.byte() % 3; k > 0; k--) row.push_back(arena_, maybe(2));
        d->Clause->Values.push_back(arena_, row);
      }
      d->Clause->Current = in_.flag();
      d->IsGuassdb = in_.flag();
      d->ConcatPartitionName = in_.flag();
      if (in_.flag()) d->Options.push_back(arena_, tableOption());
      if (in_.flag()) {
        auto* s = arena_.New<mysql::SubPartitionDefinition>();
        s->Name = ci();
        d->Sub.push_back(arena_, s);
      }
      p->Definitions.push_back(arena_, d);
    }
    if (in_.flag()) p->Table = table();
    p->ConcatPartitionName = in_.flag();
    if (in_.flag()) (void)p->Validate();
    return p;
  }

  Node* root() {
    if (in_.byte() % 11 == 0) return listed();
    if (in_.byte() % 9 == 0) return tableDefinition();
    if (in_.byte() % 4 == 0) return statement();
    if (in_.byte() % 3 != 0) return select(3);
    auto* list = arena_.New<mysql::SetOprSelectList>();
    for (int i = 1 + in_.byte() % 3; i > 0; i--) {
      list->Selects.push_back(arena_, in_.byte() % 7 == 0 ? static_cast<Node*>(leaf()) : select(2));
    }
    auto* s = arena_.New<mysql::SetOprStmt>();
    s->SelectList = list;
    s->IsInBraces = in_.flag();
    return s;
  }

 private:
  // A node of any type of the tree's list, every child slot filled.
  Node* listed() {
    quorin::common::ast::NodeBuilder<mysql::AllNodeTypes> b(
        arena_, [this] { return in_.byte(); }, [this] { return leaf(); });
    return b.Make(in_.byte() % mysql::AllNodeTypes::kSize, 1 + in_.byte() % 3);
  }

  ExprNode* leaf() {
    switch (in_.byte() % 5) {
      case 0:
        return column();
      case 1:
        return quorin::common::ast::NewValueExpr(
            arena_, quorin::common::valueop::Value(static_cast<int64_t>(in_.byte())), "", "");
      case 2:
        return quorin::common::ast::NewValueExpr(arena_, quorin::common::valueop::Value(in_.text()),
                                                 "", "");
      case 3:
        return quorin::common::ast::NewParamMarkerExpr(arena_, in_.byte());
      default:
        return arena_.New<mysql::MaxValueExpr>();
    }
  }
  mysql::TableRefsClause* target() {
    auto* ts = arena_.New<mysql::TableSource>();
    ts->Source = table();
    auto* j = arena_.New<mysql::Join>();
    j->Left = ts;
    auto* r = arena_.New<mysql::TableRefsClause>();
    r->TableRefs = j;
    return in_.byte() == 0xFF ? nullptr : r;
  }
  mysql::Assignment* assignment() {
    auto* a = arena_.New<mysql::Assignment>();
    a->Column = static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name;
    a->Expr = maybe(2);
    if (in_.byte() % 7 == 0) a->Action = in_.text();
    return a;
  }
  mysql::InsertIntoClause* into() {
    auto* c = arena_.New<mysql::InsertIntoClause>();
    c->Table = target();
    if (in_.flag())
      c->Columns.push_back(arena_,
                           static_cast<quorin::common::ast::ColumnNameExpr*>(column())->Name);
    if (in_.flag()) c->Lists.push_back(arena_, maybe(2));
    return c;
  }
  mysql::InsertStmt* insert() {
    auto* i = arena_.New<mysql::InsertStmt>();
    i->Table = target();
    i->IsReplace = in_.flag();
    i->Priority = static_cast<quorin::common::dbbase::PriorityEnum>(in_.byte() % 5);
    i->ColumnsPresent = in_.flag();
    for (int r = in_.byte() % 4; r > 0; r--) {
      quorin::common::ast::List<ExprNode*> row;
      row.push_back(arena_, maybe(2));
      i->Lists.push_back(arena_, row);
    }
    if (in_.flag()) i->Select = select(1);
    if (in_.flag()) i->Setlist.push_back(arena_, assignment());
    if (in_.flag()) i->OnDuplicate.push_back(arena_, assignment());
    i->IsMultiInsert = in_.flag();
    i->Transform2AnonymousBlock = in_.flag();
    i->WithSlash = in_.flag();
    i->AdditionalContent = in_.text();
    if (in_.byte() % 4 == 0) i->DeleteStmtBeforeInsert = remove();
    return i;
  }
  mysql::DeleteStmt* remove() {
    auto* d = arena_.New<mysql::DeleteStmt>();
    auto* a = arena_.New<mysql::TableSource>();
    a->Source = in_.byte() % 5 == 0 ? static_cast<Node*>(select(1)) : table();
    a->SetAsName(arena_, id());
    auto* b = arena_.New<mysql::TableSource>();
    b->Source = table();
    auto* j = arena_.New<mysql::Join>();
    j->Left = a;
    if (in_.flag()) j->Right = b;
    d->TableRefs = arena_.New<mysql::TableRefsClause>();
    d->TableRefs->TableRefs = j;
    d->MultiTableRefs.push_back(arena_, a);
    d->MultiTableRefs.push_back(arena_, b);
    d->IsMultiTable = in_.flag();
    d->BeforeFrom = in_.flag();
    d->IsOracleMulti = in_.flag();
    if (in_.flag()) {
      d->Tables = arena_.New<mysql::DeleteTableList>();
      for (int i = in_.byte() % 3; i > 0; i--) d->Tables->Tables.push_back(arena_, table());
    }
    if (in_.flag()) d->Where = maybe(2);
    if (in_.flag()) {
      d->Limit = arena_.New<mysql::Limit>();
      d->Limit->Count = leaf();
    }
    return d;
  }
  mysql::UpdateStmt* update() {
    auto* u = arena_.New<mysql::UpdateStmt>();
    u->TableRefs = target();
    u->List.push_back(arena_, assignment());
    if (in_.flag()) u->Where = maybe(2);
    if (in_.flag()) {
      auto* info = arena_.New<mysql::TableUpdateInfo>();
      info->Table = in_.byte() == 0xFF ? nullptr : table();
      info->AsName = id();
      info->SetList.push_back(arena_, assignment());
      if (in_.flag()) info->NotExistExpr = maybe(2);
      u->UpdateMultiTableInfo.push_back(arena_, info);
      if (in_.flag()) u->CursorSelectStmt = select(1);
    }
    return u;
  }
  mysql::MergeStmt* merge() {
    auto* m = arena_.New<mysql::MergeStmt>();
    m->InsertTarget = arena_.New<mysql::TableSource>();
    m->InsertTarget->Source = table();
    if (in_.flag()) {
      auto* q = arena_.New<mysql::TableSource>();
      q->Source = select(1);
      auto* j = arena_.New<mysql::Join>();
      j->Left = arena_.New<mysql::TableSource>();
      static_cast<mysql::TableSource*>(j->Left)->Source = table();
      j->Right = q;
      auto* outer = select(0);
      outer->From = arena_.New<mysql::TableRefsClause>();
      outer->From->TableRefs = j;
      m->UsingSource = arena_.New<mysql::TableSource>();
      m->UsingSource->Source = in_.flag() ? static_cast<Node*>(outer) : table();
    } else if (in_.flag()) {
      quorin::common::ast::List<ExprNode*> row;
      row.push_back(arena_, maybe(2));
      m->UsingValuesLists.push_back(arena_, row);
    }
    m->BracketsOn = maybe(2);
    m->MergeUpdateInsert = arena_.New<mysql::MergeClause>();
    if (in_.flag()) {
      m->MergeUpdateInsert->Update = arena_.New<mysql::MergeUpdateClause>();
      m->MergeUpdateInsert->Update->SetList.push_back(arena_, assignment());
    }
    if (in_.flag()) {
      m->MergeUpdateInsert->Insert = arena_.New<mysql::MergeInsertClause>();
      if (in_.flag()) {
        m->MergeUpdateInsert->Insert->InsertValues = arena_.New<mysql::RowExpr>();
        m->MergeUpdateInsert->Insert->InsertValues->Values.push_back(arena_, maybe(2));
      }
    }
    m->ConvertToAnonymousBlock = in_.flag();
    if (in_.flag()) m->ReplacerSelectStmt = select(0);
    return m;
  }
  quorin::common::ast::TableName* table() {
    auto* t = arena_.New<quorin::common::ast::TableName>();
    t->Name = id();
    return t;
  }
  quorin::common::auth::UserIdentity user() { return {in_.text(), in_.text()}; }
  const mysql::AuthOption* auth() {
    if (!in_.flag()) return nullptr;
    auto* a = arena_.New<mysql::AuthOption>();
    a->ByAuthString = in_.flag();
    a->AuthString = in_.text();
    a->ByHashString = in_.flag();
    a->HashString = in_.text();
    a->AuthPlugin = in_.text();
    return a;
  }
  // An expression, or (rarely) a gap where one is required.
  ExprNode* maybe(int depth) { return in_.byte() == 0xFF ? nullptr : expr(depth - 1); }

  mysql::SubqueryExpr* subquery(int depth) {
    auto* s = arena_.New<mysql::SubqueryExpr>();
    if (depth > 1) s->Query = select(depth - 2);
    return s;
  }

  mysql::FuncCallExpr* call(int depth) {
    static constexpr std::string_view names[] = {
        "trim",     "setval",  "extract",       "date_add",
        "position", "convert", "json_memberof", "'veza`.(dateliteral",
        "f"};
    auto* f = arena_.New<mysql::FuncCallExpr>();
    std::string_view name = names[in_.byte() % std::size(names)];
    f->FnName = quorin::common::NewCIStr(arena_, name);
    f->Tp = static_cast<mysql::FuncCallExprType>(in_.byte() % 3);
    f->UsingCharSet = in_.flag();
    if (in_.flag()) f->Schema = id();
    for (int i = in_.byte() % 4; i > 0; i--) f->Args.push_back(arena_, maybe(depth));
    return f;
  }

  mysql::WindowSpec* window(int depth) {
    auto* w = arena_.New<mysql::WindowSpec>();
    w->Name = ci();
    w->OnlyAlias = in_.flag();
    if (in_.flag()) {
      w->PartitionBy = arena_.New<mysql::PartitionByClause>();
      auto* b = arena_.New<mysql::ByItem>();
      b->Expr = maybe(depth);
      w->PartitionBy->Items.push_back(arena_, b);
    }
    if (in_.flag()) {
      auto* f = arena_.New<mysql::FrameClause>();
      f->Type = static_cast<mysql::FrameType>(in_.byte() % 4);
      for (mysql::FrameBound** b : {&f->Extent.Start, &f->Extent.End}) {
        if (in_.byte() == 0xFF) continue;
        *b = arena_.New<mysql::FrameBound>();
        (*b)->Type = static_cast<mysql::BoundType>(in_.byte() % 4);
        (*b)->UnBounded = in_.flag();
        (*b)->Unit = static_cast<mysql::TimeUnitType>(in_.byte() % 24);
        if (in_.flag()) (*b)->Expr = leaf();
      }
      w->Frame = f;
    }
    return w;
  }

  mysql::TableRefsClause* from(int depth) {
    auto source = [&]() -> Node* {
      auto* ts = arena_.New<mysql::TableSource>();
      if (depth > 1 && in_.byte() % 4 == 0) {
        ts->Source = select(depth - 2);
      } else {
        auto* t = arena_.New<quorin::common::ast::TableName>();
        t->Name = id();
        ts->Source = t;
      }
      ts->SetAsName(arena_, id());
      ts->IgnoreAs = in_.flag();
      return ts;
    };
    Node* left = source();
    if (in_.flag()) {
      auto* j = arena_.New<mysql::Join>();
      j->Left = source();
      j->Right = source();
      j->Tp = static_cast<mysql::JoinType>(in_.byte() % 8);
      j->ExplicitParens = in_.flag();
      if (in_.flag()) {
        auto* on = arena_.New<mysql::OnCondition>();
        on->Expr = maybe(depth);
        j->SetOn(arena_, on);
      }
      left = mysql::NewCrossJoin(arena_, left, j);
    } else {
      auto* j = arena_.New<mysql::Join>();
      j->Left = left;
      left = j;
    }
    auto* r = arena_.New<mysql::TableRefsClause>();
    r->TableRefs = static_cast<mysql::Join*>(left);
    return r;
  }

  Arena& arena_;
  Reader& in_;
};

class CopyVisitor final : public quorin::common::ast::Visitor {
 public:
  explicit CopyVisitor(Arena& arena) : arena_(arena) {}
  quorin::common::ast::EnterResult Enter(Node* n) override { return {n, false}; }
  quorin::common::ast::VisitResult Leave(Node* n) override {
    return {n->ShallowCopy(arena_), true};
  }

 private:
  Arena& arena_;
};

// The text, or the failure's text after a marker.
std::string print(Node* n, uint64_t flags, int32_t target) {
  std::string out;
  quorin::common::format::RestoreCtx ctx(flags, &out, quorin::common::format::DialectRowOf(target));
  quorin::Status st = n->Restore(ctx);
  // The CTE scope closes on every way out; a WITH clause or a CTE printed on
  // its own names its CTEs for the statement that would hold it.
  if (!ctx.CTENames.empty() && !quorin::common::ast::isa<mysql::WithClause>(n) &&
      !quorin::common::ast::isa<mysql::CommonTableExpression>(n)) {
    abort();
  }
  if (!st.ok()) return "\x01" + st.error().Text();
  return out;
}

// Reads one quoted statement text at s[at]: q'[...]' or '...' with doubled
// quotes; answers false when the quote does not close.
bool decodeQuoted(std::string_view s, size_t& at, std::string& text) {
  text.clear();
  if (s.substr(at, 3) == "q'[") {
    size_t end = s.find("]'", at + 3);
    if (end == std::string_view::npos) return false;
    text = s.substr(at + 3, end - at - 3);
    at = end + 2;
    return true;
  }
  if (at >= s.size() || s[at] != '\'') return false;
  for (size_t i = at + 1; i < s.size(); i++) {
    if (s[i] != '\'') {
      text.push_back(s[i]);
      continue;
    }
    if (i + 1 < s.size() && s[i + 1] == '\'') {
      text.push_back('\'');
      i++;
      continue;
    }
    at = i + 1;
    return true;
  }
  return false;
}

bool startsWithNoCase(std::string_view s, size_t at, std::string_view word) {
  if (s.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); i++) {
    if (std::tolower(static_cast<unsigned char>(s[at + i])) !=
        std::tolower(static_cast<unsigned char>(word[i]))) {
      return false;
    }
  }
  return true;
}

// Every line of an anonymous block decodes back to its statement's own text.
void checkBlock(mysql::AnonymousBlock* b, uint64_t flags, int32_t target) {
  std::string out = print(b, flags, target);
  if (out.empty() || out[0] == '\x01') return;
  size_t at = 6;  // "BEGIN\n"
  std::string text;
  for (quorin::common::ast::StmtNode* stmt : b->StmtNodeArray) {
    if (b->IfExecImmediate) at += 19;  // " EXECUTE IMMEDIATE "
    if (!decodeQuoted(out, at, text)) abort();
    if (text != print(stmt, flags, target)) abort();
    if (out.compare(at, 2, ";\n") != 0) abort();
    at += 2;
  }
  if (!startsWithNoCase(out, at, "END;")) abort();
}

// The split ALTER TABLE with EXECUTE IMMEDIATE: every quoted text closes and
// holds one ALTER TABLE statement.
void checkSplit(mysql::AlterTableStmt* a, uint64_t flags, int32_t target) {
  std::string out = print(a, flags, target);
  // A failure, or the per-partition drop (no block).
  if (!startsWithNoCase(out, 0, "begin ")) return;
  size_t at = 6;
  std::string text;
  while (at < out.size() && !startsWithNoCase(out, at, "end; ")) {
    if (out.compare(at, 18, "EXECUTE IMMEDIATE ") != 0) abort();
    at += 18;
    if (!decodeQuoted(out, at, text) || !startsWithNoCase(text, 0, "ALTER ")) abort();
    if (at == out.size()) break;  // a statement without actions
    if (out.compare(at, 2, "; ") != 0) abort();
    at += 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Arena arena;
  Reader in(data, size);
  Builder b(arena, in);
  Node* root = b.root();
  static constexpr uint64_t flagSets[] = {2049, 2049 | 0x8 | 0x200 | 0x400, 0x4 | 0x10 | 0x80,
                                          0x2 | 0x100 | 0x20};
  static constexpr int32_t targets[] = {4, 5, 9, 16, 23};
  Node* copy = quorin::common::ast::DeepCopy(arena, root);
  std::string before[std::size(flagSets)][std::size(targets)];
  for (size_t f = 0; f < std::size(flagSets); f++) {
    for (size_t t = 0; t < std::size(targets); t++) {
      before[f][t] = print(root, flagSets[f], targets[t]);
      if (print(copy, flagSets[f], targets[t]) != before[f][t]) abort();
    }
  }
  CopyVisitor v(arena);
  quorin::common::ast::VisitResult r = root->Accept(v);
  if (r.ok && print(r.node, 2049, 9) != before[0][2]) abort();
  // A secure text never reaches the IDENTIFIED clause.
  if (const auto* g = quorin::common::ast::dyn_cast<mysql::GrantStmt>(root)) {
    std::string_view secure = g->SecureText();
    if (mysql::CutBeforeIdentified(secure).size() != secure.size()) abort();
  }
  if (auto* blk = quorin::common::ast::dyn_cast<mysql::AnonymousBlock>(root)) {
    for (uint64_t f : flagSets) checkBlock(blk, f, 4);
  }
  if (auto* a = quorin::common::ast::dyn_cast<mysql::AlterTableStmt>(root);
      a != nullptr && a->IfDisassembly && a->IfExecImmediate) {
    for (uint64_t f : flagSets) checkSplit(a, f, 9);
  }
  // The ALTER COLUMN forms print a copy the same way, and no form changes the tree.
  if (auto* col = quorin::common::ast::dyn_cast<mysql::ColumnDef>(root)) {
    auto* colCopy = quorin::common::ast::cast<mysql::ColumnDef>(copy);
    for (auto form : {&mysql::ColumnDef::RestorePG, &mysql::ColumnDef::RestoreGaussDBOracle,
                      &mysql::ColumnDef::RestoreOracle}) {
      std::string a;
      std::string b;
      quorin::common::format::RestoreCtx ca(2049, &a, quorin::common::format::DialectRowOf(16));
      quorin::common::format::RestoreCtx cb(2049, &b, quorin::common::format::DialectRowOf(16));
      ca.AlterTableIfExists = cb.AlterTableIfExists = (size & 1) != 0;
      quorin::Status sa = (col->*form)(ca);
      quorin::Status sb = (colCopy->*form)(cb);
      if (sa.ok() != sb.ok() || (sa.ok() && a != b)) abort();
    }
    if (print(root, 2049, 5) != before[0][1]) abort();
  }
  mysql::SetFlag(copy);
  if (print(copy, 2049, 5) != before[0][1]) abort();
  return 0;
}
