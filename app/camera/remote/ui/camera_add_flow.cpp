/*
 * Runs the steps of adding a camera in order: permission, choice, pairing where needed, saving,
 * connecting. The user or the page can go away during any wait, so the flow checks again after
 * each one before going on.
 */
#include "camera/remote/ui/camera_add_flow.h"

#include <QPointer>
#include <QWidget>

#include "camera/ble/bluetooth_permission.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/remote/camera_remote_page_state.h"
#include "camera/remote/ui/nikon_remote_pairing.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

namespace {

// Clears the busy flag on every way out of the flow.
struct BusyGuard {
  // Shared with the flow, so the flag can still be cleared after the flow itself is destroyed.
  std::shared_ptr<bool> busy;
  ~BusyGuard() { *busy = false; }
};

}  // namespace

CameraAddFlow::CameraAddFlow(CameraRemotePageState& page, QWidget* view, CameraChooser choose)
    : page_(page), view_(view), choose_(std::move(choose)) {}

QCoro::Task<> CameraAddFlow::run() {
  if (*busy_) co_return;
  *busy_ = true;
  const BusyGuard guard{busy_};
  // The page owns this flow and its state: once the view is gone neither may be touched.
  const QPointer<QWidget> view(view_);
  // Copied into the coroutine along with the chooser, so later steps need not read members of a
  // flow that may be gone.
  CameraRemotePageState* page = &page_;
  const CameraChooser choose = choose_;
  const bool permitted = co_await ensureBluetoothPermission();
  if (!view || page->disposed()) co_return;
  if (!permitted) {
    const l10n::cards::Messages texts(*common::appLocalizationsOf(view));
    common::showSnackMessage(view, QString::fromStdString(texts.ridizuBlePermissionNeeded()));
    co_return;
  }
  const std::optional<DiscoveredCamera> chosen = co_await choose(view);
  if (!chosen || !view || page->disposed()) co_return;
  if (chosen->brand == CameraBrand::nikon && chosen->link == CameraLink::ble) {
    const bool paired = co_await confirmNikonRemotePairing(view);
    if (!paired || !view || page->disposed()) co_return;
  }
  // Saving comes before connecting: if the view closes meanwhile, the camera stays saved but is
  // not connected.
  const SavedCamera stored = co_await rememberDiscoveredCamera(savedCameraFromDiscovered(*chosen));
  if (!view) co_return;
  co_await page->connectSavedFromPage(stored, true);
}

}  // namespace orvane::camera
