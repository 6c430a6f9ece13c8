/*
 * Parses expression text once into a tree of nodes, then evaluates that tree for each set of
 * variable values. A recursive-descent Parser reads, from loosest to tightest binding: one
 * optional comparison, sums, products, unary signs with the right-associative power, and primaries
 * (numbers, parentheses, variables, pi and function calls). While parsing it records which
 * variables appear. Eval walks the finished tree, hands plain function calls to Call, and
 * evaluates only the chosen branch of if(). Expression::Parse keeps a tree only when the whole
 * text parsed, and Evaluate returns NaN until then.
 */
#include "grid/Expression.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/NumberFormat.h"

namespace zarnik::grid {

namespace {

enum class Function {
  Sqrt, Abs, Sin, Cos, Tan, Asin, Acos, Atan, Atan2, Exp, Ln, Log10, D2r, R2d, Min, Max, Pow, Int, Floor, Ceil,
  Sinh, Cosh, Tanh, Fmod, If
};

struct FunctionInfo {
  const char* name;
  Function function;
  int arguments;
};

// Names are compared after the parser lowers the input, so each must be written here in lower
// case. Several spellings may share one function, as abs and fabs, or ln and log.
constexpr FunctionInfo kFunctions[] = {
    {"sqrt", Function::Sqrt, 1},   {"abs", Function::Abs, 1},     {"fabs", Function::Abs, 1},
    {"sin", Function::Sin, 1},     {"cos", Function::Cos, 1},     {"tan", Function::Tan, 1},
    {"asin", Function::Asin, 1},   {"acos", Function::Acos, 1},   {"atan", Function::Atan, 1},
    {"atan2", Function::Atan2, 2}, {"exp", Function::Exp, 1},     {"ln", Function::Ln, 1},
    {"log", Function::Ln, 1},      {"log10", Function::Log10, 1}, {"d2r", Function::D2r, 1},
    {"r2d", Function::R2d, 1},     {"min", Function::Min, 2},     {"max", Function::Max, 2},
    {"pow", Function::Pow, 2},     {"int", Function::Int, 1},     {"floor", Function::Floor, 1},
    {"ceil", Function::Ceil, 1},   {"sinh", Function::Sinh, 1},   {"cosh", Function::Cosh, 1},
    {"tanh", Function::Tanh, 1},   {"fmod", Function::Fmod, 2},   {"if", Function::If, 3},
};

// Deeply nested input must end in a message, not in a stack overflow.
constexpr int kMaxDepth = 200;

}  // namespace

// kind decides which fields apply: value for Number, variable (an index into the values array) for
// Variable, and function for Call. children holds one operand for Negate, two for the arithmetic
// and comparison kinds, and as many as the function's argument count for Call. A default node is
// the number 0.
struct Expression::Node {
  enum Kind { Number, Variable, Negate, Add, Subtract, Multiply, Divide, Power, Call, Less, LessEqual, Greater,
              GreaterEqual, Equal, NotEqual } kind = Number;
  double value = 0;
  int variable = 0;
  Function function = Function::Sqrt;
  std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = Expression::Node;

// Each method consumes text from at_ onward and returns a subtree, or nullptr after Fail has
// recorded a message. Callers return nullptr as soon as a part fails, so the first message is the
// one reported.
class Parser {
 public:
  Parser(std::string_view text, bool* uses) : text_(text), uses_(uses) {}

  std::unique_ptr<Node> Parse(std::string* error) {
    auto root = Comparison(0);
    SkipBlanks();
    // A root that stops before the end of the text means trailing input that fits no rule, such as
    // the second comparison in "a<b<c" or a stray ")".
    if (root && at_ < text_.size()) Fail("unexpected \"" + std::string(1, text_[at_]) + "\"");
    if (!error_.empty()) {
      if (error) *error = error_;
      return nullptr;
    }
    return root;
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool Accept(char c) {
    SkipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Only the first message is kept, so failures met while unwinding do not replace it. The
  // position is 1-based: failing at at_ = 0 reports position 1.
  std::unique_ptr<Node> Fail(const std::string& what) {
    if (error_.empty())
      error_ = "bad expression \"" + std::string(text_) + "\" at position " +
               FormatInteger(static_cast<long long>(at_ + 1)) + ": " + what;
    return nullptr;
  }
  static std::unique_ptr<Node> Make(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->children.push_back(std::move(a));
    if (b) node->children.push_back(std::move(b));
    return node;
  }

  // One comparison of two sums, 1 when it holds and 0 when not, as the condition of if().
  std::unique_ptr<Node> Comparison(int depth) {
    auto left = Sum(depth);
    if (!left) return nullptr;
    SkipBlanks();
    Node::Kind kind;
    // The two-character operators are tried first, so that "<=" is not read as "<" followed by a
    // stray "=". Only one comparison is taken at this level, so chaining needs parentheses.
    if (Accept2('<', '=')) kind = Node::LessEqual;
    else if (Accept2('>', '=')) kind = Node::GreaterEqual;
    else if (Accept2('<', '>')) kind = Node::NotEqual;
    else if (Accept('<')) kind = Node::Less;
    else if (Accept('>')) kind = Node::Greater;
    else if (Accept('=')) kind = Node::Equal;
    else return left;
    auto right = Sum(depth);
    return right ? Make(kind, std::move(left), std::move(right)) : nullptr;
  }
  bool Accept2(char first, char second) {
    SkipBlanks();
    if (at_ + 1 < text_.size() && text_[at_] == first && text_[at_ + 1] == second) {
      at_ += 2;
      return true;
    }
    return false;
  }

  // The loop builds left-deep trees, so subtraction groups to the left: "8-3-2" is (8-3)-2 = 3,
  // not 8-(3-2) = 7. Division in Product groups the same way. The loop does not recurse, so depth
  // passes on unchanged.
  std::unique_ptr<Node> Sum(int depth) {
    auto left = Product(depth);
    while (left) {
      if (Accept('+')) {
        auto right = Product(depth);
        if (!right) return nullptr;
        left = Make(Node::Add, std::move(left), std::move(right));
      } else if (Accept('-')) {
        auto right = Product(depth);
        if (!right) return nullptr;
        left = Make(Node::Subtract, std::move(left), std::move(right));
      } else {
        break;
      }
    }
    return left;
  }

  std::unique_ptr<Node> Product(int depth) {
    auto left = Unary(depth);
    while (left) {
      if (Accept('*')) {
        auto right = Unary(depth);
        if (!right) return nullptr;
        left = Make(Node::Multiply, std::move(left), std::move(right));
      } else if (Accept('/')) {
        auto right = Unary(depth);
        if (!right) return nullptr;
        left = Make(Node::Divide, std::move(left), std::move(right));
      } else {
        break;
      }
    }
    return left;
  }

  std::unique_ptr<Node> Unary(int depth) {
    // The depth guard sits here because every nested path passes through Unary. Each sign adds one
    // level, and each parenthesis or function argument adds two (Primary, then Comparison), so
    // about 100 nested parentheses reach kMaxDepth.
    if (depth > kMaxDepth) return Fail("expression nested too deeply");
    // A sign applies to the whole power below it, so "-2^2" is -(2^2) = -4. A "+" sign is dropped
    // without making a node.
    if (Accept('-')) {
      auto operand = Unary(depth + 1);
      return operand ? Make(Node::Negate, std::move(operand)) : nullptr;
    }
    if (Accept('+')) return Unary(depth + 1);
    auto base = Primary(depth + 1);
    // The exponent is read by Unary, so powers group to the right and may carry a sign: "2^3^2" is
    // 2^9 = 512, and "2^-1" is 0.5.
    if (base && Accept('^')) {
      auto exponent = Unary(depth + 1);
      return exponent ? Make(Node::Power, std::move(base), std::move(exponent)) : nullptr;
    }
    return base;
  }

  std::unique_ptr<Node> Primary(int depth) {
    SkipBlanks();
    if (at_ >= text_.size()) return Fail("expression ends too early");
    char c = text_[at_];
    if (c == '(') {
      ++at_;
      auto inner = Comparison(depth + 1);
      if (!inner) return nullptr;
      if (!Accept(')')) return Fail("\")\" expected");
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return NumberToken();
    if (std::isalpha(static_cast<unsigned char>(c))) return Name(depth);
    return Fail("unexpected \"" + std::string(1, c) + "\"");
  }

  std::unique_ptr<Node> NumberToken() {
    // Digits and points are taken greedily, and ParseDouble judges the whole token, so a malformed
    // token such as "1.2.3" fails as one bad number.
    size_t start = at_;
    while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) ++at_;
    // An "e" counts as an exponent only when digits follow it, after an optional sign. Otherwise
    // at_ returns to the "e", so "2e5" is 200000, while the letter in "2e" is left for the next
    // token.
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      size_t mark = at_++;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
      } else {
        at_ = mark;
      }
    }
    auto value = ParseDouble(text_.substr(start, at_ - start));
    if (!value) {
      at_ = start;
      return Fail("bad number");
    }
    auto node = std::make_unique<Node>();
    node->value = *value;
    return node;
  }

  std::unique_ptr<Node> Name(int depth) {
    size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
    std::string name(text_.substr(start, at_ - start));
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Only a one-letter name can be a variable. The letters of kNames follow the order of
    // Expression::Variable, so "c" maps to kC. Setting uses_ while parsing records every variable
    // the text refers to.
    if (name.size() == 1) {
      static constexpr char kNames[] = "abcxyz";
      for (int v = 0; v < Expression::kVariableCount; ++v) {
        if (name[0] == kNames[v]) {
          auto node = std::make_unique<Node>();
          node->kind = Node::Variable;
          node->variable = v;
          uses_[v] = true;
          return node;
        }
      }
    }
    if (name == "pi") {
      auto node = std::make_unique<Node>();
      node->value = std::numbers::pi;
      return node;
    }
    const FunctionInfo* info = nullptr;
    for (const auto& f : kFunctions)
      if (name == f.name) info = &f;
    if (!info) {
      at_ = start;
      return Fail("unknown name \"" + name + "\"");
    }
    if (!Accept('(')) return Fail("\"(\" expected after " + name);
    auto node = std::make_unique<Node>();
    node->kind = Node::Call;
    node->function = info->function;
    // The argument count is fixed. "min(1)" stops at the missing comma with "min takes 2
    // arguments", and "sin(1,2)" stops at the comma with the ")" message. Each argument is a full
    // comparison, which lets if() take "x>0" as its condition.
    for (int k = 0; k < info->arguments; ++k) {
      if (k > 0 && !Accept(',')) return Fail(name + " takes " + FormatInteger(info->arguments) + " arguments");
      auto argument = Comparison(depth + 1);
      if (!argument) return nullptr;
      node->children.push_back(std::move(argument));
    }
    if (!Accept(')')) return Fail("\")\" expected after the arguments of " + name);
    return node;
  }

  std::string_view text_;
  bool* uses_;
  size_t at_ = 0;
  std::string error_;
};

double Call(Function function, double a, double b) {
  // b is read only by the two-argument functions and is 0 for the others. Angles are in radians:
  // d2r(180) gives pi, and r2d(pi) gives 180.
  constexpr double kDegree = std::numbers::pi / 180;
  switch (function) {
    case Function::Sqrt: return std::sqrt(a);
    case Function::Abs: return std::fabs(a);
    case Function::Sin: return std::sin(a);
    case Function::Cos: return std::cos(a);
    case Function::Tan: return std::tan(a);
    case Function::Asin: return std::asin(a);
    case Function::Acos: return std::acos(a);
    case Function::Atan: return std::atan(a);
    case Function::Atan2: return std::atan2(a, b);
    case Function::Exp: return std::exp(a);
    case Function::Ln: return std::log(a);
    case Function::Log10: return std::log10(a);
    case Function::D2r: return a * kDegree;
    case Function::R2d: return a / kDegree;
    case Function::Min: return std::fmin(a, b);
    case Function::Max: return std::fmax(a, b);
    case Function::Pow: return std::pow(a, b);
    case Function::Int: return std::trunc(a);
    case Function::Floor: return std::floor(a);
    case Function::Ceil: return std::ceil(a);
    case Function::Sinh: return std::sinh(a);
    case Function::Cosh: return std::cosh(a);
    case Function::Tanh: return std::tanh(a);
    case Function::Fmod: return std::fmod(a, b);
    case Function::If: break;  // evaluated lazily by Eval
  }
  return std::nan("");
}

double Eval(const Node& node, const double (&values)[Expression::kVariableCount]) {
  // Comparisons yield 1 or 0, so "(x>0)*x" works as max(x,0). Equal compares exactly, so a
  // computed 0.1+0.2 does not equal 0.3.
  switch (node.kind) {
    case Node::Number: return node.value;
    case Node::Variable: return values[node.variable];
    case Node::Negate: return -Eval(*node.children[0], values);
    case Node::Add: return Eval(*node.children[0], values) + Eval(*node.children[1], values);
    case Node::Subtract: return Eval(*node.children[0], values) - Eval(*node.children[1], values);
    case Node::Multiply: return Eval(*node.children[0], values) * Eval(*node.children[1], values);
    case Node::Divide: return Eval(*node.children[0], values) / Eval(*node.children[1], values);
    case Node::Power: return std::pow(Eval(*node.children[0], values), Eval(*node.children[1], values));
    case Node::Less: return Eval(*node.children[0], values) < Eval(*node.children[1], values) ? 1 : 0;
    case Node::LessEqual: return Eval(*node.children[0], values) <= Eval(*node.children[1], values) ? 1 : 0;
    case Node::Greater: return Eval(*node.children[0], values) > Eval(*node.children[1], values) ? 1 : 0;
    case Node::GreaterEqual: return Eval(*node.children[0], values) >= Eval(*node.children[1], values) ? 1 : 0;
    case Node::Equal: return Eval(*node.children[0], values) == Eval(*node.children[1], values) ? 1 : 0;
    case Node::NotEqual: return Eval(*node.children[0], values) != Eval(*node.children[1], values) ? 1 : 0;
    case Node::Call: {
      if (node.function == Function::If) {
        // Only the branch taken is evaluated, so the other may divide by zero where it is not used.
        return Eval(*node.children[Eval(*node.children[0], values) != 0 ? 1 : 2], values);
      }
      double a = Eval(*node.children[0], values);
      double b = node.children.size() > 1 ? Eval(*node.children[1], values) : 0.0;
      return Call(node.function, a, b);
    }
  }
  return std::nan("");
}

}  // namespace

// These members are defaulted here rather than in the header. Destroying or moving the unique_ptr
// root needs Node to be a complete type, and it is complete only in this file.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;

bool Expression::Parse(std::string_view text, std::string* error) {
  // Flags are gathered in a local array and copied only on success. A failed parse therefore
  // leaves the previous tree and its flags untouched.
  bool uses[kVariableCount] = {};
  Parser parser(text, uses);
  auto root = parser.Parse(error);
  if (!root) return false;
  root_ = std::move(root);
  for (int v = 0; v < kVariableCount; ++v) uses_[v] = uses[v];
  return true;
}

bool Expression::Uses(Variable variable) const { return uses_[variable]; }

double Expression::Evaluate(const double (&values)[kVariableCount]) const {
  // With no tree the result is NaN. values is indexed by Expression::Variable, and variables the
  // text does not use are never read.
  return root_ ? Eval(*root_, values) : std::nan("");
}

}  // namespace zarnik::grid
