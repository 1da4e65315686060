// Field copies of DML statements that the converters share. V is a
// converter's visitor; the conversions named here are that converter's own,
// found beside its visitor type.
#pragma once

#include "common/convert/result.h"
#include "common/errors/error.h"

namespace quorin::common::convert {

// Each converts its fields in the order given; the first failure is the
// answer.

// A DELETE's table references and its table list.
template <class V, class In, class Out>
Status ConvDeleteTables(V& v, const In* in, Out* out) {
  QUORIN_TRY(out->TableRefs, ConvTableRefsClause(v, in->TableRefs));
  QUORIN_TRY(out->Tables, ConvDeleteTableList(v, in->Tables));
  return Status();
}

// What follows a DELETE's condition: its order, limit, flags and WITH
// clause.
template <class V, class In, class Out>
Status ConvDeleteTail(V& v, const In* in, Out* out) {
  QUORIN_TRY(out->Order, ConvOrderByClause(v, in->Order));
  QUORIN_TRY(out->Limit, ConvLimit(v, in->Limit));
  out->IgnoreErr = in->IgnoreErr;
  out->Quick = in->Quick;
  out->IsMultiTable = in->IsMultiTable;
  out->BeforeFrom = in->BeforeFrom;
  QUORIN_TRY(out->With, ConvWithClause(v, in->With));
  return Status();
}

// A DELETE's tables, condition and tail.
template <class V, class In, class Out>
Status ConvDeleteFields(V& v, const In* in, Out* out) {
  QUORIN_PASS(ConvDeleteTables(v, in, out));
  QUORIN_TRY(out->Where, ConvExprNode(v, in->Where));
  return ConvDeleteTail(v, in, out);
}

}  // namespace quorin::common::convert
