#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>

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

}  // namespace orvane::user_data
