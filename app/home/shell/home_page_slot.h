#pragma once

#include <QWidget>

namespace orvane::home {

// The home page shown now, for the features that act on it from elsewhere
// (the feature index page opening a feature, the host's help menu). The home
// page sets itself when it is built; the slot empties when it goes.
void setCurrentHomePage(QWidget* homePage);
// The home page, or nullptr while there is none.
QWidget* currentHomePage();

}  // namespace orvane::home
