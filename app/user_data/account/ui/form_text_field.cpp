#include "user_data/account/ui/form_text_field.h"

#include <QAction>
#include <QStyle>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

FormTextField::FormTextField(const QString& label, bool obscure, QLineEdit* input, QWidget* parent)
    : QWidget(parent), input_(input != nullptr ? input : new QLineEdit), error_(new QLabel), obscure_(obscure) {
  const auto& colors = Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* caption = new QLabel(label);
  caption->setFont(Theme::of(this).font(0.85));
  QPalette captionPalette = caption->palette();
  captionPalette.setColor(QPalette::WindowText, colors.dimText);
  caption->setPalette(captionPalette);
  column->addWidget(caption);

  input_->setAccessibleName(label);
  input_->setMinimumHeight(40);
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3;"
                                       " border-radius: 10px; padding: 4px 10px; }"
                                       "QLineEdit:focus { border: 1.5px solid %4; }"
                                       "QLineEdit[error=\"true\"] { border: 1px solid %5; }")
                            .arg(colors.surfaceAlt.name(), colors.text.name(), colors.border.name(),
                                 colors.accent.name(), colors.statusBad.name()));
  if (obscure_) input_->setEchoMode(QLineEdit::Password);
  column->addWidget(input_);

  error_->setWordWrap(true);
  error_->setFont(Theme::of(this).font(0.85));
  QPalette errorPalette = error_->palette();
  errorPalette.setColor(QPalette::WindowText, colors.statusBad);
  error_->setPalette(errorPalette);
  error_->hide();
  column->addWidget(error_);

  clear_ = input_->addAction(platform::ui::materialQIcon("clear", colors.dimText, 18), QLineEdit::TrailingPosition);
  clear_->setObjectName(QStringLiteral("clearField"));
  connect(clear_, &QAction::triggered, this, [this] {
    input_->clear();
    emit edited(QString());
  });
  if (obscure_) {
    reveal_ = input_->addAction(platform::ui::materialQIcon("visibility", colors.dimText, 18),
                                QLineEdit::TrailingPosition);
    reveal_->setObjectName(QStringLiteral("revealField"));
    connect(reveal_, &QAction::triggered, this, [this] {
      input_->setEchoMode(isRevealed() ? QLineEdit::Password : QLineEdit::Normal);
      updateButtons();
    });
  }
  connect(input_, &QLineEdit::textChanged, this, [this] { updateButtons(); });
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) { emit edited(text); });
  connect(input_, &QLineEdit::returnPressed, this, [this] { emit submitted(); });
  updateButtons();
}

void FormTextField::setText(const QString& text) {
  input_->setText(text);
  input_->setCursorPosition(static_cast<int>(text.size()));
}

bool FormTextField::validate() {
  const QString trimmed = input_->text().trimmed();
  std::optional<QString> error;
  if (validator_) {
    error = validator_(trimmed);
  } else if (trimmed.isEmpty()) {
    error = common::viewMessage(this, "text_required");
  }
  error_->setText(error.value_or(QString()));
  error_->setVisible(error.has_value());
  input_->setProperty("error", error.has_value());
  input_->style()->unpolish(input_);
  input_->style()->polish(input_);
  return !error;
}

void FormTextField::clearError() {
  error_->hide();
  input_->setProperty("error", false);
}

void FormTextField::updateButtons() {
  clear_->setVisible(!input_->text().isEmpty());
  if (reveal_ != nullptr) {
    reveal_->setIcon(platform::ui::materialQIcon(isRevealed() ? "visibility_off" : "visibility",
                                                 Theme::of(this).colors().dimText, 18));
  }
}

}  // namespace orvane::user_data
