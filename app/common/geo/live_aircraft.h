#pragma once

#include <optional>
#include <string>

namespace orvane::common::inline geo {

// One aircraft of a live feed, as the sources report it.
struct LiveAircraft {
  std::string id;  // the source's aircraft identifier
  double latitude = 0;   // degrees, WGS-84
  double longitude = 0;  // degrees, WGS-84
  std::optional<double> track{};         // true course, degrees from north
  std::optional<double> groundSpeed{};   // knots
  std::optional<double> verticalRate{};  // feet per minute, climbing positive
  std::string callsign{};
  std::string registration{};
  std::string icao{};    // ICAO 24-bit address, hexadecimal
  std::string typeCode{};  // ICAO aircraft type designator ("A320")
  std::optional<std::string> origin{};
  std::optional<std::string> destination{};
  // Altitudes in feet: geometric over the WGS-84 ellipsoid, geometric over
  // the EGM96 geoid, pressure-corrected (QNH) and pressure (standard atmosphere).
  std::optional<double> geometricAltitude{};
  std::optional<double> geometricAltitudeMsl{};
  std::optional<double> barometricAltitudeQnh{};
  std::optional<double> barometricAltitude{};
  std::optional<std::string> flightNumber{};     // FlightRadar24 only
  std::optional<std::string> typeDescription{};  // the source's type text
  std::optional<std::string> operatorName{};     // owner or operator
  std::optional<std::string> category{};         // ADS-B emitter category ("A1" ... "B7")
  // Seconds the position was old when the reply arrived, and the whole
  // snapshot's age at that moment when the source gives it.
  double posAgeSec = 0;
  std::optional<double> dataAgeSec{};
  // True when posAgeSec was measured against the receive time, so the
  // transport delay is already in it.
  bool ageIncludesDelay = false;

  bool operator==(const LiveAircraft&) const = default;
};

// The trimmed callsign when it is not empty, else the trimmed registration,
// else the ICAO id.
std::string aircraftDisplayName(const LiveAircraft& aircraft);

}  // namespace orvane::common::geo
