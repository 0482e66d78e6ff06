#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_record_layout.h"

namespace orvane::user_data {

// One stored object: its value bytes (a FlatBuffers table), the entity
// layout it is read with, and its header: where the root table and its
// vtable lie and how many entries the vtable has.
struct MobileRecord {
  std::string bytes;
  const MobileEntityLayout* layout = nullptr;
  std::uint32_t tablePosition = 0;
  std::uint32_t vtablePosition = 0;
  int vtableEntryCount = 0;
};

// Fills the header numbers of a new record: T = u32 at 0, V = T - i32 at T,
// entries = (u16 at V - 4) / 2. Throws std::out_of_range when they point
// outside the bytes.
void readMobileRecordHeader(MobileRecord& record);

// The records of one entity in key order, read one at a time as asked.
// Values shorter than 8 bytes and records whose header points outside them
// are passed over.
class MobileEntityRecords {
 public:
  MobileEntityRecords(const LmdbReader& reader, const MobileEntityLayout& layout);
  std::optional<MobileRecord> next();

 private:
  const MobileEntityLayout* layout_;
  LmdbEntityEntries entries_;
};

// The records of the entity the layout describes, from its first one.
MobileEntityRecords mobileEntityRecords(const LmdbReader& reader, const MobileEntityLayout& layout);

}  // namespace orvane::user_data
