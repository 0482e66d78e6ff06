#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"

namespace orvane::home {

// What the home prompts' buttons need of the platform's in-app review service
// and of the home page. While a member is empty its step is logged as not
// available: the store listing cannot open (reported as its failure), and no
// flyout or panel is closed before the import guide opens.
struct HomePromptsPort {
  // Opens the application's page in the platform's application store.
  std::function<QCoro::Task<>()> openStoreListing{};
  // Closes the home menu's open flyout.
  std::function<void()> closeHomeMenuFlyout{};
  // Asks the home page to close its open panels.
  std::function<void()> requestCloseHomePanels{};
};
inline common::Port<HomePromptsPort> homePromptsPort{"home/prompts/HomePrompts", common::PortNeed::optional};

}  // namespace orvane::home
