#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace orvane::planning {

// A cloud-sea summit: its name, country and region in English and in Chinese
// (each Chinese text is the English one where the source has none), its
// position (degrees) and the elevation of its viewpoint (metres).
struct SummitRecord {
  std::string objectId{};
  std::string nameEn{};
  std::string nameZh{};
  std::string countryEn{};
  std::string countryZh{};
  std::string regionEn{};
  std::string regionZh{};
  double latitude{};
  double longitude{};
  double viewElevationM{};

  friend bool operator==(const SummitRecord&, const SummitRecord&) = default;
};

// A summit object that cannot be read; the message names the field, what was
// wrong with it and the object's id when it has one.
class SummitFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one backend summit object ("objectId", "nameEn", "nameZh",
// "countryEn", "countryZh", "regionEn", "regionZh", "lat", "lng",
// "viewElevationM"). The English texts and the position are required; a
// missing, empty or equal Chinese text takes the English one; a missing
// elevation is 0. Throws SummitFormatError.
SummitRecord summitFromJson(const nlohmann::json& object);

}  // namespace orvane::planning
