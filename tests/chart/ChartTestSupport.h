#pragma once

#include "chart/Chart.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>

#include <memory>

namespace zarnik::test {

// Widgets need an application object. It is made before the first test and destroyed after
// the last one, while Qt's own objects still exist: destroyed among the static objects at
// exit, it takes the mouse device of the event simulation down with it and crashes.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!QApplication::instance()) m_application = std::make_unique<QApplication>(m_argc, m_argv);
  }
  void TearDown() override { m_application.reset(); }

 private:
  int m_argc = 1;
  char m_name[11] = "test_chart";
  char* m_argv[2] = {m_name, nullptr};
  std::unique_ptr<QApplication> m_application;
};

// A chart of a fixed size that needs no window on the screen.
inline std::unique_ptr<TChart> MakeChart(int width = 600, int height = 400) {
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
