/*
 * Keeps a process-wide table of class names and builds coded-error templates whose code text joins
 * name and code, such as "types:1690". The table is filled with the built-in classes on first use;
 * registration and lookup then share it under its mutex. ErrorEqual compares errors by their
 * innermost causes.
 */
#include "common/terror/terror.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

#include "common/errors/errors.h"

namespace quorin::common::terror {

namespace {

struct Registry {
  std::mutex mu;
  std::map<int, std::string> names;
};

Registry& Classes() {
  // Initialised once, even with concurrent first callers, and not deleted, so names stay readable
  // during static destruction.
  static Registry* reg = [] {
    auto* r = new Registry;
    static constexpr std::pair<int, std::string_view> kClasses[] = {
        {1, "autoid"},     {2, "ddl"},       {3, "domain"},    {4, "evaluator"}, {5, "executor"},
        {6, "expression"}, {7, "admin"},     {9, "meta"},      {10, "planner"},  {11, "parser"},
        {12, "perfschema"}, {13, "privilege"}, {14, "schema"},  {15, "server"},  {16, "structure"},
        {17, "variable"},  {18, "xeval"},    {19, "table"},    {20, "types"},    {21, "global"},
        {23, "json"},      {25, "session"},  {26, "plugin"},   {27, "util"},
    };
    for (const auto& [n, name] : kClasses) r->names.emplace(n, std::string(name));
    return r;
  }();
  return *reg;
}

}  // namespace

ErrClass RegisterErrorClass(int number, std::string_view name) {
  Registry& reg = Classes();
  std::lock_guard lock(reg.mu);
  // emplace leaves an existing entry alone, so a rejected duplicate does not rename the class.
  if (!reg.names.emplace(number, std::string(name)).second) {
    throw std::logic_error(strfmt::Sprintf("duplicate register ClassCode %d - %s", number, name));
  }
  return ErrClass{number};
}

std::string_view ClassName(ErrClass cls) {
  Registry& reg = Classes();
  std::lock_guard lock(reg.mu);
  auto it = reg.names.find(cls.value);
  // The view outlives the lock because map nodes do not move on insertion and nothing here erases
  // them.
  return it == reg.names.end() ? std::string_view() : std::string_view(it->second);
}

errors::Error ErrClass::NewStdErr(uint16_t code, const dbbase::ErrMessage& entry) const {
  std::string codeText(ClassName(*this));
  codeText.push_back(':');
  codeText.append(std::to_string(code));
  return errors::Error(code, std::move(codeText), entry.Raw, entry.RedactArgPos);
}

errors::Error ErrClass::NewStd(uint16_t code) const {
  const dbbase::ErrMessage* entry = dbbase::MySQLErrName(code);
  if (entry == nullptr) {
    throw std::logic_error("error code " + std::to_string(code) + " has no catalogue row");
  }
  return NewStdErr(code, *entry);
}

bool ErrorEqual(const quorin::Error& a, const quorin::Error& b) {
  quorin::Error ca = errors::Cause(a);
  quorin::Error cb = errors::Cause(b);
  // Two empty errors already match here, so the next line sees at most one empty side.
  if (ca == cb) return true;
  if (!ca || !cb) return false;
  const auto* ea = ca.Get<errors::Error>();
  const auto* eb = cb.Get<errors::Error>();
  // Message text and arguments play no part between coded errors. If only one side is coded, the
  // texts decide.
  if (ea != nullptr && eb != nullptr) return ea->ID() == eb->ID();
  return ca.Text() == cb.Text();
}

}  // namespace quorin::common::terror
