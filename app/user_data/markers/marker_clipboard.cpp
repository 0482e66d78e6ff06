#include "user_data/markers/marker_clipboard.h"

#include "base/json_parse.h"
#include "common/backend/signed_in_user.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {
namespace {

std::vector<MarkerClipboardEntry>& entries() {
  static std::vector<MarkerClipboardEntry> clipboard;
  return clipboard;
}

// The keys that name the stored or shared marker a copy came from.
constexpr const char* kIdentityKeys[] = {"sid",        "objectId",       "parseObjectId", "parsePreserveModelOnSave",
                                         "uploadedAt", "uploadedServer", "publishedModel", "publishedActive"};
// A shared marker's model stays with the shared marker unless staff copies it.
constexpr const char* kModelKeys[] = {"model",       "modelImported",   "modelTexture",
                                      "modelRotate", "modelSkipOrigin", "modelCalibration"};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

}  // namespace

const std::vector<MarkerClipboardEntry>& markerClipboard() { return entries(); }

platform::ValueNotifier<unsigned>& markerClipboardRevision() {
  static platform::ValueNotifier<unsigned> revision{0};
  return revision;
}

void copyMarkerToClipboard(const MarkerRecord& record) {
  nlohmann::ordered_json json = base::parseJson<nlohmann::ordered_json>(markerToJson(record).dump());
  const bool shared = json.contains("parseObjectId");
  for (const char* key : kIdentityKeys) json.erase(key);
  if (shared && !common::isStaffUser()) {
    for (const char* key : kModelKeys) json.erase(key);
  }
  const MarkerRecord copy = markerFromJson(json, record.position);
  auto& clipboard = entries();
  clipboard.insert(clipboard.begin(), MarkerClipboardEntry{trimmed(record.title), markerToJson(copy)});
  if (clipboard.size() > kMarkerClipboardSize) clipboard.resize(kMarkerClipboardSize);
  markerClipboardRevision().setValue(markerClipboardRevision().value() + 1);
}

MarkerRecord markerFromClipboardEntry(const MarkerClipboardEntry& entry, const common::GeoPoint& point) {
  return markerFromJson(entry.json, point);
}

void resetMarkerClipboardForTesting() {
  entries().clear();
  markerClipboardRevision().setValue(0);
}

}  // namespace orvane::user_data
