#pragma once
// A station map window over a small, known map: 10..20 E, 40..50 N on 200 x 200 pixels
// (20 pixels a degree), four stations of one data set in decimal degrees, a square island
// as the world coast.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <filesystem>
#include <memory>

#include "common/UserInterfacePort.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"

namespace zarnik {

inline void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_gui";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

inline std::string SchemeFixture(const char* name) { return std::string(ZARNIK_TEST_DATA) + "/stationmap/" + name; }

class SchemeFormFixture {
 public:
  SchemeFormFixture() {
    EnsureApplication();
    directory = std::filesystem::temp_directory_path() /
                ("schemeform_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(directory);
    context.StartDir = directory.string();
    context.Port = &port;
    context.ProgramState.FDataSource = 0;
    context.WorldMap.MapName = SchemeFixture("island.bln");
    context.SecondMap.MapName.clear();
    TCruiseItem cruise;
    cruise.CoordView = cvDegDec;
    cruise.DateView = dvNone;
    cruise.CastRazmer = 3;
    context.Cruises.push_back(cruise);
    double positions[][2] = {{42, 12}, {44, 14}, {46, 16}, {48, 18}};
    for (auto [lat, lon] : positions) {
      TCast cast;
      cast.Lat = static_cast<float>(lat);
      cast.Lon = static_cast<float>(lon);
      context.CastSet.Casts.push_back(cast);
    }
    context.CastSet.MinLat = 42, context.CastSet.MaxLat = 48;
    context.CastSet.MinLon = 12, context.CastSet.MaxLon = 18;
    context.CurrentCastIndex = 0;
    context.CurrentCast = context.CastSet.Casts[0];

    form = std::make_unique<TSchemeForm>(context, port);
    form->resize(200, 200);
    form->show();
    form->UpdateCastSet();
    form->SetLimits(10, 20, 40, 50);
    form->ResetView();
    form->BuildBackground();
  }
  ~SchemeFormFixture() {
    form.reset();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  QPoint StationPixel(int index) const {
    const TCast& cast = context.CastSet.Casts[index];
    return {form->LonToX(cast.Lon), form->LatToY(cast.Lat)};
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, QPointF(at), form->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(form.get(), &event);
  }
  void Click(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
    Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
  }
  void Drag(QPoint from, QPoint to, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, from, button, button, modifiers);
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button, modifiers);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, button, modifiers);
    Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton, modifiers);
  }

  std::filesystem::path directory;
  RecordingPort port;
  TZarnikContext context;
  std::unique_ptr<TSchemeForm> form;
};

}  // namespace zarnik
