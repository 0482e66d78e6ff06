/*
 * Connects the photo ruler pages to the application's pins, selected camera, dialogs, editor and
 * snack line, each as a replaceable function.
 */
#include "planning/measure/ui/photo_ruler_services.h"

#include "common/settings/camera_preferences.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/measure/ui/measure_name_dialog.h"
#include "platform/ui/navigator.h"

namespace orvane::planning {

PhotoRulerServices defaultPhotoRulerServices() {
  return {
      .pins = defaultAnglePageServices(),
      .cameraSensor = [] { return common::selectedCameraNotifier().value(); },
      .listenToCamera =
          [](std::function<void()> listener) { return common::selectedCameraNotifier().addListener(std::move(listener)); },
      .askName = askMeasureSessionName,
      .askNumber = [](QWidget* context, NumberEntryDialog d) -> QCoro::Task<std::optional<double>> {
        // The dialog's fields are passed one by one in the order of the function's parameters, so
        // a field added to NumberEntryDialog has to be passed on here too.
        co_return co_await showNumberEntryDialog(context, d.helpText, d.presetLabel, d.presets, d.title, d.unit,
                                                 d.initialValue, d.step);
      },
      .openEditor = [](QWidget* context, QString title, platform::ValueNotifier<int>& revision,
                       PhotoEditorContentBuilder builder) -> QCoro::Task<> {
        auto* navigator = platform::ui::Navigator::of(context);
        // Without a navigator the task completes at once, and the awaiting page carries on as if
        // the editor had been closed.
        if (!navigator) co_return;
        co_await openPhotoEditor(navigator, std::move(title), revision, std::move(builder));
      },
      .showMessage = [](const QWidget* context, const QString& text) { common::showSnackMessage(context, text); },
  };
}

}  // namespace orvane::planning
