#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/alignment/ports.h"
#include "common/format/ports.h"
#include "common/sky/ports.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/sky_services_registration.h"
#include "weather/weather_module.h"

namespace orvane::root {
namespace {

class SkyCardInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before = common::skyCardServicesPort.exchange(std::nullopt);
    beforeFormats = common::formatsSkyEventsPort.exchange(std::nullopt);
    beforePeaks = common::alignmentMapPort.exchange(std::nullopt);
    planning::registerSkyServices();
  }
  void TearDown() override {
    common::skyCardServicesPort.exchange(std::move(before));
    common::formatsSkyEventsPort.exchange(std::move(beforeFormats));
    common::alignmentMapPort.exchange(std::move(beforePeaks));
  }

  std::optional<common::SkyCardServices> before;
  std::optional<common::FormatsSkyEventsPort> beforeFormats;
  std::optional<common::AlignmentMapPort> beforePeaks;
};

TEST_F(SkyCardInstallTest, TheMoonCardLearnsHowVisibleTheCrescentIs) {
  const auto& visibility = common::skyCardServicesPort.get().crescentVisibilityClass;
  const double mecca[] = {21.4225, 39.8262};
  // New Moon on 27 April 2025 at 19:31 UT: at Los Angeles the first sunset
  // of the UT day after it comes some seven hours later, too soon for the
  // crescent to be seen without help.
  const char youngest = visibility(base::DateTime::utc(2025, 4, 28, 12), 34.05, -118.24);
  EXPECT_TRUE(youngest >= 'c' && youngest <= 'f') << youngest;
  // New Moon on 28 February 2025 at 00:45 UT: the crescent of 1 March is
  // easily seen; mid-month there is none.
  EXPECT_EQ(visibility(base::DateTime::utc(2025, 3, 1, 12), mecca[0], mecca[1]), 'a');
  EXPECT_EQ(visibility(base::DateTime::utc(2025, 3, 1, 20), mecca[0], mecca[1]), 'a') << "the same day, kept";
  EXPECT_EQ(visibility(base::DateTime::utc(2025, 3, 14, 12), mecca[0], mecca[1]), 'a') << "no crescent: no note";
}

// The total lunar eclipse of 14 March 2025 from Denver: the Moon card draws
// the shadow at greatest eclipse and none two weeks earlier.
TEST_F(SkyCardInstallTest, TheMoonCardGetsTheShadowOfALunarEclipse) {
  const auto& shadowAt = common::skyCardServicesPort.get().vivizShadowOnMoonAt;
  ASSERT_TRUE(shadowAt);
  const std::optional<common::VivizShadowOnMoon> shadow =
      shadowAt(base::DateTime::utc(2025, 3, 14, 6, 58, 43), 50.0, 180.0, 39.74, -104.99);
  ASSERT_TRUE(shadow);
  EXPECT_LT(shadow->axisDistance, shadow->umbraRadius);
  EXPECT_GE(shadow->shadowAngle, 0.0);
  EXPECT_LT(shadow->shadowAngle, 360.0);
  EXPECT_FALSE(shadowAt(base::DateTime::utc(2025, 3, 1), 50.0, 180.0, 39.74, -104.99));
}

// The weather area words the rows.
TEST_F(SkyCardInstallTest, AnEventRowSetsOffTheTimeUntilTheEvent) {
  const std::optional<common::SkyCardEventRowPort> rowsBefore = common::skyCardEventRowPort.exchange(std::nullopt);
  weather::registerWeatherModule();
  QWidget host;
  common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("de"),
                                     l10n::viviz::makeLocaleMessages("de"));
  QWidget child(&host);
  const base::DateTime now = base::DateTime::local(2025, 6, 1, 19, 0);
  common::DayEvent sunset;
  sunset.type = common::EventType::Sunset;
  sunset.time = base::DateTime::local(2025, 6, 1, 21, 5);
  const common::EventRowText row = common::skyCardEventRowPort.get().eventRowText(&child, sunset, now);
  ASSERT_LE(row.timeStart + row.timeLength, row.text.size());
  const std::string time = row.text.substr(row.timeStart, row.timeLength);
  EXPECT_NE(time.find('2'), std::string::npos) << row.text;
  EXPECT_NE(time.find('5'), std::string::npos) << row.text;
  EXPECT_EQ(row.text.find("sunset"), std::string::npos) << "in the view's language: " << row.text;

  sunset.time = base::DateTime::local(2025, 6, 1, 19, 0, 30);
  const common::EventRowText soon = common::skyCardEventRowPort.get().eventRowText(&child, sunset, now);
  EXPECT_EQ(soon.timeLength, 0u) << "under a minute away: the name alone, " << soon.text;
  EXPECT_FALSE(soon.text.empty());
  common::skyCardEventRowPort.exchange(rowsBefore);
}

}  // namespace
}  // namespace orvane::root
