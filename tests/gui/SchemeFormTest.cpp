#include <gtest/gtest.h>

#include <QLabel>
#include <QWheelEvent>
#include <fstream>

#include "SchemeFormFixture.h"
#include "common/TextFile.h"
#include "model/CastCaption.h"
#include "stationmap/SchemeView.h"

namespace zarnik {
namespace {

QColor Pixel(const QImage& image, QPoint p) { return image.pixelColor(p); }

TEST(SchemeFormTest, RightClickMarksAndMakesCurrentSecondClickUnmarks) {
  SchemeFormFixture f;
  QSignalSpy current(f.form.get(), &TSchemeForm::CurrentStationChanged);
  QSignalSpy marks(f.form.get(), &TSchemeForm::MarksChanged);
  f.Click(f.StationPixel(2), Qt::RightButton);
  const TCast& cast = f.context.CastSet.Casts[2];
  EXPECT_TRUE(cast.Marked);
  EXPECT_EQ(cast.MarkOrder, 1);
  EXPECT_EQ(f.context.CastSet.MarkedCount, 1);
  EXPECT_EQ(f.context.CurrentCastIndex, 2);
  ASSERT_EQ(current.count(), 1);
  EXPECT_EQ(current.at(0).at(0).toInt(), 2);
  EXPECT_EQ(marks.count(), 1);

  f.Click(f.StationPixel(2), Qt::RightButton);
  EXPECT_FALSE(f.context.CastSet.Casts[2].Marked);
  EXPECT_EQ(f.context.CastSet.MarkedCount, 0);

  // Left click: current, not marked; a click away from every station does nothing.
  f.Click(f.StationPixel(1), Qt::LeftButton);
  EXPECT_EQ(f.context.CurrentCastIndex, 1);
  EXPECT_FALSE(f.context.CastSet.Casts[1].Marked);
  f.Click({5, 5}, Qt::RightButton);
  EXPECT_EQ(f.context.CurrentCastIndex, 1);
  EXPECT_EQ(f.context.CastSet.MarkedCount, 0);
}

TEST(SchemeFormTest, RectanglesMarkUnmarkAndSwitchLabels) {
  SchemeFormFixture f;
  QSignalSpy status(f.form.get(), &TSchemeForm::StatusTextChanged);
  // Around stations 1 and 2, pixels (80,120) and (120,80).
  f.Drag({70, 70}, {130, 130}, Qt::RightButton);
  EXPECT_FALSE(f.context.CastSet.Casts[0].Marked);
  EXPECT_TRUE(f.context.CastSet.Casts[1].Marked);
  EXPECT_TRUE(f.context.CastSet.Casts[2].Marked);
  EXPECT_EQ(f.context.CastSet.MarkedCount, 2);
  ASSERT_GT(status.count(), 0);
  EXPECT_EQ(status.last().at(0).toString(), QString(46, ' ') + "Stations marked: 2");
  EXPECT_FALSE(f.context.ProgramState.FDragPlain);

  f.Drag({110, 70}, {130, 90}, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_FALSE(f.context.CastSet.Casts[2].Marked);
  EXPECT_EQ(f.context.CastSet.MarkedCount, 1);

  // Ctrl switches labels only while labels are shown.
  f.Drag({70, 110}, {90, 130}, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(f.context.CastSet.Casts[1].NumberShow, nsUp);
  f.context.ProgramState.FCastNumbers = true;
  f.Drag({70, 110}, {90, 130}, Qt::RightButton, Qt::ControlModifier);
  EXPECT_EQ(f.context.CastSet.Casts[1].NumberShow, nsNone);
  EXPECT_TRUE(f.context.CastSet.Casts[1].Marked);
}

TEST(SchemeFormTest, LeftDragZoomsTheViewAndUpLeftDragReturns) {
  SchemeFormFixture f;
  // 20 x 40 pixels is given the window's square aspect: 40 x 40 around the same centre.
  f.Drag({100, 100}, {120, 140}, Qt::LeftButton);
  EXPECT_EQ(f.form->MinLon(), 10);  // the limits stay
  EXPECT_NEAR(f.form->XToLon(0), 10 + 90 / 20.0, 1e-9);
  EXPECT_NEAR(f.form->XToLon(200), 10 + 130 / 20.0, 1e-9);
  EXPECT_NEAR(f.form->YToLat(0), 50 - 100 / 20.0, 1e-9);
  EXPECT_NEAR(f.form->View().FVisMaxLon, 16.5, 1e-9);

  // Marking all now takes only the stations inside the zoomed view.
  f.form->MarkAllVisible();
  EXPECT_EQ(f.context.CastSet.MarkedCount, 0);

  // Under 5 pixels: ignored.
  f.Drag({50, 50}, {53, 80}, Qt::LeftButton);
  EXPECT_NEAR(f.form->XToLon(0), 14.5, 1e-9);

  f.Drag({150, 150}, {100, 120}, Qt::LeftButton);
  EXPECT_EQ(f.form->XToLon(0), 10);
  EXPECT_EQ(f.form->YToLat(200), 40);
  f.form->MarkAllVisible();
  EXPECT_EQ(f.context.CastSet.MarkedCount, 4);
}

TEST(SchemeFormTest, AltLeftDragPans) {
  SchemeFormFixture f;
  f.Drag({100, 100}, {120, 90}, Qt::LeftButton, Qt::AltModifier);
  EXPECT_EQ(f.form->LonToX(10), 20);
  EXPECT_EQ(f.form->LatToY(50), -10);
  EXPECT_EQ(f.form->MinLon(), 10);
}

TEST(SchemeFormTest, SteppingWrapsAndMovesTheCurrentStationCircle) {
  SchemeFormFixture f;
  f.form->SelectStationByIndex(3);
  QPoint p = f.StationPixel(3);
  int d = f.context.CastSymbolSize;
  // White XOR on the white sea is black.
  EXPECT_EQ(Pixel(f.form->RenderToImage(), p + QPoint(d, 0)), QColor(Qt::black));
  f.form->StepStation(1);
  EXPECT_EQ(f.context.CurrentCastIndex, 0);
  EXPECT_EQ(f.context.CurrentCast.Lat, 42.0f);
  EXPECT_EQ(Pixel(f.form->RenderToImage(), p + QPoint(d, 0)), QColor(Qt::white));
  f.form->StepStation(-1);
  EXPECT_EQ(f.context.CurrentCastIndex, 3);

  f.form->StepMarkedStation(1);  // nothing marked
  EXPECT_EQ(f.context.CurrentCastIndex, 3);
  f.form->ToggleMark(1);
  f.form->StepMarkedStation(1);
  EXPECT_EQ(f.context.CurrentCastIndex, 1);
}

TEST(SchemeFormTest, ZoomCommandsChangeTheLimits) {
  SchemeFormFixture f;
  f.form->ZoomIn();
  EXPECT_DOUBLE_EQ(f.form->MinLat(), 42);
  EXPECT_DOUBLE_EQ(f.form->MaxLat(), 48);
  f.form->ZoomOut();
  EXPECT_DOUBLE_EQ(f.form->MinLat(), 36);
  EXPECT_DOUBLE_EQ(f.form->MaxLat(), 54);
  f.form->InitialScale();
  // Back to the limits computed from the stations (rounded, fitted to the square window).
  EXPECT_LE(f.form->MinLat(), 42);
  EXPECT_GE(f.form->MaxLat(), 48);
  EXPECT_NEAR((f.form->MaxLon() - f.form->MinLon()) * f.form->CosMidLat() / (f.form->MaxLat() - f.form->MinLat()), 1.0,
              1e-9);
  f.form->WorldScale();
  EXPECT_TRUE(f.context.ProgramState.FZoomed);
  EXPECT_EQ(f.form->MinLon(), -180);
  double minLat = f.form->MinLat();
  f.form->ZoomIn();  // nothing while the world is shown
  EXPECT_EQ(f.form->MinLat(), minLat);
}

TEST(SchemeFormTest, CursorPositionGoesToTheStatusLine) {
  SchemeFormFixture f;
  QSignalSpy status(f.form.get(), &TSchemeForm::StatusTextChanged);
  f.Mouse(QEvent::MouseMove, {100, 100}, Qt::NoButton, Qt::NoButton);
  ASSERT_EQ(status.count(), 1);
  // 20 pixels a degree is 1/3 pixel a minute: whole minutes.
  EXPECT_EQ(status.at(0).at(0).toString(), QString::fromUtf8(" 45°00' N,  15°00' E (45.0000, 15.0000)"));
  f.context.ProgramState.FSkipMouseMove = true;
  f.Mouse(QEvent::MouseMove, {100, 120}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(status.count(), 1);
  EXPECT_FALSE(f.context.ProgramState.FSkipMouseMove);
}

TEST(SchemeFormTest, MeasuringWritesTheFileAndThePanelSwitchesUnits) {
  SchemeFormFixture f;
  f.form->ToggleMeasuring();
  EXPECT_TRUE(f.form->MeasureMode());
  // One degree of latitude apart on the meridian of 15 E: 60 miles.
  f.Click({100, 100}, Qt::RightButton);
  f.Click({100, 80}, Qt::RightButton);
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines((f.directory / "Measure.dat").string(), lines));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "   46.00000   15.00000  46°00'.00   15°00'.00    111.120    60.000");
  // No station was marked by the measuring clicks.
  EXPECT_EQ(f.context.CastSet.MarkedCount, 0);

  QSignalSpy status(f.form.get(), &TSchemeForm::StatusTextChanged);
  f.Mouse(QEvent::MouseMove, {100, 60}, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(status.last().at(0).toString().endsWith("     Total distance 120.00 M"));
  auto* panel = f.form->findChild<QLabel*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->text(), "60.00 M");

  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &doubleClick);
  EXPECT_EQ(f.context.ProgramState.DistType, dtKm);
  EXPECT_EQ(panel->text(), "111.12 km");

  f.form->ToggleMeasuring();
  EXPECT_FALSE(panel->isVisible());
}

TEST(SchemeFormTest, DrawsCoastStationsMarksAndOutlines) {
  SchemeFormFixture f;
  f.context.Cruises[0].StationsColor = clYellow;
  f.form->ToggleMark(3);
  f.form->ForgetCurrentStation();
  QImage image = f.form->RenderToImage();
  EXPECT_EQ(Pixel(image, {50, 100}), QColor(255, 245, 180));  // inside the island
  EXPECT_EQ(Pixel(image, {150, 150}), QColor(Qt::white));     // open sea
  QPoint s = f.StationPixel(2);
  EXPECT_EQ(Pixel(image, s), QColor(Qt::yellow));
  EXPECT_EQ(Pixel(image, s + QPoint(3, 0)), QColor(Qt::black));  // yellow gets a black outline
  QPoint m = f.StationPixel(3);
  EXPECT_EQ(Pixel(image, m + QPoint(0, -2)), QColor(Qt::red));  // marked: red cross
  EXPECT_EQ(Pixel(image, {0, 100}), QColor(Qt::black));         // frame

  // The window's own paint shows the same, with the current-station circle over it.
  f.form->SelectStationByIndex(0);
  QImage shot = f.form->grab().toImage();
  EXPECT_EQ(Pixel(shot, {50, 100}), QColor(255, 245, 180));
  EXPECT_EQ(Pixel(shot, m + QPoint(0, -2)), QColor(Qt::red));
  QPoint c = f.StationPixel(0) + QPoint(f.context.CastSymbolSize, 0);
  EXPECT_EQ(Pixel(shot, c), QColor(Qt::black));
}

TEST(SchemeFormTest, MissingOrBadMapFileIsReportedOnceAndTheMapStillShows) {
  SchemeFormFixture f;
  f.context.WorldMap.MapName = SchemeFixture("bad_number.bln");
  f.form->BuildBackground();
  ASSERT_EQ(f.port.messages.size(), 1u);
  EXPECT_NE(f.port.messages[0].text.find("bad_number.bln, line 3"), std::string::npos);
  EXPECT_EQ(f.port.messages[0].caption, "Info");
  f.form->BuildBackground();
  EXPECT_EQ(f.port.messages.size(), 1u);

  f.context.ProgramState.RussianUse = true;
  f.context.WorldMap.MapName = "Par\\Nowhere.bln";
  f.form->BuildBackground();
  ASSERT_EQ(f.port.messages.size(), 2u);
  EXPECT_EQ(f.port.messages[1].text.rfind("Не найден файл ", 0), 0u);
  EXPECT_NE(f.port.messages[1].text.find("Nowhere.bln"), std::string::npos);
  EXPECT_EQ(f.port.messages[1].caption, "Информация");
  QImage image = f.form->RenderToImage();
  EXPECT_EQ(Pixel(image, f.StationPixel(2)), QColor(Qt::black));
  EXPECT_EQ(Pixel(image, {50, 100}), QColor(Qt::white));  // no coast
}

TEST(SchemeFormTest, IsobathLabelsDependOnTheVisibleLatitudeExtent) {
  SchemeFormFixture f;
  TGeoMapItem contours;
  contours.MapName = SchemeFixture("two_contours.bln");
  contours.AlwaysEnabled = true;
  f.context.GeoMapList2.push_back(contours);
  f.form->BuildBackground();
  // Each contour: its first point (a short line) and the point 2.5° further east.
  EXPECT_EQ(f.form->IsobathLabelCount(), 4);

  auto labelPixels = [&](double lon, double lat) {
    QImage image = f.form->RenderToImage();
    QPoint around(f.form->LonToX(lon), f.form->LatToY(lat));
    int count = 0;
    for (int y = around.y() - 8; y <= around.y() + 8; ++y)
      for (int x = around.x() - 15; x <= around.x() + 15; ++x)
        if (image.rect().contains(x, y) && image.pixelColor(x, y) == QColor(99, 137, 160)) ++count;
    return count;
  };
  // 10 degrees of latitude: the labels of short lines give way, the others show.
  EXPECT_EQ(labelPixels(11, 41), 0);
  EXPECT_GT(labelPixels(13.5, 41), 0);
  EXPECT_GT(labelPixels(16.5, 48), 0);

  // 20 degrees of latitude: the 200 m label gives way, the 1000 m one stays.
  f.form->SetLimits(5, 25, 35, 55);
  f.form->ResetView();
  f.form->BuildBackground();
  EXPECT_EQ(labelPixels(13.5, 41), 0);
  EXPECT_GT(labelPixels(16.5, 48), 0);
}

TEST(SchemeFormTest, CastDepthsBelowTheSymbolsAndNoErrorForMissingData) {
  SchemeFormFixture f;
  f.context.CastSet.Casts[2].CastDepth = 1500.4f;
  f.context.ProgramState.FCastDepthShow = true;
  f.form->ForgetCurrentStation();
  QImage image = f.form->RenderToImage();
  auto bluePixels = [&](int index) {
    QPoint s = f.StationPixel(index);
    int count = 0;
    for (int y = s.y() + 4; y < s.y() + 20; ++y)
      for (int x = s.x() - 15; x <= s.x() + 15; ++x) {
        QColor c = image.pixelColor(x, y);  // text is smoothed: blue-ish, not pure blue
        count += c.blue() > 150 && c.red() < 120 && c.green() < 120;
      }
    return count;
  };
  EXPECT_GT(bluePixels(2), 0);
  // Station 0 has no cast depth and no data file: nothing shown, nothing asked.
  EXPECT_EQ(bluePixels(0), 0);
  EXPECT_TRUE(f.port.messages.empty());
}

TEST(SchemeFormTest, PicturesAreStretchedOverTheirAreaAndBadOnesReported) {
  SchemeFormFixture f;
  QImage green(4, 4, QImage::Format_RGB32);
  green.fill(QColor(0, 160, 0));
  std::string picturePath = (f.directory / "patch.bmp").string();
  ASSERT_TRUE(green.save(QString::fromStdString(picturePath)));
  TGeoMapItem picture;
  picture.MapName = picturePath;
  picture.FileType = gfBMP;
  picture.MinLong = 15, picture.MaxLong = 20, picture.MinLat = 40, picture.MaxLat = 42;
  TGeoMapItem broken = picture;
  broken.MapName = SchemeFixture("island.bln");
  broken.FileType = gfJPG;
  f.context.GeoMapList2 = {picture, broken};
  f.form->BuildBackground();
  f.form->ForgetCurrentStation();
  QImage image = f.form->RenderToImage();
  EXPECT_EQ(image.pixelColor(f.form->LonToX(17.5), f.form->LatToY(41)), QColor(0, 160, 0));
  EXPECT_EQ(image.pixelColor(f.form->LonToX(17.5), f.form->LatToY(43)), QColor(Qt::white));
  ASSERT_EQ(f.port.messages.size(), 1u);
  EXPECT_NE(f.port.messages[0].text.find("island.bln"), std::string::npos);
}

TEST(SchemeFormTest, AltRightDragGivesTheAreaToArchiveKindsOnly) {
  SchemeFormFixture f;
  QSignalSpy area(f.form.get(), &TSchemeForm::AreaSelected);
  f.Drag({140, 60}, {100, 100}, Qt::RightButton, Qt::AltModifier);
  EXPECT_EQ(area.count(), 0);  // directory data sets have no selection dialog
  f.context.ProgramState.FDataSource = 1;
  f.Drag({140, 60}, {100, 100}, Qt::RightButton, Qt::AltModifier);
  ASSERT_GT(area.count(), 0);
  QList<QVariant> last = area.last();
  EXPECT_EQ(last.at(0).toString(), "45");
  EXPECT_EQ(last.at(1).toString(), "47");
  EXPECT_EQ(last.at(2).toString(), "15");
  EXPECT_EQ(last.at(3).toString(), "17");
  EXPECT_EQ(f.context.CastSet.MarkedCount, 0);  // no marking at release
}

}  // namespace
}  // namespace zarnik

namespace zarnik {
namespace {

TEST(SchemeFormTest, AltRightDragLeavesNoRectangleBehind) {
  SchemeFormFixture f;
  f.context.ProgramState.FDataSource = 1;
  f.form->ForgetCurrentStation();
  const QImage before = f.form->RenderToImage();
  f.Drag({140, 60}, {100, 100}, Qt::RightButton, Qt::AltModifier);
  // The rubber rectangle's edges are XOR-drawn: after the release the map is as before.
  EXPECT_EQ(f.form->RenderToImage(), before);
}

TEST(SchemeFormTest, WheelZoomsAboutThePointer) {
  SchemeFormFixture f;
  const QPoint at(60, 140);
  const double lon = f.form->XToLon(at.x()), lat = f.form->YToLat(at.y());
  auto wheel = [&](int delta) {
    QWheelEvent event(QPointF(at), f.form->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.form.get(), &event);
  };
  const double span = f.form->XToLon(200) - f.form->XToLon(0);
  wheel(240);  // two notches in
  EXPECT_NEAR(f.form->XToLon(200) - f.form->XToLon(0), span / 1.5625, span * 0.01);
  // The place under the pointer stays under it (within a pixel of 1/20 degree, zoomed).
  EXPECT_NEAR(f.form->XToLon(at.x()), lon, 0.05);
  EXPECT_NEAR(f.form->YToLat(at.y()), lat, 0.05);
  // Marking all takes what is shown now: station 0 at (12 E, 42 N) is in view, 3 is not.
  f.form->MarkAllVisible();
  EXPECT_TRUE(f.context.CastSet.Casts[0].Marked);
  EXPECT_FALSE(f.context.CastSet.Casts[3].Marked);
  // Zooming out stops at the limits.
  wheel(-120 * 6);
  EXPECT_DOUBLE_EQ(f.form->XToLon(0), 10);
  EXPECT_DOUBLE_EQ(f.form->XToLon(200), 20);
}

TEST(SchemeFormTest, TooltipDescribesTheStationUnderThePointer) {
  SchemeFormFixture f;
  f.context.Cruises[0].DirName = "/data/cruises/A03/";
  f.context.CastSet.Casts[1].Name = TCastName("St 18");
  f.context.CastSet.Casts[1].StationDepth = 1454;
  const QString text = f.form->StationTooltip(f.StationPixel(1).x() + 1, f.StationPixel(1).y());
  EXPECT_EQ(text.toStdString(),
            "Station St 18\nData set: A03\nDate: not given\nPosition: " +
                CastCoordinateText(f.context, f.context.CastSet.Casts[1]) + "\nSea depth: 1454 m");
  EXPECT_TRUE(f.form->StationTooltip(5, 5).isEmpty());
}

TEST(SchemeFormTest, CoordinateLabelsStandClearOfTheirTicks) {
  SchemeFormFixture f;
  f.form->resize(400, 400);
  f.form->ResetView();
  const QImage image = f.form->RenderToImage();
  // Ticks run from the frame 5 pixels in; the two rows and columns after them are free of ink
  // along the whole edge, so no label touches a tick.
  auto white = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::white); };
  for (int x = 1; x < image.width() - 1; ++x)
    for (int y : {6, 7}) EXPECT_TRUE(white(x, y)) << x << "," << y;
  for (int y = 1; y < image.height() - 1; ++y)
    for (int x : {6, 7}) EXPECT_TRUE(white(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace zarnik
