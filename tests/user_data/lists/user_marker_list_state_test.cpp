#include "user_data/lists/user_marker_list_state.h"

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "marker_list_fixture.h"
#include "platform/core/preferences.h"
#include "user_data/lists/core/list_geometry.h"
#include "user_data/lists/marker_list_prefs.h"

namespace orvane::user_data {
namespace {

using namespace testing_support;
using nlohmann::json;

constexpr int kMarkers = 10000;
constexpr double kLatitude = 46;
constexpr double kLongitude = 8;

std::string sidOf(int i) {
  char text[16];
  std::snprintf(text, sizeof text, "m%05d", i);
  return text;
}

// Marker i lies 0.0002 degrees of latitude north of the previous one; every
// 50th has no title, every 7th carries "seven", every 10th a picture; the
// ten from 9000 are exact copies of the ten from 9010.
json markerJson(int i) {
  const int shape = (i >= 9000 && i < 9010) ? i + 10 : i;
  json marker = {{"lat", kLatitude + shape * 0.0002}, {"lng", kLongitude}, {"icon", 101},
                 {"ratings", {shape % 6, 0, 0, 0, 0, 0}}};
  if (shape % 50 != 0) marker["title"] = "Peak " + std::to_string(shape);
  std::string tags;
  if (shape % 7 == 0) tags = "seven";
  if (shape % 3 == 0) tags += tags.empty() ? "three" : ";three";
  if (!tags.empty()) marker["tags"] = tags;
  if (shape % 10 == 0) marker["pictures"] = json::array({"p.jpg"});
  return marker;
}

class UserMarkerListStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    removeAllMarkers();
    std::vector<std::pair<std::string, json>> markers;
    for (int i = 0; i < kMarkers; ++i) markers.emplace_back(sidOf(i), markerJson(i));
    storeMarkers(markers);
  }

  void SetUp() override {
    for (const bool online : {false, true}) {
      for (const char* key : {kMarkerListSortKey, kMarkerListSortDirectionKey, kMarkerListDistanceKey,
                              kMarkerListKindKey, kMarkerListTabKey, kMarkerListCategoriesKey,
                              kMarkerListAttributesKey, kMarkerListRatingsKey, kMarkerListSearchKey}) {
        platform::Preferences::instance().remove(markerListPrefKey(key, online));
      }
    }
  }

  std::unique_ptr<UserMarkerListState> open(std::optional<std::string> tag = std::nullopt) {
    UserMarkerListState::Services services;
    services.sync = &sync();
    services.texts = [] { return englishRowTexts(); };
    services.imperial = [] { return false; };
    auto state = std::make_unique<UserMarkerListState>(
        UserMarkerListState::Inputs{.referenceLatitude = kLatitude, .referenceLongitude = kLongitude, .tag = tag},
        services);
    waitForRows(*state);
    return state;
  }
};

TEST_F(UserMarkerListStateTest, TheNearbyTabListsTheMarkersWithin100KmNearestFirst) {
  auto state = open();
  EXPECT_EQ(state->totalCount(), kMarkers);
  std::vector<std::string> expected;
  for (int i = 0; i < kMarkers; ++i) {
    const int shape = (i >= 9000 && i < 9010) ? i + 10 : i;
    if (greatCircleMetres(kLatitude, kLongitude, kLatitude + shape * 0.0002, kLongitude) <= 100000) {
      expected.push_back(sidOf(i));
    }
  }
  const auto& rows = *state->visibleRows();
  EXPECT_EQ(sidsOf(rows), expected);
  EXPECT_EQ(rows[1].title, "Peak 1");
  EXPECT_EQ(rows[0].title, "Untitled marker");
  EXPECT_EQ(state->tabCounts().at(MarkerTab::nearby), static_cast<int>(expected.size()));
  EXPECT_EQ(state->tabCounts().at(MarkerTab::recent), kMarkers);
  EXPECT_EQ(state->tabCounts().at(MarkerTab::tidy), 199 + 20) << "untitled plus both sides of every copy";
  EXPECT_EQ(state->duplicateSids().size(), 20U);
  EXPECT_TRUE(state->duplicateSids().contains("m09000"));
  EXPECT_TRUE(state->duplicateSids().contains("m09010"));
  EXPECT_DOUBLE_EQ(state->rowDistances().at("m00000"), 0);
}

TEST_F(UserMarkerListStateTest, SearchRatingsPicturesAndTabsGiveTheirRows) {
  auto state = open();
  state->selectLibraryTab(MarkerTab::recent);
  settle(*state);
  EXPECT_EQ(state->filters().sortKey, MarkerSort::modified);
  EXPECT_EQ(state->visibleRows()->size(), static_cast<std::size_t>(kMarkers));

  state->setSearchText("  PEAK 123 ");
  settle(*state);
  std::vector<std::string> found = sidsOf(*state->visibleRows());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"m00123", "m01230", "m01231", "m01232", "m01233", "m01234", "m01235",
                                             "m01236", "m01237", "m01238", "m01239"}));
  EXPECT_FALSE(state->groupingActive());
  EXPECT_EQ(platform::Preferences::instance().getString(kMarkerListSearchKey), "PEAK 123");

  state->setSearchText("");
  std::array<RatingFilter, 6> ratings{};
  ratings[0] = {5, RatingOperator::atLeast};
  state->setRatingFilters(ratings);
  state->setPicturesFilter(true);
  settle(*state);
  // Rating 5 is i % 6 == 5 and a picture i % 10 == 0: no marker has both.
  EXPECT_TRUE(state->visibleRows()->empty());
  state->setPicturesFilter(false);
  settle(*state);
  for (const auto& row : *state->visibleRows()) ASSERT_EQ(row.ratings[0], 5) << row.sid;
  EXPECT_EQ(state->visibleRows()->size(), 1667U);
  EXPECT_TRUE(state->hasActiveFilters());

  state->clearMarkerFilters();
  settle(*state);
  EXPECT_FALSE(state->hasSearchOrFilters());
  EXPECT_EQ(state->visibleRows()->size(), static_cast<std::size_t>(kMarkers));
  EXPECT_EQ(state->filters().tab, MarkerTab::recent) << "clearing keeps the tab";

  state->selectLibraryTab(MarkerTab::tidy);
  settle(*state);
  EXPECT_EQ(state->visibleRows()->size(), 219U);
}

TEST_F(UserMarkerListStateTest, ChoicesAreRestoredByTheNextPage) {
  {
    auto state = open();
    state->setExplicitSort(MarkerSort::height, SortDirection::ascending);
    state->setKindFilter(MarkerKind::camera);
    settle(*state);
  }
  auto state = open();
  EXPECT_TRUE(state->filters().explicitSort);
  EXPECT_EQ(state->filters().sortKey, MarkerSort::height);
  EXPECT_EQ(state->filters().kind, MarkerKind::camera);
  state->clearExplicitSort();
  EXPECT_EQ(state->filters().sortKey, MarkerSort::distance);
}

TEST_F(UserMarkerListStateTest, ATagListsOnlyItsMarkers) {
  auto state = open("seven");
  EXPECT_EQ(state->totalCount(), 1428);
  EXPECT_EQ(state->allRows().size(), static_cast<std::size_t>(kMarkers));
}

TEST_F(UserMarkerListStateTest, ASelectedMarkerDeletedElsewhereLeavesTheSelectionAtTheNextLoad) {
  auto state = open();
  state->toggleSelected("m00001");
  state->toggleSelected("m00002");
  state->toggleSelected("m00002");
  EXPECT_EQ(state->selection(), (std::set<std::string>{"m00001"}));
  orvane::testing::runTask(sync().deleteUserDataItems(OrvaneUserDataKind::marker, {"m00001"}));
  // The store's change notice reloads the list by itself.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return state->totalCount() == kMarkers - 1; },
                                            std::chrono::seconds(60)));
  EXPECT_TRUE(state->selection().empty());
  storeMarkers({{"m00001", markerJson(1)}});
}

TEST(UserMarkerListOnlineTest, TheOnlineListAsksOnceForTheBoxAndFiltersByDistance) {
  std::vector<common::GeoBox> asked;
  UserMarkerListState::Services services;
  services.texts = [] { return englishRowTexts(); };
  services.imperial = [] { return false; };
  services.fetchOnlineMarkers = [&asked](common::GeoBox box) -> QCoro::Task<std::vector<common::OnlineMarker>> {
    asked.push_back(box);
    common::OnlineMarker near;
    near.objectId = "near";
    near.name = "Near";
    near.latitude = kLatitude + 0.1;
    near.longitude = kLongitude;
    common::OnlineMarker far = near;
    far.objectId = "far";
    far.latitude = kLatitude + 1.5;  // about 167 km
    co_return std::vector<common::OnlineMarker>{near, far};
  };
  UserMarkerListState state({.referenceLatitude = kLatitude, .referenceLongitude = kLongitude, .online = true},
                            services);
  waitForRows(state);
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_NEAR(asked[0].north - kLatitude, 150000 / 111320.0, 1e-9);
  EXPECT_NEAR(asked[0].east - kLongitude, 150000 / (111320.0 * std::cos(kLatitude * M_PI / 180)), 1e-9);
  EXPECT_EQ(state.filters().distance, DistanceFilter::oneFifty);
  EXPECT_EQ(sidsOf(*state.visibleRows()), (std::vector<std::string>{"near"}));
  EXPECT_EQ(state.totalCount(), 1);
  EXPECT_EQ(state.currentTab(), MarkerTab::nearby);
  // The same box again: no new query.
  orvane::testing::runTask(state.reloadMarkers());
  EXPECT_EQ(asked.size(), 1U);
  EXPECT_TRUE(state.duplicateSids().empty());
}

}  // namespace
}  // namespace orvane::user_data
