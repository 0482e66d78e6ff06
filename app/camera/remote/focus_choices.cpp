#include "camera/remote/focus_choices.h"

#include <cstdio>
#include <map>

namespace orvane::camera {

namespace {

std::string hexText(std::uint32_t value, bool upper) {
  char text[16];
  std::snprintf(text, sizeof text, upper ? "0x%X" : "0x%x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

std::string focusModeLabel(CameraBrand brand, std::uint32_t value) {
  if (brand == CameraBrand::canon) {
    static const std::map<std::uint32_t, std::string> canon{{0, "1-SHOT"}, {1, "SERVO"}, {2, "AI-F"}, {3, "MF"}};
    const auto found = canon.find(value);
    return found != canon.end() ? found->second : hexText(value, false);
  }
  if (value == 2) return brand == CameraBrand::nikon ? "AF" : "AF-S";
  static const std::map<std::uint32_t, std::string> ptp{
      {1, "MF"},       {0x8001, "AF-S"}, {0x8010, "AF-S"}, {0x8002, "AF-C"}, {0x8004, "AF-C"}, {0x8011, "AF-C"},
      {0x8005, "AF-A"}, {0x8012, "AF-A"}, {0x8006, "DMF"},  {0x8013, "AF-F"}};
  const auto found = ptp.find(value);
  return found != ptp.end() ? found->second : hexText(value, false);
}

std::string focusAreaLabel(std::uint32_t value) {
  static const std::map<std::uint32_t, std::string> labels{
      {1, "Wide"},           {2, "Zone"},           {3, "Center"},         {257, "Spot S"},
      {258, "Spot M"},       {259, "Spot L"},       {260, "Expand Spot"},  {263, "Spot XL"},
      {513, "Track: Wide"},  {514, "Track: Zone"},  {515, "Track: Center"}, {516, "Track: Spot S"},
      {517, "Track: Spot M"}, {518, "Track: Spot L"}, {519, "Track: Expand"}, {522, "Track: Spot XL"},
      {4353, "Custom 1"},    {4354, "Custom 2"},    {4355, "Custom 3"},    {4609, "Track: Custom 1"},
      {4610, "Track: Custom 2"}, {4611, "Track: Custom 3"}};
  const auto found = labels.find(value);
  return found != labels.end() ? found->second : hexText(value, true);
}

}  // namespace orvane::camera
