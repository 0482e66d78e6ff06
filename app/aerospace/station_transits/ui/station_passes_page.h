#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>
#include <memory>
#include <optional>

#include "aerospace/station_transits/station_pass_list_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::aerospace {

class StationPassCard;

// The station passes page: the header with refresh and information, the
// window summary, the satellites, days, height, time-of-day and magnitude
// pills, the result count, the pass cards (or the loading, unavailable or
// no-match state) and the status row. Made while the home map shows a pass it
// sent there, it shows only that pass. Rebuilds on every change of its state.
class StationPassesPage : public QWidget {
 public:
  // The state is started (none: a new one made with the page's messages) once
  // the page has a parent or is first shown.
  explicit StationPassesPage(std::shared_ptr<StationPassListState> state = nullptr, QWidget* parent = nullptr);
  ~StationPassesPage() override;

  // Before it starts: whether the page stands beside the home map (by
  // default as stationPassesMapHosted).
  void setMapHosted(bool hosted) { mapHosted_ = hosted; }
  // Present once started.
  StationPassListState& state() const { return *state_; }
  void rebuild();

  // The controls' operations.
  void chooseSatellitesForPasses();
  void chooseDays();
  void chooseMagnitude();
  void chooseAltitudeBands();
  void chooseTimesOfDay();
  // A tap on a pass: the planning time moves to its visible start and, when
  // the home map hosts the page, the pass is shown there.
  void showPassOnHomeMap(const StationPass& pass);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ensureStarted();

  std::shared_ptr<StationPassListState> state_;
  bool started_ = false;
  std::optional<bool> mapHosted_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  platform::ListenerHandle listener_, tickListener_;
  // The pass cards shown; their expanded flags outlive a rebuild of the list.
  std::vector<QPointer<StationPassCard>> cards_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// The state of a new page, its issue texts in the messages above `context`
// (looked up when needed).
std::shared_ptr<StationPassListState> makeStationPassListState(const QWidget* context);

}  // namespace orvane::aerospace
