#pragma once

#include <limits>
#include <string>

namespace orvane::viewfinder {

// The distant scene targets of one 1 x 1 degree cell, whose terrain loads as
// one patch: their extent, the sum of their latitudes and their count, the
// highest of their heights and the nearest of their distances.
struct DistantTargetGroup {
  std::string key;  // floored latitude "_" floored longitude
  double lowestLatitude = 90;
  double highestLatitude = -90;
  double lowestLongitude = 180;
  double highestLongitude = -180;
  double latitudeSum = 0;
  int count = 0;
  double highestHeight = 0;  // metres
  double sortRank = -std::numeric_limits<double>::infinity();
  double smallestDistance = std::numeric_limits<double>::infinity();  // metres from the camera
};

// The key of the cell of a place: "46_7" for (46.5, 7.2), "-34_-59" for (-33.1, -58.4).
std::string distantGroupKey(double latitude, double longitude);

// Takes a target (distance and height in metres, place in degrees) into the
// group. A NaN makes the extent, height or distance it enters NaN, as the
// real minimum and maximum do.
void addToDistantGroup(DistantTargetGroup& group, double distance, double height, double latitude, double longitude);

// How far beyond its targets the group's patch reaches (metres): 2 % of the
// smallest distance, within 6,000..25,000.
double distantGroupMargin(const DistantTargetGroup& group);

// That margin in degrees of longitude at the group's mean latitude (0 for an
// empty group), the cosine held within 0.05..1.
double distantGroupLongitudeMargin(const DistantTargetGroup& group);

}  // namespace orvane::viewfinder
