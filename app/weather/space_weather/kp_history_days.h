#pragma once

#include <array>

#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The numbers of past days the geomagnetic forecast chart offers.
inline constexpr std::array<int, 3> kKpHistoryDayChoices{1, 3, 7};

// How many days of past Kp values the geomagnetic forecast charts show:
// shared by every such card, kept for the process, never stored; initially 1.
// UI thread only.
platform::ValueNotifier<int>& kpHistoryDays();

// Stores a new number of days; the listeners hear of it when it differs.
void setKpHistoryDays(int days);

}  // namespace orvane::weather
