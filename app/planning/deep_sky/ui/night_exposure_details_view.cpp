/*
 * Shows the exposure details of one object and keeps them in step with the settings. rebuild()
 * gathers the planning moment, place and night settings into inputs and hands them to the state,
 * and showState() turns the state's phase into widgets; the state's own callback leads to
 * showState() too. The chart is the one widget carried over between layouts, so it moves between
 * this view and the plan, while the rest is created anew each time.
 */
#include "planning/deep_sky/ui/night_exposure_details_view.h"

#include <QVBoxLayout>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/ephemeris_settings.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/display_zone_clock.h"
#include "planning/deep_sky/night_exposure_settings.h"
#include "planning/deep_sky/ui/night_exposure_views.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/single_exposure_dialog.h"
#include "platform/core/async.h"

namespace orvane::planning {

NightExposureDetailsView::NightExposureDetailsView(std::shared_ptr<const common::AppLocalizations> messages,
                                                   common::DeepSkyObject object, NightExposureSettings& settings,
                                                   QWidget* chart, bool compact, HorizonProfileSource horizon,
                                                   std::function<void()> onEditExposure, QWidget* parent)
    : QWidget(parent),
      messages_(std::move(messages)),
      object_(std::move(object)),
      settings_(settings),
      chart_(chart),
      compact_(compact),
      onEditExposure_(onEditExposure ? std::move(onEditExposure)
                                     : std::function<void()>([this] {
                                         platform::runDetached(openSingleExposureDialog(this, settings_));
                                       })),
      state_(std::move(horizon), displayZoneClock(), [this] { showState(); }) {
  setObjectName("nightExposureDetails");
  if (chart_) {
    chart_->setParent(this);
    // The chart is a child here but in no layout, so if visible it would lie over the loading or
    // failure line.
    chart_->hide();
  }
  // The layout must exist before rebuild(), because showState() casts layout() to this type
  // without a check.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  rebuild();
  settingsListener_ = settings_.addListener([this] { rebuild(); });
}

void NightExposureDetailsView::rebuild() {
  NightExposureInputs inputs;
  // Before start-up has set up the planning context: now, at (0, 0).
  if (common::isHomeScreenStateCreated()) {
    inputs.timeMs = common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
    inputs.latitude = common::currentLatitude();
    inputs.longitude = common::currentLongitude();
  } else {
    inputs.timeMs = base::DateTime::now().millisecondsSinceEpoch();
  }
  inputs.object = object_;
  inputs.minTargetAltitude = settings_.minTargetAltitude();
  inputs.moonTimeCounts = settings_.includeMoonlit();
  inputs.settingsRevision = common::EphemerisSettings::instance().revision();
  inputs.nightSunAltitude = common::nightSunAltitude();
  state_.update(inputs);
  // Shows the current phase at once, whether or not update() has called back.
  showState();
}

void NightExposureDetailsView::showState() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The chart outlives the plan that shows it.
  if (chart_ && chart_->parentWidget() != this) {
    // Must come before clearLayout(): a Qt widget deletes its children when it is destroyed, so a
    // chart still inside the old plan would go with it.
    chart_->setParent(this);
    chart_->hide();
  }
  common::clearLayout(column);
  switch (state_.phase()) {
    case NightExposureDetailsState::Phase::failed:
      column->addWidget(new CatalogueLoadFailedLine(*messages_));
      return;
    case NightExposureDetailsState::Phase::loading: {
      auto* padded = new QWidget;
      padded->setObjectName("nightExposureLoading");
      auto* box = new QVBoxLayout(padded);
      box->setContentsMargins(12, 12, 12, 12);
      box->addWidget(new common::ThemedText(QString::fromStdString(messages_->message("deep_sky_loading")),
                                            {.sizeFactor = 0.85,
                                             .color = [](const auto& colors) { return colors.dimText; }}));
      column->addWidget(padded);
      return;
    }
    case NightExposureDetailsState::Phase::ready: break;
  }
  // Only the ready phase gets here, as the other two return above; the dereference relies on that
  // phase having a result.
  const NightExposureResult& result = *state_.result();
  // The compact card asks for the peak altitude itself, since there is no plan below to list it.
  // The chart stays hidden in this form.
  if (compact_) {
    column->addWidget(
        new NightExposureCard({new NightExposureRecommendation(*messages_, result.recommendation, true)}));
    return;
  }
  // Undoes the explicit hide(), which would otherwise keep the chart invisible after the plan's
  // layout takes it.
  if (chart_) chart_->show();
  column->addWidget(new NightExposurePlanView(messages_, result.spans, result.recommendation, chart_, state_.nightStartMs(), settings_,
                                     onEditExposure_));
}

}  // namespace orvane::planning
