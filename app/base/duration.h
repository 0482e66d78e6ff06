#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvane::base {

// A signed span of time with microsecond resolution (64 bits: about ±292,000
// years). Arithmetic does not check for overflow beyond that range, except
// where a double factor is involved.
class Duration {
 public:
  static constexpr std::int64_t kMicrosecondsPerMillisecond = 1'000;
  static constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
  static constexpr std::int64_t kMicrosecondsPerMinute = 60 * kMicrosecondsPerSecond;
  static constexpr std::int64_t kMicrosecondsPerHour = 60 * kMicrosecondsPerMinute;
  static constexpr std::int64_t kMicrosecondsPerDay = 24 * kMicrosecondsPerHour;

  // The parts a duration is built from; they are summed, and any may be
  // negative: Duration({.hours = 1, .minutes = -90}) is minus half an hour.
  struct Parts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t milliseconds = 0;
    std::int64_t microseconds = 0;
  };

  // Zero.
  constexpr Duration() = default;
  // The sum of the parts.
  constexpr explicit Duration(const Parts& parts)
      : micros_(parts.days * kMicrosecondsPerDay + parts.hours * kMicrosecondsPerHour +
                parts.minutes * kMicrosecondsPerMinute + parts.seconds * kMicrosecondsPerSecond +
                parts.milliseconds * kMicrosecondsPerMillisecond + parts.microseconds) {}

  // A duration of n of one unit.
  static constexpr Duration days(std::int64_t n) { return fromMicroseconds(n * kMicrosecondsPerDay); }
  static constexpr Duration hours(std::int64_t n) { return fromMicroseconds(n * kMicrosecondsPerHour); }
  static constexpr Duration minutes(std::int64_t n) { return fromMicroseconds(n * kMicrosecondsPerMinute); }
  static constexpr Duration seconds(std::int64_t n) { return fromMicroseconds(n * kMicrosecondsPerSecond); }
  static constexpr Duration milliseconds(std::int64_t n) {
    return fromMicroseconds(n * kMicrosecondsPerMillisecond);
  }
  static constexpr Duration microseconds(std::int64_t n) { return fromMicroseconds(n); }

  // Whole units in the duration, truncated toward zero (-90 minutes is -1 hour).
  constexpr std::int64_t inDays() const { return micros_ / kMicrosecondsPerDay; }
  constexpr std::int64_t inHours() const { return micros_ / kMicrosecondsPerHour; }
  constexpr std::int64_t inMinutes() const { return micros_ / kMicrosecondsPerMinute; }
  constexpr std::int64_t inSeconds() const { return micros_ / kMicrosecondsPerSecond; }
  constexpr std::int64_t inMilliseconds() const { return micros_ / kMicrosecondsPerMillisecond; }
  constexpr std::int64_t inMicroseconds() const { return micros_; }

  constexpr bool isNegative() const { return micros_ < 0; }
  constexpr Duration abs() const { return fromMicroseconds(micros_ < 0 ? -micros_ : micros_); }

  constexpr Duration operator-() const { return fromMicroseconds(-micros_); }
  friend constexpr Duration operator+(Duration a, Duration b) { return fromMicroseconds(a.micros_ + b.micros_); }
  friend constexpr Duration operator-(Duration a, Duration b) { return fromMicroseconds(a.micros_ - b.micros_); }
  constexpr Duration& operator+=(Duration other) { return *this = *this + other; }
  constexpr Duration& operator-=(Duration other) { return *this = *this - other; }

  // Scaled by a whole factor.
  template <std::integral Factor>
  friend constexpr Duration operator*(Duration d, Factor factor) {
    return fromMicroseconds(d.micros_ * static_cast<std::int64_t>(factor));
  }
  template <std::integral Factor>
  friend constexpr Duration operator*(Factor factor, Duration d) {
    return d * factor;
  }
  // Scaled by a real factor, rounded to the nearest microsecond (halves away
  // from zero). Throws std::out_of_range when the result is not a finite
  // 64-bit count.
  template <std::floating_point Factor>
  friend Duration operator*(Duration d, Factor factor) {
    const long double product = static_cast<long double>(d.micros_) * factor;
    // 2^63 is exact in long double; anything at or past it does not fit.
    constexpr long double kLimit = 9223372036854775808.0L;
    if (!std::isfinite(product) || product >= kLimit || product < -kLimit) {
      throw std::out_of_range("Duration scaled out of range");
    }
    return fromMicroseconds(std::llround(product));
  }
  template <std::floating_point Factor>
  friend Duration operator*(Factor factor, Duration d) {
    return d * factor;
  }
  // Divided by a whole divisor, truncated toward zero. Throws std::domain_error
  // for a zero divisor.
  template <std::integral Divisor>
  friend constexpr Duration operator/(Duration d, Divisor divisor) {
    if (divisor == 0) throw std::domain_error("Duration divided by zero");
    return fromMicroseconds(d.micros_ / static_cast<std::int64_t>(divisor));
  }

  friend constexpr auto operator<=>(const Duration&, const Duration&) = default;
  friend constexpr bool operator==(const Duration&, const Duration&) = default;

  // "H:MM:SS.ffffff" with as many hour digits as needed, e.g. "1:02:03.000004",
  // "-0:00:00.500000", "26:00:00.000000".
  std::string toString() const {
    // Work on the unsigned magnitude so the most negative count prints too.
    const std::uint64_t magnitude =
        micros_ < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(micros_) : static_cast<std::uint64_t>(micros_);
    const std::uint64_t perSecond = kMicrosecondsPerSecond;
    const std::uint64_t totalSeconds = magnitude / perSecond;
    std::string text = micros_ < 0 ? "-" : "";
    text += std::to_string(totalSeconds / 3600);
    appendPadded(text, ':', (totalSeconds / 60) % 60, 2);
    appendPadded(text, ':', totalSeconds % 60, 2);
    appendPadded(text, '.', magnitude % perSecond, 6);
    return text;
  }

 private:
  static constexpr Duration fromMicroseconds(std::int64_t micros) {
    Duration d;
    d.micros_ = micros;
    return d;
  }
  static void appendPadded(std::string& text, char separator, std::uint64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    text += separator;
    if (digits.size() < width) text.append(width - digits.size(), '0');
    text += digits;
  }

  std::int64_t micros_ = 0;
};

}  // namespace orvane::base
