#include "home/home_module.h"

#include "home/viewfinder_community_registration.h"

namespace orvane::home {

void registerHomeModule() { registerViewfinderAndCommunityServices(); }

}  // namespace orvane::home
