#include "viewfinder/viewfinder_module.h"

#include "viewfinder/models/user_data_registration.h"

namespace orvane::viewfinder {

void registerViewfinderModule() {
  registerUserDataModels();
}

}  // namespace orvane::viewfinder
