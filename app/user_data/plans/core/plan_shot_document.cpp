/*
 * Prepares records for saving as shots and writes a plan with its shots as export text. The
 * functions take the document by value and edit that copy, so a caller's own JSON changes only if
 * it is moved in. For the export, shots are embedded in the order given, and those with nothing in
 * them are skipped.
 */
#include "user_data/plans/core/plan_shot_document.h"

namespace orvane::user_data {

nlohmann::ordered_json shotDocument(nlohmann::ordered_json record, const std::string& title, const std::string& parentSid,
                            std::int64_t nowMs) {
  if (!record.is_object()) record = nlohmann::ordered_json::object();
  record["title"] = title;
  record["parentSid"] = parentSid;
  record["modifiedAt"] = nowMs;
  // A shot is taken at its own time: it never follows now.
  if (const auto ephemeris = record.find("ephemeris"); ephemeris != record.end() && ephemeris->is_object()) {
    (*ephemeris)["autoUpdateTime"] = false;
  }
  return record;
}

nlohmann::ordered_json shotDocumentKeepingPriority(nlohmann::ordered_json record, const std::string& title,
                                           const std::string& parentSid, std::int64_t nowMs, int previousPriority) {
  nlohmann::ordered_json document = shotDocument(std::move(record), title, parentSid, nowMs);
  if (previousPriority > 0) {
    document["priority"] = previousPriority;
  } else {
    // The record may bring a priority of its own, which must not survive when the previous state
    // had none.
    document.erase("priority");
  }
  return document;
}

std::string planDocumentText(nlohmann::ordered_json document, const std::vector<SharedShotDocument>& shots,
                             std::string_view rawText) {
  if (!document.is_object() || document.empty()) return std::string(rawText);
  nlohmann::ordered_json plans = nlohmann::ordered_json::array();
  for (const SharedShotDocument& shot : shots) {
    if (!shot.document.is_object() || shot.document.empty()) continue;
    nlohmann::ordered_json entry = shot.document;
    entry["name"] = shot.title;
    // At 0 or below, a "priority" already inside the shot's document stays as it is.
    if (shot.priority > 0) entry["priority"] = shot.priority;
    plans.push_back(std::move(entry));
  }
  // Assigned only when there are entries, so an empty list neither adds the key nor replaces an
  // existing one.
  if (!plans.empty()) document["plans"] = std::move(plans);
  // Replacement keeps a text with broken UTF-8 exportable instead of failing.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace orvane::user_data
