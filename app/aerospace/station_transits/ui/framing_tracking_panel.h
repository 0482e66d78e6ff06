#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "aerospace/station_transits/core/alert_timeline_layout.h"
#include "aerospace/station_transits/core/framing_offset.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;

namespace orvane::aerospace {

// The framing preview of a transit (the frame as the camera will see it):
// prediction, focal length (mm), reference instant, now and tracking flag.
// Filled by the host of the framing previews; while empty the panel shows
// the offset square.
using TransitFramingPreviewBuilder = std::function<QWidget*(const StationTransitPrediction& prediction, double focalMm,
                                                            const base::DateTime& reference,
                                                            const base::DateTime& now, bool tracking)>;
TransitFramingPreviewBuilder& framingPreviewHook();

// What the shoot page hands the framing and tracking panel.
struct FramingTrackingParams {
  StationTransitPrediction prediction;
  bool trackingMount = false;
  std::function<void(bool)> onTrackingMount;
  double focalMm = 600;
  std::function<void(double)> setShootFocalLength;
  base::Duration readyLead = base::Duration::seconds(120);
  base::Duration warmupLead = base::Duration::seconds(30);
  TransitAlertMarker selectedMarker = TransitAlertMarker::press;
  bool armedOrRehearsing = false;
  std::function<base::DateTime()> clock;
};

// The frame as an 84 × 84 square with a plus at its centre and the target's
// dot at the offset (clamped to the edges), in the caution colour when off
// the frame.
class FramingOffsetSquare : public QWidget {
 public:
  explicit FramingOffsetSquare(FramingOffset offset, QWidget* parent = nullptr);
  void setOffset(FramingOffset offset);
  // The dot's centre in the square's coordinates.
  QPointF dotCentre() const;
  QSize sizeHint() const override { return QSize(84, 84); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FramingOffset offset_;
};

// Where the Sun or Moon stands in a 36 × 24 mm frame at the moment that
// matters (the selected marker before the ready marker, else now) and a
// warning when it would start outside the frame; with a tracking mount the
// target stays centred. Refreshed every second while shown.
class FramingTrackingPanel : public QWidget {
 public:
  explicit FramingTrackingPanel(FramingTrackingParams params, QWidget* parent = nullptr);
  ~FramingTrackingPanel() override;

  // The offset shown now.
  FramingOffset offset() const { return offset_; }
  bool warningShown() const;
  // The focal chips' buttons (only under a framing preview).
  std::vector<QAbstractButton*> focalChips() const { return chips_; }
  FramingOffsetSquare* offsetSquare() const { return square_; }
  QWidget* trackingSwitch() const { return switch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void scheduleTick();

  FramingTrackingParams params_;
  FramingOffset offset_;
  FramingOffsetSquare* square_ = nullptr;
  std::vector<QAbstractButton*> chips_;
  QWidget* warning_ = nullptr;
  QWidget* switch_ = nullptr;
  std::optional<platform::ListenerHandle> ticker_;
};

}  // namespace orvane::aerospace
