#pragma once

#include <string>
#include <vector>

#include "common/sky/core/deep_sky_object.h"

namespace orvane::planning {

// The loaded deep-sky catalogue: the data set's objects of the known type
// codes in file order, then the objects the app adds. The browser shows
// `source`, a space and `license` as its data credit.
struct DeepSkyCatalogue {
  std::vector<common::DeepSkyObject> objects;
  std::string source = "OpenNGC";
  std::string license = "CC-BY-SA-4.0";
};

}  // namespace orvane::planning
