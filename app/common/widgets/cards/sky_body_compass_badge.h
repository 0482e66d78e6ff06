#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <string_view>

#include "astronomy/sky/sky_body_computation.h"
#include "common/settings/theme_palette.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {

class SkySymbolView;

// The colour of a body's pointer: its palette colour while it is up (the
// Milky-Way core only in astronomical darkness too), dim text otherwise, the
// palette's text colour for a key that names no body.
ArgbColor skyBodyPointerColour(std::string_view key, const astro::sky::SkyBodyNumbers& bodies,
                               const ThemePalette& palette);

// The azimuth (degrees) of the body a symbol key names: "sun", "moon", else
// the Milky-Way core.
double skyBodyAzimuth(std::string_view key, const astro::sky::SkyBodyNumbers& bodies);

// A sky-body symbol in a small compass that shows where to look: the
// cardinal letters on a 64 px ring, north in red, each letter's top outward,
// and a pointer at the body's azimuth at the planning time (none while the
// sky state stands at no place yet). The ring turns
// against the device's heading so that its north stays true north. Follows
// the sky-body positions its view tree provides and the device attitude.
class SkyBodyCompassBadge : public QWidget {
 public:
  static constexpr int kSize = 64;

  // Takes the symbol view; it stays centred under the ring.
  explicit SkyBodyCompassBadge(SkySymbolView* symbol, QWidget* parent = nullptr);

  SkySymbolView* symbol() const { return symbol_; }
  // What the ring shows now: the body's azimuth, the ring's turn (degrees,
  // minus the device heading) and the pointer's colour.
  double pointerAzimuth() const;
  double ringTurn() const;
  QColor pointerColour() const;

  // Makes the badge tappable (none: not tappable).
  void setOnTap(std::function<void()> onTap);

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  class Ring;
  void follow();

  SkySymbolView* symbol_;
  Ring* ring_;
  std::function<void()> onTap_;
  platform::ListenerHandle positionsListener_;
  platform::ListenerHandle attitudeListener_;
  const void* followed_ = nullptr;
};

}  // namespace orvane::common::widgets
