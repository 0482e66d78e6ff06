#pragma once

#include <QWidget>
#include <functional>

namespace orvane::planning {

// Opens "Exposure Compensation" over the 13 thirds from −2 to +2 EV, written
// as EV offsets, on the one nearest to `currentEv` (the lower on a tie); a
// choice goes to onPicked.
void showCompensationPicker(const QWidget* context, double currentEv, std::function<void(double)> onPicked);

}  // namespace orvane::planning
