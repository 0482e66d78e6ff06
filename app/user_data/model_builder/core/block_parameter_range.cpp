/*
 * Chooses a slider's bounds, drag span and step by testing the parameter as an angle, a count, a
 * length that cannot go negative and last a signed offset, an order that keeps an angle or count
 * with a minimum of 0 out of the length branch.
 */
#include "user_data/model_builder/core/block_parameter_range.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {
namespace {

constexpr double kUnboundedLimit = 1000000;
constexpr double kFootMetres = 0.3048;

}  // namespace

BlockParameterRange blockParameterRange(const BlockParameter& parameter, ModelBuilderUnit unit, double value,
                                        double modelExtent) {
  const double magnitude = std::abs(value);
  if (isDegreeParameter(parameter)) {
    return {true, 60, std::min(parameter.minimum, value), std::max(parameter.maximum, value), 1};
  }
  const double lower = std::min(parameterMinimum(parameter, unit), value);
  if (parameter.integer) {
    const double upper = std::max(parameterMaximum(parameter, unit), value);
    return {true, std::min((upper - lower) / 2, 40.0), lower, upper, 1};
  }
  if (parameter.minimum >= 0) {
    // The floor of 0.1 gives a value of 0 a drag span of 0.15; without it the span would be 0.
    return {false, 1.5 * std::max(magnitude, 0.1), lower, kUnboundedLimit, magnitude >= 2 ? 0.1 : 0.01};
  }
  // In feet, 20 m is about 65.6, which rounds to 65.
  const double twentyMetres = unit == ModelBuilderUnit::metre ? 20 : roundBuilderValue(unit, 20 / kFootMetres);
  const double base = modelExtent > 0 ? modelExtent / 3 : twentyMetres;
  return {false, 2 * base, -kUnboundedLimit, kUnboundedLimit, magnitude >= 2 || base > 2 ? 0.1 : 0.01};
}

}  // namespace orvane::user_data
