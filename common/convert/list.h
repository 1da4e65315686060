// List conversion: each element converted into a new list of the same
// length, in order; the first failure is passed on.
#pragma once

#include <cstdint>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/errors/error.h"

namespace quorin::common::convert {

// fn: In -> Result<Out>.
template <class Out, class In, class F>
Status ConvList(Arena& a, const common::ast::List<In>& in, common::ast::List<Out>& out, F&& fn) {
  out.reserve(a, static_cast<uint32_t>(in.size()));
  for (const In& e : in) {
    auto c = fn(e);
    if (!c) return c.error();
    out.push_back(a, *c);
  }
  return Status();
}

}  // namespace quorin::common::convert
