/*
 * Drives a slider whose value is the minute of one day, from 0 to 1439, and checks that times and
 * values convert both ways. A simulated drag runs through the press, move and release states, and
 * two recording callbacks show which times come out as previews and which as the commit. The
 * painted track is then grabbed as an image and compared with sky colours, which depend on the
 * function that turns a wall clock into an instant.
 */
#include "weather/cloud_profile/ui/cloud_profile_time_slider.h"

#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/sky/sky_gradient.h"
#include "common/l10n/message_lookup.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Collects what the callbacks receive, in call order, so a test can tell the steps of a drag from
// its end.
struct Slid {
  std::vector<DateTime> previews;
  std::vector<DateTime> commits;
};

// The callbacks keep the raw pointer, so the record has to outlive the slider. Without one, both
// callbacks stay unset.
CloudProfileTimeSliderParams paramsAt(const DateTime& time, Slid* slid = nullptr) {
  CloudProfileTimeSliderParams params{.time = time};
  // Wall clocks read as UTC, at the place on the equator and the meridian.
  params.instantOfWallClock = [](const DateTime& t) {
    return DateTime::utc(t.year(), t.month(), t.day(), t.hour(), t.minute());
  };
  if (slid) {
    params.onPreview = [slid](const DateTime& t) { slid->previews.push_back(t); };
    params.onCommit = [slid](const DateTime& t) { slid->commits.push_back(t); };
  }
  return params;
}

// The window the sliders stand in, with the English messages and formats.
class CloudProfileTimeSliderTest : public ::testing::Test {
 protected:
  // Messages and formats are attached to the window before a slider is built as its child, because
  // the slider finds its format context through its place in the widget tree.
  void SetUp() override {
    const common::LocaleParts locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  }
  // Each test builds its sliders on the stack with this window as parent. They are destroyed
  // before the fixture's members and so leave the parent's child list first; a window destroyed
  // earlier would delete them itself.
  QWidget window;
};

// Sums the differences of the three channels, from 0 for equal colours to 765 for black against
// white. Alpha is left out.
int colourDistance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST_F(CloudProfileTimeSliderTest, TheDayRunsFromMinuteZeroToTheLastMinute) {
  CloudProfileTimeSlider slider(paramsAt(DateTime::local(2027, 3, 20, 23, 59)), &window);
  EXPECT_EQ(slider.minimum(), 0);
  EXPECT_EQ(slider.maximum(), 1439) << "the last minute, not 1440";
  EXPECT_EQ(slider.value(), 1439);
  slider.setTime(DateTime::local(2027, 3, 20, 0, 0));
  EXPECT_EQ(slider.value(), 0);
  slider.setTime(DateTime::local(2027, 3, 20, 14, 35));
  EXPECT_EQ(slider.value(), 14 * 60 + 35);

  EXPECT_EQ(slider.timeAt(0), DateTime::local(2027, 3, 20, 0, 0));
  EXPECT_EQ(slider.timeAt(1439), DateTime::local(2027, 3, 20, 23, 59));
  EXPECT_EQ(slider.timeAt(90.4), DateTime::local(2027, 3, 20, 1, 30)) << "rounded to the minute";
  EXPECT_EQ(slider.timeAt(90.5), DateTime::local(2027, 3, 20, 1, 31));
  EXPECT_EQ(slider.dayStart(), DateTime::local(2027, 3, 20));
  // The day's end is the next midnight, one minute past the time of the slider's maximum.
  EXPECT_EQ(slider.dayEnd(), DateTime::local(2027, 3, 21));
}

TEST_F(CloudProfileTimeSliderTest, ADragPreviewsEveryStepAndCommitsItsEnd) {
  Slid slid;
  CloudProfileTimeSlider slider(paramsAt(DateTime::local(2027, 3, 20, 12, 0), &slid), &window);
  // The pressed state must come first: Qt reports a position change as a drag only while the
  // slider is down, and the release ends it.
  slider.setSliderDown(true);
  slider.setSliderPosition(13 * 60);
  slider.setSliderPosition(13 * 60 + 20);
  // 04:00 would be position 240. The held slider stays at 800, and the lists below show that this
  // call adds neither a preview nor a commit.
  slider.setTime(DateTime::local(2027, 3, 20, 4, 0));
  EXPECT_EQ(slider.sliderPosition(), 13 * 60 + 20) << "a held slider stays under the finger";
  slider.setSliderDown(false);
  EXPECT_EQ(slid.previews,
            (std::vector<DateTime>{DateTime::local(2027, 3, 20, 13, 0), DateTime::local(2027, 3, 20, 13, 20)}));
  EXPECT_EQ(slid.commits, (std::vector<DateTime>{DateTime::local(2027, 3, 20, 13, 20)}));
  EXPECT_EQ(slider.accessibleDescription().toStdString(),
            common::formatClockTime(common::formatContextOf(&slider), DateTime::local(2027, 3, 20, 13, 20)))
      << "assistive tools read the clock time";
}

TEST_F(CloudProfileTimeSliderTest, TheTrackShowsTheDaysSkyColours) {
  // At 06:00 the thumb stands a quarter in, away from midnight and noon.
  CloudProfileTimeSlider slider(paramsAt(DateTime::local(2027, 3, 20, 6, 0)), &window);
  slider.resize(480, 40);
  const QImage image = slider.grab().toImage();
  const int y = image.height() / 2;
  // The track is taken to be inset by a quarter of the height at each side. With one image pixel
  // per unit, that is 480 - 2 × 10 = 460, and the night sample falls at x = 470.
  const double span = image.width() - 2 * (y / 2.0);
  // Near the March equinox the Sun passes almost overhead and almost underfoot on the equator, so
  // altitudes of 80 and -80 serve as references for noon and midnight.
  const QColor night = QColor::fromRgba(common::skyColorForSunAltitude(-80));
  const QColor day = QColor::fromRgba(common::skyColorForSunAltitude(80));
  EXPECT_LT(colourDistance(image.pixelColor(image.width() / 2, y), day), 40) << "noon on the equator";
  EXPECT_LT(colourDistance(image.pixelColor(static_cast<int>(image.width() - span * 0.02), y), night), 40)
      << "midnight at the right end";

  CloudProfileTimeSliderParams flat = paramsAt(DateTime::local(2027, 3, 20, 6, 0));
  flat.instantOfWallClock = nullptr;
  CloudProfileTimeSlider plain(flat, &window);
  plain.resize(480, 40);
  const QImage plainImage = plain.grab().toImage();
  // The row y from the first image fits here too, since both sliders have the same size.
  EXPECT_LT(colourDistance(plainImage.pixelColor(plainImage.width() / 2, y),
                           platform::ui::Theme::of(&plain).colors().surfaceAlt),
            10)
      << "without the day's colours the track is surfaceAlt";
}

}  // namespace
}  // namespace orvane::weather
