#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/aircraft/core/airplane_capture_mode.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/alert_timeline_layout.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_capture_target.h"
#include "aerospace/station_transits/transit_capture_engine.h"
#include "base/duration.h"
#include "camera/astro_capture/transit_scan_results.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}
class QHBoxLayout;

namespace orvane::aerospace {

// What the shoot page is opened with.
struct StationTransitShootRequest {
  StationTransitPrediction prediction;
  std::optional<StationTransitPrediction> otherSourcePrediction;
  TleRecord satelliteRef;  // the caller's element set, handed on unchanged
  QString headline;        // the alert notification's title
};

// The view of the transit summary at the top of the page (the transit
// detail view, not embedded, grid open, not openable, without its shoot
// button); filled at start-up by the detail view's owner. Empty: no summary.
using TransitShootSummaryBuilder =
    std::function<QWidget*(const StationTransitPrediction& prediction, const TleRecord& satelliteRef, QWidget* parent)>;
TransitShootSummaryBuilder& transitShootSummaryBuilder();

// The page from which one predicted station transit is captured: how the
// capture source is triggered (auto shoot, burst or recording), focal length
// and margin, the alert leads, mount tracking, and the armed alerts or a
// rehearsal first. The timing is the app-wide armed engine's, which outlives
// the page; the page owns its settings and its rehearsal.
class StationTransitShootPage : public QWidget {
 public:
  explicit StationTransitShootPage(StationTransitShootRequest request, QWidget* parent = nullptr);
  ~StationTransitShootPage() override;

  // The page state (initial values: burst, 30 s warm-up, focal length of the
  // lens else 600 mm, 2 s margin, no tracking, 120 s ready lead, press
  // marker, setup folded, auto shoot off).
  AirplaneCaptureMode captureMode() const { return captureMode_; }
  base::Duration warmupLead() const { return warmupLead_; }
  base::Duration readyLead() const { return readyLead_; }
  double focalMm() const { return focalMm_; }
  base::Duration margin() const { return margin_; }
  bool trackingMount() const { return trackingMount_; }
  bool autoShoot() const { return autoShoot_; }
  bool setupExpanded() const { return setupExpanded_; }
  TransitAlertMarker selectedMarker() const { return selectedMarker_; }
  const std::optional<camera::TransitScanResult>& scanResult() const { return scanResult_; }

  TransitCaptureTarget target() const;
  TransitCaptureSettings settings() const;
  // The seconds that count, the capture duration and the texts the page
  // shows (window, crossing, source note, scan).
  double crossingSeconds() const;
  base::Duration captureDuration() const;
  QString windowText() const;
  QString crossingText() const;
  std::optional<QString> sourceNote() const;
  std::optional<QString> scanText() const;

  // The armed target is this page's; a rehearsal runs.
  bool armed() const;
  bool rehearsing() const { return rehearsalEngine_ != nullptr; }
  const std::shared_ptr<TransitCaptureEngine>& rehearsalEngine() const { return rehearsalEngine_; }
  // The synchronised now, shifted by the rehearsal offset while one runs.
  base::DateTime rehearsalNow() const;

  // The controls' actions.
  void setCaptureMode(AirplaneCaptureMode mode);
  void setCaptureMargin(base::Duration margin);
  void setShootFocalLength(double focalMm);
  void setLeads(base::Duration readyLead, base::Duration warmupLead);
  void selectMarker(TransitAlertMarker marker);
  void setTrackingMount(bool on);
  void toggleSetupExpanded();
  void toggleAutoShoot();
  void toggleTransitAlerts();
  void pickCaptureMargin();
  void pickFocalLength();
  void startRehearsal();
  void stopRehearsal();

  // The body's top-level views (rebuilt on every change), for tests.
  QWidget* body() const { return body_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void syncTransitCapture();
  void rebuild();
  void rehearsalTick();
  void armAlerts();
  QWidget* buildAutoShootSection(QWidget* parent);
  std::shared_ptr<TransitCaptureEngine> shownEngine() const;
  QCoro::Task<> switchAutoShootOn();
  QCoro::Task<> askAndArm();

  StationTransitShootRequest request_;
  AirplaneCaptureMode captureMode_ = AirplaneCaptureMode::burst;
  base::Duration warmupLead_ = base::Duration::seconds(30);
  double focalMm_ = 600;
  base::Duration margin_ = base::Duration::seconds(2);
  bool trackingMount_ = false;
  std::optional<camera::TransitScanResult> scanResult_;
  base::Duration readyLead_ = base::Duration::seconds(120);
  TransitAlertMarker selectedMarker_ = TransitAlertMarker::press;
  bool setupExpanded_ = false;
  bool autoShoot_ = false;
  std::shared_ptr<TransitCaptureEngine> rehearsalEngine_;
  std::optional<std::optional<base::DateTime>> savedPlanningTime_;  // the pinned time (none: following now)
  std::optional<platform::ListenerHandle> rehearsalTimer_;
  std::optional<platform::ListenerHandle> rehearsalStopTimer_;
  std::optional<base::DateTime> lastRehearsalTime_;
  std::optional<base::Duration> rehearsalOffset_;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool built_ = false;
  common::ToolPageScaffold* scaffold_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QHBoxLayout* actions_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle armedListener_;
  platform::ListenerHandle sourceListener_;
  platform::ListenerHandle scanListener_;
  platform::ListenerHandle rehearsalListener_;
};

// Pushes the shoot page of `prediction` above `from`: the transit detail
// view's shoot button opens it so.
void openStationTransitShootPage(const QWidget* from, const StationTransitPrediction& prediction,
                                 const std::optional<StationTransitPrediction>& otherSource,
                                 const TleRecord& satelliteRef, const QString& headline);

}  // namespace orvane::aerospace
