/*
 * Shows two text lines, a storage total and the basis it rests on, and keeps them current. The
 * constructor only stores the frame count and has the saved settings loaded; the labels and
 * listeners come with the first show event. After that, a change of camera, format or frame size,
 * or a new frame count, ends in refresh(), which rewrites both lines from the current values.
 */
#include "planning/exposure/ui/storage_summary.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/exposure/core/storage_size_text.h"
#include "planning/exposure/storage_estimate.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

constexpr double kBoxRadius = 12;

}  // namespace

StorageSummary::StorageSummary(int frames, QWidget* parent) : QWidget(parent), frames_(frames) {
  setObjectName(QStringLiteral("storageSummary"));
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
}

void StorageSummary::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set before build() runs, so a show event arriving meanwhile cannot add a second layout or a
    // second set of listeners.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

// Before the first show the labels are still null, so the count is only stored; build() ends with
// a refresh that picks it up.
void StorageSummary::setFrameCount(int frames) {
  frames_ = frames;
  if (built_) refresh();
}

void StorageSummary::build() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 8, 10);
  row->setSpacing(6);
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  total_ = new QLabel(this);
  total_->setObjectName(QStringLiteral("storageSummaryTotal"));
  total_->setFont(theme.font(1.0, 600));
  basis_ = new QLabel(this);
  basis_->setObjectName(QStringLiteral("storageSummaryBasis"));
  basis_->setWordWrap(true);
  basis_->setFont(theme.font(0.72));
  QPalette dim = basis_->palette();
  dim.setColor(QPalette::WindowText, theme.colors().dimText);
  basis_->setPalette(dim);
  column->addWidget(total_);
  column->addWidget(basis_);
  row->addLayout(column, 1);
  // Asked once, at build time: refresh() touches neither the chevron nor the cursor.
  if (cameraSettingsOpener()) {
    auto* chevron = new QLabel(this);
    chevron->setObjectName(QStringLiteral("storageSummaryChevron"));
    chevron->setPixmap(platform::ui::materialQIcon("chevron_right", theme.colors().dimText, 18).pixmap(18, 18));
    row->addWidget(chevron, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
  }
  // The callbacks capture `this`, so their handles are kept in a member of the card instead of
  // ending with build().
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &common::selectedCameraNotifier(), &common::exposureSettings().captureFormat,
           &common::exposureSettings().perShotMb}) {
    listeners_.push_back(source->addListener([this] { refresh(); }));
  }
  refresh();
}

// Needs the labels, so it may run only once build() has made them. The frame size is read once and
// used in both lines, so they cannot disagree: 300 frames at a size of 25 pass 7500 to
// formatStorage() and 25 to formatFrameSize().
void StorageSummary::refresh() {
  const l10n::cards::Messages t(*common::appLocalizationsOf(this));
  const double size = frameSizeMb();
  total_->setText(q(t.tlTotalStorage()) + QStringLiteral(" ") + q(formatStorage(frames_ * size)));
  basis_->setText(q(t.tlGearBasis(cameraSummaryText(t), captureFileFormatText(t))) + QStringLiteral(" · ") +
                  q(t.tlPerShot(formatFrameSize(size))));
}

// Empty until the first show, since the label does not exist earlier.
QString StorageSummary::totalText() const { return total_ ? total_->text() : QString(); }

QString StorageSummary::basisText() const { return basis_ ? basis_->text() : QString(); }

void StorageSummary::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(platform::ui::withAlpha(colors.border, 0.5), 1));
  painter.setBrush(Qt::NoBrush);
  // The half-pixel inset keeps the 1 wide pen inside the widget: in a box 200 wide the line is
  // centred on 0.5 and 199.5, so it covers 0 to 1 and 199 to 200 and is not clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kBoxRadius, kBoxRadius);
}

// Acts on release and only inside the box, so dragging off before letting go cancels the tap.
// Without an opener nothing happens.
void StorageSummary::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (const auto& open = cameraSettingsOpener()) open(this);
}

}  // namespace orvane::planning
