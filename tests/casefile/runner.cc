#include "runner.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "case_metadata.h"
#include "common/constant/db_type.h"
#include "text_request.h"

namespace casefile {
namespace {

const QuorinApi* theApi = nullptr;

std::string sanitized(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out.push_back(c);
    } else if (!out.empty() && out.back() != '_') {
      out.push_back('_');
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out;
}

// The answer written as the target block that would expect it.
std::string asBlock(const std::string& target, const TextAnswer& a) {
  std::string out = "-- target " + target;
  if (a.state == "00000") return out + "\n" + WriteBody(a.targetSql);
  out += " state " + a.state + "\n" + WriteBody(a.message);
  if (!a.targetSql.empty()) out += "(and SQL: " + a.targetSql + ")\n";
  return out;
}

}  // namespace

void UseApi(const QuorinApi* api) { theApi = api; }

std::vector<CaseTarget> CaseTargets(const std::string& dir) {
  std::vector<std::string> errors;
  std::vector<Case> cases = LoadDir(dir, &errors);
  std::vector<CaseTarget> out;
  for (const std::string& e : errors) {
    out.push_back({nullptr, 0, "Fault" + std::to_string(out.size() + 1), e});
  }
  if (cases.empty() && errors.empty()) out.push_back({nullptr, 0, "NoCases", dir + ": no cases"});
  std::set<std::string> names;
  for (Case& c : cases) {
    auto shared = std::make_shared<const Case>(std::move(c));
    std::string stem = std::filesystem::path(shared->file).stem().string();
    for (size_t i = 0; i < shared->targets.size(); ++i) {
      std::string name = sanitized(stem + "_" + shared->name + "_" + shared->targets[i].target);
      std::string unique = name;
      for (int n = 2; !names.insert(unique).second; ++n) unique = name + "_" + std::to_string(n);
      out.push_back({shared, i, unique, ""});
    }
  }
  return out;
}

void PrintTo(const CaseTarget& p, std::ostream* os) {
  if (p.c == nullptr) {
    *os << p.error;
    return;
  }
  *os << p.c->file << ":" << p.c->targets[p.target].line << " " << p.c->targets[p.target].target;
}

std::string CaseTargetName(const ::testing::TestParamInfo<CaseTarget>& info) {
  return info.param.name;
}

TEST_P(CaseTest, Answers) {
  const CaseTarget& p = GetParam();
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_NE(theApi, nullptr) << "casefile::UseApi was not called";
  const Case& c = *p.c;
  const Expect& e = c.targets[p.target];
  int32_t source = quorin::common::constant::DbTypeCodeOf(c.source);
  int32_t target = quorin::common::constant::DbTypeCodeOf(e.target);
  if (source == 0 || target == 0) {
    ADD_FAILURE_AT(c.file.c_str(), e.line) << "unknown dialect " << c.source << " or " << e.target;
    return;
  }
  auto param = [](const std::string& key) {
    return Take(*theApi, theApi->QuorinParamStr(const_cast<char*>(key.c_str()), 0));
  };
  auto set = [](const std::string& key, const std::string& value) {
    theApi->QuorinSetParamStr(const_cast<char*>(key.c_str()), const_cast<char*>(value.c_str()));
  };
  std::vector<std::string> old;
  for (const auto& [key, value] : c.settings) {
    old.push_back(param(key));
    set(key, value);
    if (param(key) != value)
      ADD_FAILURE_AT(c.file.c_str(), c.line) << key << " did not take " << value;
  }
  TextAnswer a;
  {
    CaseMetadata metadata(*theApi, c, e.target);
    if (!metadata.error().empty())
      ADD_FAILURE_AT(c.file.c_str(), c.line) << "metadata did not load: " << metadata.error();
    std::string req = TextRequest(source, target, c.sql, c.mode);
    a = ParseTextAnswer(Take(*theApi, theApi->QuorinTransformPro(req.data())));
  }
  for (size_t i = c.settings.size(); i-- > 0;) set(c.settings[i].first, old[i]);
  // A translation's message is SUCCESS.
  std::string message = e.state == "00000" ? "SUCCESS" : e.message;
  bool ok = a.state == e.state && a.targetSql == e.text && a.message == message;
  if (!ok) {
    ADD_FAILURE_AT(c.file.c_str(), e.line)
        << "case \"" << c.name << "\", " << e.target << "\nsql: " << c.sql << "\nwant state "
        << e.state << ", text [" << e.text << "], message [" << message << "]\ngot state "
        << a.state << ", text [" << a.targetSql << "], message [" << a.message << "]\nas a block:\n"
        << asBlock(e.target, a);
  }
}

}  // namespace casefile
