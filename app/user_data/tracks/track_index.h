#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "platform/core/completer.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_import.h"
#include "user_data/tracks/core/track_timeline.h"

namespace orvane::user_data {

class UserDataSyncService;

// Preference keys of the index.
inline constexpr const char* kTracksIndexKey = "tracks_index";
inline constexpr const char* kTrackItemDigestsKey = "track_user_data_digests";
inline constexpr const char* kMarkerTrackVisibilityKey = "marker_track_visibility";
inline constexpr const char* kMarkerTrackKindKey = "marker_track_kind";
inline constexpr const char* kConvertedMarkerTracksKey = "converted_marker_tracks";

// The user's tracks: the list kept in the preference "tracks_index", the
// samples in one payload file per track (cached once read), and the
// reconciliation with the user-data items of kind track that travel through
// cloud sync. Each local change is stored at once, written to the track's
// item and told to the listeners; a change of kind track in the store and
// the end of a cloud sync run reconcile the list with the items (a remote
// change wins unless the local track already gives the same payload). Marker
// tracks ("marker_track_...") keep only their visibility, kind and removal.
// UI loop only; the service must outlive the index.
class TrackIndex : public common::CoalescedNotifier {
 public:
  explicit TrackIndex(UserDataSyncService& service) : service_(&service) {}

  // The first load, started on the first call and awaited by every caller.
  QCoro::Task<> ensureLoaded();
  // The first call reads the stored list and marker state; every call moves
  // legacy sample preferences to payload files, starts listening to the
  // store and the sync service (once), reconciles with the items and
  // notifies.
  QCoro::Task<> load();
  bool loaded() const { return loaded_; }
  // Bumped by every change told to the listeners.
  std::int64_t revision() const { return revision_; }

  // The tracks in list order (new tracks first; a reconciliation that changes
  // the list sorts it newest import first). Records carry no samples.
  const std::vector<Track>& tracks() const { return tracks_; }
  // Copies, newest import first.
  std::vector<Track> listSortedTracks() const;
  std::vector<Track> listVisibleTracks() const;
  // The first listed track of the id, or none.
  std::optional<Track> findTrack(std::string_view id) const;
  // The listed track that the parsed track read from `source` would
  // duplicate: same source, kind, region flag and digest, sample count and
  // span; none when it is new.
  std::optional<Track> findDuplicateTrack(const ParsedTrack& parsed, const std::optional<std::string>& source) const;
  bool hasSameTrack(const ParsedTrack& parsed, const std::string& source) const {
    return findDuplicateTrack(parsed, source).has_value();
  }

  // The samples of a track: the cache, else its payload file, else its
  // legacy preference, decoded off the UI loop; none when neither exists or
  // the text is no payload.
  QCoro::Task<std::optional<std::vector<KmlPoint>>> loadTrackSamples(std::string id);
  std::optional<std::vector<KmlPoint>> cachedTrackSamples(std::string_view id) const;
  // The region model of a region track (its samples are loaded first when
  // the model is not held yet).
  QCoro::Task<std::optional<std::string>> loadRegionModel(std::string id);
  // The timed path of a listed path track with a time placement and two
  // samples or more; none otherwise.
  QCoro::Task<std::optional<TrackTimeline>> loadTrackTimeline(std::string id);
  std::optional<TrackTimeline> cachedTrackTimeline(std::string_view id) const;

  // Stores a track read from a file, imported at `importMs` from `source`,
  // and answers its id: "trk_" and the import instant's microseconds in base
  // 36 ("_2", "_3"... while taken). Its span is its first to last sample time
  // (1970-01-01 local midnight without times); an end not after the start
  // becomes start + 60 s unless the track has no times. It starts hidden.
  // The payload file is written first: when that fails nothing is added.
  QCoro::Task<std::string> addTrack(ParsedTrack track, std::int64_t importMs, std::string source);
  // Replaces the listed track by transform(track), stores the list, uploads
  // and notifies; nothing for marker or unknown ids.
  QCoro::Task<> updateTrack(std::string id, std::function<Track(const Track&)> transform);

  // Marker ids keep their visibility and kind in the marker maps instead.
  QCoro::Task<> setTrackVisible(std::string id, bool visible);
  QCoro::Task<> setTrackKind(std::string id, TrackKind kind);
  QCoro::Task<> setMarkerTrackKind(std::string id, TrackKind kind);
  QCoro::Task<> renameTrack(std::string id, std::string title);
  // The start the user placed the track at (ms since the epoch, UTC); none
  // clears it, so that the recorded start applies again.
  QCoro::Task<> setTrackStartOverride(std::string id, std::optional<std::int64_t> startMs);
  // The chosen span in microseconds; none clears it.
  QCoro::Task<> setTrackDuration(std::string id, std::optional<std::int64_t> durationMicroseconds);
  QCoro::Task<> setAircraftType(std::string id, std::optional<std::string> typeCode);
  // The vehicle's length in metres; none clears it, so that the aircraft
  // type's length applies again.
  QCoro::Task<> setVehicleLength(std::string id, std::optional<double> lengthMetres);
  // Removes the track, its cache, payload file, legacy preference and item;
  // a marker id is remembered as converted instead.
  QCoro::Task<> deleteTrack(std::string id);
  // Deletes many tracks as deleteTrack does each, with one write of the list
  // and of the marker state and one notification at the end; `progress`
  // hears (done, total) after each id and is awaited.
  using DeleteProgress = std::function<QCoro::Task<>(int done, int total)>;
  QCoro::Task<> deleteTracks(std::vector<std::string> ids, DeleteProgress progress = {});
  // Keeps samples first..last (both kept, clamped to the samples) in the
  // cache and the payload file, with the new sample count and, for a timed
  // track whose kept ends carry increasing times, those times as the
  // recorded span. Nothing for an unknown or marker id, fewer than 2
  // samples, first not before last, or a run that is the whole track.
  QCoro::Task<> trimTrack(std::string id, std::int64_t first, std::int64_t last);

  // Marker track state.
  std::optional<bool> markerTrackVisibility(std::string_view id) const;
  std::optional<TrackKind> markerTrackKind(std::string_view id) const;
  bool isConvertedMarkerTrack(std::string_view id) const { return convertedMarkerTracks_.contains(std::string(id)); }

  // The item payload the listed track would upload, from its cached samples;
  // none when they are not held.
  std::optional<std::string> buildItemPayload(std::string_view id) const;
  // Reconciles the list with the store's items of kind track; a request while
  // one runs makes one more run after it.
  QCoro::Task<> syncWithUserData();

  // No reconciliation or upload is under way (tests wait for it before an
  // index of their own goes away).
  bool idle() const { return inFlight_ == 0; }

  // Everything held forgotten (tests); the preferences stay.
  void resetForTesting();

 private:
  Track* held(std::string_view id);
  void notifyIndexChanged();
  void saveTracks() const;
  void saveDigests() const;
  void saveMarkerState() const;
  void readStoredState();
  void startListening();
  std::string makeTrackId(std::int64_t importMs) const;
  QCoro::Task<> queueUpload(Track track);
  QCoro::Task<> uploadTrack(Track track);
  QCoro::Task<> queueDelete(std::string id);
  QCoro::Task<> flushPendingSync();
  QCoro::Task<> reconcile();

  // Counts one asynchronous store operation for as long as it lives.
  struct InFlight {
    explicit InFlight(int& count) : count_(&count) { ++*count_; }
    ~InFlight() { --*count_; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    int* count_;
  };
  // Marks one upload of a track under way for as long as it lives.
  struct Uploading {
    Uploading(std::map<std::string, int, std::less<>>& uploads, std::string id)
        : uploads_(&uploads), id_(std::move(id)) { ++(*uploads_)[id_]; }
    ~Uploading() {
      if (--(*uploads_)[id_] == 0) uploads_->erase(id_);
    }
    Uploading(const Uploading&) = delete;
    Uploading& operator=(const Uploading&) = delete;
    std::map<std::string, int, std::less<>>* uploads_;
    std::string id_;
  };

  UserDataSyncService* service_;
  int inFlight_ = 0;
  bool loaded_ = false;
  bool loading_ = false;
  std::vector<platform::Completer<void>> loadWaiters_;
  std::int64_t revision_ = 0;
  std::vector<Track> tracks_;
  std::map<std::string, std::string, std::less<>> regionModels_;
  std::map<std::string, std::vector<KmlPoint>, std::less<>> samplesCache_;
  std::map<std::string, bool, std::less<>> markerTrackVisibility_;
  std::map<std::string, TrackKind, std::less<>> markerTrackKinds_;
  std::set<std::string, std::less<>> convertedMarkerTracks_;
  bool listening_ = false;
  bool syncing_ = false;
  bool resyncRequested_ = false;
  std::set<std::string, std::less<>> pendingUploads_;
  std::set<std::string, std::less<>> pendingDeletes_;
  // Tracks whose payload is being encoded or written, with how many uploads.
  std::map<std::string, int, std::less<>> uploading_;
  std::map<std::string, std::string, std::less<>> itemDigests_;
  std::map<std::string, std::string, std::less<>> appliedPayloads_;
  std::optional<std::int64_t> lastSyncRun_;
  platform::ListenerHandle storeListener_;
  platform::ListenerHandle syncListener_;
};

// The application's index, over the application's user-data service.
TrackIndex& trackIndex();

}  // namespace orvane::user_data
