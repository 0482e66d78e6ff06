#pragma once

#include <QWidget>
#include <functional>

namespace orvane::planning {

class EphemerisPageContext;

// The bodies of the ephemeris page's five tabs, each made by the area that
// owns the tab and handed over at start-up. A factory builds its body under
// `parent`; the page keeps the body while it lives. An empty factory shows
// the tab's "not available" state.
struct EphemerisTabBodies {
  using Factory = std::function<QWidget*(EphemerisPageContext& page, QWidget* parent)>;

  Factory astro{};
  Factory timelapse{};
  Factory alignment{};
  Factory skyObjects{};
  Factory weather{};

  // The factory of tab `index` (0..4), in the tab order above.
  const Factory& at(int index) const;
};

// The tab bodies of every ephemeris page of the process.
EphemerisTabBodies& ephemerisTabBodies();

}  // namespace orvane::planning
