/*
 * Shows a marine-model tide forecast for the planning place and keeps it current. The first show
 * event registers the listeners, builds the content and starts a load. Each load writes its answer
 * into the card's state fields, and rebuild() then recreates the whole content from those fields,
 * so a change becomes visible only through a rebuild. The tide regime follows in a second
 * coroutine, after the forecast is already on screen. Coroutines can outlast the card, so each
 * keeps its own copy of the shared alive flag and tests it after an await before touching members.
 */
#include "weather/tides/ui/tide_model_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/network_restored_signal.h"
#include "map/state/tide_map_group.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/tides/marine_model_tides.h"
#include "weather/tides/tide_chart_span.h"
#include "weather/tides/tide_data_controller.h"
#include "weather/tides/tide_moon_illumination.h"
#include "weather/tides/ui/open_on_main_page_button.h"
#include "weather/tides/ui/tide_chart_view.h"
#include "weather/tides/ui/tide_range_control.h"

namespace orvane::weather {

using common::clearLayout;

namespace {


// A label that runs an action when clicked.
class TappableLine : public QLabel {
 public:
  // An empty action leaves a plain label with the normal cursor. The test reads the member because
  // the parameter has already been moved from.
  TappableLine(const QString& text, std::function<void()> onTap, QWidget* parent)
      : QLabel(text, parent), onTap_(std::move(onTap)) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (onTap_ && event->button() == Qt::LeftButton) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

// Both services return coroutines that the card awaits, so a slow answer does not block the
// interface.
TideModelServices TideModelServices::standard() {
  return {.fetch = [](double latitude, double longitude) { return fetchMarineModelTides(latitude, longitude); },
          .moonIlluminationPercent = [](base::DateTime time) { return moonIlluminationPercentAt(time); }};
}

TideModelCard::TideModelCard(bool panel, QWidget* parent) : TideModelCard(panel, TideModelServices::standard(), parent) {}

// The column stays empty until the first show. chartRange takes the current span here, so that
// onModelCardSpanChanged() has a value to compare with.
TideModelCard::TideModelCard(bool panel, TideModelServices services, QWidget* parent)
    : QWidget(parent), chartRange(tideChartSpan().value()), panel_(panel), services_(std::move(services)) {
  setObjectName(panel ? "tideModelPanel" : "tideModelCard");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(panel ? 12 : 0, panel ? 8 : 0, panel ? 12 : 0, panel ? 8 : 0);
  column_->setSpacing(8);
}

// Clearing the flag first makes suspended coroutines return when they resume; they share ownership
// of it, so it can still be read after the card is gone. The map group is withdrawn in both modes,
// though only a panel publishes one.
TideModelCard::~TideModelCard() {
  *alive_ = false;
  listeners_.clear();
  map::publishTideMapGroup(this, nullptr);
  // The network-restored listener goes last.
  networkListener_ = {};
}

// Only the first show starts the card. Hiding and showing it again neither registers the listeners
// twice nor fetches again.
bool TideModelCard::event(QEvent* event) {
  // Shown, the card stands in the tree that provides its messages.
  if (!started_ && event->type() == QEvent::Show) start();
  return QWidget::event(event);
}

void TideModelCard::start() {
  // This must come before rebuild(), which returns at once while the card is not started.
  started_ = true;
  networkListener_ = map::networkRestoredSignal().addListener([this] { onModelCardNetworkRestored(); });
  listeners_.push_back(tideChartSpan().addListener([this] { onModelCardSpanChanged(); }));
  // Without a planning context the card follows only the network signal and the chart span.
  if (TideDataController::planningContextExists()) {
    common::PlanningContext& context = common::PlanningContext::instance();
    listeners_.push_back(context.place().addListener([this] { onModelCardPlaceChanged(); }));
    listeners_.push_back(common::LocationService::instance().addListener([this] { onModelCardPlaceChanged(); }));
    listeners_.push_back(context.clock().addListener([this] { onModelCardTimeChanged(); }));
  }
  // The first build shows the spinner, since loading begins as true and there is no data yet.
  rebuild();
  platform::runDetached(loadTideModel());
}

// Fetches the forecast for the current planning place and shows the result in two steps, first the
// series and then the regime. A failed fetch keeps the earlier forecast, so a reload never empties
// a chart that is already shown.
QCoro::Task<> TideModelCard::loadTideModel() {
  const std::shared_ptr<bool> alive = alive_;
  if (!*alive) co_return;
  // The requested place is kept in members: later moves are measured against it, and so is the
  // distance in the point line.
  std::tie(loadLatitude, loadLongitude) = TideDataController::planningPlace();
  loading = true;
  rebuild();
  // Without a place the progress stays until one arrives.
  if (loadLatitude == 0 && loadLongitude == 0) co_return;
  const common::SourceResult<common::Fetched<MarineModelForecast>> answer =
      co_await services_.fetch(loadLatitude, loadLongitude);
  // The card may have been destroyed during the fetch, and everything below uses its members.
  if (!*alive) co_return;
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  const auto outcomeText = [&messages](common::net::FetchOutcome outcome) {
    return common::describeFetchOutcome([&messages](std::string_view key) { return messages->message(key); },
                                        outcome);
  };
  const bool fromCache = answer && answer->fromCache;
  if (!answer) issues.addIssueError(outcomeText(answer.error().outcome()));
  // Only a cached answer carries a data time to the footer; a live answer or an error clears the
  // previous one.
  cachedAt = fromCache ? answer->fetchedAt : std::nullopt;
  // A cached answer still counts as loaded, but it adds the offline text as a warning rather than
  // an error.
  if (fromCache) issues.addIssueWarning(outcomeText(common::net::FetchOutcome::offline));
  loadedWithoutError = answer.ok();
  if (answer) modelData = answer->value;
  loading = false;
  rebuild();
  publishTideModelMapPoint();
  if (answer && answer->value.seaLevel.size() >= 2) {
    // Forgetting the day forces a new regime lookup even if the reload falls on the day already
    // classified.
    regimeDay.reset();
    co_await updateTideRegime(TideDataController::planningTime());
  }
}

// Runs a load with the refresh button in its busy state. Because the load also awaits the regime,
// the button stays busy until both are done; without a place the load returns early and the button
// is released at once.
QCoro::Task<> TideModelCard::refreshTideModel() {
  const std::shared_ptr<bool> alive = alive_;
  refreshing = true;
  rebuild();
  issues.clearIssueLog();
  co_await loadTideModel();
  if (!*alive) co_return;
  refreshing = false;
  rebuild();
}

// Classifies the tide regime from the moon's illumination, at most once per local day. Moving the
// planning time from 09:00 to 18:00 of the same day returns early, while a step past midnight asks
// again.
QCoro::Task<> TideModelCard::updateTideRegime(base::DateTime time) {
  const std::shared_ptr<bool> alive = alive_;
  const base::DateTime day = localMidnightOf(time);
  if (regimeDay && *regimeDay == day) co_return;
  // Set before the await, so a second call for the same day returns while the first is still
  // waiting.
  regimeDay = day;
  const std::optional<double> percent = co_await services_.moonIlluminationPercent(time);
  // If the planning time reached another day during the await, regimeDay no longer matches and
  // this late answer is dropped in favour of the newer one.
  if (!*alive || !percent || regimeDay != day) co_return;
  regime = classifyTideRegime(*percent);
  rebuild();
}

// Puts the model's sea point, not the planning place, on the map. A forecast with fewer than 2
// points withdraws the group, so no marker remains for a place without a curve.
void TideModelCard::publishTideModelMapPoint() {
  if (!panel_) return;
  if (!hasSeries()) {
    map::publishTideMapGroup(this, nullptr);
    return;
  }
  auto group = std::make_shared<map::TideMapGroup>();
  group->kind = map::TideMapKind::model;
  group->focus = {"model", common::viewMessage(this, "tide_coastal_point").toStdString(), modelData->latitude,
                  modelData->longitude};
  map::publishTideMapGroup(this, std::move(group));
}

void TideModelCard::onModelCardNetworkRestored() {
  if (*alive_) platform::runDetached(loadTideModel());
}

// A new planning time never refetches the forecast; only the regime depends on it here.
void TideModelCard::onModelCardTimeChanged() {
  if (hasSeries()) platform::runDetached(updateTideRegime(TideDataController::planningTime()));
}

void TideModelCard::onModelCardPlaceChanged() {
  const auto [latitude, longitude] = TideDataController::planningPlace();
  const double limitKm = panel_ ? 1 : 5;
  // Distance is measured from the last requested place, so small steps add up until they pass the
  // limit. A move of about 3 km keeps the data on the card but reloads the panel. Without data any
  // change loads, which also ends the wait of a card that started without a place.
  if (loadLatitude != 0 && modelData &&
      common::haversineKm(loadLatitude, loadLongitude, latitude, longitude) < limitKm) {
    return;
  }
  platform::runDetached(loadTideModel());
}

// The span affects only the display, so a change rebuilds without fetching. Comparing with the
// stored copy skips notifications that bring no new value.
void TideModelCard::onModelCardSpanChanged() {
  if (tideChartSpan().value() == chartRange) return;
  chartRange = tideChartSpan().value();
  if (*alive_) rebuild();
}

// Needs modelData, so callers check hasSeries() first.
QWidget* TideModelCard::buildTideModelPointLine() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const double km =
      common::haversineKm(loadLatitude, loadLongitude, modelData->latitude, modelData->longitude);
  pointLine_ = common::viewMessage(this, "tide_coastal_point") + ": " +
               QString::fromStdString(common::formatCoordinatePair(modelData->latitude, modelData->longitude, 4)) +
               " · " + common::viewMessage(this, "tide_dist_away", {{"dist", common::formatKmOrMiles(km)}});
  auto* line = new QWidget(this);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(common::iconLabel("place", 16, theme.colors().dimText, line));
  // Only the panel's line can be tapped, to request focus on the map; the card passes an empty
  // action.
  auto* text = new TappableLine(pointLine_, panel_ ? std::function<void()>([] { map::requestTideMapFocus(); }) : nullptr,
                                line);
  text->setFont(theme.font(0.85));
  text->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  text->setMinimumWidth(10);
  // The ignored width hint and the small minimum let the line shrink with the card instead of
  // widening it.
  text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The font has to be set before this, because the cut is measured with the label's own metrics.
  // pointLine_ keeps the full text.
  text->setText(text->fontMetrics().elidedText(pointLine_, Qt::ElideRight, 320));
  row->addWidget(text, 1);
  return line;
}

// Picks one of three bodies: a spinner during the first load, a caption when there is no usable
// series, otherwise the chart. During a reload the old chart stays, as the spinner needs modelData
// to be empty.
QWidget* TideModelCard::buildBody() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  chart_ = nullptr;
  caption_.clear();
  if (loading && !modelData) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->addStretch(1);
    row->addWidget(new common::LoadingSpinner(28, 3, {}, box));
    row->addStretch(1);
    return box;
  }
  if (!hasSeries()) {
    // An answer without error but with fewer than 2 points is taken as an inland place; a failed
    // fetch gets the general text.
    caption_ = common::viewMessage(this, loadedWithoutError ? "tide_unavailable_inland" : "tide_unavailable");
    QLabel* label = common::themedLabel(caption_, this, 0.9, 400, theme.colors().dimText);
    label->setAlignment(Qt::AlignCenter);
    return label;
  }
  // The regime may still be empty here; updateTideRegime() rebuilds once it is known. The panel
  // passes a fixed duration of one day.
  chart_ = new TideChartView(*modelData, regime, panel_ ? std::optional(base::Duration::days(1)) : std::nullopt, this);
  return chart_;
}

// Discards the column's content and builds it anew from the state fields, so pointers to earlier
// child widgets must not be kept across a call.
void TideModelCard::rebuild() {
  if (!started_) return;
  clearLayout(column_);
  pointLine_.clear();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, "title_tides");
  auto* refresh =
      new common::RefreshButton([this] { platform::runDetached(refreshTideModel()); }, refreshing, this);
  if (!panel_) {
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(common::iconLabel("waves", 20, theme.colors().accent, this));
    header->addWidget(common::themedLabel(title, this, 1.15, 700, {}, false));
    header->addStretch(1);
    header->addWidget(new TideRangeControl(this));
    header->addWidget(refresh);
    header->addWidget(common::buildInfoButton(common::viewMessage(this, "info_tides_body"), title, this));
    column_->addLayout(header);
    if (hasSeries()) column_->addWidget(buildTideModelPointLine());
    column_->addWidget(buildBody());
    // The builder may return null, in which case the row is left out.
    if (QWidget* open = buildOpenOnMainPageButton(TideCardKind::model, this)) column_->addWidget(open);
  } else {
    auto* header = new QHBoxLayout;
    if (hasSeries()) {
      header->addWidget(buildTideModelPointLine(), 1);
    } else {
      header->addStretch(1);
    }
    header->addWidget(refresh);
    column_->addLayout(header);
    column_->addWidget(buildBody());
  }
  // The stretch takes up spare height and keeps the status footer at the bottom.
  column_->addStretch(1);
  column_->addWidget(new common::DataStatusFooter(issues,
                                                  {.sourceName = common::viewMessage(this, "text_open_meteo"),
                                                   .cardTitle = title,
                                                   .sources = std::set<std::string>{"tides"},
                                                   .dataTime = cachedAt},
                                                  this));
}

}  // namespace orvane::weather
