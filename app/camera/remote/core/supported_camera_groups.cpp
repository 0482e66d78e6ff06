#include "camera/remote/core/supported_camera_groups.h"

#include <algorithm>
#include <map>
#include <regex>

namespace orvane::camera {

namespace {

// The family pattern of each maker that groups its models; anchored at the start.
const std::regex* familyPattern(std::string_view brand) {
  static const std::map<std::string, std::regex, std::less<>> patterns{
      {"Sony", std::regex("^A\\d[RSC]?")},
      {"Nikon", std::regex("^Z\\d")},
      {"Canon", std::regex("^EOS R(\\d+|P|a)?")},
      {"Fujifilm", std::regex("^(GFX ?\\d\\d|X-[A-Za-z]+)")},
      {"Panasonic", std::regex("^Lumix [A-Z]+\\d+")},
      {"OM System", std::regex("^OM-\\d")},
      {"Olympus", std::regex("^OM-D E-M\\d+")},
  };
  const auto found = patterns.find(brand);
  return found == patterns.end() ? nullptr : &found->second;
}

}  // namespace

const std::vector<std::string>& supportedCameraBrands() {
  static const std::vector<std::string> brands{"Sony",      "Nikon",   "Canon",    "Fujifilm",
                                               "Panasonic", "Olympus", "OM System"};
  return brands;
}

bool isUntestedCameraBrand(std::string_view brand) {
  return brand == "Fujifilm" || brand == "Panasonic" || brand == "Olympus" || brand == "OM System";
}

std::optional<std::string> modelFamily(std::string_view brand, std::string_view model) {
  const std::regex* pattern = familyPattern(brand);
  if (pattern == nullptr) return std::nullopt;
  std::match_results<std::string_view::const_iterator> match;
  if (!std::regex_search(model.begin(), model.end(), match, *pattern, std::regex_constants::match_continuous)) {
    return std::nullopt;
  }
  std::string key = match.str();
  std::erase(key, ' ');
  return key;
}

std::vector<std::string> modelLines(std::string_view brand, std::vector<std::string> models) {
  std::sort(models.begin(), models.end());
  std::vector<std::pair<std::string, std::vector<std::string>>> families;
  std::vector<std::string> singles;
  for (std::string& model : models) {
    const std::optional<std::string> family = modelFamily(brand, model);
    if (!family) {
      singles.push_back(std::move(model));
      continue;
    }
    auto entry = std::find_if(families.begin(), families.end(), [&](const auto& f) { return f.first == *family; });
    if (entry == families.end()) entry = families.insert(families.end(), {*family, {}});
    entry->second.push_back(std::move(model));
  }
  std::vector<std::string> lines;
  for (const auto& [key, members] : families) {
    std::string line;
    for (const std::string& member : members) line += (line.empty() ? "" : ", ") + member;
    lines.push_back(std::move(line));
  }
  lines.insert(lines.end(), std::make_move_iterator(singles.begin()), std::make_move_iterator(singles.end()));
  return lines;
}

std::vector<CameraBrandGroup> supportedCameraGroups(const std::vector<common::SensorSpec>& bodies,
                                                    const RemoteBodyRule& isRemoteSupported) {
  std::map<std::string, std::vector<std::string>, std::less<>> modelsByMaker;
  for (const common::SensorSpec& body : bodies) {
    const std::string maker = body.maker.value_or("");
    if (isRemoteSupported(maker, body.model())) modelsByMaker[maker].push_back(body.model());
  }
  std::vector<CameraBrandGroup> groups;
  for (const std::string& brand : supportedCameraBrands()) {
    const auto models = modelsByMaker.find(brand);
    if (models == modelsByMaker.end()) continue;
    groups.push_back({brand, modelLines(brand, models->second)});
  }
  return groups;
}

}  // namespace orvane::camera
