#include "astronomy/engine/tracked_altitude_function.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "astronomy/engine/altitude_window_search.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

// Three search windows: a day's searches over one day stay in the first span.
constexpr double kSpanDays = 3 * kAltitudeWindowDays;
static_assert(kSpanDays <= GeocentricTrack::kMaxSpanDays);

// The last samples of this thread, in slots by a hash of the time; a newer
// sample overwrites an older one in its slot.
template <typename Key, typename Value>
class SampleMemo {
 public:
  const Value* find(const Key& key) const {
    const Entry& entry = entries_[slot(key.ut)];
    return entry.filled && entry.key == key ? &entry.value : nullptr;
  }
  void store(const Key& key, const Value& value) { entries_[slot(key.ut)] = {key, value, true}; }

 private:
  struct Entry {
    Key key;
    Value value;
    bool filled;
  };
  static constexpr int kSlotBits = 8;

  static std::size_t slot(double ut) {
    return static_cast<std::size_t>((std::bit_cast<std::uint64_t>(ut) * 0x9E3779B97F4A7C15ULL) >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

struct SampleKey {
  Body body;
  double spanStart;
  double spanEnd;
  double latitude;
  double longitude;
  double height;
  double ut;
  bool operator==(const SampleKey&) const = default;
};

}  // namespace

TrackedAltitudeFunction::TrackedAltitudeFunction(Body body, const Observer& observer, double directionSign,
                                                 double radiusAu, double targetAltitude, double originUt,
                                                 bool forward)
    : body_(body),
      observer_(observer),
      radii_(observerRadii(observer)),
      directionSign_(directionSign),
      radiusAu_(radiusAu),
      targetAltitude_(targetAltitude),
      originUt_(originUt),
      forward_(forward) {}

double TrackedAltitudeFunction::operator()(const SearchInstant& time) const {
  const double ut = time.ut();
  const GeocentricTrack& track = trackAt(ut);
  const SampleKey key{body_, track.startUt(), track.endUt(), observer_.latitude, observer_.longitude, observer_.height,
                      ut};
  thread_local SampleMemo<SampleKey, AltitudeSample> memo;
  const AltitudeSample* known = memo.find(key);
  const AltitudeSample sample = known ? *known : compute(track, ut);
  if (!known) memo.store(key, sample);
  // Twilight limits use the disc's centre: no radius to add.
  const double radius = radiusAu_ == 0.0 ? 0.0 : std::asin(radiusAu_ / sample.distance) * base::kRadiansToDegrees;
  return directionSign_ * (sample.altitude + radius - targetAltitude_);
}

TrackedAltitudeFunction::AltitudeSample TrackedAltitudeFunction::compute(const GeocentricTrack& track,
                                                                         double ut) const {
  const GeocentricTrack::Sample sample = track.at(ut);
  const double theta = (sample.siderealDegrees + observer_.longitude) * base::kDegreesToRadians;
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  // Topocentric position of date: the body less the observer turned to the sidereal time.
  const double x = sample.position.x - radii_.ach * radii_.cosLatitude * c / kKmPerAu;
  const double y = sample.position.y - radii_.ach * radii_.cosLatitude * s / kKmPerAu;
  const double z = sample.position.z - radii_.ash * radii_.sinLatitude / kKmPerAu;
  // The component towards the zenith; near the zenith the altitude is taken
  // from the horizontal components, where its sine has lost precision.
  const double equatorward = c * x + s * y;
  const double up = radii_.cosLatitude * equatorward + radii_.sinLatitude * z;
  const double distance = std::sqrt(x * x + y * y + z * z);
  const double sinAltitude = up / distance;
  if (std::fabs(sinAltitude) < 0.9) return {std::asin(sinAltitude) * base::kRadiansToDegrees, distance};
  const double north = -radii_.sinLatitude * equatorward + radii_.cosLatitude * z;
  const double west = s * x - c * y;
  return {std::atan2(up, std::sqrt(north * north + west * west)) * base::kRadiansToDegrees, distance};
}

const GeocentricTrack& TrackedAltitudeFunction::trackAt(double ut) const {
  const double spans = (forward_ ? ut - originUt_ : originUt_ - ut) / kSpanDays;
  // A window's end a rounding past a span's end still belongs to that span.
  const int index = std::max(0, static_cast<int>(std::ceil(spans - 1e-9)) - 1);
  if (!track_ || index != trackIndex_) {
    const double near = originUt_ + (forward_ ? index : -index) * kSpanDays;
    const double far = originUt_ + (forward_ ? index + 1 : -(index + 1)) * kSpanDays;
    track_ = forward_ ? geocentricTrack(body_, near, far) : geocentricTrack(body_, far, near);
    trackIndex_ = index;
  }
  return *track_;
}

}  // namespace orvane::astro
