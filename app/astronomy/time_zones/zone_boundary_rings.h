#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "astronomy/time_zones/generated/zone_ring_slot_count.h"
#include "astronomy/time_zones/zone_boundary_ring.h"

namespace orvane::astro {

// Slots of the boundary-ring table, one per generated ring; the lookup tree
// addresses rings by slot.
inline constexpr std::size_t kZoneRingSlotCount = kGeneratedZoneRingCount;
// The table is filled by generated functions of 100 slots each (the last one
// holds the rest).
inline constexpr std::size_t kZoneRingsPerFill = 100;
inline constexpr std::size_t kZoneRingFillCount = (kZoneRingSlotCount + kZoneRingsPerFill - 1) / kZoneRingsPerFill;

// The boundary-ring table: kZoneRingSlotCount slots, each empty or holding one
// ring. Each slot is written at most once. Rings given by value are kept by
// the table, so it moves but is not copied.
class ZoneRingTable {
 public:
  ZoneRingTable() : slots_(kZoneRingSlotCount), kept_(kZoneRingSlotCount) {}
  ZoneRingTable(const ZoneRingTable&) = delete;
  ZoneRingTable& operator=(const ZoneRingTable&) = delete;
  ZoneRingTable(ZoneRingTable&&) = default;
  ZoneRingTable& operator=(ZoneRingTable&&) = default;

  std::size_t size() const { return slots_.size(); }
  // Whether the slot holds a ring; throws std::out_of_range past the last slot.
  bool isFilled(std::size_t slot) const;
  // The ring in the slot; throws std::out_of_range past the last slot and
  // std::logic_error for a slot that was never filled.
  const ZoneBoundaryRing& ring(std::size_t slot) const;
  // Stores a ring of at least one vertex (an even count of values); throws
  // std::out_of_range past the last slot, std::invalid_argument for another
  // ring and std::logic_error when the slot is already filled.
  void set(std::size_t slot, ZoneBoundaryRing ring);
  // As set(), for a ring whose values the table keeps.
  void store(std::size_t slot, std::vector<double> latLngs);

 private:
  std::vector<ZoneBoundaryRing> slots_;  // an empty value list marks an empty slot
  std::vector<std::vector<double>> kept_;  // the values of stored rings; moving keeps their buffers
};

// Stores the rings of the slots from firstSlot on, written as whole
// microdegrees: ring k's values run up to steps[ends[k]] (exclusive) from
// where the ring before it ended; its first (latitude, longitude) pair is the
// vertex itself, every later pair the step from the vertex before. Throws as
// ZoneRingTable::store, and std::invalid_argument when the ends do not rise
// by a positive, even count within the steps.
void storeZoneRingSteps(ZoneRingTable& table, std::size_t firstSlot, std::span<const std::int32_t> steps,
                        std::span<const std::uint16_t> ends);

// A generated fill: stores the rings of its slots into the table.
using ZoneRingFill = void (*)(ZoneRingTable& table);

// Registers the generated fill of the slots from firstSlot (0, 100, 200, ...).
// Generated sources call it from a static initialiser, so it must run before
// the first lookup. Throws std::invalid_argument for another first slot or a
// null fill, std::logic_error when that slot range already has a fill or the
// process-wide table has already been built.
void registerZoneRingFill(std::size_t firstSlot, ZoneRingFill fill);

// The fills registered so far, by first slot; unregistered ones are null.
std::span<const ZoneRingFill> registeredZoneRingFills();

// A new table with the given fills run in order; null entries are skipped.
ZoneRingTable buildZoneBoundaryRings(std::span<const ZoneRingFill> fills);

// The process-wide table, built on the first read from the registered fills in
// ascending slot order (slots whose fill is not registered stay empty) and
// never changed afterwards. Safe to read from any thread.
const ZoneRingTable& zoneBoundaryRings();

}  // namespace orvane::astro
