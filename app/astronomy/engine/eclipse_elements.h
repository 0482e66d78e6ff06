#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/observer.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// Numbers per eclipse row of the element table.
inline constexpr std::size_t kEclipseElementColumns = 28;

// A contact or sample of an eclipse seen from one place: UTC instant and the
// altitude of the eclipsed body then (degrees).
struct EclipseContact {
  base::ZonedDateTime time;
  double altitude = 0.0;
};

// What one observer sees of a solar eclipse.
struct LocalSolarEclipseSummary {
  EclipseKind kind;
  double obscuration;                  // fraction of the Sun's area covered at greatest eclipse
  double magnitude;                    // fraction of the Sun's diameter covered (central: Moon/Sun ratio)
  std::optional<double> centralDepth;  // 1 on the centre line, towards 0 at the path's edge
  EclipseContact firstContact;
  std::optional<EclipseContact> secondContact;
  EclipseContact greatest;
  std::optional<EclipseContact> thirdContact;
  EclipseContact fourthContact;
  bool visibleHere;  // the Sun is above the horizon at some time from first to fourth contact
};

// The computed circumstances of one row for one observer.
struct ElementCircumstances {
  EclipseKind kind;
  double magnitude;
  std::optional<double> centralDepth;
  double obscuration;
  base::ZonedDateTime firstContact;
  std::optional<base::ZonedDateTime> secondContact;
  base::ZonedDateTime maximum;
  std::optional<base::ZonedDateTime> thirdContact;
  base::ZonedDateTime fourthContact;
  double firstAltitude;
  std::optional<double> secondAltitude;
  double maximumAltitude;
  std::optional<double> thirdAltitude;
  double fourthAltitude;
};

// The Besselian elements of the 687 solar eclipses 1901-2200, 28 numbers per
// row in date order; assembled once per thread.
const std::vector<double>& solarEclipseElements();
// Offset of the row whose greatest eclipse (Julian day TT) is nearest to
// julianDay, or none when it is more than 0.6 day away.
std::optional<std::size_t> nearestElementRow(double julianDay);
// Delta-T of a date-time, seconds.
double elementDeltaTSeconds(const base::ZonedDateTime& dateTime);
// Julian day of a date-time (whole milliseconds).
double dateTimeToJulianDay(const base::ZonedDateTime& dateTime);
// Circumstances of a row for an observer (degrees, east positive; metres);
// none when the penumbra misses the observer.
std::optional<ElementCircumstances> elementLocalCircumstances(const std::vector<double>& table,
                                                              std::size_t rowOffset, double latitude,
                                                              double longitude, double deltaTSeconds,
                                                              double heightMetres);
// The local summary of the table's eclipse near a date-time; none when no row
// lies within 0.6 day or the observer sees no eclipse.
std::optional<LocalSolarEclipseSummary> elementLocalEclipseSummary(const base::ZonedDateTime& dateTime,
                                                              const Observer& observer);

}  // namespace orvane::astro
