#include "astronomy/engine/eclipse_elements.h"

#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/besselian_circumstances.h"
#include "astronomy/engine/generated/sky_tables.h"
#include "astronomy/engine/local_eclipse.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

constexpr double kRowMatchDays = 0.6;

}  // namespace

const std::vector<double>& solarEclipseElements() {
  thread_local const std::vector<double> kTable = [] {
    std::vector<double> table;
    table.reserve(generated::kSolarEclipseElements1901.size() + generated::kSolarEclipseElements2001.size() +
                  generated::kSolarEclipseElements2101.size());
    table.insert(table.end(), generated::kSolarEclipseElements1901.begin(), generated::kSolarEclipseElements1901.end());
    table.insert(table.end(), generated::kSolarEclipseElements2001.begin(), generated::kSolarEclipseElements2001.end());
    table.insert(table.end(), generated::kSolarEclipseElements2101.begin(), generated::kSolarEclipseElements2101.end());
    return table;
  }();
  return kTable;
}

std::optional<std::size_t> nearestElementRow(double julianDay) {
  const std::vector<double>& table = solarEclipseElements();
  std::optional<std::size_t> best;
  double bestDistance = 0.0;
  for (std::size_t row = 0; row < table.size(); row += kEclipseElementColumns) {
    const double d = std::fabs(table[row] - julianDay);
    if (!best || d < bestDistance) {
      best = row;
      bestDistance = d;
    }
  }
  if (!best || !(bestDistance <= kRowMatchDays)) return std::nullopt;
  return best;
}

double elementDeltaTSeconds(const base::ZonedDateTime& dateTime) {
  const AstroTime time = toAstroTime(dateTime);
  return (time.tt() - time.ut()) * 86400.0;
}

double dateTimeToJulianDay(const base::ZonedDateTime& dateTime) {
  return static_cast<double>(dateTime.millisecondsSinceEpoch()) / 86400000.0 + 2440587.5;
}

std::optional<ElementCircumstances> elementLocalCircumstances(const std::vector<double>& table,
                                                              std::size_t rowOffset, double latitude,
                                                              double longitude, double deltaTSeconds,
                                                              double heightMetres) {
  BesselianCircumstancesState state;
  state.elements = &table;
  state.rowOffset = rowOffset;
  state.deltaTSeconds = deltaTSeconds;
  setObserverConstants(state, latitude, longitude, heightMetres);
  solveGreatestEclipse(state);

  const CircumstanceRecord& g = state.greatest;
  const double m = std::sqrt(g.u * g.u + g.v * g.v);
  const double l1 = g.l1;
  const double l2 = g.l2;
  const double partialMagnitude = (l1 - m) / (l1 + l2);
  if (!(partialMagnitude > 0.0)) return std::nullopt;
  solvePartialContacts(state);

  const bool central = m < std::fabs(l2);
  const double ratio = (l1 - l2) / (l1 + l2);
  EclipseKind kind = EclipseKind::Partial;
  double magnitude = partialMagnitude;
  std::optional<double> depth;
  if (central) {
    solveCentralContacts(state);
    kind = l2 < 0.0 ? EclipseKind::Total : EclipseKind::Annular;
    const double d = 1.0 - m / std::fabs(l2);
    if (d > 0.0) depth = std::min(d, 1.0);
    magnitude = ratio;
  }

  double obscuration;
  if (partialMagnitude >= 1.0) {
    obscuration = 1.0;
  } else if (kind == EclipseKind::Annular) {
    obscuration = ratio * ratio;
  } else {
    const double a = std::acos((l1 * l1 + l2 * l2 - 2.0 * m * m) / (l1 * l1 - l2 * l2));
    const double b = std::acos((l1 * l2 + m * m) / (m * (l1 + l2)));
    obscuration = (ratio * ratio * (base::kPi - b - a) + b - ratio * std::sin(a)) / base::kPi;
    // Rounding can push an acos argument past ±1 near the limits.
    if (!(obscuration >= 0.0)) obscuration = 0.0;
    if (obscuration > 1.0) obscuration = 1.0;
  }

  const auto when = [&state](const CircumstanceRecord& r) { return circumstanceDateTime(state, r); };
  const auto altitude = [&state](const CircumstanceRecord& r) { return circumstanceSunAltitude(state, r); };
  ElementCircumstances c{kind,
                         magnitude,
                         depth,
                         obscuration,
                         when(state.first),
                         std::nullopt,
                         when(g),
                         std::nullopt,
                         when(state.fourth),
                         altitude(state.first),
                         std::nullopt,
                         altitude(g),
                         std::nullopt,
                         altitude(state.fourth)};
  if (central) {
    c.secondContact = when(state.second);
    c.thirdContact = when(state.third);
    c.secondAltitude = altitude(state.second);
    c.thirdAltitude = altitude(state.third);
  }
  return c;
}

std::optional<LocalSolarEclipseSummary> elementLocalEclipseSummary(const base::ZonedDateTime& dateTime,
                                                              const Observer& observer) {
  const std::optional<std::size_t> row = nearestElementRow(dateTimeToJulianDay(dateTime));
  if (!row) return std::nullopt;
  const std::optional<ElementCircumstances> c =
      elementLocalCircumstances(solarEclipseElements(), *row, observer.latitude, observer.longitude,
                                elementDeltaTSeconds(dateTime), observer.height);
  if (!c) return std::nullopt;
  LocalSolarEclipseSummary summary{c->kind,
                              c->obscuration,
                              c->magnitude,
                              c->centralDepth,
                              {c->firstContact, c->firstAltitude},
                              std::nullopt,
                              {c->maximum, c->maximumAltitude},
                              std::nullopt,
                              {c->fourthContact, c->fourthAltitude},
                              sunUpDuring(c->firstContact, c->fourthContact, observer)};
  if (c->secondContact) summary.secondContact = EclipseContact{*c->secondContact, *c->secondAltitude};
  if (c->thirdContact) summary.thirdContact = EclipseContact{*c->thirdContact, *c->thirdAltitude};
  return summary;
}

}  // namespace orvane::astro
