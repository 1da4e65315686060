// Sequences as rows of the support schema's sequence table and calls of its
// nextval and currval, and the pseudo-columns USER, ROWID and SYS_GUID.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/cistr.h"
#include "common/config/config.h"
#include "common/convert/literals.h"
#include "common/session.h"
#include "oracle_parser/convert2mysql/convert/ddl.h"
#include "oracle_parser/convert2mysql/convert/func_handlers.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace {

constexpr std::string_view kSeqTable = "QUORIN_SEQUENCE";
constexpr std::string_view kSeqOutOfRange =
    "序列的 START WITH 减去 INCREMENT BY 超出 bigint 范围,建议：调整 START WITH 或 INCREMENT BY.";

// The schema a sequence belongs to: the one written, else the session's
// current one.
core::ExprNode* sequenceSchema(FuncConverterVisitor& v, std::string_view written) {
  if (!written.empty()) return NewTextLit(v, written);
  if (v.Target().CurrentSchemaName.empty()) return NewMyCall(v.A(), "database");
  return NewTextLit(v, v.Target().CurrentSchemaName);
}

// seq.NEXTVAL or seq.CURRVAL as a call of the support function fn, by the
// sequence's schema and name; a bare NEXTVAL or CURRVAL is a column.
Result<core::ExprNode*> mySequenceCall(FuncConverterVisitor& v, core::ExprNode* e,
                                       std::string_view fn) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr || c->Name == nullptr || c->Name->Table.O().empty()) return nullptr;
  auto* out = NewSupportCall(v, fn, mysql_out::FuncCallExprTypeGeneric);
  out->Args.push_back(v.A(), sequenceSchema(v, c->Name->Schema.O()));
  out->Args.push_back(v.A(), NewTextLit(v, c->Name->Table.O()));
  return out;
}

// A second NEXTVAL of a sequence in one row reads the value the first took.
Result<core::ExprNode*> MysqlNextValHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr || c->Name == nullptr || c->Name->Table.O().empty() || v.NextvalCtx == nullptr) {
    return mySequenceCall(v, e, "nextval");
  }
  std::string key(c->Name->Schema.L());
  key.append(".").append(c->Name->Table.L());
  core::List<std::string_view>& seen = v.NextvalCtx->Sequences;
  if (std::find(seen.begin(), seen.end(), key) != seen.end()) {
    return mySequenceCall(v, e, "currval");
  }
  seen.push_back(v.A(), v.A().CopyText(key));
  return mySequenceCall(v, e, "nextval");
}

Result<core::ExprNode*> MysqlCurrValHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return mySequenceCall(v, e, "currval");
}

Result<core::ExprNode*> MysqlUserHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr || c->Name == nullptr) return nullptr;
  return NewMyCall(v.A(), c->Name->Name.L());
}

Result<core::ExprNode*> MysqlRowIdHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* c = core::dyn_cast<core::ColumnNameExpr>(e);
  if (c == nullptr || c->Name == nullptr) return nullptr;
  Arena& a = v.A();
  auto* out = a.New<core::ColumnNameExpr>();
  out->Name = a.New<core::ColumnName>();
  out->Name->Schema = c->Name->Schema;
  out->Name->Table = c->Name->Table;
  out->Name->Name = common::NewCIStrPro(a, v.Target().RowIdColumn, false);
  QUORIN_TRY(out->Refer, ConvResultField(v, c->Refer));
  return out;
}

Result<core::ExprNode*> MysqlSysGuidHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  if (!f->Args.empty()) {
    std::string d("函数 ");
    d.append(common::LowerIn(v.A(), f->FnName.O))
        .append(" 的参数数量应该是 0,建议：请检查当前操作中传入的参数数量，确保不提供任何参数.");
    return std::unexpected(NotSupport(std::move(d)));
  }
  if (v.Target().GuidFromRandomBytes) {
    // Sixteen random bytes as 32 upper-case hex digits, as SYS_GUID prints.
    Arena& a = v.A();
    auto* bytes = NewMyCall(a, "randomblob");
    bytes->Args.push_back(a, common::convert::NewIntLiteral(a, 16));
    auto* out = NewMyCall(a, "hex");
    out->Args.push_back(a, bytes);
    return out;
  }
  return RenamedCopy(v, f, "uuid");
}

// ROWIDTOCHAR, EMPTY_BLOB and EMPTY_CLOB have no form on the targets.
Result<core::ExprNode*> MysqlNoFormHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = core::dyn_cast<oracle::FuncCallExpr>(e);
  if (f == nullptr) return nullptr;
  std::string d(common::LowerIn(v.A(), f->FnName.O));
  d.append(" 函数转换不支持,建议：若需要实现函数转换功能，可尝试通过基础运算或多个函数组合替代.");
  return std::unexpected(NotSupport(std::move(d)));
}

constexpr FuncRow kSequenceRows[] = {
    {"nextval", MysqlNextValHandler},   {"currval", MysqlCurrValHandler},
    {"user", MysqlUserHandler},         {"rowid", MysqlRowIdHandler},
    {"sys_guid", MysqlSysGuidHandler},  {"rowidtochar", MysqlNoFormHandler},
    {"empty_blob", MysqlNoFormHandler}, {"empty_clob", MysqlNoFormHandler},
};

}  // namespace

Status RowIdOrderRefusal(FuncConverterVisitor& v, core::ExprNode* in) {
  if (!v.Target().RowIdOrderRefused) return Status();
  while (auto* p = core::dyn_cast<oracle::ParenthesesExpr>(in)) in = p->Expr;
  auto* c = core::dyn_cast<core::ColumnNameExpr>(in);
  if (c == nullptr || c->Name == nullptr || c->Name->Name.Get().DoubleQuoted ||
      c->Name->Name.L() != "rowid") {
    return Status();
  }
  return NotSupport(
      "目标库的 ROWID 是表的整数主键（_rowid），其顺序不是 Oracle 行地址的顺序,建议：改用主键或其他"
      "列取最小值、最大值或排序.");
}

std::span<const FuncRow> SequenceFuncRows() { return kSequenceRows; }

NextvalRowScope::NextvalRowScope(FuncConverterVisitor& v) : v_(v), saved_(v.NextvalCtx) {
  v.NextvalCtx = v.A().New<NextvalRow>();
}

NextvalRowScope::~NextvalRowScope() { v_.NextvalCtx = saved_; }

Result<mysql_out::InsertStmt*> ConvCreateSequenceStmt(FuncConverterVisitor& v,
                                                      oracle::CreateSequenceStmt* in) {
  if (v.Target().NoSequences) {
    return std::unexpected(
        NotSupport("SQLite 没有序列,建议：改用 INTEGER PRIMARY KEY 列自动生成的键值."));
  }
  int64_t start = 1;
  int64_t increment = 1;
  for (const oracle::SequenceOption* o : in->SeqOptions) {
    if (o == nullptr) continue;
    if (o->Tp == oracle::SequenceStartWith) start = o->IntValue;
    if (o->Tp == oracle::SequenceOptionIncrementBy) increment = o->IntValue;
  }
  // The row's first value is START WITH - INCREMENT BY, a bigint.
  int64_t before = 0;
  if (__builtin_sub_overflow(start, increment, &before)) {
    return std::unexpected(NotSupport(std::string(kSeqOutOfRange)));
  }
  Arena& a = v.A();
  std::string_view name = in->Name == nullptr ? std::string_view() : in->Name->Name.O;
  auto* table = a.New<core::TableName>();
  std::string_view schema = a.CopyText(common::ConfigOf(v.DbTxHandler)->Schema());
  table->SetSchema(a, common::NewCIStrPro(a, schema, false));
  table->Name = common::NewCIStrPro(a, kSeqTable, false);
  auto* source = a.New<mysql_out::TableSource>();
  source->Source = table;
  auto* join = a.New<mysql_out::Join>();
  join->Left = source;
  auto* out = a.New<mysql_out::InsertStmt>();
  out->Table = a.New<mysql_out::TableRefsClause>();
  out->Table->TableRefs = join;
  for (std::string_view col : {"SEQ_SCHEMA", "SEQ_CODE", "CURRENT_VAL", "INCREMENT_VAL"}) {
    auto* c = a.New<core::ColumnName>();
    c->Name = common::NewCIStrPro(a, col, false);
    out->Columns.push_back(a, c);
  }
  out->ColumnsPresent = true;
  core::List<core::ExprNode*> row;
  row.push_back(a,
                sequenceSchema(v, in->Name == nullptr ? std::string_view() : in->Name->Schema().O));
  row.push_back(a, NewTextLit(v, name));
  row.push_back(a, NewIntLit(v, before));
  row.push_back(a, NewIntLit(v, increment));
  out->Lists.push_back(a, row);
  out->ListsPresent = true;
  return out;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
