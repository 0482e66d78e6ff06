/*
 * Builds a password input around a shared text controller and keeps its echo mode, eye icon and
 * tooltip in step with one flag. A click on the eye or a call of setPasswordVisible changes the
 * flag, and applyVisibility carries it to the widgets. The same method runs again when the field
 * is polished, moved to another parent or given another language.
 */
#include "user_data/account/ui/password_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/decorated_input.h"
#include "platform/ui/focus_node.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

using platform::ui::Theme;

constexpr int kEyeIconSize = 22;

}  // namespace

PasswordField::PasswordField(std::shared_ptr<platform::ui::TextController> controller, QString label,
                             QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)) {
  // The eye becomes the suffix icon of the input made below, so it has to exist before the
  // decoration does.
  eye_ = new QToolButton;
  eye_->setObjectName(QStringLiteral("passwordEye"));
  eye_->setAutoRaise(true);
  eye_->setCursor(Qt::PointingHandCursor);
  connect(eye_, &QToolButton::clicked, this, [this] { setPasswordVisible(!passwordVisible_); });
  common::InputDecoration decoration{.border = common::InputDecoration::Border::outline,
                                     .label = label,
                                     .hint = label,
                                     .suffixIcon = eye_,
                                     .textScale = 1.0,
                                     .textWeight = 400};
  input_ = new common::DecoratedInput(controller_, std::make_shared<platform::ui::FocusNode>(), decoration);
  input_->lineEdit()->setAccessibleName(label);
  // The password character of the field, whatever the style would choose.
  input_->lineEdit()->setStyleSheet(
      QStringLiteral("QLineEdit { lineedit-password-character: 8226; background: transparent; border: none; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(input_);
  // Comes last because it uses both input_ and eye_; it gives the new field its hidden state and
  // its first icon.
  applyVisibility();
}

QLineEdit* PasswordField::lineEdit() const { return input_->lineEdit(); }

void PasswordField::setPasswordVisible(bool visible) {
  passwordVisible_ = visible;
  applyVisibility();
}

bool PasswordField::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // Colours and messages are looked up from the field's place among its parents, so a new parent
  // can change both.
  if (type == QEvent::Polish || type == QEvent::LanguageChange || type == QEvent::ParentChange) applyVisibility();
  return QWidget::event(event);
}

// The icon names what a click will do and not the present state: "visibility_off" while the text
// is shown. Echo mode and icon are set even without messages; just the tooltip has to wait.
void PasswordField::applyVisibility() {
  input_->lineEdit()->setEchoMode(passwordVisible_ ? QLineEdit::Normal : QLineEdit::Password);
  const QColor color = Theme::of(this).colors().dimText;
  eye_->setIcon(platform::ui::materialQIcon(passwordVisible_ ? "visibility_off" : "visibility", color, kEyeIconSize));
  eye_->setIconSize(QSize(kEyeIconSize, kEyeIconSize));
  // The texts need the messages above the field, which it has once it is
  // placed; it reads them again then (see event).
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  eye_->setToolTip(common::viewMessage(this, passwordVisible_ ? "ridizu_hide_password" : "ridizu_show_password"));
}

}  // namespace orvane::user_data
