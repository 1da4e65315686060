// The SELECT option flags a query block's options record holds in every
// tree (the Oracle tree, the MySQL output tree, the PostgreSQL tree).
#pragma once

namespace quorin::common::convert {

// The flags of in, copied into a new record of another tree; its other
// members keep their defaults.
template <class Out, class In>
Out SelectOptionFlags(const In& in) {
  Out out{};
  out.Distinct = in.Distinct;
  out.SQLBigResult = in.SQLBigResult;
  out.SQLBufferResult = in.SQLBufferResult;
  out.SQLCache = in.SQLCache;
  out.SQLSmallResult = in.SQLSmallResult;
  out.CalcFoundRows = in.CalcFoundRows;
  out.StraightJoin = in.StraightJoin;
  out.ExplicitAll = in.ExplicitAll;
  return out;
}

// Whether the flags are those of a query block written without options.
template <class O>
bool PlainSelectOptionFlags(const O& o) {
  return !o.Distinct && !o.SQLBigResult && !o.SQLBufferResult && o.SQLCache && !o.SQLSmallResult &&
         !o.CalcFoundRows && !o.StraightJoin && !o.ExplicitAll;
}

}  // namespace quorin::common::convert
