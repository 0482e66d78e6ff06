#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_import.h"

namespace orvane::user_data {

class UserDataSyncService;

// The user's stored tracks (user-data items of kind track) with their points
// cached after the first read. Each change is written to the item's document,
// saved through the sync service and told to the listeners. UI loop only;
// the service must outlive the index.
class TrackIndex : public common::CoalescedNotifier {
 public:
  explicit TrackIndex(UserDataSyncService& service) : service_(&service) {}

  // Reads every live track from the store (again), replacing what is held.
  QCoro::Task<> load();
  bool loaded() const { return loaded_; }

  // The tracks held, newest change first; their samples are not kept here.
  const std::vector<Track>& tracks() const { return tracks_; }
  // The held track of the id, or none.
  std::optional<Track> findTrack(std::string_view id) const;
  // The track's points, read from its document on first use; none for an
  // unknown id or a document that does not read as a track.
  QCoro::Task<std::optional<std::vector<KmlPoint>>> loadTrackSamples(std::string id);

  // Stores a track read from a file, imported at `importMs` from the file
  // named `source`, shown on the map, and answers its id: "trk_" and the
  // import instant's microseconds in base 36 ("_2", "_3"... while taken).
  // Its span is its first to last sample time (1970-01-01 local without
  // times); an end not after the start becomes start + 60 s unless the track
  // has no times.
  QCoro::Task<std::string> addTrack(ParsedTrack track, std::int64_t importMs, std::string source);
  // Whether a held track came from the same file with the same kind, area
  // flag and area text, sample count and span (a file imported again).
  bool hasSameTrack(const ParsedTrack& track, const std::string& source) const;

  // Each changes the held track and its stored document and notifies; an
  // unknown id changes nothing.
  QCoro::Task<> setTrackVisible(std::string id, bool visible);
  QCoro::Task<> setTrackKind(std::string id, TrackKind kind);
  QCoro::Task<> renameTrack(std::string id, std::string title);
  // The start the user placed the track at (ms since the epoch, UTC); none
  // clears it, so that the recorded start applies again.
  QCoro::Task<> setTrackStartOverride(std::string id, std::optional<std::int64_t> startMs);
  // The stored span of a track in microseconds.
  QCoro::Task<> setTrackDuration(std::string id, std::int64_t durationMicroseconds);
  // The aircraft's nose-to-tail length in metres; none clears it, so that the
  // aircraft type's length applies again.
  QCoro::Task<> setAircraftLength(std::string id, std::optional<double> lengthMetres);
  QCoro::Task<> deleteTrack(std::string id);
  // Keeps points start..end (both kept, clamped to the points) in the cache
  // and the document, with the new point count and, for a timed track whose
  // kept ends carry increasing times, those times as the recorded span.
  // Nothing for an unknown id, fewer than 2 points, start not before end, or
  // a run that is the whole track. Stored length and duration stay.
  QCoro::Task<> trimTrack(std::string id, std::int64_t start, std::int64_t end);

  // Everything forgotten (tests).
  void resetForTesting();

 private:
  Track* held(std::string_view id);
  // Reads the stored document of the track, applies `change` to it and saves it.
  template <typename Change>
  QCoro::Task<bool> rewrite(const std::string& id, Change change);

  UserDataSyncService* service_;
  bool loaded_ = false;
  std::vector<Track> tracks_;
  std::map<std::string, std::vector<KmlPoint>, std::less<>> samples_;
};

// The application's index, over the application's user-data service.
TrackIndex& trackIndex();

}  // namespace orvane::user_data
