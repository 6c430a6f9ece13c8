#include "ScriptRun.h"

#include <algorithm>

#include "common/NumberFormat.h"
#include "common/TextFile.h"
#include "plot/FieldGrid.h"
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

std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A field layer that would show nothing (every node blank, or contour levels that all miss
// the grid's values) is reported: an empty picture must not pass for a map.
void ReportEmptyLayers(const plot::Page& page, std::vector<ScriptMessage>& messages) {
  for (const plot::PageShape& shape : page.shapes) {
    if (!shape.frame || !shape.frame->visible) continue;
    for (const auto& layer : shape.frame->layers) {
      if (!layer->visible) continue;
      const bool contour = layer->kind == plot::LayerKind::Contour;
      if (!contour && layer->kind != plot::LayerKind::Image) continue;
      const plot::FieldGrid& grid = contour ? layer->contour.grid : layer->image.grid;
      const std::string name = FileName(contour ? layer->contour.sourceFile : layer->image.sourceFile);
      const std::string what = (contour ? "the contour map of " : "the image map of ") + name;
      double low = 0, high = 0;
      if (!plot::GridValueRange(grid, low, high)) {
        messages.push_back({0, "", what + " draws nothing: every node of the grid is blank", false});
        continue;
      }
      if (!contour || layer->contour.levels.empty()) continue;
      const auto& levels = layer->contour.levels;
      bool meets = false;
      double first = levels.front().value, last = first;
      for (const auto& level : levels) {
        meets = meets || (level.value >= low && level.value <= high);
        first = std::min(first, level.value);
        last = std::max(last, level.value);
      }
      if (!meets) {
        messages.push_back({0, "", what + " draws nothing: its values " + FormatGeneral(low) + ".." + FormatGeneral(high) +
                                       " lie outside its levels " + FormatGeneral(first) + ".." + FormatGeneral(last),
                            false});
      }
    }
  }
}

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
  if (!result.stopped && result.page) ReportEmptyLayers(*result.page, result.messages);
  result.windowMaximized = context->windowMaximized;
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
