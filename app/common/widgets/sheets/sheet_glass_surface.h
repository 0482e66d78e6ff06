#pragma once

#include <QColor>
#include <QWidget>

#include "common/widgets/controls/glass_chrome_panel.h"
#include "platform/ui/corner_radii.h"

namespace orvane::common::inline widgets {

// What an application sheet shows its content on once the glass settings are
// loaded: a glass panel of the sheet's colour and corner radii (frosted while
// the glass look is on, the plain colour otherwise), with the drag handle in a
// strip above the content when asked for. The sheet route around it then
// paints nothing of its own.
class SheetGlassSurface : public GlassChromePanel {
 public:
  SheetGlassSurface(QWidget* content, QColor background, platform::ui::CornerRadii radii, bool dragHandle,
                    QWidget* parent = nullptr);

  // The strip holding the drag handle, or null without one.
  QWidget* dragHandle() const { return handle_; }

 private:
  QWidget* handle_ = nullptr;
};

}  // namespace orvane::common::widgets
