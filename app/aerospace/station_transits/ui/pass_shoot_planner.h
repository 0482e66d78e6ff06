#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aerospace/station_transits/core/station_pass.h"
#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "aerospace/station_transits/ui/shoot_confirmation_sheet.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::aerospace {

// The page on which one visible pass is planned as a trail and, with auto
// shoot on, an armed alert and a connected camera, shot frame by frame: the
// exposure guidance, the camera and auto-shoot settings, the pass alert, the
// pass, the plan, the checklist. Closing it leaves an armed alert and a
// running capture going.
class PassShootPlanner : public QWidget {
 public:
  // Asks the user to confirm auto shoot (the confirmation sheet unless a test
  // answers).
  using Confirm = std::function<QCoro::Task<bool>(const QWidget* context, QString cancel, QString headline,
                                                  std::vector<ShootConfirmationLine> lines, QString confirm,
                                                  QString title)>;

  // `title`: the pass card's title, used for the alert's notification. Made
  // under its navigator (the texts and theme come from there).
  PassShootPlanner(StationPass pass, std::string title, QWidget* parent = nullptr);
  ~PassShootPlanner() override;

  const PassShootPlannerState& state() const { return state_; }
  PassShootKey key() const { return passShootKeyOf(pass_); }
  void setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

  // The actions of the page (its buttons run them).
  QCoro::Task<> togglePassAlert();
  QCoro::Task<> togglePassAutoShoot(bool currentlyOn);
  void syncPassShootRun();
  void chooseShutter(std::optional<int> seconds);
  void chooseLeadTime(int seconds);
  void togglePanel();
  void togglePreview();

  void rebuild();

 private:
  QCoro::Task<> reconfirmForCamera(std::shared_ptr<camera::AstroCaptureSource> source);
  QCoro::Task<bool> confirmPassAutoShoot(std::shared_ptr<camera::AstroCaptureSource> source,
                                         StationPassShotPlan plan);
  QWidget* buildBody(QWidget* parent);
  QWidget* buildAutoShootSection(QWidget* parent);
  QWidget* buildCameraSettingsSection(QWidget* parent);
  QCoro::Task<> showCameraSettingsSheet();

  StationPass pass_;
  std::string title_;
  PassShootPlannerState state_;
  Confirm confirm_;
  QVBoxLayout* column_ = nullptr;
  QWidget* page_ = nullptr;
  bool reconfirming_ = false;
  std::vector<platform::ListenerHandle> listeners_;
};

// Pushes the planner of `pass` on the navigator of `context`; completes when
// it closes.
QCoro::Task<> openPassShootPlanner(const QWidget* context, StationPass pass, std::string title);

}  // namespace orvane::aerospace
