/*
 * Exercises the path of a display setting: a setter changes the shared DisplaySettings instance,
 * writes a text to Preferences and schedules a notification that arrives when the microtask queue
 * is drained. Units that nobody chose follow the region of the locale, or of the device position
 * when the locale has none, and are kept out of the store. A restart is played by reopening
 * Preferences, resetting the instance and loading again, in that order. Front pages come through a
 * port, which the tests fill with a recording fake or leave empty.
 */
#include "common/settings/display_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/l10n/device_locale.h"
#include "common/l10n/region_for_time_zone.h"
#include "common/settings/pinned_overlay_store.h"
#include "common/settings/regional_unit_defaults.h"
#include "common/settings/stored_display_settings.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "common/settings/ports.h"
#include "common/settings/settings_test_support.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using platform::drainMicrotasks;
using platform::Preferences;
using testing::ScopedDefaultLocale;

// Gathers the five units for a single comparison. Wind speed comes before travel speed and both
// have the same type, so a swap here would compile and go unnoticed wherever the two are equal.
RegionalUnitDefaults unitsOf(const DisplaySettings& s) {
  return {s.unitSystem(), s.temperatureUnit(), s.windSpeedUnit(), s.speedUnit(), s.pressureUnit()};
}

// Covers the five units only; the week start has an automatic flag of its own that is not looked
// at here.
bool allUnitsAuto(const DisplaySettings& s) {
  return s.unitSystemAuto() && s.temperatureAuto() && s.windSpeedAuto() && s.speedAuto() && s.pressureAuto();
}

class DisplaySettingsTest : public testing::FreshSettingsTest {
 protected:
  void TearDown() override {
    // The services hold a pointer to a FakePages local to the test body, which is gone by now.
    // Emptying the port keeps a later load from calling through it.
    frontPageServicesPort.clear();
    FreshSettingsTest::TearDown();
  }
  DisplaySettings& settings = DisplaySettings::instance();
  // Counts deliveries, not changes. Several changes before one drain count as one, so a test must
  // drain the queue before it expects a number above zero.
  int notifications = 0;
  // Declared after the counter it writes to: members are destroyed in reverse order, so the handle
  // goes first.
  platform::ListenerHandle listener = DisplaySettings::instance().addListener([this] { ++notifications; });
};

TEST_F(DisplaySettingsTest, UnitsFollowTheLocaleRegionWhileNothingIsStored) {
  using enum UnitSystem;
  using enum TemperatureUnit;
  using enum WindSpeedUnit;
  using enum PressureUnit;
  struct Case {
    const char* locale;
    RegionalUnitDefaults units;
  };
  // The units are in the order system, temperature, wind speed, travel speed, pressure. "en" has
  // no region and "es_419" names an area instead of a country, so both get the metric fallback.
  const Case cases[] = {
      {"en_US", {us, fahrenheit, mph, mph, inHg}},      {"en_GB", {metric, celsius, mph, mph, hpa}},
      {"my_MM", {us, celsius, mph, mph, hpa}},          {"en_PW", {metric, fahrenheit, kmh, kmh, inHg}},
      {"de_DE", {metric, celsius, kmh, kmh, hpa}},      {"en", {metric, celsius, kmh, kmh, hpa}},
      {"es_419", {metric, celsius, kmh, kmh, hpa}},
  };
  for (const auto& c : cases) {
    ScopedDefaultLocale locale(c.locale);
    // Puts the initial units back, so that the result of one locale cannot pass for that of the
    // next. The listener stays registered, as the count after the loop shows.
    settings.resetForTesting();
    loadDisplaySettings();
    EXPECT_EQ(unitsOf(settings), c.units) << c.locale;
    EXPECT_TRUE(allUnitsAuto(settings)) << c.locale;
  }
  // Drained only after the loop, so the notifications of all seven loads fall into one delivery.
  drainMicrotasks();
  EXPECT_EQ(notifications, 1) << "each load notifies once; one burst";
}

TEST_F(DisplaySettingsTest, AChosenUnitNoLongerFollowsTheRegion) {
  ScopedDefaultLocale locale("de_DE");
  settings.setTemperatureUnit(TemperatureUnit::fahrenheit);
  EXPECT_FALSE(settings.temperatureAuto());
  // The empty defaults are the metric set and ask for Celsius. Temperature is already chosen and
  // the other units are metric, so nothing changes and the answer is false.
  EXPECT_FALSE(settings.applyRegionalUnitDefaults({}));
  EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::fahrenheit);

  // From here only the stored text can bring Fahrenheit back, since the instance forgets its units
  // in the next step.
  Preferences::reopenForTesting();
  settings.resetForTesting();
  // The region now differs from the first half, which separates units that follow it from the one
  // that was stored.
  ScopedDefaultLocale american("en_US");
  loadDisplaySettings();
  EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::fahrenheit);
  EXPECT_FALSE(settings.temperatureAuto());
  EXPECT_EQ(settings.unitSystem(), UnitSystem::us) << "the others still follow";
  EXPECT_TRUE(settings.unitSystemAuto());
}

TEST_F(DisplaySettingsTest, ApplyingRegionalDefaultsNotifiesOnlyOnChangeAndStoresNothing) {
  const RegionalUnitDefaults american{UnitSystem::us, TemperatureUnit::fahrenheit, WindSpeedUnit::mph,
                                      WindSpeedUnit::mph, PressureUnit::inHg};
  EXPECT_TRUE(settings.applyRegionalUnitDefaults(american));
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);
  // The result tells whether a unit changed, and the same set a second time changes none.
  EXPECT_FALSE(settings.applyRegionalUnitDefaults(american));
  // With false as second argument the change is made and reported but not announced, so the count
  // below stays at 1.
  EXPECT_TRUE(settings.applyRegionalUnitDefaults({}, false));
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(allUnitsAuto(settings));
  // A stored key marks its unit as chosen. Writing the regional defaults would therefore tie the
  // units to this region for good.
  EXPECT_TRUE(Preferences::instance().keys().empty());
}

TEST_F(DisplaySettingsTest, DevicePositionDecidesOnlyWithoutALocaleRegion) {
  ScopedDefaultLocale noRegion("en");
  // Latitude 95 lies off the globe, so no region is found and the units stay as they are.
  EXPECT_FALSE(settings.applyLocationUnitDefaults(95, -10.8));
  EXPECT_EQ(settings.unitSystem(), UnitSystem::metric);
  // The position lies in Liberia, one of the regions with the full US set. The locale "en" has no
  // region that could overrule it.
  EXPECT_TRUE(settings.applyLocationUnitDefaults(6.3, -10.8)) << "Monrovia";
  EXPECT_EQ(unitsOf(settings), (RegionalUnitDefaults{UnitSystem::us, TemperatureUnit::fahrenheit, WindSpeedUnit::mph,
                                                     WindSpeedUnit::mph, PressureUnit::inHg}));
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(settings.applyLocationUnitDefaults(48.86, 2.35)) << "Paris, a zone outside the table: metric";
  EXPECT_EQ(settings.unitSystem(), UnitSystem::metric);

  // From here the locale names a region, so the same position that moved the units above is
  // ignored.
  ScopedDefaultLocale withRegion("en_GB");
  EXPECT_FALSE(settings.applyLocationUnitDefaults(6.3, -10.8));
  EXPECT_EQ(settings.unitSystem(), UnitSystem::metric);
}

TEST(RegionalUnitDefaults, TheThreeRegionSetsAndTheFallback) {
  using enum UnitSystem;
  using enum TemperatureUnit;
  using enum WindSpeedUnit;
  using enum PressureUnit;
  // Each unit has its own set of regions. MM measures in US units but in Celsius and hPa, while FM
  // is metric with Fahrenheit and inHg. Codes match in either case; an unknown, three-letter,
  // empty or absent code gets the metric fallback.
  const std::pair<std::optional<std::string>, RegionalUnitDefaults> cases[] = {
      {"US", {us, fahrenheit, mph, mph, inHg}},      {"us", {us, fahrenheit, mph, mph, inHg}},
      {"GB", {metric, celsius, mph, mph, hpa}},      {"MM", {us, celsius, mph, mph, hpa}},
      {"LR", {us, fahrenheit, mph, mph, inHg}},      {"FM", {metric, fahrenheit, kmh, kmh, inHg}},
      {"FK", {metric, celsius, mph, mph, hpa}},      {"ZZ", {metric, celsius, kmh, kmh, hpa}},
      {"DE", {metric, celsius, kmh, kmh, hpa}},      {"USA", {metric, celsius, kmh, kmh, hpa}},
      {"", {metric, celsius, kmh, kmh, hpa}},        {std::nullopt, {metric, celsius, kmh, kmh, hpa}},
  };
  for (const auto& [code, units] : cases) EXPECT_EQ(regionalUnitDefaults(code), units) << code.value_or("none");
}

TEST_F(DisplaySettingsTest, AWithdrawnRegionCodeOfTheLocaleCountsAsItsSuccessor) {
  ScopedDefaultLocale burma("my_BU");
  // BU was the code of Burma before MM replaced it. The mapping happens when the region is read,
  // so the unit tables need no entry for the old code.
  EXPECT_EQ(deviceRegionCode(), "MM");
  loadDisplaySettings();
  EXPECT_EQ(unitsOf(settings), (RegionalUnitDefaults{UnitSystem::us, TemperatureUnit::celsius, WindSpeedUnit::mph,
                                                     WindSpeedUnit::mph, PressureUnit::hpa}));
}

TEST_F(DisplaySettingsTest, APositionInLondonMovesOnlyTheSpeedsAndOffTheGlobeNothing) {
  ScopedDefaultLocale noRegion("en");
  EXPECT_FALSE(settings.applyLocationUnitDefaults(91, -0.12)) << "no region for latitude 91";
  EXPECT_EQ(unitsOf(settings), RegionalUnitDefaults{});
  // London takes the GB set, which differs from the metric fallback in the two speeds alone.
  EXPECT_TRUE(settings.applyLocationUnitDefaults(51.5, -0.12));
  EXPECT_EQ(unitsOf(settings), (RegionalUnitDefaults{UnitSystem::metric, TemperatureUnit::celsius,
                                                     WindSpeedUnit::mph, WindSpeedUnit::mph, PressureUnit::hpa}));
  // Positions outside the time zone table report the placeholder ZZ, which regionalUnitDefaults
  // turns into the metric set.
  EXPECT_EQ(regionForTimeZone(48.86, 2.35), "ZZ");
  EXPECT_TRUE(allUnitsAuto(settings)) << "defaults leave the units following the region";

  // A unit chosen by the user stays, wherever the device goes.
  settings.setSpeedUnit(WindSpeedUnit::ms);
  settings.applyLocationUnitDefaults(40.7, -74.0);  // New York
  EXPECT_EQ(settings.speedUnit(), WindSpeedUnit::ms);
  // Mph both for London and for New York; unlike the travel speed, this unit still follows the
  // region.
  EXPECT_EQ(settings.windSpeedUnit(), WindSpeedUnit::mph);
  EXPECT_EQ(settings.unitSystem(), UnitSystem::us);
}

TEST_F(DisplaySettingsTest, StoredTextsReadBackExactlyWithFallbacks) {
  auto& prefs = Preferences::instance();
  prefs.setString("coordinate_format", "DMS");
  // Knots are valid for wind but not for travel, so the travel speed falls back to km/h.
  prefs.setString("speed_unit", "knots");
  prefs.setString("wind_speed_unit", "beaufort");
  prefs.setString("unit_system", "imperial");
  // An integer under a text key cannot be read as a unit, but its presence alone switches off the
  // automatic flag.
  prefs.setInt("pressure_unit", 1);
  prefs.setString("clock_format", "military");
  prefs.setString("date_format", "auto");
  // The capital letter makes the text unknown. The week start falls back to Sunday, yet counts as
  // chosen.
  prefs.setString("week_start", "Monday");
  const DisplayFormats f = readStoredDisplaySettings(prefs);
  EXPECT_EQ(f.coordinateFormat, CoordinateFormat::decimalPlain) << "case matters";
  EXPECT_EQ(f.speedUnit, WindSpeedUnit::kmh) << "travel speeds are never knots";
  EXPECT_EQ(f.windSpeedUnit, WindSpeedUnit::beaufort);
  EXPECT_EQ(f.unitSystem, UnitSystem::metric);
  EXPECT_FALSE(f.unitSystemAuto) << "a stored key of any text counts as chosen";
  EXPECT_EQ(f.pressureUnit, PressureUnit::hpa);
  EXPECT_FALSE(f.pressureAuto) << "a stored key of any type counts as chosen";
  EXPECT_EQ(f.clockFormat, ClockFormat::military);
  EXPECT_EQ(f.dateFormat, AppDateFormat::automatic);
  EXPECT_EQ(f.weekStart, WeekStart::sunday);
  EXPECT_FALSE(f.weekStartAuto);
  // The only one of these units with neither a key of its own nor a fallback key in the store, so
  // it remains automatic.
  EXPECT_TRUE(f.temperatureAuto);
}

TEST_F(DisplaySettingsTest, NothingStoredReadsEveryDefaultWithTheSixSettingsUnset) {
  // Each field is written out instead of trusting the initial values of DisplayFormats, so a
  // changed initial value fails the comparison below.
  DisplayFormats expected;
  expected.unitSystem = UnitSystem::metric;
  expected.coordinateFormat = CoordinateFormat::decimalPlain;
  expected.temperatureUnit = TemperatureUnit::celsius;
  expected.windSpeedUnit = WindSpeedUnit::kmh;
  expected.speedUnit = WindSpeedUnit::kmh;
  expected.pressureUnit = PressureUnit::hpa;
  expected.clockFormat = ClockFormat::system;
  expected.dateFormat = AppDateFormat::automatic;
  expected.weekStart = WeekStart::sunday;
  // Only the five units and the week start have such a flag. Clock and date express the same
  // through their values "system" and "automatic".
  expected.unitSystemAuto = expected.temperatureAuto = expected.windSpeedAuto = expected.speedAuto =
      expected.pressureAuto = expected.weekStartAuto = true;
  EXPECT_EQ(readStoredDisplaySettings(Preferences::instance()), expected);

  Preferences::instance().setString("unit_system", "US");
  const DisplayFormats upper = readStoredDisplaySettings(Preferences::instance());
  EXPECT_EQ(upper.unitSystem, UnitSystem::metric) << "stored names match exactly";
  EXPECT_FALSE(upper.unitSystemAuto);
}

TEST_F(DisplaySettingsTest, AFreshInstanceHoldsEveryInitialValue) {
  const DisplaySettings& fresh = settings;
  // The conditions are evaluated while the table is built; the text beside each one names the
  // value that failed.
  const struct {
    const char* member;
    bool holds;
  } rows[] = {
      {"coordinate format decimalPlain", fresh.coordinateFormat() == CoordinateFormat::decimalPlain},
      {"unit system metric", fresh.unitSystem() == UnitSystem::metric},
      {"temperature celsius", fresh.temperatureUnit() == TemperatureUnit::celsius},
      {"wind speed km/h", fresh.windSpeedUnit() == WindSpeedUnit::kmh},
      {"speed km/h", fresh.speedUnit() == WindSpeedUnit::kmh},
      {"pressure hPa", fresh.pressureUnit() == PressureUnit::hpa},
      {"unit system follows the locale", fresh.unitSystemAuto()},
      {"temperature follows the locale", fresh.temperatureAuto()},
      {"wind speed follows the locale", fresh.windSpeedAuto()},
      {"speed follows the locale", fresh.speedAuto()},
      {"pressure follows the locale", fresh.pressureAuto()},
      {"week start follows the locale", fresh.weekStartAuto()},
      {"clock format system", fresh.clockFormat() == ClockFormat::system},
      {"date format auto", fresh.dateFormat() == AppDateFormat::automatic},
      {"week start sunday", fresh.weekStart() == WeekStart::sunday},
      {"no pinned AR overlays", fresh.arPinnedOverlays().empty()},
      {"no pinned compass overlays", fresh.compassPinnedOverlays().empty()},
      {"one card set without name, persona or items", fresh.frontPages() == std::vector<FrontPage>{FrontPage{}}},
  };
  for (const auto& row : rows) EXPECT_TRUE(row.holds) << row.member;
  EXPECT_EQ(notifications, 0) << "no listener heard of the initial values";
}

TEST_F(DisplaySettingsTest, StoringPinnedOverlaysReplacesTheListAndKeepsAnEmptyOne) {
  auto& prefs = Preferences::instance();
  orvane::testing::runTask(storePinnedOverlays("compass_pinned_overlays", {"horizon", "sun_path"}));
  EXPECT_EQ(prefs.getStringList("compass_pinned_overlays"), (std::vector<std::string>{"horizon", "sun_path"}));
  orvane::testing::runTask(storePinnedOverlays("compass_pinned_overlays", {}));
  // The key has to remain, because an absent list and an empty list are different answers from the
  // store.
  EXPECT_TRUE(prefs.containsKey("compass_pinned_overlays")) << "an empty list is stored, not removed";
  EXPECT_EQ(prefs.getStringList("compass_pinned_overlays"), std::vector<std::string>{});
}

TEST_F(DisplaySettingsTest, StoringPinnedOverlaysIntoAStoreThatCannotBeWrittenStillCompletes) {
  // A folder where the preference file belongs: the store can neither read
  // nor write it.
  const std::filesystem::path file = Preferences::instance().filePath();
  // Lets go of the open store before its file is swapped, so that the next access meets the folder
  // and not values still in memory.
  Preferences::reopenForTesting();
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  EXPECT_NO_THROW(orvane::testing::runTask(storePinnedOverlays("ar_pinned_overlays", {"horizon"})));
  // The setter starts the same kind of write. Its failure must not undo the change in memory, nor
  // escape while the queue is drained.
  settings.setOverlayPinned("milky_way", true, true);
  drainMicrotasks();
  EXPECT_TRUE(settings.isOverlayPinned("milky_way", true)) << "the set in memory keeps the change";
  // Closes the store before the folder is deleted; left behind, the folder would keep occupying
  // the path of the preference file.
  Preferences::reopenForTesting();
  std::filesystem::remove_all(file);
}

TEST_F(DisplaySettingsTest, TravelSpeedFallsBackToTheWindSpeedKey) {
  auto& prefs = Preferences::instance();
  prefs.setString("wind_speed_unit", "beaufort");
  DisplayFormats f = readStoredDisplaySettings(prefs);
  EXPECT_EQ(f.windSpeedUnit, WindSpeedUnit::beaufort);
  // Without a "speed_unit" key the wind speed text is read instead. Beaufort is no travel speed,
  // so the unit becomes km/h, but it counts as chosen because the wind key exists.
  EXPECT_EQ(f.speedUnit, WindSpeedUnit::kmh);
  EXPECT_FALSE(f.speedAuto);
  prefs.setString("wind_speed_unit", "ms");
  f = readStoredDisplaySettings(prefs);
  // Metres per second are valid for both kinds of speed, so here the borrowed text is taken as it
  // is.
  EXPECT_EQ(f.speedUnit, WindSpeedUnit::ms);
  prefs.remove("wind_speed_unit");
  f = readStoredDisplaySettings(prefs);
  EXPECT_TRUE(f.speedAuto);
  EXPECT_TRUE(f.windSpeedAuto);
}

TEST_F(DisplaySettingsTest, EveryChoiceSurvivesARestart) {
  settings.setCoordinateFormat(CoordinateFormat::plusCode);
  settings.setTemperatureUnit(TemperatureUnit::fahrenheit);
  settings.setWindSpeedUnit(WindSpeedUnit::knots);
  settings.setSpeedUnit(WindSpeedUnit::ms);
  settings.setPressureUnit(PressureUnit::inHg);
  settings.setClockFormat(ClockFormat::hour12);
  settings.setDateFormat(AppDateFormat::mmmDYyyy);
  settings.setWeekStart(WeekStart::saturday);
  // The last argument picks the list, true for AR and false for the compass. The moon path is
  // pinned and then unpinned, so the store has to hold the later state.
  settings.setOverlayPinned("sun_path", true, true);
  settings.setOverlayPinned("moon_path", true, false);
  settings.setOverlayPinned("milky_way", true, false);
  settings.setOverlayPinned("moon_path", false, false);
  const DisplayFormats chosen = settings.formats();
  // Pending writes must reach the file before the store is reopened, otherwise the values to be
  // tested could be missing.
  Preferences::instance().flush();

  Preferences::reopenForTesting();
  settings.resetForTesting();
  // The unit system was never set above, so a US locale must move it and nothing else.
  ScopedDefaultLocale locale("en_US");
  loadDisplaySettings();
  DisplayFormats expected = chosen;
  expected.unitSystem = UnitSystem::us;  // still automatic, so it follows the region
  EXPECT_EQ(settings.formats(), expected);
  EXPECT_TRUE(settings.isOverlayPinned("sun_path", true));
  EXPECT_FALSE(settings.isOverlayPinned("sun_path", false));
  EXPECT_TRUE(settings.isOverlayPinned("milky_way", false));
  EXPECT_FALSE(settings.isOverlayPinned("moon_path", false));
}

TEST_F(DisplaySettingsTest, UnitSystemMovesLinkedUnitsButLeavesSpecialSpeeds) {
  // Knots belong to neither unit system, so the switch below leaves them alone, while the
  // untouched travel speed goes from km/h to mph.
  settings.setWindSpeedUnit(WindSpeedUnit::knots);
  settings.setUnitSystem(UnitSystem::us);
  auto& prefs = Preferences::instance();
  EXPECT_EQ(settings.windSpeedUnit(), WindSpeedUnit::knots);
  EXPECT_EQ(prefs.getString("wind_speed_unit"), "knots");
  EXPECT_EQ(settings.speedUnit(), WindSpeedUnit::mph);
  // A unit moved along with the system is stored like a choice and stops following the region.
  EXPECT_FALSE(settings.speedAuto());
  EXPECT_EQ(prefs.getString("speed_unit"), "mph");
  EXPECT_EQ(settings.temperatureUnit(), TemperatureUnit::fahrenheit);
  EXPECT_EQ(prefs.getString("temperature_unit"), "fahrenheit");
  EXPECT_EQ(settings.pressureUnit(), PressureUnit::inHg);
  // The stored text is all lower case, unlike the name of the enumerator.
  EXPECT_EQ(prefs.getString("pressure_unit"), "inhg");
  EXPECT_EQ(prefs.getString("unit_system"), "us");

  // Km/h and mph are counterparts, so a wind speed of km/h does switch: metric keeps it, US turns
  // it into mph.
  settings.setWindSpeedUnit(WindSpeedUnit::kmh);
  settings.setUnitSystem(UnitSystem::metric);
  settings.setUnitSystem(UnitSystem::us);
  EXPECT_EQ(settings.windSpeedUnit(), WindSpeedUnit::mph);
  EXPECT_EQ(prefs.getString("wind_speed_unit"), "mph");
  drainMicrotasks();
  // Nothing was drained before this point, so the whole series of setters is one delivery.
  EXPECT_EQ(notifications, 1);
}

TEST_F(DisplaySettingsTest, UnitSystemLeavesAnUnchangedLinkedUnitAutomatic) {
  // The system is already metric, but setting it still makes it a choice. The linked units have
  // nothing to change, so no key is written for them and they go on following the region.
  settings.setUnitSystem(UnitSystem::metric);
  EXPECT_FALSE(settings.unitSystemAuto());
  EXPECT_TRUE(settings.temperatureAuto());
  EXPECT_TRUE(settings.pressureAuto());
  EXPECT_TRUE(settings.windSpeedAuto());
  EXPECT_TRUE(settings.speedAuto());
  EXPECT_FALSE(Preferences::instance().containsKey("temperature_unit"));
}

TEST_F(DisplaySettingsTest, PinningAnOverlayAgainStillStoresAndNotifies) {
  settings.setOverlayPinned("horizon", true, true);
  drainMicrotasks();
  // Removing the key shows whether the second call really writes: the set in memory already holds
  // the overlay, so skipping an unchanged set would leave the key missing.
  Preferences::instance().remove("ar_pinned_overlays");
  settings.setOverlayPinned("horizon", true, true);
  drainMicrotasks();
  // The queue was drained between the two calls, so they are delivered separately.
  EXPECT_EQ(notifications, 2);
  EXPECT_EQ(Preferences::instance().getStringList("ar_pinned_overlays"), std::vector<std::string>{"horizon"});
}

// Front pages come from the home screen's operations; these stand in for them.
struct FakePages {
  // Keeps the order in which the services were called, which shows the route a load has taken.
  std::vector<std::string> calls;
  bool upgradeChanges = false;

  // The callbacks capture this, so the FakePages must outlive any load that can reach the port.
  FrontPageServices services() {
    FrontPageServices s;
    s.parseFrontPages = [this](const std::string& text) {
      calls.push_back("parse");
      std::vector<FrontPage> pages;
      for (const auto& item : nlohmann::json::parse(text)) pages.push_back({item.value("name", ""), {}, {}});
      return pages;
    };
    s.defaultFrontPages = [this] {
      calls.push_back("default");
      return std::vector<FrontPage>{{"__default_front_page_home__", {}, {}}};
    };
    s.frontPagesFromLegacyPreferences = [this] {
      calls.push_back("legacy");
      return std::vector<FrontPage>{{"legacy", {}, {}}};
    };
    s.frontPageToJson = [](const FrontPage& page) { return nlohmann::json{{"name", page.name.value_or("")}}; };
    // The return value tells whether a page was changed. The change goes to front(), which needs
    // at least one page in the list.
    s.upgradeDefaultFrontPages = [this](std::vector<FrontPage>& pages) {
      calls.push_back("upgrade");
      if (upgradeChanges) pages.front().persona = "aurora";
      return upgradeChanges;
    };
    return s;
  }
};

TEST_F(DisplaySettingsTest, FirstStartSavesTheDefaultPagesAndMarksTheLayoutUpgraded) {
  FakePages fake;
  frontPageServicesPort.fill(fake.services());
  loadDisplaySettings();
  // With no stored pages and no legacy keys the defaults are built first, then offered to the
  // upgrade.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"default", "upgrade"}));
  ASSERT_EQ(settings.frontPages().size(), 1u);
  EXPECT_EQ(settings.frontPages()[0].name, "__default_front_page_home__");
  EXPECT_EQ(Preferences::instance().getString("front_pages"), R"([{"name":"__default_front_page_home__"}])");
  EXPECT_EQ(Preferences::instance().getBool("front_page_default_layout_v2"), true);

  fake.calls.clear();
  // Only the instance is reset; the pages and the layout mark stay in Preferences and decide the
  // second route.
  settings.resetForTesting();
  loadDisplaySettings();
  EXPECT_EQ(fake.calls, std::vector<std::string>{"parse"}) << "stored pages, layout already upgraded";
}

TEST_F(DisplaySettingsTest, LegacyKeysAreMigratedAndAnUpgradeIsSaved) {
  FakePages fake;
  fake.upgradeChanges = true;
  frontPageServicesPort.fill(fake.services());
  // This one key, without a "front_pages" entry, is enough to choose the legacy route over the
  // defaults.
  Preferences::instance().setString("front_page_persona", "astro");
  loadDisplaySettings();
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"legacy", "upgrade"}));
  ASSERT_EQ(settings.frontPages().size(), 1u);
  EXPECT_EQ(settings.frontPages()[0].persona, "aurora");
}

TEST_F(DisplaySettingsTest, AnEmptyPageListBecomesOneEmptyPage) {
  FakePages fake;
  frontPageServicesPort.fill(fake.services());
  Preferences::instance().setString("front_pages", "[]");
  // Marks the layout as upgraded, so the empty list is not passed to the upgrade step.
  Preferences::instance().setBool("front_page_default_layout_v2", true);
  loadDisplaySettings();
  // The list is never left empty after a load, so code that reads the first page finds one.
  EXPECT_EQ(settings.frontPages(), std::vector<FrontPage>{FrontPage{}});
}

TEST_F(DisplaySettingsTest, MissingFrontPageServicesStopOnlyThePageSteps) {
  // Must exist before the load, because the message checked further down is written during it.
  orvane::testing::LogCapture log;
  ScopedDefaultLocale locale("en_US");
  Preferences::instance().setString("clock_format", "hour24");
  Preferences::instance().setString("front_pages", R"([{"name":"kept on disk"}])");
  loadDisplaySettings();
  EXPECT_EQ(settings.clockFormat(), ClockFormat::hour24);
  EXPECT_EQ(settings.unitSystem(), UnitSystem::us) << "the region still applies";
  EXPECT_EQ(settings.frontPages(), std::vector<FrontPage>{FrontPage{}});
  // The pages in memory are only a placeholder. Saving them would overwrite the stored ones that
  // could not be parsed without the services.
  EXPECT_EQ(Preferences::instance().getString("front_pages"), R"([{"name":"kept on disk"}])");
  // The upgrade did not run, so it must not be marked as done; a later load with the services can
  // still perform it.
  EXPECT_FALSE(Preferences::instance().containsKey("front_page_default_layout_v2"));
  EXPECT_TRUE(log.contains("common/settings/FrontPageServices")) << "the empty port is named";
  drainMicrotasks();
  EXPECT_EQ(notifications, 1);
}

}  // namespace
}  // namespace orvane::common
