#pragma once
// A small arithmetic expression evaluator for grid math and grid functions. The text is
// parsed once into a tree and evaluated per node; it can only compute, never act.
#include <memory>
#include <string>
#include <string_view>

namespace zarnik::grid {

// Variables: A, B, C, X, Y, Z (any case). Operators + - * / ^ (right-associative, binds
// tighter than unary minus), parentheses. Functions: sqrt abs fabs sin cos tan asin acos
// atan atan2 exp ln log log10 d2r r2d min max pow int floor ceil, and if(condition, then, else)
// with the comparisons < <= > >= = <> (1 when they hold, 0 when not). Numbers use a point; the
// blank value 1.70141E38 as a result leaves the node blank.
class Expression {
 public:
  enum Variable { kA, kB, kC, kX, kY, kZ, kVariableCount };
  struct Node;

  Expression();
  ~Expression();
  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;

  // Returns false with `error` set (naming the position) when the text is not an expression.
  bool Parse(std::string_view text, std::string* error);
  bool Uses(Variable variable) const;
  double Evaluate(const double (&values)[kVariableCount]) const;

 private:
  std::unique_ptr<Node> root_;
  bool uses_[kVariableCount] = {};
};

}  // namespace zarnik::grid
