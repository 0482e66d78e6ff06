/*
 * Builds a query condition as two nested JSON objects, with the comparison and its encoded date
 * inside the field's own object.
 */
#include "weather/night_sky/sky_record_requests.h"

namespace orvane::weather {

common::BackendJson backendDateCondition(std::string_view field, std::string_view comparison,
                                         const base::DateTime& time) {
  common::BackendJson test = common::BackendJson::object();
  test[std::string(comparison)] = common::backendDate(time);
  common::BackendJson condition = common::BackendJson::object();
  condition[std::string(field)] = std::move(test);
  return condition;
}

}  // namespace orvane::weather
