// DROP TABLE, DROP INDEX, ALTER INDEX, RENAME and COMMENT ON, with their
// handlers of each set.
#include <string>

#include "common/constant/db_type.h"
#include "oracle_parser/ast/ddl_alter_table.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/ddl_create_table.h"
#include "oracle_parser/ast/utility_stmts.h"
#include "oracle_parser/convert2oracle/convert/base.h"
#include "oracle_parser/convert2oracle/convert/column_def.h"
#include "oracle_parser/convert2oracle/convert/singleton.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;

namespace {

// Clears every relation key keep refuses.
template <class Keep>
void keepKeys(ast::IndexRelationClause* c, Keep keep) {
  // An index without a relation clause has nothing to filter.
  if (c == nullptr) return;
  for (ast::IndexRelationClauseKey& k : c->IndexRelationClauseKeyOpt) {
    // A refused key is overwritten, not removed, so the others keep their positions.
    // ConvCreateIndexStmt relies on that when it looks at neighbouring keys.
    if (!keep(k)) k = ast::IndexRelationClauseKeyDefault;
  }
}

bool localOrGlobal(ast::IndexRelationClauseKey k) {
  return k == ast::IndexRelationClauseKeyLocal || k == ast::IndexRelationClauseKeyGlobal;
}

}  // namespace

// Builds a new statement, but the key type is not copied here: the LoggingClause handler of the
// target's set has to fill it in. A table or index part that cannot be converted ends the
// conversion with its error.
Result<ast::CreateIndexStmt*> ConvCreateIndexStmt(FuncConverterVisitor& v,
                                                  ast::CreateIndexStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::CreateIndexStmt>();
  out->IndexName = in->IndexName;
  out->Schema = in->Schema;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  for (ast::IndexPartSpecification* p : in->IndexPartSpecifications) {
    QUORIN_TRY(auto c, ConvIndexPartSpecification(v, p));
    out->IndexPartSpecifications.push_back(v.A(), c);
  }
  // Only the pointer is copied. The filtering below therefore also changes the clause of the
  // source statement.
  out->IndexRelationClause = in->IndexRelationClause;
  // Has to run before the loop below. For targets that keep only LOCAL or GLOBAL, the handler
  // leaves REVERSE in place so that the loop can still act on it.
  v.InitConvHandle->LoggingClause(v, in, out);
  ast::IndexRelationClause* c = out->IndexRelationClause;
  if (v.Target().IndexKeepsOnlyLocalOrGlobal && c != nullptr) {
    auto& keys = c->IndexRelationClauseKeyOpt;
    // A REVERSE key also clears the LOCAL or GLOBAL key written before it.
    ast::IndexRelationClauseKey prev = ast::IndexRelationClauseKeyDefault;
    // LOCAL REVERSE ends with both keys cleared, while REVERSE LOCAL keeps LOCAL. Only the key
    // directly before REVERSE is affected, so LOCAL followed by another key and then REVERSE
    // survives.
    for (size_t i = 0; i < keys.size(); ++i) {
      ast::IndexRelationClauseKey k = keys[i];
      if (k == ast::IndexRelationReverse && i > 0 && localOrGlobal(prev)) {
        keys[i - 1] = ast::IndexRelationClauseKeyDefault;
      }
      if (!localOrGlobal(k)) keys[i] = ast::IndexRelationClauseKeyDefault;
      // Keeps the key as it was read, not the value just written to the list.
      prev = k;
    }
  }
  return out;
}

Result<ast::DropTableStmt*> ConvDropTableStmt(FuncConverterVisitor& v, ast::DropTableStmt* in) {
  if (in == nullptr) return nullptr;
  // Dropping IF EXISTS silently would turn a harmless statement into one that fails on a missing
  // table, so a target without it gets an error.
  if (in->IfExists && !v.Target().DropTableKeepsIfExists) {
    return fail<ast::DropTableStmt>(NotSupport(std::string("IF EXISTS IN THE TARGET_DIALECT[")
                                                   .append(v.TargetDialect)
                                                   .append("] IS NOT SUPPORT !")));
  }
  QUORIN_TRY(auto table, ConvTableName(v, in->Table));
  auto* out = v.A().New<ast::DropTableStmt>();
  out->Table = table;
  out->IsView = in->IsView;
  out->IfExists = in->IfExists;
  // Both flags are set together. For a target without the clause they stay at the defaults of the
  // new node, and the statement converts without an error.
  if (v.Target().DropCascadeConstraints && in->IsCascadeConstraints) {
    out->IsCascadeConstraints = true;
    out->IgnoreConstraints = true;
  }
  return out;
}

// Carries over only the schema and the index name, and cannot fail.
ast::DropIndexStmt* ConvDropIndexStmt(FuncConverterVisitor& v, ast::DropIndexStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::DropIndexStmt>();
  out->Schema = in->Schema;
  out->IndexName = in->IndexName;
  return out;
}

ast::AlterIndexStmt* ConvAlterIndexStmt(FuncConverterVisitor& v, ast::AlterIndexStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::AlterIndexStmt>();
  out->Schema = in->Schema;
  out->OldIndexName = in->OldIndexName;
  out->NewIndexName = in->NewIndexName;
  out->AlterIndexOption = in->AlterIndexOption;
  // The option was copied just before, so a handler only has to write when its target needs a
  // different one.
  v.InitConvHandle->AlterIndexOption(v, in, out);
  return out;
}

// The commented object is converted as an expression, and its failure is passed on before a node
// is created. The comment text itself is taken over unchanged.
Result<ast::CommentStmt*> ConvCommentStmt(FuncConverterVisitor& v, ast::CommentStmt* in) {
  if (in == nullptr) return nullptr;
  QUORIN_TRY(auto node, ConvExprNode(v, in->Node));
  auto* out = v.A().New<ast::CommentStmt>();
  out->ObjectType = in->ObjectType;
  out->Node = node;
  out->Comment = in->Comment;
  return out;
}

// Expresses RENAME old TO new as an ALTER TABLE with a single rename entry. Only the Name of each
// table is set; no schema is filled in. The statement handlers below share it and differ in how
// they treat the source text.
ast::AlterTableStmt* ConvAlterTableNameStmt(FuncConverterVisitor& v, ast::RenameTableStmt* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::AlterTableStmt>();
  out->Table = v.A().New<core::TableName>();
  out->Table->Name = in->OldName;
  auto* spec = v.A().New<ast::AlterTableSpec>();
  spec->Tp = ast::AlterTableRenameTable;
  spec->NewTable = v.A().New<core::TableName>();
  spec->NewTable->Name = in->NewName;
  spec->UpdateIndexType = ast::UpdateIndexNone;
  out->Specs.push_back(v.A(), spec);
  return out;
}

// ---- handlers ----

void BvOraLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                               ast::CreateIndexStmt* out) {
  // A bitmap index becomes a plain one for this handler set; other key types, such as unique, are
  // kept.
  out->KeyType = in->KeyType == ast::IndexKeyTypeBitMap ? ast::IndexKeyTypeNone : in->KeyType;
  // The first switch wins if both are set, and REVERSE is then already cleared here. With neither
  // set, the keys stay as written.
  if (v.Target().IndexKeepsLogging) {
    keepKeys(out->IndexRelationClause, [](ast::IndexRelationClauseKey k) {
      return k == ast::IndexRelationClauseKeyLogging || k == ast::IndexRelationClauseKeyNoLogging ||
             localOrGlobal(k);
    });
  } else if (v.Target().IndexKeepsOnlyLocalOrGlobal) {
    // REVERSE is kept for now although the target does not take it: ConvCreateIndexStmt needs to
    // see it to clear a LOCAL or GLOBAL before it, and then removes it as well.
    keepKeys(out->IndexRelationClause, [](ast::IndexRelationClauseKey k) {
      return localOrGlobal(k) || k == ast::IndexRelationReverse;
    });
  }
}
void DMLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                            ast::CreateIndexStmt* out) {
  // Cleared for each index, even if no key is dropped, so on DM the converted text is the answer.
  v.ConvertCtx.ReturnSourceSql = false;
  out->KeyType = in->KeyType;
  // LOCAL and the logging keys are dropped here, while GLOBAL and UNUSABLE remain. The key type
  // was copied unchanged, bitmap included.
  keepKeys(out->IndexRelationClause, [](ast::IndexRelationClauseKey k) {
    return k == ast::IndexRelationClauseKeyGlobal || k == ast::IndexRelationUnUsable;
  });
  if (out->IndexRelationClause != nullptr) out->IndexRelationClause->TableSpace = nullptr;
}
// OceanBase has no bitmap index: it becomes a plain one. A unique index
// stays unique in case the converted text is the answer.
void ObOracleLoggingClauseHandler(FuncConverterVisitor& v, ast::CreateIndexStmt* in,
                                  ast::CreateIndexStmt* out) {
  if (in->KeyType == ast::IndexKeyTypeBitMap) {
    // The source node is changed as well, so the copy below hands the plain type on to out.
    in->KeyType = ast::IndexKeyTypeNone;
    v.ConvertCtx.ReturnSourceSql = false;
  }
  out->KeyType = in->KeyType;
}

Result<core::Node*> BvOraConvAlterTableNameStmtHandler(FuncConverterVisitor& v,
                                                       ast::RenameTableStmt* in) {
  return ConvAlterTableNameStmt(v, in);
}
Result<core::Node*> DMConvAlterTableNameStmtHandler(FuncConverterVisitor& v,
                                                    ast::RenameTableStmt* in) {
  // The statement changes from RENAME to ALTER TABLE, so the source text can no longer be the
  // answer.
  v.ConvertCtx.ReturnSourceSql = false;
  return ConvAlterTableNameStmt(v, in);
}
// The source text is the answer.
Result<core::Node*> ObOracleConvAlterTableNameStmtHandler(FuncConverterVisitor&,
                                                          ast::RenameTableStmt*) {
  return nullptr;
}

// Leaves the option that ConvAlterIndexStmt has already copied.
void NoAlterIndexOption(FuncConverterVisitor&, ast::AlterIndexStmt*, ast::AlterIndexStmt*) {}
// DM has neither ENABLE nor DISABLE of an index.
void DMAlterIndexOptionHandler(FuncConverterVisitor& v, ast::AlterIndexStmt* in,
                               ast::AlterIndexStmt* out) {
  // ENABLE becomes REBUILD and DISABLE becomes UNUSABLE, and only these two clear the flag. With
  // any other option the copied value stands and the source text can still be the answer.
  if (in->AlterIndexOption == ast::AlterOptionTypeEnable) {
    out->AlterIndexOption = ast::AlterOptionTypeRebuild;
    v.ConvertCtx.ReturnSourceSql = false;
  } else if (in->AlterIndexOption == ast::AlterOptionTypeDisable) {
    out->AlterIndexOption = ast::AlterOptionTypeUnusable;
    v.ConvertCtx.ReturnSourceSql = false;
  }
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
