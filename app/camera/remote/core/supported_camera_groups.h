#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings/core/camera_sensor_spec.h"

namespace orvane::camera {

// One maker of the connection help and its model lines; a line is one model
// or the models of one family joined with ", ".
struct CameraBrandGroup {
  std::string brand;
  std::vector<std::string> modelLines;
  bool operator==(const CameraBrandGroup&) const = default;
};

// The makers the camera remote controls, in the order the help lists them.
const std::vector<std::string>& supportedCameraBrands();

// Whether the help lists the maker among the untested ones (its own sheet)
// rather than on the supported-cameras card.
bool isUntestedCameraBrand(std::string_view brand);

// The family of a model: the brand's family pattern matched at the start of
// the name, with its spaces removed ("EOS R5 C" gives "EOSR5"); none when it
// does not match or the brand has no families.
std::optional<std::string> modelFamily(std::string_view brand, std::string_view model);

// The models sorted by their character codes, one line per family in the
// order the families first occur, then each model without a family alone.
std::vector<std::string> modelLines(std::string_view brand, std::vector<std::string> models);

// Whether the camera remote controls a body (maker and model as the sensor
// database writes them).
using RemoteBodyRule = std::function<bool(std::string_view maker, std::string_view model)>;

// The bodies the rule keeps, per maker in supportedCameraBrands order and
// with their model lines; makers without a kept body are left out.
std::vector<CameraBrandGroup> supportedCameraGroups(const std::vector<common::SensorSpec>& bodies,
                                                    const RemoteBodyRule& isRemoteSupported);

}  // namespace orvane::camera
