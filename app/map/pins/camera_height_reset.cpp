/*
 * Sets the camera back to tripod height above whatever surface it stands on and tells the user the
 * tripod height, without the surface.
 */
#include "map/pins/camera_height_reset.h"

#include <QString>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_pin_setters.h"
#include "map/state/home_map_camera_state.h"

namespace orvane::map {

double usualTripodHeightM() { return common::usesImperialUnits() ? 1.524 : 1.5; }

void resetCameraHeight(const QWidget* context) {
  const double tripod = usualTripodHeightM();
  const double surface = map::homeMapCameraState().cameraSurfaceHeightM.value();
  // The surface is passed along because a changed height without one would reset it to 0. With a 2
  // m surface and metric units the height becomes 3.5.
  setCameraHeight(surface + tripod, surface);
  const std::string text = common::appMessagesOf(context)->formatMessage(
      "align_camera_height_reset_done", {{"height", common::formatHeight(tripod)}});
  common::showSnackMessage(context, QString::fromStdString(text));
}

}  // namespace orvane::map
