#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// The plan documents written when shots are saved into a plan and when a
// plan is exported with its shots.

// The document of a shot saved under `parentSid`: the record with its
// "title", "parentSid" and "modifiedAt" (ms since the epoch) set and its
// ephemeris "autoUpdateTime" false. A record that is not a JSON object counts
// as an empty one.
nlohmann::ordered_json shotDocument(nlohmann::ordered_json record, const std::string& title, const std::string& parentSid,
                            std::int64_t nowMs);

// The same with the priority of the shot's previous state: kept as
// "priority" when above 0, else no "priority" is written.
nlohmann::ordered_json shotDocumentKeepingPriority(nlohmann::ordered_json record, const std::string& title,
                                           const std::string& parentSid, std::int64_t nowMs, int previousPriority);

// One shot of an exported plan: its shared document, title and priority.
struct SharedShotDocument {
  nlohmann::ordered_json document;
  std::string title;
  int priority = 0;
};

// The text of an exported plan: the plan's shared document with, when any
// shot has a non-empty document, "plans" listing those documents in order,
// each with its "name" and (above 0) its "priority"; written indented by two
// spaces. An empty or non-object document exports `rawText` unchanged.
std::string planDocumentText(nlohmann::ordered_json document, const std::vector<SharedShotDocument>& shots,
                             std::string_view rawText);

}  // namespace orvane::user_data
