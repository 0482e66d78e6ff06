#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/messages/toast_card.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"

namespace orvane::planning::testing {

// A window with the application's English messages and a navigator on a home
// page, for the camera pages, sheets and fields.
class CameraPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    platform::Preferences::instance().clear();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
    window = std::make_unique<QWidget>();
    window->resize(440, 860);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    home = new QWidget;
    home->setObjectName(QStringLiteral("home"));
    platform::runDetached(
        navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"})));
    window->show();
    settle();
  }

  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    common::resetCameraPreferencesForTesting();
  }

  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // Delivers events without running animations to their end (a spinner
  // never ends).
  static void pump() {
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // Pushes `page` as a full page and shows it.
  template <typename Page>
  Page* open(Page* page, const char* name = "page") {
    platform::runDetached(
        navigator->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = name})));
    settle();
    return page;
  }

  QWidget* currentPage() const { return navigator->currentRoute() ? navigator->currentRoute()->page() : nullptr; }

  static void tap(QWidget* widget, QPoint at = {-1, -1}) {
    ASSERT_NE(widget, nullptr);
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  }

  // The texts of the toasts and snack bars shown in the window now.
  QStringList shownMessages() const {
    QStringList texts;
    // The card has no meta-object of its own: look it up by its C++ type.
    for (const QWidget* child : window->findChildren<QWidget*>()) {
      const auto* toast = dynamic_cast<const common::ToastCard*>(child);
      if (toast != nullptr && toast->isVisible()) texts << toast->text();
    }
    return texts;
  }

  void snapshot(QWidget& view, const char* name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/camera_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(view.grab().save(dir + "/" + name + ".png")) << name;
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
};

}  // namespace orvane::planning::testing
