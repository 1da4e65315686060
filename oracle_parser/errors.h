// The coded errors the Oracle scanner, grammar and hint parser raise; built
// once at load and shared.
#pragma once

#include "common/errors/coded_error.h"

namespace quorin::oracle_parser {

extern const common::errors::Error ErrSyntax;
extern const common::errors::Error ErrParse;
extern const common::errors::Error ErrUnknownCharacterSet;
extern const common::errors::Error ErrInvalidYearColumnLength;
extern const common::errors::Error ErrWrongArguments;
extern const common::errors::Error ErrUnknownAlterLock;
extern const common::errors::Error ErrWrongValue;
extern const common::errors::Error ErrWrongUsage;
extern const common::errors::Error ErrWarnOptimizerHintUnsupportedHint;
extern const common::errors::Error ErrWarnOptimizerHintInvalidToken;
extern const common::errors::Error ErrWarnOptimizerHintInvalidInteger;

}  // namespace quorin::oracle_parser
