// Passing a failure on: QUORIN_TRY and QUORIN_PASS (common/errors/propagate.h),
// the one way a converter returns the failure of a step it called.
#pragma once

#include "common/errors/propagate.h"
