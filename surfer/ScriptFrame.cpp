#include "surfer/ScriptFrame.h"

#include "common/NumberFormat.h"
#include "common/TextCodec.h"
#include "surfer/WorkFiles.h"

namespace zarnik {

std::string BasicString(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    if (c == '"') {
      literal += "\"\"";
    } else if (c == '\r' || c == '\n') {
      literal += ' ';
    } else {
      literal += c;
    }
  }
  literal += '"';
  return literal;
}

void WriteScriptHead(TextFileWriter& script, const std::vector<std::string>& objects) {
  script.Line("Sub Main");
  script.Line("Dim SurferApp As Object");
  script.Line("Dim Doc As Object");
  script.Line("Dim Plotwindow As Object");
  for (const auto& object : objects) script.Line("Dim " + object + " As Object");
  script.Line("Dim InFile As String");
  script.Line("Dim OutFile As String");
  script.Line("Dim retValue As Boolean");
  script.Line("Set SurferApp = CreateObject(\"Surfer.Application\")");
}

std::string InFileLine(const TSurferState& surfer) { return "InFile = " + BasicString(WorkDatPath(surfer)); }

void WriteApplicationSetup(TextFileWriter& script) {
  script.Line("SurferApp.PageUnits = srfUnitsCentimeter");
  script.Line("SurferApp.WindowState = srfWindowStateMaximized");
  script.Line("SurferApp.Visible = true");
}

void WritePageBlock(TextFileWriter& script) {
  script.Line("Set Doc = SurferApp.Documents.Add(srfDocPlot)");
  script.Line("Doc.PageSetup.Orientation = srfPortrait");
  script.Line("Doc.PageSetup.Height = 29.7");
  script.Line("Doc.PageSetup.Width = 21");
  script.Line("Doc.DefaultLine.Width = 0.01");
  script.Line("Doc.ShowObjectManager = True");
  script.Line("Set Plotwindow = Doc.Windows(1)");
  script.Line("Plotwindow.AutoRedraw = False");
}

void WriteTitleBlock(TextFileWriter& script, double fontDpi, const std::string& title) {
  script.Line("Set Text = Doc.Shapes.AddText(11,14-Round(MapFrame.yLength/2)-" + FormatGeneral(fontDpi * 1.5 / 96) + "," +
              BasicString(title) + ")");
  script.Line("Text.Font.Size = 12");
  script.Line("Text.Font.Face = \"Times New Roman Cyr\"");
  script.Line("Set FontFormat = Text.Font");
  script.Line("FontFormat.HAlign = srfTACenter");
}

void WriteRedraw(TextFileWriter& script) {
  script.Line("Plotwindow.AutoRedraw = True");
  script.Line("Plotwindow.Zoom(srfZoomFitToWindow)");
}

namespace {
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool IsNonFiniteWord(std::string_view word) {
  const auto same = [word](std::string_view spelling) {
    if (word.size() != spelling.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if ((word[i] | 0x20) != spelling[i]) return false;
    return true;
  };
  return same("inf") || same("nan") || same("infinity");
}

// The name a number at `position` of the line is assigned to ("AnisotropyRatio:=INF",
// "ColorScale.Left = NAN"); empty when it is an argument by position.
std::string AssignedName(std::string_view line, size_t position) {
  size_t i = position;
  while (i > 0 && (line[i - 1] == ' ' || line[i - 1] == '-' || line[i - 1] == '+')) --i;
  if (i == 0 || line[i - 1] != '=') return {};
  --i;
  if (i > 0 && line[i - 1] == ':') --i;
  while (i > 0 && line[i - 1] == ' ') --i;
  size_t end = i;
  while (i > 0 && IsNameCharacter(line[i - 1])) --i;
  return std::string(line.substr(i, end - i));
}
}  // namespace

std::string ScriptNonFiniteNumber(std::string_view text, bool russian) {
  size_t lineNumber = 0;
  for (const std::string& line : SplitLines(text)) {
    ++lineNumber;
    bool literal = false;
    size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '"') {
        literal = !literal;
        ++i;
        continue;
      }
      if (literal || !IsNameCharacter(line[i])) {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < line.size() && IsNameCharacter(line[i])) ++i;
      const std::string_view word = std::string_view(line).substr(start, i - start);
      if (!IsNonFiniteWord(word)) continue;
      const std::string name = AssignedName(line, start);
      const std::string where = name.empty() ? (russian ? "число в строке " : "a number in line ") +
                                                   FormatInteger(static_cast<long long>(lineNumber)) + " (" + line + ")"
                                             : name;
      return russian ? "Сценарий не записан: " + where + " не является конечным числом (" + std::string(word) + ")"
                     : "The script was not written: " + where + " is not a finite number (" + std::string(word) + ")";
    }
  }
  return {};
}

bool WriteScript(TFileSetReplacement& workFiles, const std::string& path, std::string_view text, bool russian,
                 std::string* error) {
  if (std::string problem = ScriptNonFiniteNumber(text, russian); !problem.empty()) {
    if (error) *error = std::move(problem);
    return false;
  }
  std::string bytes = Utf8ToCp1251(text);
  if (IsValidUtf8(text) && Cp1251ToUtf8(bytes) != text) bytes = "\xEF\xBB\xBF" + std::string(text);
  return workFiles.Write(path, bytes, error);
}

}  // namespace zarnik
