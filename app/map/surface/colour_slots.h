#pragma once

#include <QWidget>

#include "common/settings/argb_color.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// Application-wide colours that map views read instead of looking the theme
// up each time. Each is filled from the current palette on first use and
// follows every palette applied afterwards. UI thread.
platform::ValueNotifier<common::ArgbColor>& surfaceAltColour();
platform::ValueNotifier<common::ArgbColor>& statusBadColour();
platform::ValueNotifier<common::ArgbColor>& statusGoodColour();
platform::ValueNotifier<common::ArgbColor>& accentInkColour();
platform::ValueNotifier<common::ArgbColor>& backgroundColour();

// Text sizes (logical pixels) as steps of the theme's base font size at `context`.
double bodyTextSize(const QWidget* context);
double titleTextSize(const QWidget* context);
double smallTextSize(const QWidget* context);

}  // namespace orvane::map
