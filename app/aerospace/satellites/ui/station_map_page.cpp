/*
 * Shows a map page for one station, either live or fixed at a transit. The first show event
 * computes a track from the request, builds the scaffold and info panel, and embeds the track in a
 * web page if a web host is available. In the live view two clocks then trigger refreshes, which
 * recompute the track, rebuild the panel's lines and send the new map data to the page as a
 * script. htmlLoaded_ limits the page to one load, pageLoaded_ holds scripts back until that load
 * succeeds, and alive_ lets late callbacks notice that the page object is gone.
 */
#include "aerospace/satellites/ui/station_map_page.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "aerospace/satellites/core/satellite_view_formats.h"
#include "aerospace/satellites/core/sgp4_record.h"
#include "aerospace/station_transits/core/observer_corridor.h"
#include "aerospace/station_transits/station_transit_map_html.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/format/body_names.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/controls/view_format_context.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"

namespace orvane::aerospace {

namespace {

using platform::ui::Theme;
using platform::ui::ThemeColors;

// Rounds to two decimals, so 12.3456 gives "12.35". snprintf cuts at 31 characters, far more than
// a coordinate needs.
std::string twoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// A place outside a transit's path by no more than this is on it, km.
constexpr double kOnPathKm = 1e-6;

std::vector<common::GeoPoint> geoPoints(const std::optional<std::vector<LatLngPair>>& pairs) {
  std::vector<common::GeoPoint> points;
  if (pairs) {
    for (const LatLngPair& p : *pairs) points.push_back({p[0], p[1]});
  }
  return points;
}

// The page's embedded data: the track and, for a transit, its centre and
// corridor (the edges as the transits page hands them over).
StationTransitMapData transitMapDataOf(const StationMapTrack& track) {
  const auto point = [](const LatLngPair& p) { return common::GeoPoint{p[0], p[1]}; };
  StationTransitMapData data;
  data.stationName = track.stationName;
  data.observer = point(track.mapData.observer);
  data.subpoint = point(track.mapData.subpoint);
  for (const LatLngPair& p : track.mapData.track) data.track.push_back(point(p));
  data.hasPass = track.prediction.has_value();
  // The live view has no transit, so centre and corridor keep their defaults. Border A is the
  // right edge and border B the left.
  if (track.transit) {
    if (track.transit->nearestCentrePoint) data.center = point(*track.transit->nearestCentrePoint);
    if (track.transit->outline) data.corridorPolygon = geoPoints(track.transit->outline);
    data.corridorCenter = geoPoints(track.transit->centreLine);
    data.corridorBorderA = geoPoints(track.transit->rightEdge);
    data.corridorBorderB = geoPoints(track.transit->leftEdge);
  }
  return data;
}

// The html is taken by value because the detached coroutine can outlive the caller's string. The
// page reference must stay valid until the load ends; the weak pointer decides just whether to
// log, so a load that fails after the map page is gone stays silent. Exceptions other than
// WebPageError are passed on.
QCoro::Task<> loadHtml(platform::web::WebPageHost& page, QString html, std::weak_ptr<int> alive) {
  try {
    co_await page.loadHtml(std::move(html), QUrl(QString::fromLatin1(kStationTransitMapBaseUrl)));
  } catch (const platform::web::WebPageError& error) {
    if (!alive.expired()) platform::logLine(std::string("station map: page not loaded: ") + error.what());
  }
}

QCoro::Task<> runScriptDroppingErrors(platform::web::WebPageHost& page, QString script) {
  try {
    co_await page.runScript(std::move(script));
  } catch (const platform::web::WebPageError&) {
    // The page went away or is being replaced; the next update catches up.
  }
}

}  // namespace

StationMapInfoPanel::StationMapInfoPanel(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(4);
}

// Replaces the lines instead of editing them, since their number varies: two in the live view,
// three or four for a transit. The height can change with them, so the caller has to place the
// panel again afterwards.
void StationMapInfoPanel::showTrack(const StationMapTrack& track) {
  const common::FormatContext format = common::viewFormatContext(this);
  // The time in the device's zone; the observer's own zone is not looked up here.
  const base::DateTime local = track.time.toLocal();
  const QString title = QString::fromStdString(track.stationName + " · " + common::formatDisplayDate(format, local) +
                                               " " + common::formatClockTime(format, local));
  const QString subpoint = common::viewMessage(
      this, "station_map_subpoint",
      {{"lat", twoDecimals(track.mapData.subpoint[0])},
       {"lng", twoDecimals(track.mapData.subpoint[1])},
       {"height", std::to_string(std::llround(track.mapData.heightKm))}});
  // An empty transit means that no label is made for it below. The tolerance of one millimetre
  // leaves room for floating-point error: 0 km outside gives the direct line, 5 km outside the
  // near line with both distances.
  QString transit, corridor;
  if (const std::optional<StationTransitPrediction>& p = track.prediction) {
    const std::string body = common::localizedBodyName(format, transitTargetLabel(p->target));
    const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
    // A distance that could not be computed says nothing of where the place
    // stands: the line is left out rather than show a made-up figure.
    if (std::isfinite(p->outsideKm) && p->outsideKm <= kOnPathKm) {
      transit = QString::fromStdString(cards.stationMapDirectTransit(body, formatTransitDuration(p->durationS)));
    } else if (std::isfinite(p->outsideKm) && std::isfinite(p->centreLineDistanceKm)) {
      transit = QString::fromStdString(cards.stationMapNearTransit(
          body, common::formatKmOrMiles(p->centreLineDistanceKm), common::formatKmOrMiles(p->outsideKm)));
    }
    corridor = QString::fromStdString(cards.stationMapCorridor(common::formatKmOrMiles(track.corridorHalfLengthKm),
                                                               common::formatKmOrMiles(p->halfWidthKm)));
  }
  auto* column = static_cast<QVBoxLayout*>(layout());
  // Iterating over the members' addresses lets the loop reset the pointers themselves. Deleting a
  // label also takes it out of the layout, and deleting null on the first call does nothing.
  for (common::ThemedText** line : {&title_, &subpoint_, &transit_, &corridor_}) {
    delete *line;
    *line = nullptr;
  }
  title_ = new common::ThemedText(title, {.weight = 800}, this);
  column->addWidget(title_);
  const auto dimLine = [&](const QString& text) {
    auto* line = new common::ThemedText(
        text, {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}, this);
    column->addWidget(line);
    return line;
  };
  subpoint_ = dimLine(subpoint);
  if (track.prediction) {
    if (!transit.isEmpty()) transit_ = dimLine(transit);
    corridor_ = dimLine(corridor);
  }
  // A child made under a visible parent starts hidden, and a layout leaves hidden widgets out of
  // its size. Showing the lines here lets placePanel measure the full height straight after a
  // refresh.
  for (common::ThemedText* line : {title_, subpoint_, transit_, corridor_}) {
    if (line != nullptr) line->show();
  }
}

// These getters give an empty string for a line that is left out, and before the first showTrack.
QString StationMapInfoPanel::titleText() const { return title_ ? title_->text() : QString(); }
QString StationMapInfoPanel::subpointText() const { return subpoint_ ? subpoint_->text() : QString(); }
QString StationMapInfoPanel::transitText() const { return transit_ ? transit_->text() : QString(); }
QString StationMapInfoPanel::corridorText() const { return corridor_ ? corridor_->text() : QString(); }

void StationMapInfoPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.86));
  // The half-pixel inset keeps the 1 px pen inside the widget, so the border is not clipped.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

StationMapPage::StationMapPage(StationMapRequest request, QWidget* parent, std::string tileUrlTemplate)
    : QWidget(parent), request_(std::move(request)), tileUrlTemplate_(std::move(tileUrlTemplate)) {
  setObjectName(QStringLiteral("stationMapPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
}

StationMapPage::~StationMapPage() = default;

// Computes the track for the given time, or for the request's time when there is none. Without a
// prediction it needs the map data alone; with one, a single geometry call supplies both the map
// data and the corridor. An Sgp4Error becomes an empty result, while other exceptions pass
// through.
std::optional<StationMapTrack> StationMapPage::computeStationMapTrack(std::optional<base::DateTime> time) const {
  const base::DateTime at = time.value_or(request_.time).toUtc();
  try {
    StationMapTrack track{.stationName = request_.stationName,
                          .time = at,
                          .corridorHalfLengthKm = request_.corridorHalfLengthKm,
                          .prediction = request_.prediction};
    if (!request_.prediction) {
      track.mapData =
          computeStationMapData(request_.elementSet, at, request_.observerLatitude, request_.observerLongitude);
      return track;
    }
    TransitMapGeometry geometry =
        buildTransitMapGeometry(request_.prediction, at, request_.elementSet, request_.observerLatitude,
                                request_.observerLongitude, request_.corridorHalfLengthKm);
    // These fields are copied out first because the whole geometry is moved into track.transit
    // next.
    track.mapData = {.subpoint = geometry.satellitePoint,
                     .heightKm = geometry.satelliteHeightKm,
                     .observer = geometry.observerPoint,
                     .track = geometry.groundTrack};
    track.transit = std::move(geometry);
    return track;
  } catch (const Sgp4Error& error) {
    platform::logLine(std::string("station map: ") + request_.stationName + " not propagated: " + error.what());
    return std::nullopt;
  }
}

void StationMapPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!started_) startStationMap();
}

void StationMapPage::startStationMap() {
  // Set up front, so a later show event does not build the page again, even when no track could be
  // computed.
  started_ = true;
  track_ = computeStationMapTrack();
  const ThemeColors& colors = Theme::of(this).colors();
  body_ = new QWidget;
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  scaffold_ = new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "station_map_title_now", {{"station", request_.stationName}}),
       .body = body_,
       .titleSize = Theme::of(this).textSize(1.15)},
      this);
  layout()->addWidget(scaffold_);
  scaffold_->show();
  // With no track the page stays a plain message: no panel, no web view and no listeners.
  if (!track_) {
    auto* none = common::themedLabel(common::viewMessage(this, "station_map_unavailable"), body_);
    none->setAlignment(Qt::AlignCenter);
    column->addWidget(none);
    return;
  }
  panel_ = new StationMapInfoPanel(body_);
  panel_->showTrack(*track_);
  panel_->show();
  if (platform::web::hasWebPageHostFactory()) {
    web_ = platform::web::createWebPageHost(body_);
    web_->setBackgroundColor(colors.background);
    // The load hook holds a raw this and may fire late, so it tests alive before touching a
    // member. A failed load leaves pageLoaded_ false, and refreshStationMap then sends no scripts.
    std::weak_ptr<int> alive = alive_;
    // The map's attribution links open in the browser; the map stays.
    web_->setHooks({.onLoadFinished =
                        [this, alive](bool ok) {
                          if (!alive.expired() && ok) pageLoaded_ = true;
                        },
                    .navigationPolicy = [](const platform::web::WebNavigationRequest& request) {
                      return platform::web::openWebLinksInBrowser(request, "[station map]");
                    }});
    column->addWidget(web_->view());
    // The panel lies over the web view outside the layout, so it has to follow the resizes of
    // body_ itself, which can come after the page's own resizeEvent.
    body_->installEventFilter(this);
    loadStationMapPage();
  } else {
    column->addStretch(1);
    auto* globe = common::iconLabel("public", 48, platform::ui::withAlpha(colors.text, 0.5), body_);
    column->addWidget(globe, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(panel_, 0, Qt::AlignHCenter);
    column->addStretch(1);
  }
  placePanel();
  // A transit view is fixed in time; the live view follows the planning time
  // and the running clock.
  if (request_.prediction) return;
  tickListener_ = common::liveClockTick().addListener([this] { refreshStationMap(); });
  clockListener_ = common::PlanningContext::instance().clock().addListener([this] { refreshStationMap(); });
}

// Needs track_ and web_, so startStationMap calls it after setting both. The flag is set before
// the load starts, which makes a second call do nothing even while the first is still running.
void StationMapPage::loadStationMapPage() {
  if (htmlLoaded_ || !web_ || !track_) return;
  htmlLoaded_ = true;
  const std::string html = buildStationTransitMapHtml(transitMapDataOf(*track_), *common::appLocalizationsOf(this),
                                                      std::nullopt, tileUrlTemplate_);
  platform::runDetached(loadHtml(*web_, QString::fromStdString(html), alive_));
}

// A hidden page skips the work and catches up at the next clock notification after it is shown.
// The planning instant replaces the request's time, which the first track used. If propagation
// fails, the last good track and its panel stay on screen.
void StationMapPage::refreshStationMap() {
  if (!isVisible()) return;
  std::optional<StationMapTrack> next = computeStationMapTrack(planningInstantUtc());
  if (!next) return;
  track_ = std::move(next);
  if (panel_ != nullptr) {
    panel_->showTrack(*track_);
    placePanel();
  }
  // Before the page has loaded it starts from the data it was built with.
  if (!pageLoaded_ || !web_) return;
  platform::runDetached(
      runScriptDroppingErrors(*web_, QString::fromStdString(stationUpdateScript(track_->mapData))));
}

void StationMapPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePanel();
}

bool StationMapPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_ && event->type() == QEvent::Resize) placePanel();
  return QWidget::eventFilter(watched, event);
}

// Does nothing without a web view, where the layout positions the panel instead.
void StationMapPage::placePanel() {
  // Over the web map: 12 px from the left, right and bottom edges.
  if (panel_ == nullptr || !web_ || body_ == nullptr) return;
  // The web view is a sibling in the same body and could otherwise cover the panel.
  panel_->raise();
  // 24 is the two side margins of 12. The width comes first because wrapped text grows taller as
  // it narrows. A body of 400 by 800 and a panel 90 high give a width of 376 and a top of 800 - 90
  // - 12 = 698.
  const int width = body_->width() - 24;
  const int height = panel_->hasHeightForWidth() ? panel_->heightForWidth(width) : panel_->sizeHint().height();
  panel_->setGeometry(12, body_->height() - height - 12, width, height);
}

}  // namespace orvane::aerospace
