/*
 * Holds copied marker documents in process memory, newest first, so they are gone after a restart.
 * Copying strips the identity keys, stores the document and raises the revision; pasting wraps a
 * stored document in a new record at another position.
 */
#include "user_data/markers/copied_markers.h"

namespace orvane::user_data {
namespace {

std::vector<CopiedMarker>& list() {
  static std::vector<CopiedMarker> copied;
  return copied;
}

// The keys that name the stored or shared marker a copy came from.
constexpr const char* kIdentityKeys[] = {"sid", "objectId", "createdAt", "updatedAt", "localUpdatedAt", "deleted"};
constexpr const char* kIdentityExtraKeys[] = {"parseObjectId", "parsePreserveModelOnSave"};

}  // namespace

const std::vector<CopiedMarker>& copiedMarkers() { return list(); }

platform::ValueNotifier<unsigned>& copiedMarkersRevision() {
  static platform::ValueNotifier<unsigned> revision{0};
  return revision;
}

void copyMarker(const StoredMarkerDocument& record) {
  // Data that is not an object becomes an empty one, because erasing by key throws on other JSON
  // types.
  nlohmann::json json = record.data.is_object() ? record.data : nlohmann::json::object();
  for (const char* key : kIdentityKeys) json.erase(key);
  if (auto extra = json.find("extra"); extra != json.end() && extra->is_object()) {
    for (const char* key : kIdentityExtraKeys) extra->erase(key);
  }
  auto& copied = list();
  copied.insert(copied.begin(), CopiedMarker{record.title(), std::move(json)});
  // An eleventh copy makes the size 11, and the resize drops the last entry, which is the oldest.
  if (copied.size() > kMaxCopiedMarkers) copied.resize(kMaxCopiedMarkers);
  // The revision changes last, so a listener that rebuilds on it reads the finished list.
  copiedMarkersRevision().setValue(copiedMarkersRevision().value() + 1);
}

StoredMarkerDocument markerFromCopied(const nlohmann::json& json, const common::GeoPoint& point) {
  StoredMarkerDocument record;
  record.data = json.is_object() ? json : nlohmann::json::object();
  record.setPosition(point);
  return record;
}

void resetCopiedMarkersForTesting() {
  list().clear();
  copiedMarkersRevision().setValue(0);
}

}  // namespace orvane::user_data
