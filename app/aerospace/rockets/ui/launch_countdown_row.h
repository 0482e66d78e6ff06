#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/rockets/core/rocket_launch.h"
#include "base/date_time.h"
#include "common/l10n/app_localizations.h"

class QAbstractButton;
class QLabel;

namespace orvane::aerospace {

// The countdown text of a NET: "TBD", "In flight", "Launched" or "T- ...".
std::string formatLaunchCountdown(const common::AppLocalizations& messages, const std::optional<base::DateTime>& net,
                                  bool showSeconds, const base::DateTime& now = base::DateTime::now());

// One line of a launch: its NET in local time (a tap moves the planning time
// to it; a warning icon when the time is not known to the minute), then the
// countdown pill, whose tap runs `onTap`. With `showSeconds` the row shows
// seconds and refreshes every second while shown; `large` is the bigger
// form of the transit header.
class LaunchCountdownRow : public QWidget {
 public:
  LaunchCountdownRow(RocketLaunch launch, std::function<void()> onTap, bool showSeconds, bool large,
                     QWidget* parent = nullptr);
  ~LaunchCountdownRow() override;

  // A new value restarts the ticker (on: every second; off: none).
  void setShowSeconds(bool showSeconds);
  bool showSeconds() const { return showSeconds_; }
  bool large() const { return large_; }
  bool hasTicker() const { return ticker_ != nullptr; }
  // Rereads the countdown (the ticker does this every second).
  void refresh();

  // The time line (null without a NET), its warning icon (null when the time
  // is precise), the pill and its text.
  QAbstractButton* timeLine() const { return timeLine_; }
  QLabel* imprecisionIcon() const { return imprecision_; }
  QAbstractButton* pill() const { return pill_; }
  QString countdownText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  friend void restartCountdownTicker(LaunchCountdownRow& row);
  void build();

  RocketLaunch launch_;
  std::function<void()> onTap_;
  bool showSeconds_;
  bool large_;
  std::unique_ptr<QTimer> ticker_;
  QAbstractButton* timeLine_ = nullptr;
  QLabel* imprecision_ = nullptr;
  QAbstractButton* pill_ = nullptr;
  QLabel* pillText_ = nullptr;
};

// Cancels the row's ticker; with seconds shown starts a new one of 1 s whose
// ticks refresh the row while it is shown.
void restartCountdownTicker(LaunchCountdownRow& row);

}  // namespace orvane::aerospace
