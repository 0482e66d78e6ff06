#include "map/map_module.h"

#include "map/selection/user_data_registration.h"

namespace orvane::map {

void registerMapModule() {
  registerUserDataMapViews();
}

}  // namespace orvane::map
