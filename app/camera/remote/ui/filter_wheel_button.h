#pragma once

#include <functional>

#include "common/l10n/message_lookup.h"

class QWidget;

namespace orvane::camera {

// What the filter-wheel button shows of the page's filter wheel.
struct FilterWheelActivity {
  bool movingToSlot = false;
  bool connected = false;
};

// The live view's round filter-wheel control, for staff users only: none
// unless `staffToolsEnabled` answers yes. A sync icon while the wheel moves
// to a slot, else the filter-wheel icon; "Filter Wheel" as its tooltip;
// always enabled; in the accent colour while the wheel is connected. A tap
// calls `onTap` only while staff tools are still enabled.
QWidget* buildFilterWheelButton(const FilterWheelActivity& activity, const std::function<bool()>& staffToolsEnabled,
                                const common::AppLocalizations& viviz, std::function<void()> onTap,
                                QWidget* parent = nullptr);

}  // namespace orvane::camera
