#pragma once

#include <optional>
#include <string>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/body.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/root_search.h"
#include "base/zoned_date_time.h"

namespace orvane::astro {

// Rise (+1) or set (−1): the sign that turns the crossing into an ascending one.
enum class Direction { Rise = 1, Set = -1 };

// "Direction.Rise" or "Direction.Set".
std::string directionText(Direction direction);

// Two times between which a searched function goes from negative to non-negative.
struct AscentInterval {
  AstroTime t1;
  AstroTime t2;
};

// A body at a given hour angle: the time and its horizontal coordinates (normal refraction).
struct HourAngleEvent {
  AstroTime time;
  HorizontalCoordinates horizontal;
};

// The Sun's and Moon's apparent radii, separation and horizontal positions at
// one instant (degrees, normal refraction).
struct SunMoonDiscState {
  base::ZonedDateTime dateTime;
  double sunRadius;
  double moonRadius;
  double separation;
  double sunAzimuth;
  double sunAltitude;
  double moonAzimuth;
  double moonAltitude;
};

// Body radii used by the rise and set search, AU.
inline constexpr double kSunRadiusAu = 0.0046504672612422675;
inline constexpr double kMoonRadiusAu = 0.000011618480877914597;

// The next (limitDays ≥ 0) or previous (< 0) rise or set of a body's upper limb
// (Sun, Moon) or centre against a refracted horizon scaled by the air density
// at the observer's height; none within the limit (also polar day and night).
std::optional<AstroTime> searchRiseSet(Body body, const Observer& observer, Direction direction,
                                       const AstroTime& startTime, double limitDays);
// When the body's geometric altitude plus its apparent radius (from
// bodyRadiusAu) crosses targetAltitude (degrees), rising or setting. Throws
// std::invalid_argument for a target outside [−90, 90] or a limit that is not finite.
std::optional<AstroTime> searchAltitude(Body body, const Observer& observer, Direction direction,
                                        const AstroTime& startTime, double limitDays, double bodyRadiusAu,
                                        double targetAltitude);
// The function that searchAltitude searches, at full precision: direction
// sign × (geometric topocentric altitude + apparent radius from bodyRadiusAu −
// targetAltitude), degrees; it ascends through zero at the event.
TimeFunction altitudeSearchFunction(Body body, const Observer& observer, Direction direction, double bodyRadiusAu,
                                    double targetAltitude);
// The window search behind searchAltitude, for any searched function f that
// ascends through zero at the event: 0.42-day windows from startTime, forward
// (limitDays ≥ 0) or backward, the earliest ascent of the first window that
// has one (findAscent), then searchRoot to 0.1 s; none past the limit. Throws
// std::invalid_argument for a limit that is not finite.
std::optional<AstroTime> searchAltitudeFunction(const TimeFunction& f, double maxSlope, const AstroTime& startTime,
                                                double limitDays);
// The Sun's centre (unrefracted) crossing targetAltitude within one day.
std::optional<AstroTime> searchSunAltitude(const Observer& observer, Direction direction,
                                           const AstroTime& startTime, double targetAltitude);
// The earliest ascent of f between t1 and t2 (values a1, a2), halving while
// the altitude rate bound maxSlope (degrees/day) allows a crossing.
std::optional<AscentInterval> findAscent(int depth, const TimeFunction& f, double maxSlope, const AstroTime& t1,
                                         const AstroTime& t2, double a1, double a2);
// Bound on how fast a body's altitude changes at a latitude, degrees/day.
double maxAltitudeSlope(Body body, double latitude);
// Air density at an elevation (metres) relative to sea level, standard atmosphere.
double relativeAirDensity(double elevationMeters);
// When the body next reaches an hour angle (sidereal hours, [0, 24)): 0 is the
// upper culmination, 12 the lower.
HourAngleEvent searchHourAngle(Body body, const Observer& observer, const AstroTime& startTime, double hourAngle);
// The Sun's and Moon's discs at a date-time for an observer.
SunMoonDiscState sunMoonDiscs(const base::ZonedDateTime& dateTime, const Observer& observer);

}  // namespace orvane::astro
