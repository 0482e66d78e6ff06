#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "common/l10n/app_localizations.h"
#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/night_exposure_details_state.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

class NightExposureSettings;

// One deep-sky object's exposure details for the planning night: the exposure
// plan with the target's chart (`chart`, may be null; the plan takes it), or
// in compact form a card with the recommendation. While the minute-precise
// night is worked out it says the catalogue is loading; a failure says it
// could not be loaded. Rebuilds when the settings notify. The plan's single
// exposure opens `onEditExposure`, by default the single-exposure dialog.
class NightExposureDetailsView : public QWidget {
 public:
  NightExposureDetailsView(std::shared_ptr<const common::AppLocalizations> messages, common::DeepSkyObject object, NightExposureSettings& settings, QWidget* chart,
                           bool compact, HorizonProfileSource horizon, std::function<void()> onEditExposure,
                           QWidget* parent = nullptr);

  const NightExposureDetailsState& state() const { return state_; }

  // Reads the planning moment and place and the night settings again.
  void rebuild();

 private:
  void showState();

  std::shared_ptr<const common::AppLocalizations> messages_;
  common::DeepSkyObject object_;
  NightExposureSettings& settings_;
  QWidget* chart_;
  bool compact_;
  std::function<void()> onEditExposure_;
  NightExposureDetailsState state_;
  platform::ListenerHandle settingsListener_;
};

}  // namespace orvane::planning
