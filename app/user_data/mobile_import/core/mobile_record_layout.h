#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvane::user_data {

class LmdbReader;
struct MobileRecord;
class MobileEntityRecords;

// Where one property of a stored object lies and how it is stored: its
// property id (the record's vtable entry is the id minus 1) and type code
// (1 flag, 2 byte, 3 short, 5 int, 6 long, 7 float, 8 double, 9 string,
// 10 date).
struct MobileFieldSpec {
  int propertyId = 0;
  int typeCode = 0;
};

// One entity of the mobile edition: its id and its fields by name.
struct MobileEntityLayout {
  int entityId = 0;
  std::map<std::string, MobileFieldSpec, std::less<>> fields;
};

// How one platform's edition stores plans and markers.
struct MobileRecordLayout {
  std::string platform;
  const MobileEntityLayout* plan = nullptr;
  const MobileEntityLayout* marker = nullptr;
};

// The two layouts, in the order they are tried: "android", then "ios".
const MobileRecordLayout& androidMobileRecordLayout();
const MobileRecordLayout& iosMobileRecordLayout();

// The layout the file was written with: the first whose marker entity holds
// a key, else the first whose first plan record is a usable plan; none when
// neither. Throws what a walk or a field read throws.
std::optional<MobileRecordLayout> detectMobileRecordLayout(const LmdbReader& reader);

// Whether the entity's key range holds at least one key (values not read).
bool hasMobileEntityEntries(const LmdbReader& reader, int entityId);

// The first record mobileEntityRecords hands out for the entity, or none.
std::optional<MobileRecord> firstMobileRecord(const LmdbReader& reader, const MobileEntityLayout& layout);

// Walks from the start of the plan, respectively marker, entity of the
// reader's detected layout (which must be set).
MobileEntityRecords mobilePlanRecords(const LmdbReader& reader);
MobileEntityRecords mobileMarkerRecords(const LmdbReader& reader);

}  // namespace orvane::user_data
