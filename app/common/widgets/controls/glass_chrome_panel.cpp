/*
 * Dresses a glass panel from a box decoration, either as blurred glass or as a plain fill,
 * depending on the shared glass settings. Nearly all of the look is worked out in restyle(), which
 * runs on construction, on a new decoration, on settings and theme changes, and when the panel is
 * shown or gets a new parent. A panel nested in another glass panel can turn flat, with no fill,
 * border or shadow of its own.
 */
#include "common/widgets/controls/glass_chrome_panel.h"

#include <QEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/settings/glass_chrome_settings.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Brightness;
using platform::ui::Theme;

GlassChromePanel::GlassChromePanel(BoxDecoration decoration, Options options, QWidget* parent)
    : platform::ui::GlassPanel(parent), decoration_(std::move(decoration)), options_(options) {
  // The layout has to exist before the first restyle(), which writes its margins.
  layout_ = new QVBoxLayout(this);
  layout_->setSpacing(0);
  settingsListener_ = GlassChromeSettings::instance().addListener([this] { restyle(); });
  Theme::repaintOnChange(this, [this] { restyle(); });
  restyle();
}

GlassChromePanel::GlassChromePanel(BoxDecoration decoration, QWidget* parent)
    : GlassChromePanel(std::move(decoration), Options{}, parent) {}

void GlassChromePanel::setChild(QWidget* child, Qt::Alignment alignment) {
  // The earlier child is deleted at once, so pointers to it end here. Passing null just empties
  // the panel.
  if (child_) delete child_;
  child_ = child;
  if (child_) layout_->addWidget(child_, 0, alignment);
}

void GlassChromePanel::setDecoration(BoxDecoration decoration) {
  decoration_ = std::move(decoration);
  restyle();
}

// Climbs through all the ancestors, not just the direct parent, and counts any GlassPanel, not
// only this class.
bool GlassChromePanel::isNested() const {
  for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (dynamic_cast<const platform::ui::GlassPanel*>(w)) return true;
  }
  return false;
}

bool GlassChromePanel::showsGlass() const { return GlassChromeSettings::instance().showsGlass(); }

bool GlassChromePanel::isFlat() const { return showsGlass() && options_.flattenWhenNested && isNested(); }

QBrush GlassChromePanel::glassFill(const QColor& base, double opacity, bool darkPalette) {
  const double towardsWhite = darkPalette ? 0.045 : 0.08;
  // Moves a channel part of the way to 255, with 0.5 added for rounding: 100 becomes 107 in a dark
  // palette and 112 in a light one.
  auto lighten = [towardsWhite](int c) { return static_cast<int>(c + (255 - c) * towardsWhite + 0.5); };
  const QColor tint(lighten(base.red()), lighten(base.green()), lighten(base.blue()));
  QLinearGradient gradient(0, 0, 1, 1);
  // In this mode the points (0, 0) and (1, 1) are corners of the filled shape, so the gradient
  // fits any panel size.
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0.0, withOpacity(tint, std::clamp(opacity + 0.06, 0.0, 1.0)));
  gradient.setColorAt(0.55, withOpacity(base, std::clamp(opacity - 0.06, 0.0, 1.0)));
  gradient.setColorAt(1.0, withOpacity(base, opacity));
  return QBrush(gradient);
}

// Sets mode, fill, border, radii, shadows and margins afresh on each run, so nothing from an
// earlier state, such as flat, is left behind.
void GlassChromePanel::restyle() {
  const bool glass = showsGlass();
  const bool flat = isFlat();
  const Theme& theme = Theme::of(this);
  if (flat) {
    setMode(Mode::tintOnly);
    setFill(QBrush(Qt::transparent));
    setBorder(Qt::transparent, 0);
  } else {
    const QColor transparent(Qt::transparent);
    setBorder(decoration_.hasBorder() ? decoration_.borderColor : transparent, decoration_.borderWidth);
    if (glass) {
      setMode(Mode::blur);
      // A decoration without a valid colour falls back to the theme's surface colour.
      const QColor base = decoration_.color.isValid() ? decoration_.color : theme.colors().surface;
      setFill(glassFill(base, GlassChromeSettings::instance().opacity(), theme.brightness() == Brightness::dark));
    } else {
      setMode(Mode::tintOnly);
      setFill(decoration_.fillBrush());
    }
  }
  if (decoration_.shape == BoxDecoration::Shape::circle) {
    // Half the shorter side: a 60 x 40 panel gets a radius of 20.
    setCornerRadii(platform::ui::CornerRadii::all(std::min(width(), height()) / 2.0));
  } else {
    setCornerRadii(decoration_.radii);
  }
  // A flat panel is part of the panel it stands in and casts nothing.
  setShadows(flat ? std::vector<platform::ui::BoxShadow>{} : decoration_.shadows);
  // The border's inner part counts as padding so content never covers it.
  const int border =
      options_.includeBorderInPadding && decoration_.hasBorder() && !flat ? static_cast<int>(std::ceil(decoration_.borderWidth)) : 0;
  // A border 1.5 wide adds 2 pixels to the padding on each side; a flat panel draws no border and
  // adds none.
  layout_->setContentsMargins(options_.padding + QMargins(border, border, border, border));
  update();
}

void GlassChromePanel::resizeEvent(QResizeEvent* event) {
  platform::ui::GlassPanel::resizeEvent(event);
  // A circle's radius depends on the size, so it is set again here; fixed radii need no update.
  if (decoration_.shape == BoxDecoration::Shape::circle) {
    setCornerRadii(platform::ui::CornerRadii::all(std::min(width(), height()) / 2.0));
  }
}

bool GlassChromePanel::event(QEvent* event) {
  // Both events can change the answer of isNested(). ParentChange goes only to the widget that was
  // moved, so a move of an ancestor is picked up at the next Show.
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) restyle();
  return platform::ui::GlassPanel::event(event);
}

GlassChromePanel* makeGlassContainer(QWidget* child, const GlassContainerOptions& options, QWidget* parent) {
  GlassChromePanel::Options panelOptions{.flattenWhenNested = options.flattenWhenNested,
                                   .includeBorderInPadding = true,
                                   .padding = options.padding};
  auto* panel = new GlassChromePanel(options.decoration, panelOptions, parent);
  // A width or height that is not given stays free for the layout to decide.
  if (options.width) panel->setFixedWidth(*options.width);
  if (options.height) panel->setFixedHeight(*options.height);
  panel->setChild(child, options.alignment);
  return panel;
}

}  // namespace orvane::common::widgets
