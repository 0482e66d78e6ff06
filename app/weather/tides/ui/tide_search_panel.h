#pragma once

#include <QWidget>

#include "platform/core/value_notifier.h"

namespace orvane::weather {

// The tide search as a tool panel, whose view follows how far the panel
// unfolds it (`expansion`, which outlives the panel).
QWidget* buildTideSearchPanel(platform::ValueNotifier<double>& expansion, QWidget* parent);

}  // namespace orvane::weather
