// The coded errors the SQL scanners, grammars and hint parsers raise; built
// once at load and shared by both dialects. Each parser brings them into its
// namespace with a using-directive.
#pragma once

#include "common/errors/coded_error.h"
#include "common/errors/error.h"

namespace quorin::common::lexer::parse_errors {

extern const common::errors::Error ErrSyntax;
extern const common::errors::Error ErrParse;
extern const common::errors::Error ErrUnknownCharacterSet;
extern const common::errors::Error ErrInvalidYearColumnLength;
extern const common::errors::Error ErrWrongArguments;
extern const common::errors::Error ErrWrongFieldTerminators;
extern const common::errors::Error ErrUnknownAlterLock;
extern const common::errors::Error ErrWrongValue;
extern const common::errors::Error ErrWrongUsage;
extern const common::errors::Error ErrWarnOptimizerHintUnsupportedHint;
extern const common::errors::Error ErrWarnOptimizerHintInvalidToken;
extern const common::errors::Error ErrWarnOptimizerHintInvalidInteger;

// The syntax error of a parse whose caller reads no message: one error shared
// by every such parse, so a refused parse builds no text and takes no memory.
const quorin::Error& UnreadSyntaxError();

}  // namespace quorin::common::lexer::parse_errors
