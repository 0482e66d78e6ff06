#include "viewfinder/sky/core/gfs_grid.h"

namespace orvane::viewfinder {

bool isGribAnswer(int status, const std::string& body) {
  return status == 200 && body.size() >= 100 && body.compare(0, 4, "GRIB") == 0;
}

}  // namespace orvane::viewfinder
