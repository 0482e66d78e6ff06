/*
 * Runs the camera choice as coroutines: pickCamera offers the shortcut sheet when there are
 * shortcuts, and openCameraPicker pushes the full page. Both get their answer as JSON from the
 * closed sheet or page and decode it into an optional camera.
 */
#include "planning/photo_calculators/camera/ui/pick_camera.h"

#include <QApplication>
#include <QPointer>
#include <memory>
#include <utility>

#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"
#include "planning/photo_calculators/camera/ui/my_camera_sheet.h"
#include "platform/ui/page_route.h"

namespace orvane::planning {
namespace {

void dropKeyboardFocus() {
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

QCoro::Task<std::optional<common::CameraSensor>> openCameraPicker(const QWidget* context) {
  dropKeyboardFocus();
  auto route = std::make_unique<platform::ui::PageRoute>(common::wrapMouseDragScroll(new CameraPickerPage),
                                                         platform::ui::RouteSettings{.name = "CameraPickerPage"});
  const nlohmann::json result = co_await common::pushPage(context, std::move(route));
  co_return cameraFromPickerResult(result);
}

QCoro::Task<std::optional<common::CameraSensor>> pickCamera(const QWidget* context, common::CameraSensor current) {
  dropKeyboardFocus();
  // The widget may be destroyed while the flow is suspended; the guarded pointer then turns null,
  // where the raw one would dangle.
  QPointer<QWidget> mounted(const_cast<QWidget*>(context));
  CameraShortcutStore::instance().ensureCameraShortcutsLoaded();
  if (!mounted) co_return std::nullopt;
  if (CameraShortcutStore::instance().list().empty()) co_return co_await openCameraPicker(mounted);

  // The lambda holds its own copy of current, and the sheet it creates compares each shortcut with
  // that camera.
  const nlohmann::json result =
      co_await common::presentBottomSheet([current] { return new MyCameraSheet(current); }, mounted);
  const std::optional<CameraSheetChoice> choice = cameraSheetChoiceFrom(result);
  if (!choice) co_return std::nullopt;
  if (choice->camera) {
    CameraShortcutStore::instance().addCameraShortcut(*choice->camera);
    co_return std::as_const(choice->camera);
  }
  // Checked again after the wait for the sheet, because the picker page needs a living context to
  // be pushed from.
  if (!mounted) co_return std::nullopt;
  co_return co_await openCameraPicker(mounted);
}

}  // namespace orvane::planning
