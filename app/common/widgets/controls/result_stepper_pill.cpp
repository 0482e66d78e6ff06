#include "common/widgets/controls/result_stepper_pill.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/hold_repeat_button.h"
#include "common/widgets/controls/text_scale.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kLabelPadding = 9;
constexpr double kLabelMinWidth = 68;
constexpr double kLabelMaxWidth = 120;

HoldRepeatButton* chevron(std::function<void()> action, QWidget* parent) {
  auto* button = new HoldRepeatButton(QString(), std::move(action), parent);
  button->setFlat(true);
  button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
  return button;
}

QIcon chevronIcon(const char* name, const platform::ui::ThemeColors& colors, int size) {
  QIcon icon;
  icon.addPixmap(platform::ui::materialQIcon(name, colors.accent, size).pixmap(size, size), QIcon::Normal);
  icon.addPixmap(platform::ui::materialQIcon(name, platform::ui::withAlpha(colors.dimText, 0.45), size).pixmap(size, size),
                 QIcon::Disabled);
  return icon;
}

}  // namespace

ResultStepperPill::ResultStepperPill(ResultStepperPillState state, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName(QStringLiteral("resultStepperPill"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  // The callbacks run from copies: an owner usually answers a step with
  // setState, which replaces the ones in state_.
  previous_ = chevron([this] {
    if (const auto step = state_.onPrevious; state_.canGoPrevious && step) step();
  }, this);
  previous_->setObjectName(QStringLiteral("resultStepperPrevious"));
  label_ = new QToolButton(this);
  label_->setObjectName(QStringLiteral("resultStepperLabel"));
  label_->setAutoRaise(true);
  label_->setCursor(Qt::PointingHandCursor);
  QObject::connect(label_, &QToolButton::clicked, this, [this] {
    if (const auto tap = state_.onLabelTap) tap();
  });
  next_ = chevron([this] {
    if (const auto step = state_.onNext; state_.canGoNext && step) step();
  }, this);
  next_->setObjectName(QStringLiteral("resultStepperNext"));
  row->addWidget(previous_);
  row->addWidget(label_);
  row->addWidget(next_);
  platform::ui::Theme::repaintOnChange(this, [this] { refresh(); });
  refresh();
}

void ResultStepperPill::setState(ResultStepperPillState state) {
  state_ = std::move(state);
  refresh();
}

void ResultStepperPill::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ParentChange) refresh();
}

void ResultStepperPill::refresh() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const double scale = textScaleOf(this);
  QFont font = theme.font(1.0, 700);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(kLabelFontSize * scale))));
  // Height: 1.7 label lines when that exceeds 44; the chevrons' areas, 44
  // wide, grow with it.
  const double lineHeight = QFontMetricsF(font).height();
  const int height = 1.7 * lineHeight > kMinHeight ? static_cast<int>(std::ceil(1.7 * lineHeight)) : kMinHeight;
  previous_->setIcon(chevronIcon("chevron_left", theme.colors(), kChevronIconSize));
  next_->setIcon(chevronIcon("chevron_right", theme.colors(), kChevronIconSize));
  for (HoldRepeatButton* step : {previous_, next_}) {
    step->setFixedSize(kChevronWidth, height);
    step->setIconSize(QSize(kChevronIconSize, kChevronIconSize));
  }
  previous_->setEnabled(state_.canGoPrevious);
  next_->setEnabled(state_.canGoNext);
  previous_->setToolTip(state_.previousTooltip);
  next_->setToolTip(state_.nextTooltip);
  // One line, scaled down (never up) to fit 120 wide with its padding.
  const double natural = QFontMetricsF(font).horizontalAdvance(state_.label);
  const double room = kLabelMaxWidth - 2 * kLabelPadding;
  if (natural > room) {
    font.setPointSizeF(-1);
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(font.pixelSize() * room / natural))));
  }
  label_->setFont(font);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::ButtonText, theme.colors().text);
  label_->setPalette(palette);
  const double width = QFontMetricsF(font).horizontalAdvance(state_.label) + 2 * kLabelPadding;
  label_->setFixedSize(static_cast<int>(std::clamp(std::ceil(width), kLabelMinWidth, kLabelMaxWidth)), height);
  label_->setText(state_.label);
  setFixedHeight(height + 2);
  adjustSize();
}

void ResultStepperPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The outline is drawn inside the edge.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = pill.height() / 2;
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.92));
  painter.setPen(QPen(colors.border, 1));
  painter.drawRoundedRect(pill, radius, radius);
}

}  // namespace orvane::common::widgets
