// Builders of data-type records that both SQL grammars share: a type code
// with its length, precision, character set and flags. P is the grammar's
// parser object (GetArena, Lexer, StrictDoubleFieldType).
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>

#include "common/charset/charset.h"
#include "common/dbbase/type.h"
#include "common/lexer/cells.h"
#include "common/lexer/errors.h"
#include "common/lexer/sym_type.h"
#include "common/types/field_type.h"

namespace quorin::common::lexer {

namespace type_detail {

inline int64_t intOf(const yySymType& v, int64_t def) {
  const auto* n = std::get_if<int64_t>(&v.item.v);
  return n ? *n : def;
}

template <class P>
void syntaxError(P& p) {
  p.Lexer().AppendError(parse_errors::ErrSyntax.GenWithStackByArgs());
}

template <class P>
types::FieldType* newType(P& p, uint8_t tp) {
  return p.GetArena().template New<types::FieldType>(tp);
}

inline void setType(yySymType& out, types::FieldType* ft) {
  reset(out);
  out.fieldType = ft;
}

// A length number as signed; above the signed range it is no length at all.
template <class P>
bool signedOf(P& p, const yySymType& num, int64_t& n) {
  const auto* u = std::get_if<uint64_t>(&num.item.v);
  uint64_t v = u ? *u : 0;
  if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
    syntaxError(p);
    return false;
  }
  n = static_cast<int64_t>(v);
  return true;
}

inline bool outOfPrecision(int64_t n) { return n != -1 && (n < 0 || n > 9); }

}  // namespace type_detail

// The type code an IntegerType-like rule put in its cell.
inline uint8_t TypeCodeOf(const yySymType& v) {
  return static_cast<uint8_t>(type_detail::intOf(v, 0));
}

// The length of a FieldLen (a number) or FieldLenWithOption (a carrier
// record) cell; -1 when none was written.
inline int64_t LengthOf(const yySymType& v) {
  if (v.fieldType != nullptr) return v.fieldType->GetFlen();
  return type_detail::intOf(v, -1);
}

template <class P>
void NewFieldType(P& p, yySymType& out, uint8_t tp) {
  type_detail::setType(out, type_detail::newType(p, tp));
}

// (n): the length as a signed number; one above the signed range fails.
template <class P>
bool SignedLength(P& p, yySymType& out, const yySymType& num) {
  int64_t n = 0;
  if (!type_detail::signedOf(p, num, n)) return false;
  reset(out);
  out.item = n;
  return true;
}

// (n), (n BYTE), (n CHAR): a carrier record of the length and its flag.
template <class P>
bool NewLengthOption(P& p, yySymType& out, const yySymType& num, uint64_t flag) {
  int64_t n = 0;
  if (!type_detail::signedOf(p, num, n)) return false;
  types::FieldType* ft = type_detail::newType(p, 0);
  ft->SetFlen(n);
  ft->SetFlag(flag);
  type_detail::setType(out, ft);
  return true;
}

// A precision record {flen, decimal}; an absent part is -1.
template <class P>
bool NewPrecision(P& p, yySymType& out, const yySymType* flen, const yySymType* decimal) {
  int64_t f = -1, d = -1;
  if (flen != nullptr && !type_detail::signedOf(p, *flen, f)) return false;
  if (decimal != nullptr && !type_detail::signedOf(p, *decimal, d)) return false;
  types::FieldType* ft = type_detail::newType(p, 0);
  ft->SetFlen(f);
  ft->SetDecimal(d);
  type_detail::setType(out, ft);
  return true;
}

template <class P>
void NewScaledType(P& p, yySymType& out, uint8_t tp, const yySymType& precision) {
  types::FieldType* ft = type_detail::newType(p, tp);
  ft->SetFlen(precision.fieldType->GetFlen());
  ft->SetDecimal(precision.fieldType->GetDecimal());
  type_detail::setType(out, ft);
}

// FLOAT, REAL, DOUBLE [PRECISION] with their precision checks.
template <class P>
bool NewFloatType(P& p, yySymType& out, const yySymType& code, const yySymType& precision) {
  namespace db = dbbase;
  uint8_t tp = TypeCodeOf(code);
  int64_t flen = precision.fieldType->GetFlen();
  int64_t decimal = precision.fieldType->GetDecimal();
  if ((tp == db::TypeDouble && p.StrictDoubleFieldType() && flen != -1 && decimal == -1) ||
      (tp == db::TypeReal && (flen != -1 || decimal != -1))) {
    type_detail::syntaxError(p);
    return false;
  }
  if (tp == db::TypeFloat && (decimal != -1 || (flen != -1 && (flen < 1 || flen > 126)))) {
    type_detail::syntaxError(p);
  }
  types::FieldType* ft = type_detail::newType(p, tp);
  ft->SetFlen(flen);
  ft->SetDecimal(decimal);
  type_detail::setType(out, ft);
  return true;
}

template <class P>
void NewBitType(P& p, yySymType& out, const yySymType& len) {
  types::FieldType* ft = type_detail::newType(p, dbbase::TypeBit);
  int64_t n = type_detail::intOf(len, -1);
  ft->SetFlen(n == -1 ? 1 : n);
  type_detail::setType(out, ft);
}

template <class P>
void NewLengthType(P& p, yySymType& out, uint8_t tp, const yySymType& len) {
  types::FieldType* ft = type_detail::newType(p, tp);
  ft->SetFlen(type_detail::intOf(len, -1));
  type_detail::setType(out, ft);
}

// A string type of the written length and its BYTE/CHAR flag; a maxLen above
// 0 reports a length outside 1..maxLen (the record keeps it).
template <class P>
void NewStringType(P& p, yySymType& out, uint8_t tp, const yySymType* len, int64_t maxLen) {
  types::FieldType* ft = type_detail::newType(p, tp);
  int64_t n = LengthOf(*len);
  ft->SetFlen(n);
  if (len->fieldType != nullptr) ft->SetFlag(len->fieldType->GetFlag());
  if (maxLen > 0 && (n < 1 || n > maxLen)) type_detail::syntaxError(p);
  type_detail::setType(out, ft);
}

// The binary character set and collation, and the BINARY flag.
inline void SetBinary(yySymType& out) {
  out.fieldType->SetCharset("binary");
  out.fieldType->SetCollate("binary");
  out.fieldType->AddFlag(dbbase::BinaryFlag);
}

template <class P>
void NewJsonType(P& p, yySymType& out) {
  types::FieldType* ft = type_detail::newType(p, dbbase::TypeJSON);
  ft->SetDecimal(0);
  ft->SetCharset("binary");
  ft->SetCollate("binary");
  type_detail::setType(out, ft);
}

// A date-time type of fsp fractional digits: flen without any, widened + fsp
// with some.
template <class P>
void NewTimeType(P& p, yySymType& out, uint8_t tp, const yySymType& fsp, int64_t flen,
                 int64_t widened) {
  types::FieldType* ft = type_detail::newType(p, tp);
  int64_t n = type_detail::intOf(fsp, -1);
  ft->SetFlen(n > 0 ? widened + n : flen);
  ft->SetDecimal(n);
  type_detail::setType(out, ft);
}

// YEAR or YEAR(4); any other length fails.
template <class P>
bool NewYearType(P& p, yySymType& out, const yySymType& len) {
  int64_t n = type_detail::intOf(len, -1);
  if (n != -1 && n != 4) {
    p.Lexer().AppendError(parse_errors::ErrInvalidYearColumnLength.GenWithStackByArgs());
    return false;
  }
  types::FieldType* ft = type_detail::newType(p, dbbase::TypeYear);
  ft->SetFlen(n);
  type_detail::setType(out, ft);
  return true;
}

// INTERVAL YEAR(n) TO MONTH and INTERVAL DAY(n) TO SECOND(m); a precision
// outside 0..9 is reported and kept.
template <class P>
void NewIntervalType(P& p, yySymType& out, uint8_t tp, const yySymType& lead,
                     const yySymType* fsp) {
  int64_t l = type_detail::intOf(lead, -1);
  int64_t f = fsp ? type_detail::intOf(*fsp, -1) : -1;
  if (type_detail::outOfPrecision(l) || type_detail::outOfPrecision(f)) {
    type_detail::syntaxError(p);
  }
  types::FieldType* ft = type_detail::newType(p, tp);
  ft->SetFlen(l);
  if (fsp != nullptr) ft->SetDecimal(f);
  type_detail::setType(out, ft);
}

// A character-set name as its canonical name; an unknown one fails.
template <class P>
bool CharsetNameOf(P& p, yySymType& out, const yySymType& name) {
  auto [cs, err] = charset::GetCharsetInfo(name.ident);
  if (cs == nullptr || err) {
    p.Lexer().AppendError(parse_errors::ErrUnknownCharacterSet.GenWithStackByArgs({name.ident}));
    return false;
  }
  reset(out);
  out.ident = cs->Name;
  return true;
}

// A collation name as its canonical name; an unknown one fails with the
// lookup's own error.
template <class P>
bool CollationNameOf(P& p, yySymType& out, const yySymType& name) {
  auto [co, err] = charset::GetCollationByName(name.ident);
  if (co == nullptr || err) {
    p.Lexer().AppendError(err);
    return false;
  }
  reset(out);
  out.ident = co->Name;
  return true;
}

}  // namespace quorin::common::lexer
