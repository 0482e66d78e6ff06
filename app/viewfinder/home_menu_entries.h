#pragma once

class QWidget;

namespace orvane::viewfinder {

// The viewfinder's entries of the home menu besides its modes (which open
// the home page's viewfinder): the AR page, and the AR view's reset, which
// also turns its switch off.
QWidget* buildArViewPage();
void resetArView();

}  // namespace orvane::viewfinder
