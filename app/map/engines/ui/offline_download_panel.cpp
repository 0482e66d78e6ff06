/*
 * Shows a dialog in which the user picks tile levels for a map region, downloads them and reports
 * how it ended. refresh() draws every state from download_, preparing_ and the check boxes; it
 * runs after a toggle, a progress change and the stages of a download. start() launches
 * runDownload(), which expands the jobs, creates the download and feeds a controller that
 * publishes the progress outside the panel. That coroutine can outlive the panel, so it tests the
 * shared alive_ flag after resuming and before it touches members.
 */
#include "map/engines/ui/offline_download_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "map/engines/offline_download_area.h"
#include "map/engines/offline_download_controller.h"
#include "map/engines/offline_style_tiles.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// Closes with a null JSON value, since the panel has no answer to give: openOfflineDownload() only
// waits for the end. Does nothing when no active route holds the view.
void closeRoute(QWidget* view) {
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, nlohmann::json());
}

}  // namespace

// Web Mercator: projects the centre to world pixels, steps half the viewport each way and projects
// the edges back to degrees. At latitude 0, longitude 0 and zoom 11 the world is 256 * 2048 =
// 524288 pixels wide, so a 1024 by 768 viewport reaches 512 / 524288 * 360, about 0.352 degrees,
// east and west, and about 0.264 degrees north and south.
common::GeoBox offlineRegionAround(double latitude, double longitude, double zoom, int width, int height) {
  const double worldPixels = 256.0 * std::pow(2.0, zoom);
  const double centreX = (longitude + 180.0) / 360.0 * worldPixels;
  const double radians = latitude * std::numbers::pi / 180.0;
  const double centreY = (1.0 - std::asinh(std::tan(radians)) / std::numbers::pi) / 2.0 * worldPixels;
  const auto lonAt = [&](double x) { return x / worldPixels * 360.0 - 180.0; };
  const auto latAt = [&](double y) {
    return std::atan(std::sinh(std::numbers::pi * (1.0 - 2.0 * y / worldPixels))) * 180.0 / std::numbers::pi;
  };
  // Pixel y grows southwards, so south adds half the height and north subtracts it. The edges are
  // clamped to the world square: at zoom 0 the world has 256 pixels, and a viewport of 1024 by 768
  // gives longitudes -180 to 180 and latitudes of about -85.05 to 85.05. A box at the 180th
  // meridian ends there and does not wrap.
  return {.south = latAt(std::min(worldPixels, centreY + height / 2.0)),
          .west = lonAt(std::max(0.0, centreX - width / 2.0)),
          .north = latAt(std::max(0.0, centreY - height / 2.0)),
          .east = lonAt(std::min(worldPixels, centreX + width / 2.0))};
}

// context_ is a QPointer and reads null once the view the panel was opened from is destroyed; the
// panel then stands in for it.
QString OfflineDownloadPanel::text(std::string_view key, const common::MessageArguments& arguments) const {
  return common::viewMessage(context_ ? context_.data() : this, key, arguments);
}

// Creates the widgets once; refresh() later only fills, shows and hides them, and the call at the
// end sets the first state. A null `context` is allowed, with the panel's own theme used instead.
OfflineDownloadPanel::OfflineDownloadPanel(const QWidget* context, std::optional<HomeMapStyle> style, QString styleName,
                                           common::GeoBox region, OfflineMapDownload::Options options)
    : context_(context), style_(style), styleName_(std::move(styleName)), region_(region), options_(std::move(options)) {
  setObjectName("offline_download_panel");
  setMinimumWidth(400);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 22, 24, 16);
  column->setSpacing(10);
  title_ = new QLabel(this);
  title_->setObjectName("title");
  title_->setFont(Theme::of(context ? context : this).font(1.2, 700));
  area_ = new QLabel(this);
  area_->setObjectName("area");
  area_->setWordWrap(true);
  overview_ = new QCheckBox(text("hmprefs_offline_map_overview_maps"), this);
  overview_->setObjectName("overview");
  // Set before the toggled signal is connected: refresh() would otherwise run while the widgets
  // created further down are still null.
  overview_->setChecked(true);
  detail_ = new QCheckBox(text("hmprefs_offline_map_detail_maps"), this);
  detail_->setObjectName("detail");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("progress");
  bar_->setTextVisible(false);
  tiles_ = new QLabel(this);
  tiles_->setObjectName("tiles");
  failed_ = new QLabel(this);
  failed_->setObjectName("failed");
  failed_->setWordWrap(true);
  outcome_ = new QLabel(this);
  outcome_->setObjectName("outcome");
  outcome_->setWordWrap(true);
  for (QWidget* widget : std::initializer_list<QWidget*>{title_, area_, overview_, detail_, bar_, tiles_, failed_,
                                                         outcome_}) {
    column->addWidget(widget);
  }
  column->addStretch(1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  cancel_ = new QPushButton(text("action_cancel"), this);
  cancel_->setObjectName("cancel");
  close_ = new QPushButton(text("action_close"), this);
  close_->setObjectName("close");
  start_ = new QPushButton(text("text_start"), this);
  start_->setObjectName("start");
  start_->setDefault(true);
  for (QPushButton* button : {cancel_, close_, start_}) buttons->addWidget(button);
  column->addLayout(buttons);
  connect(overview_, &QCheckBox::toggled, this, [this] { refresh(); });
  connect(detail_, &QCheckBox::toggled, this, [this] { refresh(); });
  connect(start_, &QPushButton::clicked, this, [this] { start(); });
  // Only asks for the end. The panel goes on showing the download until its state changes.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (download_) download_->cancel();
  });
  connect(close_, &QPushButton::clicked, this, [this] { closeRoute(this); });
  refresh();
}

OfflineDownloadPanel::~OfflineDownloadPanel() {
  *alive_ = false;
  // The listener captures the panel, so it goes before cancel(), whose progress change could
  // otherwise call refresh() on a panel being destroyed. The flag is cleared even earlier, for a
  // runDownload() that resumes from here on.
  progressListener_.remove();
  if (download_) download_->cancel();
  // A running download finishes its tiles in flight; it owns nothing of the panel.
  if (download_ && download_->progress().value().state == OfflineDownloadState::running) {
    // The download comes in as a parameter and not as a capture: parameters live in the
    // coroutine's frame, while captures would go with the temporary lambda. The frame owns the
    // download while its state is running, which it checks every 50 ms.
    platform::runDetached([](std::unique_ptr<OfflineMapDownload> running) -> QCoro::Task<> {
      while (running->progress().value().state == OfflineDownloadState::running) {
        co_await platform::delay(std::chrono::milliseconds(50));
      }
    }(std::move(download_)));
  }
}

OfflineDownloadRequest OfflineDownloadPanel::request() const {
  return {.overview = overview_->isChecked(), .detail = detail_->isChecked(), .detailNearMarkersOnly = false};
}

std::size_t OfflineDownloadPanel::plannedTiles() const { return offlineTileCountForStyle(style_, region_, request()); }

// preparing_ covers the time between the click and the creation of download_, while the jobs are
// expanded; without it a second click could start another run. No chosen level, or none with
// tiles, plans 0 tiles and returns. download_ is not reset after a run, so a panel runs at most
// one download.
void OfflineDownloadPanel::start() {
  if (download_ || preparing_ || plannedTiles() == 0) return;
  preparing_ = true;
  start_->setEnabled(false);
  platform::runDetached(runDownload());
}

QCoro::Task<> OfflineDownloadPanel::runDownload() {
  // The copy in the coroutine's frame shares the flag, so it can still be read after the panel is
  // destroyed.
  const std::shared_ptr<bool> alive = alive_;
  auto expansion = offlineJobsForStyle(style_, region_, request());
  std::vector<OfflinePackJob> jobs = co_await std::move(expansion);
  if (!*alive) co_return;
  preparing_ = false;
  // With no jobs download_ stays null and the panel returns to the choice. preparing_ is already
  // false here, so refresh() can enable Start again.
  if (jobs.empty()) {
    refresh();
    co_return;
  }
  std::int64_t total = 0;
  // Counts the tiles of the expanded jobs, the ones handed to the download: jobs of 40 and 25
  // tiles give 65.
  for (const OfflinePackJob& job : jobs) total += static_cast<std::int64_t>(job.tiles.size());
  auto controller = std::make_shared<OfflineDownloadController>(std::chrono::system_clock::now(), total);
  controller->setPhase(OfflineDownloadPhase::maps);
  controller->publishProgress();
  OfflineMapDownload::Options options = options_;
  // The callbacks set here replace any in options_. They hold the shared controller or nothing,
  // not the panel, because tiles can still end after the panel is gone.
  options.onTileDone = [controller](bool ok) { controller->onTileDone(ok); };
  options.onJobStart = [](const OfflinePackJob& job) { showDownloadArea(job.box); };
  download_ = std::make_unique<OfflineMapDownload>(std::move(jobs), std::move(options));
  progressListener_ = download_->progress().addListener([this] { refresh(); });
  refresh();
  // The download outlives the panel when the panel goes first (see the destructor).
  OfflineMapDownload* download = download_.get();
  const OfflineDownloadProgress end = co_await download->run();
  // The controller is held by a local shared_ptr, so the end is published even when the panel has
  // been closed.
  controller->flushProgress();
  hideDownloadArea();
  if (end.state == OfflineDownloadState::finished) {
    controller->finishProgress(download->lastPackPath().empty() ? std::string("offline") : download->lastPackPath());
  } else if (end.state == OfflineDownloadState::cancelled) {
    controller->stopAndClearProgress();
  } else {
    // The last progress stays beside the error.
    controller->stopProgress();
  }
  if (*alive) refresh();
}

void OfflineDownloadPanel::refresh() {
  area_->setText(text("hmprefs_offline_region_selected") + (styleName_.isEmpty() ? "" : " · " + styleName_));
  if (!download_) {
    const std::size_t tiles = plannedTiles();
    // Asks for both levels whatever is checked. With both boxes cleared the choice thus stays
    // visible with a total of 0 and Start disabled, while a style without any tiles hides the
    // choice and shows the unavailable text.
    const bool available = offlineTileCountForStyle(style_, region_, {.overview = true, .detail = true}) > 0;
    title_->setText(text("hmprefs_offline_maps"));
    overview_->setVisible(available);
    detail_->setVisible(available);
    bar_->setVisible(false);
    tiles_->setVisible(available);
    tiles_->setText(text("offline_download_tiles",
                          {{"done", std::int64_t{0}}, {"total", static_cast<std::int64_t>(tiles)}}));
    failed_->setVisible(false);
    outcome_->setVisible(!available);
    outcome_->setText(text("offline_download_unavailable"));
    start_->setVisible(available);
    start_->setEnabled(tiles > 0 && !preparing_);
    cancel_->setVisible(false);
    close_->setVisible(true);
    return;
  }
  const OfflineDownloadProgress& progress = download_->progress().value();
  // idle counts as running because runDownload() calls refresh() before run(); a download that has
  // not begun must not be shown as ended.
  const bool running = progress.state == OfflineDownloadState::running || progress.state == OfflineDownloadState::idle;
  title_->setText(text(running ? "hmprefs_offline_downloading_title" : "hmprefs_offline_maps"));
  overview_->setVisible(false);
  detail_->setVisible(false);
  bar_->setVisible(true);
  // QProgressBar shows a busy indicator for the range 0 to 0, so a total of 0 becomes a maximum of
  // 1.
  bar_->setRange(0, static_cast<int>(std::max<std::size_t>(progress.tilesTotal, 1)));
  bar_->setValue(static_cast<int>(progress.tilesDone));
  tiles_->setVisible(true);
  tiles_->setText(text("offline_download_tiles",
                        {{"done", static_cast<std::int64_t>(progress.tilesDone)},
                         {"total", static_cast<std::int64_t>(progress.tilesTotal)}}));
  failed_->setVisible(progress.failedTiles > 0);
  failed_->setText(text("offline_download_failed_tiles", {{"count", static_cast<std::int64_t>(progress.failedTiles)}}));
  switch (progress.state) {
    case OfflineDownloadState::finished: outcome_->setText(text("offline_download_finished")); break;
    case OfflineDownloadState::cancelled: outcome_->setText(text("offline_download_cancelled")); break;
    case OfflineDownloadState::failed:
      outcome_->setText(text("offline_download_stopped", {{"error", progress.error}}));
      break;
    default: outcome_->clear(); break;
  }
  outcome_->setVisible(!running);
  start_->setVisible(false);
  cancel_->setVisible(running);
  // After a cancel request the state can stay running for a while; the button remains visible then
  // but takes no second click.
  cancel_->setEnabled(!download_->cancelRequested());
  close_->setVisible(!running);
}

QCoro::Task<> openOfflineDownload(const QWidget* context, std::optional<HomeMapStyle> style, QString styleName) {
  const HomeMapCamera& camera = homeMapCamera();
  const common::GeoPoint target = camera.currentCameraTarget().value_or(common::GeoPoint{0, 0});
  const double zoom = camera.currentCameraZoom().value_or(11);
  // The region is a fixed 1024 by 768 pixels around the camera's target and does not follow the
  // window's size. A camera that reports no position or zoom gives 0, 0 and zoom 11.
  const common::GeoBox region = offlineRegionAround(target.latitude, target.longitude, zoom, 1024, 768);
  QCoro::Task<nlohmann::json> shown = common::showAdaptiveDialog(
      [context, style, styleName, region] { return new OfflineDownloadPanel(context, style, styleName, region); },
      context, false);
  co_await std::move(shown);
}

}  // namespace orvane::map
