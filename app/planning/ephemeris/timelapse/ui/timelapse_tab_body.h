#pragma once

#include <QPointer>
#include <QWidget>

#include "planning/ephemeris/timelapse/timelapse_tab.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class EphemerisTileRow;

// The Timelapse tab of the ephemeris page: its four tiles, rebuilt from the
// planning context on every change of planning time, place, timeline or of
// the tab's choices. Owns its TimelapseTab (restored from the stored choices
// when the body is made).
class TimelapseTabBody : public QWidget {
 public:
  explicit TimelapseTabBody(QWidget* parent = nullptr, TimelapseTab::InputsProvider inputs = currentTimelapseInputs);
  ~TimelapseTabBody() override;

  TimelapseTab& tab() { return *tab_; }
  EphemerisTileRow* tiles() const { return strip_; }
  void setHighlightedKey(std::optional<std::string> key);
  void setPanelLevel(double level);
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TimelapseTab* tab_;
  EphemerisTileRow* strip_;
  platform::ListenerHandle clockListener_;
  platform::ListenerHandle timelineListener_;
  platform::ListenerHandle positionsListener_;
};

}  // namespace orvane::planning
