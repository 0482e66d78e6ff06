#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/settings/camera_preferences.h"
#include "common/settings/display_settings.h"
#include "common/settings/exposure_settings.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "root/locales/root_localization.h"
#include "home/front_page/front_page_registration.h"
#include "root/startup/install_l10n.h"
#include "planning/planning_module.h"
#include "support/settle_with_events.h"

namespace orvane::planning::testing {

// A window with the root's messages and a navigator, where a tool card's
// page is opened the way the front page's tile opens it.
class ExposureToolPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    home::registerFrontPage();
    planning::registerPlanningModule();
    platform::Preferences::instance().clear();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
    common::setExposureApertureSnapped(8);
    common::lensFocalLengthMm().setValue(50);
    window = std::make_unique<QWidget>();
    window->resize(480, 1000);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 1000);
    home::registerFrontPageRoutes(navigator->routeRegistry());
    window->show();
  }

  void TearDown() override {
    window.reset();
    common::DisplaySettings::instance().resetForTesting();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Opens the tool card `id` and returns its page body as T (null when it is not one).
  template <typename T>
  T* openToolCard(const char* id) {
    platform::runDetached(navigator->pushNamed(home::kToolCardRoute, {{"id", id}}));
    settle();
    const platform::ui::Route* shown = navigator->currentRoute();
    if (shown == nullptr || shown->name() != home::kToolCardRoute) return nullptr;
    auto* page = dynamic_cast<home::ToolCardPage*>(shown->page());
    return page ? dynamic_cast<T*>(page->body()) : nullptr;
  }

  // Pages that load from a local server keep a spinner turning until the
  // answer reaches the event loop, which on a loaded machine may come after
  // the manual clock's limit; settleWithEvents waits for it in real time.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
};

}  // namespace orvane::planning::testing
