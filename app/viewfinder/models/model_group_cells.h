#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// Placed model instances of one whole-degree cell: the box of their
// origins, the sum of their latitudes and their count (for the mean), the
// highest origin and the nearest distance from the camera. The key is the
// floors of the latitude and the longitude, "46_7" or "-1_-1".
struct ModelGroupCell {
  std::string key;
  double south = 90;
  double north = -90;
  double west = 180;
  double east = -180;
  double latitudeSum = 0;
  int count = 0;
  double highestOrigin = 0;
  double nearestDistance = std::numeric_limits<double>::infinity();
};

// The key of the cell that holds a point (degrees).
std::string modelGroupCellKey(double latitude, double longitude);

// Adds one instance to the cell: widens the box by its origin, adds its
// latitude, counts it, raises the highest origin and lowers the nearest distance.
void addInstanceToCell(ModelGroupCell& cell, double distance, double originHeight, double latitude, double longitude);

// The instances that have an origin point grouped by cell (an instance
// without an origin height counts at the camera elevation), the cells with
// the highest origins first, at most 6.
std::vector<ModelGroupCell> groupModelInstancesByCell(const std::vector<std::shared_ptr<ModelInstance>>& instances,
                                                      double cameraElevation);

}  // namespace orvane::viewfinder
