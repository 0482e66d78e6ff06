#include "user_data/tracks/track_file_intake.h"

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/tracks/track_file_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {

QCoro::Task<TrackFileIntake> importPickedTrackFile(TrackIndex& index, std::string fileName, std::string text,
                                                   std::int64_t nowMs) {
  TrackFileIntake intake;
  std::vector<ParsedTrack> tracks;
  try {
    // Large logs parse off the UI loop.
    auto reading = platform::runInBackground([fileName, text = std::move(text)] { return importTrackFile(fileName, text); });
    tracks = co_await std::move(reading);
  } catch (const TrackImportError& error) {
    platform::logLine("[tracks] " + fileName + ": " + error.what());
    intake.error = error.what();
    co_return intake;
  }
  if (!index.loaded()) {
    auto loading = index.load();
    co_await std::move(loading);
  }
  for (auto& track : tracks) {
    if (index.hasSameTrack(track, fileName)) continue;
    std::string title = track.title;
    auto adding = index.addTrack(std::move(track), nowMs, fileName);
    co_await std::move(adding);
    intake.addedTitles.push_back(std::move(title));
  }
  co_return intake;
}

}  // namespace orvane::user_data
