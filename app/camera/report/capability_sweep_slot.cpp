#include "camera/report/capability_sweep_slot.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "camera/camera_driver.h"

namespace orvane::camera {
namespace {

struct Slot {
  std::weak_ptr<const void> driver;  // the driver's lifetime token
  CapabilitySweep sweep;
};

std::vector<Slot>& keptSweeps() {
  static std::vector<Slot> kept;
  return kept;
}

bool sameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// Slots of drivers that are gone are dropped; a new driver at a freed
// address has another lifetime token and never meets the old sweep.
void dropExpired() {
  std::erase_if(keptSweeps(), [](const Slot& slot) { return slot.driver.expired(); });
}

}  // namespace

void attachCapabilitySweep(const CameraDriver& driver, CapabilitySweep sweep) {
  dropExpired();
  const std::weak_ptr<const void> token = driver.lifetime();
  auto found = std::find_if(keptSweeps().begin(), keptSweeps().end(),
                            [&token](const Slot& slot) { return sameOwner(slot.driver, token); });
  if (found != keptSweeps().end()) {
    found->sweep = std::move(sweep);
  } else {
    keptSweeps().push_back(Slot{token, std::move(sweep)});
  }
}

std::optional<CapabilitySweep> capabilitySweepOf(const CameraDriver& driver) {
  dropExpired();
  const std::weak_ptr<const void> token = driver.lifetime();
  for (const Slot& slot : keptSweeps()) {
    if (sameOwner(slot.driver, token)) return slot.sweep;
  }
  return std::nullopt;
}

}  // namespace orvane::camera
