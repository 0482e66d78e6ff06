/*
 * Puts a caption and the current margin text over a nine-position slider and turns slider moves
 * into margin values. Text and slider both start from the stored margin; after that, each step
 * change rewrites the text first and then calls the callback, if there is one, with the step times
 * 0.05.
 */
#include "planning/exposure/framing/ui/composition_margin_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "planning/exposure/framing/core/focal_length_sums.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

QString compositionMarginText(double margin) {
  const int percent = compositionMarginPercent(margin);
  return percent == 0 ? QStringLiteral("Tight fit") : QString::number(percent) + QStringLiteral("% each side");
}

CompositionMarginSlider::CompositionMarginSlider(double margin, std::function<void(double)> onChanged,
                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("compositionMarginSlider"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QStringLiteral("Composition margin"));
  label->setFont(theme.font(0.85));
  value_ = new QLabel(compositionMarginText(margin));
  value_->setFont(theme.font(1.0, 600));
  value_->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().accent.name()));
  row->addWidget(label);
  row->addStretch();
  row->addWidget(value_);
  column->addLayout(row);
  // Eight steps of 5 % each; the stored margin may lie between them.
  slider_ = new QSlider(Qt::Horizontal);
  slider_->setRange(0, 8);
  // Rounds to the nearest step: a stored 0.12 gives 2.4 and so step 2, while the label is written
  // from 0.12 itself.
  slider_->setValue(static_cast<int>(std::lround(margin / 0.05)));
  column->addWidget(slider_);
  // Connected after setValue, so placing the handle at the start does not report the rounded
  // margin over the stored one.
  connect(slider_, &QSlider::valueChanged, this, [this, onChanged = std::move(onChanged)](int step) {
    const double value = step * 0.05;
    value_->setText(compositionMarginText(value));
    if (onChanged) onChanged(value);
  });
}

QString CompositionMarginSlider::marginText() const { return value_->text(); }

}  // namespace orvane::planning
