#pragma once

#include <QColor>
#include <QWidget>

#include "platform/ui/corner_radii.h"

namespace orvane::platform::ui {

// The panel a dialog, sheet or side panel shows its page on: the page's
// background (theme surface unless given), rounded corners, a one-pixel
// border (theme border unless given; transparent for none) and, for sheets,
// a drag handle in a strip above the page. The page fills the rest and should
// leave its own background unpainted so that the corners show.
class RouteSurface : public QWidget {
 public:
  // Height of the strip that holds the drag handle, and the handle's size.
  static constexpr int kHandleStripHeight = 22;
  static constexpr int kHandleWidth = 40;
  static constexpr int kHandleHeight = 4;

  struct Style {
    QColor background{};  // invalid: the theme's surface colour (background colour with onBackground)
    bool onBackground = false;
    QColor border{};      // invalid: the theme's border colour
    CornerRadii radii{};
    bool dragHandle = false;
  };

  RouteSurface(QWidget* page, Style style, QWidget* parent = nullptr);

  const Style& style() const { return style_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Style style_;
};

}  // namespace orvane::platform::ui
