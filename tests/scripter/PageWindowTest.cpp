#include <gtest/gtest.h>

#include <QImage>
#include <QScrollArea>

#include "scripter/PageWindow.h"
#include "scripter/ScriptRun.h"
#include "WorkDirectory.h"

namespace zarnik::scripter {
namespace {

TEST(PageWindow, ShowsThePageFittedAndZoomsBeyondTheWindow) {
  testing::WorkDirectory work("section");
  ScriptRunResult result = RunScriptFile(work.Script(), work.Path());
  ASSERT_TRUE(result.page);
  PageWindow window(result.page, {"a message"}, "Scripter");
  window.resize(600, 700);
  window.show();
  auto* scroll = window.findChild<QScrollArea*>();
  ASSERT_TRUE(scroll);
  QWidget* view = scroll->widget();
  // Fitted: the page lies inside the viewport, and it is drawn (a white sheet with a frame).
  EXPECT_LE(view->width(), scroll->viewport()->width());
  QImage shot = view->grab().toImage();
  QColor centre(shot.pixel(shot.width() / 2, shot.height() / 2));
  EXPECT_GT(centre.saturation(), 60) << "colour image of the section in the middle of the page";
  window.ZoomBy(3);
  EXPECT_GT(view->width(), scroll->viewport()->width());
  window.ZoomToFit();
  EXPECT_LE(view->width(), scroll->viewport()->width());
}

}  // namespace
}  // namespace zarnik::scripter
