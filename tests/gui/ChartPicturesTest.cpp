// Pictures of the profile windows and the station map written to PNG, SVG and PDF files at a
// chosen size, the units on the charts' axes, and the depth scale of a window that shows every
// measured variable.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "ProfileWindowFixture.h"
#include "chart/Chart.h"
#include "gui/PictureExport.h"
#include "gui/PictureExportDialog.h"
#include "gui/SchemeForm.h"
#include "gui/XYscatterForm.h"
#include "model/ZarnikContext.h"
#include "profiles/StationColours.h"

namespace zarnik::testing {
namespace {

class ChartPicturesTest : public ProfileWindowTest {
 protected:
  TProfileForm& OpenProfile(int code) {
    Context().ProgramState.FVarCode = static_cast<std::uint8_t>(code);
    Context().ProgramState.FAddVarIndex = 0;
    frame->OpenProfileWindow();
    QApplication::processEvents();
    return NewestProfile();
  }
  // The share of pixels that are not white: a picture with nothing drawn has none.
  static double InkShare(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    long long ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) ink += (line[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
  }
  // Pixels of the dark run where a row, read from the right, first meets a line.
  static int DarkRunFromRight(const QImage& image, int y) {
    int x = image.width() - 1;
    while (x >= 0 && qGray(image.pixel(x, y)) > 128) --x;
    int run = 0;
    while (x >= 0 && qGray(image.pixel(x, y)) <= 128) --x, ++run;
    return run;
  }
  static QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  void SaveShot(const QString& path) {
    if (const char* shots = std::getenv("ZARNIK_SHOTS"))
      QFile::copy(path, QString(shots) + "/" + QFileInfo(path).fileName());
  }
};

TEST_F(ChartPicturesTest, PngOfEveryKindOfWindowHasTheAskedPixelsAndResolution) {
  StartOnDemo();
  TProfileForm& profile = OpenProfile(0);
  TProfileForm& ts = OpenProfile(7);
  QWidget* map = frame->SchemeForm();
  struct Case {
    const char* file;
    QWidget* window;
    QSize pixels;
    double dpi;
  };
  const Case cases[] = {
      {"profile.png", &profile, {1200, 1500}, 300},
      {"profile-small.png", &profile, {240, 180}, 96},
      {"ts.png", &ts, {1600, 1200}, 200},
      {"map.png", map, {2000, 1400}, 250},
      {"map-square.png", map, {700, 700}, 96},  // other proportions than the window's
  };
  for (const Case& c : cases) {
    const QString path = QString::fromStdString(Path(c.file));
    QString error;
    ASSERT_TRUE(frame->ExportWindowPicture(c.window, path, {TPictureFormat::Png, c.pixels, c.dpi}, &error))
        << c.file << " " << error.toStdString();
    const QImage image(path);
    ASSERT_FALSE(image.isNull()) << c.file;
    EXPECT_EQ(image.size(), c.pixels) << c.file;
    EXPECT_NEAR(image.dotsPerMeterX(), c.dpi / 0.0254, 1) << c.file;
    EXPECT_GT(InkShare(image), 0.01) << c.file;
    SaveShot(path);
  }
}

TEST_F(ChartPicturesTest, PictureIsDrawnAnewNotAScaledCopyOfTheScreen) {
  StartOnDemo();
  TProfileForm& profile = OpenProfile(0);
  profile.resize(400, 500);
  QApplication::processEvents();
  const QImage screen = profile.Chart()->RenderToImage();
  // Three times the window at the screen's resolution: a copy of the screen stretched to this
  // size would draw the plot's frame three pixels wide; drawn anew it stays one or two.
  const QSize pixels = screen.size() * 3;
  const QString path = QString::fromStdString(Path("anew.png"));
  QString error;
  ASSERT_TRUE(frame->ExportWindowPicture(&profile, path, {TPictureFormat::Png, pixels, 96}, &error)) << error.toStdString();
  const QImage image(path);
  ASSERT_EQ(image.size(), pixels);
  const int row = image.height() * 3 / 4;
  const int onScreen = DarkRunFromRight(screen, screen.height() * 3 / 4);
  const int inPicture = DarkRunFromRight(image, row);
  EXPECT_GE(onScreen, 1);
  EXPECT_GE(inPicture, 1);
  EXPECT_LE(inPicture, 2) << "the frame line of the picture is " << inPicture << " pixels wide";
}

// The cross-reference table of a PDF: every object it lists starts where it says.
void ExpectPdfStructure(const QByteArray& pdf, const char* name) {
  ASSERT_TRUE(pdf.startsWith("%PDF-1.")) << name;
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF")) << name;
  const qsizetype start = pdf.lastIndexOf("startxref");
  ASSERT_GE(start, 0) << name;
  const qsizetype table = pdf.mid(start + 9).trimmed().split('\n').front().trimmed().toLongLong();
  ASSERT_TRUE(pdf.mid(table, 4) == "xref") << name;
  const QList<QByteArray> lines = pdf.mid(table).split('\n');
  ASSERT_GE(lines.size(), 3) << name;
  const QList<QByteArray> header = lines[1].trimmed().split(' ');
  ASSERT_EQ(header.size(), 2) << name;
  const int first = header[0].toInt();
  const int count = header[1].toInt();
  ASSERT_GT(count, 3) << name;
  int checked = 0;
  for (int i = 0; i < count && 2 + i < lines.size(); ++i) {
    const QList<QByteArray> entry = lines[2 + i].trimmed().split(' ');
    if (entry.size() != 3 || entry[2] != "n") continue;
    const qsizetype offset = entry[0].toLongLong();
    EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(first + i) + " 0 obj")) << name << " object " << first + i;
    ++checked;
  }
  EXPECT_GT(checked, 3) << name;
}

TEST_F(ChartPicturesTest, SvgAndPdfHaveThePaperSizeAndReadBack) {
  StartOnDemo();
  TProfileForm& profile = OpenProfile(0);
  QWidget* map = frame->SchemeForm();
  // 160 x 120 mm at 254 dpi: 1600 x 1200 pixels.
  const TPictureRequest svg{TPictureFormat::Svg, {1600, 1200}, 254};
  const TPictureRequest pdf{TPictureFormat::Pdf, {1600, 1200}, 254};
  for (QWidget* window : {static_cast<QWidget*>(&profile), map}) {
    const QString stem = QString::fromStdString(Path(window == map ? "map" : "profile"));
    QString error;
    ASSERT_TRUE(frame->ExportWindowPicture(window, stem + ".svg", svg, &error)) << error.toStdString();
    const QByteArray svgText = ReadAll(stem + ".svg");
    const auto width = QRegularExpression("width=\"([0-9.]+)mm\"").match(QString::fromUtf8(svgText));
    const auto height = QRegularExpression("height=\"([0-9.]+)mm\"").match(QString::fromUtf8(svgText));
    ASSERT_TRUE(width.hasMatch() && height.hasMatch()) << svgText.left(400).toStdString();
    EXPECT_NEAR(width.captured(1).toDouble(), 160, 0.5);
    EXPECT_NEAR(height.captured(1).toDouble(), 120, 0.5);
    QSvgRenderer renderer(stem + ".svg");
    ASSERT_TRUE(renderer.isValid()) << stem.toStdString();
    QImage rendered(800, 600, QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
      QPainter painter(&rendered);
      renderer.render(&painter);
    }
    EXPECT_GT(InkShare(rendered), 0.01) << stem.toStdString();
    if (const char* shots = std::getenv("ZARNIK_SHOTS")) rendered.save(QString(shots) + "/" + QFileInfo(stem).fileName() + "-svg.png");

    ASSERT_TRUE(frame->ExportWindowPicture(window, stem + ".pdf", pdf, &error)) << error.toStdString();
    const QByteArray pdfBytes = ReadAll(stem + ".pdf");
    ExpectPdfStructure(pdfBytes, window == map ? "map" : "profile");
    // 160 x 120 mm are 453.5 x 340.2 points.
    const QRegularExpression mediaBox("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
    const auto match = mediaBox.match(QString::fromLatin1(pdfBytes));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 160 / 25.4 * 72, 1);
    EXPECT_NEAR(match.captured(2).toDouble(), 120 / 25.4 * 72, 1);
    SaveShot(stem + ".svg");
    SaveShot(stem + ".pdf");
  }
}

TEST_F(ChartPicturesTest, UnusableRequestsAndUnwritablePlacesLeaveNoFile) {
  StartOnDemo();
  TProfileForm& profile = OpenProfile(0);
  struct Case {
    const char* file;
    TPictureRequest request;
  };
  const Case cases[] = {
      {"tiny.png", {TPictureFormat::Png, {4, 4}, 96}},
      {"huge.png", {TPictureFormat::Png, {20000, 20000}, 96}},
      {"coarse.pdf", {TPictureFormat::Pdf, {800, 600}, 5}},
      {"no-such-folder/picture.svg", {TPictureFormat::Svg, {800, 600}, 96}},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_FALSE(frame->ExportWindowPicture(&profile, QString::fromStdString(Path(c.file)), c.request, &error)) << c.file;
    EXPECT_FALSE(error.isEmpty()) << c.file;
    EXPECT_FALSE(Exists(c.file)) << c.file;
  }
}

TEST_F(ChartPicturesTest, FileMenuCommandAsksSizeInMillimetresAndWritesTheActiveWindow) {
  StartOnDemo();
  TProfileForm& profile = OpenProfile(1);
  frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(profile.parentWidget()));
  onModal = [](QDialog& dialog) {
    auto* picture = dynamic_cast<TPictureExportDialog*>(&dialog);
    ASSERT_NE(picture, nullptr);
    picture->FormatBox()->setCurrentIndex(0);
    picture->UnitBox()->setCurrentIndex(1);
    picture->DpiBox()->setValue(254);
    picture->WidthBox()->setValue(100);
    picture->HeightBox()->setValue(80);
    dialog.accept();
  };
  dialogs.answers.push_back(Path("salinity.png"));
  ASSERT_TRUE(frame->Item("ExportPictureItem")->isEnabled());
  frame->Item("ExportPictureItem")->trigger();
  EXPECT_TRUE(port.messages.empty());
  const QImage image(QString::fromStdString(Path("salinity.png")));
  EXPECT_EQ(image.size(), QSize(1000, 800));
  EXPECT_GT(InkShare(image), 0.01);
}

TEST_F(ChartPicturesTest, AxesOfProfileAndDiagramWindowsCarryTheirUnits) {
  StartOnDemo();
  struct Case {
    int code;
    bool russian;
    const char* top;   // the first variable's axis (bottom axis for diagrams)
    const char* left;
  };
  const Case cases[] = {
      {0, false, "Temperature (°C)", "Depth,m"},
      {0, true, "Температура (°C)", "Глубина,м"},
      {1, false, "Salinity (PSS-78)", "Depth,m"},
      {6, false, "Sound speed (m/s)", "Depth,m"},
      {9, false, "Temperature vert.grad. (°C/m, positive: increasing with depth)", "Depth,m"},
      {25, false, "Brunt-Vaisala frequency (cph)", "Depth,m"},
      {7, false, "Salinity (PSS-78)", "Temperature (°C)"},
      {8, true, "Соленость (PSS-78)", "Потенц. температура (°C)"},
  };
  for (const Case& c : cases) {
    Context().ProgramState.RussianUse = c.russian;
    TProfileForm& form = OpenProfile(c.code);
    const TChart& chart = *form.Chart();
    const bool diagram = c.code == 7 || c.code == 8;
    EXPECT_EQ((diagram ? chart.BottomAxis() : chart.TopAxis()).Title().toStdString(), c.top) << c.code;
    EXPECT_EQ(chart.LeftAxis().Title().toStdString(), c.left) << c.code;
  }
}

TEST_F(ChartPicturesTest, AllMeasuredVariablesKeepTheDepthScaleOfTheStation) {
  StartOnDemo();
  frame->CategoryItemClick(vmHydroChem);
  TProfileForm& form = OpenProfile(46);
  auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->resize(520, 640);
  QApplication::processEvents();
  TChart& chart = *form.Chart();
  chart.EnsureLayout();
  // Station 3 was measured from 8.3 m to its deepest level; the chemistry category lists 13
  // parameters, several of them never measured there.
  double shallowest = 1e9, deepest = -1e9;
  for (int s = 0; s < chart.SeriesCount(); ++s)
    for (int i = 0; i < chart.Series(s)->Count(); ++i) {
      shallowest = std::min(shallowest, chart.Series(s)->YValue(i));
      deepest = std::max(deepest, chart.Series(s)->YValue(i));
    }
  ASSERT_DOUBLE_EQ(shallowest, 8.3);
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), shallowest);
  EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), deepest);
  const QRectF plot = chart.PlotRect();
  const double top = chart.LeftAxis().CalcPosValue(shallowest);
  const double bottom = chart.LeftAxis().CalcPosValue(deepest);
  EXPECT_GE(top, plot.top() - 0.5);
  EXPECT_LE(bottom, plot.bottom() + 0.5);
  EXPECT_GE(bottom - top, plot.height() / 2) << "the profiles get " << bottom - top << " of " << plot.height() << " pixels";
  // Every variable with values at the station has its axis, inside the plot; the others none.
  for (int k = 0; k < chart.ExtraAxisCount(); ++k) {
    const TChartAxis* axis = chart.ExtraAxis(k);
    bool hasData = false;
    for (int s = 0; s < chart.SeriesCount(); ++s)
      hasData = hasData || (chart.Series(s)->HorizontalAxis() == axis && chart.Series(s)->Count() > 0);
    EXPECT_EQ(axis->Shown(), hasData) << axis->Title().toStdString();
    if (axis->Shown()) {
      EXPECT_GE(axis->LinePosition(), bottom) << axis->Title().toStdString();
    }
  }
  if (const char* shots = std::getenv("ZARNIK_SHOTS"))
    chart.RenderToImage().save(QString(shots) + "/all-measured.png");
}

TEST_F(ChartPicturesTest, AllProfilesTellTheStationsApartByOrderOrByDate) {
  StartOnDemo();
  TProfileForm& form = OpenProfile(0);
  form.ToolButton("AllToolButton")->click();
  const TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 3);
  auto colour = [](double position) {
    const TColor c = StationRampColor(position);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
  };
  // By order: the first, middle and last of three stations.
  EXPECT_EQ(chart.Series(0)->Color(), colour(0));
  EXPECT_EQ(chart.Series(1)->Color(), colour(0.5));
  EXPECT_EQ(chart.Series(2)->Color(), colour(1));
  EXPECT_NE(chart.Series(0)->Color(), chart.Series(1)->Color());
  EXPECT_TRUE(form.StationLegendShown());
  EXPECT_EQ(form.StationLegendText(), "St. 3 - St. 6");

  // By date: station 4 was taken 1 h 51 min after station 3, station 6 5 h 57 min after it.
  form.SetColourByDate(true);
  const auto& casts = Context().CastSet.Casts;
  const double middle = (casts[1].DateTime - casts[0].DateTime) / (casts[2].DateTime - casts[0].DateTime);
  EXPECT_NEAR(middle, 111.0 / 357.0, 1e-6);
  EXPECT_EQ(chart.Series(0)->Color(), colour(0));
  EXPECT_EQ(chart.Series(1)->Color(), colour(middle));
  EXPECT_EQ(chart.Series(2)->Color(), colour(1));
  EXPECT_TRUE(form.StationLegendText().contains("1993")) << form.StationLegendText().toStdString();

  // One station again: its own colour, no legend.
  form.ToolButton("ForwardToolButton")->click();
  EXPECT_FALSE(form.StationLegendShown());
  if (const char* shots = std::getenv("ZARNIK_SHOTS")) {
    form.SetColourByDate(false);
    form.ToolButton("AllToolButton")->click();
    form.Chart()->RenderToImage().save(QString(shots) + "/all-profiles.png");
  }
}

TEST_F(ChartPicturesTest, XYPointsColouredByAThirdVariableWithItsColourBar) {
  StartOnDemo();
  frame->CategoryItemClick(vmHydroChem);
  TXYscatterForm dialog(Context(), [this] { frame->OpenProfileWindow(); });
  dialog.XscatterComboBox->setCurrentIndex(dialog.XscatterComboBox->findText("PO4"));
  dialog.YscatterComboBox->setCurrentIndex(dialog.YscatterComboBox->findText("NO2_NO3"));
  dialog.ZscatterComboBox->setCurrentIndex(dialog.ZscatterComboBox->findText("O2"));
  ASSERT_TRUE(dialog.ApplyButtonClick());
  EXPECT_EQ(dialog.ColourVariable(), (std::pair<int, int>{43, 0}));
  TProfileForm& form = NewestProfile();
  form.SetColourVariable(dialog.ColourVariable().first, dialog.ColourVariable().second);
  const TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 1);
  const TLineSeries& series = *chart.Series(0);
  // Station 3: oxygen 253.0, 215.3, 193.2, 204.1, 208.1 at the five levels where phosphate and
  // nitrite with nitrate were measured.
  const double oxygen[] = {253.0, 215.3, 193.2, 204.1, 208.1};
  ASSERT_EQ(series.Count(), 5);
  ASSERT_EQ(series.PointColors().size(), 5u);
  EXPECT_DOUBLE_EQ(form.ColourRange().Minimum, 193.2);
  EXPECT_DOUBLE_EQ(form.ColourRange().Maximum, 253.0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(form.ColourValues(&series)[i], oxygen[i]) << i;
    const TColor expected = StationRampColor((oxygen[i] - 193.2) / (253.0 - 193.2));
    EXPECT_EQ(series.PointColors()[i], QColor(RedOf(expected), GreenOf(expected), BlueOf(expected))) << i;
  }
  EXPECT_TRUE(series.SymbolVisible());
  // The colour bar at the plot's top right shows the middle of the ramp, which no point has.
  form.resize(560, 620);
  const QImage image = form.Chart()->RenderToImage();
  auto found = [&image](TColor wanted) {
    const QColor c(RedOf(wanted), GreenOf(wanted), BlueOf(wanted));
    for (int y = 0; y < image.height(); ++y)
      for (int x = image.width() / 2; x < image.width(); ++x)
        if (std::abs(qRed(image.pixel(x, y)) - c.red()) + std::abs(qGreen(image.pixel(x, y)) - c.green()) +
                std::abs(qBlue(image.pixel(x, y)) - c.blue()) < 15)
          return true;
    return false;
  };
  EXPECT_TRUE(found(StationRampColor(0.5)));
  if (const char* shots = std::getenv("ZARNIK_SHOTS")) image.save(QString(shots) + "/xy-coloured.png");

  // No colour variable: the points take the series' own colour again.
  form.SetColourVariable(-1, 0);
  EXPECT_TRUE(form.Chart()->Series(0)->PointColors().empty());
}

}  // namespace
}  // namespace zarnik::testing
