#include "common/markers/user_marker_moves.h"

#include <stdexcept>
#include <utility>

namespace orvane::common::inline markers {
namespace {

UserMarkerMover& moverSlot() {
  static UserMarkerMover mover;
  return mover;
}

}  // namespace

UserMarkerMover setUserMarkerMover(UserMarkerMover mover) { return std::exchange(moverSlot(), std::move(mover)); }

QCoro::Task<> moveUserMarkerTo(UserMarkerEntry marker, GeoPoint point) {
  // A copy: the mover may be replaced while the move runs.
  const UserMarkerMover mover = moverSlot();
  if (!mover) throw std::logic_error("moving a user marker is not available: " + marker.id);
  co_await mover(std::move(marker), point);
}

}  // namespace orvane::common::markers
