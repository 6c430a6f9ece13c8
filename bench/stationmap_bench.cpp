// A repaint of the station map with 50000 stations over the world coast, against drawing
// 50000 plain filled circles on an image of the same size in the same run. The background
// is built once before timing; a repaint only stretches it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <memory>
#include <random>

#include "common/Paths.h"
#include "common/UserInterfacePort.h"
#include "gui/SchemeForm.h"
#include "model/ZarnikContext.h"

namespace {

using namespace zarnik;
// The stationmap file's station count and image size are shared with the baseline, which draws on
// an image of exactly the form's size.
constexpr int kStations = 50000;
constexpr int kWidth = 1000, kHeight = 700;

struct MapSetup {
  // All setup runs once, outside timing, through the static in Setup().
  MapSetup() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "stationmap_bench";
    static char* argv[] = {name, nullptr};
    // app is the first member, so it is destroyed last, after form. argc and argv are static
    // because QApplication keeps references to them.
    app = std::make_unique<QApplication>(argc, argv);

    context.Port = &port;
    context.StartDir = JoinPath(ZARNIK_SOURCE_DIR, "data");
    context.ProgramState.FDataSource = 0;
    TCruiseItem cruise;
    cruise.CoordView = cvDegDec;
    context.Cruises.push_back(cruise);
    // Seed 5 fixes the positions from run to run. The latitude 0..60 and longitude -80..0 ranges
    // match the bounds set on the cast set below.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(0, 60), lon(-80, 0);
    for (int i = 0; i < kStations; ++i) {
      TCast cast;
      cast.Lat = static_cast<float>(lat(random));
      cast.Lon = static_cast<float>(lon(random));
      context.CastSet.Casts.push_back(cast);
    }
    context.CastSet.MinLat = 0, context.CastSet.MaxLat = 60;
    context.CastSet.MinLon = -80, context.CastSet.MaxLon = 0;
    context.CurrentCastIndex = 0;

    form = std::make_unique<TSchemeForm>(context, port);
    form->resize(kWidth, kHeight);
    // The cast set is updated and the background is built here, so a timed repaint only stretches
    // the stored background.
    form->UpdateCastSet();
    form->BuildBackground();
    // Pixel positions come from the form's own projection, so the baseline draws at exactly the
    // same places.
    for (int i = 0; i < kStations; ++i) {
      const TCast& cast = context.CastSet.Casts[i];
      pixels.emplace_back(form->LonToX(cast.Lon), form->LatToY(cast.Lat));
    }
  }

  std::unique_ptr<QApplication> app;
  RecordingPort port;
  TZarnikContext context;
  std::unique_ptr<TSchemeForm> form;
  std::vector<QPoint> pixels;
};

MapSetup& Setup() {
  static MapSetup setup;
  return setup;
}

// Draws 6 by 6 black circles centred on each point onto a fresh white image. Returning a pixel
// value keeps the drawing from being discarded.
double DrawPlainCircles(const std::vector<QPoint>& pixels) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  for (const QPoint& p : pixels) painter.drawEllipse(QRect(p.x() - 3, p.y() - 3, 6, 6));
  painter.end();
  return image.pixelColor(0, 0).redF();
}

void BM_StationMapRepaintVsPlainCircles(benchmark::State& state) {
  MapSetup& setup = Setup();
  // Any message recorded by the port during setup marks a failed setup. The benchmark is then
  // skipped with the first message's text.
  if (!setup.port.messages.empty()) {
    state.SkipWithError(setup.port.messages[0].text.c_str());
    return;
  }
  using Clock = std::chrono::steady_clock;
  double repaint = 0, circles = 0;
  // Both drawings are timed in the same iteration with their own clock. The ratio is total repaint
  // time over total circle time, so load on the machine affects both alike.
  for (auto _ : state) {
    auto t0 = Clock::now();
    QImage image = setup.form->RenderToImage();
    benchmark::DoNotOptimize(image.constBits());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(DrawPlainCircles(setup.pixels));
    auto t2 = Clock::now();
    repaint += std::chrono::duration<double, std::milli>(t1 - t0).count();
    circles += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["repaint_ms"] = repaint / n;
  state.counters["circles_ms"] = circles / n;
  state.counters["ratio"] = repaint / circles;
}
BENCHMARK(BM_StationMapRepaintVsPlainCircles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
