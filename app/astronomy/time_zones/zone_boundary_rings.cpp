#include "astronomy/time_zones/zone_boundary_rings.h"

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>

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

void ZoneRingTable::store(std::size_t slot, std::vector<double> latLngs) {
  checkSlot(slot);
  // Checked before keeping the values, so a refused ring leaves the slot as it was.
  if (latLngs.empty() || latLngs.size() % 2 != 0) {
    throw std::invalid_argument("ring for slot " + std::to_string(slot) + " has " + std::to_string(latLngs.size()) +
                                " values; it needs a positive, even count");
  }
  if (isFilled(slot)) throw std::logic_error("ring slot " + std::to_string(slot) + " is already filled");
  kept_[slot] = std::move(latLngs);
  slots_[slot] = ZoneBoundaryRing{kept_[slot]};
}

void storeZoneRingSteps(ZoneRingTable& table, std::size_t firstSlot, std::span<const std::int32_t> steps,
                        std::span<const std::uint16_t> ends) {
  std::size_t begin = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const std::size_t end = ends[k];
    if (end <= begin || end > steps.size() || (end - begin) % 2 != 0) {
      throw std::invalid_argument("ring steps for slot " + std::to_string(firstSlot + k) + " end at " +
                                  std::to_string(end) + " after " + std::to_string(begin) + " of " +
                                  std::to_string(steps.size()));
    }
    std::vector<double> latLngs;
    latLngs.reserve(end - begin);
    std::int64_t lat = 0;
    std::int64_t lng = 0;
    for (std::size_t i = begin; i < end; i += 2) {
      lat += steps[i];
      lng += steps[i + 1];
      // A division, not a multiplication by 1e-6: it gives the double nearest
      // to the six-decimal value, as the generator computes it.
      latLngs.push_back(static_cast<double>(lat) / 1e6);
      latLngs.push_back(static_cast<double>(lng) / 1e6);
    }
    table.store(firstSlot + k, std::move(latLngs));
    begin = end;
  }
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
