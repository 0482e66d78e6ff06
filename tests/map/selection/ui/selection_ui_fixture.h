/*
 * Gives the view tests a 480 by 800 window with English texts, synthetic mouse input and pictures
 * for a look by eye. A fixture that overrides SetUp calls this one first, so the messages are in
 * place before a view is built.
 */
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

namespace orvane::map::testing {

// A window that provides the English messages to the views under test.
class SelectionUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(480, 800);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }

  // Saves a picture of `view` in the build folder, to look at.
  static void grabTo(QWidget* view, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "selection_ui_screens";
    std::filesystem::create_directories(folder);
    view->grab().save(QString::fromStdString((folder / (name + ".png")).string()));
  }

  // A release reports no button as still held, while a press or a move reports the left one.
  // sendEvent handles the event before it returns, so a test can check the result on the next
  // line.
  static void mouse(QWidget* target, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  static void click(QWidget* target, QPointF at) {
    mouse(target, QEvent::MouseButtonPress, at);
    mouse(target, QEvent::MouseButtonRelease, at);
  }

  // A member of the fixture, so it outlives TearDown and then deletes the widgets still parented
  // to it.
  QWidget window;
};

}  // namespace orvane::map::testing
