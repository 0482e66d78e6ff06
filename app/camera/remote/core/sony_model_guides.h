#pragma once

#include <map>
#include <string>
#include <string_view>

namespace orvane::camera {

// Where a Sony body's online help guide explains its connections: the guide's
// number and the page names of its USB, Bluetooth remote and Wi-Fi guides.
struct SonyModelGuide {
  std::string number;
  std::string usbPage;
  std::string blePage;
  std::string wifiPage;
  bool operator==(const SonyModelGuide&) const = default;
};

// A model name in upper case with everything but A-Z and 0-9 dropped
// ("ZV-E10" gives "ZVE10").
std::string normalizedModelCode(std::string_view model);

// The Sony model table, by normalised model code; made on first use.
const std::map<std::string, SonyModelGuide>& sonyModelGuides();

// The record of "ILCE7M4", taken when no model code matches.
const SonyModelGuide& defaultSonyModelGuide();

// The guide of a model name: the longest table key contained in its
// normalised code, else defaultSonyModelGuide.
const SonyModelGuide& sonyModelGuideFor(std::string_view model);

}  // namespace orvane::camera
