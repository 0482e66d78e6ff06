#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/aircraft/core/airplane_capture_mode.h"
#include "base/date_time.h"
#include "camera/astro_capture/astro_capture_source.h"

namespace orvane::aerospace {

// The panels of the transit shoot page. They hold no settings: what they show
// comes from the page, every change goes back through the page's actions, and
// the page builds them afresh whenever what they show changes.

// The camera and the clock, and while a source is connected the auto-shoot
// section, the scan text and the bracket warning; highlighted while auto
// shoot is on and the page is armed or rehearsing.
struct TransitSetupCardParams {
  std::shared_ptr<camera::AstroCaptureSource> source;
  bool autoShoot = false;
  bool armedOrRehearsing = false;
  AirplaneCaptureMode captureMode = AirplaneCaptureMode::burst;
  std::optional<QString> scanText;
  std::function<base::DateTime()> clock;
  QWidget* autoShootSection = nullptr;  // owned by the card once given
};
class TransitSetupCard : public QWidget {
 public:
  explicit TransitSetupCard(TransitSetupCardParams params, QWidget* parent = nullptr);
  bool highlighted() const { return highlighted_; }

 private:
  bool highlighted_ = false;
};

// The three shoot controls side by side, sharing the width 3 : 4 : 3.
class ShootControlsRow : public QWidget {
 public:
  ShootControlsRow(QWidget* focal, QWidget* mode, QWidget* margin, QWidget* parent = nullptr);
};

// The capture-mode button: for the SharpCap bridge its capture format (none
// is offered in this build, so the button is disabled), otherwise burst or
// video, chosen from a sheet (video only when the source can record it).
struct CaptureModeSelectorParams {
  AirplaneCaptureMode captureMode = AirplaneCaptureMode::burst;
  bool canRecordVideo = false;
  std::shared_ptr<camera::AstroCaptureSource> source;
  std::function<void(AirplaneCaptureMode)> onChange;
  std::function<void()> onRebuild;
};
QWidget* buildCaptureModeSelector(CaptureModeSelectorParams params, QWidget* parent);

// What the capture will be, under "Before you shoot": nothing without a
// connected source, else the window and crossing texts and the cautions.
struct CaptureSummaryParams {
  std::shared_ptr<camera::AstroCaptureSource> source;
  bool autoShoot = false;
  bool armedOrRehearsing = false;
  AirplaneCaptureMode captureMode = AirplaneCaptureMode::burst;
  int captureSeconds = 1;
  QString windowText;
  QString crossingText;
  std::optional<QString> sourceNote;
};
class CaptureSummaryPanel : public QWidget {
 public:
  explicit CaptureSummaryPanel(CaptureSummaryParams params, QWidget* parent = nullptr);
  // The texts of the caution notices, in order.
  const std::vector<QString>& cautions() const { return cautions_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<QString> cautions_;
};

}  // namespace orvane::aerospace
