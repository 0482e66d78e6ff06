/*
 * Holds the sky painter to positions worked out independently with ERFA, and to its own rules for
 * fading stars and planets in twilight. The fixture loads the star catalogue before a test runs
 * and notes the row of each named star, so that a star the painter returns can be traced back to
 * its catalogue entry through its row number. Most tests use frames without a projection and
 * compare directions in degrees. One test supplies two different projections, compares the pixels
 * they give, then draws the stars and measures where the light of Sirius falls.
 */
#include "viewfinder/sky/sky_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <string>

#include "astronomy/engine/erfa_reference.h"
#include "common/sky/sky_gradient.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/overlays/core/lens_projection_state.h"
#include "viewfinder/sky/core/view_unprojection.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = M_PI / 180;

// Angle between two sky directions, arc seconds.
double separationArcsec(const SkyDirection& a, double azimuth, double altitude) {
  // This is the spherical law of cosines. With equal azimuths and altitudes of 10° and 11° it
  // gives cos 1°, which comes out as 3600″ below.
  const double c = std::sin(a.altitude * kDeg) * std::sin(altitude * kDeg) +
                   std::cos(a.altitude * kDeg) * std::cos(altitude * kDeg) * std::cos((a.azimuth - azimuth) * kDeg);
  // For two nearly equal directions rounding can carry the cosine just past 1, where acos gives
  // NaN. The clamp matters because std::max(worst, NaN) keeps the old worst, so such a star would
  // drop out of the comparison unnoticed.
  return std::acos(std::clamp(c, -1.0, 1.0)) / kDeg * 3600;
}

// A place and a moment in UTC. Angles are in degrees, with south and west negative: Sydney is
// -33.87, 151.21.
struct Night {
  const char* where;
  base::DateTime time;
  double latitude;
  double longitude;
};

// The first entry is also used alone by later tests, and one of them needs Sirius more than 10°
// high there, so keep a night that allows this in front. Sydney is the only southern place and so
// the only one to check that Polaris stays hidden.
const Night kNights[] = {
    {"Greenwich, January", base::DateTime::utc(2026, 1, 15, 22), 51.48, -0.0015},
    {"Sydney, June", base::DateTime::utc(2027, 6, 21, 12, 30), -33.87, 151.21},
    {"Mauna Kea, October", base::DateTime::utc(2030, 10, 3, 9), 19.82, -155.47},
    {"Reykjavik, March", base::DateTime::utc(2026, 3, 20, 23, 45), 64.15, -21.94},
};

// Keeps the catalogue and the name index side by side. SeenStar::row and the values of rowOf_ are
// both positions in stars_, so the three only make sense together.
class SkyPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The load is a task and has to run to its end here. The assertion after it stops the test
    // before stars_ is read without a catalogue.
    orvane::testing::runTask(map::ensureSkyCatalogueLoaded());
    ASSERT_TRUE(SkyPainter::catalogueLoaded());
    stars_ = map::loadedSkyStars();
    for (std::size_t i = 0; i < stars_->size(); ++i) {
      // Stars without a name are left out of the index. The tests look names up with operator[],
      // which gives row 0 for a name that is absent, so ask only for names the catalogue has.
      if ((*stars_)[i].name) rowOf_[*(*stars_)[i].name] = i;
    }
  }

  // Builds a frame for directions only: without a projection no screen point can be worked out.
  // The Sun's altitude is a fixed -30 and not computed from the night, so the sky counts as fully
  // dark whatever the time, and a test that needs twilight sets sunAltitude itself.
  static SkyPaintFrame frameAt(const Night& night) {
    return {.size = QSizeF(800, 600),
            .project = {},
            .pixelsPerDegree = 12,
            .time = night.time,
            .latitude = night.latitude,
            .longitude = night.longitude,
            .refraction = nullptr,
            .skyTurn = {},
            .sunAltitude = -30};
  }

  std::shared_ptr<const std::vector<map::CatalogStar>> stars_;
  std::map<std::string, std::size_t> rowOf_;
};

// Every star the painter draws stands where ERFA sees it through the same
// air (the default model: 1010 hPa, 10 °C). The list is precessed to the date
// without nutation or annual aberration, which together move a star by at
// most about 40″.
TEST_F(SkyPainterTest, StarDirectionsMatchErfaAtSeveralNightsAndPlaces) {
  SkyPainter painter;
  for (const Night& night : kNights) {
    SCOPED_TRACE(night.where);
    const std::vector<SeenStar> seen = painter.seenStars(frameAt(night));
    // Without this bound an empty or very short list would pass the loop below with a worst error
    // of 0.
    ASSERT_GT(seen.size(), 1000u);
    double worst = 0;
    for (const SeenStar& star : seen) {
      if (star.direction.altitude < 5) continue;  // where refraction models part
      const map::CatalogStar& row = (*stars_)[star.row];
      // The catalogue's right ascension is in hours, and ERFA's helper takes degrees: 6.75 h times
      // 15 is 101.25°. Pressure and temperature are passed so that ERFA's altitude is refracted
      // like the painter's.
      const astro::testing::ErfaHorizon erfa =
          astro::testing::erfaStarHorizon(row.rightAscension * 15, row.declination, night.time.millisecondsSinceEpoch(),
                                          night.latitude, night.longitude, 1010, 10);
      worst = std::max(worst, separationArcsec(star.direction, erfa.azimuth, erfa.altitude));
    }
    // The 40″ of neglected nutation and aberration leave about 20″ for all other differences
    // between the two models.
    EXPECT_LT(worst, 60) << "arc seconds";
    // Polaris stands at the latitude's height in the north; Sirius rises
    // only where ERFA has it above the horizon.
    const auto polaris =
        std::find_if(seen.begin(), seen.end(), [&](const SeenStar& s) { return s.row == rowOf_["Polaris"]; });
    // Polaris lies less than a degree from the celestial pole, whose height equals the latitude,
    // hence the tolerance of 1°. South of the equator, at -33.87°, it is far below the horizon and
    // must be missing from the list altogether.
    if (night.latitude > 0) {
      ASSERT_NE(polaris, seen.end());
      EXPECT_NEAR(polaris->direction.altitude, night.latitude, 1.0);
    } else {
      EXPECT_EQ(polaris, seen.end());
    }
    const map::CatalogStar& sirius = (*stars_)[rowOf_["Sirius"]];
    const double siriusAltitude =
        astro::testing::erfaStarHorizon(sirius.rightAscension * 15, sirius.declination,
                                        night.time.millisecondsSinceEpoch(), night.latitude, night.longitude, 1010, 10)
            .altitude;
    const bool siriusSeen =
        std::any_of(seen.begin(), seen.end(), [&](const SeenStar& s) { return s.row == rowOf_["Sirius"]; });
    // Compares both ways: Sirius must be listed when ERFA has it up, and must be absent when it is
    // down. A failure prints the altitude, which shows whether it was only a close call at the
    // horizon.
    EXPECT_EQ(siriusSeen, siriusAltitude > 0) << siriusAltitude;
  }
}

TEST_F(SkyPainterTest, FewerStarsShowAsTheTwilightSkyBrightensAndNoneInTheDay) {
  EXPECT_DOUBLE_EQ(twilightSkyBrightness(-30), 0);
  EXPECT_DOUBLE_EQ(twilightSkyBrightness(-18), 0);
  EXPECT_DOUBLE_EQ(twilightSkyBrightness(10), 1);
  EXPECT_DOUBLE_EQ(twilightSkyBrightness(0), 1) << "the amber horizon is brighter than the day blue";
  EXPECT_GT(twilightSkyBrightness(-6), 0);
  EXPECT_LT(twilightSkyBrightness(-6), twilightSkyBrightness(-3));
  // One painter serves all the frames, so a list kept from the previous Sun altitude would break
  // the strict decrease checked below.
  SkyPainter painter;
  SkyPaintFrame frame = frameAt(kNights[0]);
  // Starting from the largest possible value lets the first count pass the same comparison as the
  // later ones.
  std::size_t previous = std::numeric_limits<std::size_t>::max();
  // The altitudes must go from dark to bright, because each count is compared with the one before
  // it.
  for (const double sun : {-30.0, -12.0, -8.0, -5.0}) {
    SCOPED_TRACE(sun);
    frame.sunAltitude = sun;
    const std::size_t count = painter.seenStars(frame).size();
    EXPECT_LT(count, previous);
    EXPECT_GT(count, 0u);
    previous = count;
  }
  // The amber sky of sunset already hides every star, and so does the day.
  for (const double sun : {-1.0, 10.0}) {
    frame.sunAltitude = sun;
    EXPECT_TRUE(painter.seenStars(frame).empty()) << sun;
  }
}

// The backdrop the stars are drawn on is the sky their fading assumes: dark
// wherever a star shows, the day's blue over a pale horizon otherwise.
TEST_F(SkyPainterTest, TheBackdropIsTheSkyTheStarsFadeAgainst) {
  // Paints the backdrop alone and returns the top and bottom pixels of the middle column. The
  // magenta ground would show through wherever the backdrop left a pixel unpainted, and the
  // painter is ended before the image is read.
  const auto painted = [](std::optional<double> sun) {
    QImage image(40, 100, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter canvas(&image);
    SkyPainter::paintBackdrop(canvas, QRectF(0, 0, 40, 100), 100, sun);
    canvas.end();
    return std::make_pair(image.pixel(20, 0), image.pixel(20, 99));
  };
  // Allows each channel to differ by 3 steps out of 255. The second colour is read as 0xRRGGBB
  // with any higher bits ignored, so 0x0A1020 stands for 10, 16 and 32.
  const auto near = [](QRgb a, std::uint32_t b) {
    return std::abs(qRed(a) - int((b >> 16) & 0xFF)) <= 3 && std::abs(qGreen(a) - int((b >> 8) & 0xFF)) <= 3 &&
           std::abs(qBlue(a) - int(b & 0xFF)) <= 3;
  };
  // Night: one colour from the zenith to the horizon, the night's.
  const auto [nightTop, nightHorizon] = painted(-30);
  EXPECT_TRUE(near(nightTop, common::skyColorForSunAltitude(-30))) << std::hex << nightTop;
  EXPECT_TRUE(near(nightHorizon, common::skyColorForSunAltitude(-30))) << std::hex << nightHorizon;
  // Day, and a Sun not computed yet: the day's blue paling to the horizon.
  for (const std::optional<double> sun : {std::optional<double>(40), std::optional<double>()}) {
    const auto [top, horizon] = painted(sun);
    EXPECT_TRUE(near(top, common::skyColorForSunAltitude(40))) << std::hex << top;
    EXPECT_GT(qGray(horizon), qGray(top) + 60);
  }
  // Twilight lies between.
  const auto [dusk, duskHorizon] = painted(-9);
  EXPECT_GT(qGray(dusk), qGray(nightTop));
  EXPECT_GT(qGray(duskHorizon), qGray(dusk));
}

TEST_F(SkyPainterTest, TheSkyTurnMovesTheStarsButNotTheirDimming) {
  SkyPainter painter;
  SkyPaintFrame frame = frameAt(kNights[0]);
  const std::vector<SeenStar> still = painter.seenStars(frame);
  // Only the azimuth turns, and fmod brings it back into a circle: 300 + 90 becomes 30. The
  // altitude stays, so any change in look would have to come from the turn itself.
  frame.skyTurn = [](const SkyDirection& d) { return SkyDirection{std::fmod(d.azimuth + 90, 360), d.altitude}; };
  const std::vector<SeenStar> turnedStars = painter.seenStars(frame);
  // The pairs below are matched by position, so both lists need the same length and the same order
  // of rows.
  ASSERT_EQ(turnedStars.size(), still.size());
  for (std::size_t i = 0; i < still.size(); ++i) {
    EXPECT_EQ(turnedStars[i].row, still[i].row);
    // The remainder removes the wrap at north: 30 - 300 - 90 is -360, which counts as 0.
    EXPECT_NEAR(std::remainder(turnedStars[i].direction.azimuth - still[i].direction.azimuth - 90, 360), 0, 1e-9);
    EXPECT_EQ(turnedStars[i].look, still[i].look);
  }
}

// The brightness-weighted centre of the pixels within 5 px of a point.
QPointF litCentre(const QImage& image, QPointF near) {
  // Sums grey value times position, so a disc spread unevenly over several pixels still gives a
  // centre finer than one pixel. It needs a dark ground, since any light in the window pulls the
  // centre.
  double sum = 0, x = 0, y = 0;
  for (int j = static_cast<int>(near.y()) - 5; j <= static_cast<int>(near.y()) + 5; ++j) {
    for (int i = static_cast<int>(near.x()) - 5; i <= static_cast<int>(near.x()) + 5; ++i) {
      // The window may reach over the edge of the image, where no pixel can be read.
      if (i < 0 || j < 0 || i >= image.width() || j >= image.height()) continue;
      const double v = qGray(image.pixel(i, j));
      sum += v;
      // A pixel's centre lies half a pixel from its corner, so a single lit pixel 10 gives 10.5,
      // in the same coordinates as the projected points.
      x += v * (i + 0.5);
      y += v * (j + 0.5);
    }
  }
  // A window without light returns a point off the canvas instead of dividing by zero.
  return sum > 0 ? QPointF(x / sum, y / sum) : QPointF(-1, -1);
}

// The AR view draws the sky through its lens projection, the viewfinder's
// scene through its camera projection: aimed the same way, both put every
// star at the same pixel, and Sirius where ERFA sees it.
TEST_F(SkyPainterTest, TheArViewAndTheViewfinderDrawTheSameStarAtTheSameDirection) {
  const Night& night = kNights[0];
  const map::CatalogStar& sirius = (*stars_)[rowOf_["Sirius"]];
  const astro::testing::ErfaHorizon erfa =
      astro::testing::erfaStarHorizon(sirius.rightAscension * 15, sirius.declination,
                                      night.time.millisecondsSinceEpoch(), night.latitude, night.longitude, 1010, 10);
  ASSERT_GT(erfa.altitude, 10);
  const QSize size(800, 600);
  // The view is aimed 7° and 4° away from Sirius and rolled, so the star stands off the centre,
  // where a wrong sign in heading, pitch or roll would move it. With a star on the axis such a
  // mistake would not show.
  const double heading = erfa.azimuth + 7, pitch = erfa.altitude + 4, roll = 10, fov = 50;

  ArPaintContext ar;
  ar.size = size;
  ar.time = night.time;
  ar.latitude = night.latitude;
  ar.longitude = night.longitude;
  ar.sunSkyAltitude = -30;
  // The 50° field is the vertical one. The horizontal one follows from the image's shape through
  // the tangent: tan 25° times 800/600 is about 0.622, giving roughly 63.7° and not 50 times 4/3.
  const double horizontal = 2 * std::atan(std::tan(fov / 2 * kDeg) * size.width() / size.height()) / kDeg;
  ar.projection = buildLensProjection({.roll = roll, .fieldOfView = fov, .lensProfile = {}, .carried = {}},
                                      {horizontal, fov}, heading, pitch);
  const SkyPaintFrame arFrame = skyFrameOf(ar);

  // This camera takes its angles in radians, while the lens projection above takes degrees.
  const ViewProjection camera =
      buildViewProjection({.heading = heading * kDeg,
                           .pitch = pitch * kDeg,
                           .roll = roll * kDeg,
                           .fieldOfView = fov * kDeg,
                           .projection = ViewProjectionKind::rectilinear},
                          {static_cast<double>(size.width()), static_cast<double>(size.height())});
  // Everything but the projection is copied from the AR frame, so a difference in the results can
  // only come from the two projections. The lambda refers to camera, which must outlive the frame.
  SkyPaintFrame viewfinderFrame = arFrame;
  viewfinderFrame.project = [&camera](double azimuth, double altitude) -> std::optional<QPointF> {
    const std::optional<common::PlanePoint> p = projectAltAz(camera, azimuth, altitude);
    if (!p) return std::nullopt;
    return QPointF(p->x, p->y);
  };

  // Each view has its own painter, so nothing kept from one frame can answer for the other.
  SkyPainter arPainter, viewfinderPainter;
  const std::vector<SeenStar> arStars = arPainter.seenStars(arFrame);
  const std::vector<SeenStar> viewfinderStars = viewfinderPainter.seenStars(viewfinderFrame);
  ASSERT_EQ(arStars.size(), viewfinderStars.size());
  std::size_t onCanvas = 0;
  for (std::size_t i = 0; i < arStars.size(); ++i) {
    const auto &a = arStars[i].point, &b = viewfinderStars[i].point;
    // Stars without a point in either view, or off the canvas in the AR view, are passed over. The
    // count of compared stars is checked afterwards, so that skipping nearly all of them cannot
    // pass.
    if (!a || !b || a->x() < 0 || a->y() < 0 || a->x() > size.width() || a->y() > size.height()) continue;
    ++onCanvas;
    EXPECT_NEAR(a->x(), b->x(), 0.5) << "row " << arStars[i].row;
    EXPECT_NEAR(a->y(), b->y(), 0.5) << "row " << arStars[i].row;
  }
  EXPECT_GT(onCanvas, 50u);

  // Drawn, Sirius's disc is centred on the same pixel in both, and that pixel
  // looks towards ERFA's Sirius.
  const auto drawn = [&](SkyPainter& painter, const SkyPaintFrame& frame) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter canvas(&image);
    painter.paintStars(canvas, frame, true, false);
    return image;
  };
  // ERFA's direction decides where to look for the disc in both images, so a star drawn more than
  // about 5 px away is not found there.
  const std::optional<common::PlanePoint> expected = projectAltAz(camera, erfa.azimuth, erfa.altitude);
  ASSERT_TRUE(expected);
  const QPointF arCentre = litCentre(drawn(arPainter, arFrame), QPointF(expected->x, expected->y));
  const QPointF viewfinderCentre =
      litCentre(drawn(viewfinderPainter, viewfinderFrame), QPointF(expected->x, expected->y));
  EXPECT_NEAR(arCentre.x(), viewfinderCentre.x(), 0.3);
  EXPECT_NEAR(arCentre.y(), viewfinderCentre.y(), 0.3);
  // Turning the measured centre back into a direction gives the drawing error as an angle. A tenth
  // of a pixel at 12 px per degree is 30″, which with the model's 60″ makes the limit of 90″.
  const std::optional<AzAlt> seenAt = unprojectToAzAlt(camera, {viewfinderCentre.x(), viewfinderCentre.y()});
  ASSERT_TRUE(seenAt);
  // 60″ of the list's model and a tenth of a pixel (at 12 px per degree) of drawing.
  EXPECT_LT(separationArcsec({seenAt->azimuth, seenAt->altitude}, erfa.azimuth, erfa.altitude), 90);
}

TEST_F(SkyPainterTest, PlanetsAreSplitByDistanceAndStandWhereErfaSeesThem) {
  const Night night{"Tucson, Venus and Jupiter", base::DateTime::utc(2026, 6, 9, 3), 32.22, -110.97};
  SkyPainter painter;
  SkyPaintFrame frame = frameAt(night);
  const std::vector<SeenPlanet> all = painter.seenPlanets(frame, 0, std::numeric_limits<double>::infinity());
  // The distance range includes its lower end and excludes its upper one, so a planet at exactly 1
  // AU belongs to the far list alone and the two lists add up to the whole.
  const std::vector<SeenPlanet> near = painter.seenPlanets(frame, 0, 1);
  const std::vector<SeenPlanet> far = painter.seenPlanets(frame, 1, std::numeric_limits<double>::infinity());
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(near.size() + far.size(), all.size());
  for (const SeenPlanet& planet : near) EXPECT_LT(planet.distanceAu, 1);
  for (const SeenPlanet& planet : far) EXPECT_GE(planet.distanceAu, 1);
  for (const SeenPlanet& planet : all) {
    SCOPED_TRACE(static_cast<int>(planet.body));
    const astro::testing::ErfaHorizon erfa = astro::testing::erfaHorizon(
        planet.body, astro::astroTimeFromEpochMillis(night.time.millisecondsSinceEpoch()).ut(),
        astro::Observer{night.latitude, night.longitude, 0});
    // ERFA's altitude is geometric: refraction lifts it by under 0.6°.
    EXPECT_LT(separationArcsec(planet.direction, erfa.azimuth, erfa.altitude), 0.6 * 3600);
    // Refraction can only raise a planet, so the painter's altitude may not fall below the
    // geometric one, apart from 0.01° for differences between the models.
    EXPECT_GE(planet.direction.altitude, erfa.altitude - 0.01);
  }
  frame.sunAltitude = 20;
  const std::vector<SeenPlanet> day = painter.seenPlanets(frame, 0, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(day.empty()) << "no planet outshines the day sky";
}

}  // namespace
}  // namespace orvane::viewfinder
