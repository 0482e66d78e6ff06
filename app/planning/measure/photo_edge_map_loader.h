#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "planning/measure/core/photo_edge_map.h"

namespace orvane::planning {

// Why a photo gave no edge map; the message names the photo.
class PhotoEdgeMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The edge map of the first frame of an encoded photo, decoded straight at
// its analysis size. Throws PhotoEdgeMapError naming `source` for bytes that
// are no readable picture or a picture under 8 pixels on a side. Any thread.
PhotoEdgeMap decodePhotoEdgeMap(std::string_view bytes, std::string_view source);

// decodePhotoEdgeMap off the UI loop; none (and a log line with the reason)
// when the photo cannot be analysed, so that the page works without edges.
QCoro::Task<std::optional<PhotoEdgeMap>> loadPhotoEdgeMap(QByteArray bytes, std::string source);

}  // namespace orvane::planning
