/*
 * Holds the track list, the samples and the region models in memory and keeps them in step with
 * the preferences, the sample files and the user data store. The first load reads the stored
 * state, starts listening and reconciles with the store. A change to a listed track is saved and
 * announced before its upload or deletion is queued. While a reconciliation runs, such requests
 * wait in two pending sets that are sent after it. Other calls can run during a co_await, so code
 * here looks records up again by id after waiting.
 */
#include "user_data/tracks/track_index.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>
#include <utility>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "common/markers/model_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/items/track_from_item.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/core/track_item_payload.h"
#include "user_data/tracks/core/track_stored_form.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/core/track_trim.h"
#include "user_data/tracks/track_samples_files.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::json;

// Enough for every track a user keeps.
constexpr std::int64_t kTrackScanLimit = 100000;
// The span given to a timed track whose end is not after its start.
constexpr std::int64_t kShortestSpanMs = 60000;

platform::Preferences& preferences() { return platform::Preferences::instance(); }

// Takes the lowest digit first and puts each next one in front: 1295 leaves 35 twice and gives
// "zz". Zero and negative values give "0".
std::string base36(std::int64_t value) {
  if (value <= 0) return "0";
  std::string digits;
  while (value > 0) {
    digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[value % 36]);
    value /= 36;
  }
  return digits;
}

// The recorded span of a track read from a file.
std::pair<std::int64_t, std::int64_t> spanOf(const ParsedTrack& track) {
  // The start of 1970 in local time, so not necessarily 0 in epoch milliseconds.
  const std::int64_t fallback = base::DateTime::local(1970).millisecondsSinceEpoch();
  const std::int64_t start = firstSampleTime(track).value_or(fallback);
  std::int64_t end = lastSampleTime(track).value_or(fallback);
  // A timed track whose samples all carry the time 5000 spans 5000 to 65000. A track without times
  // keeps equal ends. addTrack and findDuplicateTrack both use this function, so a repeated import
  // gives the same span.
  if (end <= start && track.timeMode != TrackTimeMode::none) end = start + kShortestSpanMs;
  return {start, end};
}

// Stable because the tracks of one import share their importedAt: they keep the order they had in
// the list.
void sortNewestFirst(std::vector<Track>& tracks) {
  std::stable_sort(tracks.begin(), tracks.end(),
                   [](const Track& a, const Track& b) { return a.importedAt > b.importedAt; });
}

Json storedJson(const char* key) {
  const auto text = preferences().getString(key);
  // A missing key gives a null value, which fails the type tests in readStoredState and so reads
  // as nothing stored.
  return text ? base::parseJsonOrDiscarded(*text) : Json();
}

std::optional<TrackKind> kindNamed(const std::string& name) {
  for (const TrackKind kind : {TrackKind::flight, TrackKind::rocket, TrackKind::trail}) {
    if (trackKindName(kind) == name) return kind;
  }
  return std::nullopt;
}

// The samples and region model of a payload text; none when it is no payload.
std::optional<StoredSamples> decodePayload(std::string text) { return readTrackSamplesText(text); }

}  // namespace

QCoro::Task<> TrackIndex::ensureLoaded() {
  if (loaded_) co_return;
  // Waits for the first load instead of starting another reconciliation; load() completes the
  // waiters once loaded_ is set.
  if (loading_) {
    platform::Completer<void> waiter;
    loadWaiters_.push_back(waiter);
    co_await waiter;
    co_return;
  }
  co_await load();
}

void TrackIndex::readStoredState() {
  // An element that is no object stops the reading; the tracks before it stay.
  if (const Json list = storedJson(kTracksIndexKey); list.is_array()) {
    tracks_.clear();
    for (const Json& element : list) {
      if (!element.is_object()) break;
      // An object that makes no track is passed over, and the reading goes on.
      if (auto track = trackFromJson(element)) tracks_.push_back(std::move(*track));
    }
  }
  markerTrackVisibility_.clear();
  if (const Json map = storedJson(kMarkerTrackVisibilityKey); map.is_object()) {
    for (const auto& [id, value] : map.items()) {
      if (value.is_boolean()) markerTrackVisibility_[id] = value.get<bool>();
    }
  }
  markerTrackKinds_.clear();
  if (const Json map = storedJson(kMarkerTrackKindKey); map.is_object()) {
    for (const auto& [id, value] : map.items()) {
      // A kind name that is not known reads as trail; a value that is no string is dropped.
      if (value.is_string()) markerTrackKinds_[id] = kindNamed(value.get<std::string>()).value_or(TrackKind::trail);
    }
  }
  convertedMarkerTracks_.clear();
  if (const Json list = storedJson(kConvertedMarkerTracksKey); list.is_array()) {
    for (const Json& id : list) {
      if (id.is_string()) convertedMarkerTracks_.insert(id.get<std::string>());
    }
  }
  itemDigests_.clear();
  if (const Json map = storedJson(kTrackItemDigestsKey); map.is_object()) {
    for (const auto& [id, value] : map.items()) {
      if (value.is_string()) itemDigests_[id] = value.get<std::string>();
    }
  }
}

QCoro::Task<> TrackIndex::load() {
  // The stored state is read by the first load only: later ones would undo
  // what a reconciliation under way holds but has not saved yet.
  const bool first = !loaded_ && !loading_;
  if (first) {
    loading_ = true;
    readStoredState();
  }
  // Older installations kept samples in the preferences; they go to files once.
  try {
    moveLegacyTrackSamples(preferences());
  } catch (const std::exception& error) {
    platform::logLine(std::string("track samples: legacy move failed: ") + error.what());
  }
  // Before the reconciliation, so that a store change arriving during it is noticed and asks for
  // another run.
  startListening();
  // The local list stays usable when the store cannot be read; the next
  // change of the store or sync run tries again.
  try {
    co_await syncWithUserData();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[tracks] reconciliation with the user data failed: ") + error.what());
  }
  notifyIndexChanged();
  // A later load, or one made while the first is under way, leaves the flags and the waiters to
  // the first.
  if (!first) co_return;
  loaded_ = true;
  loading_ = false;
  // The list is emptied before anyone is resumed, so a resumed caller cannot disturb the loop by
  // touching loadWaiters_.
  for (auto& waiter : std::exchange(loadWaiters_, {})) waiter.complete();
}

void TrackIndex::startListening() {
  // Each load comes through here, but the listeners are registered once. Both capture `this`, so
  // the index must live as long as they can be called.
  if (listening_) return;
  listening_ = true;
  storeListener_ = service_->changes().addListener([this] {
    if (service_->changes().hasChangesOfKind(OrvaneUserDataKind::track)) platform::runDetached(syncWithUserData());
  });
  syncListener_ = service_->addListener([this] {
    const UserDataSyncSnapshot& snapshot = service_->snapshot();
    if (snapshot.stage != OrvaneUserDataSyncStage::idle || !snapshot.lastRunAt) return;
    const std::int64_t lastRun = snapshot.lastRunAt->millisecondsSinceEpoch();
    // The service may announce the same finished run more than once; comparing its time gives one
    // reconciliation for each run.
    if (lastSyncRun_ == lastRun) return;
    lastSyncRun_ = lastRun;
    platform::runDetached(syncWithUserData());
  });
}

void TrackIndex::notifyIndexChanged() {
  // Raised before the listeners are told, so one that reads the revision sees the new number.
  ++revision_;
  notifyChanged();
}

// Writes the whole list in its current order, which readStoredState restores. The samples are not
// part of it; they go to their own files.
void TrackIndex::saveTracks() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Track& track : tracks_) list.push_back(trackToJson(track));
  preferences().setString(kTracksIndexKey, list.dump());
}

void TrackIndex::saveDigests() const {
  preferences().setString(kTrackItemDigestsKey, Json(itemDigests_).dump());
}

void TrackIndex::saveMarkerState() const {
  Json kinds = Json::object();
  // Kinds are stored by name, the form that kindNamed reads back.
  for (const auto& [id, kind] : markerTrackKinds_) kinds[id] = trackKindName(kind);
  preferences().setString(kMarkerTrackVisibilityKey, Json(markerTrackVisibility_).dump());
  preferences().setString(kMarkerTrackKindKey, kinds.dump());
  preferences().setString(kConvertedMarkerTracksKey, Json(convertedMarkerTracks_).dump());
}

std::vector<Track> TrackIndex::listSortedTracks() const {
  std::vector<Track> sorted = tracks_;
  sortNewestFirst(sorted);
  return sorted;
}

std::vector<Track> TrackIndex::listVisibleTracks() const {
  std::vector<Track> visible;
  std::copy_if(tracks_.begin(), tracks_.end(), std::back_inserter(visible), [](const Track& t) { return t.visible; });
  sortNewestFirst(visible);
  return visible;
}

// Gives a copy, which stays valid across a co_await, unlike the pointer from held().
std::optional<Track> TrackIndex::findTrack(std::string_view id) const {
  const auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.id == id; });
  if (found == tracks_.end()) return std::nullopt;
  return *found;
}

// Points into tracks_: an insertion, removal or sort there makes it stale, so it must be taken
// anew after a co_await or a notification.
Track* TrackIndex::held(std::string_view id) {
  const auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.id == id; });
  return found == tracks_.end() ? nullptr : &*found;
}

// The title is not compared. Source, kind, region state, sample count and both ends of the span
// must agree; for regions the digest decides about the model, since the record keeps only that.
// The same content under another source therefore counts as a different track.
std::optional<Track> TrackIndex::findDuplicateTrack(const ParsedTrack& parsed,
                                                    const std::optional<std::string>& source) const {
  const auto [start, end] = spanOf(parsed);
  const bool region = parsed.regionModel.has_value();
  const std::optional<std::string> digest =
      region ? std::optional(common::modelTextMd5(*parsed.regionModel)) : std::nullopt;
  const auto count = static_cast<std::int64_t>(parsed.samples.size());
  const auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) {
    return t.source == source && t.kind == parsed.kind && t.isRegion == region &&
           (!region || t.regionDigest == digest) && t.sampleCount == count && t.recordedStart == start &&
           t.recordedEnd == end;
  });
  if (found == tracks_.end()) return std::nullopt;
  return *found;
}

// No value means not loaded; a track loaded without samples gives an empty list.
std::optional<std::vector<KmlPoint>> TrackIndex::cachedTrackSamples(std::string_view id) const {
  const auto cached = samplesCache_.find(id);
  if (cached == samplesCache_.end()) return std::nullopt;
  return cached->second;
}

QCoro::Task<std::optional<std::vector<KmlPoint>>> TrackIndex::loadTrackSamples(std::string id) {
  // A copy: QCoro's task moves from an lvalue given to co_return, which
  // would empty the cache.
  if (auto cached = cachedTrackSamples(id)) co_return cached;
  auto payload = readTrackPayloadText(id, preferences());
  if (!payload) co_return std::nullopt;
  // Kept for the log line, because the payload's text is moved into the background work.
  const std::string source = payload->source;
  auto decoded = co_await platform::runInBackground([text = std::move(payload->text)] { return decodePayload(text); });
  if (!decoded) {
    platform::logLine("track samples: " + source + " is neither a sample list nor a region payload");
    co_return std::nullopt;
  }
  // A change made while the text was decoded (add, trim, sync) wins.
  if (auto cached = cachedTrackSamples(id)) co_return cached;
  // Filled together with the samples; loadRegionModel counts on this side effect.
  if (decoded->regionModel) regionModels_[id] = *decoded->regionModel;
  samplesCache_[id] = decoded->samples;
  co_return std::move(decoded->samples);
}

QCoro::Task<std::optional<std::string>> TrackIndex::loadRegionModel(std::string id) {
  // The samples themselves are not wanted here: the load is made for the region model it leaves
  // behind. For a track without one the lookup below finds nothing.
  if (!regionModels_.contains(id)) co_await loadTrackSamples(id);
  const auto found = regionModels_.find(id);
  if (found == regionModels_.end()) co_return std::nullopt;
  co_return std::optional<std::string>(found->second);
}

QCoro::Task<std::optional<TrackTimeline>> TrackIndex::loadTrackTimeline(std::string id) {
  const auto track = findTrack(id);
  // Tested before the samples are loaded, so a track that can have no timeline costs no file read.
  if (!track || track->isRegion || trackLacksTimePlacement(*track)) co_return std::nullopt;
  const auto samples = co_await loadTrackSamples(id);
  if (!samples) co_return std::nullopt;
  // The record as it is now: it may have changed while the samples loaded.
  const auto now = findTrack(id);
  if (!now) co_return std::nullopt;
  co_return trackTimelineOf(*now, *samples);
}

// Reads only what is in memory: there is no timeline until the samples have been loaded.
std::optional<TrackTimeline> TrackIndex::cachedTrackTimeline(std::string_view id) const {
  const auto track = findTrack(id);
  const auto samples = cachedTrackSamples(id);
  if (!track || !samples) return std::nullopt;
  return trackTimelineOf(*track, *samples);
}

// An import time of 1 ms gives 1000, which is "rs" in base 36: the first id is "trk_rs", the next
// of the same import "trk_rs_2", then "trk_rs_3". Ids with cached samples count as taken too, even
// when no listed track has them.
std::string TrackIndex::makeTrackId(std::int64_t importMs) const {
  const std::string base = "trk_" + base36(importMs * 1000);
  const auto taken = [this](const std::string& id) { return samplesCache_.contains(id) || findTrack(id).has_value(); };
  std::string id = base;
  for (int n = 2; taken(id); ++n) id = base + "_" + std::to_string(n);
  return id;
}

QCoro::Task<std::string> TrackIndex::addTrack(ParsedTrack parsed, std::int64_t importMs, std::string source) {
  const auto [start, end] = spanOf(parsed);
  Track track;
  track.id = makeTrackId(importMs);
  track.title = parsed.title;
  track.subtitle = parsed.subtitle;
  track.kind = parsed.kind;
  track.stage = parsed.stage;
  track.separationSeconds = parsed.stageSeparation;
  track.timeMode = parsed.timeMode;
  track.recordedStart = start;
  track.recordedEnd = end;
  if (parsed.lineColor) track.lineColor = *parsed.lineColor;
  track.sampleCount = static_cast<std::int64_t>(parsed.samples.size());
  track.importedAt = importMs;
  track.source = std::move(source);
  if (parsed.regionModel) {
    track.isRegion = true;
    track.regionDigest = common::modelTextMd5(*parsed.regionModel);
  }
  // A track without times of its own may still have a span given by its file; it becomes the start
  // override and the duration, the fields that setTrackStartOverride and setTrackDuration change.
  if (parsed.timeMode == TrackTimeMode::none) {
    track.overrideStart = parsed.spanStart;
    track.durationMicroseconds = parsed.spanDurationMicroseconds;
  }
  // The file first: when it cannot be written the track is not added.
  writeTrackSamples(track.id, parsed.samples, parsed.regionModel);
  // The samples are moved from here on, so the count and the file had to be dealt with above.
  samplesCache_[track.id] = std::move(parsed.samples);
  if (parsed.regionModel) regionModels_[track.id] = *parsed.regionModel;
  tracks_.insert(tracks_.begin(), track);
  saveTracks();
  notifyIndexChanged();
  // When no reconciliation is running the caller waits for the upload as well, and a failing
  // upload reaches it although the track is already listed and saved.
  co_await queueUpload(track);
  co_return std::as_const(track.id);
}

// The way by which the setters below change a listed track: `transform` gets the current record
// and returns the whole new one. Marker track ids and unknown ids are ignored without an error.
QCoro::Task<> TrackIndex::updateTrack(std::string id, std::function<Track(const Track&)> transform) {
  if (isMarkerTrackId(id)) co_return;
  Track* track = held(id);
  if (!track) co_return;
  *track = transform(*track);
  // A copy, since listeners run during the notification and could change the list that `track`
  // points into.
  const Track changed = *track;
  saveTracks();
  notifyIndexChanged();
  co_await queueUpload(changed);
}

QCoro::Task<> TrackIndex::setTrackVisible(std::string id, bool visible) {
  // Marker tracks are not in tracks_: their visibility and kind live in maps of their own, which
  // go to the preferences and are not queued for upload.
  if (isMarkerTrackId(id)) {
    markerTrackVisibility_[id] = visible;
    saveMarkerState();
    notifyIndexChanged();
    co_return;
  }
  co_await updateTrack(std::move(id), [visible](Track t) {
    t.visible = visible;
    return t;
  });
}

QCoro::Task<> TrackIndex::setMarkerTrackKind(std::string id, TrackKind kind) {
  markerTrackKinds_[id] = kind;
  saveMarkerState();
  notifyIndexChanged();
  co_return;
}

QCoro::Task<> TrackIndex::setTrackKind(std::string id, TrackKind kind) {
  // Needed before the call below, because updateTrack ignores marker ids.
  if (isMarkerTrackId(id)) {
    co_await setMarkerTrackKind(std::move(id), kind);
    co_return;
  }
  co_await updateTrack(std::move(id), [kind](Track t) {
    t.kind = kind;
    return t;
  });
}

QCoro::Task<> TrackIndex::renameTrack(std::string id, std::string title) {
  co_await updateTrack(std::move(id), [title = std::move(title)](Track t) {
    t.title = title;
    return t;
  });
}

// No value removes the override.
QCoro::Task<> TrackIndex::setTrackStartOverride(std::string id, std::optional<std::int64_t> startMs) {
  co_await updateTrack(std::move(id), [startMs](Track t) {
    t.overrideStart = startMs;
    return t;
  });
}

QCoro::Task<> TrackIndex::setTrackDuration(std::string id, std::optional<std::int64_t> durationMicroseconds) {
  co_await updateTrack(std::move(id), [durationMicroseconds](Track t) {
    t.durationMicroseconds = durationMicroseconds;
    return t;
  });
}

QCoro::Task<> TrackIndex::setAircraftType(std::string id, std::optional<std::string> typeCode) {
  co_await updateTrack(std::move(id), [typeCode = std::move(typeCode)](Track t) {
    t.type = typeCode;
    return t;
  });
}

QCoro::Task<> TrackIndex::setVehicleLength(std::string id, std::optional<double> lengthMetres) {
  co_await updateTrack(std::move(id), [lengthMetres](Track t) {
    t.length = lengthMetres;
    return t;
  });
}

std::optional<bool> TrackIndex::markerTrackVisibility(std::string_view id) const {
  const auto found = markerTrackVisibility_.find(id);
  if (found == markerTrackVisibility_.end()) return std::nullopt;
  return found->second;
}

std::optional<TrackKind> TrackIndex::markerTrackKind(std::string_view id) const {
  const auto found = markerTrackKinds_.find(id);
  if (found == markerTrackKinds_.end()) return std::nullopt;
  return found->second;
}

QCoro::Task<> TrackIndex::deleteTrack(std::string id) {
  if (isMarkerTrackId(id)) {
    // The id is remembered as converted, and the settings kept for it are dropped.
    convertedMarkerTracks_.insert(id);
    markerTrackVisibility_.erase(id);
    markerTrackKinds_.erase(id);
    saveMarkerState();
    notifyIndexChanged();
    co_return;
  }
  // An unknown id ends here, so no deletion is queued for it.
  if (!held(id)) co_return;
  std::erase_if(tracks_, [&](const Track& t) { return t.id == id; });
  samplesCache_.erase(id);
  regionModels_.erase(id);
  deleteTrackSamplesFile(id);
  // Samples may still lie in the preferences from before they moved to files; left there, they
  // would outlive the track.
  preferences().remove(samplesPreferenceKey(id));
  saveTracks();
  notifyIndexChanged();
  co_await queueDelete(std::move(id));
}

QCoro::Task<> TrackIndex::deleteTracks(std::vector<std::string> ids, DeleteProgress progress) {
  if (ids.empty()) co_return;
  bool markersMet = false;
  std::vector<std::string> deleted;
  // The entries stay in tracks_ during the loop, so held() still finds a repeated id; this set
  // stops the second pass. For ids a, a, b the deletions are a and b, while the progress runs from
  // 1 to 3 of 3.
  std::set<std::string> gone;
  const int total = static_cast<int>(ids.size());
  for (int i = 0; i < total; ++i) {
    const std::string& id = ids[static_cast<std::size_t>(i)];
    if (isMarkerTrackId(id)) {
      convertedMarkerTracks_.insert(id);
      markerTrackVisibility_.erase(id);
      markerTrackKinds_.erase(id);
      markersMet = true;
    } else if (held(id) && gone.insert(id).second) {
      samplesCache_.erase(id);
      regionModels_.erase(id);
      deleteTrackSamplesFile(id);
      preferences().remove(samplesPreferenceKey(id));
      deleted.push_back(id);
    }
    // Reported for each given id, also for unknown and repeated ones, so the last report reaches
    // the total.
    if (progress) co_await progress(i + 1, total);
  }
  // The entries go at the end: views that hold them while the reports let
  // the loop run keep valid ones until the notification.
  std::erase_if(tracks_, [&](const Track& t) { return gone.contains(t.id); });
  if (markersMet) saveMarkerState();
  if (!deleted.empty()) saveTracks();
  notifyIndexChanged();
  // One by one after the local state is saved: should a deletion in the store fail, the local list
  // is already without the tracks.
  for (std::string& id : deleted) co_await queueDelete(std::move(id));
}

QCoro::Task<> TrackIndex::trimTrack(std::string id, std::int64_t first, std::int64_t last) {
  if (isMarkerTrackId(id) || !held(id)) co_return;
  const auto samples = co_await loadTrackSamples(id);
  // Looked up after the wait, during which the track may have been deleted. No co_await follows
  // until the change is saved, so the pointer holds for the edits below.
  Track* track = held(id);
  if (!samples || !track) co_return;
  const auto trimmed = trimTrackPoints(*samples, track->timeMode, first, last);
  if (!trimmed) co_return;
  const auto region = regionModels_.find(id);
  // The file first: when it cannot be written the track keeps all its samples.
  writeTrackSamples(id, trimmed->points,
                    region != regionModels_.end() ? std::optional(region->second) : std::nullopt);
  samplesCache_[id] = trimmed->points;
  track->sampleCount = static_cast<std::int64_t>(trimmed->points.size());
  // The ends change only where the trim gives new ones; otherwise the recorded ones stay.
  if (trimmed->recordedStart) track->recordedStart = *trimmed->recordedStart;
  if (trimmed->recordedEnd) track->recordedEnd = *trimmed->recordedEnd;
  const Track changed = *track;
  saveTracks();
  notifyIndexChanged();
  co_await queueUpload(changed);
}

// Works from the cache alone and gives nothing while the samples are not loaded, which is why
// reconcile loads them before it compares.
std::optional<std::string> TrackIndex::buildItemPayload(std::string_view id) const {
  const auto track = findTrack(id);
  const auto samples = cachedTrackSamples(id);
  if (!track || !samples) return std::nullopt;
  const auto region = regionModels_.find(id);
  return trackItemPayload(*track, *samples, region != regionModels_.end() ? std::optional(region->second) : std::nullopt);
}

QCoro::Task<> TrackIndex::queueUpload(Track track) {
  // The later request wins: an upload removes a waiting deletion of the same id, and queueDelete
  // does the reverse, so an id waits in one set at most. Only the id is kept, and the record is
  // read when it is sent.
  if (syncing_) {
    pendingDeletes_.erase(track.id);
    pendingUploads_.insert(track.id);
    co_return;
  }
  co_await uploadTrack(std::move(track));
}

QCoro::Task<> TrackIndex::uploadTrack(Track track) {
  const InFlight counted(inFlight_);
  // Holds the id in uploading_ for the whole upload; reconcile reads that set to avoid sending the
  // track a second time.
  const Uploading uploading(uploading_, track.id);
  const auto samples = co_await loadTrackSamples(track.id);
  if (!samples) co_return;
  const auto region = regionModels_.find(track.id);
  const std::optional<std::string> regionModel =
      region != regionModels_.end() ? std::optional(region->second) : std::nullopt;
  // Long tracks are encoded and digested off the UI loop.
  auto [payload, digest] = co_await platform::runInBackground([track, samples = *samples, regionModel] {
    std::string text = trackItemPayload(track, samples, regionModel);
    std::string md5 = md5HexDigests({text}).front();
    return std::pair(std::move(text), std::move(md5));
  });
  co_await saveTrackUserData(*service_, payload, track.id);
  // The item now holds this payload: its change notice needs no decoding.
  if (!held(track.id)) co_return;
  appliedPayloads_[track.id] = payload;
  itemDigests_[track.id] = digest;
  saveDigests();
}

QCoro::Task<> TrackIndex::queueDelete(std::string id) {
  if (syncing_) {
    pendingUploads_.erase(id);
    pendingDeletes_.insert(id);
    co_return;
  }
  // Forgotten before the deletion is sent, so an item that later arrives under this id is not
  // taken for one already applied.
  appliedPayloads_.erase(id);
  if (itemDigests_.erase(id) > 0) saveDigests();
  co_await service_->deleteUserDataItem(OrvaneUserDataKind::track, id);
}

QCoro::Task<> TrackIndex::flushPendingSync() {
  if (pendingUploads_.empty() && pendingDeletes_.empty()) co_return;
  // Both sets are emptied before the first await, so requests that arrive while these are sent
  // collect in fresh ones.
  const auto uploads = std::exchange(pendingUploads_, {});
  const auto deletes = std::exchange(pendingDeletes_, {});
  if (!deletes.empty()) {
    for (const std::string& id : deletes) {
      appliedPayloads_.erase(id);
      itemDigests_.erase(id);
    }
    saveDigests();
    co_await service_->deleteUserDataItems(OrvaneUserDataKind::track,
                                           std::vector<std::string>(deletes.begin(), deletes.end()));
  }
  for (const std::string& id : uploads) {
    // Sends the record as it is now; a track that has left the list since is passed over.
    if (const auto track = findTrack(id)) co_await uploadTrack(*track);
  }
}

QCoro::Task<> TrackIndex::syncWithUserData() {
  // One reconciliation at a time. Calls made during a run only set the flag, so five of them lead
  // to one more run, not five.
  if (syncing_) {
    resyncRequested_ = true;
    co_return;
  }
  const InFlight counted(inFlight_);
  syncing_ = true;
  try {
    co_await reconcile();
  } catch (...) {
    // The pending sets and a requested run stay for the next reconciliation.
    syncing_ = false;
    throw;
  }
  // Cleared before the flush, so that changes made while the waiting ones are sent go out
  // directly.
  syncing_ = false;
  co_await flushPendingSync();
  if (resyncRequested_) {
    // Reset before the next run, which may be asked for yet another one.
    resyncRequested_ = false;
    co_await syncWithUserData();
  }
}

// First picks the items whose data differs from the payload last applied, then brings each into
// the local list, and last uploads the tracks that the store does not hold. Each co_await lets
// user changes in between; they show up in the pending sets, which are checked again after the
// decoding.
QCoro::Task<> TrackIndex::reconcile() {
  UserDataStore* store = co_await service_->getUserDataStore();
  std::vector<UserDataItem> items = queryUserDataItems(*store, OrvaneUserDataKind::track, kTrackScanLimit);
  std::set<std::string, std::less<>> remoteIds;
  std::vector<UserDataItem> candidates;
  for (UserDataItem& item : items) {
    // Recorded for unchanged items as well: the last loop takes a missing id to mean that the
    // store lacks the track.
    remoteIds.insert(item.sid);
    const auto applied = appliedPayloads_.find(item.sid);
    if (applied == appliedPayloads_.end() || applied->second != item.data) candidates.push_back(std::move(item));
  }
  std::vector<std::string> digests;
  if (!candidates.empty()) {
    std::vector<std::string> texts;
    texts.reserve(candidates.size());
    for (const UserDataItem& item : candidates) texts.push_back(item.data);
    // digests[i] belongs to candidates[i]; the loop below relies on the same order.
    digests = co_await platform::runInBackground([texts = std::move(texts)] { return md5HexDigests(texts); });
  }
  bool listChanged = false;
  bool digestsChanged = false;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string id = candidates[i].sid;
    // Copied because the item is moved into the decoder below, while the payload is still needed
    // to mark it as applied.
    const std::string payload = candidates[i].data;
    const std::string& digest = digests[i];
    // A deletion made here during this run wins over the item still in the store.
    if (pendingDeletes_.contains(id)) continue;
    if (held(id)) {
      // Digests are kept between sessions and payloads are not: after a restart this recognises an
      // unchanged item without decoding it.
      if (const auto known = itemDigests_.find(id); known != itemDigests_.end() && known->second == digest) {
        appliedPayloads_[id] = payload;
        continue;
      }
      if (!cachedTrackSamples(id)) co_await loadTrackSamples(id);
      // The local track already encodes to the same text, so only the digest is noted and neither
      // the file nor the list is touched.
      if (held(id) && buildItemPayload(id) == payload) {
        appliedPayloads_[id] = payload;
        itemDigests_[id] = digest;
        digestsChanged = true;
        continue;
      }
    }
    auto decoded = co_await trackFromItem(std::move(candidates[i]));
    // An item that does not decode is tried again next run (no digest kept);
    // a track deleted meanwhile is not brought back.
    if (!decoded || pendingDeletes_.contains(id)) continue;
    // The list holds records without samples; these go to the file and the cache.
    std::vector<KmlPoint> samples = std::move(decoded->track.samples);
    decoded->track.samples.clear();
    // The file first: when it cannot be written the item stays to apply.
    writeTrackSamples(id, samples, decoded->regionModel);
    appliedPayloads_[id] = payload;
    itemDigests_[id] = digest;
    if (Track* listed = held(id)) {
      *listed = std::move(decoded->track);
    } else {
      // Appended out of order; the sort after the loop puts it in its place.
      tracks_.push_back(std::move(decoded->track));
    }
    samplesCache_[id] = std::move(samples);
    if (decoded->regionModel) {
      regionModels_[id] = *decoded->regionModel;
    } else {
      // A model left from the earlier version of the track would otherwise enter its next payload.
      regionModels_.erase(id);
    }
    listChanged = digestsChanged = true;
  }
  if (listChanged) {
    sortNewestFirst(tracks_);
    saveTracks();
    notifyIndexChanged();
  }
  // Digests can change without the list, when an item only proved equal to the local track.
  if (digestsChanged) saveDigests();
  // A track whose own upload is under way is not sent again: that second
  // copy, encoded now, could reach the store after a newer remote change and
  // overwrite it.
  const std::vector<Track> listed = tracks_;
  // Walks a copy, because tracks_ can change during each upload; held() then leaves out what was
  // deleted meanwhile.
  for (const Track& track : listed) {
    if (!remoteIds.contains(track.id) && held(track.id) && !uploading_.contains(track.id)) co_await uploadTrack(track);
  }
}

// Clears memory only. The preferences and sample files stay, and so do the listeners, which a
// later load does not register again. With loaded_ false the next load reads the stored state
// anew, unless a first load is still running.
void TrackIndex::resetForTesting() {
  loaded_ = false;
  tracks_.clear();
  samplesCache_.clear();
  regionModels_.clear();
  markerTrackVisibility_.clear();
  markerTrackKinds_.clear();
  convertedMarkerTracks_.clear();
  pendingUploads_.clear();
  pendingDeletes_.clear();
  itemDigests_.clear();
  appliedPayloads_.clear();
}

TrackIndex& trackIndex() {
  // Built at the first call and kept until the program ends, so the `this` held by the listeners
  // stays valid while it runs.
  static TrackIndex index(userDataSyncService());
  return index;
}

}  // namespace orvane::user_data
