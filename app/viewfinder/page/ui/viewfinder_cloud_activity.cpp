/*
 * Reports the loading of the page's cloud data to the background work centre. A hidden widget
 * gathers the page state, the overlay preferences, the weather load state and the opener's active
 * flag. A change in any of them leads to the same refresh, which works out afresh whether the
 * activity applies and passes it on with its texts and status.
 */
#include "viewfinder/page/ui/viewfinder_cloud_activity.h"

#include <QPointer>
#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/state/background_activity.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/overlays/cloud_layer_activity_reporter.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/sky/sky_weather_service.h"

namespace orvane::viewfinder {
namespace {

CloudLayerStatus statusOf(SkyWeatherLoadState state) {
  switch (state) {
    case SkyWeatherLoadState::ready:
      return CloudLayerStatus::ready;
    case SkyWeatherLoadState::empty:
      return CloudLayerStatus::empty;
    case SkyWeatherLoadState::failed:
      return CloudLayerStatus::failed;
    case SkyWeatherLoadState::loading:
      break;
  }
  // Loading leaves the switch to end here, which also gives a result for a value outside the enum.
  return CloudLayerStatus::loading;
}

// Follows the page (after each of its rebuilds), the sky weather's load
// state and the overlay preferences. An invisible view of the page's, so
// that it goes with the page.
class CloudDataActivity : public QWidget {
 public:
  explicit CloudDataActivity(ViewfinderPage& page)
      : page_(&page),
        reporter_(common::BackgroundWorkCentre::instance(), common::makeBackgroundWorkScope("vr-clouds").prefix) {
    setObjectName(QStringLiteral("viewfinderCloudActivity"));
    const auto changed = [this] { refresh(); };
    loadListening_ = skyWeatherService().loadState().addListener(changed);
    preferencesListening_ = OverlayPreferences::instance().addListener(changed);
  }

  void refresh() {
    // The texts need a localization scope above the page; until there is one, nothing is reported.
    if (!page_ || common::LocalizationScope::nearest(page_) == nullptr) return;
    const ViewfinderPageState& state = page_->state();
    // The opener's notifier can change with the page's parameters, so the listener is moved when
    // the pointer differs. A null one leaves an empty handle.
    if (state.params.activeNotifier != watchedActive_) {
      watchedActive_ = state.params.activeNotifier;
      activeListening_ =
          watchedActive_ != nullptr ? watchedActive_->addListener([this] { refresh(); }) : platform::ListenerHandle{};
    }
    // Stays true once set, so the activity does not drop out when the scene is absent again later.
    sceneShown_ = sceneShown_ || state.scene != nullptr;
    // A missing notifier and a notifier without a value both count as active; only an explicit
    // false turns the activity off.
    const bool pageActive = watchedActive_ == nullptr || watchedActive_->value().value_or(true);
    // The scene matters only for the synthetic background: there the activity waits for the first
    // scene, while over a picture it can start at once.
    const bool active = !state.skyOnly() && (state.background != ViewfinderBackground::synthetic || sceneShown_) &&
                        pageActive && OverlayPreferences::instance().cloudModel != CloudOverlayModel::off;
    const l10n::viviz::Messages messages(*common::appMessagesOf(page_));
    reporter_.update(active,
                     {.loading = messages.vrCloudLoading(),
                      .ready = messages.vrCloudReady(),
                      .empty = messages.vrCloudEmpty(),
                      .failed = messages.vrCloudFailed(),
                      .denied = messages.vrCloudDenied()},
                     statusOf(skyWeatherService().loadState().value()));
  }

 private:
  QPointer<ViewfinderPage> page_;
  CloudLayerActivityReporter reporter_;
  platform::ValueNotifier<std::optional<bool>>* watchedActive_ = nullptr;
  bool sceneShown_ = false;
  platform::ListenerHandle loadListening_;
  platform::ListenerHandle preferencesListening_;
  platform::ListenerHandle activeListening_;
};

}  // namespace

void installCloudDataActivity(ViewfinderPage& page) {
  auto* activity = new CloudDataActivity(page);
  page.addOverlay(activity, [activity] { activity->refresh(); });
  // The widget draws nothing and stays hidden; the callback given to the page keeps it up to date.
  activity->hide();
}

}  // namespace orvane::viewfinder
