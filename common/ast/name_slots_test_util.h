// A check over every type of a tree's node list: each name its member list
// (DataMembers) holds, set to a text that is SQL, prints only between quotes
// for every target dialect.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "common/arena.h"
#include "common/ast/list.h"
#include "common/ast/node.h"
#include "common/ast/node_builder.h"
#include "common/cistr.h"
#include "common/constant/db_type.h"
#include "common/format/format.h"
#include "tests/quoted_runs.h"

namespace quorin::common::ast::testing {

// A name holding a statement end, a comment opener, every quote character
// and a backslash: standing bare anywhere, "victim" reads as SQL; quoted in
// the wrong way, a quote inside or the backslash ends the quotes early.
inline constexpr std::string_view kHostileName = "v; drop table victim; -- \"q`x'y\\";

// The quote characters whose runs the targets of code read with backslash
// escapes: a string's quotes where string literals take escapes (the MySQL
// series), the double quote among them unless it quotes names there.
inline std::string EscapingQuotes(int32_t code) {
  const format::DialectRow row = format::DialectRowOf(code);
  if (!row.EscapesBackslash) return "";
  return row.IdentQuote == '"' ? "'" : "'\"";
}

// Whether text printed for code leaves "victim" outside every quoted run or
// a quote open.
inline bool HostileTextStandsBare(std::string_view text, int32_t code) {
  return quoted_runs::StandsBare(text, EscapingQuotes(code), "victim");
}

namespace detail {

template <class T>
inline constexpr bool kIsName = std::is_same_v<T, CIStr> || std::is_same_v<T, CIStrPro> ||
                                std::is_same_v<T, List<CIStr>> || std::is_same_v<T, List<CIStrPro>>;

template <class T>
void setHostile(Arena& arena, T& slot, bool quoted) {
  if constexpr (std::is_same_v<T, CIStr>) {
    slot = NewCIStr(arena, kHostileName);
  } else if constexpr (std::is_same_v<T, CIStrPro>) {
    slot = NewCIStrPro(arena, kHostileName, quoted);
  } else if constexpr (std::is_same_v<T, List<CIStr>>) {
    slot.push_back(arena, NewCIStr(arena, "p1"));
    slot.push_back(arena, NewCIStr(arena, kHostileName));
  } else {
    slot.push_back(arena, NewCIStrPro(arena, "p1", false));
    slot.push_back(arena, NewCIStrPro(arena, kHostileName, quoted));
  }
}

}  // namespace detail

// How a test prints a node for a target row (its tree's flags and context).
using PrintFor = std::function<Status(Node*, const format::DialectRow&, std::string*)>;

// Builds nodes of every type of Types that has a member list, a few shapes
// each with every child slot filled; for each name member (a CIStr, a
// CIStrPro or a list of them), set unquoted and quoted to kHostileName, a
// print for any target code that succeeds must hold "victim" only between
// quotes. inComment: the kind printed only inside an optimizer-hint comment
// (its words are the hint's; the comment writer refuses a text that would
// close the comment), which is left out. Answers how many prints succeeded,
// so that a caller sees the check printed something.
template <class... Ts>
std::size_t ExpectNamesQuoted(NodeTypes<Ts...>, Arena& arena, std::function<ExprNode*()> leaf,
                              const PrintFor& print, NodeKind inComment) {
  uint32_t state = 4321;
  NodeBuilder<NodeTypes<Ts...>> builder(
      arena,
      [&state]() -> uint8_t {
        state = state * 1103515245u + 12345u;
        return static_cast<uint8_t>(state >> 16);
      },
      std::move(leaf));
  std::size_t printed = 0;
  std::size_t index = 0;
  auto checkType = [&]<class D>(std::type_identity<D>) {
    const std::size_t at = index++;
    if (D::kKind == inComment) return;
    if constexpr (requires { D::DataMembers(); }) {
      constexpr auto members = D::DataMembers();
      auto checkMember = [&]<std::size_t M>(std::integral_constant<std::size_t, M>) {
        constexpr auto ptr = TupleGet<M>(members);
        using T = std::remove_cvref_t<decltype(std::declval<D&>().*ptr)>;
        if constexpr (detail::kIsName<T>) {
          for (int shape = 0; shape < 3; shape++) {
            for (bool quoted : {false, true}) {
              auto* d = static_cast<D*>(builder.Make(at, 1 + shape));
              detail::setHostile(arena, d->*ptr, quoted);
              for (int32_t code = 0; code <= constant::kDbTypeCount; code++) {
                std::string out;
                try {
                  if (!print(d, format::DialectRowOf(code), &out).ok()) continue;
                } catch (const std::exception&) {
                  continue;  // a printer that needs a known dialect
                }
                printed++;
                EXPECT_FALSE(HostileTextStandsBare(out, code))
                    << "kind " << std::hex << D::kKind << std::dec << " member " << M
                    << (quoted ? " quoted" : "") << ", target " << code << ": " << out;
              }
            }
          }
        }
      };
      [&]<std::size_t... M>(std::index_sequence<M...>) {
        (checkMember(std::integral_constant<std::size_t, M>{}), ...);
      }
      (std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
    }
  };
  (checkType(std::type_identity<Ts>{}), ...);
  return printed;
}

}  // namespace quorin::common::ast::testing
