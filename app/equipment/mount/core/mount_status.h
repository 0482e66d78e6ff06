#pragma once

#include <optional>
#include <string>

namespace orvane::equipment {

enum class MountAlignment { unknown, equatorial, altAz };

// The tracking rates, in the order of their protocol codes 0 to 3.
enum class MountTrackingRate { sidereal, lunar, solar, custom };

std::string mountTrackingRateName(MountTrackingRate rate);

// One status read of a mount. The empty status, held while no driver is
// connected, has alignment unknown, an empty raw status and nothing else.
struct MountStatus {
  MountAlignment alignment = MountAlignment::unknown;
  std::optional<bool> slewing;
  std::optional<bool> atHome;
  std::optional<bool> tracking;
  std::optional<MountTrackingRate> trackingRate;
  std::optional<double> raDeg;
  std::optional<double> decDeg;
  std::optional<double> altDeg;
  std::optional<double> azDeg;
  std::optional<std::string> pierSide;
  // The protocol's own status answer, shown verbatim in logs and reports.
  std::string rawStatus;

  // What a status read shows of a mount that answers.
  bool showsAnswer() const { return !rawStatus.empty() || tracking.has_value() || raDeg.has_value(); }
};

// What a driver offers; the views offer a command only when its flag is set.
struct MountCapabilities {
  bool variableRate = false;
  bool nativePulseGuide = false;
  bool canGoTo = false;
  bool canSync = false;
  bool canHome = false;
  bool canSetHome = false;
  bool canSwitchToAltAz = false;
  bool hasGuideRate = false;
  bool hasTrackingRates = false;
  int maxSlewRateIndex = 9;
  std::optional<double> maxSlewRateTimesSidereal;
};

// Product and firmware texts a mount reports.
struct MountModelInfo {
  std::string product;
  std::string version;

  // The version alone, the product alone, or both joined by one blank.
  std::string displayName() const;
  bool isEmpty() const { return product.empty() && version.empty(); }
};

}  // namespace orvane::equipment
