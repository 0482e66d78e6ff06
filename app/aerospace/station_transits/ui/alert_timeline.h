#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/station_transits/core/alert_timeline_layout.h"
#include "aerospace/station_transits/transit_capture_engine.h"
#include "base/duration.h"
#include "platform/core/listener_handle.h"

class QAbstractButton;

namespace orvane::aerospace {

// What the shoot page hands the alert timeline.
struct AlertTimelineParams {
  base::Duration readyLead = base::Duration::seconds(120);
  base::Duration warmupLead = base::Duration::seconds(30);
  base::Duration captureDuration = base::Duration::seconds(1);
  TransitAlertMarker selectedMarker = TransitAlertMarker::press;
  bool editable = true;  // neither armed nor rehearsing
  std::function<void(TransitAlertMarker)> onMarker;
  std::shared_ptr<TransitCaptureEngine> engine;  // whose progress the pointer shows
  // Given only while editable: the new ready and warm-up leads.
  std::function<void(base::Duration readyLead, base::Duration warmupLead)> onLeads;
};

// The strip of a transit's alerts: chips for the ready, warm-up and press
// markers over the span from the ready marker to the end of the capture, the
// lead picker of an opened chip, and a pointer that follows the engine.
// Rebuilt every second while an engine is given.
class AlertTimeline : public QWidget {
 public:
  explicit AlertTimeline(AlertTimelineParams params, QWidget* parent = nullptr);
  ~AlertTimeline() override;

  const AlertTimelineParams& params() const { return params_; }
  std::optional<TransitAlertMarker> openMarker() const { return openMarker_; }
  QAbstractButton* chip(TransitAlertMarker marker) const;
  // The pointer's left edge, none while it is hidden.
  std::optional<double> pointerLeft() const;
  QWidget* leadPicker() const { return picker_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void scheduleTick();
  void placeChips();
  void tapChip(TransitAlertMarker marker);
  void closePicker();

  AlertTimelineParams params_;
  AlertTimelineSpan span_;
  std::optional<TransitAlertMarker> openMarker_;
  std::array<QAbstractButton*, 3> chips_{};
  QWidget* chipRow_ = nullptr;
  QWidget* pickerRow_ = nullptr;
  QWidget* picker_ = nullptr;
  QWidget* strip_ = nullptr;
  QWidget* pointerRow_ = nullptr;
  std::optional<platform::ListenerHandle> ticker_;
};

}  // namespace orvane::aerospace
