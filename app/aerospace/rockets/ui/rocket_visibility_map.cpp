/*
 * Shows where a launch can be seen, as an HTML map in an embedded web view with a mode bar above
 * it and overlays on top. Each change of mode, time or heading goes through
 * recomputeVisibilityMap, which computes the transit map, starts loading the page when there is a
 * region to show, and then rebuilds the bar and overlays. The route page around it first shows a
 * spinner, waits for the launch's server parameters and only then creates the map. Work that
 * outlives an event is tied to the widget or to a weak pointer, because either page can close in
 * the meantime.
 */
#include "aerospace/rockets/ui/rocket_visibility_map.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "aerospace/rockets/core/passivation_time.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "aerospace/rockets/ui/launch_heading_adjuster.h"
#include "aerospace/rockets/ui/rocket_visibility_panels.h"
#include "aerospace/rockets/listed_launches.h"
#include "common/l10n/view_message.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "platform/web/web_page_host.h"

namespace orvane::aerospace {
namespace {

// The alpha byte is masked off, so 0xFF1A2B3C gives "#1a2b3c". The eight chars hold exactly the
// hash, six digits and the terminator.
std::string hexColour(std::uint32_t argb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(argb & 0xFFFFFFu));
  return text;
}

// A setting stored as empty text counts as unset, so clearing it brings the fallback back.
std::string settingOr(const char* key, std::string fallback) {
  const auto value = platform::Preferences::instance().getString(key);
  return value && !value->empty() ? *value : fallback;
}

AscentTrackSource trackSourceOf(TrajConfidence confidence) {
  switch (confidence) {
    case TrajConfidence::imported: return AscentTrackSource::imported;
    case TrajConfidence::mission: return AscentTrackSource::mission;
    case TrajConfidence::manual: return AscentTrackSource::manual;
    case TrajConfidence::server: return AscentTrackSource::server;
    case TrajConfidence::provisional: return AscentTrackSource::provisional;
    case TrajConfidence::numerical: return AscentTrackSource::numerical;
    case TrajConfidence::category: return AscentTrackSource::category;
  }
  return AscentTrackSource::category;
}

// Runs detached with no caller to take an exception, so a failed load is caught and logged here,
// and stays silent once the map has gone.
QCoro::Task<> loadPage(platform::web::WebPageHost& page, QString html, std::weak_ptr<bool> alive) {
  try {
    co_await page.loadHtml(std::move(html), QUrl(QString::fromLatin1(kVisibilityMapBaseUrl)));
  } catch (const std::exception& error) {
    if (!alive.expired()) platform::logLine(std::string("rocket visibility map: the page did not load: ") + error.what());
  }
}

QLabel* dimmedCentredText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(24, 24, 24, 24);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  label->setFont(theme.font(0.85));
  label->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().dimText.name()));
  return label;
}

}  // namespace

// The struct's own defaults serve as fallbacks. Settings and palette are read at each call, so the
// next recomputation picks up a change.
VisibilityMapHtmlOptions visibilityMapHtmlOptions() {
  VisibilityMapHtmlOptions options;
  options.libraryBaseUrl = settingOr(kVisibilityMapLibraryUrlKey, options.libraryBaseUrl);
  // The base always ends in one separator, so that file names can be appended: "host/lib" becomes
  // "host/lib/".
  if (!options.libraryBaseUrl.ends_with('/')) options.libraryBaseUrl += '/';
  options.tileUrlTemplate = settingOr(kVisibilityMapTileUrlKey, options.tileUrlTemplate);
  const common::ThemePalette& palette = common::currentPalette();
  options.darkSkyColour = hexColour(palette.statusGood.value);
  options.sunlitTrackColour = hexColour(palette.rocketSunlit.value);
  options.sunColour = hexColour(palette.sun.value);
  options.moonColour = hexColour(palette.moon.value);
  return options;
}

// The default passivation time is read from launch_, not from the parameter, which has already
// been moved from. This needs launch_ to be declared before passivationSeconds_ in the class.
RocketVisibilityMap::RocketVisibilityMap(RocketLaunch launch, QWidget* parent)
    : QWidget(parent),
      launch_(std::move(launch)),
      passivationSeconds_(defaultPassivationSeconds(launch_.orbitName)) {
  // Asked for before the first computation at the end of this constructor, which reads the same
  // store's tables.
  RocketTrajectoryStore::instance().loadRocketTrackCache(launch_.id);
  auto* body = new QWidget;
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  mapArea_ = new QWidget(body);
  mapArea_->setObjectName(QStringLiteral("rocketVisibilityMapArea"));
  noRegion_ = dimmedCentredText({}, body);
  column_->addWidget(mapArea_, 1);
  column_->addWidget(noRegion_, 1);
  // The web view and overlays are positioned by hand inside this area, so its resize and show
  // events have to be watched.
  mapArea_->installEventFilter(this);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "rocket_vis_map_title"), .body = body}));

  if (embeddedWebViewAvailable()) {
    web_ = platform::web::createWebPageHost(mapArea_);
    web_->setBackgroundColor(platform::ui::Theme::of(this).colors().background);
    // The map's attribution links open in the browser; the map stays.
    web_->setHooks({.navigationPolicy = [](const platform::web::WebNavigationRequest& request) {
      return platform::web::openWebLinksInBrowser(request, "[rocket map]");
    }});
    buildEmbeddedWebView(*web_)->setParent(mapArea_);
  }
  // Comes last because it may load into web_ and then inserts the mode bar into column_.
  recomputeVisibilityMap();
}

RocketVisibilityMap::~RocketVisibilityMap() { *alive_ = false; }

// Setting the current mode again returns early, which spares a computation and a page load.
void RocketVisibilityMap::setPassivationMode(bool passivation) {
  if (passivation == passivation_) return;
  passivation_ = passivation;
  recomputeVisibilityMap();
}

void RocketVisibilityMap::setPassivationSeconds(double seconds) {
  passivationSeconds_ = seconds;
  recomputeVisibilityMap();
}

// The server overrides go into a local copy and launch_ stays as it was given, so each run starts
// from the same data and overrides do not pile up. The passivation time is passed on only in that
// mode.
void RocketVisibilityMap::recomputeVisibilityMap() {
  TransitMapOptions options;
  if (passivation_) options.passivationS = passivationSeconds_;
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  const RocketLaunch launch = applyServerLaunchOverrides(launch_, serverLaunchParamsFor(tables, launch_.id));
  transitMap_ = computeRocketTransitMap(launch, tables, base::DateTime::now().toUtc(), options);
  // Without a region or a web view nothing is loaded, and loadedHtml_ and loadCount_ keep their
  // last values. The load is detached, so the rebuild below does not wait for it.
  if (hasVisibleRegion(passivation_, transitMap_) && web_) {
    loadedHtml_ = buildVisibilityMapHtml(*transitMap_, visibilityMapHtmlOptions());
    ++loadCount_;
    platform::runDetached(loadPage(*web_, QString::fromStdString(loadedHtml_), alive_));
  }
  rebuild();
}

bool RocketVisibilityMap::mapShown() const { return hasVisibleRegion(passivation_, transitMap_) && web_; }

QString RocketVisibilityMap::noRegionText() const { return mapShown() ? QString() : noRegion_->text(); }

// Replaces the mode bar and overlays to match transitMap_, and shows either the map area or the
// text, never both. The long-lived adjuster must move to the new bar before control returns to the
// event loop, or it would be deleted with the old one.
void RocketVisibilityMap::rebuild() {
  // The old controls may be the sender of the change that led here: they go
  // once the event is done.
  if (controls_) controls_->deleteLater();
  RocketVisibilityPanelInputs inputs;
  inputs.launchId = launch_.id;
  inputs.passivation = passivation_;
  inputs.passivationSeconds = passivationSeconds_;
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  inputs.backendTrajectory = hasServerTrajectory(tables, launch_.id);
  if (transitMap_) {
    inputs.likelyRegion = !transitMap_->cells.empty();
    inputs.sunTransitPoints = static_cast<int>(transitMap_->sunTransit.size());
    inputs.moonTransitPoints = static_cast<int>(transitMap_->moonTransit.size());
    inputs.trackSource = trackSourceOf(transitMap_->confidence);
  }
  inputs.trackColour = QColor::fromRgba(common::currentPalette().rocketSunlit.value);
  const std::weak_ptr<bool> alive = alive_;
  // The change is put off to the next turn of the event loop, because it rebuilds the bar whose
  // control is still reporting it. With this as the timer's context, nothing fires after the map
  // is destroyed.
  inputs.onMode = [this, alive](bool passivation) {
    QTimer::singleShot(0, this, [this, alive, passivation] {
      if (!alive.expired()) setPassivationMode(passivation);
    });
  };
  inputs.onPassivationSeconds = [this](double seconds) {
    QTimer::singleShot(0, this, [this, seconds] { setPassivationSeconds(seconds); });
  };
  // One adjuster for the page's life, moved into each new bar: a reset waits
  // for the server refresh and then recomputes again, after the bar it sat
  // in has gone.
  bool adjusterPlaced = false;
  // adjusterPlaced is a local captured by reference, so the bar may call this only while it is
  // being constructed. The flag then tells whether the new bar took the adjuster.
  inputs.trackSourceControl = [this, &adjusterPlaced](QWidget* parent) -> QWidget* {
    if (!adjuster_) {
      adjuster_ = new LaunchHeadingAdjuster(launch_, false, [this] {
        QTimer::singleShot(0, this, [this] { recomputeVisibilityMap(); });
      }, parent);
    }
    adjuster_->setParent(parent);
    adjusterPlaced = true;
    return adjuster_;
  };
  auto* controls = new RocketVisibilityModeBar(std::move(inputs), this);
  if (!adjusterPlaced && adjuster_) {
    // The launch has a trajectory of its own now: no adjuster.
    adjuster_->setParent(nullptr);
    adjuster_->deleteLater();
    // Cleared so that a later bar that asks for an adjuster gets a new one.
    adjuster_ = nullptr;
  }
  modeBar_ = controls;
  controls_ = controls;
  column_->insertWidget(0, controls);

  const bool shown = mapShown();
  mapArea_->setVisible(shown);
  noRegion_->setVisible(!shown);
  // The text is set even while the map is shown; noRegionText then returns an empty string instead
  // of it.
  noRegion_->setText(common::viewMessage(this, passivation_ ? "rocket_vis_passivation_none" : "rocket_vis_none"));
  if (legend_) legend_->deleteLater();
  if (sourceChip_) sourceChip_->deleteLater();
  legend_ = nullptr;
  sourceChip_ = nullptr;
  if (shown) {
    RocketVisibilityPanelInputs panel;
    panel.launchId = launch_.id;
    panel.likelyRegion = !transitMap_->cells.empty();
    panel.sunTransitPoints = static_cast<int>(transitMap_->sunTransit.size());
    panel.moonTransitPoints = static_cast<int>(transitMap_->moonTransit.size());
    panel.trackSource = trackSourceOf(transitMap_->confidence);
    panel.trackColour = QColor::fromRgba(common::currentPalette().rocketSunlit.value);
    sourceChip_ = buildRocketVisibilityConfidence(panel, mapArea_);
    legend_ = buildRocketVisibilityLegend(panel, mapArea_);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    sourceChip_->show();
    legend_->show();
    placeOverlays();
  }
}

// Only reacts to the event and passes it on, so the map area still handles it itself.
bool RocketVisibilityMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mapArea_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) placeOverlays();
  return QWidget::eventFilter(watched, event);
}

// Can run before the web view or overlays exist, hence the null checks. Both overlays are raised
// because the web view is their sibling and fills the same area.
void RocketVisibilityMap::placeOverlays() {
  const QRect area = mapArea_->rect();
  if (web_) web_->view()->setGeometry(area);
  if (sourceChip_) {
    // Right of the map's zoom buttons, which stay usable.
    constexpr int kLeft = 56;
    // An area 400 wide leaves 332 for the chip; one 150 wide would leave 82, so the minimum of 120
    // applies. The height follows from the width, as the text may wrap.
    const int width = std::max(area.width() - kLeft - 12, 120);
    sourceChip_->setGeometry(kLeft, 10, width, sourceChip_->heightForWidth(width));
    sourceChip_->raise();
  }
  if (legend_) {
    // At least 240 wide and anchored to the bottom: a legend of minimum size 200 by 90 in an area
    // 600 high becomes 240 by 90 with its top at 486.
    const QSize size = legend_->minimumSize().expandedTo(QSize(240, 0));
    legend_->setGeometry(12, area.height() - size.height() - 24, size.width(), size.height());
    legend_->raise();
  }
}

RocketVisibilityMapRoutePage::RocketVisibilityMapRoutePage(std::string launchId, QWidget* parent)
    : QWidget(parent), launchId_(std::move(launchId)) {
  stack_ = new QStackedLayout(this);
}

// The page's texts need its place under the navigator: it starts when first shown.
void RocketVisibilityMapRoutePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time the page reappears, but the start must happen once.
  if (started_) return;
  started_ = true;
  auto* waiting = new QWidget(this);
  auto* waitingColumn = new QVBoxLayout(waiting);
  waitingColumn->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, waiting), 0, Qt::AlignCenter);
  stack_->addWidget(new common::ToolPageScaffold(
      {.title = common::viewMessage(this, "rocket_vis_map_title"), .body = waiting}));
  // Checked before the wait so that an unlisted id gets its message at once rather than after the
  // spinner.
  if (!findListedLaunch(launchId_)) {
    showNotFound();
    return;
  }
  const std::weak_ptr<bool> alive = alive_;
  // The lambda captures nothing and takes its state as parameters: those are kept in the
  // coroutine's frame, whereas captures would go with the temporary closure at the first
  // suspension.
  platform::runDetached([](RocketVisibilityMapRoutePage* self, std::weak_ptr<bool> alive,
                           std::string id) -> QCoro::Task<> {
    // The launch's backend record is made recent first (a wait of at most 4 s).
    co_await ensureServerLaunchParams(id);
    // The page may have been closed meanwhile: then nothing is shown.
    if (alive.expired()) co_return;
    // Looked up again because the list may have changed during the wait. The map is created only
    // now, as its constructor computes at once and should see the refreshed parameters.
    const std::optional<RocketLaunch> launch = findListedLaunch(id);
    if (!launch) {
      self->showNotFound();
      co_return;
    }
    self->loading_ = false;
    self->map_ = new RocketVisibilityMap(*launch, self);
    self->stack_->addWidget(self->map_);
    self->stack_->setCurrentWidget(self->map_);
  }(this, alive, launchId_));
}

// Reached either directly from showEvent or after the wait; the spinner's page stays in the stack
// behind this one.
void RocketVisibilityMapRoutePage::showNotFound() {
  loading_ = false;
  notFound_ = dimmedCentredText(common::viewMessage(this, "rocket_vis_launch_not_found"), this);
  auto* scaffold =
      new common::ToolPageScaffold({.title = common::viewMessage(this, "rocket_vis_map_title"), .body = notFound_});
  stack_->addWidget(scaffold);
  stack_->setCurrentWidget(scaffold);
}

RocketVisibilityMapRoutePage::~RocketVisibilityMapRoutePage() { *alive_ = false; }

QString RocketVisibilityMapRoutePage::notFoundText() const { return notFound_ ? notFound_->text() : QString(); }

}  // namespace orvane::aerospace
