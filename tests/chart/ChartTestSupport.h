#pragma once

#include "chart/Chart.h"

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>

#include <memory>

namespace zarnik::test {

// Widgets need an application object; one serves every test of the executable.
inline QApplication& Application() {
  static int argc = 1;
  static char name[] = "test_chart";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  return application;
}

// A chart of a fixed size that needs no window on the screen.
inline std::unique_ptr<TChart> MakeChart(int width = 600, int height = 400) {
  Application();
  auto chart = std::make_unique<TChart>();
  chart->resize(width, height);
  return chart;
}

// Anti-aliasing blends the edges of lines, so a pixel "of the series colour" is one close to it.
inline bool NearColor(const QColor& actual, const QColor& expected, int tolerance = 40) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline QColor PixelAt(const QImage& image, QPointF point) {
  return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

}  // namespace zarnik::test
