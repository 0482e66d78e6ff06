#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "user_data/plan_saving/ui/ports.h"

class QWidget;

namespace orvane::user_data {

// The home screen's save-plan panel is not there to be opened.
class SavePlanPanelUnavailable : public std::runtime_error {
 public:
  SavePlanPanelUnavailable() : std::runtime_error("the save-plan panel is not available") {}
};

// Gathers what the save-plan panel shows and opens it. A batch size of 0
// saves the current plan (with the sky events near the planning time and the
// condition chips); a positive one saves that many shots at once, proposing
// `presetTitle`. Answers none, without a panel, when `context` is destroyed
// meanwhile.
QCoro::Task<std::optional<nlohmann::json>> openSavePlanPanel(QWidget* context, SavePlanPresenter presenter = {},
                                                             int batchSize = 0,
                                                             std::optional<std::string> presetTitle = std::nullopt);

}  // namespace orvane::user_data
