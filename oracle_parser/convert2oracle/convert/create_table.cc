// CREATE TABLE conversion: the Brevane set, DM and OceanBase.
#include "oracle_parser/convert2oracle/convert/create_table.h"

#include <string>

#include "common/config/global_config.h"
#include "common/constant/db_type.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/value_expr.h"
#include "oracle_parser/ast/ddl_comments.h"
#include "oracle_parser/ast/table_options.h"
#include "oracle_parser/convert2oracle/convert/target_row.h"

namespace quorin::oracle_parser::convert2oracle::convert {

namespace constant = common::constant;
namespace db = common::dbbase;
namespace valueop = common::valueop;

namespace {

// The spellings O and L and the quoting must all agree, so a quoted name does not match the same
// name written without quotes.
bool sameIdent(const common::CIStrPro& a, const common::CIStrPro& b) {
  return a.O == b.O && a.L == b.L && a.DoubleQuoted == b.DoubleQuoted;
}

// The column of a partition method over exactly one column reference.
const core::ColumnName* singlePartitionColumn(const ast::PartitionMethod& m) {
  // An expression takes precedence over the column list. A function call over a column, or a list
  // of two columns, gives null, and the caller then skips its check of the key columns.
  if (m.Expr != nullptr) {
    auto* c = core::dyn_cast<core::ColumnNameExpr>(m.Expr);
    return c == nullptr ? nullptr : c->Name;
  }
  return m.ColumnNames.size() == 1 ? m.ColumnNames[0] : nullptr;
}

// Only plain column keys count: a key that is an expression over the column does not hold it.
// Names are compared without their table qualifier.
bool keysHold(const ast::Constraint& c, const core::ColumnName& col) {
  for (const ast::IndexPartSpecification* k : c.Keys) {
    if (k != nullptr && k->Expr == nullptr && k->Column != nullptr &&
        sameIdent(k->Column->Name.Get(), col.Name.Get())) {
      return true;
    }
  }
  return false;
}

bool isEmptyStringLiteral(core::ExprNode* e) {
  auto* lit = core::dyn_cast<valueop::ValueExpr>(e);
  return lit != nullptr && lit->datum.Kind() == valueop::KindString && lit->datum.GetString().empty();
}

// GaussDB Oracle: AUTO_INCREMENT columns become serial columns; with
// quorin.notnull.behavior 1 a NOT NULL next to DEFAULT '' goes.
void prepareGaussColumn(FuncConverterVisitor& v, ast::ColumnDef* col, std::string_view& autoCol) {
  // The list size stands for "no NOT NULL found", which is why the test after the loop is notNull
  // < size. Removal has to wait until then, as DEFAULT '' may stand before or after NOT NULL.
  std::size_t notNull = col->Options.size();
  bool emptyDefault = false;
  for (std::size_t i = 0; i < col->Options.size(); ++i) {
    ast::ColumnOption* o = col->Options[i];
    if (o == nullptr) continue;
    if (o->Tp == ast::ColumnOptionAutoIncrement) {
      // Handed back to the caller, which needs the column for the sequence name when the table has
      // an AUTO_INCREMENT start value. With several such columns the last one wins.
      if (col->Name != nullptr) autoCol = col->Name->Name.O();
      // Only TypeLonglong becomes the big serial; other integer types, and a column without a
      // type, become the plain serial. The new type replaces the old one in the input column, so
      // its length is not carried over.
      uint8_t code = col->Tp != nullptr && col->Tp->GetType() == db::TypeLonglong
                         ? db::TypeBigSerial
                         : db::TypeSerial;
      auto* t = v.A().New<FieldType>(code);
      t->SetFlen(-1);
      t->SetDecimal(-1);
      col->Tp = t;
    } else if (o->Tp == ast::ColumnOptionNotNull) {
      notNull = i;
    } else if (o->Tp == ast::ColumnOptionDefaultValue && isEmptyStringLiteral(o->Expr)) {
      emptyDefault = true;
    }
  }
  if (notNull < col->Options.size() && emptyDefault &&
      common::ConfigOf(v.DbTxHandler)->NotnullBehavior() == 1) {
    // The list is rebuilt without the one entry, which keeps the order of the remaining options.
    core::List<ast::ColumnOption*> kept;
    for (std::size_t i = 0; i < col->Options.size(); ++i) {
      if (i != notNull) kept.push_back(v.A(), col->Options[i]);
    }
    col->Options = kept;
  }
}

// SELECT setval('<table>_<column>_seq', value, false).
ast::SelectStmt* setValQuery(FuncConverterVisitor& v, std::string_view table,
                             std::string_view column, uint64_t value) {
  Arena& a = v.A();
  // Follows the name PostgreSQL-style databases give the sequence behind a serial column: table T1
  // and column ID give T1_ID_seq. Another pattern would make setval address a sequence that does
  // not exist.
  std::string seq = std::string(table).append("_").append(column).append("_seq");
  auto* name = a.New<core::TableName>();
  name->Name = common::NewCIStrPro(a, seq, false);
  auto* nameExpr = a.New<ast::TableNameExpr>();
  nameExpr->Name = name;
  auto* num = core::NewValueExpr(a, valueop::Value(static_cast<unsigned long long>(value)),
                                 "utf8mb4", "utf8mb4_bin");
  // The third argument of setval, false, marks the value as not yet used: with 100 the next
  // inserted row gets 100, whereas true would give it 101.
  auto* no = core::NewValueExpr(a, valueop::Value(false), "utf8mb4", "utf8mb4_bin");
  no->MutableType(a).SetType(db::TypeBoolean);
  auto* call = a.New<ast::FuncCallExpr>();
  call->Tp = ast::FuncCallExprTypeGeneric;
  call->FnName = common::NewCIStr(a, "setval");
  call->Args.push_back(a, nameExpr);
  call->Args.push_back(a, num);
  call->Args.push_back(a, no);
  auto* s = a.New<ast::SelectStmt>();
  s->SelectStmtOpts = a.New<ast::SelectStmtOpts>();
  s->Fields = a.New<ast::FieldList>();
  auto* f = a.New<ast::SelectField>();
  f->Expr = call;
  s->Fields->Fields.push_back(a, f);
  return s;
}

// CREATE TABLE t AS SELECT * FROM s WHERE <two different integers>: the
// table s to copy, or none. A schema-qualified s is left as a query, as the
// LIKE form prints the name alone.
core::TableName* likeSource(core::Node* query) {
  auto* s = core::dyn_cast<ast::SelectStmt>(query);
  // The select list must be a lone wildcard. Named columns or an extra expression would give the
  // new table a different shape from the source.
  if (s == nullptr || s->Fields == nullptr || s->Fields->Fields.size() != 1) return nullptr;
  if (s->Fields->Fields[0] == nullptr || s->Fields->Fields[0]->WildCard() == nullptr)
    return nullptr;
  // Only a predicate that is always false: two different integers compared
  // for equality.
  auto* w = core::dyn_cast<ast::BinaryOperationExpr>(s->Where);
  if (w == nullptr || w->Op != opcode::EQ) return nullptr;
  auto* l = core::dyn_cast<valueop::ValueExpr>(w->L);
  auto* r = core::dyn_cast<valueop::ValueExpr>(w->R);
  if (l == nullptr || r == nullptr) return nullptr;
  // WHERE 1 = 2 selects no rows, so copying the structure is enough. WHERE 1 = 1 selects every row
  // and must stay a query, and so do comparisons of other literal kinds, such as 'a' = 'b'.
  if (l->datum.Kind() != valueop::KindInt64 || r->datum.Kind() != valueop::KindInt64 ||
      l->datum.GetInt64() == r->datum.GetInt64()) {
    return nullptr;
  }
  // Each of these clauses says something the LIKE form cannot express, so its presence keeps the
  // statement a query.
  if (s->GroupBy != nullptr || s->Having() != nullptr || s->HierarchicalQueryClause() != nullptr ||
      s->With() != nullptr || s->IsInBraces || !s->Lists().empty()) {
    return nullptr;
  }
  // One table, no join.
  if (s->From == nullptr || s->From->TableRefs == nullptr || s->From->TableRefs->Right != nullptr) {
    return nullptr;
  }
  auto* ts = core::dyn_cast<ast::TableSource>(s->From->TableRefs->Left);
  if (ts == nullptr) return nullptr;
  // A subquery in FROM is not a TableName and therefore gives no source.
  auto* t = core::dyn_cast<core::TableName>(ts->Source);
  if (t == nullptr || !t->Schema().O.empty()) return nullptr;
  return t;
}

// Gathers the column and table comments of the converted statement into one Comment node. It works
// on out, so the columns and options must already be there. A target without COMMENT ON refuses at
// the first comment found; a statement without comments still gets an empty node.
Status convertComment(FuncConverterVisitor& v, ast::CreateTableStmt* out) {
  auto* c = v.A().New<ast::Comment>();
  c->TableName = out->Table;
  const bool commentOn = v.Target().CommentOptionsAsCommentOn;
  for (ast::ColumnDef* col : out->Cols) {
    ast::ColumnOption* comment = nullptr;
    // The column keeps its other options: an option left empty would print
    // a blank.
    core::List<ast::ColumnOption*> kept;
    for (ast::ColumnOption* o : col->Options) {
      if (o == nullptr || o->Tp != ast::ColumnOptionComment) {
        kept.push_back(v.A(), o);
        continue;
      }
      if (!commentOn) return CommentNotSupported(v);
      comment = o;
      // The option leaves the column's list but lives on in the ColumnComment, which reads its
      // text from this same node. The new tag marks it as no longer a column option.
      o->Tp = ast::ColumnOptionNoOption;
    }
    if (comment == nullptr) continue;
    col->Options = kept;
    auto* cc = v.A().New<ast::ColumnComment>();
    cc->ColumnName = col->Name;
    cc->Comment = comment;
    c->ColumnComment.push_back(v.A(), cc);
  }
  for (ast::TableOption* o : out->Options) {
    if (o == nullptr || o->Tp != ast::TableOptionComment) continue;
    if (!commentOn) return CommentNotSupported(v);
    c->TableComment = o;
    // Unlike a column comment, this option stays in out->Options and is only retagged, while
    // TableComment points to the same node. ConvOption made it a copy, so the input statement
    // keeps its own tag.
    o->Tp = ast::TableOptionNone;
  }
  out->Comment = c;
  return Status();
}

// Statement, flags and table name shared by the Brevane and DM sets.
Result<ast::CreateTableStmt*> newStatement(FuncConverterVisitor& v, ast::CreateTableStmt* in) {
  // Private temporary tables exist from Oracle 18c on.
  if (in->TemporaryKeyword == ast::TemporaryPrivate && !v.Target().PrivateTemporaryTable) {
    return fail<ast::CreateTableStmt>(NotSupport(
        "目标库不支持 PRIVATE TEMPORARY TABLE，建议：改写为 GLOBAL TEMPORARY TABLE 或普通表"));
  }
  auto* out = v.A().New<ast::CreateTableStmt>();
  out->IfNotExists = in->IfNotExists;
  out->TemporaryKeyword = in->TemporaryKeyword;
  // The mark that an ON COMMIT clause was written is passed on only for global temporary tables on
  // targets that take the clause; otherwise it keeps its default. OnCommitDelete is copied in
  // either case.
  if (v.Target().TemporaryOnCommit && in->TemporaryKeyword == ast::TemporaryGlobal) {
    out->TemporaryOnCommitExist = in->TemporaryOnCommitExist;
  }
  out->OnCommitDelete = in->OnCommitDelete;
  QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  return out;
}

Status convColumns(FuncConverterVisitor& v, ast::CreateTableStmt* in, ast::CreateTableStmt* out) {
  for (ast::ColumnDef* c : in->Cols) {
    QUORIN_TRY(auto r, ConvColumnDef(v, c));
    out->Cols.push_back(v.A(), r);
  }
  return Status();
}

}  // namespace

// Copies field by field into a new node, so that convertComment can retag the result without
// touching the input. A field added to TableOption has to be copied here too, or it is lost in
// conversion.
ast::TableOption* ConvOption(FuncConverterVisitor& v, ast::TableOption* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::TableOption>();
  out->Tp = in->Tp;
  out->Default = in->Default;
  out->StrValue = in->StrValue;
  out->UintValue = in->UintValue;
  out->BoolValue = in->BoolValue;
  out->ColumnName = in->ColumnName;
  return out;
}

// Serves both the partitioning and the subpartitioning method. On a refusal, out may be partly
// filled, so callers must drop it, as ConvPartition does by returning the error.
Status ConvPartitionMethod(FuncConverterVisitor& v, const ast::PartitionMethod& in,
                           ast::PartitionMethod& out) {
  out.Tp = in.Tp;
  out.Linear = in.Linear;
  QUORIN_TRY(out.Expr, ConvExprNode(v, in.Expr));
  for (core::ColumnName* c : in.ColumnNames) out.ColumnNames.push_back(v.A(), ConvColumnName(v, c));
  // The columns are converted even when the target omits them; this flag alone decides whether
  // they are shown.
  out.ShowColumns = !in.ColumnNames.empty() && !v.Target().PartitionColumnsOmitted;
  if (in.Interval != nullptr) {
    return NotSupport(
        "不支持间隔类型（或区间类型），建议：将 INTERVAL 分区改写为显式 RANGE "
        "分区，或选择目标库支持的分区类型");
  }
  out.Unit = in.Unit;
  out.Limit = in.Limit;
  out.Num = in.Num;
  if (in.KeyAlgorithm != nullptr) {
    out.KeyAlgorithm = v.A().New<ast::PartitionKeyAlgorithm>();
    out.KeyAlgorithm->Type = in.KeyAlgorithm->Type;
  }
  return Status();
}

Result<ast::PartitionDefinition*> ConvPartitionDefinition(FuncConverterVisitor& v,
                                                          ast::PartitionDefinition* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::PartitionDefinition>();
  out->Name = in->Name;
  out->Clause = v.A().New<ast::PartitionDefinitionClause>();
  const ast::PartitionDefinitionClause* c = in->Clause;
  // A missing clause counts as None and is refused below together with the other kinds. Past that
  // branch c is therefore not null, which the read of c->ConcatPartitionName relies on.
  auto kind = c == nullptr ? ast::PartitionDefinitionClauseNone : c->Kind;
  if (kind == ast::PartitionDefinitionClauseIn) {
    out->Clause->Kind = kind;
    for (const core::List<core::ExprNode*>& row : c->Values) {
      core::List<core::ExprNode*> one;
      // An empty row is still added as an empty row, so the number of value rows stays the same.
      if (!row.empty()) {
        QUORIN_TRY(auto e, ConvExprNode(v, row[0]));
        one.push_back(v.A(), e);
      }
      out->Clause->Values.push_back(v.A(), one);
    }
  } else if (kind == ast::PartitionDefinitionClauseLessThan) {
    out->Clause->Kind = kind;
    for (core::ExprNode* x : c->Exprs) {
      QUORIN_TRY(auto e, ConvExprNode(v, x));
      out->Clause->Exprs.push_back(v.A(), e);
    }
  } else {
    return fail<ast::PartitionDefinition>(NotSupport(
        "不支持分区定义子句，建议：改写为目标库支持的 RANGE/LIST 分区子句，或移除该分区定义"));
  }
  out->Clause->ConcatPartitionName = c->ConcatPartitionName;
  out->ConcatPartitionName = in->ConcatPartitionName;
  // The partition's own options (tablespace, storage ...) are kept.
  for (ast::TableOption* o : in->Options) out->Options.push_back(v.A(), ConvOption(v, o));
  return out;
}

Result<ast::PartitionOptions*> ConvPartition(FuncConverterVisitor& v, ast::PartitionOptions* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<ast::PartitionOptions>();
  // The target's flag is written into the input tree first, because the code below reads it from
  // there: out takes it here, and each definition gets it in the loop.
  in->ConcatPartitionName = v.Target().ConcatPartitionName;
  out->ConcatPartitionName = in->ConcatPartitionName;
  QUORIN_PASS(ConvPartitionMethod(v, in->Method, out->Method));
  // The subpartitioning method is kept (leaving it out would drop the clause),
  // except where each partition prints as a table of its own.
  if (in->Sub != nullptr && !out->ConcatPartitionName) {
    out->Sub = v.A().New<ast::PartitionMethod>();
    QUORIN_PASS(ConvPartitionMethod(v, *in->Sub, *out->Sub));
  }
  for (ast::PartitionDefinition* d : in->Definitions) {
    if (d != nullptr) {
      // Has to come before ConvPartitionDefinition, which copies the flag from the definition and
      // its clause into the new nodes.
      d->ConcatPartitionName = in->ConcatPartitionName;
      if (d->Clause != nullptr) d->Clause->setFlag(in->ConcatPartitionName);
    }
    QUORIN_TRY(auto r, ConvPartitionDefinition(v, d));
    out->Definitions.push_back(v.A(), r);
  }
  if (in->Table != nullptr) {
    QUORIN_TRY(out->Table, ConvTableName(v, in->Table));
  }
  return out;
}

namespace {

// The partition clause and the AS query; like: the query may become LIKE.
Status convPartitionAndQuery(FuncConverterVisitor& v, ast::CreateTableStmt* in,
                             ast::CreateTableStmt* out, bool like) {
  QUORIN_TRY(out->Partition, ConvPartition(v, in->Partition));
  if (in->Select == nullptr) return Status();
  // When the query only copies a structure, LIKE replaces it and out->Select stays unset. The bare
  // name is enough, since likeSource turns down a source with a schema.
  if (core::TableName* src = like ? likeSource(in->Select) : nullptr; src != nullptr) {
    out->LikeIncludingAll = v.A().New<ast::LikeIncludingAll>();
    out->LikeIncludingAll->Name = src->Name;
    return Status();
  }
  QUORIN_TRY(out->Select, ConvResultSetNode(v, in->Select));
  return Status();
}

}  // namespace

// Handles the targets that neither use the identity-insert form nor keep the statement as written.
// The steps depend on each other: serial columns are prepared in the input before the columns are
// converted, the option loop needs the column name found there, and comments are moved last.
Result<ast::CreateTableStmt*> ConvBVCreateTableStmt(FuncConverterVisitor& v,
                                                    ast::CreateTableStmt* in) {
  QUORIN_TRY(ast::CreateTableStmt * out, newStatement(v, in));
  // Set before the columns, constraints and partitions are converted, so that the visitor holds
  // the new table's name while those run.
  v.TableName = out->Table;
  std::string_view autoCol;
  if (v.Target().AutoIncrementAsSerial) {
    for (ast::ColumnDef* c : in->Cols) {
      if (c != nullptr && !c->Options.empty()) prepareGaussColumn(v, c, autoCol);
    }
  }
  QUORIN_PASS(convColumns(v, in, out));
  if (!in->Options.empty()) {
    for (ast::TableOption* o : in->Options) {
      if (o == nullptr) continue;
      if (v.Target().MysqlTableOptionsDropped) {
        // Inside this switch, continue moves on to the next option and so drops the current one,
        // while break leads to the copy below.
        switch (o->Tp) {
          case ast::TableOptionEngine:
          case ast::TableOptionCharset:
          case ast::TableOptionCollate:
          case ast::TableOptionRowFormat:
            continue;
          case ast::TableOptionAutoIncrement:
            // A serial column starts at 1 anyway, so only a higher start value needs a statement.
            // AUTO_INCREMENT = 100 on T1 with serial column ID gives SELECT setval('T1_ID_seq',
            // 100, false).
            if (o->UintValue > 1 && !autoCol.empty()) {
              out->SelectSetValStmt = setValQuery(v, out->Table->Name.O, autoCol, o->UintValue);
            }
            continue;
          default:
            break;
        }
      }
      out->Options.push_back(v.A(), ConvOption(v, o));
    }
  }
  if (!in->Constraints.empty()) {
    const core::ColumnName* partCol =
        in->Partition == nullptr ? nullptr : singlePartitionColumn(in->Partition->Method);
    // With PARTITION BY RANGE (C), PRIMARY KEY (ID) is refused and PRIMARY KEY (ID, C) passes.
    // Methods over several columns or an expression have no single column to look for and are not
    // checked.
    if (v.Target().PartitionKeysHoldPartitionColumn && partCol != nullptr) {
      for (const ast::Constraint* c : in->Constraints) {
        if (c != nullptr && (c->Tp == ast::ConstraintPrimaryKey || c->Tp == ast::ConstraintUniq) &&
            !keysHold(*c, *partCol)) {
          return fail<ast::CreateTableStmt>(NotSupport(
              "分区表的唯一/主键约束必须包含分区列，建议：在约束列中加入分区字段或取消分区定义"));
        }
      }
    }
    if (v.Target().KeyConstraintsAsCreateIndex) {
      for (ast::Constraint* c : in->Constraints) {
        // A plain index has no place among the target's table constraints, so it becomes a CREATE
        // INDEX statement attached to the table. That statement shares the table and key nodes of
        // the input; the other constraints are converted and stay in the table.
        if (c != nullptr && c->Tp == ast::ConstraintIndex) {
          auto* idx = v.A().New<ast::CreateIndexStmt>();
          idx->IndexName = common::NewCIStrPro(v.A(), c->Name, false);
          idx->KeyType = ast::IndexKeyTypeNone;
          idx->Table = in->Table;
          idx->IndexPartSpecifications = c->Keys;
          out->CreateIndexStmts.push_back(v.A(), idx);
          continue;
        }
        QUORIN_TRY(auto r, ConvConstraint(v, c));
        out->Constraints.push_back(v.A(), r);
      }
    } else {
      QUORIN_TRY(out->Constraints, ConvNewConstraints(v, in->Constraints));
    }
  }
  QUORIN_PASS(convPartitionAndQuery(v, in, out, v.Target().CreateTableAsLike));
  // Must follow the column and option loops, since it takes the comments out of the lists they
  // filled.
  QUORIN_PASS(convertComment(v, out));
  return out;
}

// The form for targets that need SET IDENTITY_INSERT. An AS query is always kept as a query here,
// as the LIKE rewrite is switched off.
Result<ast::CreateTableStmt*> ConvCreateTableStmt(FuncConverterVisitor& v,
                                                  ast::CreateTableStmt* in) {
  QUORIN_TRY(ast::CreateTableStmt * out, newStatement(v, in));
  QUORIN_PASS(convColumns(v, in, out));
  // The table-level constraints are kept on partitioned tables as well: DM
  // takes them there.
  QUORIN_TRY(out->Constraints, ConvNewConstraints(v, in->Constraints));
  QUORIN_PASS(convPartitionAndQuery(v, in, out, false));
  for (const ast::TableOption* o : in->Options) {
    if (o != nullptr && o->Tp == ast::TableOptionComment) {
      return fail<ast::CreateTableStmt>(NotSupport(std::string("COMMENT IN THE TARGET_DIALECT[")
                                                       .append(v.TargetDialect)
                                                       .append("] IS NOT SUPPORT !")));
    }
  }
  // Read only after the columns are converted, as it concerns their identity options. GENERATED BY
  // DEFAULT asks for identity insert to be on, and the ON NULL variant sets ReplaceNull as well.
  if (v.ColumnDefCtx != nullptr &&
      (v.ColumnDefCtx->Tp == ast::ColumnOptionGeneratedByDefault ||
       v.ColumnDefCtx->Tp == ast::ColumnOptionGeneratedByDefaultOnNull)) {
    auto* s = v.A().New<ast::SetIdentityInsertStmt>();
    s->Table = out->Table;
    s->IdentityOn = true;
    s->ReplaceNull = v.ColumnDefCtx->Tp == ast::ColumnOptionGeneratedByDefaultOnNull;
    out->SetIdentityInsertStmt = s;
    // Cleared once used; otherwise a later table converted with the same visitor would get an
    // identity-insert statement as well.
    v.ColumnDefCtx->Reset();
  }
  out->WithSlash = common::ConfigOf(v.DbTxHandler)->AnonymousBlockWithSlash();
  return out;
}

// Returns the input node itself, not a copy, so a later change to the result also changes the
// input. Comments on columns or on the table are the one thing refused.
Result<ast::CreateTableStmt*> ObOracleCreateTableStmtHandler(FuncConverterVisitor& v,
                                                             ast::CreateTableStmt* in) {
  for (const ast::ColumnDef* c : in->Cols) {
    for (const ast::ColumnOption* o : c->Options) {
      if (o != nullptr && o->Tp == ast::ColumnOptionComment) {
        return fail<ast::CreateTableStmt>(CommentNotSupported(v));
      }
    }
  }
  for (const ast::TableOption* o : in->Options) {
    if (o != nullptr && o->Tp == ast::TableOptionComment) {
      return fail<ast::CreateTableStmt>(CommentNotSupported(v));
    }
  }
  return in;
}

// Picks the conversion from the target's row. A form other than IdentityInsert or AsWritten falls
// through to ConvBVCreateTableStmt, so a newly added form lands there unless it gets its own
// branch.
Result<core::Node*> ConvCreateTableByTarget(FuncConverterVisitor& v, ast::CreateTableStmt* in) {
  const CreateTableForm form = v.Target().CreateTable;
  QUORIN_TRY(ast::CreateTableStmt * r,
             form == CreateTableForm::IdentityInsert ? ConvCreateTableStmt(v, in)
             : form == CreateTableForm::AsWritten    ? ObOracleCreateTableStmtHandler(v, in)
                                                     : ConvBVCreateTableStmt(v, in));
  return static_cast<core::Node*>(r);
}

}  // namespace quorin::oracle_parser::convert2oracle::convert
