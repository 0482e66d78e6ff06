// The picker's rules: the search, the three-satellite limit, the row texts
// and the changes to the stored custom sets and the app-wide selection.
#include "aerospace/satellites/core/satellite_picker_rules.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/core/tle_text.h"

namespace orvane::aerospace {
namespace {

// Runs the picker's rules on plain values, without page, store or service. Small builders make the
// input: custom for stored element sets, listed for catalogue rows, and names to reduce a merged
// list to something easy to compare. Names carry the proof, since two sets with one number are
// told apart by them. The selection is then a third kind of value, tied to the others by number
// and group. Functions that change it answer with a new list, or with an empty optional when
// nothing changes, and both answers are tested.
CustomTle custom(const std::string& name, int number) {
  // The number fills fixed columns in both lines, so it needs five digits; a shorter one would
  // shift all the fields after it.
  const std::string id = std::to_string(number);
  return parseSingleThreeLineTle(name + "\n1 " + id +
                                 "U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\n2 " + id +
                                 "  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537");
}

SatelliteEntry listed(const std::string& name, std::int64_t id, const std::string& source = "stations") {
  // Fields not named keep their defaults, so an entry has no train label or dispersion until a
  // test sets them.
  return {.name = name, .catalogueId = id, .source = source};
}

std::vector<std::string> names(const std::vector<CustomTle>& sets) {
  std::vector<std::string> result;
  for (const auto& s : sets) result.push_back(s.tle.name);
  return result;
}

TEST(SatellitePickerRules, TheSearchMatchesNamesInAnyCaseAndNumbersAndIgnoresSurroundingSpace) {
  const std::vector<SatelliteEntry> entries{listed("ISS (ZARYA)", 25544), listed("CSS (TIANHE)", 48274),
                                            listed("NOAA 19", 33591)};
  struct Case {
    const char* query;
    std::vector<std::int64_t> ids;
  };
  // An empty query keeps all entries in their order. Digits match anywhere in the number: "4"
  // finds 25544 and 48274 but not 33591.
  for (const Case& c : {Case{"", {25544, 48274, 33591}}, Case{"25544", {25544}}, Case{"iss", {25544}},
                        Case{"  IsS ", {25544}}, Case{"4", {25544, 48274}}, Case{"hubble", {}}}) {
    std::vector<std::int64_t> ids;
    for (const auto& e : filterSatelliteEntries(entries, c.query)) ids.push_back(e.catalogueId);
    EXPECT_EQ(ids, c.ids) << "'" << c.query << "'";
  }
}

TEST(SatellitePickerRules, AtMostThreeAreTickedInTheOrderFirstTicked) {
  // The default selection already holds two stations, so NOAA 19 takes the last place and NOAA 18
  // is refused with false.
  PickerSelection selection(defaultPickerSelection());
  EXPECT_TRUE(selection.toggle(listed("NOAA 19", 33591, "weather"), true));
  EXPECT_FALSE(selection.toggle(listed("NOAA 18", 28654, "weather"), true));
  EXPECT_EQ(selection.size(), 3u);
  EXPECT_FALSE(selection.contains(28654));
  // Ticking a ticked one again keeps its place; unticking makes room.
  EXPECT_TRUE(selection.toggle(listed("ISS renamed", 25544), true));
  EXPECT_EQ(selection.values().front().name, "ISS renamed");
  // From 25544, 48274, 33591 the middle one goes, and the newcomer joins at the end instead of
  // filling the gap: 25544, 33591, 28654.
  EXPECT_TRUE(selection.toggle(listed("CSS", 48274), false));
  EXPECT_TRUE(selection.toggle(listed("NOAA 18", 28654, "weather"), true));
  std::vector<std::int64_t> order;
  for (const auto& e : selection.values()) order.push_back(e.catalogNumber);
  EXPECT_EQ(order, (std::vector<std::int64_t>{25544, 33591, 28654}));
  // A later duplicate in the starting list overwrites the value in the first place.
  PickerSelection start({{25544, "A", "stations"}, {48274, "B", "stations"}, {25544, "C", "stations"}});
  // A, B, C with C under A's number gives C, B: the first place and the last value.
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start.values().front().name, "C");
}

TEST(SatellitePickerRules, RowDetailsOfStarlinkTrainsAndOtherEntries) {
  SatelliteEntry member = listed("STARLINK-1", 60001, "starlink-trains");
  member.trainLabel = "G6-55 STACK";
  member.trainDispersion = TrainDispersion{.dispersed = false, .pointCount = 31, .averageSeparation = 0.5,
                                           .totalSeparation = 12.3};
  const SatelliteRowDetail memberDetail = satelliteRowDetail(member, "Starlink trains");
  EXPECT_EQ(memberDetail.kind, SatelliteRowDetail::Kind::trainMember);
  EXPECT_EQ(memberDetail.firstLine, "G6-55 STACK · NORAD 60001");
  // The order is average separation, total separation, count, with both angles padded to two
  // decimals: 0.5 becomes 0.50 and 12.3 becomes 12.30.
  EXPECT_EQ(memberDetail.dispersionLine, "(0.50° / 12.30° / 31 satellites)");
  EXPECT_EQ(memberDetail.dispersedLine, "Not dispersed");
  member.trainDispersion->dispersed = true;
  EXPECT_EQ(satelliteRowDetail(member, "").dispersedLine, "Dispersed");
  member.trainDispersion.reset();
  // Without measurements the line is absent, not an empty string, so a row can leave it out.
  EXPECT_FALSE(satelliteRowDetail(member, "").dispersionLine.has_value());

  // Stands for a whole batch. Its id is negative and must not appear as a NORAD number, so the
  // first line is the label alone.
  SatelliteEntry representative = listed("STARLINK G6-56", -6056, "starlink-trains");
  representative.trainLabel = "G6-56 STACK";
  representative.isTrainRepresentative = true;
  const SatelliteRowDetail batch = satelliteRowDetail(representative, "Starlink trains");
  EXPECT_EQ(batch.kind, SatelliteRowDetail::Kind::trainRepresentative);
  EXPECT_EQ(batch.firstLine, "G6-56 STACK");

  EXPECT_EQ(satelliteRowDetail(listed("ISS", 25544), "Space stations").firstLine, "Space stations · NORAD 25544");
  // A train entry without its label reads like any other.
  EXPECT_EQ(satelliteRowDetail(listed("X", 1, "starlink-trains"), "Starlink trains").firstLine,
            "Starlink trains · NORAD 1");
}

TEST(SatellitePickerRules, MergingReplacesSetsByNumberAndAppendsInFirstOrder) {
  const std::vector<CustomTle> stored{custom("A", 11111), custom("B", 22222), custom("C", 33333)};
  // B leaves the middle and B2 goes to the end; D2 overwrites D, which has the same new number. So
  // A, B, C becomes A, C, B2, D2. The empty last argument means that no stored set is being
  // edited.
  EXPECT_EQ(names(mergeCustomTleList(stored, {custom("B2", 22222), custom("D", 44444), custom("D2", 44444)}, std::nullopt)),
            (std::vector<std::string>{"A", "C", "B2", "D2"}));
  // An edit that changed the number drops the old one.
  EXPECT_EQ(names(mergeCustomTleList(stored, {custom("A moved", 55555)}, 11111)),
            (std::vector<std::string>{"B", "C", "A moved"}));
  EXPECT_EQ(names(removeCustomTlesNumbered(stored, 22222)), (std::vector<std::string>{"A", "C"}));
  // Removing a number that is not stored gives the list back unchanged.
  EXPECT_EQ(names(removeCustomTlesNumbered(stored, 99999)), names(stored));
}

TEST(SatellitePickerRules, TheAppWideSelectionChangesOnlyWhenACustomEntryIsConcerned) {
  // 22222 is listed under weather here although the calls below pass custom sets with that number.
  // A match needs the custom group as well as the number.
  const std::vector<SatelliteCatalogEntry> selection{{25544, "ISS", "stations"}, {11111, "A", "custom"},
                                                     {22222, "B", "weather"}};
  const auto renamed = renamedCustomSelection(selection, {custom("A new", 11111), custom("B new", 22222)});
  ASSERT_TRUE(renamed.has_value());
  EXPECT_EQ((*renamed)[1], (SatelliteCatalogEntry{11111, "A new", "custom"}));
  EXPECT_EQ((*renamed)[2].name, "B");  // not a custom entry
  EXPECT_FALSE(renamedCustomSelection(selection, {custom("X", 33333)}).has_value());

  const auto replaced = replacedCustomSelection(selection, 11111, custom("A moved", 55555));
  ASSERT_TRUE(replaced.has_value());
  // The replacement stays at index 1, so an edit does not reorder the app-wide selection.
  EXPECT_EQ((*replaced)[1], (SatelliteCatalogEntry{55555, "A moved", "custom"}));
  EXPECT_FALSE(replacedCustomSelection(selection, 22222, custom("B", 22222)).has_value());

  // True from the predicate means drop: the one custom entry goes and two remain. When nothing is
  // dropped, the answer is an empty optional and not an equal copy.
  const auto pruned = prunedSelection(selection, [](const SatelliteCatalogEntry& e) { return e.groupKey == "custom"; });
  ASSERT_TRUE(pruned.has_value());
  EXPECT_EQ(pruned->size(), 2u);
  EXPECT_FALSE(prunedSelection(selection, [](const SatelliteCatalogEntry&) { return false; }).has_value());
}

}  // namespace
}  // namespace orvane::aerospace
