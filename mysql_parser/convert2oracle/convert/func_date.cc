// Handlers of the clock, timestamp and date-arithmetic calls; each target's
// form is a field of its row.
#include "mysql_parser/convert2oracle/convert/func_date.h"

#include <string>
#include <variant>
#include <vector>

#include "common/ast/hooks.h"
#include "common/ast/time_unit.h"
#include "common/ast/trees.h"
#include "common/cistr.h"
#include "common/convert/date_format.h"
#include "common/convert/literals.h"
#include "common/dbbase/type.h"
#include "common/session.h"
#include "common/valueop/datum.h"
#include "common/valueop/value_expr.h"
#include "mysql_parser/convert2oracle/convert/dml.h"
#include "mysql_parser/convert2oracle/convert/target_row.h"

namespace quorin::mysql_parser::convert2oracle::convert {

namespace valueop = common::valueop;
namespace dbbase = common::dbbase;
using common::convert::NewIntLiteral;
using common::convert::NewStringLiteral;

namespace {

// Every argument error in these handlers is built here, as the fixed prefix, the call's name and a
// tail. The tail therefore brings its own leading space.
Error paramsError(std::string_view name, std::string_view tail) {
  return common::convert::FuncParams(std::string("函数 ").append(name).append(tail));
}

// Starts a call node with no arguments and no schema. The handlers push arguments afterwards in
// printing order and set Schema themselves where the target needs one.
oracle::FuncCallExpr* newCall(FuncConverterVisitor& v, std::string_view name) {
  auto* f = v.A().New<oracle::FuncCallExpr>();
  f->Tp = oracle::FuncCallExprTypeKeyword;
  f->FnName = common::CIStr{name, common::LowerIn(v.A(), name)};
  return f;
}

oracle::FuncCallExpr* newCall(FuncConverterVisitor& v, std::string_view name, core::ExprNode* arg) {
  oracle::FuncCallExpr* f = newCall(v, name);
  f->Args.push_back(v.A(), arg);
  return f;
}

// Keywords such as SYSDATE, SESSIONTIMEZONE or the unit inside extract are modelled as a column
// reference, because a call node would stand for name(...) and these words take no argument list.
core::ExprNode* word(FuncConverterVisitor& v, std::string_view text) {
  auto* col = v.A().New<core::ColumnName>();
  col->Name = common::NewCIStrPro(v.A(), text, false);
  auto* out = v.A().New<core::ColumnNameExpr>();
  out->Name = col;
  return out;
}

// Each cast gets a FieldType of its own, so a caller may adjust it afterwards, as the
// TIMESTAMP(NOW()) case does with SetDecimal, without touching another cast.
oracle::FuncCastExpr* newCast(FuncConverterVisitor& v, core::ExprNode* e, uint8_t code) {
  auto* c = v.A().New<oracle::FuncCastExpr>();
  c->FunctionType = oracle::CastFunction;
  c->Tp = v.A().New<FieldType>(code);
  c->Expr = e;
  return c;
}

core::ExprNode* parens(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* p = v.A().New<oracle::ParenthesesExpr>();
  p->Expr = e;
  return p;
}

// The common handler's result is downcast without a check, so e must be a function call node. The
// handlers then read c->Args as the converted arguments, in the same positions as the source
// call's, and are free to rename or refill the copy.
Result<oracle::FuncCallExpr*> copyOf(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(core::ExprNode * c, BvOraCommonHandler(v, e));
  return static_cast<oracle::FuncCallExpr*>(c);
}

// Gives null for anything that is not a literal. Callers must test for that before they read the
// datum.
const valueop::ValueExpr* literalOf(core::ExprNode* e) {
  return core::dyn_cast<valueop::ValueExpr>(e);
}

}  // namespace

// schema.str_to_timestamp(x), or schema.convert.str_to_timestamp at the
// version that names it so.
core::ExprNode* createTimestampExpr(FuncConverterVisitor& v, core::ExprNode* x) {
  auto cfg = common::ConfigOf(v.DbTxHandler);
  bool convertName = cfg->TargetDatabaseVersion() == 16513;
  oracle::FuncCallExpr* f =
      newCall(v, convertName ? "convert.str_to_timestamp" : "str_to_timestamp");
  f->Schema = common::NewCIStrPro(v.A(), cfg->Schema(), false);
  // At this version a null argument is not passed on as it is. A parameter's value is unknown
  // during conversion, so it is wrapped in nvl to be decided at run time, while a literal NULL can
  // be replaced right here. Other expressions go through unchanged.
  if (convertName) {
    if (core::isa<valueop::ParamMarkerExpr>(x)) {
      oracle::FuncCallExpr* n = newCall(v, "nvl", x);
      n->Args.push_back(v.A(), NewStringLiteral(v.A(), ""));
      x = n;
    } else if (const valueop::ValueExpr* l = literalOf(x);
               l != nullptr && l->datum.Kind() == valueop::KindNull) {
      x = NewStringLiteral(v.A(), "");
    }
  }
  f->Args.push_back(v.A(), x);
  return f;
}

namespace {

// CURRENT_DATE and CURDATE(): the day without its time.
Result<core::ExprNode*> currentDay(FuncConverterVisitor& v, core::ExprNode* e) {
  // The copy is made before the form is chosen, so an error from converting the call is reported
  // even for the forms that throw the copy away.
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  switch (v.Target().CurrentDate) {
    case CurrentDateForm::CurrentDateWord:
      return word(v, "current_date");
    case CurrentDateForm::TruncSysdate:
      return newCall(v, "TRUNC", word(v, "SYSDATE"));
    case CurrentDateForm::Curdate:
      break;
  }
  // CURDATE and CURRENT_DATE share this handler. A call already named curdate keeps its copy, and
  // CURRENT_DATE is replaced by a new CURDATE call.
  if (static_cast<mysql::FuncCallExpr*>(e)->FnName.L == "curdate") return c;
  return newCall(v, "CURDATE");
}

Result<core::ExprNode*> BvOraCurrentTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() > 1) {
    return std::unexpected(paramsError(f->FnName.L, " function parameters should greater than 1"));
  }
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  // MySQL's default precision is 0 while Oracle's CURRENT_TIMESTAMP defaults to 6 digits, so the
  // zero has to be written out. CURRENT_TIMESTAMP becomes current_timestamp(0), and
  // CURRENT_TIMESTAMP(3) keeps its 3.
  if (c->Args.empty()) c->Args.push_back(v.A(), NewIntLiteral(v.A(), 0));
  return c;
}

// Shared by NOW() and SYSDATE() when they have no argument and the target row asks for
// ClockAsCurrentTimestamp.
core::ExprNode* currentTimestamp0(FuncConverterVisitor& v) {
  return newCall(v, "current_timestamp", NewIntLiteral(v.A(), 0));
}

Result<core::ExprNode*> NowHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  // This test comes first, so for a call without arguments it wins over NowAsLocalTimestamp.
  // NOW(3) does not match it and goes on to the branches below.
  if (v.Target().ClockAsCurrentTimestamp && static_cast<mysql::FuncCallExpr*>(e)->Args.empty()) {
    return currentTimestamp0(v);
  }
  if (v.Target().NowAsLocalTimestamp) {
    // The session's date and time, as MySQL's NOW(), with its precision.
    auto* f = static_cast<mysql::FuncCallExpr*>(e);
    if (f->Args.size() > 1) {
      return std::unexpected(common::convert::FuncParams("函数 now 的参数数量应该是 0 或 1"));
    }
    QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
    // Only the name changes on the copy, so the precision survives: NOW(3) becomes
    // LOCALTIMESTAMP(3), and NOW() gets an explicit 0 and becomes LOCALTIMESTAMP(0).
    c->FnName = common::CIStr{"LOCALTIMESTAMP", "localtimestamp"};
    if (c->Args.empty()) c->Args.push_back(v.A(), NewIntLiteral(v.A(), 0));
    return c;
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> BvOraSysdateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  // The current_timestamp form needs both the row's flag and an empty argument list. In every
  // other case the call is reduced to the bare word below.
  if (v.Target().ClockAsCurrentTimestamp && static_cast<mysql::FuncCallExpr*>(e)->Args.empty()) {
    return currentTimestamp0(v);
  }
  return word(v, "sysdate");
}

Result<core::ExprNode*> BvOraSystimeStampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() > 1) {
    return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 0 or 1"));
  }
  // A written precision has to be an integer literal, since its range is checked during
  // conversion: 9 passes, 10 is refused, and a column or a text is refused before any range test.
  // A valid precision returns from this block, so the statement_timestamp form below is reached
  // just by calls without an argument.
  if (f->Args.size() == 1) {
    const valueop::ValueExpr* l = literalOf(f->Args[0]);
    bool integer = l != nullptr && (l->datum.Kind() == valueop::KindInt64 ||
                                    l->datum.Kind() == valueop::KindUint64);
    if (!integer) {
      return std::unexpected(
          common::convert::FuncParams(std::string("The range of ")
                                          .append(f->FnName.L)
                                          .append(" function parameters not support")));
    }
    if (l->datum.GetUint64() > 9) {
      return std::unexpected(
          common::convert::FuncParams(std::string("The range of ")
                                          .append(f->FnName.L)
                                          .append(" function parameters should between [0,9]")));
    }
    return BvOraCommonHandler(v, e);
  }
  if (v.Target().SystimestampAsStatementTimestamp) {
    QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
    c->FnName = common::CIStr{"statement_timestamp", "statement_timestamp"};
    return c;
  }
  return word(v, "systimestamp");
}

// A time of day the target has no call or type for.
Error timeOfDayRefused(std::string_view name) {
  return NotSupport(std::string("不支持转换函数: ")
                        .append(name)
                        .append("。建议：使用 TO_CHAR(SYSDATE, 'HH24:MI:SS') 替代。"));
}

Result<core::ExprNode*> CurtimeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  // Only the unqualified name is refused. CURTIME with a schema in front names a function of that
  // schema, so it is copied like any other call. CurrentTimeHandler makes no such exception.
  if (v.Target().CurrentTimeRefused) {
    if (f->Schema.O.empty()) return std::unexpected(timeOfDayRefused(f->FnName.L));
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> CurrentTimeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  if (v.Target().CurrentTimeRefused) {
    return std::unexpected(timeOfDayRefused(static_cast<mysql::FuncCallExpr*>(e)->FnName.L));
  }
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  // Both sides must agree: the target has to offer LOCALTIME, and the source's CURRENT_TIME has to
  // mean a time of day. If either flag is off, the copy goes out under its own name with no count
  // check.
  if (v.Target().CurrentTimeAsLocaltime && v.Source().CurrentTimeIsTimeOfDay) {
    // The time of day with its precision, as MySQL's CURRENT_TIME().
    if (c->Args.size() > 1) {
      return std::unexpected(
          common::convert::FuncParams("函数 current_time 的参数数量应该是 0 或 1"));
    }
    c->FnName = common::CIStr{"LOCALTIME", "localtime"};
    // The default precision is spelled out as for the other clock calls: CURRENT_TIME becomes
    // LOCALTIME(0), and CURRENT_TIME(3) becomes LOCALTIME(3).
    if (c->Args.empty()) c->Args.push_back(v.A(), NewIntLiteral(v.A(), 0));
  }
  return c;
}

Result<core::ExprNode*> TimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  // A schema-qualified timestamp(...) is not MySQL's built-in, so none of the target forms below
  // may be applied to it.
  if (!f->Schema.O.empty()) return BvOraCommonHandler(v, e);
  switch (v.Target().Timestamp) {
    case TimestampForm::Copy:
      break;
    // One argument becomes a cast to datetime. Two arguments become a call to timestamp in the
    // support schema, because a cast has no place for the time to be added. Zero arguments, or
    // more than two, are an error.
    case TimestampForm::DatetimeCast: {
      if (f->Args.size() == 1) {
        QUORIN_TRY(core::ExprNode * x, ConvExprNode(v, f->Args[0]));
        return newCast(v, x, dbbase::TypeDatetime);
      }
      if (f->Args.size() != 2) {
        return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是1或者2"));
      }
      QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
      oracle::FuncCallExpr* out = newCall(v, "timestamp");
      out->Schema = SupportSchema(v);
      out->Args = c->Args;
      return out;
    }
    case TimestampForm::ToTimestamp: {
      // TIMESTAMP(d, t) adds a time: the target has no such call.
      if (f->Args.size() == 2) {
        return std::unexpected(NotSupport(
            "不支持转换函数: timestamp（两个参数）。建议：使用 日期 + NUMTODSINTERVAL() 替代。"));
      }
      // Any other argument count leaves the switch and is copied by the common handler at the end.
      if (f->Args.size() != 1) break;
      Result<core::ExprNode*> x = ConvExprNode(v, f->Args[0]);
      // The nested error is replaced by a general one here, unlike the QUORIN_TRY paths, which
      // hand the inner error on.
      if (!x) return std::unexpected(common::convert::FuncParams("invalid function parameter"));
      // The test looks at the converted argument. A literal or a parameter is text to be read with
      // a fixed model, so TIMESTAMP('2024-01-02 03:04:05') becomes to_timestamp('2024-01-02
      // 03:04:05', 'YYYY-MM-DD HH24:MI:SS'). Any other expression has a type of its own and is
      // cast instead.
      if (core::isa<valueop::ValueExpr>(*x) || core::isa<valueop::ParamMarkerExpr>(*x)) {
        oracle::FuncCallExpr* out = newCall(v, "to_timestamp", *x);
        out->Args.push_back(v.A(), NewStringLiteral(v.A(), "YYYY-MM-DD HH24:MI:SS"));
        return out;
      }
      return newCast(v, *x, dbbase::TypeTimestamp);
    }
    case TimestampForm::NowCast: {
      if (f->Args.size() != 1) break;
      auto* now = core::dyn_cast<mysql::FuncCallExpr>(f->Args[0]);
      // Just the exact shape TIMESTAMP(NOW()) is rewritten: an unqualified now with no precision.
      // TIMESTAMP(NOW(3)) or a column fails the test and is copied unchanged.
      if (now != nullptr && now->Tp == mysql::FuncCallExprTypeKeyword && now->Schema.O.empty() &&
          now->FnName.L == "now" && now->Args.empty()) {
        // The inner call is copied directly and does not pass through NowHandler, so it keeps its
        // name. The cast around it carries precision 0, matching NOW() without fractional digits.
        QUORIN_TRY(oracle::FuncCallExpr * n, copyOf(v, now));
        oracle::FuncCastExpr* out = newCast(v, n, dbbase::TypeTimestamp);
        out->Tp->SetDecimal(0);
        return out;
      }
      break;
    }
  }
  return BvOraCommonHandler(v, e);
}

// (extract(day FROM P)*86400 + ... + extract(second FROM P)) with P the
// interval since the epoch.
core::ExprNode* epochSeconds(FuncConverterVisitor& v, core::ExprNode* x) {
  Arena& a = v.A();
  oracle::FuncCallExpr* epoch =
      newCall(v, "to_timestamp", NewStringLiteral(a, "1970-01-01 00:00:00.000000"));
  epoch->Args.push_back(a, NewStringLiteral(a, "YYYY-MM-DD HH24:MI:SS.FF6"));
  // The parenthesised difference is one node that all the extract calls below share. A later step
  // that changed it in place would change every term of the sum.
  core::ExprNode* p = parens(v, Compare(v.A(), oracle_op::Minus, x, epoch));
  auto extract = [&](std::string_view unit, core::ExprNode* from) {
    oracle::FuncCallExpr* f = newCall(v, "extract", word(v, unit));
    f->Args.push_back(a, from);
    return f;
  };
  auto times = [&](core::ExprNode* l, int64_t n) {
    return Compare(v.A(), oracle_op::Mul, l, NewIntLiteral(a, n));
  };
  // Worked example: for x = 1970-01-02 01:01:05 with a zone hour of 8, the terms are 1*86400 +
  // 1*3600 - 8*3600 + 1*60 + 5 = 61265. The zone term is subtracted because x is local time while
  // the epoch is counted in UTC.
  core::ExprNode* sum = Compare(v.A(), oracle_op::Plus, times(extract("day", p), 86400),
                                times(extract("hour", p), 3600));
  sum = Compare(v.A(), oracle_op::Minus, sum,
                times(extract("TIMEZONE_HOUR", word(v, "systimestamp")), 3600));
  sum = Compare(v.A(), oracle_op::Plus, sum, times(extract("minute", p), 60));
  sum = Compare(v.A(), oracle_op::Plus, sum, extract("second", p));
  // The outer parentheses keep the sum whole when the call stood inside a larger expression, such
  // as UNIX_TIMESTAMP(a) * 2 or a difference of two calls.
  return parens(v, sum);
}

Result<core::ExprNode*> UnixTimestampHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  UnixTimestampForm form = v.Target().UnixTimestamp;
  // The copy form returns before the argument count is looked at, so the count is enforced just
  // for the forms that rebuild the call.
  if (form == UnixTimestampForm::Copy) return c;
  if (c->Args.size() > 1) {
    return std::unexpected(paramsError(c->FnName.L, " 的参数数量必须是 0 或者 1"));
  }
  switch (form) {
    // Already handled above. The case is here so that the switch names every form.
    case UnixTimestampForm::Copy:
      return c;
    case UnixTimestampForm::SysdateArgument:
      if (c->Args.empty()) c->Args.push_back(v.A(), newCall(v, "sysdate"));
      return c;
    case UnixTimestampForm::Arithmetic:
      // Without an argument the current time at precision 0 is measured. With one, the converted
      // argument first goes through createTimestampExpr, because the interval arithmetic needs a
      // timestamp and the argument may be text.
      return epochSeconds(v, c->Args.empty()
                                 ? newCall(v, "CURRENT_TIMESTAMP", NewIntLiteral(v.A(), 0))
                                 : createTimestampExpr(v, c->Args[0]));
    case UnixTimestampForm::ExtractEpoch: {
      auto* f = static_cast<mysql::FuncCallExpr*>(e);
      core::ExprNode* y = nullptr;
      if (c->Args.empty()) {
        y = newCall(v, "now");
      } else if (common::convert::IsNumberLiteral(f->Args[0])) {
        y = newCast(v, c->Args[0], dbbase::TypeText);
      } else {
        y = c->Args[0];
      }
      c->FnName = common::CIStr{"extract", "extract"};
      // y was taken from the old argument list above, so the list can be emptied now. The copy is
      // then refilled as extract(epoch, cast(y)), in that order.
      c->Args = {};
      c->Args.push_back(v.A(), word(v, "epoch"));
      c->Args.push_back(v.A(), newCast(v, y, dbbase::TypeTimestampTimeZone));
      return c;
    }
  }
  return c;
}

// DATE_ADD and DATE_SUB (also d ± INTERVAL n unit).
Result<core::ExprNode*> dateArith(FuncConverterVisitor& v, core::ExprNode* e, bool sub) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  DateArithForm form = v.Target().DateArith;
  // Some rows allow the schema call just for sources whose DATE_ADD adds an interval. For other
  // sources the form falls back to a plain copy, and this must be settled before the tests on form
  // below.
  if (form == DateArithForm::SchemaCall && v.Target().DateArithSchemaCallOnlyForIntervals &&
      !v.Source().DateArithAddsInterval) {
    form = DateArithForm::Copy;
  }
  // The refusal comes before the copy is made, so the user gets this message and not an error from
  // one of the arguments.
  if (form == DateArithForm::Refused) {
    return std::unexpected(common::convert::NotSupport(
        std::string("不支持转换函数: ")
            .append(f->FnName.L)
            .append("。建议：使用 NUMTODSINTERVAL() 或 ADD_MONTHS() 替代。")));
  }
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  switch (form) {
    case DateArithForm::Copy:
    case DateArithForm::Refused:
      return c;
    case DateArithForm::Dateadd: {
      if (c->Args.size() != 3) {
        return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 3"));
      }
      // dateadd takes one plain unit: a compound amount such as '1:30'
      // MINUTE_SECOND has no form there.
      auto* unit = core::dyn_cast<oracle::TimeUnitExpr>(c->Args[2]);
      // The range test relies on the enum's order, with the single units lying between microsecond
      // and year. A third argument that is no unit at all is refused here too, with an empty unit
      // name in the message.
      if (unit == nullptr || unit->Unit < oracle::TimeUnitMicrosecond ||
          unit->Unit > oracle::TimeUnitYear) {
        std::string_view w =
            unit == nullptr ? "" : common::ast::TimeUnitName(static_cast<int64_t>(unit->Unit));
        return std::unexpected(common::convert::NotSupport(
            std::string("不支持转换函数: ")
                .append(f->FnName.L)
                .append(" 的时间单位 ")
                .append(w)
                .append("。建议：改用单一时间单位（如 SECOND）表示间隔")));
      }
      core::ExprNode* d = c->Args[0];
      core::ExprNode* n = c->Args[1];
      // dateadd has no subtracting twin, so the amount changes sign. DATE_SUB(d, INTERVAL 3 DAY)
      // becomes dateadd(DAY, -3, d), and an amount already written as -3 loses its minus to become
      // 3, which avoids a double minus.
      if (sub) {
        auto* u = core::dyn_cast<oracle::UnaryOperationExpr>(n);
        if (u != nullptr && u->Op == oracle_op::Minus) {
          n = u->V;
        } else {
          auto* neg = v.A().New<oracle::UnaryOperationExpr>();
          neg->Op = oracle_op::Minus;
          neg->V = n;
          n = neg;
        }
      }
      c->FnName = common::CIStr{"dateadd", "dateadd"};
      // The order turns from (date, amount, unit) to (unit, amount, date). The date and the amount
      // were saved in d and n beforehand because these assignments overwrite their slots.
      c->Args[0] = c->Args[2];
      c->Args[1] = n;
      c->Args[2] = d;
      return c;
    }
    // The sign is not touched in this form: the call keeps its own name, date_add or date_sub, and
    // the direction goes with it.
    case DateArithForm::SchemaCall: {
      if (c->Args.size() < 3) {
        return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 more than 2"));
      }
      c->Tp = oracle::FuncCallExprTypeDateOperation;
      std::string unit;
      if (auto* u = core::dyn_cast<oracle::TimeUnitExpr>(c->Args[2])) {
        std::string_view w = common::ast::TimeUnitName(static_cast<int64_t>(u->Unit));
        if (w.empty()) {
          return std::unexpected(common::convert::FuncParams(
              std::string(f->FnName.L).append(" 函数获取 in.Args[2] 的参数错误！")));
        }
        unit = w;
        // The unit is passed as a text in lower case, so DAY goes out as 'day'. Adding 32 maps an
        // ASCII capital to its small letter, and the underscore of a compound unit is left alone.
        for (char& ch : unit) {
          if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
        }
      }
      // unit is a local string that dies with this block, so its text is copied into the arena,
      // where it lives as long as the tree.
      c->Args[2] = NewStringLiteral(v.A(), v.A().CopyText(unit));
      // A call that already names a schema keeps both its schema and its spelling. Otherwise it is
      // sent to the support schema under its lower-case name.
      if (c->Schema.O.empty()) {
        c->Schema = SupportSchema(v);
        c->FnName = common::CIStr{c->FnName.L, c->FnName.L};
      }
      return c;
    }
  }
  return c;
}

Result<core::ExprNode*> BvOraDateAddHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dateArith(v, e, false);
}
Result<core::ExprNode*> BvOraDateSubHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return dateArith(v, e, true);
}

// INTERVAL 'v' YEAR TO MONTH and INTERVAL 'v' DAY TO SECOND(s), the leading
// precision dropped and s at most 6.
Result<core::ExprNode*> BvIntervalExprHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* in = core::dyn_cast<mysql::IntervalFuncCallExpr>(e);
  if (in == nullptr)
    return std::unexpected(common::convert::UnexpectedErr("interval literal expected"));
  // Two unit pairs are accepted, YEAR TO MONTH and DAY TO SECOND. A literal with any other pair is
  // refused before anything is built.
  bool yearMonth = in->UnitToLeft == mysql::TimeUnitYear && in->UnitToRight == mysql::TimeUnitMonth;
  bool daySecond = in->UnitToLeft == mysql::TimeUnitDay && in->UnitToRight == mysql::TimeUnitSecond;
  if (!yearMonth && !daySecond) {
    return std::unexpected(common::convert::NotSupport("其他间隔字面量"));
  }
  auto* o = v.A().New<oracle::IntervalFuncCallExpr>();
  o->FnName = in->FnName;
  // The parser's amount is a literal holding the written expression.
  core::ExprNode* amount = in->Args;
  // ConvExprNode has to see the expression itself, not the literal that carries it, so the node is
  // taken out of the datum first. If the datum holds anything else, amount stays as it was and is
  // converted directly.
  if (const valueop::ValueExpr* l = literalOf(amount);
      l != nullptr && l->datum.Kind() == valueop::KindInterface) {
    valueop::Interface held = l->datum.GetInterface();
    if (auto* n = std::get_if<const core::Node*>(&held.v)) {
      amount = static_cast<core::ExprNode*>(const_cast<core::Node*>(*n));
    }
  }
  QUORIN_TRY(o->Args, ConvExprNode(v, amount));
  // The units are carried over by number, so the MySQL and Oracle enums must give year, month, day
  // and second the same values.
  o->UnitToLeft = static_cast<oracle::TimeUnitType>(in->UnitToLeft);
  o->UnitToRight = static_cast<oracle::TimeUnitType>(in->UnitToRight);
  if (daySecond && in->ArgsUnitToRight.size() == 1) {
    const valueop::ValueExpr* p = literalOf(in->ArgsUnitToRight[0]);
    if (p == nullptr ||
        (p->datum.Kind() != valueop::KindInt64 && p->datum.Kind() != valueop::KindUint64)) {
      return std::unexpected(common::convert::UnexpectedErr("interval second precision"));
    }
    int64_t n = p->datum.GetInt64();
    // SECOND(9) is written as SECOND(6), while SECOND(3) stays 3. If the source gave no precision,
    // the list stays empty and the target's default applies.
    o->ArgsUnitToRight.push_back(v.A(), NewIntLiteral(v.A(), n >= 6 ? 6 : n));
  }
  return o;
}

// MySQL's INTERVAL(N, N1, N2, ...), the index of N among the bounds: a call,
// no interval literal, and no function of the targets.
Result<core::ExprNode*> intervalCallRefused(FuncConverterVisitor&, core::ExprNode*) {
  return std::unexpected(NotSupport(
      "不支持转换函数: INTERVAL(N, N1, N2, ...)，目标端没有该函数。建议：改写为 CASE WHEN N IS "
      "NULL THEN -1 WHEN N < N1 THEN 0 WHEN N < N2 THEN 1 ... ELSE k END（k 为 N "
      "之后的参数个数）"));
}

// The call's support schema when it has none, and its name as written.
oracle::FuncCallExpr* inSupportSchema(FuncConverterVisitor& v, oracle::FuncCallExpr* c) {
  if (c->Schema.O.empty()) c->Schema = SupportSchema(v);
  return c;
}

Result<core::ExprNode*> BvOraMonthsBetweenHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() != 2) return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 2"));
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  // The support schema and the lower-case name go together, and both are skipped when the call
  // already has a schema of its own.
  if (v.Target().DatePartsInSchema && c->Schema.O.empty()) {
    inSupportSchema(v, c);
    c->FnName = common::CIStr{c->FnName.L, c->FnName.L};
  }
  return c;
}

// DAYOFWEEK, DAY, YEAR and DAYOFMONTH; extractUnit: the unit of the
// extract form (none: to_number(to_char(x, 'D')), or the copy).
Result<core::ExprNode*> datePart(FuncConverterVisitor& v, core::ExprNode* e,
                                 oracle::TimeUnitType extractUnit, bool dayOfWeek) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() != 1) return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 1"));
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  const Mysql2OraRow& row = v.Target();
  // The schema form is tested first and wins over the extract form if a row sets both.
  if (row.DatePartsInSchema) return inSupportSchema(v, c);
  // DAYOFMONTH arrives here with TimeUnitInvalid and dayOfWeek false, so outside the schema form
  // it is copied even on targets that use extract.
  if (!row.DatePartsAsExtract || (!dayOfWeek && extractUnit == oracle::TimeUnitInvalid)) return c;
  // Where the row asks for it, the argument is first read as a timestamp, since extract and
  // to_char need a date value and MySQL also accepts a date written as text.
  core::ExprNode* x =
      row.DatePartsReadStrToTimestamp ? createTimestampExpr(v, c->Args[0]) : c->Args[0];
  if (dayOfWeek) {
    // The day of the week has no extract unit, so it is formatted with the model 'D'. to_char
    // gives a text, and to_number turns it back into the number that MySQL's DAYOFWEEK returns.
    oracle::FuncCallExpr* ch = newCall(v, "to_char", x);
    ch->Args.push_back(v.A(), NewStringLiteral(v.A(), "D"));
    return newCall(v, "to_number", ch);
  }
  auto* unit = v.A().New<oracle::TimeUnitExpr>();
  unit->Unit = extractUnit;
  // The unit is the first argument and the value the second: YEAR(d) becomes extract over YEAR and
  // d.
  oracle::FuncCallExpr* out = newCall(v, "extract", unit);
  out->Args.push_back(v.A(), x);
  return out;
}

Result<core::ExprNode*> BvOraDayOfWeekHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return datePart(v, e, oracle::TimeUnitInvalid, true);
}
Result<core::ExprNode*> BvOraDayHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return datePart(v, e, oracle::TimeUnitDay, false);
}
Result<core::ExprNode*> BvOraYearHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return datePart(v, e, oracle::TimeUnitYear, false);
}
Result<core::ExprNode*> BvOraDayOfMonthHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  return datePart(v, e, oracle::TimeUnitInvalid, false);
}

Result<core::ExprNode*> BvOraWeekOfYearHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  if (f->Args.size() != 1) return std::unexpected(paramsError(f->FnName.L, " 的参数数量应该是 1"));
  QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
  switch (v.Target().WeekOfYear) {
    case WeekOfYearForm::Copy:
      return c;
    case WeekOfYearForm::Week3:
      c->FnName = common::CIStr{"week", "week"};
      // WEEKOFYEAR(d) is defined in MySQL as WEEK(d, 3), with weeks that start on Monday and run
      // from 1 to 53, so the mode has to be written as a second argument.
      c->Args.push_back(v.A(), NewIntLiteral(v.A(), 3));
      return c;
    case WeekOfYearForm::SchemaCall:
      return inSupportSchema(v, c);
  }
  return c;
}

namespace df = common::convert;

// Checks the format argument: two arguments, a literal, a text.
Result<std::string_view> formatText(mysql::FuncCallExpr* f, std::string_view literalTail) {
  // The format is translated while converting, which is possible just for a literal text; a column
  // or an expression as the format is an error. The count is checked first because Args[1] is read
  // next. The result is a view of the source node's text.
  if (f->Args.size() != 2) return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 2"));
  const valueop::ValueExpr* lit = literalOf(f->Args[1]);
  if (lit == nullptr) return std::unexpected(paramsError(f->FnName.L, literalTail));
  if (lit->datum.Kind() != valueop::KindString) {
    return std::unexpected(paramsError(f->FnName.L, " 的第二个参数值必须是字符串类型"));
  }
  return lit->datum.GetString();
}

constexpr std::string_view kValueExprTail = " 的第二个参数必须是值表达式（value expr）";

Result<core::ExprNode*> formatLiteral(FuncConverterVisitor& v, std::string_view format,
                                      const df::DateFormatMap& m) {
  QUORIN_TRY(std::string text, df::ConvDateFormatWithMap(format, m));
  // text is local to this function, so the literal is given an arena copy of it.
  return NewStringLiteral(v.A(), v.A().CopyText(text));
}

// The format holds MySQL's microseconds specifier.
bool hasFraction(std::string_view format) {
  // The specifiers are walked in pairs, so that %% uses up both of its characters: '%s.%f' is
  // true, while '%%f' is an escaped percent sign followed by a plain f and is false. The bound i +
  // 1 keeps a lone % at the end from reading past the text.
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (format[++i] == 'f') return true;
  }
  return false;
}

// The value to_char formats: a TIMESTAMP where the model writes a fraction
// the target's DATE has not.
core::ExprNode* fractionValue(FuncConverterVisitor& v, std::string_view format,
                              core::ExprNode* value) {
  if (!v.Target().FractionReadsTimestamp || !hasFraction(format)) return value;
  return newCast(v, value, dbbase::TypeTimestamp);
}

// name(v', 'model') with the call's schema and written name, or a new name.
oracle::FuncCallExpr* formatCall(FuncConverterVisitor& v, std::string_view name,
                                 core::ExprNode* value, core::ExprNode* model) {
  oracle::FuncCallExpr* c = newCall(v, name, value);
  c->Args.push_back(v.A(), model);
  return c;
}

Result<core::ExprNode*> DateFormatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  QUORIN_TRY(oracle::FuncCallExpr * copy, copyOf(v, e));
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  const Mysql2OraRow& row = v.Target();
  // The copy forms return before formatText, so they accept a format that is not a literal. From
  // there on the format must be a literal text. A schema-qualified call is left alone just in the
  // split form.
  if (row.DateFormat == DateFormatForm::Copy) return copy;
  if (row.DateFormat == DateFormatForm::Split && !f->Schema.O.empty()) return copy;
  QUORIN_TRY(std::string_view format, formatText(f, kValueExprTail));
  core::ExprNode* value = copy->Args[0];
  switch (row.DateFormat) {
    case DateFormatForm::Copy:
      return copy;
    case DateFormatForm::Whole: {
      // The call stays in place: its format is exchanged for the translated one, and the support
      // schema replaces whatever schema it had.
      QUORIN_TRY(copy->Args[1], formatLiteral(v, format, *row.DateFormatTable));
      copy->Schema = SupportSchema(v);
      return copy;
    }
    case DateFormatForm::ToChar: {
      core::ExprNode* x = row.DateFormatReadStrToTimestamp ? createTimestampExpr(v, value) : value;
      QUORIN_TRY(core::ExprNode * model, formatLiteral(v, format, *row.DateFormatTable));
      // The fraction test reads the MySQL format, not the translated model, because it looks for
      // %f.
      return formatCall(v, "to_char", fractionValue(v, format, x), model);
    }
    // Here the format is cut into model pieces and plain text pieces. Each model piece becomes a
    // call of its own on the same value node, each text piece a literal, and the results are
    // joined from left to right. The pieces A, 'text', B give concat(concat(call(A), 'text'),
    // call(B)).
    case DateFormatForm::Split: {
      QUORIN_TRY(std::vector<df::DateFormatPiece> pieces,
                 df::ConvDateFormatSplit(format, *row.DateFormatTable));
      auto call = [&](std::string_view model) {
        oracle::FuncCallExpr* c =
            formatCall(v, f->FnName.O, value, NewStringLiteral(v.A(), v.A().CopyText(model)));
        c->Schema = SupportSchema(v);
        return c;
      };
      bool anyModel = false;
      for (const df::DateFormatPiece& p : pieces) anyModel = anyModel || !p.IsText;
      // With no model piece the joined literals would not mention the value at all, so the chain
      // starts with a call on it. This also makes sure that out is set when there are no pieces.
      core::ExprNode* out = anyModel ? nullptr : call("");
      for (const df::DateFormatPiece& p : pieces) {
        core::ExprNode* piece =
            p.IsText ? NewStringLiteral(v.A(), v.A().CopyText(p.Text)) : call(p.Text);
        if (out == nullptr) {
          out = piece;
        } else {
          // The joins are nested because Oracle's CONCAT traditionally takes exactly two
          // arguments.
          oracle::FuncCallExpr* c = newCall(v, "concat", out);
          c->Args.push_back(v.A(), piece);
          out = c;
        }
      }
      return out;
    }
  }
  return copy;
}

Result<core::ExprNode*> TimeFormatHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  const Mysql2OraRow& row = v.Target();
  if (row.TimeFormat == TimeFormatForm::Copy) return BvOraCommonHandler(v, e);
  // A schema-qualified call is left alone just in the schema form. The to_char form rewrites it
  // whatever its schema is.
  if (row.TimeFormat == TimeFormatForm::SchemaCall && !f->Schema.O.empty()) {
    return BvOraCommonHandler(v, e);
  }
  QUORIN_TRY(std::string_view format, formatText(f, kValueExprTail));
  QUORIN_TRY(core::ExprNode * value, ConvExprNode(v, f->Args[0]));
  QUORIN_TRY(core::ExprNode * model, formatLiteral(v, format, *row.TimeFormatTable));
  if (row.TimeFormat == TimeFormatForm::ToChar) {
    return formatCall(v, "to_char", fractionValue(v, format, value), model);
  }
  // The schema form keeps the name as it was written and differs from a copy in the translated
  // format and the support schema.
  oracle::FuncCallExpr* c = formatCall(v, f->FnName.O, value, model);
  c->Schema = SupportSchema(v);
  return c;
}

Result<core::ExprNode*> StrToDateHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  const Mysql2OraRow& row = v.Target();
  if (row.StrToDate == StrToDateForm::Copy) return BvOraCommonHandler(v, e);
  QUORIN_TRY(std::string_view format, formatText(f, "  的第二个参数必须是值表达式（value expr）"));
  QUORIN_TRY(core::ExprNode * value, ConvExprNode(v, f->Args[0]));
  QUORIN_TRY(core::ExprNode * model, formatLiteral(v, format, *row.StrToDateTable));
  // The kind of result, such as a date, a time or both, is read from the MySQL format. The
  // translated model no longer has the specifiers this looks for.
  uint8_t kind = df::getMysqlDateTypeFromFormat(format);
  switch (row.StrToDate) {
    case StrToDateForm::Copy:
      break;
    case StrToDateForm::ToTimestamp:
      return formatCall(v, "to_timestamp", value, model);
    case StrToDateForm::ToTimestampCast: {
      oracle::FuncCallExpr* t = formatCall(v, "to_timestamp", value, model);
      // to_timestamp yields a date with a time, but STR_TO_DATE('2024-01-02', '%Y-%m-%d') is a
      // plain DATE in MySQL. Date-only and time-only formats are therefore cast to their own kind,
      // and a format with both parts keeps the timestamp.
      if (kind == dbbase::TypeDate || kind == dbbase::TypeDuration) return newCast(v, t, kind);
      return t;
    }
    case StrToDateForm::ToDate:
      // Oracle's DATE holds no fractional seconds and to_date rejects a model that has them, so a
      // format with %f goes to to_timestamp on rows that ask for it.
      if (row.FractionReadsTimestamp && hasFraction(format)) {
        return formatCall(v, "to_timestamp", value, model);
      }
      return formatCall(v, "to_date", value, model);
    case StrToDateForm::ToDatePgDate: {
      oracle::FuncCallExpr* t = formatCall(v, "to_date", value, model);
      // Only a date-only format gets the extra cast; with a time in the format, the result of
      // to_date is used as it is.
      if (kind == dbbase::TypeDate) return newCast(v, t, dbbase::TypePgDate);
      return t;
    }
  }
  return BvOraCommonHandler(v, e);
}

Result<core::ExprNode*> FromUnixTimeHandler(FuncConverterVisitor& v, core::ExprNode* e) {
  auto* f = static_cast<mysql::FuncCallExpr*>(e);
  const Mysql2OraRow& row = v.Target();
  switch (row.FromUnixtime) {
    case FromUnixtimeForm::Copy:
      return BvOraCommonHandler(v, e);
    case FromUnixtimeForm::Refused:
      return std::unexpected(
          common::convert::NotSupport(std::string("不支持转换函数: ")
                                          .append(f->FnName.L)
                                          .append("。建议：使用DATE_ADD() + 起始时间替代。")));
    case FromUnixtimeForm::SchemaCall: {
      if (f->Args.size() != 1 && f->Args.size() != 2) {
        return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 1 或者 2"));
      }
      QUORIN_TRY(oracle::FuncCallExpr * c, copyOf(v, e));
      // The support schema replaces any schema the call was written with.
      c->Schema = SupportSchema(v);
      // With one argument the copy is complete. With two, the format must be a literal and its
      // translation takes the second slot.
      if (f->Args.size() == 2) {
        const valueop::ValueExpr* lit = literalOf(f->Args[1]);
        if (lit == nullptr) {
          return std::unexpected(paramsError(f->FnName.L, " 的第二个参数值必须是字符串类型"));
        }
        std::string_view format =
            lit->datum.Kind() == valueop::KindString ? lit->datum.GetString() : "";
        QUORIN_TRY(c->Args[1], formatLiteral(v, format, *row.FromUnixtimeTable));
      }
      return c;
    }
    case FromUnixtimeForm::EpochInterval: {
      if (f->Args.size() != 1 && f->Args.size() != 2) {
        return std::unexpected(paramsError(f->FnName.L, " 的参数数量必须是 1 或 2"));
      }
      Result<core::ExprNode*> n = ConvExprNode(v, f->Args[0]);
      if (!n) return std::unexpected(common::convert::FuncParams("invalid function parameter"));
      // The epoch literal carries its own offset, +00:00, so the sum below is a fixed instant and
      // does not depend on the session's zone.
      oracle::FuncCallExpr* epoch = newCall(v, "'veza`.(timestampliteral",
                                            NewStringLiteral(v.A(), "1970-01-01 00:00:00 +00:00"));
      oracle::FuncCallExpr* seconds = newCall(v, "NUMTODSINTERVAL", *n);
      seconds->Args.push_back(v.A(), NewStringLiteral(v.A(), "SECOND"));
      // The instant is then shown in the session's zone, as MySQL does. FROM_UNIXTIME(86400) is
      // the epoch plus 86400 seconds, 1970-01-02 00:00:00 in UTC, which a session at +08:00 sees
      // as 08:00:00 that day. The parentheses make the zone apply to the whole sum and not just to
      // its last term.
      oracle::FuncCallExpr* zone =
          newCall(v, "timezone", parens(v, Compare(v.A(), oracle_op::Plus, epoch, seconds)));
      zone->Args.push_back(v.A(), word(v, "SESSIONTIMEZONE"));
      core::ExprNode* at = parens(v, zone);
      // Without a format the timestamp itself is the result; with one it becomes the value that
      // to_char formats.
      if (f->Args.size() == 1) return at;
      QUORIN_TRY(std::string_view format, formatText(f, kValueExprTail));
      QUORIN_TRY(core::ExprNode * model, formatLiteral(v, format, *row.FromUnixtimeTable));
      return formatCall(v, "to_char", at, model);
    }
  }
  return BvOraCommonHandler(v, e);
}

// Names that share a handler are told apart inside it by FnName.L, as currentDay does for curdate
// and current_date. A new call needs a row here and a handler with the same signature.
constexpr common::convert::FuncRow<FuncHandler> kRows[] = {
    {"current_date", currentDay},
    {"curdate", currentDay},
    {"current_time", CurrentTimeHandler},
    {"curtime", CurtimeHandler},
    {"current_timestamp", BvOraCurrentTimestampHandler},
    {"now", NowHandler},
    {"sysdate", BvOraSysdateHandler},
    {"systimestamp", BvOraSystimeStampHandler},
    {"timestamp", TimestampHandler},
    {"unix_timestamp", UnixTimestampHandler},
    {"date_add", BvOraDateAddHandler},
    {"date_sub", BvOraDateSubHandler},
    {"interval", intervalCallRefused},
    {"months_between", BvOraMonthsBetweenHandler},
    {"dayofweek", BvOraDayOfWeekHandler},
    {"weekofyear", BvOraWeekOfYearHandler},
    {"dayofmonth", BvOraDayOfMonthHandler},
    {"day", BvOraDayHandler},
    {"year", BvOraYearHandler},
    {"date_format", DateFormatHandler},
    {"time_format", TimeFormatHandler},
    {"str_to_date", StrToDateHandler},
    {"from_unixtime", FromUnixTimeHandler},
};

// Interval literals have a table of their own: a call of the same name is
// another node.
constexpr common::convert::FuncRow<FuncHandler> kIntervalRows[] = {
    {"interval", BvIntervalExprHandler},
};

}  // namespace

// The spans point at constexpr tables with static storage, so callers can keep them for the life
// of the program.
std::span<const common::convert::FuncRow<FuncHandler>> DateFuncRows() { return kRows; }
std::span<const common::convert::FuncRow<FuncHandler>> IntervalFuncRows() { return kIntervalRows; }

}  // namespace quorin::mysql_parser::convert2oracle::convert
