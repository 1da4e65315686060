#include "oracle_parser/convert2mysql/convert/singleton.h"

#include "common/constant/db_type.h"
#include "common/convert/converters.h"
#include "oracle_parser/convert2mysql/convert/dml.h"
#include "oracle_parser/convert2mysql/convert/target_row.h"

namespace quorin::oracle_parser::convert2mysql::convert {

namespace constant = common::constant;

const ConvHandle& MysqlHandlers() {
  static const ConvHandle handle{
      .ConnectBy = DefaultConnectByHandler,
      .PlusOuterJoin = TdMysql57PlusOuterJoinHandler,
      .UpdateSetColumn = DefaultUpdateSetColumnHandler,
      .MergeRemovePrefix = OraMergeRemovePrefixHandler,
      .FuncConv = MysqlFuncConvHandler,
      .RowNumWhere = TdMysql57RowNumWhereHandler,
      .TableFunc = tdMysql57TableFuncByHandler,
      .CrossJoinConv = TdMysql57CrossJoinConvByHandler,
      .SelectField = DefaultSelectFieldHandler,
      .FieldFromDual = TdMysql57FieldFromDualHandler,
      .WithClausePostProcess = TdMysql57WithClauseHandler,
      .ModSelectStmtTree = TdMysql57ModSelectStmtTreeHandler,
      .OrderByNullsOption = TdMysql57OrderByNullsOptionHandler,
      .InsertAll = DefaultInsertAllHandler,
      .Merge = DefaultMergeHandler,
      .MergeDelete = DefaultMergeDeleteHandler,
  };
  return handle;
}

const ConvHandle& SqliteHandlers() {
  static const ConvHandle handle = [] {
    ConvHandle h = MysqlHandlers();
    h.FuncConv = SqliteFuncConvHandler;
    return h;
  }();
  return handle;
}

const Singleton& GetInstance() {
  // Built once under the guard of a function-local static.
  static const Singleton instance = [] {
    Singleton s;
    for (constant::DbType code :
         common::convert::TargetsOf(common::convert::ConverterId::OracleToMySQL)) {
      const ConvHandle* h =
          Ora2MysqlRowOf(code).FunctionsByCoreTable ? &SqliteHandlers() : &MysqlHandlers();
      s.HandlerMap.Add(constant::GetDbTypeName(code), h);
    }
    return s;
  }();
  return instance;
}

}  // namespace quorin::oracle_parser::convert2mysql::convert
