#pragma once

#include <optional>
#include <string>

namespace orvane::planning {

// The integer when the value is whole, else the value with two decimals.
std::string formatNumberTwoDecimals(double value);

// The value a number entry dialog closes with: the last positive number the
// field reported, the initial value until then.
class NumberEntryValue {
 public:
  explicit NumberEntryValue(double initial) : current_(initial) {}
  // Ignores none, zero, negative and non-finite reports.
  void report(std::optional<double> value);
  double current() const { return current_; }

 private:
  double current_;
};

}  // namespace orvane::planning
