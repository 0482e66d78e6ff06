#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>
#include <string>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/manual_animation_clock.h"

namespace orvane::user_data::testing {

// A window that provides the messages of one locale to the recording views
// under test, with a clock the test moves.
class RecordingUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(480, 800);
    provideLocale("en");
  }

  void provideLocale(const char* locale) {
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
  }

  // Saves a picture of `view` in the build folder, to look at.
  static void grabTo(QWidget* view, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "recording_ui_screens";
    std::filesystem::create_directories(folder);
    view->grab().save(QString::fromStdString((folder / (name + ".png")).string()));
  }

  static void mouse(QWidget* target, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  // Presses at `from`, moves in 8 steps by `by` and releases unless told not to.
  static void drag(QWidget* target, QPointF from, QPointF by, bool release = true) {
    mouse(target, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 8; ++step) mouse(target, QEvent::MouseMove, from + by * (step / 8.0));
    if (release) mouse(target, QEvent::MouseButtonRelease, from + by);
  }
  static void click(QWidget* target, QPointF at) {
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
  }

  platform::ui::ManualAnimationClock clock;
  QWidget window;
};

}  // namespace orvane::user_data::testing
