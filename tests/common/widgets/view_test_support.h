#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "common/widgets/test_messages.h"

namespace orvane::common::testing {

// Mouse events sent straight to `widget` (positions in its coordinates).
inline void sendMouse(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                    type == QEvent::MouseButtonRelease ? Qt::MouseButtons{} : buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}
inline void press(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonPress, at); }
inline void moveTo(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseMove, at); }
inline void release(QWidget* w, QPointF at) { sendMouse(w, QEvent::MouseButtonRelease, at); }
inline void click(QWidget* w, QPointF at) {
  press(w, at);
  release(w, at);
}

// Types `text` into `widget` one key at a time (any characters, not only ASCII).
inline void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &up);
  }
}

// Where the snapshot PNGs go: common_view_snapshots/ beside the test program.
inline QString snapshotDir() {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/common_view_snapshots");
  QDir().mkpath(dir);
  return dir;
}

}  // namespace orvane::common::testing
