#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/core/listener_handle.h"
#include "weather/cloud_profile/cloud_profile_state.h"

class QVBoxLayout;

namespace orvane::weather {

class CloudProfileChart;
class CloudProfileTimeSection;
class ChartIconButton;

// The cloud profile on a black page of its own: the title bar with the
// back button, the profile controls, the interactive chart over the rest
// of the height (or the spinner, or why there is none) and, for the time
// subjects, the 24-hour slider. It follows the profile's revision, the
// planning clock and the planning place while open; the chart's placements
// survive its rebuilds. Should the card that holds the profile go first, the
// page stops following it and leaves the navigator.
class CloudProfileFullscreenPage : public QWidget {
 public:
  // `owner` is the in-page card that holds the state and outlives the page
  // in the navigator's stack.
  CloudProfileFullscreenPage(CloudProfileState& state, QWidget* owner);
  ~CloudProfileFullscreenPage() override;

  CloudProfileChart* chart() const { return chart_; }
  ChartIconButton* backButton() const { return back_; }
  CloudProfileTimeSection* timeSection() const { return timeSection_; }

 private:
  void rebuild();
  void onChanged();
  void onOwnerGone();

  CloudProfileState& state_;
  QPointer<QWidget> owner_;
  QVBoxLayout* body_ = nullptr;
  QWidget* content_ = nullptr;
  QWidget* controlsHost_ = nullptr;
  QWidget* chartHost_ = nullptr;
  QWidget* sliderHost_ = nullptr;
  ChartIconButton* back_ = nullptr;
  CloudProfileChart* chart_ = nullptr;
  CloudProfileTimeSection* timeSection_ = nullptr;
  platform::ListenerHandle revisionListener_, stateListener_, clockListener_, placeListener_;
};

}  // namespace orvane::weather
