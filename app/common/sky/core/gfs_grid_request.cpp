#include "common/sky/core/gfs_grid_request.h"

namespace orvane::common::inline sky {

bool isGribAnswer(int status, const std::string& body) {
  return status == 200 && body.size() >= 200 && body.compare(0, 4, "GRIB") == 0;
}

}  // namespace orvane::common::sky
