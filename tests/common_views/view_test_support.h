/*
 * Gives view tests a message catalogue, synthetic mouse and key input, and a folder for snapshots.
 * A missing text does not stop a test: the bracketed key travels into the view, where an assertion
 * or a snapshot shows it. The mouse helpers all go through sendMouse(), which, like typeText(),
 * hands events to the given widget with sendEvent(). Delivery is therefore synchronous and skips
 * the window's own hit testing, so the widget's handlers have run by the time a helper returns.
 */
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::testing {

// A message catalogue from a table; a key it lacks reads as the key itself
// in brackets, so that tests see which key a view asked for.
class TableMessages : public AppLocalizations {
 public:
  TableMessages(std::string ns, std::map<std::string, std::string, std::less<>> texts)
      : namespace_(std::move(ns)), texts_(std::move(texts)) {}
  std::string_view messageNamespace() const override { return namespace_; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override {
    auto it = texts_.find(key);
    // For example, "text_play" is not in the cards table below and reads as "[text_play]".
    return it != texts_.end() ? it->second : "[" + std::string(key) + "]";
  }
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override {
    // For a missing key the text is the bracketed key, which normally has no placeholders, so the
    // arguments leave no trace in it.
    std::string text = message(key);
    for (const auto& [name, value] : arguments) {
      const std::string placeholder = "{" + name + "}";
      std::string filled;
      if (const auto* n = std::get_if<std::int64_t>(&value)) filled = std::to_string(*n);
      if (const auto* s = std::get_if<std::string>(&value)) filled = *s;
      if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), filled);
    }
    return text;
  }

 private:
  // Owned copy, so a temporary string may be passed as the namespace.
  std::string namespace_;
  std::map<std::string, std::string, std::less<>> texts_;
};

// Provides English test texts of both namespaces on `root`.
inline void provideTestMessages(QWidget* root) {
  // The viviz table is empty on purpose of the lookup rule above: each of its keys reads in
  // brackets, such as "[hmsel_scene]".
  LocalizationScope::provide(
      root,
      std::make_shared<TableMessages>(
          "cards", std::map<std::string, std::string, std::less<>>{{"action_clear", "Clear"},
                                                                   {"text_connect", "Connect"},
                                                                   {"text_disconnect", "Disconnect"},
                                                                   {"action_done", "Done"},
                                                                   {"text_name", "Name"},
                                                                   {"action_settings", "Settings"},
                                                                   {"text_hide_details", "Hide details"},
                                                                   {"action_show_details", "Show details"}}),
      std::make_shared<TableMessages>("viviz", std::map<std::string, std::string, std::less<>>{}));
}

// Mouse events sent straight to `widget` (positions in its coordinates).
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton) {
  // Qt expects NoButton as the cause of a move; the buttons held during it are passed separately.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  // The button state is the one after the event, so a release reports none held, whatever the
  // caller passed in `buttons`.
  QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::MouseButtons{} : buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
inline void press(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonPress, at); }
// The left button counts as held here, which makes this a drag. A hover needs sendMouse() with
// Qt::NoButton as its last argument.
inline void moveTo(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseMove, at); }
inline void release(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonRelease, at); }
inline void click(QWidget* w, QPointF at) {
  press(w, at);
  release(w, at);
}

// Types `text` into `widget` one key at a time (any characters, not only ASCII).
inline void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // The character travels in the event's text, not in its key code. Widgets that read text()
    // receive it, while handlers that test for a certain key, such as Return, do not react.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &up);
  }
}

// Where the snapshot PNGs go: common_view_snapshots/ beside the test program.
inline QString snapshotDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/common_view_snapshots");
  // Does nothing if the folder exists. It is needed because saving an image does not create
  // missing folders.
  QDir().mkpath(dir);
  return dir;
}

}  // namespace orvane::common::testing
