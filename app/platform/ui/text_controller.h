#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QLineEdit;

namespace orvane::platform::ui {

// The text of an input and its selection, kept apart from the widget that
// shows it, so that the owner of a form can read, write and listen to a field
// whatever widget edits it now. Positions are in UTF-16 code units; a
// collapsed selection (start == end) is the cursor. UI thread only.
class TextController : public Listenable {
 public:
  struct Value {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    int cursor() const { return selectionEnd; }
    bool operator==(const Value&) const = default;
  };

  explicit TextController(QString text = {});

  const Value& value() const { return value_; }
  const QString& text() const { return value_.text; }
  // Sets the value (positions clamped to the text) and notifies when it changed.
  void setValue(Value value);
  // Sets the text with the cursor after its last character.
  void setText(QString text);
  // Empties the text.
  void clear() { setText({}); }
  // Selects the whole text.
  void selectAll();

  ListenerHandle addListener(std::function<void()> listener) override;

 private:
  Value value_;
  ListenerList<> listeners_;
};

// Keeps `edit` showing `controller`'s value and the controller following what
// the user does in `edit` (its text, cursor and selection), for as long as
// `edit` lives; the binding shares ownership of the controller.
void bindTextController(QLineEdit* edit, std::shared_ptr<TextController> controller);

}  // namespace orvane::platform::ui
