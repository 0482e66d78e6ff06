/*
 * Opens the focal-length panel in an overlay sheet and keeps its sensor size up to date. The panel
 * itself comes from the viewfinder's port; a box around it holds the arguments, fills in the
 * sensor size and replaces the panel each time the listenable notifies. The panel closes through
 * the callback the box installs, which completes the waiting coroutine.
 */
#include "common/widgets/dialogs/focal_length_popup.h"

#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/ports.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "platform/core/listener_handle.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline widgets {
namespace {

constexpr double kBoxHeightFactor = 0.75;

// The popup's content: a box of fixed height holding the panel, built anew
// when the listenable notifies (the sensor or the orientation may change).
class FocalLengthPopupBox : public QWidget {
 public:
  // The close callback has to be set before the first rebuild, because the panel is made from
  // args_ as they stand then. A null listenable means the panel is built just once.
  FocalLengthPopupBox(int height, FocalLengthPanelArgs args, platform::Listenable* listenable)
      : args_(std::move(args)) {
    setFixedHeight(height);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    args_.onClose = [this] { closeSheetOrPop(this); };
    rebuild();
    if (listenable != nullptr) listening_ = listenable->addListener([this] { rebuild(); });
  }
  // The width follows the panel, while the height repeats the fixed one, so the sheet is not
  // offered the panel's own height.
  QSize sizeHint() const override { return {QWidget::sizeHint().width(), height()}; }

 private:
  void rebuild() {
    // The sensor is read anew on each rebuild, which is how a changed camera or orientation
    // reaches the panel.
    const QSizeF sensor = heldSensorSizeMm(this);
    args_.sensorWidthMm = sensor.width();
    args_.sensorHeightMm = sensor.height();
    // Deletion is deferred because a rebuild may be set off from within the old panel's own
    // callback.
    if (panel_ != nullptr) panel_->deleteLater();
    panel_ = dialogsViewfinderPort.get().focalLengthPanel(args_);
    layout_->addWidget(panel_);
  }

  FocalLengthPanelArgs args_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* panel_ = nullptr;
  platform::ListenerHandle listening_;
};

}  // namespace

QSizeF heldSensorSizeMm(const QObject* context) {
  const auto& selected = selectedCameraNotifier().value();
  const CameraSensor body = selected ? *selected : defaultCameraBody(*appLocalizationsOf(context));
  // A preference that was never stored counts as landscape.
  const bool portrait = platform::Preferences::instance().getBool(kCameraPortraitPref).value_or(false);
  // A body 36 mm wide and 24 mm high gives 36 x 24 in landscape and 24 x 36 in portrait.
  return portrait ? QSizeF(body.heightMm, body.widthMm) : QSizeF(body.widthMm, body.heightMm);
}

QCoro::Task<nlohmann::json> showFocalLengthPopup(const QWidget* context, double focalLengthMm,
                                                 std::function<void(double)> onChanged,
                                                 platform::Listenable* listenable, double minimumMm,
                                                 double maximumMm) {
  // Both checks come before the box is built, so nothing has to be freed when they throw.
  if (!dialogsViewfinderPort.get().focalLengthPanel) {
    throw std::logic_error("showFocalLengthPopup: no focal-length panel is installed");
  }
  if (context == nullptr) throw std::logic_error("showFocalLengthPopup: no context");
  // The sensor fields stay at zero here, and the box fills them in and replaces onClose.
  FocalLengthPanelArgs args{.focalLengthMm = focalLengthMm,
                            .minimumMm = minimumMm,
                            .maximumMm = maximumMm,
                            .onChanged = std::move(onChanged),
                            .onClose = {}};
  // Measured once at opening and cut to whole pixels: a window 801 high gives 600.75, so 600.
  // Later resizing of the window does not change the box.
  const int height = static_cast<int>(kBoxHeightFactor * context->window()->height());
  auto* box = new FocalLengthPopupBox(height, std::move(args), listenable);
  OverlaySheetOptions options{.scrollable = false};
  QCoro::Task<nlohmann::json> shown = showOverlaySheet(context, box, options);
  nlohmann::json result = co_await std::move(shown);
  co_return result;
}

}  // namespace orvane::common::widgets
