/*
 * Recognises tracks that are already stored by a key made from their content, so writing a track
 * either reuses a stored item or adds a new one. One map leads from the content key to the id and
 * the other from the id to the document. Loading fills both and adding a track extends both, so a
 * track repeated within one import is found as well.
 */
#include "map/regions/imported_track_index.h"

#include <utility>

#include "base/json_parse.h"
#include "map/regions/kml_region_records.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::map {
namespace {

using user_data::OrvaneUserDataKind;

// Enough for every track a user keeps.
constexpr std::int64_t kTrackScanLimit = 100000;

}  // namespace

QCoro::Task<ImportedTrackIndex> ImportedTrackIndex::load(user_data::UserDataSyncService& service) {
  ImportedTrackIndex index(service);
  user_data::UserDataStore* store = co_await service.getUserDataStore();
  for (const auto& item : user_data::queryUserDataItems(*store, OrvaneUserDataKind::track, kTrackScanLimit)) {
    // Deleted tracks stay out of the index, so importing one again stores it as new.
    if (item.deleted) continue;
    nlohmann::json document = base::parseJsonOrDiscarded(item.data);
    std::string key = trackPayloadKey(document);
    // A document without a region or samples has nothing to be compared by and enters neither map.
    if (key.empty()) continue;
    // When two stored tracks share a key, emplace keeps the id of the one read first.
    index.idByPayload_.emplace(std::move(key), item.sid);
    index.documentById_.emplace(item.sid, std::move(document));
  }
  co_return index;
}

std::optional<std::string> ImportedTrackIndex::existingTrack(const FileTrack& track) const {
  // The time of 0 does not matter, because the key is built from the region data or the samples
  // and neither depends on it.
  const auto found = idByPayload_.find(trackPayloadKey(fileTrackDocument(track, 0)));
  if (found == idByPayload_.end()) return std::nullopt;
  return found->second;
}

QCoro::Task<std::string> ImportedTrackIndex::addTrack(const FileTrack& track, std::int64_t nowMs) {
  nlohmann::json document = fileTrackDocument(track, nowMs);
  auto saving = service_->saveUserDataItem(document.dump(), OrvaneUserDataKind::track);
  const user_data::UserDataItem item = co_await std::move(saving);
  // The maps are extended after the save, whose result supplies the id. The key is taken first
  // because the next line moves the document away.
  idByPayload_.emplace(trackPayloadKey(document), item.sid);
  documentById_.emplace(item.sid, std::move(document));
  co_return std::as_const(item.sid);
}

QCoro::Task<> ImportedTrackIndex::setTrackVisible(std::string id) {
  const auto found = documentById_.find(id);
  if (found == documentById_.end() || found->second.value("vis", false) == true) co_return;
  found->second["vis"] = true;
  auto saving = service_->saveUserDataItem(found->second.dump(), OrvaneUserDataKind::track, id);
  co_await std::move(saving);
}

QCoro::Task<ImportedTrackIndex::Written> ImportedTrackIndex::writeTrack(const FileTrack& track, std::int64_t nowMs) {
  Written written;
  if (auto existing = existingTrack(track)) {
    written.id = std::move(*existing);
  } else {
    auto adding = addTrack(track, nowMs);
    written.id = co_await std::move(adding);
    written.added = true;
  }
  // A track just added was stored with "vis" true, so this returns without a second save. A save
  // follows here for a stored track that was hidden.
  auto showing = setTrackVisible(written.id);
  co_await std::move(showing);
  co_return written;
}

}  // namespace orvane::map
