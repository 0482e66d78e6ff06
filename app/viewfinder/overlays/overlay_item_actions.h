#pragma once

#include <qcoro/qcorotask.h>

#include <string>

class QWidget;

namespace orvane::viewfinder {

class OverlayPreferences;

// Whether an overlay item opens its mode chooser instead of switching on or
// off: "clouds", "compositionGrid" and "aspectRatio".
bool overlayItemHasModeChooser(const std::string& itemId);

// The tap on an overlay menu entry: waits for the item's mode chooser or its
// switch (OverlayItemActionsPort), then plays a haptic cue.
QCoro::Task<> onOverlayItemTapped(QWidget* context, OverlayPreferences& preferences, std::string itemId);

}  // namespace orvane::viewfinder
