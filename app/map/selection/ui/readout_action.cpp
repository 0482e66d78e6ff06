/*
 * Turns a value readout into a bar action that paints its value as text.
 */
#include "map/selection/ui/readout_action.h"

#include <QPainter>

#include "map/selection/ui/readout_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

SheetAction readoutAction(const SheetReadout& readout) {
  // A name without a code point gives the id "readout:0".
  const std::optional<char16_t> code = platform::ui::materialIconCodepoint(readout.icon);
  // Copied for the painter, which runs after this call, when `readout` may no longer exist.
  const QString value = readout.value;
  return SheetAction{
      .icon = readout.icon,
      .label = readout.label,
      .id = "readout:" + std::to_string(code ? static_cast<int>(*code) : 0),
      .iconBuilder =
          [value](QPainter& painter, const QRectF& box, const QColor& colour) {
            paintReadoutText(painter, box, value, colour,
                             platform::ui::Theme::application().font(1.0, 700));
          },
  };
}

}  // namespace orvane::map
