/*
 * Builds the small widgets of the key forms: the entry field with its clear button, the status
 * line of a checked service, the verification column, the day choice and the link. Colours written
 * into style sheets are read from the theme once, when they are applied, whereas ReachabilityIcon
 * asks for its colour at every paint. Results flow downwards, from ServiceStatusLine::setFields()
 * to its icon; a chosen day or a click on the link goes back to the owner through a callback.
 */
#include "map/engines/providers/ui/credential_form_pieces.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "map/engines/providers/ui/provider_card_header.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using R = CredentialReachability;
using platform::ui::Theme;

// Written as #AARRGGBB, so a translucent theme colour keeps its alpha in the style sheet.
QString css(const QColor& color) { return color.name(QColor::HexArgb); }

// Each tick turns the ring by 30 degrees: 12 ticks of 50 ms make one turn in 600 ms.
constexpr int kSpinStepMs = 50;
// The last day that every month has, February included.
constexpr int kMaxDay = 28;

}  // namespace

void applyCredentialKeyFieldDecoration(QLineEdit* field, const QString& hint) {
  const auto& colors = Theme::of(field).colors();
  field->setPlaceholderText(hint);
  // Replaces any style sheet the field had before.
  field->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:12px;"
                                      "padding:12px 14px}"
                                      "QLineEdit:focus{border-color:%4}")
                           .arg(css(colors.surfaceAlt), css(colors.text), css(colors.border), css(colors.accent)));
}

KeyFieldClearButton::KeyFieldClearButton(std::function<void()> action, QWidget* parent) : QToolButton(parent) {
  setObjectName("clearButton");
  setFixedSize(36, 36);
  setAutoRaise(true);
  setCursor(Qt::PointingHandCursor);
  setIcon(platform::ui::materialQIcon("close", Theme::of(this).colors().dimText, 20));
  setIconSize(QSize(20, 20));
  setToolTip(common::viewMessage(this, "action_clear"));
  // An empty action is allowed; the click then does nothing.
  QObject::connect(this, &QToolButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

KeyEntryField::KeyEntryField(std::optional<QString> hint, QWidget* parent) : QWidget(parent) {
  setObjectName("keyEntryField");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  field_ = new QLineEdit(this);
  field_->setObjectName("keyField");
  // Keys are not words: no completion, no prediction, no spell checking.
  field_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
  field_->setFont(Theme::of(this).font(1.15));
  applyCredentialKeyFieldDecoration(field_, hint.value_or(common::viewMessage(this, "cred_guide_verify_field_hint")));
  row->addWidget(field_, 1);
  clear_ = new KeyFieldClearButton([this] { field_->clear(); }, this);
  // Stands inside the field at its trailing end.
  clear_->setParent(field_);
  // A layout on the line edit itself keeps the button at the trailing end when the field is
  // resized; the stretch takes up the rest of the width.
  auto* inside = new QHBoxLayout(field_);
  inside->setContentsMargins(0, 0, 4, 0);
  inside->addStretch(1);
  inside->addWidget(clear_, 0, Qt::AlignVCenter);
  // textChanged also reports setText() and clear(), so the button follows changes made by code as
  // well as typing.
  QObject::connect(field_, &QLineEdit::textChanged, this, [this] { refresh(); });
  // No signal has come yet, so the empty field's state is set by hand.
  refresh();
}

void KeyEntryField::refresh() {
  const bool hasText = !field_->text().isEmpty();
  clear_->setVisible(hasText);
  // 36 is the clear button's fixed width: long keys end before it instead of running underneath,
  // and an empty field gives the room back to the hint.
  field_->setTextMargins(0, 0, hasText ? 36 : 0, 0);
}

ReachabilityIcon::ReachabilityIcon(QWidget* parent) : QWidget(parent) {
  setObjectName("reachabilityIcon");
  setFixedSize(kSize, kSize);
}

void ReachabilityIcon::setFields(std::optional<ServiceCheckResult> result, bool busy) {
  result_ = std::move(result);
  busy_ = busy;
  // A result outranks `busy`: to show the ring during a repeated check, the caller has to pass no
  // result.
  const bool spinning = !result_ && busy_;
  // 0 stands for no timer. The test keeps repeated busy calls from starting a second timer whose
  // id would be lost.
  if (spinning && spinTimer_ == 0) spinTimer_ = startTimer(kSpinStepMs);
  if (!spinning && spinTimer_ != 0) {
    killTimer(spinTimer_);
    spinTimer_ = 0;
  }
  update();
}

QString ReachabilityIcon::mark() const {
  if (!result_) return busy_ ? QStringLiteral("progress") : QStringLiteral("dash");
  return result_->reachability == R::working || result_->reachability == R::slow ? QStringLiteral("check_circle")
                                                                                   : QStringLiteral("highlight_off");
}

QColor ReachabilityIcon::markColor() const {
  const auto& colors = Theme::of(this).colors();
  if (!result_) return colors.dimText;
  return reachabilityColor(colors, result_->reachability);
}

void ReachabilityIcon::timerEvent(QTimerEvent*) {
  spinAngle_ = (spinAngle_ + 30) % 360;
  update();
}

void ReachabilityIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = markColor();
  const QString shown = mark();
  if (shown == "progress") {
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise. The minus sign makes the ring
    // turn clockwise, and 270 * 16 leaves a quarter of it open. The inset of 1 is half the pen
    // width, so the stroke stays within the widget.
    painter.drawArc(QRectF(1, 1, kSize - 2, kSize - 2), -spinAngle_ * 16, 270 * 16);
    return;
  }
  if (shown == "dash") {
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    // With kSize 18 the dash runs from 4 to 14 at height 9.
    painter.drawLine(QPointF(4, kSize / 2.0), QPointF(kSize - 4, kSize / 2.0));
    return;
  }
  // The remaining marks are icon names, drawn at the screen's pixel ratio to stay sharp.
  painter.drawPixmap(rect(), platform::ui::materialIconPixmap(shown.toStdString(), color, kSize, devicePixelRatioF()));
}

ServiceStatusLine::ServiceStatusLine(const QString& serviceName, QWidget* parent) : QWidget(parent) {
  setObjectName("serviceStatusLine");
  const Theme& theme = Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(8);
  icon_ = new ReachabilityIcon(this);
  // Aligned to the top so that the mark stays beside the name when the status wraps over several
  // lines.
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  name_ = new QLabel(serviceName, this);
  name_->setObjectName("serviceName");
  name_->setFont(theme.font(1.0, 700));
  name_->setStyleSheet(QStringLiteral("color:%1").arg(css(theme.colors().text)));
  column->addWidget(name_);
  status_ = new QLabel(this);
  status_->setObjectName("serviceStatus");
  status_->setWordWrap(true);
  status_->setFont(theme.font(1.0));
  status_->setStyleSheet(QStringLiteral("color:%1").arg(css(theme.colors().dimText)));
  column->addWidget(status_);
  row->addLayout(column, 1);
  // Begins as a dash without status text, the state before any check.
  setFields(std::nullopt, false);
}

void ServiceStatusLine::setFields(std::optional<ServiceCheckResult> result, bool busy) {
  // A hidden label takes no room in the layout, so an unchecked service is one line high.
  status_->setVisible(result.has_value());
  if (result) {
    status_->setText(result->explanation ? QString::fromStdString(*result->explanation)
                                         : keyCheckStatusText(this, result->reachability));
  }
  // Must stay last: `result` is moved from here and read above.
  icon_->setFields(std::move(result), busy);
}

KeyVerifyLayout::KeyVerifyLayout(QWidget* keyField, QWidget* verifyButton, QWidget* statusList, QWidget* extraButton,
                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName("keyVerifyLayout");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(10);
  for (QWidget* piece : {keyField, verifyButton, statusList, extraButton}) {
    // Null pieces leave no gap. Adding a widget to the layout also makes it a child of this one,
    // which then deletes it.
    if (piece != nullptr) column->addWidget(piece);
  }
}

MonthStartDayPicker::MonthStartDayPicker(int day, std::function<void(int)> onChange, QWidget* parent)
    : QWidget(parent), onChange_(std::move(onChange)) {
  setObjectName("monthStartDayPicker");
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(common::viewMessage(this, "cred_month_starts_on_day"), this);
  caption->setObjectName("monthStartCaption");
  caption->setWordWrap(true);
  caption->setFont(theme.font(1.0));
  caption->setStyleSheet(QStringLiteral("color:%1").arg(css(colors.text)));
  row->addWidget(caption, 1);
  days_ = new QComboBox(this);
  days_->setObjectName("monthStartDay");
  // The day is stored as item data as well as text, so reading it back depends neither on the
  // index (day 1 has index 0) nor on the number's format.
  for (int each = 1; each <= kMaxDay; ++each) days_->addItem(QString::number(each), each);
  days_->setStyleSheet(QStringLiteral("QComboBox{background:%1;color:%2;border:1px solid %3;border-radius:12px;"
                                      "padding:6px 12px}"
                                      "QComboBox::drop-down{border:none;width:18px}"
                                      "QComboBox QAbstractItemView{background:%4;color:%2}")
                           .arg(css(colors.surfaceAlt), css(colors.text), css(colors.border), css(colors.surface)));
  row->addWidget(days_);
  setDay(day);
  // `activated` comes only from the user's choice, so setDay() never calls onChange_. It also
  // comes when the current day is picked again.
  QObject::connect(days_, &QComboBox::activated, this, [this](int index) {
    const QVariant chosen = days_->itemData(index);
    if (!chosen.isValid() || !onChange_) return;
    onChange_(chosen.toInt());
  });
}

void MonthStartDayPicker::setDay(int day) {
  // Keeps others connected to comboBox() from taking a day set by code for a change.
  const QSignalBlocker quiet(days_);
  // Clamping makes findData() succeed for any input: 31 selects day 28 at index 27, and 0 selects
  // day 1 at index 0.
  days_->setCurrentIndex(days_->findData(std::clamp(day, 1, kMaxDay)));
}

int MonthStartDayPicker::day() const { return days_->currentData().toInt(); }

SeedWhyLink::SeedWhyLink(std::function<void()> action, QWidget* parent) : QWidget(parent), action_(std::move(action)) {
  setObjectName("seedWhy");
  setCursor(Qt::PointingHandCursor);
  const Theme& theme = Theme::of(this);
  const QColor accent = theme.colors().accent;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(5);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("help_outline", accent, 15, devicePixelRatioF()));
  row->addWidget(icon);
  auto* label = new QLabel(common::viewMessage(this, "cred_seed_why_link"), this);
  label->setObjectName("seedWhyText");
  label->setFont(theme.font(0.85, 600));
  label->setStyleSheet(QStringLiteral("color:%1").arg(css(accent)));
  row->addWidget(label);
  row->addStretch(1);
}

void SeedWhyLink::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on release, as a button does: moving the pointer off the link before letting go cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) action_();
}

}  // namespace orvane::map
