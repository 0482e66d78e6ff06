#include "root/startup/user_data_to_map.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "map/selection/ui/tracks/ports.h"
#include "platform/core/async.h"
#include "user_data/tracks/core/place_fix.h"
#include "user_data/tracks/page/ui/recording_banner.h"
#include "user_data/tracks/recording/ui/place_fix_result.h"

namespace orvane::root {

void connectUserDataToMap() {
  map::trackListRecordingPort.fill({.recordingBanner = [](QWidget* parent) -> QWidget* {
    return new user_data::RecordingBanner(parent);
  }});
  map::trackPlaceFixPort.fill({
      .showWalkedCentre = [](QWidget* context, std::vector<user_data::KmlPoint> samples,
                             QString label) -> QCoro::Task<> {
        QPointer<QWidget> view = context;
        auto measuring = platform::runInBackground(
            [samples = std::move(samples)] { return user_data::findWalkedCentre(samples); });
        const user_data::PlaceFixResult result = co_await std::move(measuring);
        if (!view) co_return;
        user_data::showPlaceFixResult(view, result, label.toStdString());
      },
  });
}

}  // namespace orvane::root
