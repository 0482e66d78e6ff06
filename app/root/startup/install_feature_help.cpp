#include "root/startup/install_feature_help.h"

#include "home/locator/desktop_help_menu.h"

namespace orvane::root {

void installFeatureHelp() { home::installDesktopHelpMenu(); }

}  // namespace orvane::root
