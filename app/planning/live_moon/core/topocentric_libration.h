#pragma once

#include <cstdint>

namespace orvane::planning {

// The Moon's libration as one observer sees it, degrees, and the position
// angle of the lunar north pole counted from celestial north through east.
struct TopocentricLibration {
  double longitude = 0;
  double latitude = 0;
  double axisPositionAngle = 0;
};

// Days since 2000-01-01 12:00 UTC of an instant in milliseconds since the Unix epoch.
double utDaysOfEpochMillis(std::int64_t epochMillis);
// The instant, to the nearest millisecond since the Unix epoch, of days since 2000-01-01 12:00 UTC.
std::int64_t epochMillisOfUtDays(double ut);

// The geocentric libration of the engine shifted by the observer's parallax
// (height in metres), which moves the Moon's centre on the sky by up to a degree.
TopocentricLibration topocentricLibration(std::int64_t epochMillis, double latitude, double longitude,
                                          double height = 0);

}  // namespace orvane::planning
