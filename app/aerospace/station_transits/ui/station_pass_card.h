#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "aerospace/station_transits/station_pass_card_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::aerospace {

// One pass in the pass panel's list: the eye icon and the stars in the
// quality colour (by the peak elevation), the title with the object and its
// kind of pass, and the date with the visible period; a tap runs its action.
// The focused form (a pass shown on the home map) has no frame and no tap.
class PassRow : public QWidget {
 public:
  PassRow(const StationPass& pass, std::function<void()> onTap, bool focused, QWidget* parent = nullptr);
  const StationPass& pass() const { return pass_; }
  QString titleText() const;
  QString periodText() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StationPass pass_;
  std::function<void()> onTap_;
  QLabel* title_ = nullptr;
  QLabel* period_ = nullptr;
};

// The satellite pass panel that the ephemeris page opens: the header with
// refresh and information, the span summary, five filter pills, the result
// count, the list (or its loading, unavailable or no-match state) and the
// issue footer. It rebuilds on every change of its state.
class StationPassCard : public QWidget {
 public:
  // `liveSatelliteLayerExists` tells whether the home map's live satellite
  // layer is there to show a focused pass (false when empty); `onPassTap`
  // opens a pass.
  StationPassCard(std::shared_ptr<StationPassCardState> state, std::function<bool()> liveSatelliteLayerExists = {},
                  std::function<void(const StationPass&)> onPassTap = {}, QWidget* parent = nullptr);

  StationPassCardState& state() const { return *state_; }
  void rebuild();

 private:
  std::shared_ptr<StationPassCardState> state_;
  std::function<bool()> liveSatelliteLayerExists_;
  std::function<void(const StationPass&)> onPassTap_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* inner_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::aerospace
