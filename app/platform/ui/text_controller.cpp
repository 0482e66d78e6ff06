#include "platform/ui/text_controller.h"

#include <QLineEdit>
#include <algorithm>
#include <utility>

#include "platform/core/uncaught_error.h"

namespace orvane::platform::ui {

namespace {

// Lives as a child of the edit: copies each side's changes to the other, and
// ignores the echo of its own copy.
class LineEditBinding : public QObject {
 public:
  LineEditBinding(QLineEdit* edit, std::shared_ptr<TextController> controller)
      : QObject(edit), edit_(edit), controller_(std::move(controller)) {
    toEdit();
    listening_ = controller_->addListener([this] { toEdit(); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { toController(); });
    connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { toController(); });
    connect(edit_, &QLineEdit::selectionChanged, this, [this] { toController(); });
  }

 private:
  TextController::Value editValue() const {
    if (!edit_->hasSelectedText()) return {edit_->text(), edit_->cursorPosition(), edit_->cursorPosition()};
    const int start = edit_->selectionStart();
    const int end = edit_->selectionEnd();
    // The cursor sits at the end the user moved.
    return edit_->cursorPosition() == start ? TextController::Value{edit_->text(), end, start}
                                            : TextController::Value{edit_->text(), start, end};
  }

  void toEdit() {
    if (copying_) return;
    const TextController::Value& v = controller_->value();
    if (editValue() == v) return;
    copying_ = true;
    if (edit_->text() != v.text) edit_->setText(v.text);
    if (v.selectionStart == v.selectionEnd) {
      edit_->setCursorPosition(v.selectionEnd);
    } else {
      edit_->setSelection(v.selectionStart, v.selectionEnd - v.selectionStart);
    }
    copying_ = false;
  }

  void toController() {
    if (copying_) return;
    copying_ = true;
    controller_->setValue(editValue());
    copying_ = false;
  }

  QLineEdit* edit_;
  std::shared_ptr<TextController> controller_;
  ListenerHandle listening_;
  bool copying_ = false;
};

}  // namespace

TextController::TextController(QString text) { setText(std::move(text)); }

void TextController::setValue(Value value) {
  const int length = static_cast<int>(value.text.size());
  value.selectionStart = std::clamp(value.selectionStart, 0, length);
  value.selectionEnd = std::clamp(value.selectionEnd, 0, length);
  if (value == value_) return;
  value_ = std::move(value);
  listeners_.notify();
}

void TextController::setText(QString text) {
  const int end = static_cast<int>(text.size());
  setValue({std::move(text), end, end});
}

void TextController::selectAll() { setValue({value_.text, 0, static_cast<int>(value_.text.size())}); }

ListenerHandle TextController::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { invokeReportingErrors(listener); });
}

void bindTextController(QLineEdit* edit, std::shared_ptr<TextController> controller) {
  new LineEditBinding(edit, std::move(controller));
}

}  // namespace orvane::platform::ui
