/*
 * Turns raw shutter and aperture codes into the text each camera maker uses. The two public label
 * functions pick a routine by brand; that routine handles special codes first, then either unpacks
 * the number itself or has it decoded to seconds or an f-number. Decoded values are mostly snapped
 * to the nearest entry of a fixed table, because they seldom equal the nominal number exactly. The
 * standard shutter scale is built here too and serves as the Nikon table. A code without a meaning
 * ends as the dash.
 */
#include "camera/remote/core/exposure_value_labels.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

#include "camera/remote/core/camera_code_values.h"

namespace orvane::camera {

namespace {

// The same bit pattern reads differently by maker: bulb for Sony, Fujifilm and Panasonic, but AUTO
// for Olympus.
constexpr std::int64_t kUnset32 = 0xFFFFFFFF;
constexpr const char* kNoValue = "—";

// The value is only matched against, and the label is stored rather than computed, so neighbouring
// values may share one: 0.044194 and 0.049606 both read 1/20.
struct LabelledValue {
  double value;
  const char* label;
};

// The labels Canon bodies show for the times of their 1/8-stop shutter codes.
constexpr std::array<LabelledValue, 73> kCanonShutter{{
    {0.000122, "1/8000"}, {0.000154, "1/6400"}, {0.000173, "1/6000"}, {0.000194, "1/5000"}, {0.000244, "1/4000"},
    {0.000308, "1/3200"}, {0.000345, "1/3000"}, {0.000388, "1/2500"}, {0.000488, "1/2000"}, {0.000615, "1/1600"},
    {0.000691, "1/1500"}, {0.000775, "1/1250"}, {0.000977, "1/1000"}, {0.00123, "1/800"},   {0.001381, "1/750"},
    {0.00155, "1/640"},   {0.001953, "1/500"},  {0.002461, "1/400"},  {0.002762, "1/350"},  {0.0031, "1/320"},
    {0.003906, "1/250"},  {0.004922, "1/200"},  {0.005524, "1/180"},  {0.006201, "1/160"},  {0.007812, "1/125"},
    {0.009843, "1/100"},  {0.011049, "1/90"},   {0.012402, "1/80"},   {0.015625, "1/60"},   {0.019686, "1/50"},
    {0.022097, "1/45"},   {0.024803, "1/40"},   {0.03125, "1/30"},    {0.039373, "1/25"},   {0.044194, "1/20"},
    {0.049606, "1/20"},   {0.0625, "1/15"},     {0.078745, "1/13"},   {0.088388, "1/10"},   {0.099213, "1/10"},
    {0.125, "1/8"},       {0.15749, "1/6"},     {0.176777, "1/6"},    {0.198425, "1/5"},    {0.25, "1/4"},
    {0.31498, "0\"3"},    {0.353553, "0\"3"},   {0.39685, "0\"4"},    {0.5, "0\"5"},        {0.629961, "0\"6"},
    {0.707107, "0\"7"},   {0.793701, "0\"8"},   {1.0, "1\""},         {1.259921, "1\"3"},   {1.414214, "1\"5"},
    {1.587401, "1\"6"},   {2.0, "2\""},         {2.519842, "2\"5"},   {2.828427, "3\""},    {3.174802, "3\"2"},
    {4.0, "4\""},         {5.039684, "5\""},    {5.656854, "6\""},    {6.349604, "6\""},    {8.0, "8\""},
    {10.079368, "10\""},  {11.313709, "10\""},  {12.699208, "13\""},  {16.0, "15\""},       {20.158737, "20\""},
    {22.627417, "20\""},  {25.398417, "25\""},  {32.0, "30\""},
}};

// The f-numbers Canon bodies show for their 1/16-stop aperture codes.
constexpr std::array<LabelledValue, 41> kCanonAperture{{
    {1.0, "f/1"},      {1.1225, "f/1.1"}, {1.1892, "f/1.2"}, {1.2599, "f/1.2"}, {1.4142, "f/1.4"}, {1.5874, "f/1.6"},
    {1.6818, "f/1.7"}, {1.7818, "f/1.8"}, {2.0, "f/2"},      {2.2449, "f/2.2"}, {2.3784, "f/2.4"}, {2.5198, "f/2.5"},
    {2.8284, "f/2.8"}, {3.1748, "f/3.2"}, {3.3636, "f/3.3"}, {3.5636, "f/3.5"}, {4.0, "f/4"},      {4.4898, "f/4.5"},
    {4.7568, "f/4.8"}, {5.0397, "f/5"},   {5.6569, "f/5.6"}, {6.3496, "f/6.3"}, {6.7272, "f/6.7"}, {7.1272, "f/7.1"},
    {8.0, "f/8"},      {8.9797, "f/9"},   {9.5137, "f/9.5"}, {10.0794, "f/10"}, {11.3137, "f/11"}, {12.6992, "f/13"},
    {13.4543, "f/13"}, {14.2544, "f/14"}, {16.0, "f/16"},    {17.9594, "f/18"}, {19.0273, "f/19"}, {20.1587, "f/20"},
    {22.6274, "f/22"}, {25.3984, "f/25"}, {26.9087, "f/27"}, {28.5088, "f/29"}, {32.0, "f/32"},
}};

// The denominators of the standard scale, whose whole-second side reuses them.
constexpr std::array<double, 46> kStandardDenominators{
    1,    1.3,  1.6,  2,    2.5,  3,    4,    5,    6,     8,     10,    13,    15,    20,   25,   30,
    40,   50,   60,   80,   100,  125,  160,  200,  250,   320,   400,   500,   640,   800,  1000, 1250,
    1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 10000, 12800, 16000, 20000, 25000, 32000};

// Fujifilm's long times (seconds) and the denominators of its short ones.
constexpr std::array<double, 23> kFujiLongSeconds{0.4, 0.5, 0.6, 0.8, 1,  1.3, 1.6, 2,  2.5, 3.2, 4, 5,
                                                  6,   8,   10,  13,  15, 20,  25,  30, 40,  50,  60};
// Entries must stay above zero, since the relative difference divides by them.
constexpr std::array<double, 39> kFujiDenominators{
    2,   3,   4,   5,   6,   8,   10,   13,   15,   20,   25,   30,   40,   50,   60,   80,   100,   125,   160,  200,
    250, 320, 400, 500, 640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000, 12000, 16000, 32000};
constexpr std::array<double, 28> kFujiFNumbers{1, 1.1, 1.2, 1.4, 1.6, 1.8, 2,  2.2, 2.5, 2.8, 3.2, 3.5, 4,  4.5,
                                               5, 5.6, 6.3, 7.1, 8,   9,   10, 11,  13,  14,  16,  18,  20, 22};

// A whole number without decimals, anything else with exactly one.
std::string formatted(double value) {
  // 8.0 gives "8" and 1.3 gives "1.3". A value just short of a whole number still takes the
  // decimal path, so 1.96 gives "2.0".
  if (value == std::floor(value)) return std::to_string(static_cast<std::int64_t>(value));
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f", value);
  return text.data();
}

// The index of the entry nearest to `value`; the first entry wins a tie.
template <typename Range, typename ValueOf, typename Distance>
std::size_t nearestIndex(const Range& entries, ValueOf valueOf, Distance distance) {
  // The first entry is read without a check, so the range must not be empty.
  std::size_t best = 0;
  double bestDistance = distance(valueOf(entries[0]));
  for (std::size_t i = 1; i < entries.size(); ++i) {
    const double d = distance(valueOf(entries[i]));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

// Comparing logarithms measures distance in stops, so halving and doubling count the same. For
// 2.83 between 2 and 4 the ratios are 1.415 and 1.413, so 4 wins, although 2 is nearer by plain
// subtraction. The value must be positive for the logarithm to be finite.
template <typename Range, typename ValueOf>
std::size_t nearestByRatio(const Range& entries, double value, ValueOf valueOf) {
  return nearestIndex(entries, valueOf, [value](double entry) { return std::abs(std::log(value) - std::log(entry)); });
}

// Dividing by the entry, not by the value, favours the larger neighbour more than the ratio rule
// does. For 2.8 between 2 and 4 the differences are 0.4 and 0.3, giving 4, where the ratio rule
// would give 2. Swapping the two helpers can therefore change labels.
template <typename Range>
double nearestByRelativeDifference(const Range& entries, double value) {
  const auto identity = [](double entry) { return entry; };
  return entries[nearestIndex(entries, identity, [value](double entry) { return std::abs(value - entry) / entry; })];
}

// A value beyond either end of the table takes the label of the end entry; there is no
// out-of-range result.
template <std::size_t N>
std::string labelNearestByRatio(const std::array<LabelledValue, N>& table, double value) {
  return table[nearestByRatio(table, value, [](const LabelledValue& e) { return e.value; })].label;
}

// p / q rounded half away from zero, for p >= 0 and q > 0.
std::int64_t roundedQuotient(std::int64_t p, std::int64_t q) { return (2 * p + q) / (2 * q); }

// Sony packs numerator over denominator and writes tenths after the seconds
// mark ("0\"5", "1\"3"); the reduced fraction is labelled exactly, in integers.
std::string sonyShutter(std::int64_t code) {
  // This must come before unpacking: the halves would be 65535 over 65535, which reduces to one
  // second.
  if (code == kUnset32) return "Bulb";
  std::int64_t n = (code >> 16) & 0xFFFF;
  std::int64_t d = code & 0xFFFF;
  // With no numerator the code is printed as a plain number, so code 0 reads "0" and not the dash.
  // It also keeps a zero divisor out of the 1/x branch below.
  if (n == 0) return std::to_string(code);
  // A zero denominator is no time at all (reducing would make it 1").
  if (d == 0) return kNoValue;
  // Reducing first lets whole seconds show up as a denominator of 1: 20/10 becomes 2/1 and reads
  // 2".
  const std::int64_t divisor = std::gcd(n, d);
  n /= divisor;
  d /= divisor;
  if (d <= 1) return std::to_string(n) + "\"";
  if (d >= n) {
    // This is n / d < 0.4 without floating point. 1/3 gives 10 < 12 and reads 1/3, while 2/5 gives
    // 20 < 20, fails, and reads 0"4.
    if (10 * n < 4 * d) return "1/" + std::to_string(roundedQuotient(d, n));
    const std::int64_t tenths = roundedQuotient(10 * n, d);
    // Rounding can reach a full second: 24/25 gives ten tenths, which must read 1" and not 0"10.
    return tenths < 10 ? "0\"" + std::to_string(tenths) : std::string("1\"");
  }
  const std::int64_t whole = n / d;
  const std::int64_t tenths = roundedQuotient((n % d) * 10, d);
  if (tenths == 0) return std::to_string(whole) + "\"";
  // The same carry above one second: 199/100 has a whole part of 1 and a remainder that rounds to
  // ten tenths, so it reads 2".
  if (tenths == 10) return std::to_string(whole + 1) + "\"";
  return std::to_string(whole) + "\"" + std::to_string(tenths);
}

std::string nikonShutter(std::int64_t code) {
  // The two fastest times have codes of their own rather than 100 µs counts.
  if (code == 1) return "1/8000";
  if (code == 2) return "1/6400";
  const std::optional<double> seconds = nikonShutterSeconds(code);
  if (!seconds) return kNoValue;
  const auto& choices = standardShutterChoices();
  // The decoded time need not be a standard one; 0.0166 s lands on 1/60.
  return choices[nearestByRatio(choices, *seconds, [](const ShutterChoice& c) { return c.seconds; })].label;
}

std::string canonShutter(std::int64_t code) {
  // Bulb has no duration to look up, so it is answered before decoding.
  if (code == 12) return "Bulb";
  const std::optional<double> seconds = shutterSecondsFromCode(CameraBrand::canon, code);
  if (!seconds) return kNoValue;
  return labelNearestByRatio(kCanonShutter, *seconds);
}

std::string minutesAndSeconds(double seconds) {
  // Rounding the total before splitting it keeps the seconds below 60: 119.6 becomes 120 and reads
  // 2'00", not 1'60".
  const auto whole = static_cast<std::int64_t>(std::llround(seconds));
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%lld'%02lld\"", static_cast<long long>(whole / 60),
                static_cast<long long>(whole % 60));
  return text.data();
}

std::string fujiShutter(std::int64_t code) {
  if (code == kUnset32) return "B";
  const std::optional<double> decoded = shutterSecondsFromCode(CameraBrand::fuji, code);
  if (!decoded) return kNoValue;
  const double seconds = *decoded;
  // Times this long skip the tables, whose last mark is 60 seconds.
  if (seconds >= 100) return minutesAndSeconds(seconds);
  const double longEntry = nearestByRelativeDifference(kFujiLongSeconds, seconds);
  // A sixth of a stop is a factor of about 1.12. 0.39 s is close enough to read 0.4" although it
  // lies below the first long mark, and 65 s still reads 60", while 70 s falls through to 1'10".
  if (std::abs(std::log2(longEntry / seconds)) < 1.0 / 6) return formatted(longEntry) + "\"";
  if (seconds < kFujiLongSeconds.front()) {
    // The table holds denominators, so the time is inverted before the search: 0.35 s becomes 2.86
    // and reads 1/3.
    return "1/" + formatted(nearestByRelativeDifference(kFujiDenominators, 1 / seconds));
  }
  // A time between two long-time marks keeps the nearer mark: a fraction of
  // a second would be stops away.
  if (seconds < kFujiLongSeconds.back()) return formatted(longEntry) + "\"";
  // Beyond a sixth of a stop over 60" the body counts minutes and seconds.
  return minutesAndSeconds(seconds);
}

std::string panasonicShutter(std::int64_t code) {
  // This code also has bit 31 set, so testing it later would print it as a very long time in
  // seconds.
  if (code == kUnset32) return "BULB";
  // Bit 31 marks whole-second times, in thousandths; without it the code is
  // the denominator in thousandths.
  if (code & 0x80000000) return formatted(static_cast<double>(code & 0x7FFFFFFF) / 1000) + "\"";
  // 250000 reads 1/250 and 1300 reads 1/1.3. Zero is excluded here and ends as the dash.
  if (code > 0) return "1/" + formatted(static_cast<double>(code) / 1000);
  return kNoValue;
}

std::string olympusShutter(std::int64_t code) {
  // These codes must be caught before the split into halves, which would turn them into
  // ordinary-looking fractions such as 65535/65532.
  switch (code) {
    case 0xFFFFFFFA:
      return "COMPOSITE";
    case 0xFFFFFFFB:
      return "TIME";
    case 0xFFFFFFFC:
      return "BULB";
    case kUnset32:
      return "AUTO";
    default:
      break;
  }
  std::int64_t n = (code >> 16) & 0xFFFF;
  std::int64_t d = code & 0xFFFF;
  if (d == 0) return kNoValue;
  // Tenths of a second come as n/10; the body shows them reduced once.
  if (n % 10 == 0 && d % 10 == 0) {
    // One division by ten is all the reduction done: 10/100 reads 1/10 and 600/10 reads 60", but
    // 13/10 stays 13/10 and 2/4 stays 2/4.
    n /= 10;
    d /= 10;
  }
  if (d == 1) return std::to_string(n) + "\"";
  return std::to_string(n) + "/" + std::to_string(d);
}

}  // namespace

const std::vector<ShutterChoice>& standardShutterChoices() {
  // A function-local static is initialised once, even with concurrent first calls, and the
  // returned reference stays valid afterwards.
  static const std::vector<ShutterChoice> choices = [] {
    std::vector<ShutterChoice> list;
    // The denominator 1 contributes one entry instead of two, hence 2 × 46 − 1 = 91.
    list.reserve(2 * kStandardDenominators.size() - 1);
    // Walking the denominators backwards makes the times ascend from 1/32000. Skipping 1 leaves
    // one second to the loop below, which would otherwise add it a second time.
    for (auto it = kStandardDenominators.rbegin(); it != kStandardDenominators.rend(); ++it) {
      if (*it > 1) list.push_back({"1/" + formatted(*it), 1 / *it});
    }
    for (const double value : kStandardDenominators) list.push_back({formatted(value) + "\"", value});
    return list;
  }();
  return choices;
}

std::string shutterLabel(CameraBrand brand, std::int64_t code) {
  switch (brand) {
    case CameraBrand::sony:
      return sonyShutter(code);
    case CameraBrand::nikon:
      return nikonShutter(code);
    case CameraBrand::canon:
      return canonShutter(code);
    case CameraBrand::fuji:
      return fujiShutter(code);
    case CameraBrand::panasonic:
      return panasonicShutter(code);
    case CameraBrand::olympus:
      return olympusShutter(code);
  }
  // Reached only when the brand matches none of the cases above.
  return kNoValue;
}

std::string apertureLabel(CameraBrand brand, std::int64_t code) {
  switch (brand) {
    case CameraBrand::sony:
    case CameraBrand::nikon:
    case CameraBrand::olympus: {
      // Hundredths (Sony, Nikon) or tenths (OM System) of an f-number.
      const std::optional<double> fNumber = apertureFromCode(brand, code);
      return fNumber ? "f/" + formatted(*fNumber) : kNoValue;
    }
    case CameraBrand::canon: {
      const std::optional<double> fNumber = canonApertureFromCode(code);
      // Plain formatting would give 5.6569 as f/5.7; the table gives the marked f/5.6.
      return fNumber ? labelNearestByRatio(kCanonAperture, *fNumber) : kNoValue;
    }
    case CameraBrand::fuji: {
      const std::optional<double> fNumber = apertureFromCode(brand, code);
      // Snapped for the same reason as Canon, but by relative difference and with the number
      // itself as the label: 5.66 reads f/5.6.
      return fNumber ? "f/" + formatted(nearestByRelativeDifference(kFujiFNumbers, *fNumber)) : kNoValue;
    }
    case CameraBrand::panasonic:
      // Panasonic codes are not decoded to an aperture here, so each reads as the dash.
      return kNoValue;
  }
  return kNoValue;
}

}  // namespace orvane::camera
