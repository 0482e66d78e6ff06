#include "root/app_main.h"

#include "root/app_root.h"
#include "platform/ui/platform_view.h"

namespace orvane::root {

void appMain() { platform::ui::attachRootView(new AppRoot()); }

}  // namespace orvane::root
