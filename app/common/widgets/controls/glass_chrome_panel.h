#pragma once

#include <QMargins>
#include <optional>

#include "common/widgets/controls/box_decoration.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/glass_panel.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {

// The view behind all floating chrome (panels, toolbars, rails, cards over the
// map). With the glass look of GlassChromeSettings off (or high contrast
// asked) it is its decoration; with it on it blurs what lies behind and fills
// with a translucent diagonal gradient of the decoration's colour. A panel
// inside another glass panel never blurs again; with flattenWhenNested it
// also drops its fill, border and shadows there. The decoration's shadows fall
// around the panel (see platform::ui::GlassPanel::setShadows); a panel that is
// a window of its own casts none. Follows the settings and the theme.
class GlassChromePanel : public platform::ui::GlassPanel {
 public:
  struct Options {
    bool flattenWhenNested = false;
    // Adds the border's width to the padding on each side.
    bool includeBorderInPadding = false;
    QMargins padding{};
  };

  explicit GlassChromePanel(BoxDecoration decoration, Options options, QWidget* parent = nullptr);
  explicit GlassChromePanel(BoxDecoration decoration = {}, QWidget* parent = nullptr);

  // Puts `child` (taking ownership) inside the padding, replacing the previous
  // child; `alignment` 0 makes it fill the panel.
  void setChild(QWidget* child, Qt::Alignment alignment = {});
  QWidget* child() const { return child_; }

  const BoxDecoration& decoration() const { return decoration_; }
  void setDecoration(BoxDecoration decoration);

  // Whether the panel stands inside another glass panel.
  bool isNested() const;
  // Glass look on (enabled, no high contrast).
  bool showsGlass() const;
  // Glass look on, nested and flattenWhenNested: no fill, no border, no shadows.
  bool isFlat() const;

  // The glass fill for `base` at opacity `opacity` (0..1): a top-left to
  // bottom-right gradient from the tint (base lightened towards white) at
  // opacity + 0.06, through base at opacity - 0.06 at 0.55, to base at opacity.
  static QBrush glassFill(const QColor& base, double opacity, bool darkPalette);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Nesting is known only once the panel is placed: checked again on
  // re-parenting and when shown.
  bool event(QEvent* event) override;

 private:
  void restyle();

  BoxDecoration decoration_;
  Options options_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* child_ = nullptr;
  platform::ListenerHandle settingsListener_;
};

// A glass panel sized and aligned as a box: fixed width and/or height when
// given, the border counted in the padding, the child aligned inside when an
// alignment is given.
struct GlassContainerOptions {
  BoxDecoration decoration{};
  std::optional<int> width{};
  std::optional<int> height{};
  QMargins padding{};
  Qt::Alignment alignment{};
  bool flattenWhenNested = false;
};
GlassChromePanel* makeGlassContainer(QWidget* child, const GlassContainerOptions& options, QWidget* parent = nullptr);

}  // namespace orvane::common::widgets
