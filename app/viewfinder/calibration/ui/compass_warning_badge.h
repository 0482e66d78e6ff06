#pragma once

#include <QAbstractButton>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

// The viewfinder's compass warning: a small round badge with an exclamation
// mark, shown while the attitude's heading accuracy is worse than
// kCompassWarningAccuracyDeg; a tap opens the compass interference dialog.
class CompassWarningBadge : public QAbstractButton {
 public:
  // Beyond this heading uncertainty (degrees) the badge warns.
  static constexpr double kCompassWarningAccuracyDeg = 15;
  static constexpr int kSize = 30;

  explicit CompassWarningBadge(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void followAttitude();

  platform::ListenerHandle attitudeListening_;
};

}  // namespace orvane::viewfinder
