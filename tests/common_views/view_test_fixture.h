#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::common::testing {

// Messages for the views under test: the key itself, or a fixed English text
// for the keys the tests read; arguments are appended as "key=value".
class FixtureMessages : public AppLocalizations {
 public:
  explicit FixtureMessages(std::string_view ns) : namespace_(ns) {}
  std::string_view messageNamespace() const override { return namespace_; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override {
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"text_details", "Details"},
        {"hardware_error_details_title", "Error details"},
        {"hmsel_marker_show_layer", "Show layer"},
        {"hmsel_marker_lower", "marker"},
    };
    const auto it = texts.find(key);
    return it != texts.end() ? it->second : std::string(key);
  }
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override {
    std::string text = message(key);
    for (const auto& [name, value] : arguments) {
      text += " " + name + "=";
      if (const auto* s = std::get_if<std::string>(&value)) text += *s;
      if (const auto* i = std::get_if<std::int64_t>(&value)) text += std::to_string(*i);
    }
    return text;
  }

 private:
  std::string_view namespace_;
};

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
    LocalizationScope::provide(window.get(), std::make_shared<FixtureMessages>(kCardsNamespace),
                               std::make_shared<FixtureMessages>(kVivizNamespace));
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

}  // namespace orvane::common::testing
