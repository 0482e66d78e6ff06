#include "user_data/tracks/track_index.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json_parse.h"
#include "common/markers/model_text.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "user_data/items/track_from_item.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/core/track_compact_samples.h"
#include "user_data/tracks/core/track_trim.h"
#include "user_data/tracks/track_samples_files.h"

namespace orvane::user_data {
namespace {

// Enough for every track a user keeps.
constexpr std::int64_t kTrackScanLimit = 100000;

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
  const auto timed = [](const KmlPoint& p) { return p.time.has_value(); };
  const auto first = std::find_if(track.samples.begin(), track.samples.end(), timed);
  const auto last = std::find_if(track.samples.rbegin(), track.samples.rend(), timed);
  const std::int64_t fallback = base::DateTime::local(1970).millisecondsSinceEpoch();
  const std::int64_t start = first != track.samples.end() ? *first->time : fallback;
  std::int64_t end = last != track.samples.rend() ? *last->time : fallback;
  if (end <= start && track.timeMode != TrackTimeMode::none) end = start + 60000;
  return {start, end};
}

}  // namespace

bool TrackIndex::hasSameTrack(const ParsedTrack& track, const std::string& source) const {
  const auto [start, end] = spanOf(track);
  // Region texts are compared by their digest, which the held entries keep.
  const std::optional<std::string> regionDigest =
      track.regionModel ? std::optional(common::modelTextMd5(*track.regionModel)) : std::nullopt;
  return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& held) {
    return held.source == source && held.kind == track.kind && held.isRegion == track.regionModel.has_value() &&
           held.regionDigest == regionDigest &&
           held.sampleCount == static_cast<std::int64_t>(track.samples.size()) && held.recordedStart == start &&
           held.recordedEnd == end;
  });
}

QCoro::Task<std::string> TrackIndex::addTrack(ParsedTrack track, std::int64_t importMs, std::string source) {
  std::string id = "trk_" + base36(importMs * 1000);
  for (int n = 2; held(id); ++n) id = "trk_" + base36(importMs * 1000) + "_" + std::to_string(n);
  const auto [start, end] = spanOf(track);
  nlohmann::json document = {{"t", track.title},
                             {"os", start},
                             {"oe", end},
                             {"k", static_cast<int>(track.kind)},
                             {"tm", static_cast<int>(track.timeMode)},
                             {"vis", true},
                             {"n", static_cast<std::int64_t>(track.samples.size())},
                             {"ia", importMs},
                             {"src", source}};
  if (track.subtitle) document["sub"] = *track.subtitle;
  if (track.stage) document["g"] = *track.stage;
  if (track.stageSeparation) document["sep"] = *track.stageSeparation;
  if (track.timeMode == TrackTimeMode::none) {
    if (track.spanStart) document["so"] = *track.spanStart;
    if (track.spanDurationMicroseconds) document["du"] = *track.spanDurationMicroseconds;
  }
  if (track.regionModel) document["regionModel"] = *track.regionModel;
  // A long track's text is built off the UI loop.
  auto encoding = platform::runInBackground(
      [document = std::move(document), samples = track.samples] { return encodeTrackSamples(document, samples); });
  const std::string text = co_await std::move(encoding);
  auto saving = service_->saveUserDataItem(text, OrvaneUserDataKind::track, id);
  co_await std::move(saving);
  auto stored = decodeTrackDocument(id, text);
  if (stored) {
    stored->track.samples.clear();
    tracks_.insert(tracks_.begin(), std::move(stored->track));
    samples_[id] = std::move(track.samples);
  }
  notifyChanged();
  co_return id;
}

QCoro::Task<> TrackIndex::load() {
  // Older installations kept samples in the preferences; they go to files once.
  try {
    moveLegacyTrackSamples(platform::Preferences::instance());
  } catch (const std::exception& error) {
    platform::logLine(std::string("track samples: legacy move failed: ") + error.what());
  }
  UserDataStore* store = co_await service_->getUserDataStore();
  std::vector<Track> tracks;
  for (auto& item : queryUserDataItems(*store, OrvaneUserDataKind::track, kTrackScanLimit)) {
    auto decoded = co_await trackFromItem(std::move(item));
    if (!decoded) continue;
    decoded->track.samples.clear();
    tracks.push_back(std::move(decoded->track));
  }
  tracks_ = std::move(tracks);
  samples_.clear();
  loaded_ = true;
  notifyChanged();
}

std::optional<Track> TrackIndex::findTrack(std::string_view id) const {
  const auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.id == id; });
  if (found == tracks_.end()) return std::nullopt;
  return *found;
}

Track* TrackIndex::held(std::string_view id) {
  const auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.id == id; });
  return found == tracks_.end() ? nullptr : &*found;
}

QCoro::Task<std::optional<std::vector<KmlPoint>>> TrackIndex::loadTrackSamples(std::string id) {
  // A copy: QCoro's task moves from an lvalue given to co_return, which
  // would empty the cache.
  if (const auto cached = samples_.find(id); cached != samples_.end()) {
    co_return std::optional<std::vector<KmlPoint>>(cached->second);
  }
  if (!held(id)) co_return std::nullopt;
  UserDataStore* store = co_await service_->getUserDataStore();
  auto item = readStoredItem(*store, OrvaneUserDataKind::track, id);
  if (!item || item->deleted) co_return std::nullopt;
  auto decoded = co_await trackFromItem(std::move(*item));
  if (!decoded) {
    platform::logLine("[tracks] track " + id + " does not read as a track");
    co_return std::nullopt;
  }
  // The track may have gone while its document was read.
  if (!held(id)) co_return std::nullopt;
  samples_[id] = decoded->track.samples;
  co_return std::move(decoded->track.samples);
}

template <typename Change>
QCoro::Task<bool> TrackIndex::rewrite(const std::string& id, Change change) {
  UserDataStore* store = co_await service_->getUserDataStore();
  const auto item = readStoredItem(*store, OrvaneUserDataKind::track, id);
  if (!item || item->deleted) co_return false;
  nlohmann::json document = base::parseJsonOrDiscarded(item->data);
  if (!document.is_object()) {
    platform::logLine("[tracks] track " + id + " has no readable document; left unchanged");
    co_return false;
  }
  change(document);
  auto saving = service_->saveUserDataItem(document.dump(), OrvaneUserDataKind::track, id);
  co_await std::move(saving);
  co_return true;
}

QCoro::Task<> TrackIndex::setTrackVisible(std::string id, bool visible) {
  if (!held(id)) co_return;
  const bool written = co_await rewrite(id, [visible](nlohmann::json& document) {
    if (visible) {
      document["vis"] = true;
    } else {
      document.erase("vis");
    }
  });
  if (Track* track = held(id); written && track) {
    track->visible = visible;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::setTrackKind(std::string id, TrackKind kind) {
  if (!held(id)) co_return;
  const bool written = co_await rewrite(id, [kind](nlohmann::json& document) { document["k"] = static_cast<int>(kind); });
  if (Track* track = held(id); written && track) {
    track->kind = kind;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::renameTrack(std::string id, std::string title) {
  if (!held(id)) co_return;
  const bool written = co_await rewrite(id, [&title](nlohmann::json& document) { document["t"] = title; });
  if (Track* track = held(id); written && track) {
    track->title = title;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::setTrackStartOverride(std::string id, std::optional<std::int64_t> startMs) {
  if (!held(id)) co_return;
  const bool written = co_await rewrite(id, [startMs](nlohmann::json& document) {
    if (startMs) {
      document["so"] = *startMs;
    } else {
      document.erase("so");
    }
  });
  if (Track* track = held(id); written && track) {
    track->overrideStart = startMs;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::setTrackDuration(std::string id, std::int64_t durationMicroseconds) {
  if (!held(id)) co_return;
  const bool written =
      co_await rewrite(id, [durationMicroseconds](nlohmann::json& document) { document["du"] = durationMicroseconds; });
  if (Track* track = held(id); written && track) {
    track->durationMicroseconds = durationMicroseconds;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::setAircraftLength(std::string id, std::optional<double> lengthMetres) {
  if (!held(id)) co_return;
  const bool written = co_await rewrite(id, [lengthMetres](nlohmann::json& document) {
    if (lengthMetres) {
      document["l"] = *lengthMetres;
    } else {
      document.erase("l");
    }
  });
  if (Track* track = held(id); written && track) {
    track->length = lengthMetres;
    notifyChanged();
  }
}

QCoro::Task<> TrackIndex::deleteTrack(std::string id) {
  if (!held(id)) co_return;
  auto deleting = service_->deleteUserDataItem(OrvaneUserDataKind::track, id);
  co_await std::move(deleting);
  std::erase_if(tracks_, [&](const Track& t) { return t.id == id; });
  samples_.erase(id);
  deleteTrackSamplesFile(id);
  platform::Preferences::instance().remove(samplesPreferenceKey(id));
  notifyChanged();
}

QCoro::Task<> TrackIndex::trimTrack(std::string id, std::int64_t start, std::int64_t end) {
  const Track* track = held(id);
  if (!track) co_return;
  const TrackTimeMode timeMode = track->timeMode;
  const auto points = co_await loadTrackSamples(id);
  if (!points) co_return;
  const auto trimmed = trimTrackPoints(*points, timeMode, start, end);
  if (!trimmed) co_return;
  const bool written = co_await rewrite(id, [&trimmed](nlohmann::json& document) {
    nlohmann::json samples = nlohmann::json::array();
    for (const KmlPoint& point : trimmed->points) samples.push_back(compactTrackSample(point));
    document["s"] = std::move(samples);
    document["n"] = static_cast<std::int64_t>(trimmed->points.size());
    if (trimmed->recordedStart) document["os"] = *trimmed->recordedStart;
    if (trimmed->recordedEnd) document["oe"] = *trimmed->recordedEnd;
  });
  Track* now = held(id);
  if (!written || !now) co_return;
  now->sampleCount = static_cast<std::int64_t>(trimmed->points.size());
  if (trimmed->recordedStart) now->recordedStart = *trimmed->recordedStart;
  if (trimmed->recordedEnd) now->recordedEnd = *trimmed->recordedEnd;
  samples_[id] = trimmed->points;
  notifyChanged();
}

void TrackIndex::resetForTesting() {
  loaded_ = false;
  tracks_.clear();
  samples_.clear();
}

TrackIndex& trackIndex() {
  static TrackIndex index(userDataSyncService());
  return index;
}

}  // namespace orvane::user_data
