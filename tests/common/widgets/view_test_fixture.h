#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "common/widgets/test_messages.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"

namespace orvane::common::testing {

// A page asking for a fixed size.
class SizedPage : public QWidget {
 public:
  explicit SizedPage(QSize size = {300, 200}) : size_(size) {}
  QSize sizeHint() const override { return size_; }

 private:
  QSize size_;
};

// A window of the given size holding a root navigator with a home page, the
// test messages provided on the window, and a manual animation clock.
class ViewTest : public ::testing::Test {
 protected:
  void openWindow(QSize size = {900, 700}) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    provideTestMessages(window.get(), MissingKey::kEchoKey);
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(window->size());
    window->show();
    home = new SizedPage;
    navigator->push(std::make_unique<platform::ui::PageRoute>(home, platform::ui::RouteSettings{.name = "home"}));
    settle();
  }

  void SetUp() override { openWindow(); }

  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Runs every transition to its end and deletes what went away.
  void settle() {
    clock.settle();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void click(QPoint at) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at); }
  void click(QWidget* widget, QPoint at = {-1, -1}) {
    if (at == QPoint(-1, -1)) at = widget->rect().center();
    click(widget->mapTo(window.get(), at));
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
  SizedPage* home = nullptr;
};

// The window as the application lays it out: its content in an overlay host,
// its snack bars shown in the home page.
class MessengerViewTest : public ViewTest {
 protected:
  void openMessengerWindow(QSize size, SizedPage* homePage) {
    window = std::make_unique<QWidget>();
    window->resize(size);
    provideTestMessages(window.get(), MissingKey::kEchoKey);
    overlay = new platform::ui::OverlayHost(window.get());
    overlay->resize(window->size());
    navigator = new platform::ui::Navigator;
    overlay->setContent(navigator);
    window->show();
    home = homePage;
    messenger = std::make_unique<SnackBarMessenger>(window.get(), home);
    navigator->push(std::make_unique<platform::ui::PageRoute>(home));
    settle();
  }

  void TearDown() override {
    messenger.reset();
    ViewTest::TearDown();
  }

  platform::ui::OverlayHost* overlay = nullptr;
  std::unique_ptr<SnackBarMessenger> messenger;
};

}  // namespace orvane::common::testing
