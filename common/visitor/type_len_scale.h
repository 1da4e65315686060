// Scaling of a column type's length by the factor quorin.typelen.scale gives
// its type name, for the trees' TypeLenScaleChange.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/errors/error.h"
#include "common/types/field_type.h"

namespace quorin::common::visitor {

// Whether a scale outside (0,10] is refused, and the request's dialect names
// the refusal logs.
struct ScaleRange {
  bool Checked = false;
  std::string_view Source;
  std::string_view Target;
};

// Refuses a scale outside (0,10] when the range is checked.
Status CheckTypeLenScale(const ScaleRange& range, double scale);

// Scales the length of t by its type's factor (the session's settings, else
// the global ones), rounded up; a length not given or counted in characters
// stays. Edits t and returns it; a failure leaves t as it was.
Result<types::FieldType*> ScaleTypeLength(const ScaleRange& range, uint64_t dbTxHandler,
                                          types::FieldType* t);

}  // namespace quorin::common::visitor
