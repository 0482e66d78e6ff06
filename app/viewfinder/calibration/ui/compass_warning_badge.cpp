/*
 * Paints the round compass badge and ties its visibility to the device attitude. A listener
 * compares each reported heading accuracy with the threshold, and a tap opens the interference
 * dialog as a detached task.
 */
#include "viewfinder/calibration/ui/compass_warning_badge.h"

#include <QPainter>

#include "common/context/device_attitude.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/calibration/ui/compass_interference_dialog.h"

namespace orvane::viewfinder {

CompassWarningBadge::CompassWarningBadge(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("compassWarningBadge"));
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { platform::runDetached(showCompassInterferenceDialog(this)); });
  attitudeListening_ = common::DeviceAttitude::instance().addListener([this] { followAttitude(); });
  // Sets the first state from the current reading, without waiting for the next notification.
  followAttitude();
}

void CompassWarningBadge::followAttitude() {
  // The comparison is strict: 15 keeps the badge hidden, 15.1 shows it.
  setVisible(common::DeviceAttitude::instance().headingAccuracyDeg() > kCompassWarningAccuracyDeg);
}

void CompassWarningBadge::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(platform::ui::withAlpha(Qt::white, 0.85), 1.2));
  painter.setBrush(isDown() ? colors.statusCaution.darker(130) : colors.statusCaution);
  // The 1 px inset keeps the outline, which reaches 0.6 px beyond the ellipse, inside the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), "priority_high", Qt::black, 20);
}

}  // namespace orvane::viewfinder
