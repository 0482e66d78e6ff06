#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"

namespace orvane::home {

// Altitude and azimuth in degrees.
struct HorizontalPosition {
  double altitude = 0;
  double azimuth = 0;
};

// The kinds of object the panel can follow, in the order they are tried.
enum class FollowedSkyKind { comet, meteorShower, planet, deepSky, asteroid, star, constellation };
inline constexpr std::array<FollowedSkyKind, 7> kFollowedSkyKinds = {
    FollowedSkyKind::comet, FollowedSkyKind::meteorShower, FollowedSkyKind::planet,       FollowedSkyKind::deepSky,
    FollowedSkyKind::asteroid, FollowedSkyKind::star,      FollowedSkyKind::constellation};

// "comet:", "meteor:", "planet:", "deepSky:", "asteroid:", "star:", "constellation:".
std::string_view followedSkyKeyPrefix(FollowedSkyKind kind);

// The object position at an instant for a place (degrees), or none when it
// cannot be computed.
using SkyPositionAt =
    std::function<std::optional<HorizontalPosition>(const base::DateTime& instant, double latitude, double longitude)>;

// An object selected in one of the ephemeris tools: its identifier, its label
// and how to find it in the sky.
struct FollowedSkySelection {
  std::string id;
  std::string label;
  SkyPositionAt positionAt;
};

// A selected planet, by its English name; placed with the engine's planet
// positions (none when the engine does not know it).
FollowedSkySelection planetSelection(const std::string& name);
// An object at fixed J2000 coordinates (right ascension and declination in degrees).
FollowedSkySelection equatorialSelection(std::string id, std::string label, double raDegrees, double decDegrees);
// A deep-sky object is labelled with its first alias, else its id.
std::string deepSkyLabel(const std::string& id, const std::vector<std::string>& aliases);
// An asteroid is labelled with its name, else "(id) provisional designation", trimmed.
std::string asteroidLabel(const std::string& id, const std::string& name, const std::string& provisionalDesignation);

// The sky object the date-time panel follows besides the Sun, the Moon and
// the core, for one planning place. Equal when the keys are.
class FollowedSkyTarget {
 public:
  FollowedSkyTarget(FollowedSkyKind kind, FollowedSkySelection selection, double latitude, double longitude);

  // The kind prefix, the identifier, ":", the latitude, ":", the longitude
  // (shortest decimals, at least one): "planet:Mars:48.8566:2.0".
  const std::string& key() const { return key_; }
  const std::string& label() const { return label_; }
  FollowedSkyKind kind() const { return kind_; }
  // The position at a wall-clock time of the display zone (a device-local
  // date-time with that zone's fields), seen from the planning place.
  std::optional<HorizontalPosition> positionAt(const base::DateTime& wallClock) const;

  friend bool operator==(const FollowedSkyTarget& a, const FollowedSkyTarget& b) { return a.key_ == b.key_; }

 private:
  FollowedSkyKind kind_;
  std::string key_;
  std::string label_;
  SkyPositionAt position_;
  double latitude_;
  double longitude_;
};

// The first kind, in the order of kFollowedSkyKinds, whose overlay is shown
// with an object selected; none when no kind qualifies.
std::optional<FollowedSkyTarget> followedSkyTargetFrom(
    const std::function<std::optional<FollowedSkySelection>(FollowedSkyKind)>& selection, double latitude,
    double longitude);
// The same for the ephemeris tools' selections (datePanelSkySelectionPort).
std::optional<FollowedSkyTarget> followedSkyTarget(double latitude, double longitude);

}  // namespace orvane::home
