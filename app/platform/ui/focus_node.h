#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {

// A handle on the keyboard focus of one widget, held apart from the widget so
// that a form's owner can move focus to a field, take it away and hear when it
// comes and goes, whatever widget the field shows now. Attach it to the widget
// that takes focus; listeners hear every gain and loss. UI thread only.
class FocusNode : public QObject, public Listenable {
 public:
  FocusNode() = default;

  // Follows `widget` (replacing a previous one; nullptr detaches).
  void attach(QWidget* widget);
  QWidget* widget() const { return widget_; }

  bool hasFocus() const;
  // Gives the widget keyboard focus (nothing when detached).
  void requestFocus(Qt::FocusReason reason = Qt::OtherFocusReason);
  // Takes keyboard focus away from the widget when it has it.
  void unfocus();

  ListenerHandle addListener(std::function<void()> listener) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> widget_;
  ListenerList<> listeners_;
};

}  // namespace orvane::platform::ui
