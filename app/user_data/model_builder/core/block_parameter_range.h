#pragma once

#include "user_data/model_builder/core/block_catalogue.h"

namespace orvane::user_data {

// What a parameter's slider allows: the bounds (enforced only when
// `bounded`), the value change of a drag across the control, and the step.
struct BlockParameterRange {
  bool bounded = false;
  double dragSpan = 0;
  double lower = 0;
  double upper = 0;
  double step = 1;
  friend bool operator==(const BlockParameterRange&, const BlockParameterRange&) = default;
};

// The slider of a parameter at `value` (lengths in `unit`) in a model whose
// largest bounding-box extent is `modelExtent` (in `unit`; 0 without
// geometry). Angles and counts keep their catalogue limits, widened to take
// a value outside them; lengths reach up to a million; offsets and moves are
// unbounded, their drag span twice a third of the model (or of 20 m).
BlockParameterRange blockParameterRange(const BlockParameter& parameter, ModelBuilderUnit unit, double value,
                                        double modelExtent);

}  // namespace orvane::user_data
