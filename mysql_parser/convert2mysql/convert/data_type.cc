// Column types of CAST and CONVERT.
#include "common/dbbase/type.h"
#include "mysql_parser/convert2mysql/convert/base.h"

namespace quorin::mysql_parser::convert2mysql::convert {

Status TdMysql57TypeHandler(FuncConverterVisitor&, const FieldType&, FieldType&) {
  return Status();
}

Result<FieldType*> ConvCastType(FuncConverterVisitor& v, const FieldType* in) {
  if (in == nullptr) return nullptr;
  auto* out = v.A().New<FieldType>(*in);
  QUORIN_PASS(v.InitConvHandle->TypeConv(v, *in, *out));
  return out;
}

}  // namespace quorin::mysql_parser::convert2mysql::convert
