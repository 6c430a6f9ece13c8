#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "SchemeFormFixture.h"
#include "gui/CustomGridForm.h"

namespace zarnik {
namespace {

struct GridDialog : SchemeFormFixture {
  GridDialog() : dialog(context, *form) {}
  void Fill(const char* shiftX, const char* shiftY, const char* stepX, const char* stepY, const char* angle) {
    dialog.ShiftLongEdit->setText(shiftX);
    dialog.ShiftLatEdit->setText(shiftY);
    dialog.StepLongEdit->setText(stepX);
    dialog.StepLatEdit->setText(stepY);
    dialog.AngleGridEdit->setText(angle);
  }
  TCustomGridForm dialog;
};

int GridPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == QColor(203, 137, 199);
  return count;
}

TEST(CustomGridFormTest, ApplyStoresTheValuesAndShowsTheGrid) {
  GridDialog g;
  const TProgramState& s = g.context.ProgramState;
  EXPECT_EQ(g.dialog.StepLongEdit->text(), "20");
  EXPECT_EQ(GridPixels(g.form->RenderToImage()), 0);

  g.Fill("1.5", "0", "30", "40", "90");
  g.dialog.ApplyButtonClick();
  EXPECT_EQ(s.FGridShiftX, 1.5);
  EXPECT_EQ(s.FGridStepY, 40);
  EXPECT_EQ(s.FGridAngle, 0);  // 90 is no tilt
  EXPECT_TRUE(s.FCustomGridShown);
  EXPECT_GT(GridPixels(g.form->RenderToImage()), 0);

  g.Fill("1.5", "0", "30", "40", "89.9");
  g.dialog.ApplyButtonClick();
  EXPECT_EQ(s.FGridAngle, 89.9);

  // Remove grid: hidden, values kept for the next Apply.
  g.dialog.CloseGridButtonClick();
  EXPECT_FALSE(s.FCustomGridShown);
  EXPECT_EQ(s.FGridStepX, 30);
  EXPECT_EQ(GridPixels(g.form->RenderToImage()), 0);
  g.dialog.FormActivate();
  EXPECT_EQ(g.dialog.StepLatEdit->text(), "40");
  EXPECT_EQ(g.dialog.AngleGridEdit->text(), "89.9");
}

TEST(CustomGridFormTest, BadTextsAndStepsAreRefused) {
  GridDialog g;
  const TProgramState& s = g.context.ProgramState;
  struct Case {
    const char *shiftX, *shiftY, *stepX, *stepY, *angle;
    double storedShiftY;
    double storedStepX;
    const char* message;
  } cases[] = {
      {"2", "abc", "30", "30", "0", 0, 20, "'abc' is not a valid floating point value"},
      {"2", "3", "0", "30", "0", 3, 20, "Grid size must be greater than zero"},
      {"2", "3", "30", "-5", "0", 3, 20, "Grid size must be greater than zero"},
  };
  for (const auto& c : cases) {
    g.port.messages.clear();
    g.Fill(c.shiftX, c.shiftY, c.stepX, c.stepY, c.angle);
    g.dialog.ApplyButtonClick();
    ASSERT_EQ(g.port.messages.size(), 1u) << c.message;
    EXPECT_EQ(g.port.messages[0].text, c.message);
    EXPECT_FALSE(s.FCustomGridShown) << c.message;
    EXPECT_EQ(s.FGridShiftX, 2) << c.message;  // read before the failing edit
    EXPECT_EQ(s.FGridShiftY, c.storedShiftY) << c.message;
    EXPECT_EQ(s.FGridStepX, c.storedStepX) << c.message;
  }
}

TEST(CustomGridFormTest, TextsFollowTheLanguage) {
  GridDialog g;
  EXPECT_EQ(g.dialog.windowTitle(), "Custom grid");
  g.context.ProgramState.RussianUse = true;
  g.dialog.FormActivate();
  EXPECT_EQ(g.dialog.windowTitle(), QString::fromUtf8("Сетка расстояний"));
  EXPECT_EQ(g.dialog.CloseGridButton->text(), QString::fromUtf8("Убрать сетку"));
}

}  // namespace
}  // namespace zarnik
