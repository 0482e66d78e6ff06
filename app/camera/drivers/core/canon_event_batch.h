#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orvane::camera {

// Canon EOS event record types.
inline constexpr std::uint32_t kCanonPropValueChanged = 0xC189;
inline constexpr std::uint32_t kCanonAvailListChanged = 0xC18A;
inline constexpr std::uint32_t kCanonCameraStatusChanged = 0xC18B;
inline constexpr std::uint32_t kCanonObjectAddedEx = 0xC181;
inline constexpr std::uint32_t kCanonObjectAddedEx64 = 0xC1A7;

// One EOS_GetEvent data phase, read: a sequence of records, each a
// little-endian u32 size (its 8 header bytes included), a u32 type and the
// payload.
struct CanonEventBatch {
  // New value by property code; a later record for a code overwrites an earlier one.
  std::map<std::uint32_t, std::uint32_t> values;
  // New allowed-values list by property code.
  std::map<std::uint32_t, std::vector<std::uint32_t>> lists;
  // The record types seen, in order of first appearance.
  std::vector<std::uint32_t> types;
  // Records read, the terminating record included.
  int records = 0;
  // EOS_ObjectAddedEx and EOS_ObjectAddedEx64 records.
  int objectsAdded = 0;
  // The value of the last EOS_CameraStatusChanged record.
  std::optional<std::uint32_t> status;

  bool hasChanges() const { return !values.empty() || !lists.empty(); }
};

// The batch in `data`; none when it is shorter than one record header or
// holds no whole record. Reading stops at a record whose size is below 8 or
// runs past the end; a record too short for its type is only counted.
std::optional<CanonEventBatch> parseCanonEventBatch(const std::vector<std::uint8_t>& data);

// Calls `visit` with the type, payload offset and payload length of every
// whole record of an EOS event or viewfinder data phase (both share the
// 8-byte size-and-type header), stopping at the first record whose size is
// below 8 or runs past the end.
void forEachCanonRecord(const std::vector<std::uint8_t>& data,
                        const std::function<void(std::uint32_t type, std::size_t payload, std::size_t length)>& visit);

// The little-endian u32 at `offset`; the caller keeps it inside `data`.
std::uint32_t canonUint32At(const std::vector<std::uint8_t>& data, std::size_t offset);

}  // namespace orvane::camera
