/*
 * Reads the stored objects of one entity and locates the FlatBuffers table in each. Values come
 * one at a time from the entity's key range; each is moved into a record, its header is worked
 * out, and unusable ones are passed over until a good one or the end of the range is reached.
 */
#include "user_data/mobile_import/core/mobile_record.h"

#include <stdexcept>

namespace orvane::user_data {

namespace {

std::uint64_t readAt(const std::string& bytes, std::uint64_t offset, int width) {
  if (offset + width > bytes.size()) {
    throw std::out_of_range("record header points outside its " + std::to_string(bytes.size()) + " bytes");
  }
  std::uint64_t value = 0;
  // Little-endian: starting from the last byte, 10 00 00 00 (hex) gives 16.
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

}  // namespace

void readMobileRecordHeader(MobileRecord& record) {
  const std::uint64_t table = readAt(record.bytes, 0, 4);
  // The distance is signed, so a negative one places the vtable after the table. With the table at
  // 16 and a distance of 8, the vtable is at 8.
  const auto back = static_cast<std::int32_t>(static_cast<std::uint32_t>(readAt(record.bytes, table, 4)));
  const std::int64_t vtable = static_cast<std::int64_t>(table) - back;
  if (vtable < 0) throw std::out_of_range("record vtable lies before its bytes");
  const std::uint64_t vtableSize = readAt(record.bytes, static_cast<std::uint64_t>(vtable), 2);
  // The record is changed only after every read has succeeded.
  record.tablePosition = static_cast<std::uint32_t>(table);
  record.vtablePosition = static_cast<std::uint32_t>(vtable);
  // The first 4 bytes hold two sizes, not entries: a vtable of 10 bytes has (10 - 4) / 2 = 3
  // entries.
  record.vtableEntryCount = vtableSize < 4 ? 0 : static_cast<int>((vtableSize - 4) / 2);
}

MobileEntityRecords mobileEntityRecords(const LmdbReader& reader, const MobileEntityLayout& layout) {
  return MobileEntityRecords(reader, layout);
}

// Only the layout's address is kept, and each record gets it too, so the layout must outlive both.
MobileEntityRecords::MobileEntityRecords(const LmdbReader& reader, const MobileEntityLayout& layout)
    : layout_(&layout), entries_(lmdbEntityEntries(reader, layout.entityId, true)) {}

std::optional<MobileRecord> MobileEntityRecords::next() {
  while (auto entry = entries_.next()) {
    // Eight bytes are the least that can hold the root offset and the table's distance to its
    // vtable.
    if (!entry->value || entry->value->size() < 8) continue;
    MobileRecord record{std::move(*entry->value), layout_};
    // Only the header is read inside the try; an out_of_range from reading the database itself
    // still reaches the caller.
    try {
      readMobileRecordHeader(record);
    } catch (const std::out_of_range&) {
      continue;  // a record whose header points outside it is not an object
    }
    return record;
  }
  return std::nullopt;
}

}  // namespace orvane::user_data
