#include "home/home_module.h"

#include "home/status/status_registration.h"

namespace orvane::home {

void registerHomeModule() {
  registerStatusSync();
}

}  // namespace orvane::home
