/*
 * Exercises templates, registration and comparison against the real catalogue and the process-wide
 * class table. Registrations are not undone, so class 99 stays taken and running that test twice
 * in one process would throw.
 */
#include "common/terror/terror.h"

#include <gtest/gtest.h>

#include "common/errors/errors.h"

namespace quorin::common::terror {
namespace {

TEST(ErrClass, TemplatesFromCatalogue) {
  errors::Error t = ClassTypes.NewStd(dbbase::ErrDataOutOfRange);
  EXPECT_EQ(t.CodeText(), "types:1690");
  EXPECT_EQ(t.GenWithStackByArgs({"BIGINT", "x"}).Text(),
            "[types:1690]BIGINT value is out of range in 'x'");
  errors::Error p = ClassParser.NewStdErr(1149, dbbase::Message("lexer text"));
  EXPECT_EQ(p.Text(), "[parser:1149]lexer text");
  // Class 8 is not in the table, so the name before the colon is empty.
  EXPECT_EQ(ErrClass{8}.NewStdErr(5, dbbase::Message("m")).CodeText(), ":5");
  EXPECT_THROW(ClassParser.NewStd(1), std::logic_error);
}

TEST(ErrClass, DuplicateRegistrationFails) {
  // Number 11 is taken by "parser" as soon as the table is built.
  EXPECT_THROW(RegisterErrorClass(11, "again"), std::logic_error);
  EXPECT_EQ(RegisterErrorClass(99, "custom").value, 99);
  EXPECT_EQ(ClassName(ErrClass{99}), "custom");
  EXPECT_EQ(ClassName(ClassOptimizer), "planner");
}

TEST(ErrorEqual, Rules) {
  errors::Error t = ClassParser.NewStd(dbbase::ErrParse);
  errors::Error t2 = ClassParser.NewStdErr(dbbase::ErrParse, dbbase::Message("other"));
  quorin::Error a = t.GenWithStackByArgs({"x", "y"});
  quorin::Error b = t.FastGenByArgs({"z", "w"});
  EXPECT_TRUE(ErrorEqual(a, b));
  // Same class and code, so the differing message does not matter.
  EXPECT_TRUE(ErrorEqual(a, t2.FastGenByArgs()));
  EXPECT_TRUE(ErrorEqual(errors::Annotate(a, "ctx"), t.FastGenByArgs()));
  EXPECT_TRUE(ErrorEqual(quorin::Error(), quorin::Error()));
  EXPECT_FALSE(ErrorEqual(a, quorin::Error()));
  // One side is not a coded error, so equality rests on the identical text.
  EXPECT_TRUE(ErrorEqual(errors::New("[parser:1064]x y"), t.FastGenByArgs({"x", "y"})));
  EXPECT_FALSE(ErrorEqual(errors::New("other"), a));
  EXPECT_FALSE(ErrorEqual(a, ClassDDL.NewStd(dbbase::ErrParse).FastGenByArgs()));
}

}  // namespace
}  // namespace quorin::common::terror
