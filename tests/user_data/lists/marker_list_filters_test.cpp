/*
 * Tests the filtering, sorting and duplicate search of the marker list, and how its choices are
 * kept in preferences. Rows go one by one with their distance into a filter pass, which then
 * yields the shown rows along with counts per tab and kind. The sort follows the chosen tab until
 * the user picks one explicitly. The preference tests share one store, where the user's own list
 * and the online list have separate keys, and restoring starts from the defaults of the list in
 * question.
 */
#include "user_data/lists/marker_list_filters.h"

#include <limits>

#include <gtest/gtest.h>

#include "platform/core/preferences.h"
#include "user_data/lists/marker_list_prefs.h"

namespace orvane::user_data {
namespace {

// Used as the distance of a marker whose position is unknown.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The data text depends on the title alone, so rows with equal titles count as having the same
// data. The title goes into the JSON unescaped and must not contain quotes or backslashes.
UserDataListRow row(std::string sid, std::string title = "Marker") {
  UserDataListRow made;
  made.sid = sid;
  made.title = title;
  made.searchText = title;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : made.searchText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  made.item.sid = sid;
  made.item.kind = OrvaneUserDataKind::marker;
  made.item.data = R"({"title":")" + title + R"("})";
  return made;
}

std::vector<std::string> sidsOf(const std::vector<UserDataListRow>& rows) {
  std::vector<std::string> sids;
  for (const auto& r : rows) sids.push_back(r.sid);
  return sids;
}

// A row with its distance in metres, as the filter pass takes them.
struct Fed {
  UserDataListRow row;
  double distance;
};

MarkerFilterResult run(const MarkerListFilters& filters, const std::vector<Fed>& rows, MarkerFilterContext context = {}) {
  // The untitled text has to be set for the tidy tab to recognise untitled rows, so tests that
  // leave it out get this one.
  if (context.untitledMarker.empty()) context.untitledMarker = "Untitled marker";
  MarkerFilterPass pass(filters, context);
  for (const Fed& fed : rows) pass.add(fed.row, fed.distance);
  // Finishing uses up the pass, so it comes after the last add. The number passed in is the total
  // before any filtering.
  return std::move(pass).finish(static_cast<int>(rows.size()));
}

TEST(MarkerAttributeTest, EachAttributeOnBothSides) {
  // The three rows separate model from dimension: rich has model bytes but no size, sized has a
  // size but no model, and bare has neither.
  UserDataListRow bare = row("bare");
  UserDataListRow rich = row("rich");
  rich.modelSize = 1;
  rich.description = "note";
  rich.hasPictures = true;
  UserDataListRow sized = row("sized");
  sized.bottomHeight = 2;
  struct Case {
    MarkerAttribute attribute;
    bool bare, rich, sized;
  };
  const Case cases[] = {
      {MarkerAttribute::hasModel, false, true, false},
      {MarkerAttribute::hasDimension, false, false, true},
      {MarkerAttribute::noModelOrDimension, true, false, false},
      {MarkerAttribute::hasNotes, false, true, false},
      {MarkerAttribute::noNotes, true, false, true},
      {MarkerAttribute::hasPictures, false, true, false},
      {MarkerAttribute::noPictures, true, false, true},
  };
  for (const Case& c : cases) {
    const std::string name(markerAttributeName(c.attribute));
    EXPECT_EQ(markerHasAttribute(c.attribute, bare), c.bare) << name;
    EXPECT_EQ(markerHasAttribute(c.attribute, rich), c.rich) << name;
    EXPECT_EQ(markerHasAttribute(c.attribute, sized), c.sized) << name;
    EXPECT_EQ(markerAttributeNamed(name), c.attribute);
  }
}

TEST(MarkerFilterPassTest, NearbyHoldsOnlyMarkersWithin100UnitsAndTidyTheUntitledAndDuplicates) {
  // This title equals the untitled text of the context, which makes the row one for the tidy tab.
  UserDataListRow untitled = row("u", "Untitled marker");
  std::unordered_set<std::string> duplicates = {"d1", "d2"};
  const std::vector<Fed> rows = {{row("near"), 99000},     {row("edge"), 100000}, {row("far"), 100001},
                                 {row("nowhere"), kInfinity}, {untitled, 5000},   {row("d1"), kInfinity},
                                 {row("d2"), 3}};
  MarkerListFilters filters;
  // Called after the tab is known, since the tab decides the sort; for nearby that is distance,
  // ascending.
  filters.sortFromTab(false);
  const MarkerFilterContext context{.duplicateSids = &duplicates};
  const MarkerFilterResult nearby = run(filters, rows, context);
  // 100000 m is still nearby and 100001 m is not. The duplicate d1 is left out too, having no
  // known distance.
  EXPECT_EQ(sidsOf(nearby.rows), (std::vector<std::string>{"d2", "u", "near", "edge"})) << "sorted by distance";
  EXPECT_EQ(nearby.tabCounts.at(MarkerTab::nearby), 4);
  // Tab counts cover the tabs not shown as well: recent takes all seven rows, and tidy takes u, d1
  // and d2.
  EXPECT_EQ(nearby.tabCounts.at(MarkerTab::recent), 7);
  EXPECT_EQ(nearby.tabCounts.at(MarkerTab::tidy), 3);
  EXPECT_EQ(nearby.kindCounts.at(MarkerKind::all), 4) << "kinds count the shown tab";
  EXPECT_EQ(nearby.totalCount, 7);

  filters.tab = MarkerTab::tidy;
  EXPECT_EQ(sidsOf(run(filters, rows, context).rows).size(), 3U);
  // With imperial units nearby reaches 160.9 km.
  filters.tab = MarkerTab::nearby;
  // The limit becomes 100 miles, so the row at 100001 m joins the four others, while the two at
  // infinity stay out.
  EXPECT_EQ(run(filters, rows, {.imperial = true, .duplicateSids = &duplicates}).rows.size(), 5U);
}

TEST(MarkerFilterPassTest, SearchCategoryAttributesAndRatingsNarrowTheRows) {
  UserDataListRow lake = row("lake", "Blue LAKE shore");
  lake.ratings[0] = 4;
  lake.iconId = std::nullopt;
  UserDataListRow peak = row("peak", "Peak");
  peak.description = "notes";
  peak.ratings[0] = 1;
  UserDataListRow unrated = row("unrated", "Unrated");
  const std::vector<Fed> rows = {{lake, 10}, {peak, 20}, {unrated, 30}};
  MarkerListFilters filters;
  filters.tab = MarkerTab::recent;

  // The title has LAKE in capitals; the match works through the lower-case search text.
  EXPECT_EQ(sidsOf(run(filters, rows, {.search = "lake"}).rows), (std::vector<std::string>{"lake"}));
  // Attributes are combined with and, so two that exclude each other match no row.
  filters.attributes = {MarkerAttribute::hasNotes, MarkerAttribute::noNotes};
  EXPECT_TRUE(run(filters, rows).rows.empty()) << "both note filters leave nothing";
  filters.attributes = {MarkerAttribute::hasNotes};
  EXPECT_EQ(sidsOf(run(filters, rows).rows), (std::vector<std::string>{"peak"}));
  filters.attributes.clear();
  // Of the ratings 4, 1 and none, just the 1 is at most 2.
  filters.ratings[0] = {2, RatingOperator::atMost};
  EXPECT_EQ(sidsOf(run(filters, rows).rows), (std::vector<std::string>{"peak"})) << "a missing rating fails";
  // Each filter is reset before the next is tried, so the results do not mix.
  filters.ratings[0] = {};
  // None of the three rows has a camera icon, and lake has no icon at all, which must not match
  // either.
  filters.categories = {IconCategory::camera};
  EXPECT_TRUE(run(filters, rows).rows.empty());
}

TEST(MarkerFilterPassTest, KindFilterKeepsTabCountsOfMatchingRowsAndPicturesOfShownRows) {
  UserDataListRow model = row("model");
  model.modelSize = 10;
  model.hasPictures = true;
  UserDataListRow plain = row("plain");
  plain.hasPictures = true;
  MarkerListFilters filters;
  filters.tab = MarkerTab::recent;
  filters.kind = MarkerKind::model;
  // The two kinds of count differ on purpose: kind counts ignore the chosen kind and give 2 for
  // all, while tab counts respect it and give 1 for recent. Pictures are counted among the shown
  // rows, so plain does not add to them.
  const MarkerFilterResult result = run(filters, {{model, 1}, {plain, 2}});
  EXPECT_EQ(sidsOf(result.rows), (std::vector<std::string>{"model"}));
  EXPECT_EQ(result.kindCounts.at(MarkerKind::all), 2);
  EXPECT_EQ(result.kindCounts.at(MarkerKind::model), 1);
  EXPECT_EQ(result.kindCounts.at(MarkerKind::other), 1);
  EXPECT_EQ(result.tabCounts.at(MarkerTab::recent), 1);
  EXPECT_EQ(result.picturesCount, 1);
}

TEST(MarkerFilterPassTest, DistanceChoicesAndTheVisibleBox) {
  UserDataListRow placed = row("placed");
  placed.latitude = 10;
  placed.longitude = -179.5;
  UserDataListRow unplaced = row("unplaced");
  MarkerListFilters filters;
  filters.tab = MarkerTab::recent;
  filters.distance = DistanceFilter::ten;
  // The limit is inclusive at 10000 m, and an unknown distance fails it.
  EXPECT_EQ(run(filters, {{placed, 10000}, {unplaced, kInfinity}}).rows.size(), 1U);
  EXPECT_TRUE(run(filters, {{placed, 10001}}).rows.empty());
  filters.distance = DistanceFilter::visible;
  // The unplaced row is dropped despite its distance of 1, because the visible choice requires a
  // position.
  EXPECT_EQ(run(filters, {{placed, 50000}, {unplaced, 1}}).rows.size(), 1U) << "no box: 50 km";
  EXPECT_TRUE(run(filters, {{placed, 50001}}).rows.empty());
  // A box across the 180th meridian, written with east beyond 180.
  const PlanSearchBox across{.south = 0, .north = 20, .west = 170, .east = 190};
  // Longitude -179.5 is the same as 180.5, which lies between 170 and 190. With a box given the
  // distance no longer matters, so infinity passes.
  EXPECT_EQ(run(filters, {{placed, kInfinity}}, {.visibleBox = across}).rows.size(), 1U);
  EXPECT_TRUE(boxHoldsPosition({.south = 0, .north = 1, .west = -10, .east = 400}, 0.5, 123));
  EXPECT_FALSE(boxHoldsPosition(across, 10, 169));
  // Longitude 175 is inside the box here; latitude 21 alone is beyond the north edge of 20.
  EXPECT_FALSE(boxHoldsPosition(across, 21, 175));
}

TEST(MarkerSortTest, KeysAndDirections) {
  UserDataListRow a = row("a", "beta");
  a.height = 5;
  a.modifiedAt = 300;
  a.modelSize = 1;
  UserDataListRow b = row("b", "Alpha");
  b.height = 10;
  b.modifiedAt = 100;
  b.modelSize = 3;
  UserDataListRow c = row("c", "gamma");
  c.height = 1;
  c.modifiedAt = 200;
  c.modelSize = 2;
  // b is known to be infinitely far and c has no entry; both must come after a.
  const std::unordered_map<std::string, double> distances = {{"a", 2}, {"b", kInfinity}};
  struct Case {
    MarkerSort key;
    SortDirection direction;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {MarkerSort::name, SortDirection::ascending, {"b", "a", "c"}},
      {MarkerSort::name, SortDirection::descending, {"c", "a", "b"}},
      {MarkerSort::height, SortDirection::ascending, {"c", "a", "b"}},
      {MarkerSort::modified, SortDirection::descending, {"a", "c", "b"}},
      {MarkerSort::size, SortDirection::ascending, {"a", "c", "b"}},
      {MarkerSort::distance, SortDirection::ascending, {"a", "b", "c"}},  // unknown ones last
  };
  for (const Case& sortCase : cases) {
    // Sorting works in place, so each case begins again from the same order.
    std::vector<UserDataListRow> rows = {a, b, c};
    sortMarkerRows(rows, sortCase.key, sortCase.direction, distances);
    EXPECT_EQ(sidsOf(rows), sortCase.order) << markerSortName(sortCase.key);
  }
}

TEST(MarkerDuplicatesTest, SameDataTextAndModelSizeMakeDuplicates) {
  UserDataListRow a = row("a", "Same");
  UserDataListRow b = row("b", "Same");
  UserDataListRow c = row("c", "Same");
  c.modelSize = 5;
  // The sids differ but are not part of the data text. c has the same text with another model
  // size, so it belongs to no group.
  EXPECT_EQ(possibleDuplicateSids({a, b, c}), (std::unordered_set<std::string>{"a", "b"}));
  EXPECT_TRUE(possibleDuplicateSids({a, c}).empty());
}

TEST(MarkerSortFromTabTest, TabsChooseTheSortUntilOneIsChosen) {
  MarkerListFilters filters;
  filters.tab = MarkerTab::recent;
  // One object goes through the tabs in turn, so each call must replace both the key and the
  // direction left by the one before.
  filters.sortFromTab(false);
  EXPECT_EQ(filters.sortKey, MarkerSort::modified);
  EXPECT_EQ(filters.sortDirection, SortDirection::descending);
  filters.tab = MarkerTab::nearby;
  filters.sortFromTab(false);
  EXPECT_EQ(filters.sortKey, MarkerSort::distance);
  EXPECT_EQ(filters.sortDirection, SortDirection::ascending);
  filters.tab = MarkerTab::tidy;
  filters.sortFromTab(true);
  EXPECT_EQ(filters.sortKey, MarkerSort::distance) << "the online list sorts by distance";
  // From here on the tab no longer decides, and sortFromTab leaves the chosen key alone.
  filters.explicitSort = true;
  filters.sortKey = MarkerSort::height;
  filters.sortFromTab(false);
  EXPECT_EQ(filters.sortKey, MarkerSort::height);
}

class MarkerListPrefsTest : public ::testing::Test {
 protected:
  // The preferences are one shared instance, so values from an earlier test would leak into the
  // next. A new preference key has to be added to this list.
  void SetUp() override {
    // The two lists store under different keys, so both sets are cleared.
    for (const bool online : {false, true}) {
      for (const char* key : {kMarkerListSortKey, kMarkerListSortDirectionKey, kMarkerListDistanceKey,
                              kMarkerListKindKey, kMarkerListTabKey, kMarkerListCategoriesKey,
                              kMarkerListAttributesKey, kMarkerListRatingsKey, kMarkerListSearchKey}) {
        store().remove(markerListPrefKey(key, online));
      }
    }
  }
  static platform::Preferences& store() { return platform::Preferences::instance(); }
  static MarkerListFilters restored(bool online, bool imperial = false) {
    // Defaults come first because restoring leaves a field as it is when nothing usable is stored
    // for it.
    MarkerListFilters filters = MarkerListFilters::defaults(online, imperial);
    restoreMarkerListPrefs(store(), filters, online, imperial);
    return filters;
  }
};

TEST_F(MarkerListPrefsTest, OnlyNameHeightOrSizeRestoreAsAnExplicitSort) {
  // The plain key names belong to the user's own list; the online ones go through
  // markerListPrefKey.
  store().setString(kMarkerListTabKey, "recent");
  store().setString(kMarkerListSortDirectionKey, "ascending");
  // Distance and modified are real sort keys, but they are the ones that tabs choose, so on
  // reading they are ignored just like an unknown word.
  for (const char* ignored : {"distance", "modified", "nonsense"}) {
    store().setString(kMarkerListSortKey, ignored);
    const MarkerListFilters filters = restored(false);
    EXPECT_FALSE(filters.explicitSort) << ignored;
    EXPECT_EQ(filters.sortKey, MarkerSort::modified) << "follows the recent tab";
    // The stored direction is ascending, yet it is dropped together with the ignored key, and the
    // recent tab sets its own.
    EXPECT_EQ(filters.sortDirection, SortDirection::descending);
  }
  store().setString(kMarkerListSortKey, "height");
  const MarkerListFilters height = restored(false);
  EXPECT_TRUE(height.explicitSort);
  EXPECT_EQ(height.sortKey, MarkerSort::height);
  EXPECT_EQ(height.sortDirection, SortDirection::ascending);
}

TEST_F(MarkerListPrefsTest, TheOnlineListKeepsItsOwnKeysAndRestoresOnlyDistancesUpToItsDefault) {
  // The online list always needs a bounded distance, so no limit, the visible area and 200 all
  // fall back to its default of 150.
  for (const char* refused : {"all", "visible", "twoHundred"}) {
    store().setString(markerListPrefKey(kMarkerListDistanceKey, true), refused);
    EXPECT_EQ(restored(true).distance, DistanceFilter::oneFifty) << refused;
  }
  store().setString(markerListPrefKey(kMarkerListDistanceKey, true), "oneFifty");
  EXPECT_EQ(restored(true, true).distance, DistanceFilter::hundred) << "150 is above the imperial default";
  store().setString(markerListPrefKey(kMarkerListDistanceKey, true), "ten");
  EXPECT_EQ(restored(true).distance, DistanceFilter::ten);
  EXPECT_EQ(restored(false).distance, DistanceFilter::all) << "the own list reads its own key";
  store().setString(kMarkerListDistanceKey, "visible");
  EXPECT_EQ(restored(false).distance, DistanceFilter::visible);

  store().setStringList(markerListPrefKey(kMarkerListCategoriesKey, true), {"general", "camera", "bogus"});
  // The online list drops general as well as the unknown name, while the own list below drops just
  // the unknown one.
  EXPECT_EQ(restored(true).categories, (std::set<IconCategory>{IconCategory::camera}));
  store().setStringList(kMarkerListCategoriesKey, {"general", "camera", "bogus"});
  EXPECT_EQ(restored(false).categories, (std::set<IconCategory>{IconCategory::general, IconCategory::camera}));
}

TEST_F(MarkerListPrefsTest, SavedChoicesReadBack) {
  MarkerListFilters filters = MarkerListFilters::defaults(false, false);
  filters.kind = MarkerKind::camera;
  filters.tab = MarkerTab::tidy;
  // Size is one of the keys that restore as an explicit sort, so the tidy tab does not replace it
  // on reading.
  filters.sortKey = MarkerSort::size;
  filters.sortDirection = SortDirection::ascending;
  filters.explicitSort = true;
  filters.distance = DistanceFilter::twentyFive;
  filters.attributes = {MarkerAttribute::noPictures};
  filters.ratings[1] = {3, RatingOperator::atMost};
  // An off filter with an operator other than the default shows that the operator is stored even
  // without a value.
  filters.ratings[5] = {std::nullopt, RatingOperator::equal};
  saveMarkerListPrefs(store(), filters, false);
  // The spaces around the text are gone by the time it is read back.
  saveMarkerListSearch(store(), "  lake ", false);
  EXPECT_EQ(store().getStringList(kMarkerListRatingsKey)->at(1), "on:3:atMost");
  MarkerListFilters back = MarkerListFilters::defaults(false, false);
  // The search text is the return value, while the other choices are written into the filters
  // passed in.
  EXPECT_EQ(restoreMarkerListPrefs(store(), back, false, false), "lake");
  EXPECT_EQ(back.kind, filters.kind);
  EXPECT_EQ(back.tab, filters.tab);
  EXPECT_EQ(back.sortKey, filters.sortKey);
  EXPECT_EQ(back.sortDirection, filters.sortDirection);
  EXPECT_EQ(back.distance, filters.distance);
  EXPECT_EQ(back.attributes, filters.attributes);
  EXPECT_EQ(back.ratings, filters.ratings);
  // This is the older form without the on prefix, and shorter than the full list. The unreadable
  // third entry ends up as the default filter.
  store().setStringList(kMarkerListRatingsKey, {"3:atMost", "off:equal", "junk"});
  MarkerListFilters older = MarkerListFilters::defaults(false, false);
  restoreMarkerListPrefs(store(), older, false, false);
  EXPECT_EQ(older.ratings[0], (RatingFilter{3, RatingOperator::atMost}));
  EXPECT_EQ(older.ratings[1], (RatingFilter{std::nullopt, RatingOperator::equal}));
  EXPECT_EQ(older.ratings[2], (RatingFilter{}));
  EXPECT_EQ(older.ratings[3], (RatingFilter{})) << "entries past the stored list keep their value";
}

}  // namespace
}  // namespace orvane::user_data
