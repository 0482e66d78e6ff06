#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/landmark_plans/ports.h"

class QWidget;

namespace orvane::user_data {

// Reads the save-plan panel's answer for several shots: the members that
// readSavePlanAnswer reads, plus "reminders" (true when wanted) and
// "leadMinutes" (the lead times in whole minutes, non-negative ones kept).
// An empty title becomes `proposedTitle`; none when the answer names no
// destination.
std::optional<BatchSaveDestination> readBatchSaveDestination(const nlohmann::json& answer,
                                                             const std::string& proposedTitle);

// The save-plan panel for `count` shots over `context`, proposing `title`:
// where the shots go, under which title, and whether and how long before
// their times to remind. None when the panel is dismissed or `context` is
// gone; without the panel, SavePlanPanelUnavailable.
QCoro::Task<std::optional<BatchSaveDestination>> chooseBatchSaveDestination(QWidget* context, int count,
                                                                            std::string title);

}  // namespace orvane::user_data
