#pragma once

#include <qcoro/qcorotask.h>

#include <QPixmap>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the rewriting of a marker's picture references needs of the marker
// photo migration. While it is empty no marker can be rewritten: the
// rewrite fails and says the localisation is not available.
struct MarkerPhotoLocalisationPort {
  // Rewrites the marker object's "pictures" as a JSON array: each embedded
  // ("EMBED:") photo written as a file in the folder and named by its file
  // name, other references as they are; the shots' pictures follow.
  std::function<QCoro::Task<>(nlohmann::ordered_json& marker, std::filesystem::path picturesFolder)>
      localiseMarkerPictures{};
};
inline common::Port<MarkerPhotoLocalisationPort> markerPhotoLocalisationPort{
    "user_data/markers/MarkerPhotoLocalisation", common::PortNeed::optional};


// A stored user marker as the bulk editor edits it: its sid and its JSON
// document (the marker's keys "title", "description", "tags", "height",
// "bottomHeight", "width", "icon", "fromSeaLevel", "showNameOnMap",
// "showInViewfinder", "showNameInViewfinder", and any others, kept as they are).
struct BulkEditMarker {
  std::string sid;
  nlohmann::json data = nlohmann::json::object();
  friend bool operator==(const BulkEditMarker&, const BulkEditMarker&) = default;
};

// A marker service the editor needs is not there yet; the text names it.
class MarkerServiceUnavailable : public std::runtime_error {
 public:
  explicit MarkerServiceUnavailable(const std::string& service) : std::runtime_error(service + " is not available") {}
};

// What the marker bulk editor needs of the marker records and the marker
// editor. Start-up fills it once they exist; until then loading throws
// MarkerServiceUnavailable (the sheet shows it), the icon row shows each
// icon id on a generic pin under its category's name, and the picker's tiles
// show a dot in the icon's colour.
struct MarkerBulkEditPort {
  // The stored marker of that sid, none when there is none.
  std::function<QCoro::Task<std::optional<BulkEditMarker>>(std::string sid)> loadMarkerBySid{};
  // Writes the marker into the user-data store.
  std::function<QCoro::Task<>(BulkEditMarker marker)> saveMarker{};
  // The marker icon of an id at a size (logical pixels).
  std::function<QPixmap(int iconId, int size)> markerIconPixmap{};
  // The icon's own name in the language of the messages above
  // `messagesFrom`; none for an id without one.
  std::function<std::optional<QString>(const QObject* messagesFrom, int iconId)> markerIconLabel{};
  // The resource path of the icon's image, none when it has no image.
  std::function<std::optional<QString>(int iconId)> markerIconAssetPath{};
};
inline common::Port<MarkerBulkEditPort> markerBulkEditPort{"user_data/markers/MarkerBulkEdit", common::PortNeed::optional};

// A shared marker of the home map's shared-marker layer, as a map tap reads it.
struct SharedTapMarker {
  std::string objectId;
  int iconId = 0;
  std::string title;
  double latitude = 0;  // WGS-84 degrees
  double longitude = 0;
  std::vector<int> ratings;
  std::optional<double> height;  // metres
  std::optional<double> width;
  bool hasModel = false;  // a model text or a model object
};

// A marker of the home map's own-marker layer, as a map tap reads it.
struct LocalTapMarker {
  std::string sid;
  int iconId = 0;
  std::string title;
  double latitude = 0;  // WGS-84 degrees
  double longitude = 0;
  nlohmann::json data = nlohmann::json::object();
};

// The home map's marker layers and selection as the markers under a tap need
// them. A layer answers none while it does not exist; without a zoom no
// marker is under a tap.
struct MarkerTapMapPort {
  std::function<std::optional<double>()> currentCameraZoom{};
  std::function<std::optional<std::vector<SharedTapMarker>>()> sharedMarkers{};
  std::function<std::optional<std::vector<LocalTapMarker>>()> localMarkers{};
  // The layer setting that shows both copies of a published local marker.
  std::function<bool()> showBothMarkerCopies{};
  // Brings a shared marker (with the user's override applied) or a local one
  // into focus and selects it.
  std::function<void(const std::string& objectId)> focusSharedMarker{};
  std::function<void(const std::string& sid)> focusLocalMarker{};
};
inline common::Port<MarkerTapMapPort> markerTapMapPort{"user_data/markers/MarkerTapMap", common::PortNeed::optional};

}  // namespace orvane::user_data
