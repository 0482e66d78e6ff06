// The depth-of-field preview's aperture card and focus slider as views.
#include "viewfinder/page/ui/depth_of_field_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/value_wheel.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/viewfinder_focus_slider.h"

namespace orvane::viewfinder {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The "Full frame" body's circle of confusion: its diagonal over 1500.
const double kFullFrameCoc = std::hypot(36.0, 24.0) / 1500;

class DepthOfFieldPanelTest : public common::testing::ViewTest {
 protected:
  // The camera preferences and exposure settings outlive a single test, so they are reset here and
  // again in TearDown. Each test then starts from f/8 and the full-frame circle of confusion,
  // whatever ran before it.
  void SetUp() override {
    openWindow({420, 300});
    // The English messages must be in place before a panel is built, because the tests compare
    // displayed texts such as "Blur at infinity".
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
  }
  void TearDown() override {
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
    ViewTest::TearDown();
  }
  // The panel becomes a child of home, which owns it unless a test deletes it first. It is given
  // the height it asks for, and settle() runs before returning so that callers can check texts and
  // visibility straight away.
  DepthOfFieldPanel* show(DepthOfFieldPanel::Inputs inputs) {
    auto* panel = new DepthOfFieldPanel(inputs, home);
    panel->setGeometry(10, 10, 380, panel->sizeHint().height());
    panel->show();
    settle();
    return panel;
  }
  // The rating of the blur is carried by the text colour alone, so it is read back from the
  // label's palette.
  QColor valueColour(const DepthOfFieldPanel& panel) const {
    return panel.rowValue()->palette().color(QPalette::WindowText);
  }
  const platform::ui::ThemeColors& colours() const { return platform::ui::Theme::of(home).colors(); }
};

TEST_F(DepthOfFieldPanelTest, AFiniteFocusShowsHowBlurredInfinityIsInTheQualityColours) {
  // Focused at 10 m, the formula uses 10000 − 50 = 9950 mm. The blur circle is 2500 / 79600 =
  // 0.0314 mm against a circle of confusion of 0.0288 mm, which gives 109%.
  DepthOfFieldPanel* panel = show({.focusDistanceM = 10, .focalLengthMm = 50});
  // f/8 on the shared aperture: 50² / (8 × 9950) mm against the full frame's circle.
  const double percent = 2500 / (8 * 9950.0) / kFullFrameCoc * 100;
  EXPECT_EQ(panel->rowLabel()->text(), "Blur at infinity");
  EXPECT_EQ(panel->rowValue()->text(), QString::number(std::lround(percent)) + "%");
  EXPECT_EQ(panel->rowValue()->font().weight(), QFont::Bold);
  ASSERT_TRUE(panel->infoButton()->isVisible());
  EXPECT_EQ(panel->infoButton()->toolTip(), "Info");
  EXPECT_EQ(panel->infoButton()->size(), QSize(28, 28));
  // Just above 100 %: barely past the moderate colour.
  const QColor moderate = colours().statusCaution;
  // The tolerance is needed because 109% lies a little beyond the point where the pure moderate
  // colour would be shown.
  EXPECT_NEAR(valueColour(*panel).redF(), moderate.redF(), 0.05);
  EXPECT_NEAR(valueColour(*panel).greenF(), moderate.greenF(), 0.05);
  EXPECT_EQ(panel->aperturePicker()->params().labelOf(5.6), "f/5.6");
  EXPECT_EQ(panel->aperturePicker()->params().labelOf(8), "f/8");
  // From f/1 to f/32 there are ten whole stops, so thirty steps of a third and 31 values.
  EXPECT_EQ(panel->aperturePicker()->params().values.size(), 31u);
  window->grab().save(common::testing::snapshotDir() + "/viewfinder_aperture_panel_blur.png");

  // A near focus: poor; focused far at f/22: good.
  panel->setInputs({.focusDistanceM = 0.5, .focalLengthMm = 50});
  // At 0.5 m the blur is 2500 / (8 × 450) = 0.69 mm, some 24 times the circle of confusion, so the
  // colour has reached its bad end.
  EXPECT_EQ(valueColour(*panel), colours().statusBad);
  // The aperture is not part of the inputs; the panel takes it from the shared setting.
  common::setExposureApertureSnapped(22);
  panel->setInputs({.focusDistanceM = 1000, .focalLengthMm = 24});
  // 576 / (22 × 999976) mm is about 0.09% of the circle of confusion, which rounds to zero.
  EXPECT_EQ(panel->rowValue()->text(), "0%");
  // Comparing rgb() works at eight bits per channel, so a blend that differs from the pure colour
  // by less than that still matches.
  EXPECT_EQ(valueColour(*panel).rgb(), colours().statusGood.rgb());
}

TEST_F(DepthOfFieldPanelTest, FocusedAtInfinityItShowsTheDepthOfFieldFromTheHyperfocalDistance) {
  // A focus distance that is not a number must take the same path as infinity, instead of reaching
  // the blur formula and its rounding.
  for (const double focus : {kInf, std::numeric_limits<double>::quiet_NaN()}) {
    DepthOfFieldPanel* panel = show({.focusDistanceM = focus, .focalLengthMm = 50});
    // (50² / (8 × c) + 50) / 1000 m, about 10.9 m, written in whole metres.
    const double hyperfocal = (2500 / (8 * kFullFrameCoc) + 50) / 1000;
    EXPECT_NEAR(hyperfocal, 10.88, 0.01);
    EXPECT_EQ(panel->rowLabel()->text(), "Depth of Field");
    EXPECT_EQ(panel->rowValue()->text(), "11 m to Infinity");
    // The info button belongs to the blur reading and goes away with it.
    EXPECT_FALSE(panel->infoButton()->isVisible());
    // Deleted before the next round, so that two panels never lie on top of each other in the same
    // window.
    delete panel;
  }
}

TEST_F(DepthOfFieldPanelTest, TheCardFollowsTheSharedApertureAndTheCameraAndLetsThemGo) {
  // The panel is built once and setInputs() is not called again, so every change below has to
  // reach it through its own listeners.
  DepthOfFieldPanel* panel = show({.focusDistanceM = 10, .focalLengthMm = 50});
  // The shared aperture snaps to its stops; the card shows each snapped value.
  struct Case {
    double set;
    double shown;
  };
  // 40 and 0.5 lie outside the ladder and land on its ends, 32 and 1.0. The NaN case comes while
  // the aperture is 1.0, so getting 8 shows a fallback and not the old value kept. 2.8 is already
  // a stop and stays as it is.
  for (const Case& c : {Case{6.0, 6.3}, Case{12, 11}, Case{40, 32}, Case{0.5, 1.0},
                        Case{std::numeric_limits<double>::quiet_NaN(), 8}, Case{2.8, 2.8}}) {
    common::setExposureApertureSnapped(c.set);
    EXPECT_EQ(common::exposureAperture().value(), c.shown) << c.set;
    EXPECT_EQ(panel->aperturePicker()->params().value, c.shown) << c.set;
    // The expected figure uses the snapped stop and not the requested number: asking for 6.0 gives
    // f/6.3 and 138%, and asking for 40 gives f/32 and 27%.
    const double percent = 2500 / (c.shown * 9950.0) / kFullFrameCoc * 100;
    EXPECT_EQ(panel->rowValue()->text(), QString::number(std::lround(percent)) + "%") << c.set;
  }
  // A wheel settled on a stop sets the shared aperture.
  common::ValueWheel* wheel = panel->aperturePicker()->wheel();
  const std::vector<double>& stops = panel->aperturePicker()->params().values;
  // The wheel reports an index into the picker's values and not an f-number, so the position of 16
  // is looked up first. Calling onSettled directly takes the place of a real scroll.
  wheel->onSettled(static_cast<int>(std::find(stops.begin(), stops.end(), 16.0) - stops.begin()));
  EXPECT_EQ(common::exposureAperture().value(), 16);
  // Another camera: its own circle of confusion (the APS-C diagonal over 1500).
  common::selectedCameraNotifier().setValue(common::CameraSensor{.name = "APS-C", .widthMm = 23.5, .heightMm = 15.6});
  // The smaller circle of 0.0188 mm makes the same blur count for more: 84% at f/16, where the
  // full frame would give 54%.
  const double apsc = 2500 / (16 * 9950.0) / (std::hypot(23.5, 15.6) / 1500) * 100;
  EXPECT_EQ(panel->rowValue()->text(), QString::number(std::lround(apsc)) + "%");
  // Gone, it listens no more.
  delete panel;
  // There is nothing to compare from here on. Each shared value is given a different value, so a
  // listener left behind by the deleted panel would be called and would touch freed memory.
  common::setExposureApertureSnapped(4);
  common::selectedCameraNotifier().setValue(std::nullopt);
  // Writing the opposite of the current value makes this a real change, whatever the level was.
  common::cocPixelLevel().setValue(!common::cocPixelLevel().value());
}

class ViewfinderFocusSliderTest : public common::testing::ViewTest {
 protected:
  void SetUp() override { openWindow({200, 300}); }
  // Distances reported by the slider are only recorded in sent and are not fed back through
  // setInputs(), so the slider keeps the distance it was made with.
  ViewfinderFocusSlider* make(double distance) {
    auto* slider = new ViewfinderFocusSlider(
        {.distanceM = distance, .distanceText = "10 m", .label = "Focus distance"},
        [this](double metres) { sent.push_back(metres); }, home);
    slider->move(20, 40);
    slider->show();
    settle();
    return slider;
  }
  std::vector<double> sent;
};

TEST_F(ViewfinderFocusSliderTest, TapsStepTheDistanceAndAVerticalDragScalesIt) {
  ViewfinderFocusSlider* slider = make(10);
  EXPECT_EQ(slider->size(), QSize(42, 206));
  EXPECT_EQ(slider->toolTip(), "Focus distance");
  EXPECT_EQ(slider->accessibleName(), "Focus distance");
  EXPECT_EQ(slider->accessibleDescription(), "10 m");
  window->grab().save(common::testing::snapshotDir() + "/viewfinder_focus_slider.png");
  // The two taps fall on either side of the middle of the 206 px slider, at y = 103: the upper one
  // steps farther, the lower one nearer.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(21, 20));
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(21, 190));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_DOUBLE_EQ(sent[0], 12.5);
  // Both steps start from 10, because the first result was not handed back: 10 × 1.25 = 12.5 and
  // 10 / 1.25 = 8.
  EXPECT_DOUBLE_EQ(sent[1], 8);

  // 150 px up in three moves: e^3.9 times the start; the thumb a seventh of it up.
  sent.clear();
  // The taps were cleared first, so whatever is in sent after the moves comes from the drag.
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(21, 180));
  for (const int y : {130, 80, 30}) QTest::mouseMove(slider, QPoint(21, y));
  ASSERT_FALSE(sent.empty());
  // The scale is counted from the distance at the press and not compounded from move to move: 10 ×
  // e^3.9 is about 494 m.
  EXPECT_NEAR(sent.back(), 10 * std::exp(3.9), 0.01);
  EXPECT_TRUE(slider->gestures().dragging());
  EXPECT_NEAR(slider->thumbCentreY(), 103 - 150.0 / 7, 1e-9);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(21, 30));
  EXPECT_FALSE(slider->gestures().dragging());
  // The thumb's offset exists only during the drag; on release it returns to the middle, although
  // a new distance was sent.
  EXPECT_EQ(slider->thumbCentreY(), 103);
}

TEST_F(ViewfinderFocusSliderTest, TheThumbRepaintsOnlyWhenItLooksDifferent) {
  ViewfinderFocusSlider* slider = make(10);
  // Pending paints are flushed before the count is taken, otherwise a late first paint would look
  // like a repaint caused by setInputs().
  QTest::qWait(0);
  settle();
  slider->repaint();
  const int painted = slider->paintCount();
  slider->setInputs({.distanceM = 10, .distanceText = "10 m", .label = "Focus distance"});
  // The distance does change here, but by too little to alter the text or the look of the slider.
  slider->setInputs({.distanceM = 10.01, .distanceText = "10 m", .label = "Focus distance"});
  // A repaint is only scheduled by an update, so events must run before the unchanged count means
  // anything.
  QCoreApplication::processEvents();
  EXPECT_EQ(slider->paintCount(), painted);
  slider->setInputs({.distanceM = 12, .distanceText = "12 m", .label = "Focus distance"});
  // The paint arrives through the event loop, hence the wait with a limit of five seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return slider->paintCount() > painted; }, 5000));
}

}  // namespace
}  // namespace orvane::viewfinder
