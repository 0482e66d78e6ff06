#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

class QWidget;

namespace orvane::home {

class SkySearchService;

// Saves sky search results as plans: asks once how to save them (the
// save-shot sheet for several shots), then for each result, in result order,
// moves the planning time to it and saves the shot there, the first into the
// chosen plan and the others into the plan it opened. Answers the indices
// saved; none when the sheet is dismissed.
QCoro::Task<std::vector<int>> saveSkySearchResultsAsPlans(const QWidget* context, SkySearchService& service,
                                                          std::vector<int> resultIndices);

}  // namespace orvane::home
