#include <gtest/gtest.h>

#include <map>

#include "scripter/ScriptInterpreter.h"

namespace zarnik::scripter {
namespace {

// An object that remembers what the script did to it; "Child" gives a nested object,
// "Fail" a fatal error, "Item(n)" a numbered child.
class RecordingObject : public ScriptObject {
 public:
  std::string TypeName() const override { return "Recorder"; }
  Value Member(const std::string& name, const std::vector<Argument>& arguments, bool) override {
    if (name == "child") {
      if (!child) child = std::make_shared<RecordingObject>();
      return Value::Object(child);
    }
    if (name == "item") {
      std::string key = "item" + arguments.at(0).value.ToText();
      if (!items[key]) items[key] = std::make_shared<RecordingObject>();
      return Value::Object(items[key]);
    }
    if (name == "fail") throw ScriptError{"broken input file", true};
    if (properties.count(name) && arguments.empty()) return properties[name];
    if (name == "unknownthing") Unknown(name);
    std::string call = name + "(";
    for (const Argument& argument : arguments) {
      call += (argument.name.empty() ? "" : argument.name + ":=") + argument.value.ToText() + ";";
    }
    calls.push_back(call + ")");
    return Value::Boolean(true);
  }
  void SetMember(const std::string& name, const Value& value) override {
    if (name == "readonly") Unknown(name);
    properties[name] = value;
  }

  std::map<std::string, Value> properties;
  std::vector<std::string> calls;
  std::shared_ptr<RecordingObject> child;
  std::map<std::string, std::shared_ptr<RecordingObject>> items;
};

class RecordingHost : public ScriptHost {
 public:
  Value CreateObject(const std::string& progId) override {
    if (progId != "Test.Recorder") throw ScriptError{"cannot create " + progId, true};
    return Value::Object(root);
  }
  std::optional<Value> Constant(const std::string& lowerName) const override {
    if (lowerName == "srfseven") return Value::Number(7);
    return std::nullopt;
  }
  std::shared_ptr<RecordingObject> root = std::make_shared<RecordingObject>();
};

struct ExpressionCase {
  const char* expression;
  const char* expected;  // the value as text
};

class ExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTest, EvaluatesLikeTheScriptLanguage) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  interpreter.Execute("Set R = CreateObject(\"Test.Recorder\")");
  interpreter.Execute("R.yLength = 13.0540728933228");
  interpreter.Execute("R.Odd = 9");
  EXPECT_EQ(interpreter.Evaluate(GetParam().expression).ToText(), GetParam().expected) << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionTest,
    ::testing::Values(ExpressionCase{"1+2*3", "7"}, ExpressionCase{"(1+2)*3", "9"}, ExpressionCase{"7/2", "3.5"},
                      ExpressionCase{"7\\2", "3"}, ExpressionCase{"-2^2", "-4"}, ExpressionCase{"2^3^2", "64"},
                      ExpressionCase{"14-Round(R.yLength/2)-1.5", "5.5"},
                      // Halves go to the even neighbour, as the language rounds.
                      ExpressionCase{"14-Round(R.Odd/2)-1.5", "8.5"}, ExpressionCase{"Round(3.5)", "4"},
                      ExpressionCase{"15+Round(R.yLength/2)+0.25", "22.25"},
                      ExpressionCase{"\"a\" & 1 & \"b\"", "a1b"}, ExpressionCase{"\"x\" + \"y\"", "xy"},
                      ExpressionCase{"\"He said \"\"hi\"\"\"", "He said \"hi\""}, ExpressionCase{"True", "True"},
                      ExpressionCase{"True + 0", "-1"}, ExpressionCase{"srfSeven * 2", "14"},
                      ExpressionCase{"1E-6 * 1000000", "1"}, ExpressionCase{".5 + 1", "1.5"}));

TEST(InterpreterTest, StatementsReachTheObjectsWithTheirArguments) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  std::vector<std::string> script = {
      "Sub Main",
      "Dim App As Object",
      "Dim retValue As Boolean",
      "Set App = CreateObject(\"Test.Recorder\")",
      "OutFile = \"Working.grd\"  ' undeclared, as the generated scripts do",
      "retValue = App.GridData(DataFile:=\"a.dat\", Algorithm:=srfSeven,Zcol:=3, NumRows:=2*4)",
      "App.Child.Title = \"Широта\"",
      "App.Item(3).Size = 10",
      "App.Levels \"RedGreen.lvl\", 2",
      "App.Zoom(1)",
      "App.SelectAll",
      "App.Visible = true",
      "App.Note = \"first \" & _",
      "  \"second\"",
      "End Sub",
  };
  ASSERT_TRUE(interpreter.Run(script));
  EXPECT_TRUE(interpreter.Messages().empty());
  const RecordingObject& app = *host.root;
  EXPECT_EQ(app.calls, (std::vector<std::string>{"griddata(datafile:=a.dat;algorithm:=7;zcol:=3;numrows:=8;)",
                                                   "levels(RedGreen.lvl;2;)", "zoom(1;)", "selectall()"}));
  EXPECT_EQ(app.child->properties.at("title").ToText(), "Широта");
  EXPECT_EQ(app.items.at("item3")->properties.at("size").ToNumber(), 10);
  EXPECT_EQ(app.properties.at("visible").ToNumber(), -1);
  EXPECT_EQ(app.properties.at("note").ToText(), "first second");
  EXPECT_EQ(interpreter.Variable("OutFile")->ToText(), "Working.grd");
  EXPECT_TRUE(interpreter.Variable("retValue")->ToBool());
}

TEST(InterpreterTest, UnknownStatementsAreReportedWithTheirLineAndTheRunGoesOn) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  std::vector<std::string> script = {
      "Option Explicit",                      // 1
      "Sub Main",                             // 2
      "Set App = CreateObject(\"Test.Recorder\")",
      "App.Anything = 1",                     // 4: the recorder takes any property
      "App.ReadOnly = 2",                     // 5
      "Foo.Bar = 3",                          // 6: no such variable
      "App.Size = srfNoSuchConstant",         // 7
      "App.Size = (1 + ",                     // 8: broken expression
      "Frobnicate",                           // 9: a bare word is no statement
      "App.Size = 12",                        // 10: still executed
      "Set App.Child = 5",                    // 11: Set needs an object
      "App.Size = " + std::string(100000, '(') + "1" + std::string(100000, ')'),  // 12: absurd nesting
      "App.Size = " + std::string(100000, '-') + "1",  // 13: as many signs
      "App.Size = Round(Round(Round(2.5)))",  // 14: ordinary nesting is fine
      "End Sub",
  };
  ASSERT_TRUE(interpreter.Run(script));
  std::vector<int> lines;
  for (const ScriptMessage& message : interpreter.Messages()) {
    lines.push_back(message.line);
    EXPECT_FALSE(message.fatal);
    EXPECT_FALSE(message.statement.empty());
  }
  EXPECT_EQ(lines, (std::vector<int>{5, 6, 7, 8, 9, 11, 12, 13}));
  EXPECT_EQ(host.root->properties.at("size").ToNumber(), 2);
  EXPECT_EQ(interpreter.Messages()[0].Format("zarnik5.bas").rfind("zarnik5.bas, line 5: ", 0), 0u);
  EXPECT_NE(interpreter.Messages()[2].text.find("srfNoSuchConstant"), std::string::npos);
}

TEST(InterpreterTest, UnknownMemberWithoutAssignmentIsReported) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  ASSERT_TRUE(interpreter.Run({"Sub Main", "Set App = CreateObject(\"Test.Recorder\")", "x = App.UnknownThing",
                               "End Sub"}));
  ASSERT_EQ(interpreter.Messages().size(), 1u);
  EXPECT_EQ(interpreter.Messages()[0].line, 3);
  EXPECT_NE(interpreter.Messages()[0].text.find("unknownthing"), std::string::npos);
}

TEST(InterpreterTest, FatalErrorStopsTheRun) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  EXPECT_FALSE(interpreter.Run({"Sub Main", "Set App = CreateObject(\"Test.Recorder\")", "App.Fail",
                                "App.Size = 1", "End Sub"}));
  ASSERT_EQ(interpreter.Messages().size(), 1u);
  EXPECT_TRUE(interpreter.Messages()[0].fatal);
  EXPECT_EQ(interpreter.Messages()[0].line, 3);
  EXPECT_EQ(host.root->properties.count("size"), 0u);
}

TEST(InterpreterTest, ScriptWithoutSubMainIsRefusedAndOutsideLinesAreReported) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  EXPECT_FALSE(interpreter.Run({"x = 1"}));
  ASSERT_EQ(interpreter.Messages().size(), 2u);
  EXPECT_EQ(interpreter.Messages()[0].line, 1);
  EXPECT_TRUE(interpreter.Messages()[1].fatal);
}

TEST(InterpreterTest, LinesAfterEndSubAreNotExecuted) {
  RecordingHost host;
  ScriptInterpreter interpreter(host);
  EXPECT_TRUE(interpreter.Run({"Sub Main", "x = 1", "End Sub", "x = 2"}));
  EXPECT_EQ(interpreter.Variable("x")->ToNumber(), 1);
}

}  // namespace
}  // namespace zarnik::scripter
