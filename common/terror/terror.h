// Error classes and the coded-error templates built from the catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/dbbase/errname.h"
#include "common/errors/coded_error.h"

namespace quorin::common::terror {

// An error class: a number registered once with its name.
struct ErrClass {
  int value = 0;

  // The template of code in this class, its message from the catalogue entry.
  errors::Error NewStdErr(uint16_t code, const dbbase::ErrMessage& entry) const;
  // The template of code with the catalogue's own entry; the code must be in it.
  errors::Error NewStd(uint16_t code) const;

  friend bool operator==(ErrClass a, ErrClass b) { return a.value == b.value; }
};

// Registers a class at load; a number registered twice is a fault of the
// fixed table and ends loading with "duplicate register ClassCode %d - %s".
ErrClass RegisterErrorClass(int number, std::string_view name);

// The registered name of a class, or empty.
std::string_view ClassName(ErrClass cls);

inline constexpr ErrClass ClassAutoid{1};
inline constexpr ErrClass ClassDDL{2};
inline constexpr ErrClass ClassDomain{3};
inline constexpr ErrClass ClassEvaluator{4};
inline constexpr ErrClass ClassExecutor{5};
inline constexpr ErrClass ClassExpression{6};
inline constexpr ErrClass ClassAdmin{7};
inline constexpr ErrClass ClassMeta{9};
inline constexpr ErrClass ClassOptimizer{10};
inline constexpr ErrClass ClassParser{11};
inline constexpr ErrClass ClassPerfSchema{12};
inline constexpr ErrClass ClassPrivilege{13};
inline constexpr ErrClass ClassSchema{14};
inline constexpr ErrClass ClassServer{15};
inline constexpr ErrClass ClassStructure{16};
inline constexpr ErrClass ClassVariable{17};
inline constexpr ErrClass ClassXEval{18};
inline constexpr ErrClass ClassTable{19};
inline constexpr ErrClass ClassTypes{20};
inline constexpr ErrClass ClassGlobal{21};
inline constexpr ErrClass ClassJSON{23};
inline constexpr ErrClass ClassSession{25};
inline constexpr ErrClass ClassPlugin{26};
inline constexpr ErrClass ClassUtil{27};

// Equal after unwrapping both to their innermost causes: the same value,
// coded errors with the same ID, or other errors with the same text.
bool ErrorEqual(const quorin::Error& a, const quorin::Error& b);

}  // namespace quorin::common::terror
