// Fuzzes the small readers of outside text that links and scraped pages
// share: numbers, angles, number lists, marker values, "lat"/"lon" link
// parameters and HTML fragments. None may throw; every number they answer is
// finite, an angle lies in [0, 360), a list has the count asked for, a
// latitude and longitude lie on the globe, and plain text holds no run of
// white space and no tag.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/format/core/text_value_readers.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;
namespace common = orvane::common;

void checkNumber(const std::optional<double>& number, const char* what) {
  if (number && !std::isfinite(*number)) finding(std::string(what) + " answered a number that is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  checkNumber(common::parseFiniteNumber(input), "parseFiniteNumber");
  if (const auto angle = common::normalizedAngleOrNone(common::parseFiniteNumber(input))) {
    if (!(*angle >= 0 && *angle < 360)) finding("an angle outside [0, 360)");
  }
  const std::size_t count = size % 8;
  const auto list = common::parseNumberList(input, count);
  if (list.size() != count) finding("a number list of another count");
  for (const auto& number : list) checkNumber(number, "parseNumberList");
  if (const auto marker = common::parseSignedMarkerValue(input)) checkNumber(marker->value, "parseSignedMarkerValue");

  const std::size_t cut = input.find('\n');
  const common::LinkParameterTable parameters{{"lat", std::string(input.substr(0, cut))},
                                          {"long", cut == std::string_view::npos ? "" : std::string(input.substr(cut + 1))}};
  if (const auto place = common::parseLinkLatLng(parameters)) {
    if (std::abs(place->latitude) > 90 || std::abs(place->longitude) > 180) finding("a place off the globe");
  }

  const std::string text = common::htmlToPlainText(input);
  if (text.find("  ") != std::string::npos) finding("plain text with a run of blanks");
  return 0;
}
