// The expression evaluator of grid math and grid functions.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "grid/Expression.h"

namespace zarnik::grid {
namespace {

TEST(Expression, Evaluates) {
  // A = 3, B = -2, X = 0.5, Y = 30
  const double values[Expression::kVariableCount] = {3, -2, 0, 0.5, 30, 0};
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"1+2*3", 7},
      {"(1+2)*3", 9},
      {"10/4/5", 0.5},
      {"10-4-3", 3},
      {"-A*B", 6},
      {"-A^2", -9},
      {"2^3^2", 512},
      {"2^-1", 0.5},
      {"--A", 3},
      {"a+b", 1},
      {"sqrt(A*A+16)", 5},
      {"fabs(B)+ABS(B)", 4},
      {"sin(d2r(Y))", 0.5},
      {"r2d(atan2(1,1))", 45},
      {"min(A,B)*max(A,B)", -6},
      {"pow(2,10)", 1024},
      {"ln(exp(2))+log10(1000)+log(1)", 5},
      {"1.5e2+2E-1+.5", 150.7},
      {"int(-2.7)+floor(-2.2)+ceil(2.2)", -2},
      {" X * 4 ", 2},
      {"asin(1)+acos(1)+atan(0)+cos(0)+tan(0)", std::numbers::pi / 2 + 1},
      {"fmod(7,4)", 3},
      {"A<B", 0},
      {"B<A", 1},
      {"A<=3", 1},
      {"A>=3.5", 0},
      {"A>B", 1},
      {"A=3", 1},
      {"A<>3", 0},
      {"(A>B)+(A<>B)", 2},
      {"if(abs(Y)<3, 1, 2)", 2},
      {"if(A = 3, -1, 1/0)", -1},  // the branch not taken is not evaluated
      {"if(X-0.5, 1, 2) * 10", 20},
      {"if(abs(B)<3,1.70141E38,B)", 1.70141e38},
  };
  for (const auto& c : cases) {
    Expression e;
    std::string error;
    ASSERT_TRUE(e.Parse(c.text, &error)) << c.text << ": " << error;
    EXPECT_NEAR(e.Evaluate(values), c.expected, 1e-12) << c.text;
  }
}

TEST(Expression, ReportsWhatItUses) {
  Expression e;
  ASSERT_TRUE(e.Parse("sin(d2r(Y))/0.617234571851536", nullptr));
  EXPECT_TRUE(e.Uses(Expression::kY));
  EXPECT_FALSE(e.Uses(Expression::kX));
  EXPECT_FALSE(e.Uses(Expression::kA));
}

TEST(Expression, RefusesMalformedText) {
  const char* cases[] = {"", "1+", "(1", "1)", "2*(3", "foo(1)", "sqrt 4", "sqrt(1,2)", "atan2(1)", "1 2",
                         "A B", "e", "1..2", "3 # 4", "max(1,)", "if(A<B,1)", "A<B<C", "A=<B", "A<"};
  for (const char* text : cases) {
    Expression e;
    std::string error;
    EXPECT_FALSE(e.Parse(text, &error)) << text;
    EXPECT_NE(error.find("bad expression"), std::string::npos) << text << ": " << error;
  }
}

TEST(Expression, DeepNestingIsAnErrorNotACrash) {
  std::string deep(100000, '(');
  deep += "1";
  deep += std::string(100000, ')');
  Expression e;
  std::string error;
  EXPECT_FALSE(e.Parse(deep, &error));
  std::string minus(100000, '-');
  EXPECT_FALSE(e.Parse(minus + "1", &error));
  EXPECT_NE(error.find("nested"), std::string::npos);
}

}  // namespace
}  // namespace zarnik::grid
