/*
 * Feeds scripts to a loaded 3D tiles page through three slots that one flush loop empties in turn.
 * A setter overwrites its slot and starts a flush; if a flush is already running, the new one
 * returns at once and the running loop finds the script on a later pass. Disposal sets a flag that
 * stops the setters and the loop, then leaves a detached task to run the page's dispose script and
 * blank the page.
 */
#include "user_data/threed_tiles/three_d_tiles_view_bridge.h"

#include <QTimer>
#include <QUrl>
#include <cmath>
#include <exception>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/web/web_page_host.h"
#include "user_data/threed_tiles/core/three_d_tiles_page_scripts.h"

namespace orvane::user_data {
namespace {

// Runs a script whose failure changes nothing (dispose, content turns, memory pressure).
QCoro::Task<> runIgnoringFailure(std::shared_ptr<platform::web::WebPageHost> page, QString script) {
  try {
    co_await page->runScript(std::move(script));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[g3d] page script ignored: ") + error.what());
  }
}

// Holds the page strongly across both steps, because the bridge has only a weak pointer and may be
// gone before they end.
QCoro::Task<> disposePage(std::shared_ptr<platform::web::WebPageHost> page) {
  co_await runIgnoringFailure(page, QString::fromLatin1(kThreeDTilesDisposeScript));
  co_await unloadThreeDTilesPage(std::move(page));
}

}  // namespace

QCoro::Task<> unloadThreeDTilesPage(std::shared_ptr<platform::web::WebPageHost> page) {
  if (!page) co_return;
  co_await runIgnoringFailure(page, QStringLiteral("window.stop()"));
  try {
    co_await page->load(QUrl(QStringLiteral("about:blank")));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[g3d] unloading the page failed: ") + error.what());
  }
  // This resumes inside the engine's own load callback: were the last hold on
  // the page dropped here, its web view would be deleted mid-call.
  QTimer::singleShot(0, [kept = std::move(page)] {});
}

ThreeDTilesViewBridge::ThreeDTilesViewBridge(std::weak_ptr<platform::web::WebPageHost> page)
    : page_(std::move(page)) {}

void ThreeDTilesViewBridge::setObserver(const ThreeDTilesObserver& observer, const ThreeDTilesCamera& camera) {
  if (disposed_) return;
  // Filled without a flush of its own: setCamera starts it, and the loop takes the lower slot
  // first, so the observer goes out ahead of its camera.
  slots_[observerSlot] = threeDTilesSetObserverScript(observer);
  setCamera(camera);
}

void ThreeDTilesViewBridge::setCamera(const ThreeDTilesCamera& camera) {
  if (disposed_) return;
  store(cameraSlot, threeDTilesSetCameraScript(camera));
}

void ThreeDTilesViewBridge::setLighting(const ThreeDTilesLighting& lighting, double sunElevationDeg) {
  if (disposed_ || !std::isfinite(sunElevationDeg)) return;
  store(lightingSlot, threeDTilesSetLightingScript(sunElevationDeg, lighting));
}

void ThreeDTilesViewBridge::store(Slot slot, std::string script) {
  slots_[slot] = std::move(script);
  platform::runDetached(flush());
}

QCoro::Task<> ThreeDTilesViewBridge::flush() {
  if (disposed_ || flushing_) co_return;
  // The loop awaits the page, so the bridge must outlive it.
  const std::shared_ptr<ThreeDTilesViewBridge> self = shared_from_this();
  flushing_ = true;
  while (!disposed_) {
    std::optional<std::string> script;
    // The scan restarts at the first slot for each script. If cameras 2 and 3 arrive while camera
    // 1 is being sent, 3 replaces 2 in the slot and the page gets 1, then 3.
    for (auto& slot : slots_) {
      if (slot) {
        // Emptying the slot before the await means that a value stored while the script runs is
        // kept for the next pass.
        script.swap(slot);
        break;
      }
    }
    if (!script) break;
    const std::shared_ptr<platform::web::WebPageHost> page = page_.lock();
    try {
      if (!page) throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "the page is gone");
      co_await page->runScript(QString::fromStdString(*script));
    } catch (const std::exception& error) {
      platform::logLine(std::string("[g3d] page script failed: ") + error.what());
      // A failure drops what is pending instead of trying it on the same page; the next setter
      // call starts a new flush.
      for (auto& slot : slots_) slot.reset();
      break;
    }
  }
  flushing_ = false;
}

void ThreeDTilesViewBridge::dispose() {
  if (disposed_) return;
  disposed_ = true;
  for (auto& slot : slots_) slot.reset();
  if (std::shared_ptr<platform::web::WebPageHost> page = page_.lock()) platform::runDetached(disposePage(page));
}

}  // namespace orvane::user_data
