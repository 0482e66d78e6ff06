#pragma once

class QWidget;

namespace orvane::home {

// Brings the user back to the plain home map (before a tapped plan notice
// opens its plan): closes every route above the first on the root navigator,
// resets the home map's transient selections and switches the viewfinder
// pane off, which also stops the viewfinder's aircraft feed.
void returnToHomeMap(const QWidget* homePage);

}  // namespace orvane::home
