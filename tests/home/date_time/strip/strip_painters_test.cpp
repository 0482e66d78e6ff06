/*
 * Checks the two strip painters and their text without a window, by asking for their computed
 * values and by painting into images. The fixture computes the Sun timelines of three January days
 * and hands them to the time-of-day painter through a StripDaySource, which the painter asks for a
 * timeline by date. From these come the altitudes, the colour stops of the sky band and the
 * painted band; with an empty source the painter falls back to the current Sun altitude. The
 * calendar painter needs no timelines and is tested with its own callbacks.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/context/sun_event_timeline.h"
#include "common/settings/ephemeris_settings.h"
#include "common/sky/sky_gradient.h"
#include "home/date_time/strip/core/strip_label_ticks.h"
#include "home/date_time/strip/ui/calendar_strip_painter.h"
#include "home/date_time/strip/ui/strip_text.h"
#include "home/date_time/strip/ui/time_of_day_strip_painter.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"

namespace orvane::home {
namespace {

using base::DateTime;
using base::Duration;

// A computed day at Munich in the winter.
class StripPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::EphemerisSettings::instance().resetForTesting();
    // A 12-hour window centred on the 10th reaches at most one neighbouring day, so these three
    // days cover it.
    for (int day : {9, 10, 11}) {
      auto timeline = common::initSunEventTimeline(DateTime::local(2024, 1, day, 12), 48.14, 11.58);
      // The timeline starts without its computed data; running the task to its end here lets the
      // tests read finished samples.
      testing::runTask(common::recomputeSunEventTimeline(*timeline, false));
      timelines_.push_back(std::move(timeline));
    }
  }

  // The returned source captures this and hands out pointers into timelines_, so it must not be
  // used after the fixture is gone.
  StripDaySource source() const {
    StripDaySource source;
    source.dayTimeline = [this](const DateTime& date) -> const common::SunEventTimeline* {
      for (const auto& timeline : timelines_) {
        // Day and month are enough to tell the timelines apart, as they all belong to January
        // 2024.
        if (timeline->date().day() == date.day() && timeline->date().month() == date.month()) return timeline.get();
      }
      return nullptr;
    };
    return source;
  }

  // Index 1 is the 10th because SetUp adds the days in the order 9, 10, 11.
  const common::SunEventTimeline& day10() const { return *timelines_[1]; }

  TimeOfDayStripPainter painterAt(const DateTime& centre, StripDaySource days) const {
    TimeOfDayStripPainter painter;
    painter.centreTime = centre;
    painter.window = Duration::hours(12);
    painter.tickPlan = {StripLabelStep::hour};
    painter.days = std::move(days);
    painter.now = centre;
    // This altitude is used when no day data exists. It is well below the horizon, and the band
    // then takes its single colour from it.
    painter.currentSunAltitude = -30;
    painter.skyColour = [](double altitude) { return QColor::fromRgba(common::skyColorForSunAltitude(altitude)); };
    return painter;
  }

  testing::ScopedTimeZone zone_{"Europe/Berlin"};
  std::vector<std::unique_ptr<common::SunEventTimeline>> timelines_;
};

TEST_F(StripPainterTest, SampledAltitudesInterpolateTheDaysSamples) {
  const TimeOfDayStripPainter painter = painterAt(DateTime::local(2024, 1, 10, 12), source());
  // The list is flat, with four numbers per ten-minute sample: the Sun's altitude is at offset 0
  // and the Moon's at 2. Sample 72 is 720 minutes after midnight, so its Sun altitude is at 72 * 4
  // = 288.
  const std::vector<double>& samples = day10().daySamples();
  ASSERT_GE(samples.size(), 8u);
  // 12:05 lies half way between the samples of 12:00 (72) and 12:10 (73).
  const double expected = (samples[72 * 4] + samples[73 * 4]) / 2;
  EXPECT_NEAR(*painter.sampledSunAltitude(DateTime::local(2024, 1, 10, 12, 5)), expected, 1e-9);
  EXPECT_NEAR(*painter.sampledMoonAltitude(DateTime::local(2024, 1, 10, 12, 5)),
              (samples[72 * 4 + 2] + samples[73 * 4 + 2]) / 2, 1e-9);
  EXPECT_TRUE(painter.sampledCoreAltitude(DateTime::local(2024, 1, 10, 12, 5)));
  // The strip reads the Sun without refraction: lower near the horizon.
  const DateTime sunrise = day10().sunrise().time;
  // Refraction lifts the Sun's image near the horizon, so the altitude without it must be the
  // smaller one.
  EXPECT_LT(*painter.geometricSunAltitude(sunrise), *painter.sampledSunAltitude(sunrise));
  // A day that is not ready gives nothing.
  const TimeOfDayStripPainter empty = painterAt(DateTime::local(2024, 1, 10, 12), {});
  EXPECT_FALSE(empty.sampledSunAltitude(DateTime::local(2024, 1, 10, 12)));
}

TEST_F(StripPainterTest, BandStopsComeFromTheEventsInsideTheWindow) {
  const DateTime sunrise = day10().sunrise().time;
  ASSERT_FALSE(day10().sunrise().isEmpty());
  // Centred at sunrise: every morning event of the window adds a stop, sorted.
  const TimeOfDayStripPainter centred = painterAt(sunrise, source());
  const std::vector<SkyBandStop> stops = skyBandStops(centred, 400);
  ASSERT_GT(stops.size(), 2u);
  // Stops are fractions of the strip's width, and the band has one at each end whatever events lie
  // between.
  EXPECT_EQ(stops.front().stop, 0);
  EXPECT_EQ(stops.back().stop, 1);
  for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_LE(stops[i - 1].stop, stops[i].stop);
  bool sunriseStop = false;
  // The window is centred on sunrise, so its stop must lie at half the width. The tolerance allows
  // for rounding in the division.
  for (const SkyBandStop& stop : stops) sunriseStop |= std::abs(stop.stop - 0.5) < 1e-9;
  EXPECT_TRUE(sunriseStop);
  // An event exactly at the window start adds no stop there.
  const TimeOfDayStripPainter atStart = painterAt(sunrise.add(Duration::hours(6)), source());
  // Centring six hours after sunrise puts the start of the window on sunrise itself. One stop at 0
  // is the band's own; a second would come from the event.
  std::size_t zeros = 0;
  for (const SkyBandStop& stop : skyBandStops(atStart, 400)) zeros += stop.stop == 0 ? 1 : 0;
  EXPECT_EQ(zeros, 1u);
  // Without the days the band is the colour of the Sun's current altitude.
  const std::vector<SkyBandStop> plain = skyBandStops(painterAt(sunrise, {}), 400);
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].colour, plain[1].colour);
}

TEST_F(StripPainterTest, BandShowsTheSkyOnlyOnceTheDayIsReady) {
  const DateTime sunrise = day10().sunrise().time;
  // The image starts out transparent, so the pixels compared below come from the painter alone.
  const auto render = [](const TimeOfDayStripPainter& painter) {
    QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(400, 60));
    return image;
  };
  // The band's middle row is at label row height 20 + 12 + 5.
  const QImage plain = render(painterAt(sunrise, {}));
  EXPECT_EQ(plain.pixel(60, 37), plain.pixel(340, 37));
  const QImage ready = render(painterAt(sunrise, source()));
  // Both pixels are 140 px from the centre, which is 140 / 400 × 12 h = 4.2 h. That is night
  // before sunrise and daylight after it, so the colours must differ.
  EXPECT_NE(ready.pixel(60, 37), ready.pixel(340, 37));
}

TEST_F(StripPainterTest, RepaintsOnlyWhenItsInputsChange) {
  const TimeOfDayStripPainter base = painterAt(DateTime::local(2024, 1, 10, 12), source());
  EXPECT_FALSE(base.shouldRepaint(base));
  struct Case {
    const char* what;
    std::function<void(TimeOfDayStripPainter&)> change;
    bool repaint;
  };
  // The zone flag row keeps the same instant and changes just its form, which still changes the
  // clock time to be shown. A new locale or font size alone does not ask for a repaint.
  const Case cases[] = {
      {"centre", [](auto& p) { p.centreTime = p.centreTime.add(Duration::seconds(1)); }, true},
      {"centre zone flag", [](auto& p) { p.centreTime = p.centreTime.toUtc(); }, true},
      {"window", [](auto& p) { p.window = Duration::minutes(12); }, true},
      {"mode", [](auto& p) { p.tickPlan = {StripLabelStep::evenMinutes}; }, true},
      {"revision", [](auto& p) { ++p.dataRevision; }, true},
      {"clock", [](auto& p) { p.uses24HourClock = !p.uses24HourClock; }, true},
      {"target", [](auto& p) { p.followedTargetKey = "planet:Mars:48.1:11.6"; }, true},
      {"locale", [](auto& p) { p.localeName = "de"; }, false},
      {"font", [](auto& p) { p.bodyFontSize = 20; }, false},
  };
  for (const Case& c : cases) {
    // Starting from a fresh copy leaves one changed field per case, so the answer can be traced to
    // that field.
    TimeOfDayStripPainter next = base;
    c.change(next);
    // The new painter is asked and gets the old one as its argument.
    EXPECT_EQ(next.shouldRepaint(base), c.repaint) << c.what;
  }
}

TEST(StripText, HourLabelsOfATwelveHourClockCarryNoDayPeriod) {
  testing::ScopedTimeZone zone("UTC");
  const StripTickPlan hours{StripLabelStep::hour};
  EXPECT_EQ(formatStripTime("en_US", hours.pattern(false), DateTime::local(2024, 1, 1, 21)), "9");
  EXPECT_EQ(formatStripTime("en_US", hours.pattern(true), DateTime::local(2024, 1, 1, 9)), "09");
  // The pattern ss.S shows one decimal, so 7 s and 400 ms become 07.4.
  EXPECT_EQ(formatStripTime("en_US", StripTickPlan{StripLabelStep::fifthsOfSecond}.pattern(true),
                            DateTime::local(2024, 1, 1, 9, 0, 7, 400)),
            "07.4");
  EXPECT_EQ(calendarCellLabel("en", CalendarUnit::day, DateTime::local(2024, 1, 7)), "07");
  EXPECT_EQ(calendarCellLabel("en", CalendarUnit::month, DateTime::local(2024, 2, 1)), "Feb");
  EXPECT_EQ(calendarCellLabel("en", CalendarUnit::year, DateTime::local(2024, 2, 1)), "2024");
}

TEST(CalendarStripPainter, RepaintsOnItsInputsAndShowsTheCentreCellInTheHighlight) {
  testing::ScopedTimeZone zone("UTC");
  CalendarStripPainter painter;
  painter.centreDate = DateTime::local(2025, 1, 31, 15);
  painter.unit = CalendarUnit::month;
  painter.localeName = "en";
  EXPECT_EQ(calendarCellLabel("en", painter.unit, painter.cellDate(1)), "Feb");
  // One month after 31 January is clamped to the last day of February, the 28th in 2025. The cell
  // date also drops the 15:00 of the centre and starts at midnight.
  EXPECT_EQ(painter.cellDate(1), DateTime::local(2025, 2, 28));
  EXPECT_FALSE(painter.shouldRepaint(painter));
  CalendarStripPainter moved = painter;
  moved.cellOffset = 0.2;
  EXPECT_TRUE(moved.shouldRepaint(painter));
  CalendarStripPainter relocale = painter;
  relocale.localeName = "de";
  // Unlike in the time-of-day painter, a new locale asks for a repaint here.
  EXPECT_TRUE(relocale.shouldRepaint(painter));
  // The day unit's highlight fills the strip; the others hug the label.
  CalendarStripPainter dayUnit;
  dayUnit.unit = CalendarUnit::day;
  // The highlight takes 48 of the strip's 56 px for days; the month highlight checked next must
  // stay below that.
  EXPECT_DOUBLE_EQ(dayUnit.highlightHeight(56), 48);
  EXPECT_LT(painter.highlightHeight(56), 48);

  // Only the day unit asks for the moon marks.
  int asked = 0;
  // Both callbacks count their calls and report no phase, so the count shows whether the painter
  // asked at all.
  painter.days.hasPrincipalPhaseOnDay = [&](const DateTime&) {
    ++asked;
    return false;
  };
  painter.days.moonPhaseAngleForDay = [&](const DateTime&) {
    ++asked;
    return std::optional<double>();
  };
  QImage image(400, 56, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  {
    // An image can have one active painter at a time. The block ends this one before the next is
    // opened on the same image.
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(400, 56));
  }
  // The unit is still month here, so the count must not have moved.
  EXPECT_EQ(asked, 0);
  painter.unit = CalendarUnit::day;
  {
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(400, 56));
  }
  EXPECT_GT(asked, 0);
}

}  // namespace
}  // namespace orvane::home
