/*
 * Draws a dark pill over the sky that switches meteor accumulation, picks its span and reports
 * what the simulation does. The shared viewfinder settings are the meeting point: a tap writes a
 * setting, and that setting's listener brings the controls back into line, so a change made
 * elsewhere shows here too. refresh copies the layer's running state and frame into the widgets,
 * while applyTexts refills the translated rows and then refreshes. Both need a localisation scope
 * above the chip for their texts, so applyTexts runs again when the chip is shown, reparented or
 * the language changes.
 */
#include "viewfinder/sky/ui/meteor_simulation_chip.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <array>
#include <cstdint>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/device/device_panels.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/sky/core/meteor_time_scale_text.h"
#include "viewfinder/sky/meteor_streak_layer.h"

namespace orvane::viewfinder {

namespace {

// The spans the chooser offers, in hours; the last entry is the whole night.
constexpr std::array<int, 4> kSpanHours{1, 2, 4, 8};

// Index 2 gives 4 hours; index 4, one past the array, gives none, which is how the setting stores
// the whole night.
std::optional<double> spanAt(int index) {
  if (index >= 0 && index < static_cast<int>(kSpanHours.size())) return kSpanHours[index];
  return std::nullopt;
}

// The inverse of spanAt: none gives row 4, and a stored span that is not offered, such as 3 hours,
// gives -1, which leaves the combo box without a selection.
int indexOfSpan(const std::optional<double>& hours) {
  if (!hours) return static_cast<int>(kSpanHours.size());
  for (std::size_t i = 0; i < kSpanHours.size(); ++i) {
    if (kSpanHours[i] == *hours) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

MeteorSimulationChip::MeteorSimulationChip(const MeteorStreakLayer& layer, QWidget* parent)
    : QWidget(parent), layer_(layer) {
  ViewfinderSettingValues& values = viewfinderSettingValues();
  switch_ = new common::CompactSwitch(values.meteorAccumulate.value(), [](bool on) {
    viewfinderSettingValues().meteorAccumulate.setValue(on);
  });
  label_ = new QLabel;
  hours_ = new QComboBox;
  status_ = new QLabel;
  for (QLabel* text : {label_, status_}) text->setStyleSheet("color: white;");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 4, 12, 4);
  row->setSpacing(8);
  row->addWidget(switch_);
  row->addWidget(label_);
  row->addWidget(hours_);
  row->addWidget(status_);
  // The activated signal comes only from the user's own choice, so the setCurrentIndex calls below
  // never write back to the setting.
  connect(hours_, &QComboBox::activated, this,
          [](int index) { viewfinderSettingValues().meteorAccumulationHours.setValue(spanAt(index)); });
  accumulateListening_ = values.meteorAccumulate.addListener([this] {
    switch_->setOn(viewfinderSettingValues().meteorAccumulate.value());
    refresh();
  });
  hoursListening_ = values.meteorAccumulationHours.addListener([this] {
    hours_->setCurrentIndex(indexOfSpan(viewfinderSettingValues().meteorAccumulationHours.value()));
  });
  applyTexts();
  refresh();
}

void MeteorSimulationChip::applyTexts() {
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  // Clearing also loses the selection, hence the index is set again from the setting after the
  // refill. The rows must keep the order that spanAt and indexOfSpan count by.
  hours_->clear();
  for (const int hours : kSpanHours) {
    hours_->addItem(common::viewMessage(this, "message_hours", {{"hours", std::int64_t{hours}}}));
  }
  hours_->addItem(common::viewMessage(this, "text_night"));
  hours_->setCurrentIndex(indexOfSpan(viewfinderSettingValues().meteorAccumulationHours.value()));
  refresh();
}

QString MeteorSimulationChip::accumulateText() const { return label_->text(); }
// isHidden looks at the label's own flag, so the speed is still reported while a parent is not on
// screen.
QString MeteorSimulationChip::speedText() const { return status_->isHidden() ? QString() : status_->text(); }

void MeteorSimulationChip::refresh() {
  // Visibility comes before the scope check, since being shown is what lets showEvent retry the
  // texts.
  setVisible(layer_.running());
  if (!layer_.running() || common::LocalizationScope::nearest(this) == nullptr) return;
  const MeteorStreakFrame& frame = layer_.frame();
  const bool accumulating = accumulationActive();
  QString label = common::viewMessage(this, "text_accumulate");
  if (accumulating) {
    label += QString::fromStdString(meteorAccumulationCountText(frame.accumulatedShown, frame.accumulationCapped));
  }
  label_->setText(label);
  const bool fast = !accumulating && resolveMeteorSimMode() == MeteorSimMode::accelerated;
  status_->setVisible(fast);
  if (fast) {
    status_->setText(common::viewMessage(this, "vr_meteor_simulation_accelerated",
                                         {{"factor", meteorTimeScaleText(frame.timeScale)}}));
  }
  // The count and speed change the width of the labels, so the pill is fitted to them again.
  adjustSize();
}

void MeteorSimulationChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 150));
  p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
}

void MeteorSimulationChip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
}

void MeteorSimulationChip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) applyTexts();
}

}  // namespace orvane::viewfinder
