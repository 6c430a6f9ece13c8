#include "ScriptRun.h"

#include "common/TextFile.h"
#include "scripter/RunContext.h"
#include "scripter/SurferApplication.h"
#include "scripter/SurferConstants.h"

namespace zarnik::scripter {

namespace {

class SurferHost : public ScriptHost {
 public:
  explicit SurferHost(std::shared_ptr<RunContext> context) : context_(std::move(context)) {}
  Value CreateObject(const std::string& progId) override {
    std::string lower;
    for (char c : progId) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower != "surfer.application") throw ScriptError{"cannot create object \"" + progId + "\"", true};
    if (!application_) application_ = std::make_shared<ApplicationObject>(context_);
    return Value::Object(application_);
  }
  std::optional<Value> Constant(const std::string& lowerName) const override {
    if (auto value = SurferConstant(lowerName)) return Value::Number(*value);
    return std::nullopt;
  }

 private:
  std::shared_ptr<RunContext> context_;
  std::shared_ptr<ScriptObject> application_;
};

}  // namespace

int ScriptRunResult::ExitCode() const {
  if (stopped) return 2;
  return messages.empty() ? 0 : 1;
}

ScriptRunResult RunScriptLines(const std::vector<std::string>& lines, const std::string& workDirectory) {
  auto context = std::make_shared<RunContext>();
  context->workDirectory = workDirectory;
  SurferHost host(context);
  ScriptInterpreter interpreter(host);
  ScriptRunResult result;
  result.stopped = !interpreter.Run(lines);
  result.messages = interpreter.Messages();
  result.page = context->page;
  return result;
}

ScriptRunResult RunScriptFile(const std::string& scriptPath, const std::string& workDirectory) {
  std::vector<std::string> lines;
  std::string error;
  if (!ReadTextLines(scriptPath, lines, &error)) {
    ScriptRunResult result;
    result.stopped = true;
    result.messages.push_back({0, "", error.empty() ? "cannot read the script" : error, true});
    return result;
  }
  return RunScriptLines(lines, workDirectory);
}

}  // namespace zarnik::scripter
