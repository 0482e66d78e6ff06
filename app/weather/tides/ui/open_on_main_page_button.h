#pragma once

#include <QWidget>

#include "weather/tides/tide_tool_actions.h"

namespace orvane::weather {

// The tide cards' full-width outlined "Open on Main Page" button (map icon),
// which hands the card's kind to openTideToolOnMainPage; null while that
// action is not set.
QWidget* buildOpenOnMainPageButton(TideCardKind kind, QWidget* parent = nullptr);

}  // namespace orvane::weather
