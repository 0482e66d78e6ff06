/*
 * Checks the tool-card catalogue against expected values written out by hand: its size and order,
 * which cards are pinned or may stand on the front page, and the icon, English texts, release
 * stage and audience level of the listed cards. Many tests walk a table of rows and compare an
 * entry field by field. Entries carry getters instead of texts, so titles and descriptions are
 * asked for with a locale's messages. Availability and pages also depend on process-wide ports and
 * builder slots, so the tests that change these put them back before they end.
 */
#include "home/front_page/tool_card_catalogue.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <set>

#include "common/context/ports.h"
#include "common/l10n/message_lookup.h"
#include "home/front_page/card_panel_hooks.h"
#include "platform/ui/material_icons.h"
#include "root/locales/message_classes.h"

namespace orvane::home {
namespace {

TEST(ToolCardCatalogue, HoldsTheSixtyCardsInOrderWithoutRepeats) {
  const auto& ids = allToolCardIds();
  // A fatal check, because the iterator arithmetic below needs at least three ids at the front and
  // two at the back.
  ASSERT_EQ(ids.size(), 60u);
  EXPECT_EQ((std::vector<std::string>(ids.begin(), ids.begin() + 3)),
            (std::vector<std::string>{"dayview", "sun_moon", "milky_way"}));
  EXPECT_EQ((std::vector<std::string>(ids.end() - 2, ids.end())),
            (std::vector<std::string>{"light_meter_calculator", "portrait_light"}));
  // A set drops repeats, so 60 distinct ids out of 60 means that no id occurs twice. The map is
  // checked as well, since two entries under one id would leave it with fewer than 60 keys.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 60u);
  EXPECT_EQ(toolCardsById().size(), 60u);
}

// The stage decides: alpha cards (portrait_light, focal_length_calculator) and the internal
// firefall card are refused, while the beta card sky_clarity passes just like the ready ones. An
// id that the catalogue does not hold gets false, not an error.
TEST(ToolCardCatalogue, FrontPageStatusLeavesOutAlphaAndInternalCards) {
  const struct {
    const char* id;
    bool frontPage;
  } cases[] = {
      {"portrait_light", false}, {"focal_length_calculator", false}, {"firefall", false},
      {"sky_clarity", true},     {"milky_way", true},                {"light_meter_calculator", true},
      {"no_such_card", false},   {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(hasFrontPageStatus(c.id), c.frontPage) << c.id;
}

TEST(ToolCardCatalogue, OnlyTheDayOverviewAndSunAndMoonArePinned) {
  // The expected set spells out std::less<> because the comparator is part of a set's type; a
  // plain std::set<std::string> is another type and would not compare with it.
  EXPECT_EQ(pinnedCardIds(), (std::set<std::string, std::less<>>{"dayview", "sun_moon"}));
  // Goes through every id, so the predicate is checked for the cards that are not pinned as well
  // as for the two that are. Pinning a third card means changing both this condition and the set
  // above.
  for (const std::string& id : allToolCardIds()) EXPECT_EQ(isPinnedCard(id), id == "dayview" || id == "sun_moon") << id;
}

TEST(ToolCardCatalogue, CardsOfOtherFeaturesOutsideTheCatalogueAreNoCatalogueCards) {
  for (const char* id : {"angle_height", "shadow_height", "reference_height", "photo_height", "two_station_height",
                         "vr_fit_height", "live_moon", "constellations", "stars"}) {
    // These ids look like card ids, and a caller may well ask about them, so the answer has to be
    // a plain false for each one.
    EXPECT_FALSE(isCatalogueCard(id)) << id;
  }
  EXPECT_TRUE(isCatalogueCard("tides"));
}

// Level and stage vary independently here: basic occurs with both ready and alpha, advanced with
// both beta and internal. Alpha and internal entries are still found by id, because the stage does
// not remove a card from the look-up.
TEST(ToolCardCatalogue, AudienceLevelsSplitTheSpaceWeatherCards) {
  const struct {
    const char* id;
    SkillLevel level;
    ReleaseStage status;
  } cases[] = {
      {"kp_forecast", SkillLevel::basic, ReleaseStage::ready},
      {"kp_long_term", SkillLevel::intermediate, ReleaseStage::ready},
      {"hyperlapse_calculator", SkillLevel::advanced, ReleaseStage::beta},
      {"firefall", SkillLevel::advanced, ReleaseStage::internal},
      {"portrait_light", SkillLevel::basic, ReleaseStage::alpha},
      {"polar_alignment", SkillLevel::intermediate, ReleaseStage::ready},
  };
  for (const auto& c : cases) {
    const ToolCardEntry* entry = findToolCard(c.id);
    // Stops the test at the first missing id, because the checks below dereference the pointer.
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_EQ(entry->audienceLevel, c.level) << c.id;
    EXPECT_EQ(entry->releaseStatus, c.status) << c.id;
  }
}

// Every tile can be drawn and labelled in every language: a known icon and a
// title (and description, where the card has one) in each locale's messages.
TEST(ToolCardCatalogue, EveryCardHasAKnownIconAndItsTextsInEveryLocale) {
  // One pass per language over the whole catalogue, so a new card needs a title, and a description
  // if it sets one, in each of these five. zh_Hant also takes a locale name with a script part
  // through the parser.
  for (const char* locale : {"en", "de", "ja", "zh_Hant", "ar"}) {
    const auto messages = root::lookupCardMessages(common::parseLocaleName(locale));
    for (const ToolCardEntry& entry : toolCardCatalogue()) {
      // Icons are stored by name and turned into a code point on look-up, so a misspelt name shows
      // up here as an empty optional, reported with the card's id.
      EXPECT_TRUE(platform::ui::materialIconCodepoint(entry.icon).has_value()) << entry.id << ": " << entry.icon;
      EXPECT_FALSE(entry.title(*messages).empty()) << locale << " " << entry.id;
      // The description getter may be left unset, so it is tested before it is called. A card
      // without one passes, but a getter that returns an empty text fails.
      if (entry.subtitle) {
        EXPECT_FALSE(entry.subtitle(*messages).empty()) << locale << " " << entry.id;
      }
      // The metadata tool waits for the location service, which no start-up installed here.
      EXPECT_EQ(entry.isAvailable(), entry.id != "exif_tool") << entry.id;
    }
  }
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  // A few texts are compared word for word, since the loop above only proves that they are not
  // empty.
  EXPECT_EQ(findToolCard("light_meter_calculator")->title(*english), "Light Meter");
  EXPECT_EQ(findToolCard("live_sun")->title(*english), "Diru Sun");
  EXPECT_EQ(findToolCard("history_flare")->subtitle(*english), "Recent flare history and forecast.");
  // The portrait guide speaks Chinese whatever the language.
  EXPECT_EQ(findToolCard("portrait_light")->title(*english), "人像光位向导");
}

// The three photo calculator cards, row by row as the photo tools list them.
TEST(ToolCardCatalogue, PhotoCalculatorCardsMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    ReleaseStage status;
    SkillLevel level;
  } rows[] = {
      {"multi_day_ephemeris", "calendar_month_outlined", "Multi-Day Sequence",
       "Daily same-time positions for one Sun, Moon, planet or comet sequence.", ReleaseStage::beta,
       SkillLevel::advanced},
      {"panorama_calculator", "panorama_horizontal_outlined", "Panorama", "Frame count and rotation step for a pano.",
       ReleaseStage::ready, SkillLevel::intermediate},
      {"nd_calculator", "filter_b_and_w_outlined", "ND Filter", "Compensated shutter speed for any ND filter.",
       ReleaseStage::ready, SkillLevel::basic},
      {"sequence_calculator", "timeline_outlined", "Shooting Sequence", "Where the Sun or Moon will be, step by step.",
       ReleaseStage::ready, SkillLevel::advanced},
      {"tide_search", "tune", "Tide Search", "Find when a tide height meets golden hour, sunrise, moonset…",
       ReleaseStage::ready, SkillLevel::advanced},
  };
  for (const auto& row : rows) {
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr) << row.id;
    EXPECT_EQ(entry->icon, row.icon);
    EXPECT_EQ(entry->title(*english), row.title);
    // Fatal, because the next line calls the getter. Every card in this table is expected to have
    // a description, unlike in the check over the whole catalogue, where it is optional.
    ASSERT_TRUE(entry->subtitle) << row.id;
    EXPECT_EQ(entry->subtitle(*english), row.description);
    EXPECT_EQ(entry->releaseStatus, row.status) << row.id;
    EXPECT_EQ(entry->audienceLevel, row.level) << row.id;
    EXPECT_TRUE(entry->isAvailable());
    EXPECT_FALSE(entry->pinned);
  }
}

// The six photo tools, row by row, at their places among the 60 (counted from 1).
TEST(ToolCardCatalogue, ThePhotoToolEntriesMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    // Counted from 1, and each row names its own position, so the rows need no particular order.
    // Inserting a card into the catalogue shifts the position of every card behind it, and those
    // numbers have to move with it.
    std::size_t position;
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    ReleaseStage stage;
    SkillLevel level;
  } rows[] = {
      {46, "dof_calculator", "camera_rounded", "Depth of Field", "Hyperfocal distance and near/far sharp limits.",
       ReleaseStage::ready, SkillLevel::basic},
      {49, "exif_tool", "photo_library_outlined", "Exif Tool",
       "Pick a photo to see its camera, lens, exposure, date and location metadata, and jump to where it was taken "
       "on the map.",
       ReleaseStage::ready, SkillLevel::basic},
      {48, "exposure_calculator", "exposure_outlined", "Exposure", "EV and equivalent exposure solver.",
       ReleaseStage::ready, SkillLevel::intermediate},
      {50, "focal_length_calculator", "straighten_outlined", "Focal Length",
       "Angle of view, 35mm equivalent and framing.", ReleaseStage::alpha, SkillLevel::basic},
      {56, "focus_stack_calculator", "layers_outlined", "Focus Stack", "Frame count and focus distances for stacking.",
       ReleaseStage::ready, SkillLevel::advanced},
      {55, "hyperlapse_calculator", "route_outlined", "Hyperlapse", "Track distance, frame count and move distance.",
       ReleaseStage::beta, SkillLevel::advanced},
  };
  const std::vector<std::string>& ids = allToolCardIds();
  for (const auto& row : rows) {
    ASSERT_GE(ids.size(), row.position);
    // Position 46 reads ids[45]. The size check above admits a position equal to the size, so 60
    // would still be the last valid one; 0 is not a valid position, because subtracting 1 from it
    // would wrap around.
    EXPECT_EQ(ids[row.position - 1], row.id) << "position " << row.position;
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr) << row.id;
    // Looking up the same id twice has to give the same address, not just an equal entry, so a
    // caller can compare entries by pointer.
    EXPECT_EQ(findToolCard(row.id), entry) << row.id;
    EXPECT_EQ(entry->icon, row.icon) << row.id;
    EXPECT_TRUE(platform::ui::materialIconCodepoint(entry->icon)) << row.id;
    EXPECT_EQ(entry->title(*english), row.title) << row.id;
    ASSERT_TRUE(entry->subtitle) << row.id;
    EXPECT_EQ(entry->subtitle(*english), row.description) << row.id;
    EXPECT_EQ(entry->releaseStatus, row.stage) << row.id;
    EXPECT_EQ(entry->audienceLevel, row.level) << row.id;
    EXPECT_FALSE(entry->pinned) << row.id;
  }
}

// The metadata tool shows only where start-up installed the location service;
// the other five photo tools always show.
TEST(ToolCardCatalogue, TheExifToolShowsOnlyWithTheLocationService) {
  // The port is shared by the whole process. The test insists that it starts out unfilled, because
  // clearing it at the end then restores exactly the state it found.
  const bool before = common::locationServiceHooksPort.filled();
  ASSERT_FALSE(before);
  for (const char* id : {"dof_calculator", "exposure_calculator", "focal_length_calculator", "focus_stack_calculator",
                         "hyperlapse_calculator"}) {
    EXPECT_TRUE(findToolCard(id)->isAvailable()) << id;
  }
  EXPECT_FALSE(findToolCard("exif_tool")->isAvailable());
  // An empty set of hooks is enough: the card depends on whether the port is filled, not on what
  // the hooks do. The same entry answers differently before and after this line, so availability
  // is worked out on each call and not stored when the catalogue is built.
  common::locationServiceHooksPort.fill({});
  EXPECT_TRUE(findToolCard("exif_tool")->isAvailable());
  // Cleared again for the tests that expect exif_tool to be unavailable, such as the pass over
  // every card and locale.
  common::locationServiceHooksPort.clear();
  EXPECT_FALSE(findToolCard("exif_tool")->isAvailable());
}

// The star-trail, timelapse and planets entries, row by row.
TEST(ToolCardCatalogue, TheCalculatorEntriesMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    // The entry comes straight from the function that makes it and not from a look-up by id. This
    // table therefore checks the entry itself, and no null check is needed in the loop; it says
    // nothing about the entry's place in the catalogue.
    const ToolCardEntry& entry;
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    SkillLevel level;
  } rows[] = {
      {starTrailCalculatorEntry(), "star_trail_calculator", "auto_awesome_outlined", "Avoid Star Trails",
       "Longest shutter before stars trail.", SkillLevel::basic},
      {timelapseCalculatorEntry(), "timelapse_calculator", "timelapse_outlined", "Timelapse",
       "Frames, clip length and storage.", SkillLevel::intermediate},
      {planetsEntry(), "planets", "public_rounded", "Planets",
       "Local rise, set, brightness and best viewing time for the bright planets tonight.", SkillLevel::basic},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.entry.id, row.id);
    EXPECT_EQ(row.entry.icon, row.icon) << row.id;
    EXPECT_EQ(row.entry.title(*english), row.title) << row.id;
    ASSERT_TRUE(row.entry.subtitle) << row.id;
    EXPECT_EQ(row.entry.subtitle(*english), row.description) << row.id;
    // All three cards share this stage, so it is written here once and not kept as a column. If
    // one of them changes stage, the table needs a stage field like the ones in the other tests.
    EXPECT_EQ(row.entry.releaseStatus, ReleaseStage::ready) << row.id;
    EXPECT_EQ(row.entry.audienceLevel, row.level) << row.id;
    EXPECT_TRUE(row.entry.isAvailable()) << row.id;
    EXPECT_FALSE(row.entry.pinned) << row.id;
  }
}

// The three sky cards that open the catalogue, row by row.
TEST(ToolCardCatalogue, TheSkyCardsLeadTheCatalogueAsTheirTableSays) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    // Compared with the entry's pinned flag below. It is true for dayview and sun_moon and false
    // for milky_way, which has to agree with the pinned set tested earlier.
    bool onByDefault;
  } rows[] = {
      {"dayview", "today_outlined", "Day Overview", "Always shown at the top.", true},
      {"sun_moon", "wb_twilight_outlined", "Sun & Moon", "Sun and Moon path chart.", true},
      {"milky_way", "nightlight_round", "Milky Way", "Milky Way visibility and direction.", false},
  };
  const std::vector<std::string> ids = allToolCardIds();
  // The row's index is also the expected place in the catalogue, so the order of the rows matters
  // here: swapping two of them fails the id check.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    ASSERT_GT(ids.size(), i);
    EXPECT_EQ(ids[i], row.id) << "position " << i;
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr) << row.id;
    EXPECT_EQ(entry->icon, row.icon) << row.id;
    EXPECT_TRUE(platform::ui::materialIconCodepoint(entry->icon)) << row.id;
    EXPECT_EQ(entry->title(*english), row.title) << row.id;
    ASSERT_TRUE(entry->subtitle) << row.id;
    EXPECT_EQ(entry->subtitle(*english), row.description) << row.id;
    EXPECT_EQ(entry->releaseStatus, ReleaseStage::ready) << row.id;
    EXPECT_EQ(entry->audienceLevel, SkillLevel::basic) << row.id;
    EXPECT_TRUE(entry->isAvailable()) << row.id;
    EXPECT_EQ(entry->pinned, row.onByDefault) << row.id;
  }
}

// The body, tide and solar-wind cards, row by row, at their places among the 60.
TEST(ToolCardCatalogue, TheBodyTideAndSolarWindCardsMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    // Counted from 0, unlike the positions in the photo tool and weather tables. Place 34 here is
    // catalogue[34], asteroid_catalog, while position 34 in the weather table is ids[33],
    // deep_sky_catalog, so the two numbers do not clash.
    std::size_t place;
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    SkillLevel level;
  } rows[] = {
      {34, "asteroid_catalog", "scatter_plot", "Asteroid Catalog",
       "Offline search of the brightest asteroids, dwarf planets and famous near-Zuzur asteroids, with live "
       "position and magnitude.",
       SkillLevel::intermediate},
      {30, "noaa_tides", "water", "Tide Station", "Official tide stations with predictions + live level where available.",
       SkillLevel::basic},
      {29, "tides", "waves", "Tide Model", "Tide height curve with high/low times and sea state.", SkillLevel::basic},
      {27, "huxt_forecast", "air", "HUXt Forecast", "Reading/Met Office solar-wind forecast model.",
       SkillLevel::advanced},
      {26, "sw_forecast", "public", "Solar Wind Forecast", "WSA-Enlil heliosphere model animation.",
       SkillLevel::advanced},
      {25, "sw_model_animation", "public", "SWPC Model Animation",
       "All available SWPC model/space-weather animation feeds.", SkillLevel::advanced},
  };
  const std::vector<ToolCardEntry>& catalogue = toolCardCatalogue();
  for (const auto& row : rows) {
    // The place is used as an index without subtracting 1, so the size has to be strictly greater
    // than it.
    ASSERT_GT(catalogue.size(), row.place);
    const ToolCardEntry& entry = catalogue[row.place];
    // The entry is fetched by place and then identified by its id. When the catalogue has shifted,
    // this check fails first and the mismatches after it follow from the same cause.
    EXPECT_EQ(entry.id, row.id) << "place " << row.place;
    EXPECT_EQ(entry.icon, row.icon) << row.id;
    EXPECT_EQ(entry.title(*english), row.title) << row.id;
    ASSERT_TRUE(entry.subtitle) << row.id;
    EXPECT_EQ(entry.subtitle(*english), row.description) << row.id;
    EXPECT_EQ(entry.releaseStatus, ReleaseStage::ready) << row.id;
    EXPECT_EQ(entry.audienceLevel, row.level) << row.id;
    EXPECT_TRUE(entry.isAvailable()) << row.id;
    EXPECT_FALSE(entry.pinned) << row.id;
  }
}

// The sky, space, tide and landscape feature cards, row by row.
// The seven space-weather cards, in the order their group lists them, and
// the model animation card's title.
TEST(ToolCardCatalogue, TheSpaceWeatherCardsMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  // Rows are found by id and hold no position, so moving one of these cards within the catalogue
  // does not affect this test.
  const struct {
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    SkillLevel level;
  } rows[] = {
      {"noaa_scales", "speed", "NOAA Scales", "Current R, S, and G space-weather scale levels.", SkillLevel::basic},
      {"swpc_alerts", "campaign", "SWPC Alerts", "Latest official space-weather alerts and warnings.",
       SkillLevel::basic},
      {"kp_forecast", "stacked_bar_chart", "Short-Term Kp", "Observed and forecast geomagnetic activity.",
       SkillLevel::basic},
      {"solar_wind", "air", "Solar Wind", "Bz, speed, and density from NOAA spacecraft.", SkillLevel::advanced},
      {"dst_index", "show_chart", "Dst Index", "Hourly geomagnetic storm strength from Kyoto Dst.",
       SkillLevel::advanced},
      {"hp30_nowcast", "bolt", "Hp30 Nowcast",
       "Half-hourly geomagnetic activity index (GFZ Hp30) \u2014 a sharper, real-time read on storm onset than "
       "3-hour Kp.",
       SkillLevel::advanced},
      {"kp_long_term", "calendar_month", "Long-Term Kp", "27-day geomagnetic activity outlook.",
       SkillLevel::intermediate},
  };
  for (const auto& row : rows) {
    // The look-up returns a pointer into the catalogue, with null standing for an unknown id, so
    // each row is checked for null before its fields are read.
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr) << row.id;
    EXPECT_EQ(entry->icon, row.icon) << row.id;
    EXPECT_EQ(entry->title(*english), row.title) << row.id;
    ASSERT_TRUE(entry->subtitle) << row.id;
    EXPECT_EQ(entry->subtitle(*english), row.description) << row.id;
    EXPECT_EQ(entry->releaseStatus, ReleaseStage::ready) << row.id;
    EXPECT_EQ(entry->audienceLevel, row.level) << row.id;
    EXPECT_TRUE(entry->isAvailable()) << row.id;
  }
  // This card's other fields are checked in the body, tide and solar-wind table; only its title is
  // repeated here.
  EXPECT_EQ(findToolCard("sw_model_animation")->title(*english), "SWPC Model Animation");
  // The titles follow the language: the entry keeps message getters, not texts.
  const auto german = root::lookupCardMessages(common::parseLocaleName("de"));
  // Asks only that the German title differ from the English one, so the translation can be
  // reworded without touching the test.
  EXPECT_NE(findToolCard("kp_long_term")->title(*german), "Long-Term Kp");
}

TEST(ToolCardCatalogue, TheFeatureCardsMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    const char* id;
    const char* icon;
    const char* title;
    const char* description;
    // Only ready and internal occur in this table. The front-page check at the end of the loop
    // relies on that: it expects true for everything that is not internal, which would be wrong
    // for an alpha card.
    ReleaseStage status;
    SkillLevel level;
  } rows[] = {
      {"active_alerts", "warning_amber", "Active Weather Alerts",
       "NWS severe weather warnings and watches for your area.", ReleaseStage::ready, SkillLevel::basic},
      {"airplane_transit", "flight", "Airplane Transit",
       "Alerts you when a plane is about to cross the Sun or Moon \u2014 with a short walk to the exact spot.",
       ReleaseStage::ready, SkillLevel::advanced},
      {"rocket_launches", "rocket_launch", "Rocket Launches",
       "Upcoming launches with a twilight-plume / night-trail shooting forecast for your location.",
       ReleaseStage::ready, SkillLevel::basic},
      {"station_transits", "radio_button_checked", "Satellite Transit",
       "Solar and lunar satellite transit opportunities near your location.", ReleaseStage::ready,
       SkillLevel::advanced},
      {"station_passes", "satellite_alt", "Satellite Pass",
       "Upcoming visible satellite passes with brightness filtering.", ReleaseStage::ready,
       SkillLevel::basic},
      {"station_now", "satellite_alt", "Satellite Position",
       "Current satellite position, direction, altitude, range and speed.", ReleaseStage::ready,
       SkillLevel::basic},
      {"meteor_showers", "bedtime", "Meteor Showers",
       "This year's famous meteor showers with predicted ZHR curves, radiant altitude and moon interference.",
       ReleaseStage::ready, SkillLevel::basic},
      {"comets", "auto_awesome", "Bright Comets",
       "Comets bright now or predicted to brighten, with a magnitude + Sun-elongation forecast.",
       ReleaseStage::ready, SkillLevel::advanced},
      {"tide_search", "tune", "Tide Search", "Find when a tide height meets golden hour, sunrise, moonset\u2026",
       ReleaseStage::ready, SkillLevel::advanced},
      {"noaa_tides", "water", "Tide Station", "Official tide stations with predictions + live level where available.",
       ReleaseStage::ready, SkillLevel::basic},
      {"firefall", "local_fire_department_outlined", "Firefall Forecast",
       "Yosemite Horsetail Fall solar and moonlit Firefall geometry, sky clarity and flow hints.",
       ReleaseStage::internal, SkillLevel::advanced},
      {"cloud_sea", "filter_drama_outlined", "Mountain Cloud Sea",
       "Pick a famous mountain and see whether low cloud may sit below the viewpoint.", ReleaseStage::ready,
       SkillLevel::advanced},
      {"skyglow_dome", "gradient", "Light Pollution Visualizer",
       "Paints the light-pollution glow dome a city raises above your horizon.", ReleaseStage::ready,
       SkillLevel::basic},
      {"milky_way_seeker", "grain", "Milky Way Seeker",
       "Find the next dark, moonless night when the Milky Way core is well placed", ReleaseStage::ready,
       SkillLevel::intermediate},
  };
  for (const auto& row : rows) {
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr) << row.id;
    EXPECT_EQ(entry->icon, row.icon) << row.id;
    EXPECT_EQ(entry->title(*english), row.title) << row.id;
    ASSERT_TRUE(entry->subtitle) << row.id;
    EXPECT_EQ(entry->subtitle(*english), row.description) << row.id;
    EXPECT_EQ(entry->releaseStatus, row.status) << row.id;
    EXPECT_EQ(entry->audienceLevel, row.level) << row.id;
    // Holds for firefall too: an internal stage keeps a card off the front page but does not make
    // it unavailable.
    EXPECT_TRUE(entry->isAvailable()) << row.id;
    EXPECT_FALSE(entry->pinned) << row.id;
    // Only the internal card stays off the card sets; it can still be opened by id.
    EXPECT_EQ(hasFrontPageStatus(row.id), row.status != ReleaseStage::internal) << row.id;
  }
}

// The ten weather and sky tool entries, row by row, with where the catalogue
// holds them (positions counted from 1).
TEST(ToolCardCatalogue, TheWeatherAndSkyToolEntriesMatchTheirTable) {
  const auto english = root::lookupCardMessages(common::parseLocaleName("en"));
  const struct {
    const char* id;
    // Counted from 1. The rows run backwards through positions 16 to 9 after two single cards at
    // 38 and 34, and since each row carries its own number, their order in the table is free.
    int position;
    const char* icon;
    const char* title;
    const char* description;
    ReleaseStage status;
    SkillLevel level;
  } rows[] = {
      {"moon_exposure", 38, "brightness_2_outlined", "Moon exposure",
       "Recommended camera settings for the Moon at any phase and altitude.", ReleaseStage::beta,
       SkillLevel::intermediate},
      {"deep_sky_catalog", 34, "blur_on_rounded", "Deep-Sky Catalog",
       "Offline NGC, IC, Messier, Caldwell, nebula, galaxy, and cluster search from OpenNGC.",
       ReleaseStage::ready, SkillLevel::intermediate},
      {"weather_range", 16, "manage_search_outlined", "Weather Range",
       "Weather-model review for a chosen hour range, with photographer-focused rain, cloud, wind, visibility and "
       "haze conclusions.",
       ReleaseStage::ready, SkillLevel::advanced},
      {"weather", 15, "table_chart_outlined", "Weather",
       "Hourly forecast table with model selection, compact icon and value modes, and photographer-focused weather "
       "indices.",
       ReleaseStage::ready, SkillLevel::advanced},
      {"sun_moon_visible", 14, "visibility_outlined", "Sun & Moon Visibility",
       "Best visible windows while the Sun or Moon is above your horizon, using pressure-level cloud profiles.",
       ReleaseStage::beta, SkillLevel::intermediate},
      {"horizon_bodies", 13, "wb_twilight", "Horizon Sun & Moon",
       "For each upcoming Sun and Moon rise and set: the time, the bearing to point at, and whether low cloud or "
       "haze will block the low disk.",
       ReleaseStage::ready, SkillLevel::intermediate},
      {"burning_clouds", 12, "whatshot_outlined", "Afterglow Chance",
       "Whether the coming sunsets and sunrises are likely to 'burn' \u2014 vivid red/orange cloud glow \u2014 and "
       "why.",
       ReleaseStage::beta, SkillLevel::intermediate},
      {"sky_clarity", 11, "visibility_outlined", "Sky Clarity & Dew",
       "Transparency, haze, lens-dew/fog risk, wind steadiness, and which of the next nights is clearest.",
       ReleaseStage::beta, SkillLevel::intermediate},
      {"cloud_profile", 10, "area_chart_outlined", "Cloud Profile",
       "An interactive side-view of the cloud layers along the sunrise/sunset horizon \u2014 drag to read altitude, "
       "distance and cloud cover.",
       ReleaseStage::ready, SkillLevel::intermediate},
      {"shoot_tonight", 9, "dark_mode_outlined", "Shoot Tonight",
       "The night's cloud-by-layer forecast crossed with the dark window, Moon and model agreement \u2014 one line: "
       "can you shoot, and when.",
       ReleaseStage::beta, SkillLevel::intermediate},
  };
  const std::vector<std::string>& ids = allToolCardIds();
  for (const auto& row : rows) {
    // Adds the card's id to every failure inside this pass, which is why the checks below do not
    // append it themselves.
    SCOPED_TRACE(row.id);
    ASSERT_GE(ids.size(), static_cast<std::size_t>(row.position));
    // Position 16 reads ids[15]. The subtraction is done in int before the cast, so a position has
    // to be at least 1; 0 would pass the size check and then become a huge index.
    EXPECT_EQ(ids[static_cast<std::size_t>(row.position - 1)], row.id);
    const ToolCardEntry* entry = findToolCard(row.id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->id, row.id);
    EXPECT_EQ(entry->icon, row.icon);
    EXPECT_TRUE(platform::ui::materialIconCodepoint(entry->icon).has_value());
    EXPECT_EQ(entry->title(*english), row.title);
    ASSERT_TRUE(entry->subtitle);
    EXPECT_EQ(entry->subtitle(*english), row.description);
    EXPECT_EQ(entry->releaseStatus, row.status);
    EXPECT_EQ(entry->audienceLevel, row.level);
    EXPECT_TRUE(entry->isAvailable());
    EXPECT_FALSE(entry->pinned);
    // Only checks that a page builder is set. No page is built here; the two tests at the end do
    // that for a few cards.
    ASSERT_TRUE(entry->page);
  }
  // Created once: the same entry on every look-up.
  EXPECT_EQ(findToolCard("weather"), findToolCard("weather"));
  // Compares addresses, not contents: the catalogue is one object that is handed out by reference
  // and not rebuilt on each call. Entry pointers obtained from it depend on that.
  EXPECT_EQ(&toolCardCatalogue(), &toolCardCatalogue());
  // The two eye cards share their icon and differ in their texts.
  const ToolCardEntry& visible = *findToolCard("sun_moon_visible");
  // Both pointers can be dereferenced without a check, because sun_moon_visible and sky_clarity
  // are rows of the table above and a missing one would already have ended the test.
  const ToolCardEntry& clarity = *findToolCard("sky_clarity");
  EXPECT_EQ(visible.icon, clarity.icon);
  EXPECT_NE(visible.title(*english), clarity.title(*english));
  EXPECT_NE(visible.subtitle(*english), clarity.subtitle(*english));
}

// Each card is taken through both outcomes in turn: first with its builder removed, when the page
// is an error text naming the adapter, then with a builder in place, when the page is exactly the
// widget that builder returned.
TEST(ToolCardCatalogue, TheSkyCardPagesComeFromTheirBuildersOrSayWhichIsMissing) {
  const struct {
    const char* id;
    // Points to a function that returns a reference to the builder slot, so one row is enough both
    // to read the slot and to replace what it holds.
    CardPanelFactory& (*factory)();
    // The name used in the error text, which is not the card id: sun_moon is reported as sunMoon
    // and milky_way as milkyWay.
    const char* adapter;
  } cases[] = {
      {"dayview", &dayViewPanelFactory, "dayview"},
      {"sun_moon", &sunMoonPanelFactory, "sunMoon"},
      {"milky_way", &milkyWayPanelFactory, "milkyWay"},
  };
  for (const auto& c : cases) {
    // Moves the installed builder out and leaves an empty one in the slot, so the next page
    // request finds nothing to call.
    CardPanelFactory held = std::exchange(c.factory(), CardPanelFactory{});
    // The page comes back without a parent and belongs to the caller, so a unique_ptr deletes it
    // at the end of the pass.
    std::unique_ptr<QWidget> missing(findToolCard(c.id)->page());
    // Found by object name, so the label may sit at any depth in the page, but renaming it breaks
    // this search.
    auto* text = missing->findChild<QLabel*>(QStringLiteral("errorText"));
    ASSERT_NE(text, nullptr) << c.id;
    EXPECT_EQ(text->text(), QStringLiteral("Missing OrvaneCards adapter: ") + c.adapter);

    auto* built = new QWidget;
    // The slot is filled after the entry was created, so this only works because the entry reads
    // the slot each time a page is asked for. The lambda returns the same widget on every call and
    // may be called just once here, since the unique_ptr below takes ownership of it.
    c.factory() = [built] { return built; };
    std::unique_ptr<QWidget> page(findToolCard(c.id)->page());
    EXPECT_EQ(page.get(), built) << c.id;
    // Puts the earlier builder back. Left in place, the lambda would hand later callers a widget
    // that is deleted at the end of this pass.
    c.factory() = std::move(held);
  }
}

TEST(ToolCardCatalogue, PagesOfOtherAreasComeFromTheBuilderStartUpGives) {
  // Cards of other areas share one function that finds the builder slot by card id, where the
  // three sky cards each have a function of their own. The slot is emptied first in the same way.
  CardPanelFactory held = std::exchange(featureCardPageFactory("tide_search"), CardPanelFactory{});
  std::unique_ptr<QWidget> unavailable(findToolCard("tide_search")->page());
  // Without a builder the card still gives a widget, so the caller has something to show. Its
  // contents are not checked here.
  ASSERT_NE(unavailable, nullptr);
  auto* built = new QWidget;
  featureCardPageFactory("tide_search") = [built] { return built; };
  std::unique_ptr<QWidget> page(findToolCard("tide_search")->page());
  EXPECT_EQ(page.get(), built);
  // Both widgets are still alive at this point, so different addresses really mean two widgets and
  // not one address used again.
  EXPECT_NE(unavailable.get(), built);
  featureCardPageFactory("tide_search") = std::move(held);
}

}  // namespace
}  // namespace orvane::home
