#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/format/length_formatters.h"
#include "common/format/metric_distance.h"
#include "common/format/value_formatters.h"
#include "common/settings/display_settings.h"
#include "common/settings/settings_test_support.h"

namespace orvane::common {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MeasureFormattersTest : public testing::FreshSettingsTest {
 protected:
  static void useUnits(UnitSystem system) { DisplaySettings::instance().setUnitSystem(system); }
};

TEST_F(MeasureFormattersTest, DistancesInKilometres) {
  struct Case {
    UnitSystem system;
    double km;
    const char* text;
  };
  const Case cases[] = {
      {UnitSystem::metric, 0.9996, "1000 m"}, {UnitSystem::metric, 9.96, "10.0 km"},
      {UnitSystem::metric, 10.4, "10 km"},    {UnitSystem::metric, -2.5, "2.5 km"},
      {UnitSystem::metric, 0, "0 m"},         {UnitSystem::us, 0.3, "984 ft"},
      {UnitSystem::us, 0.31, "0.2 mi"},       {UnitSystem::us, 16.1, "10 mi"},
      {UnitSystem::us, -0.1, "328 ft"},
  };
  for (const auto& c : cases) {
    useUnits(c.system);
    EXPECT_EQ(formatDistanceKm(c.km), c.text) << c.km;
    EXPECT_EQ(formatDistanceMeters(c.km * 1000), c.text) << c.km;
  }
  useUnits(UnitSystem::metric);
  EXPECT_EQ(formatKilometresWhole(12.5), "13 km");
  useUnits(UnitSystem::us);
  EXPECT_EQ(formatKilometresWhole(100), "62 mi");
}

TEST_F(MeasureFormattersTest, ShortDistancesInMetres) {
  struct Case {
    UnitSystem system;
    double metres;
    const char* text;
  };
  const Case cases[] = {
      {UnitSystem::metric, 0.45, "45.0 cm"}, {UnitSystem::metric, 3, "3 m"},
      {UnitSystem::metric, 2.5, "2.5 m"},    {UnitSystem::metric, 2.25, "2.25 m"},
      {UnitSystem::metric, 1250, "1.25 km"}, {UnitSystem::metric, kInfinity, "∞"},
      {UnitSystem::us, 0.2, "7.9 in"},       {UnitSystem::us, 10, "32.8 ft"},
      {UnitSystem::us, 50, "164 ft"},        {UnitSystem::us, 2000, "1.24 mi"},
      {UnitSystem::us, kNaN, "∞"},
  };
  for (const auto& c : cases) {
    useUnits(c.system);
    EXPECT_EQ(formatDistanceMetres(c.metres), c.text) << c.metres;
  }
  EXPECT_EQ(formatMetricDistance(-kInfinity), "∞");
}

TEST_F(MeasureFormattersTest, HeightsAndLabels) {
  EXPECT_EQ(formatHeight(12.5, 2), "12.5 m");
  EXPECT_EQ(formatHeight(10, 1), "10 m");
  EXPECT_EQ(formatHeight(100, 0), "100 m");
  EXPECT_EQ(formatHeight(12.345), "12.3 m");
  EXPECT_EQ(formatHeightWhole(499.5), "500 m");
  EXPECT_EQ(formatHeightPrecise(1.5), "1.50 m");
  EXPECT_EQ(heightUnitLabel(), "m");
  EXPECT_EQ(temperatureUnitLabel(), "°C");
  EXPECT_FALSE(usesImperialUnits());

  useUnits(UnitSystem::us);
  EXPECT_EQ(formatHeight(100, 0), "328 ft");
  EXPECT_EQ(formatHeight(10), "32.8 ft");
  EXPECT_EQ(formatHeightWhole(100), "328 ft");
  EXPECT_EQ(formatHeightPrecise(1), "3.28 ft");
  EXPECT_EQ(heightUnitLabel(), "ft");
  EXPECT_EQ(temperatureUnitLabel(), "°F") << "the unit system moves the temperature unit";
  EXPECT_TRUE(usesImperialUnits());
}

TEST(ValueFormatters, WindSpeedsInEveryUnit) {
  struct Case {
    WindSpeedUnit unit;
    double kmh;
    const char* text;
    double converted;
  };
  const Case cases[] = {
      {WindSpeedUnit::kmh, 12.5, "13 km/h", 12.5},     {WindSpeedUnit::ms, 12, "3.3 m/s", 12 / 3.6},
      {WindSpeedUnit::mph, 100, "62 mph", 62.1371},    {WindSpeedUnit::knots, 100, "54 kn", 53.9957},
      {WindSpeedUnit::beaufort, 1.0, "0 Bft", 0},      {WindSpeedUnit::beaufort, 6.0, "2 Bft", 2},
      {WindSpeedUnit::beaufort, 120, "12 Bft", 12},    {WindSpeedUnit::beaufort, 5.77, "2 Bft", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatWindSpeed(c.unit, c.kmh), c.text) << c.kmh;
    EXPECT_DOUBLE_EQ(convertWindSpeed(c.unit, c.kmh), c.converted) << c.kmh;
  }
}

TEST(ValueFormatters, TravelSpeedsFollowTheSpeedUnitNotTheWindUnit) {
  auto& settings = DisplaySettings::instance();
  settings.resetForTesting();
  settings.setWindSpeedUnit(WindSpeedUnit::knots);
  const std::pair<WindSpeedUnit, const char*> cases[] = {
      {WindSpeedUnit::kmh, "100 km/h"}, {WindSpeedUnit::ms, "27.8 m/s"}, {WindSpeedUnit::mph, "62 mph"},
      {WindSpeedUnit::knots, "54 kn"},  {WindSpeedUnit::beaufort, "10 Bft"},
  };
  for (const auto& [unit, text] : cases) {
    settings.setSpeedUnit(unit);
    EXPECT_EQ(formatSpeed(100), text);
  }
  EXPECT_EQ(formatSpeed(0), "0 Bft");
  settings.setSpeedUnit(WindSpeedUnit::kmh);
  EXPECT_EQ(formatSpeed(0), "0 km/h");
  settings.resetForTesting();
}

TEST(ValueFormatters, ExposureTimes) {
  const std::pair<double, const char*> cases[] = {
      {0.004, "1/250"},     {0.15, "1/6.7"},  {0.2, "1/5"},      {0.29, "0.3\""},   {0.5, "0.5\""},
      {2, "2\""},           {59.6, "59.6\""}, {60, "1'"},        {90, "1' 30\""},   {3599.6, "1h"},
      {5400, "1h 30m"},     {7260, "2h 1m"},  {0, "—"},          {-1, "—"},         {kInfinity, "—"},
      {kNaN, "—"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatExposureTime(seconds), text) << seconds;
}

TEST(ValueFormatters, DurationsInHoursMinutesSeconds) {
  struct Case {
    const char* locale;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      {"en_US", 3909, "1h 05m 09s"}, {"en_US", 309, "5m 09s"},     {"en_US", 9, "9s"},
      {"en_US", 8.6, "9s"},          {"en_US", 3600, "1h 00m 00s"}, {"zh_CN", 3909, "1时05分09秒"},
      {"zh_TW", 309, "5分09秒"},      {"en_US", -1, "—"},           {"en_US", kNaN, "—"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDurationHms(c.locale, c.seconds), c.text) << c.seconds;
}

TEST(ValueFormatters, NumbersAndAngles) {
  EXPECT_EQ(formatNumberTrimmed(3), "3");
  EXPECT_EQ(formatNumberTrimmed(3.14159), "3.1");
  EXPECT_EQ(formatNumberCompact(3), "3");
  EXPECT_EQ(formatNumberCompact(0.1), "0.1");
  EXPECT_EQ(formatNumberCompact(2.345), "2.345");
  EXPECT_EQ(formatNumberCompact(-1.5e-7), "-0.00000015");
  EXPECT_EQ(formatDegrees(45), "45°");
  EXPECT_EQ(formatDegrees(-12.25), "-12.3°");
  EXPECT_EQ(formatSignedWholeDegrees(-0.4), "−0°");
  EXPECT_EQ(formatSignedWholeDegrees(0), "+0°");
  EXPECT_EQ(formatSignedWholeDegrees(12.5), "+13°");
  EXPECT_EQ(formatHex4(1133), "046D");
  EXPECT_EQ(formatHex4(0x1a2b3), "1A2B3");
  EXPECT_EQ(formatHex4(0), "0000");
}

TEST(ValueFormatters, ApparentSize) {
  EXPECT_EQ(formatApparentSize(std::nullopt, 10.0), "—");
  EXPECT_EQ(formatApparentSize(1.0, std::nullopt), "—");
  EXPECT_EQ(formatApparentSize(1.0, 0.0), "—");
  EXPECT_EQ(formatApparentSize(0.0, 10.0), "—");
  EXPECT_EQ(formatApparentSize(kInfinity, 10.0), "—");
  // 10 m at 1 km spans 34.4 arc minutes; 1 m at 10 km 20.6 arc seconds.
  EXPECT_EQ(formatApparentSize(1.0, 10.0), "34.4′");
  EXPECT_EQ(formatApparentSize(10.0, 1.0), "21″");
}

}  // namespace
}  // namespace orvane::common
