#include "common/markers/rooftop_marker.h"

#include <stdexcept>
#include <utility>

namespace orvane::common::inline markers {
namespace {

RooftopStandCheck& checkSlot() {
  static RooftopStandCheck check;
  return check;
}

}  // namespace

RooftopStandCheck setRooftopStandCheck(RooftopStandCheck check) { return std::exchange(checkSlot(), std::move(check)); }

QCoro::Task<bool> pointStandsOnMarker(RooftopMarkerCandidate candidate, GeoPoint point) {
  const RooftopStandCheck check = checkSlot();
  if (!check) throw std::runtime_error("the rooftop check of markers is not available");
  co_return co_await check(std::move(candidate), point);
}

}  // namespace orvane::common::markers
