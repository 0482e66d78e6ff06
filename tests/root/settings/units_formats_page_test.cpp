/*
 * Checks the page for units and formats: which sections it shows, what a tap changes and stores,
 * and what the rows say. The tests build front pages from small JSON entries and fill the services
 * port with entryIds(), so each test decides which cards the page believes to be in use, and with
 * that whether the weather units appear. Choices are then made by tapping rows, and the results
 * are read from the display settings, the preferences and the rows, which have to agree.
 */
#include "root/settings/ui/units_formats_page.h"

#include <string>
#include <vector>

#include "common/format/coordinate_formatters.h"
#include "common/settings/ports.h"
#include "platform/core/preferences.h"
#include "root/settings/effective_week_start.h"
#include "root/settings/settings_page_fixture.h"
#include "root/settings/ui/routes.h"
#include "root/settings/weather_card_visibility.h"
#include "support/scoped_port_fill.h"

namespace orvane::root {
namespace {

using common::DisplaySettings;
using common::FrontPage;
using common::FrontPageServices;

// Front pages whose cards are the "id" of each entry (groups are not used here).
std::vector<std::string> entryIds(const FrontPage& page) {
  // Gives one id per entry in card order; an entry without an id still takes its place in the
  // list.
  std::vector<std::string> ids;
  for (const auto& entry : page.cards) ids.push_back(entry.value("id", ""));
  return ids;
}

FrontPage pageOf(std::initializer_list<const char*> ids) {
  FrontPage page;
  // The JSON library turns a list of pairs that each begin with a string into an object, so this
  // adds {"type": "card", "id": ...} and not an array.
  for (const char* id : ids) page.cards.push_back({{"type", "card"}, {"id", id}});
  return page;
}

class UnitsFormatsPageTest : public testing::SettingsPageTest {
 protected:
  // Filled as a member, so the port is ready before a test body opens its page.
  orvane::testing::ScopedPortFill<FrontPageServices> frontPages{
      common::frontPageServicesPort, [](FrontPageServices& s) { s.flattenCardIds = entryIds; }};
};

// The six sections shown whatever the cards are. Lists are compared whole, so the order counts as
// well.
const std::vector<std::string> kAlwaysShown{"settings_unit_system", "text_speed", "settings_time_format",
                                            "settings_date_format", "settings_week_start",
                                            "settings_coordinate_format"};

TEST_F(UnitsFormatsPageTest, WeatherUnitsOnlyWithAWeatherCardOnAFrontPage) {
  DisplaySettings::instance().frontPages() = {pageOf({"milky_way", "tides"}), pageOf({"dof_calculator"})};
  auto* page = open<UnitsFormatsPage>();
  EXPECT_EQ(sectionKeys(*page), kAlwaysShown);

  // Only the second front page gains a weather card: one such card on one page is enough.
  DisplaySettings::instance().frontPages()[1] = pageOf({"dof_calculator", "firefall"});
  // The front pages were changed through a reference, which tells nobody, so the open page has to
  // be notified by hand.
  DisplaySettings::instance().notifyChanged();
  settle();
  // The three weather sections stand in the middle, between text_speed and the time format, and
  // make 6 + 3 = 9.
  EXPECT_EQ(sectionKeys(*page),
            (std::vector<std::string>{"settings_unit_system", "text_speed", "text_temperature",
                                      "settings_wind_speed_unit", "settings_pressure_unit", "settings_time_format",
                                      "settings_date_format", "settings_week_start", "settings_coordinate_format"}));
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("Units & Formats"));
}

TEST_F(UnitsFormatsPageTest, EveryWeatherCardCountsAndWithoutThePortTheUnitsStay) {
  for (const char* id : {"shoot_tonight", "sky_clarity", "burning_clouds", "horizon_bodies", "sun_moon_visible",
                         "cloud_sea", "firefall"}) {
    // The weather card always sits beside an ordinary one, so a single match has to decide the
    // answer.
    EXPECT_TRUE(frontPagesShowWeatherCards({pageOf({"milky_way", id})})) << id;
  }
  // A front page without cards counts as one without weather.
  EXPECT_FALSE(frontPagesShowWeatherCards({pageOf({"milky_way"}), FrontPage{}}));
  orvane::testing::ScopedPortFill<FrontPageServices> none{common::frontPageServicesPort,
                                                         [](FrontPageServices& s) { s.flattenCardIds = {}; }};
  // The port is filled here but its function is empty, so the ids cannot be listed. The answer is
  // then yes, although the same card alone gave no above: the units are hidden only when it is
  // known that nothing uses them.
  EXPECT_TRUE(frontPagesShowWeatherCards({pageOf({"milky_way"})}));
}

TEST_F(UnitsFormatsPageTest, BeforeTheFrontPageServicesArriveTheWeatherUnitsAreOffered) {
  // Empties the port itself, unlike the test above, where only the function inside it is missing.
  std::optional<FrontPageServices> held = common::frontPageServicesPort.exchange(std::nullopt);
  auto* page = open<UnitsFormatsPage>();
  // All 6 + 3 sections are there. This must not become an ASSERT, which would leave the test
  // before the port is filled again.
  EXPECT_EQ(sectionKeys(*page).size(), 9u);
  common::frontPageServicesPort.exchange(std::move(held));
}

TEST_F(UnitsFormatsPageTest, ATapStoresTheChoiceAndMovesTheCheckMark) {
  DisplaySettings::instance().frontPages() = {pageOf({"firefall"})};
  auto* page = open<UnitsFormatsPage>();
  EXPECT_TRUE(row("settings_coordinate_format/ddplain")->isSelected());
  tap("settings_coordinate_format/dms");
  EXPECT_EQ(DisplaySettings::instance().coordinateFormat(), common::CoordinateFormat::dms);
  EXPECT_EQ(platform::Preferences::instance().getString("coordinate_format"), "dms");
  // The rows are looked up anew after each tap, since a row pointer from before it may belong to
  // widgets that are gone.
  EXPECT_TRUE(row("settings_coordinate_format/dms")->isSelected()) << "the page was built again";
  EXPECT_FALSE(row("settings_coordinate_format/ddplain")->isSelected());

  tap("settings_date_format/dMmmYyyy");
  tap("settings_time_format/military");
  tap("text_speed/ms");
  EXPECT_EQ(platform::Preferences::instance().getString("date_format"), "dMmmYyyy");
  EXPECT_EQ(platform::Preferences::instance().getString("clock_format"), "military");
  EXPECT_EQ(DisplaySettings::instance().speedUnit(), common::WindSpeedUnit::ms);
  EXPECT_FALSE(DisplaySettings::instance().speedAuto()) << "a chosen unit no longer follows the region";
  // One row is checked in each of the nine sections, the weather ones being present because of the
  // firefall card. Four were tapped; the other five still show their starting values. Choosing m/s
  // under text_speed leaves the wind speed at km/h, as the two are separate settings.
  EXPECT_EQ(checkedRows(*page->column()),
            (std::vector<std::string>{"settings_unit_system/metric", "text_speed/ms", "text_temperature/celsius",
                                      "settings_wind_speed_unit/kmh", "settings_pressure_unit/hpa",
                                      "settings_time_format/military", "settings_date_format/dMmmYyyy",
                                      "settings_week_start/sunday", "settings_coordinate_format/dms"}));
}

TEST_F(UnitsFormatsPageTest, TheUSSystemKeepsKnotsAndMovesTemperatureAndPressure) {
  DisplaySettings::instance().frontPages() = {pageOf({"sky_clarity"})};
  auto* page = open<UnitsFormatsPage>();
  // Has to come before the change of system, because the test is about what that change does to a
  // unit already chosen.
  tap("settings_wind_speed_unit/knots");
  tap("settings_unit_system/us");
  const auto& s = DisplaySettings::instance();
  EXPECT_EQ(s.windSpeedUnit(), common::WindSpeedUnit::knots);
  EXPECT_EQ(s.speedUnit(), common::WindSpeedUnit::mph) << "km/h follows the system";
  EXPECT_EQ(s.temperatureUnit(), common::TemperatureUnit::fahrenheit);
  EXPECT_EQ(s.pressureUnit(), common::PressureUnit::inHg);
  EXPECT_TRUE(row("settings_pressure_unit/inhg")->isSelected());
  EXPECT_TRUE(row("settings_wind_speed_unit/knots")->isSelected());
  snapshot(*page, "units_formats_us");
}

TEST_F(UnitsFormatsPageTest, RowsCarryTheirSecondLines) {
  // Needed for the wind and pressure rows below: without a weather card they would not exist and
  // the lookup would end the test.
  DisplaySettings::instance().frontPages() = {pageOf({"cloud_sea"})};
  open<UnitsFormatsPage>();
  // The UTM and MGRS examples differ by one in the last digit (551131 beside 51130, 4180999 beside
  // 80998), so neither text can be made from the other by cutting digits.
  const struct {
    const char* row;
    const char* label;
    const char* second;
  } cases[] = {
      {"settings_unit_system/metric", "Metric", "km, m, °C"},
      {"text_speed/kmh", "km/h", "Kilometres per hour"},
      {"settings_wind_speed_unit/beaufort", "Beaufort", "Wind force 0–12"},
      {"settings_pressure_unit/inhg", "inHg", "Inches of mercury"},
      {"settings_time_format/system", "System default", "Follow device setting"},
      {"settings_time_format/hour12", "12-hour", "2:30 PM"},
      {"settings_date_format/mmmDYyyy", "MMM D, YYYY", "Jun 30, 2026"},
      {"settings_coordinate_format/utm", "UTM", "10S 551131 4180999"},
      {"settings_coordinate_format/mgrs", "MGRS", "10S EG 51130 80998"},
      {"settings_coordinate_format/plus", "Plus Codes", "849VQHFJ+X6"},
  };
  for (const auto& c : cases) {
    common::SettingsOptionRow* r = row(c.row);
    ASSERT_NE(r, nullptr) << c.row;
    EXPECT_EQ(r->label(), QString::fromUtf8(c.label)) << c.row;
    // A missing second line is turned into an empty text, which fails here because each case
    // expects words.
    EXPECT_EQ(r->secondLine().value_or(QString()), QString::fromUtf8(c.second)) << c.row;
  }
  EXPECT_EQ(row("settings_date_format/auto")->label(), QStringLiteral("Auto"));
  // Asks for no second line at all, which the comparison above could not tell from an empty one.
  EXPECT_FALSE(row("settings_date_format/auto")->secondLine().has_value());
  for (auto format : {common::CoordinateFormat::decimal, common::CoordinateFormat::dms,
                      common::CoordinateFormat::ddm}) {
    const QString name = QStringLiteral("settings_coordinate_format/") + QString::fromUtf8(common::storedText(format));
    // Compared with the formatter's own example and not with fixed text, so the page has to show
    // what the formatter really produces.
    EXPECT_EQ(row(name)->secondLine(), QString::fromStdString(common::coordinateFormatExample(format)));
  }
}

TEST_F(UnitsFormatsPageTest, TheWeekStartRowFollowsTheLocaleUntilChosen) {
  const struct {
    const char* locale;
    common::WeekStart start;
  } cases[] = {
      {"en_US", common::WeekStart::sunday}, {"de", common::WeekStart::monday},   {"fr_FR", common::WeekStart::monday},
      {"ar_EG", common::WeekStart::saturday}, {"en_MV", common::WeekStart::monday},  // Friday: the nearest is Monday
      {"ja", common::WeekStart::sunday},
  };
  // Runs before anything is chosen, so the locale passed in decides, and not the platform's en_US.
  for (const auto& c : cases) EXPECT_EQ(effectiveWeekStart({c.locale}), c.start) << c.locale;

  auto* page = open<UnitsFormatsPage>();
  EXPECT_TRUE(row("settings_week_start/sunday")->isSelected()) << "English: Sunday";
  tap("settings_week_start/saturday");
  EXPECT_FALSE(DisplaySettings::instance().weekStartAuto());
  // "de" gave Monday in the table above; once a day is chosen, the locale no longer matters.
  EXPECT_EQ(effectiveWeekStart({"de"}), common::WeekStart::saturday);
  // Searches this section only, as the other sections have checked rows of their own.
  EXPECT_EQ(checkedRows(*section("settings_week_start")), std::vector<std::string>{"settings_week_start/saturday"});
  snapshot(*page, "units_formats");
}

TEST_F(UnitsFormatsPageTest, TheInterfaceLanguageRenamesThePage) {
  auto* page = open<UnitsFormatsPage>();
  // Set without a tap, so the page has to follow the notifier itself and not just its own rows.
  common::chosenLocaleNotifier().setValue(common::parseLocaleName("de"));
  settle();
  EXPECT_EQ(page->scaffold()->params().title, QStringLiteral("Einheiten & Formate"));
  EXPECT_EQ(row("settings_week_start/monday")->label(), QStringLiteral("Montag"));
  // No day was chosen, so the check mark moves from Sunday to Monday together with the language.
  EXPECT_TRUE(row("settings_week_start/monday")->isSelected()) << "German weeks start on Monday";
  snapshot(*page, "units_formats_de");
}

TEST_F(UnitsFormatsPageTest, TheRouteOpensThePage) {
  open<UnitsFormatsPage>();
  registerSettingsRoutes(navigator->routeRegistry());
  auto route = navigator->pushNamed(kUnitsFormatsRoute);
  settle();
  EXPECT_NE(dynamic_cast<UnitsFormatsPage*>(navigator->currentRoute()->page()), nullptr);
}

}  // namespace
}  // namespace orvane::root
