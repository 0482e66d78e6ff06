/*
 * Finds out which of the two known layouts fits an open file and starts the record walks.
 * Detection works from the reader's entries alone and tries the cheap test first, a key under a
 * marker entity, before it decodes any plan. The two walk starters instead rely on the layout
 * already set on the reader.
 */
#include "user_data/mobile_import/core/mobile_record_layout.h"

#include "user_data/mobile_import/core/lmdb_reader.h"
#include "user_data/mobile_import/core/mobile_record.h"
#include "user_data/mobile_import/core/mobile_record_fields.h"

namespace orvane::user_data {

std::optional<MobileRecordLayout> detectMobileRecordLayout(const LmdbReader& reader) {
  const MobileRecordLayout* layouts[] = {&androidMobileRecordLayout(), &iosMobileRecordLayout()};
  for (const MobileRecordLayout* layout : layouts) {
    if (hasMobileEntityEntries(reader, layout->marker->entityId)) return *layout;
  }
  // Both keep plans under one entity; where each expects the sid tells them apart.
  for (const MobileRecordLayout* layout : layouts) {
    const auto first = firstMobileRecord(reader, *layout->plan);
    // Only the first plan is judged, so a file whose first plan is unusable under both layouts is
    // not recognised.
    if (first && isUsableMobilePlan(*first)) return *layout;
  }
  return std::nullopt;
}

bool hasMobileEntityEntries(const LmdbReader& reader, int entityId) {
  // Asking for one entry is enough, so a large entity is not walked.
  return lmdbEntityEntries(reader, entityId, false).next().has_value();
}

std::optional<MobileRecord> firstMobileRecord(const LmdbReader& reader, const MobileEntityLayout& layout) {
  return mobileEntityRecords(reader, layout).next();
}

MobileEntityRecords mobilePlanRecords(const LmdbReader& reader) {
  return mobileEntityRecords(reader, *reader.layout()->plan);
}

MobileEntityRecords mobileMarkerRecords(const LmdbReader& reader) {
  return mobileEntityRecords(reader, *reader.layout()->marker);
}

}  // namespace orvane::user_data
