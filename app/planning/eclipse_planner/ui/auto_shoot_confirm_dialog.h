#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "base/duration.h"
#include "common/settings/exposure_setting.h"
#include "planning/eclipse_planner/auto_shoot_switch.h"

class QCheckBox;
class QPushButton;

namespace orvane::camera {
class AstroCaptureSource;
}

namespace orvane::l10n::cards {
class Messages;
}

namespace orvane::planning {

enum class AutoShootRowTone { text, warning, error };

// A line of the Auto Shoot confirmation; one that needs acknowledgement
// keeps "Turn On" disabled until the user ticks the check.
struct AutoShootDialogRow {
  QString text;
  AutoShootRowTone tone = AutoShootRowTone::text;
  bool needsAcknowledgement = false;
};

// What a burst of a slot needs against the schedule's interval, seconds.
struct BurstInterval {
  double burstNeedSeconds = 0;
  double intervalSeconds = 0;
};

// What the confirmation tells about a plan.
struct AutoShootConfirmInputs {
  std::vector<common::ExposureSetting> plan;
  const camera::AstroCaptureSource* source = nullptr;
  double frameMegabytes = 0;  // the estimated file of one frame
  std::optional<BurstInterval> burstInterval;
  // How far off the device clock is, as the last time sync measured it.
  std::optional<base::Duration> clockOffset;
  std::vector<AutoShootDialogRow> extraRows;
};

// The confirmation's rows under its title and shot count: storage, duration,
// the camera, a stuck camera bracket, stretched bursts, tight slots (needing
// acknowledgement), a device clock off by 200 ms or more, the caller's rows
// and the checklist.
std::vector<AutoShootDialogRow> autoShootConfirmRows(const l10n::cards::Messages& texts,
                                                     const AutoShootConfirmInputs& inputs);

// "bursts need about …": the burst with one decimal, the interval whole when
// it is whole, else with one decimal.
QString intervalStretchedText(const l10n::cards::Messages& texts, const BurstInterval& burst);

// The page of the confirmation ("autoShootConfirmDialog"); answers true by
// "Turn On" and false by "Cancel".
class AutoShootConfirmDialog : public QWidget {
 public:
  // Taken in the language of the view that asks: the page is built unparented.
  struct Texts {
    QString title, shots, acknowledge, cancel, start;
  };
  static Texts textsFor(const l10n::cards::Messages& texts, int frames);

  AutoShootConfirmDialog(Texts texts, std::vector<AutoShootDialogRow> rows, QWidget* parent = nullptr);

  QPushButton* startButton() const { return start_; }
  QPushButton* cancelButton() const { return cancel_; }
  // None when no row needs acknowledgement.
  QCheckBox* acknowledgeCheck() const { return acknowledge_; }

 private:
  void followAcknowledgement();

  QPushButton* start_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QCheckBox* acknowledge_ = nullptr;
};

// Shows the confirmation for the inputs over `context`; true when the user
// turned Auto Shoot on, false when cancelled or dismissed.
QCoro::Task<bool> askAutoShootConfirmation(const QWidget* context, AutoShootConfirmInputs inputs);

// The Auto Shoot control: disarms an armed switch (false); with a connected
// capture source checks the clock, then, for a plan with frames, confirms
// and arms (true). An empty plan shows "No shots to export for this
// eclipse."; a view closed meanwhile arms nothing. The view owns (or
// outlives) the switch.
QCoro::Task<bool> armWithConfirmation(QWidget* view, AutoShootSwitch& autoShoot,
                                      AutoShootSwitch::PlanSupplier planSupplier,
                                      std::optional<BurstInterval> burstInterval = std::nullopt,
                                      std::vector<AutoShootDialogRow> extraRows = {});

}  // namespace orvane::planning
