/*
 * Builds the dome grid's painter from the pin, the camera, the map choices and the theme, and
 * hands it to the overlay stack as a layer. place() stores new geometry and the listeners report
 * changed flags; both end in refresh(), which makes a fresh immutable painter and swaps it in when
 * it differs from the last. Opacity takes a separate path, from the fade animation straight to the
 * layer, so a fade step builds no painter. The layer lives as long as there is a pin, even when
 * faded out.
 */
#include "map/overlays/horizon_dome_grid_view.h"

#include <QPainter>
#include <chrono>

#include "common/widgets/controls/view_texts.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/text_scale.h"
#include "map/painters/core/sky_direction.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_overlay_stack.h"
#include "map/surface/time_slider_drag.h"
#include "platform/ui/animation.h"

namespace orvane::map {

using namespace std::chrono_literals;

// The second field is the halo: black at 153/255, so 60 % opaque, over imagery and none over drawn
// maps.
HorizonDomeGridStyle horizonDomeGridStyle(HomeMapType type) {
  const auto& palette = common::currentPalette();
  if (type == HomeMapType::satellite || type == HomeMapType::hybrid) {
    return {Qt::white, QColor(0, 0, 0, 153), 30.0 / 255, 210.0 / 255, 1, QColor(0, 0, 0, 204), Qt::white};
  }
  QColor surface = common::toQColor(palette.surface);
  surface.setAlphaF(0.85f);
  return {common::toQColor(palette.dimText), std::nullopt, 30.0 / 255, 210.0 / 255, 1, surface,
          common::toQColor(palette.text)};
}

namespace {

// What a view without messages shows (tests, start-up).
const char* const kEnglishDirections[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};

}  // namespace

// The order must match kEnglishDirections, since refresh() pairs the two by index: index 2 joins
// direction_east with "E". A key added here needs its fallback there, or the loop reads past that
// array.
const std::vector<std::string>& horizonDirectionLabelKeys() {
  static const std::vector<std::string> keys = {"direction_north",     "direction_northeast", "direction_east",
                                                "direction_southeast", "direction_south",     "direction_southwest",
                                                "direction_west",      "direction_northwest"};
  return keys;
}

bool horizonDomeGridWanted() {
  auto& flags = homeMapLayerFlags();
  const bool ringsWanted = flags.elevationCircles.value() && flags.homeSkyOverlaysSwitch.value() &&
                           (flags.sun.value() || flags.moon.value());
  return timeSliderDragging().value() && ringsWanted && homeMapProviderChoice().value() != HomeMapProvider::windy;
}

HorizonDomeGridView::HorizonDomeGridView(MapOverlayStack& stack, int z, const QWidget* context)
    : stack_(stack), z_(z), context_(context),
      fade_(std::make_unique<platform::ui::Animation>(platform::ui::Motion{220ms})) {
  fadeListener_ = fade_->addListener([this] { applyOpacity(); });
  auto& flags = homeMapLayerFlags();
  const auto onChange = [this] { refresh(); };
  // Each notifier that horizonDomeGridWanted() reads needs a listener here, or the grid misses
  // that change. The map type and the palette revision are followed for the style's colours.
  listeners_.push_back(timeSliderDragging().addListener(onChange));
  listeners_.push_back(homeMapTypeChoice().addListener(onChange));
  listeners_.push_back(homeMapProviderChoice().addListener(onChange));
  listeners_.push_back(flags.elevationCircles.addListener(onChange));
  listeners_.push_back(flags.homeSkyOverlaysSwitch.addListener(onChange));
  listeners_.push_back(flags.sun.addListener(onChange));
  listeners_.push_back(flags.moon.addListener(onChange));
  listeners_.push_back(common::paletteRevision().addListener(onChange));
  // Sets the fade to its end value without animating, so a view created in mid-drag has full
  // opacity at once.
  wanted_ = horizonDomeGridWanted();
  fade_->setValue(wanted_ ? 1 : 0);
}

HorizonDomeGridView::~HorizonDomeGridView() {
  fadeListener_.remove();
  for (auto& listener : listeners_) listener.remove();
  stack_.removeLayer(kLayerKey);
}

double HorizonDomeGridView::opacity() const { return fade_->value(); }

void HorizonDomeGridView::place(std::optional<QPointF> pin, double radius, double bearing, double tilt) {
  pin_ = pin;
  radius_ = radius;
  bearing_ = bearing;
  tilt_ = tilt;
  refresh();
}

void HorizonDomeGridView::refresh() {
  const bool wanted = horizonDomeGridWanted();
  // refresh() also runs for camera moves and palette changes, so the fade is started just when the
  // answer flips.
  if (wanted != wanted_) {
    wanted_ = wanted;
    wanted ? fade_->forward() : fade_->reverse();
  }
  // The fade was updated above even without a pin, so a pin that comes back gets the right
  // opacity.
  if (!pin_) {
    painter_.reset();
    stack_.removeLayer(kLayerKey);
    return;
  }
  QStringList labels;
  const auto& keys = horizonDirectionLabelKeys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    labels << common::cardsText(context_, keys[k], QString::fromLatin1(kEnglishDirections[k]));
  }
  // Copied so that the lambda holds plain values and not the view: the layer shares the painter,
  // whose angles must not change after it is built.
  const double bearing = bearing_;
  const double tilt = tilt_;
  auto next = std::make_shared<const HorizonDomeGridPainter>(HorizonDomeGridPainter::Fields{
      *pin_, radius_,
      [bearing, tilt](double azimuth, double altitude) { return skyDirectionOffset(azimuth, altitude, bearing, tilt); },
      bearing, tilt, labels, context_ ? common::textScaleOf(context_) : 1.0,
      horizonDomeGridStyle(homeMapTypeChoice().value())});
  // An equal painter is not enough to skip: the layer must also still be in the stack, or nothing
  // would be drawn.
  if (painter_ && stack_.hasLayer(kLayerKey) && !next->shouldRepaint(*painter_)) return;
  painter_ = next;
  // The layer's function holds its own reference to the painter, so it stays valid when painter_
  // moves on. Passing the opacity keeps a swap in mid-fade at the fade's present value.
  stack_.setLayer(
      kLayerKey, z_, [painter = next](QPainter& canvas, QSizeF size) { painter->paint(canvas, size); }, opacity());
}

void HorizonDomeGridView::applyOpacity() { stack_.setLayerOpacity(kLayerKey, opacity()); }

}  // namespace orvane::map
