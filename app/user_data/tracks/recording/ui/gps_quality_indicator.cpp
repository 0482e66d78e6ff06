/*
 * Shows how good the position fixes are as a tinted symbol with a short label. setSnapshot stores
 * a snapshot with the moment to judge it at, and render() has gpsFixStatusOf grade that pair. No
 * timer runs here, so the grade moves on only when a caller passes newer values.
 */
#include "user_data/tracks/recording/ui/gps_quality_indicator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "platform/ui/material_icons.h"
#include "user_data/tracks/recording/gps_fix_quality.h"

namespace orvane::user_data {

namespace {

constexpr int kSymbolSize = 16;
constexpr int kGap = 5;
constexpr int kLabelPixels = 12;
constexpr QRgb kLabelColour = 0xFF8B93A7;

}  // namespace

GpsQualityIndicator::GpsQualityIndicator(QWidget* parent)
    : QWidget(parent), symbol_(new QLabel(this)), label_(new QLabel(this)) {
  setObjectName("gpsQualityIndicator");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap);
  symbol_->setFixedSize(kSymbolSize, kSymbolSize);
  QFont font = label_->font();
  font.setPixelSize(kLabelPixels);
  font.setWeight(QFont::DemiBold);
  label_->setFont(font);
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(kLabelColour));
  label_->setPalette(palette);
  label_->setObjectName("gpsQualityLabel");
  row->addWidget(symbol_);
  row->addWidget(label_);
}

void GpsQualityIndicator::setSnapshot(const RecordingSnapshot& snapshot, const base::DateTime& now) {
  snapshot_ = snapshot;
  now_ = now;
  render();
}

// The label is looked up while rendering, so a new language needs another render. It reuses the
// stored snapshot and time, not the current clock.
void GpsQualityIndicator::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) render();
}

void GpsQualityIndicator::render() {
  // A language change can arrive before the first setSnapshot, when there is nothing to grade yet.
  if (!snapshot_) return;
  const GpsFixStatus status = gpsFixStatusOf(*snapshot_, now_);
  symbol_->setPixmap(platform::ui::materialIconPixmap("my_location", QColor::fromRgba(status.colour), kSymbolSize,
                                                      devicePixelRatioF()));
  const auto messages = common::appMessagesOf(this);
  label_->setText(QString::fromStdString(gpsShortLabel(*messages, status)));
}

}  // namespace orvane::user_data
