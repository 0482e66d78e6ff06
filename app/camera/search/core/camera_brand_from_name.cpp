#include "camera/search/core/camera_brand_from_name.h"

#include <regex>
#include <string>
#include <variant>
#include <vector>

namespace orvane::camera {

namespace {

struct Contains {
  std::string text;
};
struct StartsWith {
  std::string text;
};
using NameTest = std::variant<Contains, StartsWith, std::regex>;

struct BrandRule {
  NameTest test;
  CameraBrand brand;
};

// The order matters: the first rule that holds gives the brand.
const std::vector<BrandRule>& brandRules() {
  static const std::vector<BrandRule> rules{
      {Contains{"ILCE"}, CameraBrand::sony},
      {Contains{"ILME"}, CameraBrand::sony},
      {Contains{"DSC-"}, CameraBrand::sony},
      {Contains{"ZV-"}, CameraBrand::sony},
      {Contains{"SONY"}, CameraBrand::sony},
      {StartsWith{"A7"}, CameraBrand::sony},
      {StartsWith{"A9"}, CameraBrand::sony},
      {StartsWith{"A1"}, CameraBrand::sony},
      {Contains{"CANON"}, CameraBrand::canon},
      {Contains{"EOS"}, CameraBrand::canon},
      {Contains{"NIKON"}, CameraBrand::nikon},
      {std::regex(R"(^Z[\s_]?\d)"), CameraBrand::nikon},
      {std::regex(R"(^D[0-9]{3,4}$)"), CameraBrand::nikon},
      {Contains{"FUJIFILM"}, CameraBrand::fuji},
      {Contains{"FUJI"}, CameraBrand::fuji},
      {std::regex(R"(^X-?[A-Z]*\d)"), CameraBrand::fuji},
      // Fujifilm bodies advertise a four-digit hex prefix before the model.
      {std::regex(R"(^[0-9A-F]{4}(?:X-|X\d|GFX))"), CameraBrand::fuji},
      {StartsWith{"GFX"}, CameraBrand::fuji},
      {Contains{"PANASONIC"}, CameraBrand::panasonic},
      {StartsWith{"LUMIX"}, CameraBrand::panasonic},
      {StartsWith{"DC-"}, CameraBrand::panasonic},
      {StartsWith{"DMC-"}, CameraBrand::panasonic},
      {Contains{"OLYMPUS"}, CameraBrand::olympus},
      {Contains{"OM DIGITAL"}, CameraBrand::olympus},
      {Contains{"OM SYSTEM"}, CameraBrand::olympus},
      {StartsWith{"OM-D"}, CameraBrand::olympus},
      {std::regex(R"(^OM-\d)"), CameraBrand::olympus},
  };
  return rules;
}

bool holds(const NameTest& test, const std::string& name) {
  if (const auto* contains = std::get_if<Contains>(&test)) return name.find(contains->text) != std::string::npos;
  if (const auto* starts = std::get_if<StartsWith>(&test)) return name.starts_with(starts->text);
  return std::regex_search(name, std::get<std::regex>(test));
}

}  // namespace

std::optional<CameraBrand> cameraBrandFromName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const BrandRule& rule : brandRules()) {
    if (holds(rule.test, upper)) return rule.brand;
  }
  return std::nullopt;
}

bool hasBluetoothRemote(CameraBrand brand) {
  switch (brand) {
    case CameraBrand::sony:
    case CameraBrand::nikon:
    case CameraBrand::canon:
    case CameraBrand::fuji:
      return true;
    case CameraBrand::panasonic:
    case CameraBrand::olympus:
      return false;
  }
  return false;
}

}  // namespace orvane::camera
