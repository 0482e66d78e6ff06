/*
 * Builds the cloud profile card and keeps it in step with its state. The first show event attaches
 * the listeners and starts a load; from then on each state change reaches onStateChanged, which
 * either updates the dragged slider and chart in place or rebuilds the whole card. Controls,
 * chart, slider and full-screen page all work on the one state_ the card owns. The chart_ and
 * timeSection_ pointers are valid only until the next rebuild.
 */
#include "weather/cloud_profile/ui/cloud_profile_card.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "weather/cloud_profile/ui/cloud_profile_chart.h"
#include "weather/cloud_profile/ui/cloud_profile_controls.h"
#include "weather/cloud_profile/ui/cloud_profile_fullscreen_page.h"
#include "weather/forecast/ui/weather_model_chip.h"

namespace orvane::weather {
namespace {

// Centres the child between its own margins, so the space belongs to the box and goes away with it
// on a rebuild.
QWidget* spaced(QWidget* child, int above, int below, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, above, 0, below);
  column->addWidget(child, 0, Qt::AlignHCenter);
  return box;
}

}  // namespace

std::shared_ptr<const CloudProfileChartData> sharedChartData(const CloudProfileState& state) {
  // The chart data is worked out anew on each call and then shared as const, so a chart keeps its
  // own snapshot while the state moves on.
  std::optional<CloudProfileChartData> data = state.chartData();
  return data ? std::make_shared<const CloudProfileChartData>(std::move(*data)) : nullptr;
}

CloudProfileChartConfig profileChartConfig(const CloudProfileState& state, bool fullScreen,
                                           std::function<void()> onTap) {
  CloudProfileChartConfig config{.data = sharedChartData(state), .fullScreen = fullScreen, .onTap = std::move(onTap)};
  // The closures below hold the bare address of the state, so it has to outlive every chart given
  // this configuration.
  const CloudProfileState* s = &state;
  config.sunAltitudeAt = [s](const base::DateTime& wall) { return s->sunAltitudeAt(wall); };
  // Without a planning context the setter stays empty, and the chart then drops the time found by
  // a sunbeam drag.
  if (state.hasPlanningContext()) {
    config.setPlanningTime = [s](const base::DateTime& wall) {
      // The chart speaks in display-zone wall clocks while the app's planning time is an instant,
      // hence the conversion; `false` leaves out the haptic feedback.
      s->services().setPlanningTime(s->services().instantOfWallClock(wall), false);
    };
  }
  return config;
}

CloudProfileCard::CloudProfileCard(QWidget* parent)
    : QWidget(parent), state_(CloudProfileServices::standard(this)), sources_(ForecastCardChangeSources::app(true)) {
  setObjectName("cloudProfileCard");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
}

CloudProfileCard::CloudProfileCard(CloudProfileServices services, ForecastCardChangeSources sources, QWidget* parent)
    : QWidget(parent), state_(std::move(services)), sources_(sources) {
  setObjectName("cloudProfileCard");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
}

CloudProfileCard::~CloudProfileCard() { state_.shown = false; }

bool CloudProfileCard::event(QEvent* event) {
  // Shown, the card stands in the tree that provides its messages and formats.
  if (!started_ && event->type() == QEvent::Show) {
    started_ = true;
    // The listener comes before the load, so that the changes the load reports are already drawn.
    stateListener_ = state_.addListener([this] { onStateChanged(); });
    rebuild();
    follow();
    platform::runDetached(state_.loadCloudProfile(false));
  }
  return QWidget::event(event);
}

void CloudProfileCard::follow() {
  // A new place, model or a restored connection makes the loaded columns outdated, so these loads
  // are forced past the reuse of earlier answers. A planning time change only goes through the
  // scheduler, which reloads when it has to.
  const auto forced = [this] { platform::runDetached(state_.loadCloudProfile(true)); };
  if (sources_->connectivityRestored) connectivityListener_ = sources_->connectivityRestored->addListener(forced);
  if (sources_->place) placeListener_ = sources_->place->addListener(forced);
  if (sources_->model) modelListener_ = sources_->model->addListener(forced);
  // A new planning time moves a time subject's hour, or redraws the sunbeam.
  if (sources_->planningTime)
    clockListener_ = sources_->planningTime->addListener([this] { state_.scheduleProfileReload(); });
}

bool refreshWhileDragging(const CloudProfileState& state, CloudProfileTimeSection* timeSection,
                          CloudProfileChart* chart) {
  // A drag without a time section also returns false, so the caller's rebuild can create the
  // missing slider.
  if (!state.dragTime || !timeSection) return false;
  timeSection->refresh();
  if (chart) chart->setData(sharedChartData(state));
  return true;
}

void CloudProfileCard::onStateChanged() {
  if (!refreshWhileDragging(state_, timeSection_, chart_)) rebuild();
}

void CloudProfileCard::rebuild() {
  // State changes before the first show have no effect here; the show event does the first build.
  if (!started_) return;
  // Both pointers refer to widgets in the layout about to be cleared. They are reset first, and
  // buildCard sets them again only if it makes those widgets.
  chart_ = nullptr;
  timeSection_ = nullptr;
  common::clearLayout(layout_);
  layout_->addWidget(buildCard());
}

QWidget* CloudProfileCard::buildChartArea(QWidget* parent) {
  // The spinner replaces the chart only when the loaded profile belongs to another subject or
  // there is none. Reloading the same subject, for instance after a model change, leaves the
  // current chart in place.
  const bool currentProfile = state_.profile && state_.profileSubject == state_.subject;
  if (state_.loading && !currentProfile) {
    return spaced(new common::LoadingSpinner(std::nullopt, 4, {}, parent), 48, 48, parent);
  }
  // Once loading is ruled out as the reason, missing chart data is explained by a message in the
  // chart's place. chart_ stays null in that case.
  if (!sharedChartData(state_)) {
    auto* message = new QLabel(profileMessageText(parent, state_), parent);
    message->setObjectName("cloudProfileMessage");
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: #B3FFFFFF;"));
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 34, 24, 34);
    column->addWidget(message);
    return box;
  }
  auto* area = new QWidget(parent);
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  chart_ = new CloudProfileChart(profileChartConfig(state_, false, [this] { openProfileFullscreen(); }), area);
  column->addWidget(chart_);
  column->addWidget(buildProfileHintChip(area, [this] { openProfileFullscreen(); }), 0, Qt::AlignHCenter);
  return area;
}

QWidget* CloudProfileCard::buildCard() {
  const QString title = common::viewMessage(this, "title_cloud_profile");
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildProfileControls(content, state_));
  column->addSpacing(10);
  column->addWidget(buildChartArea(content));
  // Only sunrise and sunset yield an event hour and only time subjects get the slider, so the card
  // shows at most one of the two.
  if (const std::optional<ForecastHour> hour = state_.eventHour()) {
    column->addSpacing(10);
    column->addWidget(buildProfileIndicesRow(content, *hour));
  }
  if (isTimeSubject(state_.subject)) {
    column->addSpacing(10);
    timeSection_ = new CloudProfileTimeSection(state_, content);
    column->addWidget(timeSection_);
  }
  // Until an event has been loaded, the header shows the current time.
  const base::DateTime shownTime =
      state_.event ? state_.event->localTime : state_.services().card.nowInDisplayZone();
  return buildForecastCardFrame(
      {.icon = "area_chart",
       .title = title,
       .infoText = common::viewMessage(this, "info_cloud_profile_body"),
       .rangeStart = shownTime,
       .refreshing = state_.refreshing,
       .onRefresh = [this] { platform::runDetached(state_.refreshCloudProfile()); },
       .modelChips = buildWeatherModelChip(this, [] {}),
       .chipsGap = 10,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

void CloudProfileCard::openProfileFullscreen() {
  // The data may be gone by the time this is called, and the method is public, so the check is
  // made here and not left to the chart's tap.
  if (!sharedChartData(state_)) return;
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (!navigator) return;
  // Built under the card, whose messages its views read as they are made;
  // the route then takes it over.
  auto* page = new CloudProfileFullscreenPage(state_, this);
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{"CloudProfileFullscreen", {}})));
}

}  // namespace orvane::weather
