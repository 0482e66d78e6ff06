/*
 * Builds a boxed row with a caption on the left and, on the right, a value between two arrow
 * buttons. The constructor works out once which arrows have somewhere to go and wires both to
 * steppedIndex(), which turns a tap into a neighbouring index for the onChanged callback. Index,
 * count and texts are fixed from then on, so a tap alters nothing on screen by itself. Taps on the
 * value column go through a separate callback.
 */
#include "planning/eclipse_planner/ui/choice_stepper_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The value column; a tap target only when the row has a value action.
class ValueArea : public QWidget {
 public:
  ValueArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("choiceStepperValue"));
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    // A release outside the area does nothing, so a press can be cancelled by dragging off before
    // letting go.
    if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

StepArrowButton::StepArrowButton(const char* iconName, bool enabled, std::function<void()> onTap, QWidget* parent,
                                 int nominalWidth)
    : QToolButton(parent) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  // The disabled icon is the dim text colour at 35 % opacity, chosen here once; enabling the
  // button later would not recolour it.
  QColor disabled = colors.dimText;
  disabled.setAlphaF(0.35);
  setIcon(platform::ui::materialQIcon(iconName, enabled ? colors.accent : disabled, 22));
  setIconSize(QSize(22, 22));
  setAutoRaise(true);
  setFixedSize(nominalWidth, 36);
  setEnabled(enabled);
  connect(this, &QToolButton::clicked, this, [this, onTap = std::move(onTap)] {
    if (isEnabled() && onTap) onTap();
  });
}

std::optional<int> ChoiceStepperRow::steppedIndex(int index, int count, int step) {
  if (index < 0 || count <= 0) return std::nullopt;
  // An unlisted value (-1) has to be turned away before this, or a step of +1 would land on option
  // 0. An empty list too, since std::clamp needs its upper bound not below its lower. With 5
  // options, index 3 and step +1 give 4; index 4 and step +1 clamp back to 4 and so give none.
  const int next = std::clamp(index + step, 0, count - 1);
  if (next == index) return std::nullopt;
  return next;
}

ChoiceStepperRow::ChoiceStepperRow(Inputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("choiceStepperRow"));
  const auto& theme = platform::ui::Theme::of(parent != nullptr ? parent : this);
  const auto& colors = theme.colors();
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(12, 4, 4, 4);
  auto* label = new QLabel(inputs.label, this);
  label->setObjectName(QStringLiteral("choiceStepperLabel"));
  label->setWordWrap(true);
  label->setFont(theme.font(0.72, 600));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  label->setMaximumWidth(200);
  line->addWidget(label, 46);
  const int index = inputs.index;
  const int count = inputs.count;
  // Index and count are copied in, so two taps before the row is rebuilt report the same option:
  // from index 2, both give 3.
  const auto step = [onChanged = inputs.onChanged, index, count](int by) {
    if (const auto next = steppedIndex(index, count, by); next && onChanged) onChanged(*next);
  };
  // With index -1 both conditions fail, so a value that is not among the options leaves both
  // arrows disabled.
  previous_ = new StepArrowButton("chevron_left", index > 0, [step] { step(-1); }, this);
  next_ = new StepArrowButton("chevron_right", index >= 0 && index < count - 1, [step] { step(+1); }, this);
  valueArea_ = new ValueArea(inputs.onValueTap, this);
  auto* column = new QVBoxLayout(valueArea_);
  column->setContentsMargins(4, 2, 4, 2);
  column->setSpacing(0);
  value_ = new QLabel(inputs.valueText, valueArea_);
  value_->setAlignment(Qt::AlignCenter);
  value_->setWordWrap(true);
  value_->setFont(theme.font(1.0, 700));
  value_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.accent.name()));
  column->addWidget(value_);
  if (!inputs.subtitle.isEmpty()) {
    subtitle_ = new QLabel(inputs.subtitle, valueArea_);
    subtitle_->setAlignment(Qt::AlignCenter);
    subtitle_->setFont(theme.font(0.85));
    subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
    column->addWidget(subtitle_);
  }
  auto* controls = new QHBoxLayout;
  controls->setSpacing(0);
  controls->addWidget(previous_);
  controls->addWidget(valueArea_, 1);
  controls->addWidget(next_);
  line->addLayout(controls, 54);
}

void ChoiceStepperRow::paintEvent(QPaintEvent*) {
  // Painted here rather than by a style sheet, so that callers may rename the row.
  const auto& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // The 1-px pen is centred on the path, so the half-pixel inset keeps the whole border inside the
  // widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

}  // namespace orvane::planning
