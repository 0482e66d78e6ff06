/*
 * Turns stored items into summaries with a title, a priority and a plan time, and sorts them by
 * that time. planSummaries keeps the input order, so sorting is a separate call. Data that is not
 * a JSON object is treated as an empty one, so the item still gets a summary.
 */
#include "user_data/plans/core/plan_summary.h"

#include <algorithm>
#include <cmath>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "user_data/plans/core/plan_document.h"

namespace orvane::user_data {

std::string titleOrUntitled(std::string_view title) {
  const std::string_view trimmed = base::trimmedText(title);
  return trimmed.empty() ? std::string(kUntitledPlanTitle) : std::string(trimmed);
}

int readPriority(const nlohmann::json& document) {
  if (!document.is_object()) return 0;
  const auto it = document.find("priority");
  if (it == document.end()) return 0;
  const std::optional<double> value = readPlanNumber(*it);
  if (!value || !std::isfinite(*value)) return 0;
  // Cut toward zero, then limited: 2.9 gives 2, 7 gives 3, -1 gives 0. NaN must be ruled out
  // before the cast to int.
  return static_cast<int>(std::clamp(std::trunc(*value), 0.0, 3.0));
}

std::vector<PlanSummary> planSummaries(const std::vector<UserDataItem>& items) {
  std::vector<PlanSummary> summaries;
  summaries.reserve(items.size());
  for (const UserDataItem& item : items) {
    nlohmann::json document = base::parseJsonOrDiscarded(item.data);
    if (!document.is_object()) document = nlohmann::json::object();
    std::string title;
    if (const auto it = document.find("title"); it != document.end() && it->is_string()) {
      title = std::string(base::trimmedText(it->get_ref<const std::string&>()));
    }
    // A blank title counts as missing at each step: first the document's, then the item's, then
    // the placeholder.
    if (title.empty() && item.title) title = std::string(base::trimmedText(*item.title));
    if (title.empty()) title = kUntitledPlanTitle;
    const PlanDocument plan = readPlanDocument(document);
    summaries.push_back({.item = item,
                         .title = std::move(title),
                         .priority = readPriority(document),
                         .planTimeMs = plan.currentTime.value_or(item.localUpdatedAt)});
  }
  return summaries;
}

void sortByPlanTime(std::vector<PlanSummary>& summaries) {
  // Stable, so summaries with equal times keep their order.
  std::stable_sort(summaries.begin(), summaries.end(),
                   [](const PlanSummary& a, const PlanSummary& b) { return a.planTimeMs < b.planTimeMs; });
}

}  // namespace orvane::user_data
