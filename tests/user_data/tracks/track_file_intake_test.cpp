/*
 * Checks that a picked JSON file becomes stored tracks, that picking it again adds nothing, and
 * that the outcome turns into the right message key. The import writes through one
 * SettledTrackIndex, and a second index over the same userDataSyncService() then loads the result,
 * so the assertions cover what was stored and not what the first object still held in memory. That
 * service is shared between tests, which is why the first test deletes its tracks at the end.
 */
#include "user_data/tracks/track_file_intake.h"

#include <gtest/gtest.h>

#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/settled_track_index.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;

// Rows are grouped into tracks by fnum. CA981 spells longitude lng and carries updatetime in
// seconds, while LH720 uses lon and has no times, so one input covers both spellings as well as
// timed and untimed rows.
constexpr const char* kFlights = R"([
  {"fnum": "CA981", "anum": "B-2447", "lat": 40.0, "lng": 116.5, "height": 1000, "updatetime": 1714557600},
  {"fnum": "CA981", "anum": "B-2447", "lat": 40.1, "lng": 116.6, "height": 1200, "updatetime": 1714557660},
  {"fnum": "LH720", "lat": 50.0, "lon": 8.5},
  {"fnum": "LH720", "lat": 50.1, "lon": 8.6}
])";

TEST(TrackFileIntake, AddsTheFilesTracksOnceAndKeepsTheirSamples) {
  SettledTrackIndex index(userDataSyncService());
  const std::int64_t now = 1714560000000;
  const auto first = runTask(importPickedTrackFile(index, "flights.json", kFlights, now));
  ASSERT_FALSE(first.error);
  EXPECT_EQ(first.addedTitles, (std::vector<std::string>{"CA981", "LH720"}));
  EXPECT_EQ(first.needingStartTime, 1u) << "LH720 has no times";
  ASSERT_EQ(index.tracks().size(), 2u);

  SettledTrackIndex reloaded(userDataSyncService());
  runTask(reloaded.load());
  const auto flight = std::find_if(reloaded.tracks().begin(), reloaded.tracks().end(),
                                   [](const Track& t) { return t.title == "CA981"; });
  ASSERT_NE(flight, reloaded.tracks().end());
  EXPECT_EQ(flight->subtitle, "B-2447");
  EXPECT_EQ(flight->kind, TrackKind::flight);
  EXPECT_EQ(flight->timeMode, TrackTimeMode::absolute);
  // The import turns seconds into milliseconds: updatetime 1714557600 becomes 1714557600000.
  EXPECT_EQ(flight->recordedStart, 1714557600000);
  EXPECT_EQ(flight->recordedEnd, 1714557660000);
  EXPECT_EQ(flight->source, "flights.json");
  EXPECT_TRUE(flight->visible);
  EXPECT_TRUE(flight->id.starts_with("trk_"));
  const auto samples = runTask(reloaded.loadTrackSamples(flight->id));
  ASSERT_TRUE(samples);
  ASSERT_EQ(samples->size(), 2u);
  EXPECT_EQ((*samples)[1].altitude, 1200);
  EXPECT_TRUE((*samples)[0].hdg);  // completed toward the next report

  // The same file again adds nothing; an untimed track's span is start + 0.
  const auto second = runTask(importPickedTrackFile(reloaded, "flights.json", kFlights, now + 5));
  EXPECT_TRUE(second.addedTitles.empty());
  const auto untimed = std::find_if(reloaded.tracks().begin(), reloaded.tracks().end(),
                                    [](const Track& t) { return t.title == "LH720"; });
  EXPECT_EQ(untimed->timeMode, TrackTimeMode::none);
  EXPECT_EQ(untimed->recordedStart, untimed->recordedEnd);

  // deleteTrack changes the list behind tracks(), so the loop walks a copy.
  for (const Track& track : std::vector<Track>(reloaded.tracks())) runTask(reloaded.deleteTrack(track.id));
}

TEST(TrackFileIntake, AFileItCannotUseGivesItsMessage) {
  SettledTrackIndex index(userDataSyncService());
  const auto intake = runTask(importPickedTrackFile(index, "empty.json", "[]", 1));
  EXPECT_EQ(intake.error, "That JSON has no track points.");
  EXPECT_TRUE(intake.addedTitles.empty());
}

TEST(TrackFileIntake, TheReportNamesASingleTrackAndCountsSeveral) {
  struct Case {
    std::vector<std::string> titles;
    std::size_t needingStartTime;
    std::string key;
    common::MessageArguments arguments;
  };
  const std::vector<Case> cases = {
      {{}, 0, "efi_tracks_imported", {{"count", std::int64_t{0}}}},
      {{"Ridge"}, 0, "efi_track_imported", {{"title", std::string("Ridge")}}},
      {{"Ridge"}, 1, "efi_track_imported_set_time", {{"title", std::string("Ridge")}}},
      {{"A", "B", "C"}, 0, "efi_tracks_imported", {{"count", std::int64_t{3}}}},
      {{"A", "B", "C"}, 2, "efi_tracks_imported_set_time", {{"count", std::int64_t{3}}}},
  };
  for (const Case& c : cases) {
    // A single title is named in the message, while none or three are given as a count; a
    // needingStartTime above zero adds the _set_time ending. Three titles with two untimed give
    // efi_tracks_imported_set_time with count 3, so the untimed number itself is not passed on.
    const TrackImportReport report = trackImportReport({c.titles, c.needingStartTime, std::nullopt});
    EXPECT_EQ(report.key, c.key) << c.titles.size() << " " << c.needingStartTime;
    EXPECT_EQ(report.arguments, c.arguments) << c.key;
  }
}

}  // namespace
}  // namespace orvane::user_data
