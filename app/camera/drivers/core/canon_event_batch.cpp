/*
 * Splits the raw bytes of an EOS data phase into size-prefixed records and folds event records
 * into one batch. forEachCanonRecord walks the records and keeps each one inside the data;
 * parseCanonEventBatch hands it a callback that sorts records by type and checks only the length
 * its type needs. Payload offsets count from the start of the data, not of the record.
 */
#include "camera/drivers/core/canon_event_batch.h"

#include <algorithm>
#include <utility>

namespace orvane::camera {

namespace {

// An allowed-values record: code, element type (3: 32-bit values), count
// (at least 1), then the elements; anything else is ignored.
void readAvailList(const std::vector<std::uint8_t>& data, std::size_t payload, std::size_t length,
                   CanonEventBatch& batch) {
  if (length < 12) return;
  const std::uint32_t code = canonUint32At(data, payload);
  const std::uint32_t elementType = canonUint32At(data, payload + 4);
  const std::uint32_t count = canonUint32At(data, payload + 8);
  // Dividing the bytes left avoids the overflow that 4 * count could have, and rejects a bad count
  // before anything is allocated: a 20-byte payload has room for (20 - 12) / 4 = 2 elements, so a
  // count of 3 is ignored.
  if (elementType != 3 || count < 1 || (length - 12) / 4 < count) return;
  std::vector<std::uint32_t> elements(count);
  for (std::uint32_t i = 0; i < count; ++i) elements[i] = canonUint32At(data, payload + 12 + 4 * std::size_t{i});
  batch.lists[code] = std::move(elements);
}

}  // namespace

std::uint32_t canonUint32At(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 | static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

void forEachCanonRecord(const std::vector<std::uint8_t>& data,
                        const std::function<void(std::uint32_t type, std::size_t payload, std::size_t length)>& visit) {
  std::size_t offset = 0;
  while (data.size() - offset >= 8) {
    const std::uint32_t size = canonUint32At(data, offset);
    // A size of 0 would never advance, and one below 8 would make size - 8 wrap around.
    if (size < 8 || size > data.size() - offset) return;
    visit(canonUint32At(data, offset + 4), offset + 8, size - 8);
    offset += size;
  }
}

std::optional<CanonEventBatch> parseCanonEventBatch(const std::vector<std::uint8_t>& data) {
  if (data.size() < 8) return std::nullopt;
  CanonEventBatch batch;
  forEachCanonRecord(data, [&](std::uint32_t type, std::size_t payload, std::size_t length) {
    if (std::find(batch.types.begin(), batch.types.end(), type) == batch.types.end()) batch.types.push_back(type);
    ++batch.records;
    if (type == kCanonPropValueChanged && length >= 8) {
      batch.values[canonUint32At(data, payload)] = canonUint32At(data, payload + 4);
    } else if (type == kCanonAvailListChanged) {
      readAvailList(data, payload, length, batch);
    } else if (type == kCanonCameraStatusChanged && length >= 4) {
      batch.status = canonUint32At(data, payload);
    } else if (type == kCanonObjectAddedEx || type == kCanonObjectAddedEx64) {
      ++batch.objectsAdded;
    }
  });
  // Eight zero bytes pass the length test above but hold no record, since their size is 0.
  if (batch.records == 0) return std::nullopt;
  return batch;
}

}  // namespace orvane::camera
