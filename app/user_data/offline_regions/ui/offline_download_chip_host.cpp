/*
 * Keeps a small download chip over the map in step with two shared values, the chip-visible flag
 * and the current download job. A change to either calls follow(), which works out size, place and
 * visibility afresh. A job change then also calls onJob(), which reopens the download in a later
 * frame callback once the job is complete. The registrar at the end creates the host as a child of
 * the layer's owner.
 */
#include "user_data/offline_regions/ui/offline_download_chip_host.h"

#include <QEvent>
#include <QPointer>

#include "map/engines/offline_download_controller.h"
#include "map/state/home_map_views.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_downloading_view.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

namespace orvane::user_data {
namespace {

// Below the top safe area and the map's 42-pixel top controls.
constexpr int kChipLeft = 12;
constexpr int kChipTop = 3 + 42 + 8;

}  // namespace

OfflineDownloadChipHost::OfflineDownloadChipHost(QWidget* map) : QWidget(map) {
  setObjectName("offline_download_chip_host");
  chip_ = new OfflineDownloadChip([this] { reopenOfflineDownload(this); }, this);
  chip_->move(0, 0);
  if (map != nullptr) map->installEventFilter(this);
  visibleListener_ = OfflineFlowState::instance().offlineDownloadChipVisible.addListener([this] { follow(); });
  // follow() has to run before onJob(), because onJob() tests isVisible(), which follow() has just
  // brought up to date.
  jobListener_ = map::offlineDownloadJob().addListener([this] {
    follow();
    onJob();
  });
  follow();
}

OfflineDownloadChipHost::~OfflineDownloadChipHost() { *alive_ = false; }

bool OfflineDownloadChipHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) follow();
  return QWidget::eventFilter(watched, event);
}

void OfflineDownloadChipHost::follow() {
  const bool shown = OfflineFlowState::instance().offlineDownloadChipVisible.value() &&
                     map::offlineDownloadJob().value().has_value();
  // The hint is 52 by 52 with a job and 0 by 0 without one, so the size is read again at each
  // call.
  const QSize size = chip_->sizeHint();
  chip_->resize(size);
  setGeometry(kChipLeft, kChipTop, size.width(), size.height());
  setVisible(shown);
  if (shown) raise();
}

void OfflineDownloadChipHost::onJob() {
  const auto& job = map::offlineDownloadJob().value();
  if (!isVisible() || !OfflineFlowState::instance().offlineDownloadChipVisible.value() || !job || !job->complete()) return;
  std::weak_ptr<bool> alive = alive_;
  QPointer<OfflineDownloadChipHost> self(this);
  // Reopening waits for a frame callback, so it does not run inside the job's listener call. By
  // then the host may be deleted or hidden, or the flag cleared, so all three are tested again.
  platform::FrameScheduler::instance().scheduleFrameCallback([alive, self] {
    if (alive.expired() || self == nullptr || !self->isVisible()) return;
    if (OfflineFlowState::instance().offlineDownloadChipVisible.value()) reopenOfflineDownload(self);
  });
}

namespace {

// The minimised download's chip over the home page's map; the host owns it.
[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "offline_download_chip",
    .place = map::MapLayerPlace::layerHost,
    .order = map::kOfflineDownloadChipOrder,
    .create = [](const map::MapLayerSetup& setup) -> std::unique_ptr<map::MapLayer> {
      // Qt's parent ownership deletes the host together with setup.owner; the returned layer holds
      // no reference to it.
      new OfflineDownloadChipHost(setup.owner);
      return std::make_unique<map::MapLayer>();
    },
});

}  // namespace

}  // namespace orvane::user_data
