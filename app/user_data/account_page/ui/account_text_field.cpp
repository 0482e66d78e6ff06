/*
 * Draws a rounded box holding a label, a line edit and its trailing buttons, with an error line
 * below. The box is a plain widget whose frame is painted from this class's event filter, using
 * the focus of the input and the error left by validate(). Changes by the user go out through
 * onChanged, and the return key either moves the focus on or calls onSubmitted.
 */
#include "user_data/account_page/ui/account_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ui/material_icons.h"
#include "user_data/account_page/ui/account_controls.h"

namespace orvane::user_data {
namespace {

constexpr double kRadius = 12;

// The button takes no focus, so a click leaves the cursor in the input and the focused border in
// place, and moving to the next field skips it.
QToolButton* trailingButton(const char* name) {
  auto* button = new QToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIconSize(QSize(20, 20));
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
  return button;
}

}  // namespace

AccountTextField::AccountTextField(const AccountPageConfig& config, AccountTextFieldOptions options,
                                   QWidget* parent)
    : QWidget(parent), palette_(config.palette), options_(std::move(options)), required_(config.strings.required) {
  setObjectName(QStringLiteral("accountTextField"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);

  box_ = new QWidget;
  box_->setObjectName(QStringLiteral("accountTextFieldBox"));
  box_->installEventFilter(this);
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(14, 6, 6, 6);
  row->setSpacing(2);
  auto* stack = new QVBoxLayout;
  stack->setSpacing(0);
  label_ = accountLabel(options_.label, this, 12, palette_.secondaryText);
  label_->setWordWrap(false);
  input_ = new QLineEdit;
  input_->setObjectName(QStringLiteral("accountTextInput"));
  input_->setFrame(false);
  input_->setFont(accountFont(this, 15));
  input_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; selection-background-color: %2; }")
                            .arg(palette_.primaryText.name(), palette_.accent.name()));
  input_->installEventFilter(this);
  if (options_.obscure) input_->setEchoMode(QLineEdit::Password);
  // Hints add up, but obscure rules out the email characters. An identifier alone gets no
  // prediction, no automatic capitals and email characters; an obscured one gets the first two
  // plus hidden text and sensitive data.
  Qt::InputMethodHints hints = Qt::ImhNone;
  if (options_.obscure) hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
  if (options_.identifier || options_.obscure) hints |= Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
  if (!options_.obscure && (options_.emailKeyboard || options_.identifier)) hints |= Qt::ImhEmailCharactersOnly;
  input_->setInputMethodHints(hints);
  stack->addWidget(label_);
  stack->addWidget(input_);
  row->addLayout(stack, 1);

  clear_ = trailingButton("accountFieldClear");
  clear_->setIcon(platform::ui::materialQIcon("clear", palette_.secondaryText, 20));
  row->addWidget(clear_);
  connect(clear_, &QToolButton::clicked, this, [this] {
    input_->clear();
    // clear() reports no edit of the user's, so the change is told here.
    if (options_.onChanged) options_.onChanged(QString());
  });
  // visibility_ exists only for an obscured field. setRevealed() uses it without a check and so
  // must not be called for other fields.
  if (options_.obscure) {
    visibility_ = trailingButton("accountFieldVisibility");
    row->addWidget(visibility_);
    connect(visibility_, &QToolButton::clicked, this, [this] { setRevealed(!revealed_); });
    setRevealed(false);
  }
  column->addWidget(box_);

  errorLabel_ = accountLabel({}, this, 12, palette_.error);
  errorLabel_->setObjectName(QStringLiteral("accountFieldError"));
  errorLabel_->setContentsMargins(14, 0, 14, 0);
  errorLabel_->hide();
  column->addWidget(errorLabel_);

  // textChanged also fires for setText() and clear(), so the clear button follows each change;
  // textEdited fires only for the user's edits, so setText() does not call onChanged.
  connect(input_, &QLineEdit::textChanged, this, [this] { showTrailing(); });
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (options_.onChanged) options_.onChanged(text);
  });
  connect(input_, &QLineEdit::returnPressed, this, [this] {
    // Moving on takes precedence: with actionNext set, onSubmitted is not called from the return
    // key.
    if (options_.actionNext) {
      focusNextChild();
    } else if (options_.onSubmitted) {
      options_.onSubmitted();
    }
  });
  showTrailing();
}

QString AccountTextField::text() const { return input_->text(); }

void AccountTextField::setText(const QString& text) { input_->setText(text); }

// Checks the trimmed text, while text() still returns it untrimmed. A validator replaces the
// required check entirely; without one, three spaces trim to nothing and give the required
// message. The result stays on show until the next validate(), as typing does not clear it.
bool AccountTextField::validate() {
  const QString value = input_->text().trimmed();
  if (options_.validator) {
    error_ = options_.validator(value);
  } else {
    error_ = value.isEmpty() ? std::optional<QString>(required_) : std::nullopt;
  }
  errorLabel_->setText(error_.value_or(QString()));
  errorLabel_->setVisible(error_.has_value());
  // The border colour depends on error_, so the box has to be painted again.
  box_->update();
  return !error_;
}

void AccountTextField::showTrailing() { clear_->setVisible(!input_->text().isEmpty()); }

// The icon shows what the next click does: revealed text gets the crossed-out one.
void AccountTextField::setRevealed(bool revealed) {
  revealed_ = revealed;
  input_->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
  visibility_->setIcon(
      platform::ui::materialQIcon(revealed ? "visibility_off" : "visibility", palette_.secondaryText, 20));
}

// Focus changes only trigger a repaint and are passed on, as the input needs them itself. The
// box's paint event is handled here in full and stopped by returning true.
bool AccountTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    box_->update();
  } else if (watched == box_ && event->type() == QEvent::Paint) {
    QPainter painter(box_);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = input_->hasFocus();
    // An error outranks focus for the colour, but focus still sets the width.
    const QColor border = error_ ? palette_.error : (focused ? palette_.accent : palette_.outline);
    const double width = focused ? 1.5 : 1.0;
    painter.setPen(QPen(border, width));
    painter.setBrush(palette_.cardFill);
    // The pen is centred on the outline, so half its width is kept free on each side: 0.75 for a
    // focused 1.5 border, 0.5 otherwise. Without this the box would clip the stroke.
    const double inset = width / 2;
    painter.drawRoundedRect(QRectF(box_->rect()).adjusted(inset, inset, -inset, -inset), kRadius, kRadius);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::user_data
