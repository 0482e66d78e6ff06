#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/rise_set_search.h"
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"
#include "planning/eclipse_planner/reminders/eclipse_row_painters.h"

class QPainter;
class QRectF;

namespace orvane::planning {

// The eclipsed body's direction at a row's time (degrees, normal refraction).
struct RowBodyDirection {
  double azimuth = 0;
  double altitude = 0;
};

// The Moon of a lunar row: where it stands and the shadow on it.
struct LunarRowFrame {
  RowBodyDirection moon;
  std::optional<VivizShadowOnMoon> shadow;
  // The umbra as the row picture draws it; kept so a repaint sees the same object.
  std::shared_ptr<const LunarEclipseGeometry> geometry;
};

// The drawings beside the table's rows and on the exposure cards: for a solar
// eclipse the Sun and Moon discs at the row's time, for a lunar one the
// shadowed Moon. Each instant is computed once per page (by epoch ms) for the
// page's place at height 0.
class EclipseRowDrawings {
 public:
  EclipseRowDrawings(astro::EclipseFamily family, double latitude, double longitude);

  astro::EclipseFamily family() const { return family_; }
  // Where the eclipsed body stands at the instant.
  RowBodyDirection bodyAt(std::int64_t instantMs);
  const astro::SunMoonDiscState& solarDiscsAt(std::int64_t instantMs);
  const LunarRowFrame& lunarFrameAt(std::int64_t instantMs);
  // The Sun and Moon discs of the instant, one object per instant.
  std::shared_ptr<const astro::SunMoonDiscState> solarGeometryAt(std::int64_t instantMs);
  // Paints the instant's drawing into `box` (a 43.2 px square on the rows),
  // dimmed while the body is at or below the horizon; a lunar row lays the
  // shade over the Moon picture once it is loaded.
  void paint(QPainter& painter, const QRectF& box, std::int64_t instantMs);
  // How many instants are cached.
  std::size_t cachedCount() const { return solar_.size() + lunar_.size(); }

 private:
  astro::EclipseFamily family_;
  double latitude_;
  double longitude_;
  std::map<std::int64_t, std::shared_ptr<const astro::SunMoonDiscState>> solar_;
  std::map<std::int64_t, LunarRowFrame> lunar_;
};

}  // namespace orvane::planning
