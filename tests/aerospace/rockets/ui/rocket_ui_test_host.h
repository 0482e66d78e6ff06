#pragma once

#include <QCoreApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace::testing {

// A window with the theme and the English messages for the rocket views,
// on empty trajectory tables.
class RocketViewHost {
 public:
  RocketViewHost() {
    platform::ui::provideScope(&window, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&window, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&window).colors().background);
    palette.setColor(QPalette::WindowText, platform::ui::Theme::of(&window).colors().text);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // Toasts and snack messages float in the window's overlay, above the content.
    overlay = new platform::ui::OverlayHost(&window);
    content = new QWidget;
    (new QVBoxLayout(content))->setContentsMargins(0, 0, 0, 0);
    overlay->setContent(content);
    RocketTrajectoryStore::instance().resetForTesting();
    resetServerLaunchParamsForTesting();
  }
  ~RocketViewHost() {
    RocketTrajectoryStore::instance().resetForTesting();
    resetServerLaunchParamsForTesting();
  }

  template <class W>
  W* add(W* widget) {
    widget->setParent(content);
    content->layout()->addWidget(widget);
    return widget;
  }
  // Shows the window at the size and saves it as <name>.png in the snapshot folder.
  void save(const char* name, QSize size = {480, 120}) {
    window.resize(size);
    overlay->resize(size);
    window.show();
    content->layout()->activate();
    QCoreApplication::processEvents();
    window.grab().save(common::testing::snapshotDir() + "/" + name + ".png");
  }

  QWidget window;
  platform::ui::OverlayHost* overlay = nullptr;
  QWidget* content = nullptr;
};

}  // namespace orvane::aerospace::testing
