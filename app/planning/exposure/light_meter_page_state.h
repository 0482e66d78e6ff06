#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "planning/exposure/core/exposure_solve_target.h"
#include "planning/exposure/core/light_meter_reading_log.h"
#include "platform/core/listener_handle.h"
#include "platform/core/stream.h"
#include "platform/services/share_sheet.h"

namespace orvane::planning {

// Where the light meter reaches the platform and the rest of the app. The
// defaults (defaultLightMeterServices) are the platform's sensor stream, the
// screen-wake and share services, the device clock and the planning place;
// tests swap any.
struct LightMeterServices {
  std::function<platform::Stream<double>()> ambientLightStream;
  std::function<void(bool on)> keepScreenOn;
  std::function<QCoro::Task<platform::services::ShareOutcome>(platform::services::ShareRequest)> share;
  // The device's local time.
  std::function<base::DateTime()> now;
  std::function<double()> latitude;
  std::function<double()> longitude;
  // Whether start-up has set up the planning context (the place).
  std::function<bool()> planningContextReady;
};
LightMeterServices defaultLightMeterServices();

// The preference of the user's calibration offset (EV), outside any prefix.
inline constexpr const char* kLightMeterCalibrationKey = "light_meter.calib_offset";
// A sample of the log is taken this often while recording.
inline constexpr int kLogIntervalMs = 10'000;

// Sun and Moon altitude and azimuth, degrees.
struct SkyPositions {
  double sunAltitude = 0;
  double sunAzimuth = 0;
  double moonAltitude = 0;
  double moonAzimuth = 0;
};
// The positions at a device-local instant, computed from its UTC fields
// (fractional seconds included) with a zone offset of 0.
SkyPositions skyPositionsAt(const base::DateTime& time, double latitude, double longitude);

// The light meter page's state: the sensor subscription, the smoothed reading,
// the calibration, the exposure solved from it and the reading log. While
// metering, the solved value is written to the shared exposure, so the other
// exposure tools follow the meter. Lives with its page. UI thread.
class LightMeterPageState : public QObject {
 public:
  explicit LightMeterPageState(LightMeterServices services = defaultLightMeterServices(), QObject* parent = nullptr);
  ~LightMeterPageState() override;

  std::optional<double> lastLux;
  std::optional<std::string> errorCode;
  bool meteringActive = false;
  std::vector<double> evWindow;
  bool recording = false;
  int chartCapacity = kMinimumChartCapacity;
  std::vector<LightMeterReading> readings;
  int revision = 0;
  bool waitingForLocation = false;
  double calibrationOffset = 0;  // EV
  ExposureSolveTarget solveFor = ExposureSolveTarget::shutter;
  std::optional<QString> suggestionText;
  // The message key of the out-of-range hint.
  std::optional<std::string> hintKey;

  // Runs on every change the page shows (its rebuild).
  std::function<void()> onChanged;
  // Shows a snack message (a cards message key) for a time in milliseconds.
  std::function<void(const std::string& key, int durationMs)> onNotice;

  bool hasSensorSubscription() const { return sensorSubscription_.has_value(); }
  bool recordTimerActive() const { return recordTimer_.isActive(); }

  // The latest reading with the offset (not smoothed); none without a
  // positive reading.
  std::optional<double> currentEv() const;
  // The median of the window, else currentEv().
  std::optional<double> smoothedEv() const;

  void startMetering();
  void stopMetering();
  void onLightSample(double lux);
  void onLightStreamError(std::exception_ptr error);
  // Solves the chosen value from an EV100 and the two shared others; with
  // apply, a value on its ladder goes to the shared setter.
  void solveExposure(bool apply, double ev);
  void onSolveTargetChosen(ExposureSolveTarget target);
  // Reads the stored offset ("light_meter.calib_offset"; 0 when none is stored).
  void loadCalibrationOffset();
  // Stores the offset and then uses it; an offset that is not a finite number
  // is neither stored nor used (answers false).
  bool saveCalibrationOffset(double offset);

  void startRecording();
  void stopRecording();
  void takeLogSample();
  // Shares the log as a CSV file under the share title; nothing for an empty
  // log. A failure is logged and shown as "light_meter_export_failed".
  QCoro::Task<> exportLightMeterCsv(QString shareTitle);

 private:
  void onExposureSettingsChanged();
  void changed();

  LightMeterServices services_;
  std::optional<platform::Subscription> sensorSubscription_;
  QTimer recordTimer_;
  std::vector<platform::ListenerHandle> exposureListeners_;
};

}  // namespace orvane::planning
