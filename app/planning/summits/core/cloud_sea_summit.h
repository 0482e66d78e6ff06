#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace orvane::planning {

// The backend class of the cloud-sea viewing summits.
inline constexpr const char* kCloudSeaSummitClass = "CloudSeaMountain";
// Preference key of the id of the summit the user chose last.
inline constexpr const char* kCloudSeaSummitIdKey = "cloud_sea_mountain_id";

// A cloud-sea viewing summit: its name, country and region in English and in
// Chinese (each Chinese text is the English one where the source has none),
// its position (degrees) and the elevation of its viewpoint (metres).
struct CloudSeaSummit {
  std::string id{};
  std::string nameEn{};
  std::string nameZh{};
  std::string countryEn{};
  std::string countryZh{};
  std::string regionEn{};
  std::string regionZh{};
  double latitude{};
  double longitude{};
  double viewElevationM{};

  friend bool operator==(const CloudSeaSummit&, const CloudSeaSummit&) = default;
};

// A summit object that cannot be read; the message names the field, what was
// wrong with it and the object's id when it has one.
class SummitFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one backend summit object. Texts are taken in their text form and
// trimmed, an empty one counting as missing; numbers are JSON numbers or
// texts holding a decimal number. The id ("mountainId", else "objectId"),
// "nameEn", "countryEn", "regionEn", "lat", "lng" and "viewElevationM" are
// required, the position finite and on the globe (bounds included); a
// missing Chinese text takes the English one. Throws SummitFormatError.
CloudSeaSummit parseCloudSeaSummit(const nlohmann::json& object);

// The summits of a backend class listing in its order, and why each dropped
// object could not be read.
struct CloudSeaSummitList {
  std::vector<CloudSeaSummit> summits{};
  std::vector<std::string> problems{};
};

// Reads a listing body ({"results": [...]}, a missing member being no
// summits). A body that is no JSON object or whose "results" is no list
// gives no summits and names the fault; a bad object drops only itself.
CloudSeaSummitList parseCloudSeaSummitList(std::string_view body);

// The summit of that id; else (also with no id) the first of the list; none
// for an empty list.
std::optional<CloudSeaSummit> findSummitById(const std::vector<CloudSeaSummit>& summits,
                                             const std::optional<std::string>& id);

}  // namespace orvane::planning
