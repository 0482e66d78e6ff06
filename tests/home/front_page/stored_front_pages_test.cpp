/*
 * Takes stored front pages through a whole load: a test seeds the preferences, the display
 * settings read them through the installed front-page services, and the result is checked both in
 * memory and as written back. Preferences and display settings are process-wide singletons, so the
 * fixture clears both after each test and the next one starts as a fresh installation.
 */
#include "home/front_page/stored_front_pages.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/settings/display_settings.h"
#include "home/front_page/card_set_json.h"
#include "home/front_page/default_card_sets.h"
#include "platform/core/preferences.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

// The display settings loaded from the preferences through the front-page
// operations start-up installs.
class StoredFrontPagesTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the service port is still filled while the
  // settings are reset.
  void TearDown() override {
    auto& prefs = platform::Preferences::instance();
    for (const char* key : {"front_pages", "front_page_card_order", "front_page_hidden_cards", "front_page_persona",
                            "front_page_default_layout_v2"}) {
      prefs.remove(key);
    }
    common::DisplaySettings::instance().resetForTesting();
  }

  // Reads the preferences anew on each call, so a test can change a key and load again to watch a
  // conversion.
  std::vector<CardSet> load() {
    common::loadDisplaySettings();
    std::vector<CardSet> sets;
    for (const auto& page : common::DisplaySettings::instance().frontPages()) sets.push_back(toCardSet(page));
    return sets;
  }

  orvane::testing::ScopedPortFill<common::FrontPageServices> services{
      common::frontPageServicesPort, [](common::FrontPageServices& s) { s = frontPageServices(); }};
  platform::Preferences& prefs = platform::Preferences::instance();
};

TEST_F(StoredFrontPagesTest, AFreshInstallationGetsTheBuiltInSetsWrittenBackInOrder) {
  EXPECT_EQ(load(), defaultCardSets());
  const auto stored = prefs.getString("front_pages");
  ASSERT_TRUE(stored);
  // Only the beginning is compared: the home set comes first and opens with the milky_way card.
  EXPECT_TRUE(stored->starts_with(R"([{"name":"__default_front_page_home__","items":[{"type":"card","id":"milky_way"}])"))
      << *stored;
  EXPECT_EQ(prefs.getBool("front_page_default_layout_v2"), true);
}

TEST_F(StoredFrontPagesTest, TheOlderBoardIsConvertedOnceAndTheBuiltInAuroraSetIsCompleted) {
  prefs.setStringList("front_page_card_order", {"comets"});
  prefs.setString("front_page_persona", "sky_tracker");
  const std::vector<CardSet> sets = load();
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].persona, "sky_tracker");
  EXPECT_EQ(parseFrontPages(*prefs.getString("front_pages")), sets);

  prefs.setString("front_pages", nlohmann::json::array({cardSetToJson(newCardSet(
                                                            kDefaultAuroraSetName,
                                                            std::vector<CardEntry>{makeGroupEntry("aurora_chaser")}))})
                                     .dump());
  // A load leaves this marker set, as the fresh-installation test shows. It is removed so that the
  // second load meets the one-item aurora set as not yet converted and grows it to two items.
  prefs.remove("front_page_default_layout_v2");
  const std::vector<CardSet> migrated = load();
  ASSERT_EQ(migrated[0].items.size(), 2u);
  EXPECT_TRUE(isAuroraEnthusiastGroup(migrated[0].items[0]));
  EXPECT_EQ(parseFrontPages(*prefs.getString("front_pages")), migrated);
}

TEST_F(StoredFrontPagesTest, AnUnreadableBoardBecomesOneEmptySetWithALogLineNamingTheFault) {
  // This is valid JSON with an array where a text belongs, so the type check is what fails, not
  // the JSON syntax.
  prefs.setString("front_pages", R"([{"name":["x"]}])");
  orvane::testing::LogCapture log;
  EXPECT_EQ(load(), std::vector<CardSet>{CardSet{}});
  EXPECT_TRUE(log.contains(R"(front_pages: "name" is array, not a text)"));
  EXPECT_EQ(frontPageServices().flattenCardIds(toFrontPage(newCardSet(std::nullopt, std::nullopt, Ids{"tides"}))),
            Ids{"tides"});
}

}  // namespace
}  // namespace orvane::home
