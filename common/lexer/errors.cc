#include "common/lexer/errors.h"

#include "common/dbbase/errname.h"
#include "common/errors/errors.h"
#include "common/terror/terror.h"

namespace quorin::common::lexer::parse_errors {

namespace db = common::dbbase;
using common::terror::ClassParser;

const common::errors::Error ErrSyntax = ClassParser.NewStd(db::ErrSyntax);
const common::errors::Error ErrParse = ClassParser.NewStd(db::ErrParse);
const common::errors::Error ErrUnknownCharacterSet = ClassParser.NewStd(db::ErrUnknownCharacterSet);
const common::errors::Error ErrInvalidYearColumnLength =
    ClassParser.NewStd(db::ErrInvalidYearColumnLength);
const common::errors::Error ErrWrongArguments = ClassParser.NewStd(db::ErrWrongArguments);
const common::errors::Error ErrWrongFieldTerminators =
    ClassParser.NewStd(db::ErrWrongFieldTerminators);
const common::errors::Error ErrUnknownAlterLock = ClassParser.NewStd(db::ErrUnknownAlterLock);
const common::errors::Error ErrWrongValue = ClassParser.NewStd(db::ErrWrongValue);
const common::errors::Error ErrWrongUsage = ClassParser.NewStd(db::ErrWrongUsage);
const common::errors::Error ErrWarnOptimizerHintUnsupportedHint =
    ClassParser.NewStd(db::ErrWarnOptimizerHintUnsupportedHint);
const common::errors::Error ErrWarnOptimizerHintInvalidToken =
    ClassParser.NewStd(db::ErrWarnOptimizerHintInvalidToken);
const common::errors::Error ErrWarnOptimizerHintInvalidInteger =
    ClassParser.NewStd(db::ErrWarnOptimizerHintInvalidInteger);

const quorin::Error& UnreadSyntaxError() {
  static const quorin::Error err = common::errors::New("syntax error");
  return err;
}

}  // namespace quorin::common::lexer::parse_errors
