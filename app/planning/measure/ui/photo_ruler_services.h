#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/settings/core/camera_sensor_spec.h"
#include "planning/measure/measure_angle_page_state.h"
#include "planning/measure/ui/number_entry_dialog.h"
#include "planning/measure/ui/photo_measure_editor.h"

class QWidget;

namespace orvane::planning {

// What the two photo ruler pages reach outside themselves: the pins, the
// camera, the dialogs, the editor and the message line.
struct PhotoRulerServices {
  AnglePageServices pins;
  std::function<std::optional<common::CameraSensor>()> cameraSensor;
  // Subscribes to camera changes; the handle ends the subscription.
  std::function<platform::ListenerHandle(std::function<void()>)> listenToCamera;
  std::function<QCoro::Task<std::optional<std::string>>(QWidget* context, std::string initial)> askName;
  std::function<QCoro::Task<std::optional<double>>(QWidget* context, NumberEntryDialog dialog)> askNumber;
  std::function<QCoro::Task<>(QWidget* context, QString title, platform::ValueNotifier<int>& revision,
                              PhotoEditorContentBuilder builder)>
      openEditor;
  std::function<void(const QWidget* context, const QString& text)> showMessage;
};

// The application's: its pins and camera, the real dialogs, the editor over
// the page's navigator and the snack line.
PhotoRulerServices defaultPhotoRulerServices();

}  // namespace orvane::planning
