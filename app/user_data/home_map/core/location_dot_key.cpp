#include "user_data/home_map/core/location_dot_key.h"

namespace orvane::user_data {

std::string locationDotKey(bool averaged, bool selected, bool withHeadingCone) {
  return std::string(averaged ? "avg" : "blue") + "_" + (selected ? "sel" : "plain") + "_" +
         (withHeadingCone ? "cone" : "dot");
}

}  // namespace orvane::user_data
