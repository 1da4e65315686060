#include "mysql_parser/convert2mysql/convert/singleton.h"

#include "common/constant/db_type.h"
#include "mysql_parser/convert2mysql/convert/ddl.h"
#include "mysql_parser/convert2mysql/convert/dml.h"

namespace quorin::mysql_parser::convert2mysql::convert {

namespace {

void DefaultSetIgnoreHandleHandler(FuncConverterVisitor&) {}
void GoldenDBMySqlSetIgnoreHandleHandler(FuncConverterVisitor& v) { v.IgnoreFlag = false; }

constexpr ConvHandle defaultRecord() {
  ConvHandle h;
  h.SetIgnoreHandle = DefaultSetIgnoreHandleHandler;
  h.PlusOuterJoin = TdMysql57PlusOuterJoinHandler;
  h.FuncConv = MysqlFuncConvHandler;
  h.TypeConv = TdMysql57TypeHandler;
  h.TableFunc = tdMysql57TableFuncByHandler;
  h.CrossJoinConv = TdMysql57CrossJoinConvByHandler;
  h.SelectField = DefaultSelectFieldHandler;
  h.FieldFromDual = TdMysql57FieldFromDualHandler;
  h.WithClausePostProcess = TdMysql57WithClauseHandler;
  h.ModSelectStmtTree = TdMysql57ModSelectStmtTreeHandler;
  h.OrderByNullsOption = TdMysql57OrderByNullsOptionHandler;
  h.InsertAll = DefaultInsertAllHandler;
  h.Merge = DefaultMergeHandler;
  h.MergeDelete = DefaultMergeDeleteHandler;
  h.UpdateSetColumn = DefaultUpdateSetColumnHandler;
  h.MergeRemovePrefix = OraMergeRemovePrefixHandler;
  h.CreateTableConv = TdMysql57CreateTableConvHandler;
  h.ConstraintTypeCheck = TdMysql57ConstraintTypeCheckHandler;
  return h;
}

constexpr ConvHandle kDefault = defaultRecord();
constexpr ConvHandle kGoldenDB = [] {
  ConvHandle h = defaultRecord();
  h.SetIgnoreHandle = GoldenDBMySqlSetIgnoreHandleHandler;
  return h;
}();

}  // namespace

const Singleton& GetInstance() {
  static const Singleton s = [] {
    namespace constant = common::constant;
    Singleton r;
    for (constant::DbType t :
         {constant::MYSQL, constant::OCEAN_BASE_MYSQL, constant::TDSQL_MYSQL,
          constant::BREVANE_MYSQL, constant::GAUSSDB_MYSQL, constant::GAUSSDB_MYSQL_B}) {
      r.Add(constant::GetDbTypeName(t), &kDefault);
    }
    r.Add(constant::GetDbTypeName(constant::GOLDENDB_MYSQL), &kGoldenDB);
    return r;
  }();
  return s;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
