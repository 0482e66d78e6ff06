/*
 * Shows what the camera is doing by reading cameraActivityPort again on each refresh(). A refresh
 * comes from the port's notification or from a one-second timer, which runs just while a shutter
 * is held, because that text changes with time alone. A held shutter takes precedence over an
 * interval run; with neither, the chip hides.
 */
#include "map/overlays/map_chrome/ui/camera_activity_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "map/overlays/map_chrome/core/map_chrome_rules.h"
#include "map/overlays/map_chrome/ports.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

// Phases outside these three, idle among them, do not show the chip.
bool runShows(IntervalShootPhase phase) {
  return phase == IntervalShootPhase::waiting || phase == IntervalShootPhase::firing ||
         phase == IntervalShootPhase::gap;
}

QString css(QColor colour) { return colour.name(QColor::HexArgb); }

}  // namespace

CameraActivityChip::CameraActivityChip(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), label_(new QLabel(this)), value_(new QLabel(this)),
      timer_(new QTimer(this)) {
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 10, 6);
  row->setSpacing(0);
  row->addWidget(icon_);
  row->addSpacing(6);
  row->addWidget(label_);
  row->addSpacing(8);
  row->addWidget(value_);
  const auto& palette = common::settings::currentPalette();
  const QColor bad = common::settings::toQColor(palette.statusBad);
  // A font set in pixels has a point size of -1 and gets the fixed size 10. Otherwise the text is
  // 72 % of the font's pixel size: 20 px gives 14.4, so 14 px text and an 18 px icon.
  const double size = font().pointSizeF() > 0 ? QFontInfo(font()).pixelSize() * 0.72 : 10;
  icon_->setPixmap(platform::ui::materialIconPixmap("photo_camera", bad, int(size + 4), devicePixelRatioF()));
  QFont labelFont = font();
  labelFont.setPixelSize(int(size));
  label_->setFont(labelFont);
  label_->setStyleSheet("color:" + css(common::settings::toQColor(palette.text)));
  QFont valueFont = labelFont;
  valueFont.setWeight(QFont::Bold);
  value_->setFont(valueFont);
  value_->setStyleSheet("color:" + css(bad));
  timer_->setInterval(1000);
  connect(timer_, &QTimer::timeout, this, [this] { refresh(); });
  // The port is asked for its listener once, here, so it has to be filled before the chip is
  // built.
  if (const auto& listen = cameraActivityPort.get().listen) cameraListener_ = listen([this] { refresh(); });
  refresh();
}

// The listener captures this, so it must be gone before the chip is.
CameraActivityChip::~CameraActivityChip() {
  timer_->stop();
  cameraListener_.remove();
}

QString CameraActivityChip::labelText() const { return label_->text(); }
QString CameraActivityChip::valueText() const { return value_->text(); }
bool CameraActivityChip::ticking() const { return timer_->isActive(); }

void CameraActivityChip::refresh() {
  const auto& port = cameraActivityPort.get();
  // Empty port functions read as no held shutter and an idle run, which hides the chip.
  const auto held = port.heldShutterSince ? port.heldShutterSince() : std::nullopt;
  const IntervalShootPhase phase = port.intervalPhase ? port.intervalPhase() : IntervalShootPhase::idle;
  if (held) {
    // Starting an active timer would restart its second, so frequent notifications could keep
    // putting off the tick.
    if (!timer_->isActive()) timer_->start();
  } else {
    timer_->stop();
  }
  if (held) {
    // The cast drops fractions: 61.9 s shows as "1:01". If the system clock is set back behind the
    // start, the span is negative and shows as "0:00".
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - *held).count();
    label_->setText(common::viewMessage(this, "ridizu_shutter_held"));
    value_->setText(QString::fromStdString(heldShutterText(seconds)));
  } else if (runShows(phase)) {
    const int planned = port.shotsPlanned ? port.shotsPlanned() : 0;
    label_->setText(common::viewMessage(this, "ridizu_interval_title"));
    value_->setText(QString::fromStdString(
        intervalShotsText(port.shotsTaken ? port.shotsTaken() : 0, planned >= 1 ? std::optional(planned) : std::nullopt)));
  }
  setVisible(held.has_value() || runShows(phase));
}

void CameraActivityChip::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing outside the chip cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (const auto& open = cameraActivityPort.get().openCameraRemote) open(this);
}

void CameraActivityChip::paintEvent(QPaintEvent*) {
  const auto& palette = common::settings::currentPalette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(common::settings::toQColor(palette.border), 1));
  p.setBrush(common::settings::toQColor(palette.surface));
  // The half-pixel inset keeps the 1 px border inside the widget: at a width of 100 the path runs
  // from 0.5 to 99.5 and the pen covers 0 to 100.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

}  // namespace orvane::map
