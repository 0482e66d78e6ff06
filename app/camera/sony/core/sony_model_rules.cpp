#include "camera/sony/core/sony_model_rules.h"

namespace orvane::camera {

std::string sonyModelKey(std::string_view model) {
  std::string key;
  for (char c : model) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key += c;
  }
  return key;
}

bool isIlce1M2Body(std::string_view key) { return key.ends_with("ILCE1M2"); }

bool isIlce7M3FamilyBody(std::string_view key) {
  return key.ends_with("ILCE7M3") || key.ends_with("ILCE7RM3") || key.ends_with("ILCE7RM3A");
}

bool isIlce7RM3Body(std::string_view key) { return key.ends_with("ILCE7RM3") || key.ends_with("ILCE7RM3A"); }

}  // namespace orvane::camera
