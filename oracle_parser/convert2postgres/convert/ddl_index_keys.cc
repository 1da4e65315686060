// The unique indexes a script creates, kept in the target's registry: Oracle
// adds a primary or unique key over an existing index of the key's name and
// columns, where PostgreSQL, whose index and key names share one namespace,
// takes the index over by USING INDEX.
#include <string>
#include <string_view>
#include <vector>

#include "common/cistr.h"
#include "common/rewrite/metas_base.h"
#include "oracle_parser/convert2postgres/convert/ddl.h"

namespace quorin::oracle_parser::convert2postgres::convert {

namespace {

namespace rewrite = common::rewrite;

// A name as PostgreSQL folds it.
std::string keyOf(const common::CIStrPro& n) { return std::string(n.DoubleQuoted ? n.O : n.L); }

std::shared_ptr<rewrite::Entity> entityOf(FuncConverterVisitor& v, const core::TableName& t) {
  return rewrite::CacheEntitys.GetOrAddForWrite(v.Target().Code, t.Schema().L, v.DbTxHandler);
}

// The key's plain columns, in order; empty when a part is no plain column.
std::vector<std::string> columnsOf(const core::List<oracle::IndexPartSpecification*>& keys) {
  std::vector<std::string> out;
  for (const oracle::IndexPartSpecification* k : keys) {
    if (k == nullptr || k->Expr != nullptr || k->Column == nullptr || k->Desc || k->Length > 0)
      return {};
    out.push_back(keyOf(k->Column->Name));
  }
  return out;
}

}  // namespace

void RecordUniqueIndex(FuncConverterVisitor& v, const oracle::CreateIndexStmt& in) {
  if (in.Table == nullptr || in.KeyType != oracle::IndexKeyTypeUnique) return;
  const std::vector<std::string> columns = columnsOf(in.IndexPartSpecifications);
  if (columns.empty()) return;
  auto e = entityOf(v, *in.Table);
  const std::string table = keyOf(in.Table->Name);
  const std::string index = keyOf(in.IndexName);
  rewrite::Delete(e->UniqueIndexMap, table, index);
  for (size_t i = 0; i < columns.size(); ++i) {
    rewrite::SetWithStructValue(e->UniqueIndexMap, table, index,
                                {index, table, columns[i], static_cast<int64_t>(i + 1), "UNIQUE"});
  }
}

bool TakeUniqueIndex(FuncConverterVisitor& v, const core::TableName& t,
                     const oracle::Constraint& c) {
  if ((c.Tp != oracle::ConstraintPrimaryKey && c.Tp != oracle::ConstraintUniq &&
       c.Tp != oracle::ConstraintUniqKey && c.Tp != oracle::ConstraintUniqIndex) ||
      c.Name.empty()) {
    return false;
  }
  const std::vector<std::string> columns = columnsOf(c.Keys);
  if (columns.empty()) return false;
  auto e = entityOf(v, t);
  const std::string table = keyOf(t.Name);
  const std::string index = common::ToLower(c.Name);
  auto indexes = e->UniqueIndexMap.Get(table);
  if (!indexes || *indexes == nullptr) return false;
  auto it = (*indexes)->find(index);
  if (it == (*indexes)->end() || it->second.size() != columns.size()) return false;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (it->second[i].ColumnName != columns[i]) return false;
  }
  // The key owns the index from now on.
  rewrite::Delete(e->UniqueIndexMap, table, index);
  return true;
}

void ForgetIndexes(FuncConverterVisitor& v, const core::TableName& t) {
  entityOf(v, t)->UniqueIndexMap.Delete(keyOf(t.Name));
}

void ForgetIndex(FuncConverterVisitor& v, const oracle::DropIndexStmt& in) {
  auto e = rewrite::CacheEntitys.GetOrAddForWrite(v.Target().Code, in.Schema.L, v.DbTxHandler);
  const std::string index = keyOf(in.IndexName);
  std::vector<std::string> tables;
  const auto all = e->UniqueIndexMap.OrderedCopy();
  for (const auto& [table, indexes] : *all) {
    if (indexes != nullptr && indexes->contains(index)) tables.push_back(table);
  }
  for (const std::string& table : tables) rewrite::Delete(e->UniqueIndexMap, table, index);
}

}  // namespace quorin::oracle_parser::convert2postgres::convert
