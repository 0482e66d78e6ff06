#include "weather/bodies/core/small_body_labels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

struct OrbitClass {
  std::string_view code;
  std::string_view englishLabel;
};

constexpr std::array<OrbitClass, 10> kOrbitClasses = {{
    {"MBA", "Main belt"},
    {"IMB", "Inner main belt"},
    {"OMB", "Outer main belt"},
    {"MCA", "Mars-crosser"},
    {"APO", "Apollo (NEA)"},
    {"ATE", "Aten (NEA)"},
    {"AMO", "Amor (NEA)"},
    {"TJN", "Jupiter trojan"},
    {"CEN", "Centaur"},
    {"TNO", "Trans-Neptunian"},
}};

const OrbitClass* findClass(std::string_view code) {
  for (const OrbitClass& entry : kOrbitClasses) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string twoDigits(double value) {
  const long long whole = static_cast<long long>(value);
  std::string text = std::to_string(whole);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string smallBodyShortLabel(const SmallBodyElements& elements) {
  const std::string rest = elements.name.value_or(elements.provisionalDesignation.value_or(""));
  const std::string label = "(" + elements.id + ") " + rest;
  return std::string(base::trimmedText(label));
}

std::string orbitClassEnglishLabel(std::string_view code) {
  const OrbitClass* entry = findClass(code);
  return std::string(entry ? entry->englishLabel : code);
}

std::string orbitClassMessageKey(std::string_view code) {
  return findClass(code) ? "asteroid_class_" + lower(std::string(code)) : std::string();
}

bool isNearVivizClass(std::string_view code) {
  return code == "APO" || code == "ATE" || code == "AMO" || code == "IEO";
}

std::string smallBodySearchText(const SmallBodyElements& elements) {
  return lower(elements.id + " " + elements.name.value_or("") + " " + elements.provisionalDesignation.value_or("") +
               " " + elements.classCode + " " + orbitClassEnglishLabel(elements.classCode));
}

double orbitalPeriodYears(const SmallBodyElements& elements) { return std::pow(elements.semiMajorAxis, 1.5); }

std::string formatRightAscensionHms(double raDegrees) {
  const double hoursValue = raDegrees / 15.0;
  const double hours = std::floor(hoursValue);
  const double minutesValue = (hoursValue - hours) * 60.0;
  const double minutes = std::floor(minutesValue);
  const double seconds = std::floor((minutesValue - minutes) * 60.0);
  return twoDigits(hours) + "h " + twoDigits(minutes) + "m " + twoDigits(seconds) + "s";
}

std::string formatDeclinationDms(double decDegrees) {
  const std::string sign = decDegrees < 0 ? "-" : "+";
  const double value = std::isnan(decDegrees) ? 0.0 : std::fabs(decDegrees);
  const double degrees = std::floor(value);
  const double minutesValue = (value - degrees) * 60.0;
  const double minutes = std::floor(minutesValue);
  const double seconds = std::floor((minutesValue - minutes) * 60.0);
  return sign + twoDigits(degrees) + "° " + twoDigits(minutes) + "′ " + twoDigits(seconds) + "″";
}

}  // namespace orvane::weather
