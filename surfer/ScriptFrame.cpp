#include "surfer/ScriptFrame.h"

#include "common/NumberFormat.h"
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

}  // namespace zarnik
