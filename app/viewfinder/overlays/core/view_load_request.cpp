#include "viewfinder/overlays/core/view_load_request.h"

#include "base/number_text.h"

namespace orvane::viewfinder {

std::string viewLoadKey(double latitude, double longitude, double heading, double pitch, double distance) {
  using base::roundedText;
  return "view:" + roundedText(latitude * 100) + ":" + roundedText(longitude * 100) + ":" + roundedText(heading / 2) +
         ":" + roundedText(pitch / 2) + ":" + roundedText(distance / 10'000);
}

std::string viewLoadBoxText(const ViewLoadRequest& request) {
  const auto fixed = [](double value) { return base::fixedTextTiesEven(value, 4); };
  return fixed(request.south) + ".." + fixed(request.north) + ", " + fixed(request.west) + ".." + fixed(request.east);
}

}  // namespace orvane::viewfinder
