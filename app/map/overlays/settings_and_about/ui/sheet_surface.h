#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <optional>
#include <vector>

#include "platform/ui/box_shadow.h"
#include "platform/ui/corner_radii.h"

namespace orvane::common::inline widgets {
class GlassChromePanel;
}

namespace orvane::map {

// The outer frame of several bottom sheets: a glass panel with the sheet's
// colour, border, rounded corners and shadow around the padded child. In the
// layered look the border is painted over the content, so the content never
// covers it.
class SheetSurface : public QWidget {
 public:
  struct Border {
    QColor colour;
    double width = 1;
  };
  struct Params {
    QWidget* child = nullptr;  // owned by the surface
    QMargins padding{};
    platform::ui::CornerRadii borderRadius = platform::ui::CornerRadii::top(20);
    std::optional<QColor> colour{};  // none: the palette's surface colour
    std::optional<Border> border{};
    // None: one shadow of black at 28 %, blur radius 18, no offset.
    std::optional<std::vector<platform::ui::BoxShadow>> shadows{};
    bool keepClearOfBottomInset = false;
    bool layeredGlass = false;
    bool feedbackSheet = false;  // handed on to the sheet host's wrapper
  };

  explicit SheetSurface(Params params, QWidget* parent = nullptr);

  common::GlassChromePanel* panel() const { return panel_; }
  const Params& params() const { return params_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Params params_;
  common::GlassChromePanel* panel_ = nullptr;
  QWidget* borderOverlay_ = nullptr;
};

}  // namespace orvane::map
