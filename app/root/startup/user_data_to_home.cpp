#include "root/startup/user_data_to_home.h"

#include <QPointer>

#include "home/page/ports.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_overlay.h"

namespace orvane::root {

void connectUserDataToHome() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildRecordingOverlay = [](QWidget* host) -> std::function<void()> {
    QPointer<user_data::RecordingOverlay> overlay(
        new user_data::RecordingOverlay(user_data::trackRecorder(), {}, host));
    return [overlay] {
      if (overlay) overlay->raiseViews();
    };
  };
  home::homePageViewsPort.fill(std::move(views));
}

}  // namespace orvane::root
