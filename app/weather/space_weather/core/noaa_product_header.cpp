/*
 * Reads the title and issue time from a product's first two lines. The two parts are independent:
 * an early return hands back whatever is filled in so far, so an unreadable issue line still
 * leaves the title.
 */
#include "weather/space_weather/core/noaa_product_header.h"

#include <array>
#include <regex>

#include "weather/space_weather/core/geomagnetic_day.h"
#include "weather/space_weather/core/space_weather_text.h"

namespace orvane::weather {

ProductHeader parseProductHeader(const std::vector<std::string_view>& lines) {
  ProductHeader header;
  if (lines.size() < 2) return header;
  constexpr std::string_view kProduct = ":Product: ";
  if (lines[0].starts_with(kProduct)) header.title = std::string(trimSpace(lines[0].substr(kProduct.size())));
  // The file names the products carry after their titles.
  static constexpr std::array<std::string_view, 3> kSuffixes = {" Table 27DO.txt", "  45DF.txt",
                                                                "          DGD.txt"};
  // The suffixes must match with their leading blanks exactly. The title was trimmed first, so
  // trailing white space cannot hide them.
  for (const auto suffix : kSuffixes) {
    if (header.title.ends_with(suffix)) header.title.resize(header.title.size() - suffix.size());
  }
  static const std::regex kIssued(R"(:Issued:\s+(\d{4})\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{2})(\d{2}))");
  const std::string line(lines[1]);
  std::smatch match;
  if (!std::regex_search(line, match, kIssued)) return header;
  const auto month = monthFromName(match.str(2));
  if (!month) return header;
  const auto date = SpaceWeatherDate::checked(std::stoll(match.str(1)), *month, std::stoll(match.str(3)));
  if (!date) return header;
  // Groups 4 and 5 split the four time digits into hours and minutes: "0030" adds 0 + 30 * 60,000
  // = 1,800,000 ms to the date.
  header.issued = date->millisecondsSinceEpoch() + std::stoll(match.str(4)) * 3'600'000LL +
                  std::stoll(match.str(5)) * 60'000LL;
  return header;
}

}  // namespace orvane::weather
