/*
 * Lists the equipment kinds to offer and converts each kind to and from its stable name. Both
 * conversions search one table, so the names they use cannot drift apart.
 */
#include "camera/remote/core/hardware_kind.h"

#include <array>
#include <utility>

namespace orvane::camera {

namespace {

// A new kind needs a row here, otherwise its name comes back empty and its text does not parse.
constexpr std::array<std::pair<HardwareKind, std::string_view>, 6> kNames{{
    {HardwareKind::virtualRig, "virtual"},
    {HardwareKind::sharpCap, "sharpCap"},
    {HardwareKind::astroCamera, "astroCamera"},
    {HardwareKind::directMount, "directMount"},
    {HardwareKind::focuser, "focuser"},
    {HardwareKind::filterWheel, "filterWheel"},
}};

}  // namespace

std::vector<HardwareKind> offeredHardwareKinds(std::optional<bool> staffTools) {
  std::vector<HardwareKind> kinds;
  // The opposite defaults here and below decide the unanswered case: the virtual rig is offered
  // and the filter wheel is not. That gives five kinds, against six for true and four for false.
  if (staffTools.value_or(true)) kinds.push_back(HardwareKind::virtualRig);
  kinds.insert(kinds.end(),
               {HardwareKind::sharpCap, HardwareKind::astroCamera, HardwareKind::directMount, HardwareKind::focuser});
  if (staffTools.value_or(false)) kinds.push_back(HardwareKind::filterWheel);
  return kinds;
}

std::string hardwareKindName(HardwareKind kind) {
  for (const auto& [known, name] : kNames) {
    if (known == kind) return std::string(name);
  }
  return {};
}

std::optional<HardwareKind> parseHardwareKind(std::string_view name) {
  for (const auto& [kind, known] : kNames) {
    if (known == name) return kind;
  }
  return std::nullopt;
}

}  // namespace orvane::camera
