// How the tracks page narrows, searches and orders the tracks.
#include "user_data/tracks/page/core/track_list_filtering.h"

#include <gtest/gtest.h>

namespace orvane::user_data {
namespace {

// The flight word differs from the enum name on purpose, so that a search text built from the name
// instead of the given word would be noticed.
const TrackKindWords kWords{.flight = "Airplane", .rocket = "Rocket", .trail = "Trail", .region = "Region"};

// The common starting point: an absolute track one hour long, as the recorded end is 3,600,000 ms
// after the start. Kind, source, subtitle and visibility keep their defaults, which the tests
// below rely on as a flight that is hidden and has no source.
Track track(std::string id) {
  Track made;
  made.id = id;
  made.title = "Track " + id;
  made.timeMode = TrackTimeMode::absolute;
  made.recordedStart = 1'700'000'000'000;
  made.recordedEnd = 1'700'003'600'000;
  made.importedAt = 1'700'000'000'000;
  return made;
}

std::vector<std::string> idsOf(const std::vector<const Track*>& tracks) {
  std::vector<std::string> ids;
  for (const Track* t : tracks) ids.push_back(t->id);
  return ids;
}

// The pointers refer into the caller's vector, which must outlive them and must not grow in the
// meantime.
std::vector<const Track*> pointers(const std::vector<Track>& tracks) {
  std::vector<const Track*> all;
  for (const Track& t : tracks) all.push_back(&t);
  return all;
}

// Parts follow one another as title, subtitle, source, kind word, time mode, type and visibility
// words. A part that is not set is left out along with its blank, as "ridge trail none hidden"
// shows.
TEST(TrackSearchText, JoinsEveryPartInOrderLowerCased) {
  Track t = track("a");
  t.title = "Matterhorn Flight";
  t.subtitle = "Zermatt";
  t.source = "Flight.KML";
  t.type = "A320";
  t.visible = true;
  EXPECT_EQ(trackSearchText(t, kWords), "matterhorn flight zermatt flight.kml airplane absolute a320 shown visible");
  t.readOnly = true;
  // A read-only track gets no visibility words at all, neither shown nor hidden, even though its
  // visible flag is still set.
  EXPECT_EQ(trackSearchText(t, kWords), "matterhorn flight zermatt flight.kml airplane absolute a320");
  Track hidden = track("b");
  hidden.title = "Ridge";
  hidden.kind = TrackKind::trail;
  hidden.timeMode = TrackTimeMode::none;
  EXPECT_EQ(trackSearchText(hidden, kWords), "ridge trail none hidden");
  Track area = track("c");
  area.title = "Lake";
  // A region digest decides the kind word: the kind itself is left at its default, yet the text
  // says region.
  area.regionDigest = "0f";
  area.timeMode = TrackTimeMode::relative;
  area.visible = true;
  EXPECT_EQ(trackSearchText(area, kWords), "lake region relative shown visible");
}

TEST(TrackSearch, QueryIsTrimmedAndCaseFolded) {
  Track t = track("a");
  t.subtitle = "sunrise over the lake";
  EXPECT_EQ(trackSearchQuery("  SUNRISE  "), "sunrise");
  // The track's text is lower-cased, so the typed query goes through trackSearchQuery first to be
  // trimmed and folded in the same way.
  EXPECT_TRUE(passesTrackSearch(t, trackSearchQuery("  SUNRISE  "), kWords));
  EXPECT_TRUE(passesTrackSearch(t, "", kWords)) << "an empty query passes every track";
  EXPECT_FALSE(passesTrackSearch(t, "sunset", kWords));
  Track shown = track("v");
  shown.visible = true;
  Track locked = shown;
  locked.readOnly = true;
  Track hidden = track("h");
  EXPECT_TRUE(passesTrackSearch(hidden, "hidden", kWords));
  EXPECT_FALSE(passesTrackSearch(shown, "hidden", kWords));
  EXPECT_TRUE(passesTrackSearch(shown, "shown visible", kWords));
  // The locked track differs from the shown one only in being read-only, so this follows from its
  // text having no visibility words.
  EXPECT_FALSE(passesTrackSearch(locked, "shown visible", kWords));
}

// The time filters are not exclusive groups, so a track can pass several of them or, apart from
// all, just one. The table pins each combination.
TEST(TrackFilters, TimeSourceVisibilityAndKindTables) {
  Track timed = track("timed");
  Track relative = track("relative");
  relative.timeMode = TrackTimeMode::relative;
  Track untimed = track("untimed");
  untimed.timeMode = TrackTimeMode::none;
  // A known duration of one minute does not make a track ready: without a start it still needs a
  // time.
  Track untimedWithDuration = untimed;
  untimedWithDuration.durationMicroseconds = 60'000'000;
  Track retimed = track("retimed");
  retimed.overrideStart = 1'700'100'000'000;
  Track relativeOverride = relative;
  relativeOverride.overrideStart = 1'700'100'000'000;
  Track area = track("area");
  area.regionDigest = "0f";
  area.timeMode = TrackTimeMode::none;
  struct Case {
    const Track* track;
    bool ready, needsTime, noTime, retimedPass;
  };
  // An override start makes a relative track ready but does not count as retimed; that takes a
  // track which had an absolute time before. A region without time passes both ready and noTime,
  // and does not need a time, whereas an untimed flight passes needsTime and noTime.
  const Case cases[] = {
      {&timed, true, false, false, false},
      {&relative, false, true, false, false},
      {&relativeOverride, true, false, false, false},
      {&untimed, false, true, true, false},
      {&untimedWithDuration, false, true, true, false},
      {&retimed, true, false, false, true},
      {&area, true, false, true, false},
  };
  for (const Case& c : cases) {
    const std::string& id = c.track->id;
    EXPECT_TRUE(passesTrackTimeFilter(*c.track, TrackTimeFilter::all)) << id;
    EXPECT_EQ(passesTrackTimeFilter(*c.track, TrackTimeFilter::ready), c.ready) << id;
    EXPECT_EQ(passesTrackTimeFilter(*c.track, TrackTimeFilter::needsTime), c.needsTime) << id;
    EXPECT_EQ(passesTrackTimeFilter(*c.track, TrackTimeFilter::noTime), c.noTime) << id;
    EXPECT_EQ(passesTrackTimeFilter(*c.track, TrackTimeFilter::retimed), c.retimedPass) << id;
  }

  // The comparison with "Recorded" is exact, capital included. Everything else tried here, a
  // lower-case spelling or no source at all, counts as imported.
  Track recorded = track("r");
  recorded.source = "Recorded";
  Track lowerRecorded = track("l");
  lowerRecorded.source = "recorded";
  Track noSource = track("n");
  for (const Track* t : {&lowerRecorded, &noSource}) {
    EXPECT_TRUE(passesTrackSourceFilter(*t, TrackSourceFilter::imported)) << t->id;
    EXPECT_FALSE(passesTrackSourceFilter(*t, TrackSourceFilter::recorded)) << t->id;
  }
  EXPECT_TRUE(passesTrackSourceFilter(recorded, TrackSourceFilter::recorded));
  EXPECT_FALSE(passesTrackSourceFilter(recorded, TrackSourceFilter::imported));
  EXPECT_TRUE(passesTrackSourceFilter(recorded, TrackSourceFilter::all));

  Track visible = track("v");
  visible.visible = true;
  EXPECT_TRUE(passesTrackVisibilityFilter(visible, TrackVisibilityFilter::shown));
  EXPECT_FALSE(passesTrackVisibilityFilter(visible, TrackVisibilityFilter::hidden));
  EXPECT_FALSE(passesTrackVisibilityFilter(timed, TrackVisibilityFilter::shown));
  EXPECT_TRUE(passesTrackVisibilityFilter(timed, TrackVisibilityFilter::hidden));

  Track rocket = track("rocket");
  rocket.kind = TrackKind::rocket;
  // A digest outranks the kind: this track is still marked as a rocket but passes only the all and
  // region filters.
  Track regionRocket = rocket;
  regionRocket.regionDigest = "0f";
  // Rows: flight, rocket, region marked as rocket; columns: the kind filters in member order.
  const std::pair<const Track*, std::array<bool, 5>> kinds[] = {
      {&timed, {true, true, false, false, false}},
      {&rocket, {true, false, true, false, false}},
      {&regionRocket, {true, false, false, false, true}},
  };
  for (const auto& [t, expected] : kinds) {
    // The cast relies on the kind filter's members counting up from 0 to 4, the same order as the
    // columns.
    for (int f = 0; f < 5; ++f) {
      EXPECT_EQ(matchesTrackKindFilter(*t, static_cast<TrackKindFilter>(f)), expected[f]) << t->id << " " << f;
    }
  }
}

// The input order b, a, c matches none of the expected ascending orders, so a sort that does
// nothing cannot pass.
TEST(CompareTracks, EveryKeyBothDirectionsAndMissingValues) {
  std::vector<Track> tracks = {track("b"), track("a"), track("c")};
  // The lower-case beta checks that case is ignored: by character codes both capitals would come
  // before it, giving Alpha, Gamma, beta.
  tracks[0].title = "beta";
  tracks[1].title = "Alpha";
  tracks[2].title = "Gamma";
  tracks[0].sampleCount = 5;
  tracks[1].sampleCount = 50;
  tracks[2].sampleCount = 1;
  tracks[0].importedAt = 3;
  tracks[1].importedAt = 1;
  tracks[2].importedAt = 2;
  tracks[0].kind = TrackKind::trail;
  tracks[1].kind = TrackKind::rocket;
  tracks[1].recordedStart = 1'699'000'000'000;  // earlier and longer
  tracks[2].timeMode = TrackTimeMode::none;     // no start
  tracks[2].durationMicroseconds = 10;
  const TrackDistances distances = {{"a", 900}, {"b", 100}};  // "c" not measured yet
  struct Case {
    TrackSortKey key;
    std::vector<std::string> ascending;
  };
  // A missing value sorts as the greatest: c has neither a start nor a distance and comes last in
  // both. For duration, c has 10 microseconds, b one hour and a about 279 hours, since a's start
  // was moved back while its end stayed.
  const Case cases[] = {
      {TrackSortKey::name, {"a", "b", "c"}},      {TrackSortKey::kind, {"c", "a", "b"}},
      {TrackSortKey::start, {"a", "b", "c"}},     {TrackSortKey::duration, {"c", "b", "a"}},
      {TrackSortKey::distance, {"b", "a", "c"}},  {TrackSortKey::points, {"c", "b", "a"}},
      {TrackSortKey::imported, {"a", "c", "b"}},
  };
  for (const Case& c : cases) {
    TrackListChoices choices;
    choices.sortKey = c.key;
    choices.sortDirection = TrackSortDirection::ascending;
    EXPECT_EQ(idsOf(filterAndSortTracks(pointers(tracks), choices, "", kWords, distances)), c.ascending)
        << nameOf(c.key);
    choices.sortDirection = TrackSortDirection::descending;
    // Descending is the exact reverse, so missing values then come first rather than staying at
    // the end.
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(idsOf(filterAndSortTracks(pointers(tracks), choices, "", kWords, distances)), descending)
        << nameOf(c.key) << " descending";
  }
}

// The work is split in two steps: filterAndSortTracks leaves the kind filter aside, so that each
// kind can still be counted, and displayedTracks applies it afterwards.
TEST(TrackKindCounts, FollowTheOtherFiltersButNotTheKindFilter) {
  std::vector<Track> tracks = {track("f"), track("r"), track("t"), track("g"), track("h")};
  tracks[1].kind = TrackKind::rocket;
  tracks[2].kind = TrackKind::trail;
  tracks[3].regionDigest = "0f";
  tracks[4].visible = false;
  for (int i = 0; i < 4; ++i) tracks[i].visible = true;
  TrackListChoices choices;
  choices.visibilityFilter = TrackVisibilityFilter::shown;
  choices.kindFilter = TrackKindFilter::rocket;
  const auto filtered = filterAndSortTracks(pointers(tracks), choices, "", kWords, {});
  // The places are all, flight, rocket, trail and region. The hidden track h is gone, which leaves
  // four, and g counts as a region although its kind is the default flight.
  EXPECT_EQ(trackKindCounts(filtered), (std::array<int, 5>{4, 1, 1, 1, 1}));
  EXPECT_EQ(idsOf(displayedTracks(filtered, choices.kindFilter)), std::vector<std::string>{"r"});
}

// The last two arguments are the number of tracks displayed and the total. The summary needs the
// first to be smaller, and also a search that is not blank or an active time, source or visibility
// filter.
TEST(TrackFilterSummary, OnlyForSearchOrSheetFiltersThatNarrowTheList) {
  TrackListChoices kindOnly;
  kindOnly.kindFilter = TrackKindFilter::trail;
  EXPECT_FALSE(showsTrackFilterSummary(kindOnly, "", 1, 4)) << "a kind filter alone";
  EXPECT_TRUE(showsTrackFilterSummary(kindOnly, " alps ", 1, 4));
  EXPECT_FALSE(showsTrackFilterSummary(kindOnly, "   ", 1, 4)) << "a blank search";
  // Left at its defaults throughout, as the case with no filter set for the last check.
  TrackListChoices sheet;
  for (auto set : std::initializer_list<std::function<void(TrackListChoices&)>>{
           [](TrackListChoices& c) { c.timeFilter = TrackTimeFilter::noTime; },
           [](TrackListChoices& c) { c.sourceFilter = TrackSourceFilter::recorded; },
           [](TrackListChoices& c) { c.visibilityFilter = TrackVisibilityFilter::hidden; }}) {
    // Fresh choices for each setter, so that each of the three filters has to trigger the summary
    // by itself.
    TrackListChoices narrowed;
    set(narrowed);
    EXPECT_TRUE(trackSheetFiltersActive(narrowed));
    EXPECT_TRUE(showsTrackFilterSummary(narrowed, "", 3, 10));
    EXPECT_FALSE(showsTrackFilterSummary(narrowed, "", 10, 10)) << "nothing is hidden";
  }
  EXPECT_FALSE(trackSheetFiltersActive(sheet));
}

}  // namespace
}  // namespace orvane::user_data
