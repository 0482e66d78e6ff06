#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "astronomy/engine/eclipse_labels.h"
#include "astronomy/engine/forecast_cell.h"
#include "astronomy/engine/sky_line_tilt.h"

namespace orvane::astro {
namespace {

// Messages that read back their key, so the chosen keys show.
std::string keyText(std::string_view key) {
  std::string text = "<";
  text.append(key).append(">");
  return text;
}

TEST(EclipseLabels, TitlesAndFilterLabels) {
  EXPECT_EQ(eclipseTitle(keyText, EclipseFamily::lunar, EclipseKind::Penumbral), "<evp_lunar_penumbral>");
  EXPECT_EQ(eclipseTitle(keyText, EclipseFamily::lunar, EclipseKind::Total), "<eclipse_title_lunar_total>");
  EXPECT_EQ(eclipseTitle(keyText, EclipseFamily::solar, EclipseKind::Annular), "<eclipse_title_solar_annular>");
  EXPECT_EQ(eclipseTitle(keyText, EclipseFamily::lunar, EclipseKind::Annular),
            "<eclipse_annular> <text_lunar_eclipse>");
  EXPECT_EQ(eclipseTitle(keyText, EclipseFamily::solar, EclipseKind::Penumbral),
            "<eclipse_penumbral> <text_solar_eclipse>");
  EXPECT_EQ(eclipseFilterLabel(keyText, EclipseFamilyFilter::solar, std::nullopt), "<eclipse_filter_family_solar>");
  EXPECT_EQ(eclipseFilterLabel(keyText, EclipseFamilyFilter::all, EclipseKind::Total),
            "<eclipse_filter_family_all> · <eclipse_total>");
  EXPECT_EQ(eclipseKindLabelKey(EclipseKind::Partial), "eclipse_partial");
  const std::pair<EclipseKind, const char*> kinds[] = {{EclipseKind::Penumbral, "<eclipse_penumbral>"},
                                                       {EclipseKind::Partial, "<eclipse_partial>"},
                                                       {EclipseKind::Annular, "<eclipse_annular>"},
                                                       {EclipseKind::Total, "<eclipse_total>"}};
  for (const auto& [kind, label] : kinds) EXPECT_EQ(eclipseKindLabel(keyText, kind), label);
  EXPECT_EQ(eclipseFamilyLabel(keyText, EclipseFamily::solar), "<ephem_eclipse_solar>");
  EXPECT_EQ(eclipseFamilyLabel(keyText, EclipseFamily::lunar), "<ephem_eclipse_lunar>");
}

SkyPoint at(double altitude, double azimuth) {
  SkyPoint p(0.0, 0.0);
  p.storeAltAz(altitude, azimuth);
  return p;
}

TEST(SkyLineTilt, SlopesWrapsAndOffChart) {
  EXPECT_EQ(skyLineTilt(at(0, 100), at(10, 100), at(20, 100)), 90.0);
  EXPECT_NEAR(skyLineTilt(at(0, 100), at(10, 110), at(0, 100)), 45.0, 1e-12);
  EXPECT_NEAR(skyLineTilt(at(0, 100), at(0, 110), at(10, 100)), 135.0, 1e-12);
  // The reference outside the two azimuths: the line is measured across north.
  EXPECT_NEAR(skyLineTilt(at(0, 0), at(10, 350), at(0, 10)), 180.0 - std::atan(0.5) * 57.29577951308232, 1e-12);
  const double off = std::numeric_limits<double>::max();
  EXPECT_EQ(skyLineTilt(at(0, 0), at(off, 10), at(0, 20)), off);
}

TEST(ForecastCell, NearestOfTheNineAround) {
  const auto gridWith = [](std::set<std::string> keys) {
    return [keys](const std::string& key) { return keys.count(key) > 0; };
  };
  // Point at row 40 (10°), column 20 (5° with a 0.25° step).
  EXPECT_EQ(nearestForecastCell(0.0, 0.25, 10.0, 5.0, gridWith({"40:20", "40:21", "41:20"})), (ForecastCell{40, 20}));
  EXPECT_EQ(nearestForecastCell(0.0, 0.25, 10.0, 5.0, gridWith({"39:21", "41:19"})), (ForecastCell{39, 21}));
  EXPECT_FALSE(nearestForecastCell(0.0, 0.25, 10.0, 5.0, gridWith({"38:20"})));
  // Longitudes are brought within 180° of the grid's reference.
  EXPECT_EQ(nearestForecastCell(180.0, 0.5, 0.0, -170.0, gridWith({"0:380"})), (ForecastCell{0, 380}));
}

}  // namespace
}  // namespace orvane::astro
