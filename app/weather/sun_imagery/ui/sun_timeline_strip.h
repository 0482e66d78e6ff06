#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/goes_xray_products.h"
#include "weather/sun_imagery/core/solar_flare.h"
#include "weather/sun_imagery/live_sun_page_state.h"

class QPainter;

namespace orvane::weather {

// Height of the strip under the Sun image while a time-lapse is loaded.
inline constexpr int kSunTimelineHeight = 84;

// Paints the time-lapse's span: the flare-class levels B to X, the GOES
// X-ray flux on a log scale, a dot per flare at its peak and the cursor at
// the frame shown.
class SunTimelinePainter {
 public:
  struct Inputs {
    double baseFontSize = 14;
    std::vector<XrayFluxSample> flux;  // oldest first
    std::vector<SolarFlare> flares;
    base::DateTime start;  // first and last loaded frame, UTC
    base::DateTime end;
    base::DateTime cursorTime;
    QColor cursorColour;
    QColor levelLineColour;
    QColor labelColour;
  };

  explicit SunTimelinePainter(Inputs inputs) : inputs_(std::move(inputs)) {}

  void paint(QPainter& painter, QSize size) const;
  // Whether this painter draws something else than `old`: another font size,
  // cursor time, flux or flare list (start, end and colours only follow them).
  bool shouldRepaint(const SunTimelinePainter& old) const;
  double timelineX(const base::DateTime& time, double chartWidth) const;
  const Inputs& inputs() const { return inputs_; }

 private:
  Inputs inputs_;
};

// The strip itself: painted by SunTimelinePainter from the page state; a
// press or drag picks the frame under the pointer and its release sets the
// planning time to that frame.
class SunTimelineStrip : public QWidget {
 public:
  SunTimelineStrip(LiveSunPageState& state, QWidget* parent = nullptr);

  // Pauses and shows the frame nearest the moment under x (pixels from the
  // strip's left edge).
  void seekSunTimeline(double x);
  // Sets the planning time to the shown frame's time, when frames are loaded
  // and the planning context exists.
  void commitSunTimelineTime();
  const SunTimelinePainter& painter() const { return painter_; }
  // Takes a painter of the state as it is now; repaints when it draws
  // something else. The page keeps the strip across its rebuilds so that a
  // drag goes on.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  LiveSunPageState& state_;
  SunTimelinePainter painter_;
};

}  // namespace orvane::weather
