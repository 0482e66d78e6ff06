#pragma once

class QWidget;

namespace orvane::home {

// Asks the home page to switch its viewfinder on (the page listens for
// common::viewfinderOpenRequests and shows the viewfinder over the map or
// in its workspace pane).
void openViewfinderPage(const QWidget* context);

// The home shell's way into the viewfinder (its rail's VR button): opens it
// with openViewfinderPage when `context` is still shown, else nothing.
void openViewfinderFromHome(const QWidget* context);

}  // namespace orvane::home
