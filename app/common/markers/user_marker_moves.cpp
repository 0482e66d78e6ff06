#include "common/markers/user_marker_moves.h"

#include <stdexcept>
#include <utility>

#include "common/markers/ports.h"

namespace orvane::common::inline markers {

QCoro::Task<> moveUserMarkerTo(UserMarkerEntry marker, GeoPoint point) {
  // A copy: the port may be filled again while the move runs.
  const auto mover = markerDragMapPort.get().moveUserMarker;
  if (!mover) throw std::logic_error("moving a user marker is not available: " + marker.sid);
  co_await mover(std::move(marker), point);
}

}  // namespace orvane::common::markers
