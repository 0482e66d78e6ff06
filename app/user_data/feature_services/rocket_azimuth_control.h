#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// What a launch page's azimuth control needs of the rocket launches: the
// launch's azimuth as shown (its override, else its own), the page's
// rebuild, whether it shows a transit map and the map's recomputation, and
// the reload of the backend's per-launch overrides. A member left empty is
// skipped.
struct RocketAzimuthHooks {
  std::function<std::optional<double>(const std::string& launchId)> launchAzimuth;
  std::function<void()> rebuild;
  std::function<bool()> showsTransitMap;
  std::function<void()> computeRocketTransitMap;
  std::function<QCoro::Task<>(std::set<std::string> launchIds, bool force)> refreshLaunchOverrides;
};

// The azimuth control of a launch page: the azimuth being edited and the
// delayed update of a value being dragged, applied to the rocket track cache.
class RocketAzimuthControl : public QObject {
 public:
  // How long a dragged value waits before the map follows it.
  static constexpr std::chrono::milliseconds kUpdateDelay{250};
  // One step of the step buttons, degrees.
  static constexpr double kStepDegrees = 10;

  RocketAzimuthControl(std::string launchId, RocketAzimuthHooks hooks, QObject* parent = nullptr);

  const std::string& launchId() const { return launchId_; }
  std::optional<double> editedAzimuth() const { return edited_; }
  std::optional<double> pendingAzimuth() const { return pending_; }
  bool updatePending() const { return timer_.isActive(); }

  // A value while it is edited: shown at once, applied (not stored) after kUpdateDelay.
  void editAzimuth(double azimuth);
  // Cancels the pending update; the edited (else the shown) azimuth plus
  // 10° per step becomes the stored override; the map follows.
  void applyRocketAzimuthStep(int step);
  // Forgets the override and reloads the launch's server overrides.
  QCoro::Task<> resetRocketAzimuth();

 private:
  void applyPending();
  void recomputeMap();
  void rebuild();

  std::string launchId_;
  RocketAzimuthHooks hooks_;
  std::optional<double> edited_;
  std::optional<double> pending_;
  QTimer timer_;
};

}  // namespace orvane::user_data
