#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "camera/core/camera_brand.h"
#include "common/settings/exposure_settings.h"
#include "planning/exposure/timelapse/adaptive_jpeg_pretest.h"
#include "planning/exposure/timelapse/camera_exposure_readiness.h"
#include "planning/exposure/timelapse/jpeg_pretest_result.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

using common::TimelapseExposurePriority;

// The priorities in member order: the order of lists and of joined labels.
inline constexpr std::array<TimelapseExposurePriority, 8> kTimelapseExposurePriorities{
    TimelapseExposurePriority::skyAndClouds,     TimelapseExposurePriority::foregroundDetail,
    TimelapseExposurePriority::silhouette,       TimelapseExposurePriority::cityLights,
    TimelapseExposurePriority::sun,              TimelapseExposurePriority::moon,
    TimelapseExposurePriority::starsAndMilkyWay, TimelapseExposurePriority::snowAndReflections,
};

enum class TimelapseSubject { dayToNight, nightToDay, moonrise, moonset };

// Why the sheet cannot take its test shot yet, in the order they are checked.
enum class PreparationBlocker { readingCamera, probeFailed, manualExposure, manualFocus, jpegUnavailable, unsupportedBrand };

// Sony, Canon and Nikon bodies have verified photo-feedback paths; nothing
// else (no brand: SharpCap, astronomy cameras) does.
bool isAdaptiveBrandSupported(std::optional<camera::CameraBrand> brand);

// The first blocker that applies: reading, a failed read (or nothing read),
// an unsupported brand, no current exposure or exposure not manual, focus not
// manual; none when matched JPEGs come back, else jpegUnavailable.
std::optional<PreparationBlocker> findPreparationBlocker(bool readingCamera, bool readFailed,
                                                         const std::optional<CameraExposureReadiness>& readiness,
                                                         std::optional<camera::CameraBrand> brand);

// What the sheet's opener hands it: the camera and its two operations.
// An absent operation means the camera cannot do it (no camera connected:
// no read operation).
struct AdaptiveTimelapseCamera {
  std::optional<camera::CameraBrand> brand;
  std::string brandName;
  int intervalSeconds = 0;
  std::function<QCoro::Task<CameraExposureReadiness>()> readReadiness;
  // The pretest, runAdaptiveJpegPretest bound to the camera.
  std::function<QCoro::Task<JpegPretestResult>(AdaptiveJpegPretest)> takePretest;
};

// The one wide button of the bottom bar.
enum class PanelButton { takingTestShot, testShotAndCheck, retakeAndCheck, checkCameraAgain, pretestUnavailable };
// What the button does when pressed; none disables it.
enum class PanelButtonAction { none, runPretest, readCameraAgain };

// The state of the auto exposure timelapse sheet. It lives while the sheet
// is open; results of reads and pretests that finish after close() are
// dropped. Subject and priorities are the sheet's own.
class AdaptiveTimelapsePanelState : public std::enable_shared_from_this<AdaptiveTimelapsePanelState> {
 public:
  explicit AdaptiveTimelapsePanelState(AdaptiveTimelapseCamera camera);

  const AdaptiveTimelapseCamera& camera() const { return camera_; }
  bool readingCamera() const { return reading_; }
  const std::optional<CameraExposureReadiness>& readiness() const { return readiness_; }
  const std::optional<std::string>& readError() const { return readError_; }
  TimelapseSubject subject() const { return subject_; }
  const std::set<TimelapseExposurePriority>& priorities() const { return priorities_; }
  bool pretestRunning() const { return pretestRunning_; }
  const std::optional<JpegPretestResult>& pretestResult() const { return pretestResult_; }
  bool detailsShown() const { return detailsShown_; }
  bool rangesEditorOpen() const { return rangesEditorOpen_; }
  std::int64_t changeCounter() const { return changeCounter_; }
  bool shown() const { return shown_; }

  std::optional<PreparationBlocker> blocker() const;
  PanelButton button() const;
  PanelButtonAction buttonAction() const;

  // Reads the camera's readiness; with `confirm`, tells the user once it
  // matches ("Settings already match the camera").
  QCoro::Task<> readCameraReadiness(bool confirm);
  // Takes one matched test shot and meters it, unless one is running.
  QCoro::Task<> runJpegPretest();
  void setSubject(TimelapseSubject subject);
  // Takes the set the priorities sheet returned; an equal set changes nothing.
  void setPriorities(std::set<TimelapseExposurePriority> priorities);
  void toggleDetails();
  void toggleRangesEditor();
  // The sheet went away: later results are dropped.
  void close();

  platform::ListenerHandle addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
  // Called when a confirmed read has finished ("Settings already match the
  // camera").
  std::function<void()> onReadConfirmed;
  // Called after a pretest result has been shown.
  std::function<void()> onResultShown;

 private:
  void changed() { listeners_.notify(); }
  // A change of subject or priorities: the pretest no longer applies.
  void discardPretest();

  AdaptiveTimelapseCamera camera_;
  bool reading_ = true;
  std::optional<CameraExposureReadiness> readiness_;
  std::optional<std::string> readError_;
  TimelapseSubject subject_ = TimelapseSubject::dayToNight;
  std::set<TimelapseExposurePriority> priorities_{TimelapseExposurePriority::skyAndClouds};
  bool pretestRunning_ = false;
  std::optional<JpegPretestResult> pretestResult_;
  bool detailsShown_ = false;
  bool rangesEditorOpen_ = false;
  std::int64_t changeCounter_ = 0;
  bool shown_ = true;
  platform::ListenerList<> listeners_;
};

}  // namespace orvane::planning
