// Profile windows opened for a T-S diagram and an X-Y diagram on the demonstration data set.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ProfileWindowFixture.h"
#include "chart/Chart.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/ContourSeries.h"
#include "gui/ProfileForm.h"
#include "gui/ProfileWindowHook.h"
#include "profiles/TSAspect.h"

namespace zarnik::testing {
namespace {

class TSProfileWindowTest : public ProfileWindowTest {
 protected:
  TProfileForm& Open(int tag) {
    StartOnDemo();
    return OpenFromMenu(tag);
  }
};

TEST_F(TSProfileWindowTest, StationCurveOnSalinityWithFittedAxesAndIsopycnals) {
  TProfileForm& form = Open(7);
  TChart& chart = *form.Chart();
  ASSERT_EQ(chart.SeriesCount(), 1);
  EXPECT_EQ(chart.Series(0)->HorizontalAxis(), &chart.BottomAxis());
  EXPECT_FALSE(chart.LeftAxis().Inverted());
  EXPECT_FALSE(chart.BottomAxis().Automatic());
  EXPECT_GE(chart.BottomAxis().Maximum() - chart.BottomAxis().Minimum(), 5);
  EXPECT_GE(chart.LeftAxis().Minimum(), -2);
  EXPECT_EQ(chart.ContourSeriesCount(), 0);  // isopycnals are asked for in the tuning dialog

  form.TunedState()[0].IsoPycnShow = true;
  form.Redraw();
  ASSERT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_GT(form.State()[0].IsoPycnStep, 0);
  form.AllToolButtonClick();
  EXPECT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_EQ(chart.SeriesCount(), 3);
  const QImage image = chart.RenderToImage();
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace zarnik::testing
