#pragma once

class QWidget;

namespace orvane::viewfinder {

// The viewfinder's entries of the home menu: the terrain scene of the
// planning place, pushed on the root navigator of `context` (logged when the
// route is missing); the AR page; and the AR view's reset, which also turns
// its switch off.
void openScenePreview(const QWidget* context);
QWidget* buildArViewPage();
void resetArView();

}  // namespace orvane::viewfinder
