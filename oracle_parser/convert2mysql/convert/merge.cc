// MERGE as an UPDATE over a cross join (matched rows only), an INSERT ...
// SELECT over an anti-join (unmatched rows only) or an INSERT ... SELECT ...
// ON DUPLICATE KEY UPDATE (both branches, decided by the target's keys).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/ast/chain_stack.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/rewrite/metas_base.h"
#include "common/strfmt/strfmt.h"
#include "family/shared/merge_insert_primary.h"
#include "oracle_parser/convert2mysql/convert/dml.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kMergeNoClause = "MergeUpdateInsert 是空的（或未初始化）！";
constexpr std::string_view kMergeNoBranch =
    "MERGE 缺少 WHEN MATCHED 或 WHEN NOT MATCHED 分支，建议：至少写出一个分支";
constexpr std::string_view kMergeTarget =
    "MERGE INTO 的目标必须是表名或带别名，建议：为目标指定别名";
constexpr std::string_view kMergeUpdateWhere =
    "不支持带有条件的更新,建议：若需根据条件更新数据，可将条件拆分到 WHERE 子句中实现.";
constexpr std::string_view kMergeDelete =
    "不支持Merge时使用 [删除] 操作！建议：若需实现类似功能，可拆分操作步骤：先通过 MERGE "
    "语句完成新增和更新逻辑，再单独使用 DELETE 语句根据条件删除数据.";
constexpr std::string_view kMergeUpdateForm =
    "在目标转换语句[%s]中不支持 MERGE 的 WHEN MATCHED 分支！建议：改写为 UPDATE 与 INSERT "
    "两条语句.";
constexpr std::string_view kMergeOnForm =
    "MERGE 仅有 WHEN NOT MATCHED 分支时，ON 条件只能是目标表列比较的 AND "
    "组合，建议：将源表的筛选条件写入 "
    "USING 子查询.";
constexpr std::string_view kMergeUsingValues = "MERGE USING VALUES";

mysql_out::TableRefsClause* mergeRefs(Arena& a, mysql_out::Join* join) {
  auto* refs = a.New<mysql_out::TableRefsClause>();
  refs->TableRefs = join;
  return refs;
}

mysql_out::Join* mergeJoinOf(Arena& a, core::Node* left) {
  auto* j = a.New<mysql_out::Join>();
  j->Left = left;
  return j;
}

// A side of a made AND: in parentheses unless one comparison or one IS
// NULL test, so that an OR stays inside its side.
core::ExprNode* mergeAndSide(Arena& a, core::ExprNode* e) {
  if (core::isa<mysql_out::IsNullExpr>(e)) return e;
  return ParenthesizedCondition(a, e, false);
}

core::ExprNode* mergeAnd(Arena& a, core::ExprNode* l, core::ExprNode* r) {
  auto* e = a.New<mysql_out::BinaryOperationExpr>();
  e->Op = mysql_op::LogicAnd;
  e->L = mergeAndSide(a, l);
  e->R = mergeAndSide(a, r);
  return e;
}

// The anti-join holds only IS NULL tests joined by AND: any other part
// would keep unmatched source rows from being inserted.
bool mergeOnlyNullTests(core::ExprNode* e) {
  core::ChainStack<core::ExprNode*> todo;
  todo.push_back(e);
  while (!todo.empty()) {
    core::ExprNode* cur = todo.back();
    todo.pop_back();
    if (core::isa<oracle::IsNullExpr>(cur)) continue;
    if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(cur)) {
      todo.push_back(p->Expr);
      continue;
    }
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(cur);
    if (b == nullptr || b->Op != oracle_op::LogicAnd) return false;
    todo.push_back(b->L);
    todo.push_back(b->R);
  }
  return true;
}

// The update branch's SET items, qualifiers kept (or removed by the
// MERGE target's name while it is recorded).
Status mergeSetList(FuncConverterVisitor& v, oracle::MergeUpdateClause* update,
                    core::List<mysql_out::Assignment*>& out) {
  return common::convert::ConvList(v.A(), update->SetList, out, [&](oracle::Assignment* item) {
    return ConvAssignment(v, item);
  });
}

Status mergeDeleteOf(FuncConverterVisitor& v, oracle::MergeUpdateClause* u) {
  return v.InitConvHandle->MergeDelete(v, u);
}

Result<core::Node*> mergeUpdate(FuncConverterVisitor& v, oracle::MergeStmt* in) {
  oracle::MergeUpdateClause* update = in->MergeUpdateInsert->Update;
  QUORIN_PASS(mergeDeleteOf(v, update));
  if (v.Target().NoJoinUpdateOrUpsert) {
    return std::unexpected(NotSupport(common::strfmt::Sprintf(kMergeUpdateForm, v.TargetDialect)));
  }
  Arena& a = v.A();
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  QUORIN_TRY(mysql_out::TableSource * target, ConvTableSource(v, in->InsertTarget));
  mysql_out::Join* cross = mergeJoinOf(a, mergeJoinOf(a, target));
  cross->Right = source;
  cross->Tp = mysql_out::CrossJoin;
  auto* out = a.New<mysql_out::UpdateStmt>();
  out->TableRefs = mergeRefs(a, cross);
  QUORIN_PASS(mergeSetList(v, update, out->List));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->BracketsOn));
  if (update->Where != nullptr) {
    QUORIN_TRY(core::ExprNode * w, ConvExprNode(v, update->Where));
    out->Where = mergeAnd(a, out->Where, w);
  }
  return out;
}

// The target as the INSERT's table, without alias; the target's name is
// recorded so that columns it qualifies lose their qualifiers.
Status mergeToInsert(FuncConverterVisitor& v, oracle::MergeStmt* in, mysql_out::InsertStmt* out) {
  Arena& a = v.A();
  oracle::TableSource* target = in->InsertTarget;
  auto* table = target == nullptr ? nullptr : core::dyn_cast<core::TableName>(target->Source);
  if (table == nullptr) return NotSupport(std::string(kMergeTarget));
  std::string_view name = target->AsName().NotBlank() ? target->AsName().O : table->Name.O;
  auto* ctx = a.New<MergeIntoContext>();
  ctx->AsName = common::NewCIStr(a, name);
  v.MergeIntoCtx = ctx;
  QUORIN_TRY(mysql_out::TableSource * t, ConvTableSource(v, target));
  t->SetAsName(a, common::NewCIStrPro(a, "", false));
  out->Table->TableRefs->Left = t;
  oracle::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  out->ColumnsPresent = !insert->InsertColumnNames.empty();
  out->Columns.reserve(a, static_cast<uint32_t>(insert->InsertColumnNames.size()));
  for (core::ColumnName* c : insert->InsertColumnNames) {
    out->Columns.push_back(a, ConvColumnName(v, c));
  }
  return Status();
}

// The inserted values as a select list.
Result<mysql_out::SelectStmt*> mergeValuesSelect(FuncConverterVisitor& v,
                                                 oracle::MergeInsertClause* insert) {
  Arena& a = v.A();
  auto* s = a.New<mysql_out::SelectStmt>();
  s->SelectStmtOpts = a.New<mysql_out::SelectStmtOpts>();
  s->Fields = a.New<mysql_out::FieldList>();
  const core::List<core::ExprNode*>& values = insert->InsertValues->Values;
  s->Fields->Fields.reserve(a, static_cast<uint32_t>(values.size()));
  for (core::ExprNode* e : values) {
    auto* f = a.New<mysql_out::SelectField>();
    QUORIN_TRY(f->Expr, ConvExprNode(v, e));
    s->Fields->Fields.push_back(a, f);
  }
  return s;
}

// The target's columns that ON compares for equality, in lower case; false
// when ON is anything but an AND of such comparisons.
bool mergeOnColumns(core::ExprNode* on, std::string_view target, std::vector<std::string>& out) {
  core::ChainStack<core::ExprNode*> todo;
  todo.push_back(on);
  while (!todo.empty()) {
    core::ExprNode* cur = todo.back();
    todo.pop_back();
    if (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(cur)) {
      todo.push_back(p->Expr);
      continue;
    }
    auto* b = core::dyn_cast<oracle::BinaryOperationExpr>(cur);
    if (b == nullptr) return false;
    if (b->Op == oracle_op::LogicAnd) {
      todo.push_back(b->L);
      todo.push_back(b->R);
      continue;
    }
    if (b->Op != oracle_op::EQ) return false;
    for (core::ExprNode* side : {b->L, b->R}) {
      auto* c = core::dyn_cast<core::ColumnNameExpr>(side);
      if (c != nullptr && c->Name != nullptr && c->Name->Table.L() == target) {
        out.emplace_back(c->Name->Name.L());
      }
    }
  }
  return true;
}

bool sameColumns(std::vector<std::string> a, std::vector<std::string> b) {
  for (std::string& x : a) x = common::ToLower(x);
  for (std::string& x : b) x = common::ToLower(x);
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return a == b;
}

// The unique keys of the table, from the loaded metadata or the statements'
// own CREATE TABLE; nullopt when neither knows the table.
std::optional<std::vector<std::vector<std::string>>> knownUniqueKeys(FuncConverterVisitor& v,
                                                                     const core::TableName* t) {
  auto loaded = common::rewrite::CacheEntitys.items();
  bool any = false;
  for (const auto& e : *loaded) {
    any = any || (e != nullptr && e->TargetDialectCode == v.Target().Code);
  }
  if (any) {
    auto entity = common::rewrite::CacheEntitys.GetIfNotExistsThenAdd(v.Target().Code,
                                                                      t->Schema().L, v.DbTxHandler);
    std::string upper = common::ToUpper(t->Name.L);
    for (std::string_view name :
         {std::string_view(t->Name.O), t->Name.L, std::string_view(upper)}) {
      if (!entity->AllColumnsMap.Find(name)) continue;
      std::vector<std::vector<std::string>> keys;
      if (auto cs = entity->ConstraintColumnMap.Find(name); cs && *cs != nullptr) {
        for (const auto& [constraint, columns] : **cs) keys.push_back(columns);
      }
      return keys;
    }
  }
  return common::rewrite::RecordedUniqueKeys(v.Target().Code, t->Schema().L, t->Name,
                                             v.DbTxHandler);
}

// ON DUPLICATE KEY UPDATE matches rows by the table's unique keys, not by ON:
// refused where the table is known to have no key of exactly the ON columns.
Status mergeKeyMatchesOn(FuncConverterVisitor& v, oracle::MergeStmt* in) {
  auto* table = core::dyn_cast<core::TableName>(in->InsertTarget->Source);
  std::optional<std::vector<std::vector<std::string>>> keys = knownUniqueKeys(v, table);
  if (!keys) return Status();
  std::string_view target =
      in->InsertTarget->AsName().NotBlank() ? in->InsertTarget->AsName().L : table->Name.L;
  std::vector<std::string> on;
  bool plain = mergeOnColumns(in->BracketsOn, target, on);
  for (const std::vector<std::string>& key : *keys) {
    if (plain && !on.empty() && sameColumns(key, on)) return Status();
  }
  return NotSupport(
      "不支持该 MERGE：目标表没有与 ON 条件的列完全相同的主键或唯一键（转换后的 INSERT ... ON "
      "DUPLICATE KEY UPDATE 按表的唯一键判断是否匹配）,建议：在 ON 的列上建主键或唯一键，"
      "或改写为 UPDATE 与 INSERT 两条语句.");
}

Status mergeInsertUpdate(FuncConverterVisitor& v, oracle::MergeStmt* in,
                         mysql_out::InsertStmt* out) {
  oracle::MergeUpdateClause* update = in->MergeUpdateInsert->Update;
  oracle::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  if (update->Where != nullptr) return NotSupport(std::string(kMergeUpdateWhere));
  QUORIN_PASS(mergeDeleteOf(v, update));
  if (v.Target().NoJoinUpdateOrUpsert) {
    return NotSupport(common::strfmt::Sprintf(kMergeUpdateForm, v.TargetDialect));
  }
  QUORIN_PASS(mergeToInsert(v, in, out));
  QUORIN_PASS(mergeKeyMatchesOn(v, in));
  Arena& a = v.A();
  QUORIN_TRY(mysql_out::SelectStmt * select, mergeValuesSelect(v, insert));
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  select->From = mergeRefs(a, mergeJoinOf(a, source));
  QUORIN_TRY(select->Where, ConvExprNode(v, insert->Where));
  out->Select = select;
  // The SET columns by the table's name: bare, they may name a source column.
  auto* table = core::dyn_cast<core::TableName>(in->InsertTarget->Source);
  v.MergeIntoCtx->Qualifier = table;
  Status set = mergeSetList(v, update, out->OnDuplicate);
  v.MergeIntoCtx->Qualifier = nullptr;
  QUORIN_PASS(set);
  for (mysql_out::Assignment* asg : out->OnDuplicate) {
    if (asg == nullptr || asg->Column == nullptr || !asg->Column->Table.L().empty()) continue;
    asg->Column->Schema = table->Schema();
    asg->Column->Table = table->Name;
  }
  return Status();
}

Status mergeInsert(FuncConverterVisitor& v, oracle::MergeStmt* in, mysql_out::InsertStmt* out) {
  oracle::MergeInsertClause* insert = in->MergeUpdateInsert->Insert;
  QUORIN_PASS(mergeToInsert(v, in, out));
  std::string recorded(v.MergeIntoCtx->AsName.L);
  v.MergeIntoCtx = nullptr;
  Arena& a = v.A();
  QUORIN_TRY(core::Node * target, ConvResultSetNode(v, in->InsertTarget));
  QUORIN_TRY(core::Node * source, ConvResultSetNode(v, in->UsingSource));
  QUORIN_TRY(core::ExprNode * on, ConvExprNode(v, in->BracketsOn));
  QUORIN_TRY(core::ExprNode * where, ConvExprNode(v, insert->Where));
  family::shared::MergeInsertPrimaryVisitor primary(a);
  primary.AsName = recorded;
  in->BracketsOn = static_cast<core::ExprNode*>(in->BracketsOn->Accept(primary).node);
  if (!mergeOnlyNullTests(in->BracketsOn)) return NotSupport(std::string(kMergeOnForm));
  QUORIN_TRY(core::ExprNode * anti, ConvExprNode(v, in->BracketsOn));
  QUORIN_TRY(mysql_out::SelectStmt * select, mergeValuesSelect(v, insert));
  mysql_out::Join* join = mergeJoinOf(a, target);
  join->Right = source;
  join->Tp = mysql_out::RightJoin;
  join->SetOn(a, a.New<mysql_out::OnCondition>());
  join->On()->Expr = on;
  select->From = mergeRefs(a, join);
  select->Where = where == nullptr ? anti : mergeAnd(a, where, anti);
  out->Select = select;
  return Status();
}

}  // namespace

Status DefaultMergeDeleteHandler(FuncConverterVisitor&, oracle::MergeUpdateClause* in) {
  if (in != nullptr && in->DeleteWhere != nullptr) return NotSupport(std::string(kMergeDelete));
  return Status();
}

void OraMergeRemovePrefixHandler(FuncConverterVisitor& v, core::ColumnName* n) {
  if (v.MergeIntoCtx == nullptr || n == nullptr) return;
  if (n->Table.L() != v.MergeIntoCtx->AsName.L) return;
  if (const core::TableName* t = v.MergeIntoCtx->Qualifier) {
    n->Schema = t->Schema();
    n->Table = t->Name;
    return;
  }
  DropColumnQualifiers(n);
}

Result<core::Node*> DefaultMergeHandler(FuncConverterVisitor& v, oracle::MergeStmt* in) {
  oracle::MergeClause* branches = in->MergeUpdateInsert;
  if (branches == nullptr) return std::unexpected(NotSupport(std::string(kMergeNoClause)));
  if (branches->Update == nullptr && branches->Insert == nullptr) {
    return std::unexpected(NotSupport(std::string(kMergeNoBranch)));
  }
  if (in->UsingSource == nullptr) return std::unexpected(NotConvertedYet(kMergeUsingValues));
  if (in->BracketsOn == nullptr || in->InsertTarget == nullptr ||
      (branches->Insert != nullptr && branches->Insert->InsertValues == nullptr)) {
    return std::unexpected(NotConvertedYet("MERGE"));
  }
  if (branches->Insert == nullptr) return mergeUpdate(v, in);
  Arena& a = v.A();
  auto* out = a.New<mysql_out::InsertStmt>();
  out->Table = mergeRefs(a, a.New<mysql_out::Join>());
  QUORIN_PASS(branches->Update == nullptr ? mergeInsert(v, in, out)
                                          : mergeInsertUpdate(v, in, out));
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
