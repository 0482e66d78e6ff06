#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/ui/text_controller.h"

class QLineEdit;
class QToolButton;

namespace orvane::common::inline widgets {
class DecoratedInput;
}

namespace orvane::user_data {

// A password input with its label and an eye button that shows or hides the
// typed text ("•" while hidden). The text lives in the given controller; the
// eye is disabled with the field. Its tooltips are the messages
// "ridizu_show_password" and "ridizu_hide_password".
class PasswordField : public QWidget {
 public:
  PasswordField(std::shared_ptr<platform::ui::TextController> controller, QString label, QWidget* parent = nullptr);

  bool isPasswordVisible() const { return passwordVisible_; }
  void setPasswordVisible(bool visible);
  QLineEdit* lineEdit() const;
  QToolButton* eyeButton() const { return eye_; }
  platform::ui::TextController& controller() const { return *controller_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void applyVisibility();

  std::shared_ptr<platform::ui::TextController> controller_;
  common::DecoratedInput* input_ = nullptr;
  QToolButton* eye_ = nullptr;
  bool passwordVisible_ = false;
};

}  // namespace orvane::user_data
