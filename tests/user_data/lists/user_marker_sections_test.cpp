#include "user_data/lists/ui/user_marker_sections.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "marker_list_fixture.h"

namespace orvane::user_data {
namespace {

using namespace testing_support;
using nlohmann::json;

constexpr double kLatitude = 46;
constexpr double kLongitude = 8;

// The latitude `metres` north of the reference along its meridian.
double northBy(double metres) { return kLatitude + metres / 6371000.0 * 180.0 / M_PI; }

TEST(GroupRowsByDistanceBandTest, ConsecutiveBandsMakeSectionsAndUnknownDistancesGetNoLabel) {
  struct Placed {
    std::string sid;
    double metres;
  };
  const std::vector<Placed> rows = {{"a", 800},    {"b", 1000},   {"c", 1200},
                                    {"d", 30000},  {"e", 250000}, {"f", std::numeric_limits<double>::infinity()}};
  const auto sections = groupRowsByDistanceBand<Placed>(
      1000, [](const Placed& row) { return row.metres; }, rows,
      [](int band) { return "band " + std::to_string(band); });
  ASSERT_EQ(sections.size(), 5U);
  const std::vector<std::pair<std::optional<std::string>, std::size_t>> expected = {
      {"band 0", 2}, {"band 1", 1}, {"band 3", 1}, {"band 4", 1}, {std::nullopt, 1}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sections[i].title, expected[i].first) << i;
    EXPECT_EQ(sections[i].rows.size(), expected[i].second) << i;
    EXPECT_EQ(sections[i].countText.has_value(), expected[i].first.has_value()) << i;
  }
  EXPECT_EQ(sections[0].countText, "2");
}

class UserMarkerSectionsTest : public ::testing::Test {
 protected:
  UserMarkerSectionsTest() {
    platform::ui::provideScope(&host_, std::make_shared<platform::ui::Theme>());
    provideEnglish(&host_);
    removeAllMarkers();
  }

  std::unique_ptr<UserMarkerListState> open() {
    UserMarkerListState::Services services;
    services.sync = &sync();
    services.texts = [] { return englishRowTexts(); };
    services.imperial = [this] { return imperial_; };
    auto state = std::make_unique<UserMarkerListState>(
        UserMarkerListState::Inputs{.referenceLatitude = kLatitude, .referenceLongitude = kLongitude}, services);
    waitForRows(*state);
    return state;
  }

  static std::vector<std::string> titlesOf(const std::vector<MarkerListSection>& sections) {
    std::vector<std::string> titles;
    for (const auto& section : sections) titles.push_back(section.title.value_or("-") + " " + section.countText.value_or(""));
    return titles;
  }

  bool imperial_ = false;
  QWidget host_;
};

TEST_F(UserMarkerSectionsTest, NearbyRowsAreBandedWithTheirUnit) {
  storeMarkers({{"n1", {{"title", "Half"}, {"lat", northBy(500)}, {"lng", kLongitude}}},
                {"n2", {{"title", "Three"}, {"lat", northBy(3000)}, {"lng", kLongitude}}},
                {"n3", {{"title", "Thirty"}, {"lat", northBy(30000)}, {"lng", kLongitude}}},
                {"n4", {{"title", "Nowhere"}}}});
  auto state = open();
  EXPECT_EQ(titlesOf(buildMarkerSections(*state, &host_)),
            (std::vector<std::string>{"Within 1 km 1", "1\u20135 km 1", "25\u2013100 km 1"}));
  imperial_ = true;
  state->selectLibraryTab(MarkerTab::nearby);
  settle(*state);
  EXPECT_EQ(titlesOf(buildMarkerSections(*state, &host_)),
            (std::vector<std::string>{"Within 1 mi 1", "1\u20135 mi 1", "5\u201325 mi 1"}));
}

TEST_F(UserMarkerSectionsTest, TidyGroupsUntitledAndDuplicatesWithTheirActions) {
  storeMarkers({{"t1", {{"lat", 1.0}, {"lng", 2.0}}},
                {"t2", {{"title", "Copy"}}},
                {"t3", {{"title", "Copy"}}},
                {"t4", {{"title", "Alone"}}}});
  auto state = open();
  state->selectLibraryTab(MarkerTab::tidy);
  settle(*state);
  const auto& sections = buildMarkerSections(*state, &host_);
  EXPECT_EQ(titlesOf(sections), (std::vector<std::string>{"Untitled marker 1", "Possible Duplicates 2"}));
  EXPECT_EQ(sections[0].actionLabel, "Select All");
  EXPECT_EQ(sections[1].actionLabel, "De-dup");
  EXPECT_TRUE(sections[1].action) << "offered once loading is over";
  EXPECT_EQ(&buildMarkerSections(*state, &host_), &sections) << "a rebuild without a pass reuses the sections";
  sections[0].action();
  EXPECT_EQ(state->selection(), (std::set<std::string>{"t1"}));
  state->setDedupRunning(true);
  EXPECT_FALSE(buildMarkerSections(*state, &host_)[1].action) << "disabled while a de-duplication runs";
  state->setDedupRunning(false);

  state->setSearchText("copy");
  settle(*state);
  const auto& plain = buildMarkerSections(*state, &host_);
  ASSERT_EQ(plain.size(), 1U);
  EXPECT_FALSE(plain[0].title);
  EXPECT_EQ(plain[0].rows.size(), 2U);
  state->setSearchText("");
  state->setExplicitSort(MarkerSort::name, SortDirection::ascending);
  settle(*state);
  EXPECT_EQ(buildMarkerSections(*state, &host_).size(), 1U);
  state->clearExplicitSort();
  settle(*state);
  EXPECT_EQ(buildMarkerSections(*state, &host_).size(), 2U) << "clearing both brings the groups back";
}

TEST_F(UserMarkerSectionsTest, RecentRowsAreGroupedByTheirModificationPeriod) {
  storeMarkers({{"r1", {{"title", "Fresh"}}}, {"r2", {{"title", "Also fresh"}}}});
  auto state = open();
  state->selectLibraryTab(MarkerTab::recent);
  settle(*state);
  EXPECT_EQ(titlesOf(buildMarkerSections(*state, &host_)), (std::vector<std::string>{"Today 2"}));
}

}  // namespace
}  // namespace orvane::user_data
