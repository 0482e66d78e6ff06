/*
 * Checks the text and the widgets that make up one row of a landmark plan list. The first tests
 * call the text functions directly, with messages for a named locale, and compare whole strings.
 * The fixture tests then build the widgets inside a window that carries English messages, let Qt
 * lay them out, and read back texts, sizes and shown lines. Both halves draw their input from the
 * same two builders, so the detail line expected from the function is also the one expected from
 * the widget.
 */
#include "user_data/landmark_plans/ui/server_plan_row_elements.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "astronomy/engine/moon_sky_state.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_locales.h"
#include "root/locales/message_classes.h"
#include "support/scoped_time_zone.h"
#include "user_data/landmark_plans/server_plan_row_texts.h"

namespace orvane::user_data {
namespace {

// The time is fixed at 07:00:05 UTC on 1 January 2030, which the time test relies on. Azimuths and
// the moon phase angle are not set here, so a test that draws the moon has to fill them in itself.
ServerPlanShot shotOf(ServerPlanBody body, double quality, double bodyElevation, double sunAltitude) {
  ServerPlanShot shot;
  shot.time = base::DateTime::utc(2030, 1, 1, 7, 0, 5);
  shot.body = body;
  shot.quality = quality;
  shot.bodyElevation = bodyElevation;
  shot.sunAltitude = sunAltitude;
  return shot;
}

// No model is set, which the image test depends on. The camera coordinates decide the time zone of
// the shot time, and the distance of 2400 m is what appears as "2.4 km".
ServerPlan zurichPlan() {
  ServerPlan plan;
  plan.objectId = "p1";
  plan.name = "Grossmünster at moonset over the lake, seen from the Quaibrücke in winter";
  plan.cameraLat = 47.3667;
  plan.cameraLng = 8.5433;
  plan.distance = 2400;
  plan.popularity = 50;
  return plan;
}

TEST(ServerPlanRowTexts, TheDetailLineHasItsPartsWhereTheyApply) {
  const auto english = l10n::viviz::makeLocaleMessages("en");
  struct Case {
    ServerPlanShot shot;
    double distance;
    std::string detail;
  };
  // NaN stands for an unknown distance. Infinity is treated the same way in the last case: both
  // drop the distance part together with its separator.
  const double none = std::numeric_limits<double>::quiet_NaN();
  // A quality of 0 drops the percentage, and a sun shot names the Sun once because body and sun
  // are the same there. 5.25 has an exact binary value, so the expected 5.3 pins down that a half
  // rounds up and not to the even digit.
  const Case cases[] = {
      {shotOf(ServerPlanBody::moon, 0.86, 5.25, -3.0), 2400, "2.4 km · 86% · Moon 5.3° · Sun -3.0°"},
      {shotOf(ServerPlanBody::sun, 0.5, 1.04, 1.04), 2400, "2.4 km · 50% · Sun 1.0°"},
      {shotOf(ServerPlanBody::sun, 0, 1.04, 1.04), 2400, "2.4 km · Sun 1.0°"},
      {shotOf(ServerPlanBody::sun, 0.5, 1.04, 1.04), none, "50% · Sun 1.0°"},
      {shotOf(ServerPlanBody::moon, 0, 12, 4), std::numeric_limits<double>::infinity(), "Moon 12.0° · Sun 4.0°"},
  };
  for (const Case& c : cases) EXPECT_EQ(shotDetailText(*english, c.shot, c.distance), c.detail);
  EXPECT_EQ(popularBadgeTooltip(*english, 57), "Popular 57");

  const auto german = l10n::viviz::makeLocaleMessages("de");
  // Only the body names change with the language here; the decimal separator stays a point in
  // German.
  EXPECT_EQ(shotDetailText(*german, shotOf(ServerPlanBody::moon, 0, 5.25, -3.0), none), "Mond 5.3° · Sonne -3.0°");
}

TEST(ServerPlanRowTexts, TheTimeIsTheCameraPlacesWithNextOnlyWhenAsked) {
  // A zone far from the camera makes a mix-up visible: 07:00:05 UTC is 02:00:05 in New York but
  // 08:00:05 in Zurich, which is one hour ahead of UTC in January.
  const testing::ScopedTimeZone zone("America/New_York");
  const auto english = l10n::viviz::makeLocaleMessages("en");
  const common::FormatContext format{.localeName = "en_US", .alwaysUse24HourFormat = true};
  const ServerPlan plan = zurichPlan();
  const ServerPlanShot shot = shotOf(ServerPlanBody::sun, 1, 0, 0);
  const std::string plain = shotTimeText(*english, format, plan, shot, false);
  EXPECT_NE(plain.find("08:00:05"), std::string::npos) << "Zurich's time, not New York's: " << plain;
  EXPECT_NE(plain.find("Jan"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("Next"), std::string::npos);
  // The flag may only add the prefix, so the rest must equal the plain text character for
  // character.
  EXPECT_EQ(shotTimeText(*english, format, plan, shot, true), "Next " + plain);
}

// Puts the pictures beside the test executable, whatever the working directory is. mkpath also
// creates missing parents and succeeds when the folder is already there.
QString snapshotPath(const QString& name) {
  const QString dir = QCoreApplication::applicationDirPath() + "/landmark_plan_snapshots";
  QDir().mkpath(dir);
  return dir + "/" + name + ".png";
}

// GoogleTest makes a new fixture object for each test, so widgets from one test never appear in
// another's window. SetUp provides the messages before the test body creates child widgets.
class ServerPlanRowElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    // The width matters to the line counts checked below, since the name and the note wrap to the
    // space they get.
    window.resize(320, 360);
  }
  QWidget window;
};

TEST_F(ServerPlanRowElementsTest, TheElementsOfAPlanRowShowTheirTexts) {
  const ServerPlan plan = zurichPlan();
  ServerPlanShot moon = shotOf(ServerPlanBody::moon, 0.86, 5.25, -3.0);
  moon.moonPhaseAngle = 100;
  moon.sunAzimuth = 120;
  moon.bodyAzimuth = 250;
  // The layout and the elements have the window as parent, which deletes them with itself. The raw
  // pointers therefore stay valid for the whole test and need no delete.
  auto* layout = new QVBoxLayout(&window);
  auto* image = new ServerPlanModelImage(plan, &window);
  auto* name = new ServerPlanNameLine(plan, &window);
  // Twelve repeats of 22 characters give 264, far more than two lines can hold at this window
  // width, so the cut is certain to happen.
  auto* note = new ServerPlanNoteLine(QString::fromUtf8("Quaibrücke, east end, ").repeated(12), &window);
  auto* next = new ShotTimeLine(plan, moon, true, true, &window);
  auto* single = new ShotTimeLine(plan, shotOf(ServerPlanBody::sun, 0.5, 1, 1), false, true, &window);
  auto* detail = new ShotDetailLine(moon, plan.distance, &window);
  auto* badge = new PopularBadge(plan.popularity, &window);
  // The list type is spelled out because the pointers have different static types, from which a
  // bare braced list could not deduce a common one.
  for (QWidget* element : std::initializer_list<QWidget*>{image, name, note, next, single, detail, badge}) {
    layout->addWidget(element);
  }
  // Sizes and wrapped lines depend on the layout, so the window is shown and the pending events
  // are handled before anything is measured.
  window.show();
  QCoreApplication::processEvents();

  EXPECT_EQ(image->size(), QSize(32, 32));
  EXPECT_FALSE(image->key()) << "a plan without a model shows no picture";
  EXPECT_TRUE(next->hasIcon());
  EXPECT_TRUE(next->text().startsWith("Next ")) << next->text().toStdString();
  EXPECT_FALSE(single->text().startsWith("Next "));
  EXPECT_EQ(detail->text(), QString::fromUtf8("2.4 km · 86% · Moon 5.3° · Sun -3.0°"));
  // The badge itself shows the word alone; the number appears only in its tooltip.
  EXPECT_EQ(badge->text(), "Popular");
  EXPECT_EQ(badge->toolTip(), "Popular 50");
  // text() gives the full string, while shownLines() below gives what is left after wrapping and
  // cutting.
  EXPECT_EQ(name->text().toStdString(), plan.name);
  // Two lines at most, the rest cut with an ellipsis.
  ASSERT_EQ(note->shownLines().size(), 2);
  EXPECT_TRUE(note->shownLines().back().endsWith(QChar(0x2026))) << note->shownLines().back().toStdString();
  EXPECT_FALSE(name->shownLines().back().endsWith(QChar(0x2026))) << "the name fits in four lines";
  EXPECT_TRUE(window.grab().save(snapshotPath("server_plan_row_elements")));
  // A QImage is null when its resource is absent or cannot be decoded, so this proves that both
  // icons are built into the test program.
  EXPECT_FALSE(QImage(":/images/sun_s.png").isNull());
  EXPECT_FALSE(QImage(":/images/moon_s.png").isNull());
}

TEST_F(ServerPlanRowElementsTest, TheMoonIconTakesItsBrightLimbFromTheShotsPositions) {
  ServerPlanShot moon = shotOf(ServerPlanBody::moon, 1, 10, -5);
  moon.sunAzimuth = 90;
  moon.bodyAzimuth = 270;
  const ShotBodyIcon icon(moon, 20);
  EXPECT_EQ(icon.size(), QSize(20, 20));
  // The arguments are sun altitude, sun azimuth, moon altitude and moon azimuth. All four values
  // differ, so swapping two of them inside the icon would be likely to show.
  EXPECT_NEAR(icon.brightLimbAngle(), astro::brightLimbAngleFromAltAz(-5, 90, 10, 270), 1e-12);
}

}  // namespace
}  // namespace orvane::user_data
