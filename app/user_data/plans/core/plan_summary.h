#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The title a plan carries when the user gave none.
inline constexpr const char* kUntitledPlanTitle = "Untitled plan";

// The text trimmed, or "Untitled plan" when nothing is left.
std::string titleOrUntitled(std::string_view title);

// A plan document's "priority" (a number or a text holding one) cut to a
// whole number and clamped to 0..3; 0 when absent or unreadable.
int readPriority(const nlohmann::json& document);

// A plan as the plan lists and exports show it.
struct PlanSummary {
  UserDataItem item{};
  std::string title{};        // the document's "title", else the item's, else "Untitled plan" (trimmed)
  int priority = 0;           // 0..3
  std::int64_t planTimeMs = 0;  // the ephemeris "currentTime", else the item's local update time
  friend bool operator==(const PlanSummary&, const PlanSummary&) = default;
};

// The summaries of the items, in their order; a document that does not read
// as a JSON object counts as an empty one.
std::vector<PlanSummary> planSummaries(const std::vector<UserDataItem>& items);

// Sorts by plan time, earliest first; equal times keep their order.
void sortByPlanTime(std::vector<PlanSummary>& summaries);

}  // namespace orvane::user_data
