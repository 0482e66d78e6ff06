#pragma once

#include <QString>
#include <functional>

#include "weather/space_weather/ui/space_weather_card_frame.h"

class QWidget;

namespace orvane::weather {

class SpaceWeatherCardState;

// Pieces the two Kp cards share.

// `params` (the card's header and body) with what every Kp card adds: the
// title as these cards place it, the state's warning, issues, saved-data
// time and refresh button (`onRefresh`), the NOAA SWPC footer and the parts'
// object names ("kpCardTitle", "kpCardRefresh", "kpCardInfo", …).
SpaceWeatherCardFrameParams kpCardFrameParams(SpaceWeatherCardFrameParams params, SpaceWeatherCardState& state,
                                              std::function<void()> onRefresh, QWidget* view);

// The loading spinner with 30 px above and below.
QWidget* buildKpCardSpinner(const char* name, QWidget* parent);

// The caption "sw_unavailable", centred, with 24 px above and below.
QWidget* buildKpCardUnavailable(const char* name, QWidget* parent);

}  // namespace orvane::weather
