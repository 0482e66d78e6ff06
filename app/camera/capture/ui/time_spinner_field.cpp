/*
 * Provides the widgets of a clock-time row: an arrow button, the colon, and a two-digit field
 * between two arrows. An arrow tap goes through stepBy, which rewrites the text with
 * steppedTimeField, so the wrapping rules live there. Typing is limited to digits and reports to
 * onFilled once two characters are in.
 */
#include "camera/capture/ui/time_spinner_field.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <utility>

#include "camera/capture/core/time_of_day_choice.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

SpinnerArrowButton::SpinnerArrowButton(std::string icon, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), icon_(std::move(icon)) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  // Without a focus policy a tap on an arrow leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  // The callback is moved into the connection and may be empty, in which case a tap does nothing.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(onTap)] {
    if (action) action();
  });
}

void SpinnerArrowButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The widget is 34 px high, so a 30 px area starting at 2 leaves 2 px free above and below.
  const QRectF area(0, 2, 36, 30);
  QColor surface(Qt::white);
  // While pressed, the surface is twice as opaque.
  surface.setAlphaF(isDown() ? 0.16f : 0.08f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(surface);
  // A radius of half the height, 15 px, gives fully rounded ends.
  painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
  platform::ui::paintMaterialIcon(painter, area, icon_, platform::ui::Theme::of(this).colors().accent, 22);
}

QLabel* timeColonSeparator(QWidget* parent) {
  auto* colon = new QLabel(QStringLiteral(":"), parent);
  colon->setObjectName("timeColon");
  QFont font = colon->font();
  font.setPixelSize(22);
  colon->setFont(font);
  colon->setContentsMargins(3, 0, 3, 0);
  colon->setAlignment(Qt::AlignCenter);
  return colon;
}

TimeSpinnerField::TimeSpinnerField(const QString& text, int largest, std::function<void()> onFilled, QWidget* parent)
    : QWidget(parent), largest_(largest) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = new SpinnerArrowButton(
      "keyboard_arrow_up", [this] { stepBy(+1); }, this);
  up_->setObjectName("timeFieldUp");
  edit_ = new QLineEdit(text, this);
  // The pattern also accepts no digits at all, so the user can clear the field before typing a new
  // value.
  edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), edit_));
  edit_->setMaxLength(2);
  edit_->setAlignment(Qt::AlignCenter);
  edit_->setInputMethodHints(Qt::ImhDigitsOnly);
  QFont font = edit_->font();
  font.setPixelSize(26);
  font.setWeight(QFont::DemiBold);
  edit_->setFont(font);
  edit_->setFixedWidth(56);
  // Lets eventFilter see the mouse events of the text field.
  edit_->installEventFilter(this);
  if (onFilled) {
    // textEdited reports the user's edits but not setText, so stepping to a two-digit value with
    // the arrows does not move on to the next field.
    connect(edit_, &QLineEdit::textEdited, this, [action = std::move(onFilled)](const QString& now) {
      if (now.size() == 2) action();
    });
  }
  down_ = new SpinnerArrowButton(
      "keyboard_arrow_down", [this] { stepBy(-1); }, this);
  down_->setObjectName("timeFieldDown");
  column->addWidget(up_, 0, Qt::AlignHCenter);
  column->addWidget(edit_, 0, Qt::AlignHCenter);
  column->addWidget(down_, 0, Qt::AlignHCenter);
}

void TimeSpinnerField::stepBy(int step) {
  // The field may be empty or hold one digit here; the result is two digits again, so 9 stepped by
  // +1 becomes 10 and an empty minute becomes 01.
  edit_->setText(QString::fromStdString(steppedTimeField(edit_->text().toStdString(), largest_, step)));
  edit_->setCursorPosition(static_cast<int>(edit_->text().size()));
}

bool TimeSpinnerField::eventFilter(QObject* watched, QEvent* event) {
  // A click selects the whole field, so typing replaces it; after the press
  // itself, which would place the caret.
  if (watched == edit_ && event->type() == QEvent::MouseButtonRelease) edit_->selectAll();
  // The event is passed on instead of consumed, so the text field still handles the release
  // itself.
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::camera
