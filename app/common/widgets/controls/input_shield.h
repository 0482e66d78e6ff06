#pragma once

#include <QEvent>
#include <QWidget>

namespace orvane::common::inline widgets {

// Whether an event is the user's input: a mouse button, move or wheel, a key
// or a touch.
bool isUserInputEvent(QEvent::Type type);

// Draws nothing and swallows the user's input over its area, so nothing
// reaches or falls through to what lies under it. One that takes focus also
// ends the keys while it has it.
class InputShield : public QWidget {
 public:
  explicit InputShield(QWidget* parent, bool takesFocus = false);

 protected:
  bool event(QEvent* event) override;
};

}  // namespace orvane::common::widgets
