// A window with a navigator under the English messages, on which the source
// dialogs and the data-source page are opened.
#pragma once

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "aerospace/aircraft/aircraft_user_sources.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::aerospace::testing {

class AircraftSourceDialogTest : public ::testing::Test {
 protected:
  AircraftSourceDialogTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(navigator_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window_.resize(720, 900);
    navigator_->resize(720, 900);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    userAircraftSources().setValue({});
    selectedUserSourceId().setValue(std::nullopt);
    selectedAircraftSourceKind().setValue(std::nullopt);
  }

  // Shows `dialog` as a route, runs `act` once it is shown and answers what
  // the route closes with.
  nlohmann::json runDialog(QWidget* dialog, std::function<void()> act) {
    QTimer::singleShot(0, navigator_, [dialog, act] {
      ASSERT_TRUE(orvane::testing::runLoopUntil([dialog] { return dialog->isVisible(); }, std::chrono::seconds(5)));
      act();
    });
    return orvane::testing::runTask(
        navigator_->push(std::make_unique<platform::ui::PageRoute>(dialog, platform::ui::RouteSettings{.name = "dialog"})));
  }

  QWidget window_;
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

}  // namespace orvane::aerospace::testing
