#include "mysql_parser/mysql_parser_todo_del/ast/ddl_table.h"

#include <string>

#include "common/ast/alter_print.h"
#include "common/ast/ddl_print.h"
#include "common/types/field_type.h"
#include "mysql_parser/mysql_parser_todo_del/ast/ddl_create_table.h"
#include "mysql_parser/mysql_parser_todo_del/ast/partition.h"
#include "mysql_parser/mysql_parser_todo_del/ast/print_traits.h"
#include "mysql_parser/oracle_parser/ast/ddl_index.h"

namespace quorin::mysql_parser::mysql_parser_todo_del::ast {

namespace db = common::dbbase;
namespace model = common::model;
namespace print = common::ast::print;
namespace types = common::types;
using common::errors::Errorf;
using common::errors::New;

QUORIN_KEY_PART_PRINTERS()

Status IndexOption::Restore(RestoreCtx& ctx) {
  return print::RestoreIndexOptionHead<PrintTraits>(*this, ctx);
}

Status Constraint::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreConstraint<PrintTraits>(*this, ctx); !st.ok()) return st;
  if (Tp == ConstraintCheck && NotEnforced) ctx.WriteKeyWord(" NOT ENFORCED");
  return Status::OK();
}

Status ColumnOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case ColumnOptionFulltext:
      return New("VeZA Parser ignore the `ColumnOptionFulltext` type now");
    case ColumnOptionGenerated: {
      constexpr std::string_view annot =
          "An error occurred while splicing ColumnOption GENERATED ALWAYS Expr";
      if (Status st = print::RestoreKeywordExpr(ctx, "GENERATED ALWAYS AS(", Expr, annot);
          !st.ok()) {
        return st;
      }
      ctx.WritePlain(")");
      ctx.WriteKeyWord(Stored ? " STORED" : " VIRTUAL");
      return Status::OK();
    }
    case ColumnOptionReference:
      return Annotate(RestoreChild(Refer, ctx, "ColumnOption.Refer"),
                      "An error occurred while splicing ColumnOption ReferenceDef");
    case ColumnOptionCheck:
      if (Status st = print::RestoreColumnOption<PrintTraits>(*this, ctx); !st.ok()) return st;
      if (NotEnforced) ctx.WriteKeyWord(" NOT ENFORCED");
      return Status::OK();
    default:
      return print::RestoreColumnOption<PrintTraits>(*this, ctx);
  }
}

namespace {

// The text type of the same size as a blob code.
uint8_t textOfBlob(uint8_t tp) {
  switch (tp) {
    case db::TypeTinyBlob:
      return db::TypeTinyText;
    case db::TypeMediumBlob:
      return db::TypeMediumText;
    case db::TypeLongBlob:
      return db::TypeLongText;
    default:
      return db::TypeText;
  }
}

// The types whose character set the shared printer leaves out.
bool charsetAfterType(uint8_t tp) {
  switch (tp) {
    case db::TypeEnum:
    case db::TypeSet:
    case db::TypeTinyText:
    case db::TypeText:
    case db::TypeMediumText:
    case db::TypeLongText:
      return true;
    default:
      return false;
  }
}

}  // namespace

Status PrintTraits::RestoreColumnType(const types::FieldType& t, RestoreCtx& ctx) {
  if (!t.ReplaceDatatype.empty() || t.Array) return t.Restore(ctx);
  const uint8_t tp = t.GetType();
  const std::string_view cs = t.GetCharset();
  const bool binary = cs == "binary";
  // The binary character set makes BINARY and VARBINARY of the string types.
  if (binary && (tp == db::TypeString || tp == db::TypeVarchar)) {
    ctx.WriteKeyWord(tp == db::TypeString ? "binary" : "varbinary");
    if (t.GetFlen() != -1) ctx.WritePlainf("(%d)", t.GetFlen());
    return Status::OK();
  }
  // BLOB(n) is the smallest blob that holds n bytes.
  if (tp == db::TypeBlob && binary && t.GetFlen() >= 0) {
    ctx.WriteKeyWord("blob");
    ctx.WritePlainf("(%d)", t.GetFlen());
    return Status::OK();
  }
  types::FieldType typed = t;
  // A blob code with a text character set is the text type (LONG VARCHAR).
  if (types::IsTypeBlob(tp) && !cs.empty() && !binary) typed.SetType(textOfBlob(tp));
  if (Status st = typed.Restore(ctx); !st.ok()) return st;
  if (charsetAfterType(typed.GetType()) && !cs.empty() && !t.IgnoreCharset) {
    ctx.WriteKeyWord(" CHARACTER SET ");
    ctx.WriteKeyWord(cs);
  }
  return Status::OK();
}

Status ColumnDef::Restore(RestoreCtx& ctx) {
  return print::RestoreColumnDef<PrintTraits>(*this, ctx);
}

bool ColumnDef::Validate() const {
  bool generated = false;
  bool invalid = false;
  for (const ColumnOption* o : Options) {
    if (o == nullptr) continue;
    generated = generated || o->Tp == ColumnOptionGenerated;
    invalid = invalid || o->Tp == ColumnOptionAutoIncrement || o->Tp == ColumnOptionDefaultValue ||
              o->Tp == ColumnOptionOnUpdate;
  }
  return !(generated && invalid);
}

namespace {

std::string_view rowFormatWord(uint64_t v) {
  switch (v) {
    case RowFormatDefault:
      return "DEFAULT";
    case RowFormatDynamic:
      return "DYNAMIC";
    case RowFormatFixed:
      return "FIXED";
    case RowFormatCompressed:
      return "COMPRESSED";
    case RowFormatRedundant:
      return "REDUNDANT";
    case RowFormatCompact:
      return "COMPACT";
    default:
      return {};
  }
}

// The tables of UNION = (...); a table that fails to print is left out.
void restoreUnionTables(const TableOption& o, RestoreCtx& ctx) {
  ctx.WriteKeyWord("UNION ");
  ctx.WritePlain("= (");
  bool first = true;
  for (TableName* t : o.TableNames) {
    if (t == nullptr) continue;
    std::string text;
    RestoreCtx sub(ctx.Flags, &text, ctx.Dialect, ctx.SourceCode);
    if (!t->Restore(sub).ok()) continue;
    if (!first) ctx.WritePlain(",");
    first = false;
    ctx.WritePlain(text);
  }
  ctx.WritePlain(")");
}

}  // namespace

Status TableOption::Restore(RestoreCtx& ctx) {
  switch (Tp) {
    case TableOptionCheckSum:
      common::ast::print::WriteNumberOption(ctx, "CHECKSUM ", UintValue);
      return Status::OK();
    case TableOptionKeyBlockSize:
      common::ast::print::WriteNumberOption(ctx, "KEY_BLOCK_SIZE ", UintValue);
      return Status::OK();
    case TableOptionMaxRows:
      common::ast::print::WriteNumberOption(ctx, "MAX_ROWS ", UintValue);
      return Status::OK();
    case TableOptionMinRows:
      common::ast::print::WriteNumberOption(ctx, "MIN_ROWS ", UintValue);
      return Status::OK();
    case TableOptionDelayKeyWrite:
      common::ast::print::WriteNumberOption(ctx, "DELAY_KEY_WRITE ", UintValue);
      return Status::OK();
    case TableOptionConnection:
    case TableOptionPassword:
      ctx.WriteKeyWord(Tp == TableOptionConnection ? "CONNECTION " : "PASSWORD ");
      ctx.WritePlain("= ");
      ctx.WriteString(StrValue);
      return Status::OK();
    case TableOptionRowFormat: {
      std::string_view word = rowFormatWord(UintValue);
      if (word.empty()) return Errorf("无效的 TableOption: TableOptionRowFormat: %d", UintValue);
      ctx.WriteKeyWord("ROW_FORMAT ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord(word);
      return Status::OK();
    }
    case TableOptionStatsPersistent:
      ctx.WriteKeyWord("STATS_PERSISTENT ");
      ctx.WritePlain("= ");
      ctx.WriteKeyWord("DEFAULT");
      ctx.WritePlain(" /* TableOptionStatsPersistent is not supported */ ");
      return Status::OK();
    case TableOptionUnion:
      restoreUnionTables(*this, ctx);
      return Status::OK();
    case TableOptionNone:
      return Errorf("无效的 TableOption: %d", static_cast<int64_t>(Tp));
    default:
      return print::RestoreTableOption<PrintTraits>(*this, ctx);
  }
}

namespace {

// The annotation of a CREATE TABLE option's failure; empty for an option the
// target does not take (ROW_FORMAT where the row format is the target's own).
// Every other option prints: leaving one out would change the table made.
std::string_view createTableOptionAnnot(const TableOption* o, const RestoreCtx& ctx) {
  switch (o->Tp) {
    case TableOptionEngine:
    case TableOptionComment:
      return "An error occurred while splicing CreateTableStmt TableOption: TableOptionComment";
    case TableOptionRowFormat:
      if (ctx.Dialect.DropsRowFormatAndIndexType) return {};
      return "An error occurred while splicing CreateTableStmt TableOption: TableOptionComment";
    case TableOptionCharset:
      return "An error occurred while splicing CreateTableStmt TableOption: Charset";
    case TableOptionCollate:
      return "An error occurred while splicing CreateTableStmt TableOption: Collate";
    default:
      return "An error occurred while splicing CreateTableStmt TableOption";
  }
}

}  // namespace

Status CreateTableStmt::Restore(RestoreCtx& ctx) {
  if (Status st = print::RestoreCreateTableHead(*this, ctx); !st.ok()) return st;
  for (TableOption* o : Options) {
    if (o == nullptr) return Absent("CreateTableStmt.Options");
    std::string_view annot = createTableOptionAnnot(o, ctx);
    if (annot.empty()) continue;
    ctx.WritePlain(" ");
    if (Status st = o->Restore(ctx); !st.ok()) return Annotate(st, annot);
  }
  if (Partition != nullptr) {
    ctx.WritePlain(" ");
    if (Status st = Partition->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Partition");
    }
  }
  if (Select != nullptr) {
    switch (OnDuplicate) {
      case OnDuplicateKeyHandlingError:
        ctx.WriteKeyWord(" AS ");
        break;
      case OnDuplicateKeyHandlingIgnore:
        ctx.WriteKeyWord(" IGNORE AS ");
        break;
      case OnDuplicateKeyHandlingReplace:
        ctx.WriteKeyWord(" REPLACE AS ");
        break;
      default:
        return NotSupported("不支持的 OnDuplicateKeyHandlingType: " + std::to_string(OnDuplicate));
    }
    if (Status st = Select->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt Select");
    }
  }
  if (TemporaryKeyword == TemporaryGlobal) {
    ctx.WriteKeyWord(OnCommitDelete ? " ON COMMIT DELETE ROWS" : " ON COMMIT PRESERVE ROWS");
  }
  for (oracle_parser::ast::CreateIndexStmt* idx : CreateIndexStmts) {
    ctx.WriteKeyWord(";");
    if (Status st = RestoreChild(idx, ctx, "CreateTableStmt.CreateIndexStmts"); !st.ok()) {
      return Annotate(st, "An error occurred while splicing CreateTableStmt with CreateIndexStmt");
    }
  }
  return Status::OK();
}

Status IndexLockAndAlgorithm::Restore(RestoreCtx& ctx) {
  return print::RestoreLockAndAlgorithm(LockTp, AlgorithmTp, ctx);
}

namespace {

Status restoreLockAlg(IndexLockAndAlgorithm* l, RestoreCtx& ctx) {
  if (l == nullptr) return Status::OK();
  ctx.WritePlain(" ");
  return Annotate(l->Restore(ctx), "An error occurred while restore CreateIndexStmt.LockAlg");
}

// Whether an index option has anything CREATE INDEX prints.
bool indexOptionSet(const IndexOption* o) {
  return o != nullptr && (o->ReverseFlag || o->Tp != model::IndexTypeInvalid ||
                          o->KeyBlockSize != 0 || !o->Comment.empty() || !o->ParserName.O.empty() ||
                          o->Visibility != IndexVisibilityDefault);
}

}  // namespace

Status CreateIndexStmt::Restore(RestoreCtx& ctx) {
  std::string_view key;
  switch (KeyType) {
    case IndexKeyTypeNone:
      break;
    case IndexKeyTypeUnique:
      key = "UNIQUE ";
      break;
    case IndexKeyTypeSpatial:
      key = "SPATIAL ";
      break;
    case IndexKeyTypeFullText:
      key = "FULLTEXT ";
      break;
    default:
      return NotSupported("不支持的 IndexKeyType: " + std::to_string(KeyType));
  }
  ctx.WriteKeyWord("CREATE ");
  ctx.WriteKeyWord(key);
  ctx.WriteKeyWord("INDEX ");
  if (IfNotExists) ctx.WriteKeyWord("IF NOT EXISTS ");
  ctx.WriteName(IndexName);
  if (Status st = print::RestoreIndexOnTable(*this, ctx, false); !st.ok()) return st;
  if (Status st = print::RestoreIndexKeyParts(*this, ctx); !st.ok()) return st;
  if (indexOptionSet(IndexOption)) {
    ctx.WritePlain(" ");
    if (Status st = IndexOption->Restore(ctx); !st.ok()) {
      return Annotate(st, "An error occurred while restore CreateIndexStmt.IndexOption");
    }
  }
  return restoreLockAlg(LockAlg, ctx);
}

Status DropIndexStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("DROP INDEX ");
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  ctx.WriteName(IndexName);
  ctx.WriteKeyWord(" ON ");
  if (Status st = RestoreChild(Table, ctx, "DropIndexStmt.Table"); !st.ok()) {
    return Annotate(st, "An error occurred while add index");
  }
  return restoreLockAlg(LockAlg, ctx);
}

Status DropTableStmt::Restore(RestoreCtx& ctx) {
  if (IsView) {
    ctx.WriteKeyWord("DROP VIEW ");
  } else {
    switch (TemporaryKeyword) {
      case TemporaryNone:
        ctx.WriteKeyWord("DROP TABLE ");
        break;
      case TemporaryGlobal:
        ctx.WriteKeyWord("DROP GLOBAL TEMPORARY TABLE ");
        break;
      case TemporaryLocal:
        ctx.WriteKeyWord("DROP TEMPORARY TABLE ");
        break;
      default:
        return NotSupported("不支持的 TemporaryKeyword: " + std::to_string(TemporaryKeyword));
    }
  }
  if (IfExists) ctx.WriteKeyWord("IF EXISTS ");
  return RestoreList(Tables, ctx, ", ", "DropTableStmt.Tables",
                     "An error occurred while restore DropTableStmt.Tables[%d]");
}

Status TableToTable::Restore(RestoreCtx& ctx) {
  if (Status st = RestoreChild(OldTable, ctx, "TableToTable.OldTable"); !st.ok()) {
    return Annotate(st, "An error occurred while restore TableToTable.OldTable");
  }
  ctx.WriteKeyWord(" TO ");
  return Annotate(RestoreChild(NewTable, ctx, "TableToTable.NewTable"),
                  "An error occurred while restore TableToTable.NewTable");
}

Status RenameTableStmt::Restore(RestoreCtx& ctx) {
  ctx.WriteKeyWord("RENAME TABLE ");
  for (std::size_t i = 0; i < TableToTables.size(); i++) {
    if (i > 0) ctx.WritePlain(", ");
    if (Status st = RestoreChild(TableToTables[i], ctx, "RenameTableStmt.TableToTables");
        !st.ok()) {
      return Annotate(st, "An error occurred while restore RenameTableStmt.TableToTables");
    }
  }
  return Status::OK();
}

}  // namespace quorin::mysql_parser::mysql_parser_todo_del::ast
