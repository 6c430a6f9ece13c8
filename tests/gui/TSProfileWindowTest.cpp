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
  // The isopycnals are drawn and labelled: the chart with labels differs from the chart
  // whose label frequency leaves every level out.
  static void ExpectLabelledIsopycnals(TProfileForm& form) {
    TChart& chart = *form.Chart();
    ASSERT_EQ(chart.ContourSeriesCount(), 1);
    auto& window = form.TunedState()[0];
    window.IsoPycnLabelFreq = 1;
    const QImage labelled = chart.RenderToImage();
    window.IsoPycnLabelFreq = 1000;
    const QImage bare = chart.RenderToImage();
    window.IsoPycnLabelFreq = 1;
    EXPECT_NE(labelled, bare) << "no isopycnal is labelled";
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
  // A new T-S window draws its isopycnals (until the user chose otherwise).
  ASSERT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_GT(form.State()[0].IsoPycnStep, 0);
  form.AllToolButtonClick();
  EXPECT_EQ(chart.ContourSeriesCount(), 1);
  EXPECT_EQ(chart.SeriesCount(), 3);
  const QImage image = chart.RenderToImage();
  EXPECT_FALSE(image.isNull());
}

TEST_F(TSProfileWindowTest, IsopycnalLabelsStayAfterSteppingWithHandSetOrZoomedAxes) {
  enum class Fixed { HandSetTemperature, Zoomed };
  for (const Fixed fixed : {Fixed::HandSetTemperature, Fixed::Zoomed}) {
    SCOPED_TRACE(fixed == Fixed::Zoomed ? "zoomed" : "hand-set temperature axis");
    TProfileForm& form = Open(7);
    TChart& chart = *form.Chart();
    form.TunedState()[0].IsoPycnShow = true;
    form.Redraw();
    chart.EnsureLayout();
    ExpectLabelledIsopycnals(form);
    if (fixed == Fixed::HandSetTemperature) {
      // As the axis dialog leaves it: limits typed, "Limits auto" cleared.
      form.TunedState()[0].ManualLimits = true;
      chart.LeftAxis().SetMinMax(0, 25);
      chart.LeftAxis().SetAutomatic(false);
    } else {
      const QRectF plot = chart.PlotRect();
      chart.ZoomRect(plot.adjusted(plot.width() / 4, plot.height() / 4, -plot.width() / 4, -plot.height() / 4));
      ASSERT_TRUE(chart.Zoomed());
    }
    const double temperatureMin = chart.LeftAxis().Minimum(), temperatureMax = chart.LeftAxis().Maximum();
    form.ForwardToolButtonClick();
    chart.EnsureLayout();
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), temperatureMin);  // the fixed axis stays
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), temperatureMax);
    ExpectLabelledIsopycnals(form);
    form.ForwardPlusToolButtonClick();
    chart.EnsureLayout();
    ExpectLabelledIsopycnals(form);
  }
}

}  // namespace
}  // namespace zarnik::testing
