// INSERT IGNORE and INSERT ... ON DUPLICATE KEY UPDATE as MERGE.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "mysql_parser/convert2oracle/convert/dml.h"

namespace quorin::mysql_parser::convert2oracle::convert {

// The key constraints an INSERT's column list covers.
struct KeyMatch {
  bool Convertible = false;
  // The registry names of the covered constraints' columns.
  std::vector<std::string> KeyColumns;
  // Per covered constraint, the positions of its columns in the column list.
  std::vector<std::vector<std::size_t>> Keys;
};

// Fails for a table the registry has no columns of; fills an absent
// column list from the registry.
Result<KeyMatch> CanConvertInsertToMerge(FuncConverterVisitor& v, const DmlTable& t,
                                         mysql::InsertStmt* in);
// MERGE ... WHEN NOT MATCHED THEN INSERT; unionAll joins VALUES rows with
// UNION ALL (else UNION).
Result<oracle::MergeStmt*> ConvInsertIgnore2MergeStmt(FuncConverterVisitor& v, const DmlTable& t,
                                                      mysql::InsertStmt* in, const KeyMatch& m,
                                                      bool unionAll);
// The key form: the MERGE of IGNORE with the update branch.
Result<core::Node*> ConvInsertOnDuplicate2MergeStmt(FuncConverterVisitor& v, const DmlTable& t,
                                                    mysql::InsertStmt* in, const KeyMatch& m);

// The rowid form.
struct RowidMatch {
  bool Convertible = false;
  std::vector<std::vector<std::size_t>> Keys;
  std::shared_ptr<const common::rewrite::OrderedMap<std::string>> Columns;
};
Result<RowidMatch> CanConvertInsertToMergeDM(FuncConverterVisitor& v, const DmlTable& t,
                                             oracle::InsertStmt* o);
Result<core::Node*> ConvInsertOnDuplicate2MergeStmtDM(FuncConverterVisitor& v, const DmlTable& t,
                                                      oracle::InsertStmt* o, const RowidMatch& m);

// The registry default of a column of t as plain text, NULL for a column
// of a known table without one. A default the registry does not know or
// cannot write is the DEFAULT keyword where keyword says the position reads
// it, else refused; so is a default that is no expression of the target.
Result<core::ExprNode*> InsertDefault(FuncConverterVisitor& v, const DmlTable& t,
                                      std::string_view column, bool keyword = false);
Error ReplaceOnlyKeysRefused();
// The partition a REPLACE's table names moves to the statement's partition,
// as INSERT's does; the targets' INSERT selects one partition, so a list of
// several is refused.
Status TakeTablePartition(FuncConverterVisitor& v, mysql::InsertStmt* in);
// A MERGE has no partition selection: the statement's is refused there.
Status RefusePartitionInMerge(const mysql::InsertStmt* in);

}  // namespace quorin::mysql_parser::convert2oracle::convert
