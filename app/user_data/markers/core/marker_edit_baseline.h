#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The marker editor's deep copy of a marker as it was opened or last saved:
// restored on discard, compared with the live record to tell unsaved changes.
// It has exactly the record's fields.
using MarkerEditBaseline = MarkerRecord;

// Makes `baseline` a deep copy of `record`: new lists and set, each shot read
// back from a copy of its JSON, extra through deepCopyJsonMap.
void captureBaseline(MarkerEditBaseline& baseline, const MarkerRecord& record);

// Writes the baseline back into `record`, keeping the record's own containers
// (cleared and refilled) so holders of the record see the restored values.
// The baseline stays as it was.
void restoreBaseline(const MarkerEditBaseline& baseline, MarkerRecord& record);

// The change snapshot of a baseline or record with the given title and
// description: every field under its snapshot key, null values included.
nlohmann::ordered_json markerEditSnapshot(const MarkerRecord& record, const std::string& title,
                                          const std::string& description);

// True when the live record (with the editor's trimmed name and notes texts)
// does not differ from the baseline.
bool baselineMatches(const MarkerEditBaseline& baseline, const MarkerRecord& record, const std::string& title,
                     const std::string& description);

// A deep copy of a JSON map, made by encoding it and decoding it again.
nlohmann::ordered_json deepCopyJsonMap(const nlohmann::ordered_json& map);

}  // namespace orvane::user_data
