#pragma once

#include <QWidget>

#include "platform/ui/platform_view.h"
#include "root/app_main.h"
#include "root/app_root.h"
#include "support/async_test_helpers.h"
#include "user_data/account/account_service.h"

// Starting the application in a test as the host starts it.
namespace orvane::root {

// Waits until the root view stands and the stored session's restore, which
// runs on past it, has ended, so that the restore ends within the test.
inline bool waitForAppStart() {
  return orvane::testing::runLoopUntil(
      [] { return AppRoot::current() != nullptr && user_data::accountService().restored(); });
}

// Runs the application's entry on `view` as the host does, and waits for it.
inline bool startAppOn(QWidget& view) {
  platform::ui::setDefaultView(&view);
  appMain();
  return waitForAppStart();
}

}  // namespace orvane::root
