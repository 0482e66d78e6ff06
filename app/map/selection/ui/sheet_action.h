#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QPainter;

namespace orvane::map {

// Draws an action's icon in `box` (24 high) in the foreground colour that the
// bar gives; used where the icon shows state (a filled star, a readout value).
using SheetActionIconPainter = std::function<void(QPainter& painter, const QRectF& box, const QColor& colour)>;

// One button of a selection sheet's action row.
struct SheetAction {
  // The Material icon name shown above the label.
  std::string icon;
  QString label;
  // The action's identity in stored layouts ("open", "share", ...).
  std::optional<std::string> id{};
  // The feature-tour anchor of the button ("home.selection.camera.height.button").
  std::optional<std::string> anchorId{};
  std::function<void()> onTap{};
  std::function<void()> onLongPress{};
  // A small mark beside the icon (a height badge), painted in the icon's
  // colour into the box it is given.
  SheetActionIconPainter trailing{};
  SheetActionIconPainter iconBuilder{};
  bool destructive = false;
  bool highlighted = false;
  // An operation that runs and can be stopped (mount tracking while it tracks).
  bool primary = false;
};

// The base key of an action in a bar: its id, else its anchor id, else
// "icon:" and the decimal code point of its icon.
std::string sheetActionBaseKey(const SheetAction& action);

}  // namespace orvane::map
