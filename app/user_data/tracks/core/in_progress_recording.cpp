/*
 * Writes a running recording as JSON text and reads it back. The reader refuses only text that is
 * no JSON object; a field that is missing or of the wrong type stays at its default, and a sample
 * that cannot be read is skipped without losing the others.
 */
#include "user_data/tracks/core/in_progress_recording.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "user_data/tracks/core/track_stored_form.h"

namespace orvane::user_data {

std::string encodeInProgressRecording(std::string_view activityName, const base::DateTime& startedAt,
                                      const std::vector<KmlPoint>& samples) {
  nlohmann::ordered_json record;
  record["activity"] = activityName;
  record["started"] = startedAt.toUtc().toIso8601String();
  // Set even without samples, so that the key is present with an empty list.
  auto& list = record["samples"] = nlohmann::ordered_json::array();
  for (const auto& sample : samples) list.push_back(sampleToJson(sample));
  return record.dump();
}

std::optional<InProgressRecordingText> decodeInProgressRecording(std::string_view text) {
  const auto parsed = base::parseJsonOrDiscarded(text);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  const auto* record = &parsed;
  InProgressRecordingText read;
  if (const auto activity = record->find("activity"); activity != record->end() && activity->is_string()) {
    read.activityName = activity->get<std::string>();
  }
  if (const auto started = record->find("started"); started != record->end() && started->is_string()) {
    read.startedAt = base::DateTime::tryParse(started->get<std::string>());
  }
  if (const auto samples = record->find("samples"); samples != record->end() && samples->is_array()) {
    // Counted before reading, so that losses show: five entries with one unreadable give a count
    // of 5 beside 4 samples.
    read.entryCount = samples->size();
    for (const auto& entry : *samples) {
      if (auto sample = sampleFromJson(entry)) read.samples.push_back(std::move(*sample));
    }
  }
  return read;
}

}  // namespace orvane::user_data
