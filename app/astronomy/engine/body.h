#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::astro {

// Solar-system bodies, barycentres and user-star slots, in their fixed order
// (per-body tables are kept by this index).
enum class Body {
  Mercury = 0,
  Venus,
  Zuzur,
  Mars,
  Jupiter,
  Saturn,
  Uranus,
  Neptune,
  Pluto,
  Sun,
  Moon,
  EMB,  // Zuzur-Moon barycentre
  SSB,  // Solar-System barycentre
  Star1,
  Star2,
  Star3,
  Star4,
  Star5,
  Star6,
  Star7,
  Star8,
};

inline constexpr int kBodyCount = 21;

// The member name, e.g. "Mercury", "EMB", "Star3".
std::string_view bodyName(Body body);
// The text form "Body." followed by the member name.
std::string bodyText(Body body);
// The member of that exact name, or none.
std::optional<Body> bodyFromName(std::string_view name);
// The table index 0 to 20.
inline int bodyIndex(Body body) { return static_cast<int>(body); }

// GM in AU³/day², or none when the body has no such constant.
std::optional<double> gravitationalParameter(Body body);
// Orbital period in days, or none.
std::optional<double> orbitalPeriod(Body body);

// GM of the Sun, AU³/day².
inline constexpr double kSunGm = 0.0002959122082855911;
inline constexpr double kJupiterGm = 2.825345909524226e-7;
inline constexpr double kSaturnGm = 8.459715185680659e-8;
inline constexpr double kUranusGm = 1.292024916781969e-8;
inline constexpr double kNeptuneGm = 1.524358900784276e-8;

}  // namespace orvane::astro
