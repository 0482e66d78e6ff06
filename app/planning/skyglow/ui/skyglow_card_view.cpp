/*
 * Connects a SkyglowCardState to the dome card. Changes of the brightness, the clock, the issues
 * and the state itself schedule queuedRebuild_, which leads to rebuild(), where the state is put
 * into a fresh SkyglowDomeCardState. A change of place goes to onObserverMoved instead. The card
 * is created, and the first load started, by the first showEvent.
 */
#include "planning/skyglow/ui/skyglow_card_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "planning/skyglow/night_light_source.h"
#include "planning/skyglow/ui/skyglow_dome_card.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/async.h"

namespace orvane::planning {

SkyglowCardView::SkyglowCardView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("skyglowCardView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The state is shared and may outlive the view, so its callbacks hold a QPointer, which becomes
  // null when the view is destroyed; a message asked for after that gives the bare key.
  QPointer<SkyglowCardView> self(this);
  state_->rebuild = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  state_->messages = [self](std::string_view key) {
    return self ? common::viewMessage(self, key).toStdString() : std::string(key);
  };
  common::PlanningContext& context = common::PlanningContext::instance();
  placeListener_ = context.place().addListener([this] { onObserverMoved(state_); });
  brightnessListener_ =
      SkyglowLayerState::instance().brightness.addListener([this] { queuedRebuild_.schedule(); });
  clockListener_ = context.clock().addListener([this] { queuedRebuild_.schedule(); });
  issuesListener_ = state_->issues.addListener([this] { queuedRebuild_.schedule(); });
}

void SkyglowCardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time the view is hidden and shown; only the first builds the card
  // and loads.
  if (started_) return;
  started_ = true;
  // Built once shown, when the view has its place under the window that
  // holds the messages.
  const std::weak_ptr<SkyglowCardState> weak = state_;
  // The refresh callback holds the state weakly, so the card does not keep it alive.
  card_ = new SkyglowDomeCard([weak] { platform::runDetached(refreshSkyglowCard(weak)); }, this,
                              [this](bool showDome) {
                                state_->showDome = showDome;
                                queuedRebuild_.schedule();
                              });
  layout()->addWidget(card_);
  rebuild();
  platform::runDetached(loadSkyglowCard(state_));
}

void SkyglowCardView::rebuild() {
  // The listeners are set up in the constructor and can ask for a rebuild before there is a card.
  // Nothing is lost by returning, since showEvent rebuilds from the current state.
  if (!card_) return;
  const SkyglowCardState& state = *state_;
  const std::optional<common::GeoPoint> place = skyglowCardPlace();
  SkyglowDomeCardState shown{
      .dome = state.dome,
      .sampling = state.loading,
      .refreshing = state.refreshing,
      .latitude = place ? std::optional<double>(place->latitude) : std::nullopt,
      .skyglowLevel = skyglowLevel(SkyglowLayerState::instance().brightness.value()),
      .showDome = state.showDome,
      .longitude = place ? std::optional<double>(place->longitude) : std::nullopt,
      .time = common::PlanningContext::instance().currentPlanningTime(),
      .noPlace = !place,
  };
  // keptAnswerAt dates the dome still on display, so it is passed only when there is one.
  if (state.failure) {
    shown.failure = common::SourceFailure{.source = QString::fromUtf8(kNightLightSource),
                                          .reason = common::fetchOutcomeText(this, *state.failure),
                                          .keptAnswerAt = state.dome ? state.loadedAt : std::nullopt};
  }
  card_->setState(std::move(shown));
}

}  // namespace orvane::planning
