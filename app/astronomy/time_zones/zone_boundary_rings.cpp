#include "astronomy/time_zones/zone_boundary_rings.h"

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>

namespace orvane::astro {
namespace {

// Constant-initialised, so registrations from other files' static initialisers
// never meet an unconstructed registry, whatever the initialisation order.
constinit std::array<ZoneRingFill, kZoneRingFillCount> gRegisteredFills{};
constinit std::atomic<bool> gTableBuilt{false};

void checkSlot(std::size_t slot) {
  if (slot >= kZoneRingSlotCount) {
    throw std::out_of_range("ring slot " + std::to_string(slot) + " is outside 0-" +
                            std::to_string(kZoneRingSlotCount - 1));
  }
}

}  // namespace

bool ZoneRingTable::isFilled(std::size_t slot) const {
  checkSlot(slot);
  return !slots_[slot].latLngs.empty();
}

const ZoneBoundaryRing& ZoneRingTable::ring(std::size_t slot) const {
  if (!isFilled(slot)) throw std::logic_error("ring slot " + std::to_string(slot) + " was never filled");
  return slots_[slot];
}

void ZoneRingTable::set(std::size_t slot, ZoneBoundaryRing ring) {
  checkSlot(slot);
  if (ring.latLngs.empty() || ring.latLngs.size() % 2 != 0) {
    throw std::invalid_argument("ring for slot " + std::to_string(slot) + " has " +
                                std::to_string(ring.latLngs.size()) + " values; it needs a positive, even count");
  }
  if (isFilled(slot)) throw std::logic_error("ring slot " + std::to_string(slot) + " is already filled");
  slots_[slot] = ring;
}

void registerZoneRingFill(std::size_t firstSlot, ZoneRingFill fill) {
  if (fill == nullptr || firstSlot % kZoneRingsPerFill != 0 || firstSlot >= kZoneRingSlotCount) {
    throw std::invalid_argument("no ring fill can start at slot " + std::to_string(firstSlot));
  }
  if (gTableBuilt.load()) {
    throw std::logic_error("ring fill for slot " + std::to_string(firstSlot) + " registered after the table was built");
  }
  ZoneRingFill& entry = gRegisteredFills[firstSlot / kZoneRingsPerFill];
  if (entry != nullptr) {
    throw std::logic_error("ring fill for slot " + std::to_string(firstSlot) + " registered twice");
  }
  entry = fill;
}

std::span<const ZoneRingFill> registeredZoneRingFills() { return gRegisteredFills; }

ZoneRingTable buildZoneBoundaryRings(std::span<const ZoneRingFill> fills) {
  ZoneRingTable table;
  for (ZoneRingFill fill : fills) {
    if (fill != nullptr) fill(table);
  }
  return table;
}

const ZoneRingTable& zoneBoundaryRings() {
  // The fills write into the table under construction rather than into this
  // accessor's result: reading it from inside its own initialiser would
  // re-enter the guarded static.
  static const ZoneRingTable table = [] {
    gTableBuilt.store(true);
    return buildZoneBoundaryRings(gRegisteredFills);
  }();
  return table;
}

}  // namespace orvane::astro
