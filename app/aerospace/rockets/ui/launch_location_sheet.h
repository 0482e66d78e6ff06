#pragma once

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/rockets/launch_list_state.h"

namespace orvane::aerospace {

// The location sheet of the launch list: "All locations", then one option per
// location name (in the given order) with its launch count; the chosen
// option is ticked. A tap closes the sheet and sets the filter.
QCoro::Task<> showLocationFilterSheet(std::weak_ptr<LaunchListState> state, QWidget* context,
                                      std::vector<std::string> locations);

// The sheet's content (for the sheet and its tests): a tap on an option runs
// `choose` with the option's value (none: all locations).
QWidget* buildLocationFilterSheet(const LaunchListState& state, const std::vector<std::string>& locations,
                                  std::function<void(std::optional<std::string>)> choose, QWidget* context);

}  // namespace orvane::aerospace
