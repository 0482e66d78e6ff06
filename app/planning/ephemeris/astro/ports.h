#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "planning/ephemeris/astro/core/astro_target_panel_choice.h"

namespace orvane::planning {

// The comet of the moment as the comet tile shows it.
struct CometOfTheMoment {
  std::string name;
  double magnitude = 0;
  bool operator==(const CometOfTheMoment&) const = default;
};

// What the Astro tab needs of the comet, deep-sky, star, planet and asteroid
// features. Every member may be empty: the tab then shows that part as not
// available (no comet, a section's empty state).
struct AstroTabFeatures {
  // Loads the bright comets (limiting magnitude) and picks the comet of the
  // moment at `now`; none when no comet qualifies. Throws when the load fails.
  std::function<QCoro::Task<std::optional<CometOfTheMoment>>(double limitingMagnitude, base::DateTime now)>
      cometOfTheMoment{};
  // The shower's localised name (three-letter code, locale name); empty: the
  // code stands for the name.
  std::function<std::string(const std::string& code, const std::string& localeName)> meteorShowerName{};
  // A kind's view in its list form (the tonight's-sky card) and in its
  // embedded form for the chosen item (the astro-target panel).
  std::function<QWidget*(AstroTargetKind kind, bool nightDeepSky, QWidget* parent)> listView{};
  std::function<QWidget*(AstroTargetKind kind, bool nightDeepSky, QWidget* parent)> embeddedView{};
};

inline common::Port<AstroTabFeatures> astroTabFeaturesPort{"planning/ephemeris/astro/AstroTabFeatures",
                                                           common::PortNeed::optional};

}  // namespace orvane::planning
