/*
 * Checks the position section widget: which readouts fit a width, how the swap buttons act, how
 * the altitude chart unfolds and what is shown before positions are known. The fixture pins a
 * winter evening in Munich, waits for the context's sky positions, and then builds the state over
 * the slider and the view over the state. Column and height queries are made directly with a
 * width, while swaps are real clicks on the shown view. The last test gives a second view its own
 * positions through a scope on its host.
 */
#include "home/date_time/readouts/ui/position_section_view.h"

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/view_test_support.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/readouts/ui/day_altitude_chart_painter.h"
#include "home/date_time/strip/panel_strip_data.h"
#include "home/date_time/time_slider_state.h"
#include "platform/core/preferences.h"
#include "platform/ui/scope.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

class PositionSectionViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    // These settings outlive the view, and other tests here change them, so both start from the
    // position face and no stored slot.
    dateTimePanelSettings().moonFace = false;
    dateTimePanelSettings().leftSlot.reset();
    common::PlanningContext& context = common::PlanningContext::instance();
    context.moveTo(48.14, 11.58, false);
    context.applyPlanningTime(DateTime::local(2024, 1, 10, 22, 0));
    // The positions are computed while the loop runs; the readouts have no numbers until they are
    // valid.
    testing::runLoopUntil([&] { return context.skyBodyPositions().valid(); }, std::chrono::seconds(30));
    slider_.setSliderModeValue(SliderMode::hour);
    state_ = std::make_unique<DateTimePanelState>(&slider_);
    view_ = std::make_unique<PositionSectionView>(*state_);
    view_->resize(420, view_->heightForWidth(420));
    view_->show();
  }
  // Taken down in reverse order of building, because the view refers to the state and the state to
  // the slider. Clearing the planning time afterwards unpins the shared context.
  void TearDown() override {
    view_.reset();
    state_.reset();
    common::PlanningContext::instance().clearPlanningTime();
  }

  std::vector<ReadoutKind> kindsAt(double width) const {
    std::vector<ReadoutKind> kinds;
    for (const ReadoutColumn& column : view_->readoutColumns(width)) kinds.push_back(column.kind);
    return kinds;
  }

  // Makes 22:00 local mean 21:00 UTC in January, so the Sun and Moon are the same on any machine.
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
  TimeSliderState slider_;
  std::unique_ptr<DateTimePanelState> state_;
  std::unique_ptr<PositionSectionView> view_;
};

TEST_F(PositionSectionViewTest, TheRowKeepsAsManyColumnsAsFit) {
  // With room for four columns the phase has one of its own, so no column needs a swap button to
  // reach hidden content.
  const std::vector<ReadoutColumn> wide = view_->readoutColumns(2000);
  ASSERT_EQ(wide.size(), 4u);
  EXPECT_EQ(kindsAt(2000),
            (std::vector<ReadoutKind>{ReadoutKind::sun, ReadoutKind::moon, ReadoutKind::moonPhase, ReadoutKind::core}));
  for (const ReadoutColumn& column : wide) EXPECT_FALSE(column.swapButton);

  const std::vector<ReadoutColumn> narrow = view_->readoutColumns(200);
  ASSERT_EQ(narrow.size(), 2u);
  // 22:00 in January at Munich: the Sun is far down; the core is below the
  // horizon, so the left column shows the Sun with its swap button.
  EXPECT_EQ(narrow[0].kind, ReadoutKind::sun);
  EXPECT_TRUE(narrow[0].swapsLeftSlot);
  EXPECT_EQ(narrow[1].kind, ReadoutKind::moon);
  ASSERT_TRUE(narrow[1].swapButton);
  EXPECT_DOUBLE_EQ(narrow[1].swapButton->width(), 28);
  // The columns are worked out anew at each call, so the changed setting shows without rebuilding
  // the view.
  dateTimePanelSettings().leftSlot = "core";
  EXPECT_EQ(view_->readoutColumns(200)[0].kind, ReadoutKind::core);
}

TEST_F(PositionSectionViewTest, TheMoonSwapShowsThePhaseAndTogglingTwiceStoresFalse) {
  // The button's rectangle is used below as a click position, so the columns are asked for the
  // width at which the view places them: 420 - 16 = 404.
  const std::vector<ReadoutColumn> narrow = view_->readoutColumns(view_->width() - 16);
  ASSERT_FALSE(narrow.empty());
  // A copy, so that both clicks use the same rectangle: the button must stay in place when the
  // face changes.
  const ReadoutColumn moon = narrow.back();
  ASSERT_TRUE(moon.swapButton);
  const QString position = view_->readoutTextOf(ReadoutKind::moon, true);
  EXPECT_TRUE(position.startsWith(QStringLiteral("\u2220")));
  QTest::mouseClick(view_.get(), Qt::LeftButton, {}, moon.swapButton->center().toPoint());
  EXPECT_TRUE(dateTimePanelSettings().moonFace);
  EXPECT_FALSE(view_->readoutTextOf(ReadoutKind::moon, true).startsWith(QStringLiteral("\u2220")));
  QTest::mouseClick(view_.get(), Qt::LeftButton, {}, moon.swapButton->center().toPoint());
  EXPECT_FALSE(dateTimePanelSettings().moonFace);
  EXPECT_EQ(platform::Preferences::instance().getBool(kMoonPhaseFacePreference), false);
}

TEST_F(PositionSectionViewTest, TheChartTakesTheRowsPlaceAsItUnfolds) {
  const int rest = view_->heightForWidth(420);
  EXPECT_EQ(view_->chartHeight(), 0);
  // Setting the value to 1 jumps to the fully unfolded state without running the animation. The
  // height is then the chart plus its margins, 4 + 75 + 4 = 83, with nothing left of the readout
  // row.
  state_->chartAnimation.setValue(1);
  EXPECT_DOUBLE_EQ(view_->chartHeight(), 75);
  EXPECT_EQ(view_->heightForWidth(420), 4 + 75 + 4);
  EXPECT_GT(view_->heightForWidth(420), rest);
  const DayAltitudeChartPainter chart = view_->chartPainter();
  EXPECT_DOUBLE_EQ(chart.fade, 1);
  EXPECT_EQ(chart.window, base::Duration::hours(12));
}

TEST_F(PositionSectionViewTest, ScreensOfTheReadoutsAndTheChart) {
  for (const int width : {420, 700}) {
    view_->resize(width, view_->heightForWidth(width));
    view_->grab().toImage().save(QStringLiteral("position_readouts_%1.png").arg(width));
  }
  state_->chartAnimation.setValue(1);
  PanelStripData& data = panelStripData(*state_);
  testing::runLoopUntil(
      [&] {
        // Each poll paints again, then looks for both days. A 12-hour window around 22:00 reaches
        // past midnight, so the curve needs 10 and 11 January before the picture is complete.
        view_->repaint();
        return data.dayCache.dayTimeline(DateTime::local(2024, 1, 10)) &&
               data.dayCache.dayTimeline(DateTime::local(2024, 1, 11));
      },
      std::chrono::seconds(10));
  view_->resize(420, view_->heightForWidth(420));
  view_->repaint();
  const QImage chart = view_->grab().toImage();
  EXPECT_EQ(chart.height(), 83);
  chart.save(QStringLiteral("day_altitude_chart.png"));
}

TEST_F(PositionSectionViewTest, BeforeThePositionsArriveTheReadoutsShowNoValue) {
  // Positions of their own for the same time and place, not computed yet:
  // their numbers are all 0, a Sun and a Full Moon on the northern horizon.
  common::SkyBodyPositions own(DateTime::local(2024, 1, 10, 22, 0), 48.14, 11.58);
  // Declared after the positions, so the host and its child view are destroyed while the positions
  // still exist.
  QWidget host;
  // The scope must be on the host before the view is created under it, or the view would have the
  // context's finished positions to read.
  platform::ui::provideScope(&host, &own);
  auto* view = new PositionSectionView(*state_, &host);
  host.resize(700, view->heightForWidth(700));
  view->resize(host.size());
  host.show();
  // A digit anywhere would mean that one of the zero placeholders had been shown as a value.
  const auto hasDigit = [](const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  };
  struct Case {
    ReadoutKind kind;
    bool moonFace;
  };
  // The Moon is listed twice because its column has two faces, the position and the phase.
  const Case cases[] = {{ReadoutKind::sun, false}, {ReadoutKind::moon, false}, {ReadoutKind::moon, true},
                        {ReadoutKind::moonPhase, false}};
  for (const Case& c : cases) {
    dateTimePanelSettings().moonFace = c.moonFace;
    const QString text = view->readoutTextOf(c.kind, true);
    EXPECT_FALSE(hasDigit(text)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Moon"))) << "no phase before it is known: " << text.toStdString();
  }
  dateTimePanelSettings().moonFace = false;
  view->grab().save(common::testing::snapshotDir() + QStringLiteral("/position_readouts_before_positions.png"));

  // Starts the computation that the checks above had to precede; the same view must then show
  // numbers without being rebuilt.
  common::ensureSkyBodyPositions(own);
  ASSERT_TRUE(testing::runLoopUntil([&] { return own.valid(); }, std::chrono::seconds(30)));
  for (const Case& c : cases) {
    dateTimePanelSettings().moonFace = c.moonFace;
    const QString text = view->readoutTextOf(c.kind, true);
    EXPECT_TRUE(hasDigit(text)) << text.toStdString();
    // Only positions begin with the angle sign. The phase column and the Moon's phase face must
    // not.
    EXPECT_EQ(text.startsWith(QStringLiteral("\u2220 ")), c.kind != ReadoutKind::moonPhase && !c.moonFace)
        << text.toStdString();
  }
  dateTimePanelSettings().moonFace = false;
  // The planning context's own readouts for the same moment say the same.
  EXPECT_EQ(view->readoutTextOf(ReadoutKind::sun, false), view_->readoutTextOf(ReadoutKind::sun, false));
  EXPECT_EQ(view->readoutTextOf(ReadoutKind::moonPhase, false), view_->readoutTextOf(ReadoutKind::moonPhase, false));
  view->repaint();
  view->grab().save(common::testing::snapshotDir() + QStringLiteral("/position_readouts_after_positions.png"));
}

}  // namespace
}  // namespace orvane::home
