/*
 * Runs the focal length page in both modes and checks its results, its preview and what it stores.
 * PageFixture supplies the English messages, resets the camera choice and removes the stored
 * inputs when it goes; a test that needs stored values writes them before open() builds the page.
 * Changes made directly on the state are followed by a rebuild call before the widgets are read,
 * while camera and lens changes must arrive on their own. For the distance slider, a drag changes
 * the results live and its end stores the value.
 */
#include "planning/exposure/framing/ui/focal_length_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QSlider>
#include <QTest>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "planning/exposure/framing/ui/composition_margin_slider.h"
#include "planning/exposure/framing/ui/framing_preview.h"
#include "planning/exposure/framing/ui/log_distance_slider.h"
#include "planning/photo_calculators/controls/chart_painters.h"
#include "planning/photo_calculators/controls/core/chart_geometry.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

void settle() {
  // Several rounds, since handling an event or a deferred deletion can post further ones;
  // findChild could otherwise still find widgets that are about to go.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The page in a window that provides the English messages.
struct PageFixture {
  PageFixture() {
    common::resetCameraPreferencesForTesting();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window.resize(420, 1100);
  }
  ~PageFixture() {
    // Preferences are a single instance shared by the tests, so keys left here would change the
    // defaults the next test expects.
    for (const char* key : {"focal.mode", "focal.subjectIndex", "focal.width", "focal.height", "focal.distance",
                            "focal.margin", "lens.focal"}) {
      platform::Preferences::instance().remove(key);
    }
    common::resetCameraPreferencesForTesting();
  }
  FocalLengthPage* open() {
    // The window owns the page and deletes it, so the fixture keeps only a plain pointer, valid
    // after open().
    page = new FocalLengthPage(&window);
    page->resize(420, 1100);
    window.show();
    settle();
    return page;
  }
  template <class T = QWidget>
  T* find(const char* name) const {
    return page->findChild<T*>(QString::fromLatin1(name));
  }
  // Needs a tile of that name on the page in its current mode, because the pointer from find is
  // used directly.
  QString tileValue(const char* name) const { return find<common::ResultTile>(name)->params().value; }
  QString rowValue(const char* name) const { return find<common::LabeledValueRow>(name)->params().value; }
  void snapshot(const char* name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/focal_length_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(page->grab().save(dir + "/" + name + ".png"));
  }

  QWidget window;
  FocalLengthPage* page = nullptr;
};

TEST(FocalLengthPage, AngleOfViewOfTheDefaultBodyAndLens) {
  PageFixture f;
  f.open();
  ASSERT_NE(f.find("angleOfViewResults"), nullptr);
  const common::ResultTile* diagonal = f.find<common::ResultTile>("diagonalTile");
  EXPECT_EQ(diagonal->params().value, QStringLiteral("46.8°"));
  EXPECT_EQ(diagonal->params().detail.value_or(QString()), QStringLiteral("H 39.6° · V 27.0°"));
  EXPECT_EQ(f.rowValue("equivalentRow"), QStringLiteral("50 mm"));
  EXPECT_EQ(f.rowValue("cropRow"), QStringLiteral("1.00×"));
  AngleOfViewCard* diagram = f.find<AngleOfViewCard>("angle_of_view_card");
  ASSERT_NE(diagram, nullptr);
  EXPECT_NEAR(diagram->picture().angleDeg, 46.793, 1e-3);
  EXPECT_EQ(diagram->picture().label, QStringLiteral("46.8°"));
  EXPECT_EQ(diagram->height(), 104);
  // The upper ray a quarter along, 23.4° above the axis, is drawn in accent.
  const QImage image = diagram->grab().toImage();
  // The drawing is checked by sampling pixels: a quarter of the way along the upper ray must be
  // clearly greener than a point 12 px above it, outside the wedge. Widget coordinates serve as
  // pixel coordinates, which needs a device pixel ratio of 1.
  const AngleOfViewWedge wedge = angleOfViewWedge(diagram->width(), diagram->height(), diagram->picture().angleDeg);
  const QPointF edge(wedge.vertex.x + (wedge.upper.x - wedge.vertex.x) / 4,
                     wedge.vertex.y + (wedge.upper.y - wedge.vertex.y) / 4);
  const QColor line = image.pixelColor(edge.toPoint());
  const QColor outside = image.pixelColor((edge + QPointF(0, -12)).toPoint());
  EXPECT_GT(line.green(), outside.green() + 30) << "the ray in the accent colour";
  f.snapshot("aov_default");

  // An APS-C body and a 35 mm lens: the results follow both.
  common::selectedCameraNotifier().setValue(common::CameraSensor{"APS-C", std::nullopt, 23.5, 15.6, 24});
  common::setFocalLengthMm(35);
  settle();
  // Equivalent by width, 35 · 36 / 23.5 = 53.6; crop by diagonal, 1.534. No rebuild is called: the
  // page must follow the shared camera and lens settings itself.
  EXPECT_EQ(f.rowValue("equivalentRow"), QStringLiteral("54 mm"));
  EXPECT_EQ(f.rowValue("cropRow"), QStringLiteral("1.53×"));
}

TEST(FocalLengthPage, SubjectFramingOfTheDefaultPerson) {
  PageFixture f;
  f.open();
  // Setting the mode on the state bypasses the page's own controls, so the test asks for the
  // rebuild itself.
  f.page->state().setMode(FocalLengthMode::framing);
  f.page->rebuild();
  settle();
  ASSERT_NE(f.find("framingResults"), nullptr);
  EXPECT_EQ(f.tileValue("recommendedTile"), QStringLiteral("329 mm"));
  EXPECT_EQ(f.find<common::ResultTile>("recommendedTile")->params().detail.value_or(QString()),
            QStringLiteral("329mm equiv."));
  // The title names the subject's size along the long edge: its height of 1.75 m, shown as 1.8,
  // while the frame is upright, and its width of 0.5 m once the frame is turned to landscape
  // below.
  EXPECT_EQ(f.find<common::ResultTile>("longEdgeTile")->params().title, QStringLiteral("Long edge (1.8 m)"));
  EXPECT_EQ(f.tileValue("longEdgeTile"), QStringLiteral("411 mm"));
  EXPECT_EQ(f.tileValue("shortEdgeTile"), QStringLiteral("960 mm"));
  EXPECT_EQ(f.rowValue("fieldOfViewRow"), QStringLiteral("2.2 m × 1.5 m"));
  const FramingPreview* preview = f.find<FramingPreview>("framingPreview");
  ASSERT_NE(preview, nullptr);
  EXPECT_NEAR(preview->params().fillWidth, 0.343, 5e-4);
  EXPECT_NEAR(preview->params().fillHeight, 0.8, 1e-9);
  EXPECT_LT(preview->frameBox().width(), preview->frameBox().height()) << "a portrait frame";
  f.snapshot("framing_person");

  // Picking landscape turns the frame; the choice is not stored.
  f.page->state().onOrientationSelected(false);
  f.page->rebuildResults();
  settle();
  EXPECT_EQ(f.find<common::ResultTile>("longEdgeTile")->params().title, QStringLiteral("Long edge (0.5 m)"));
  EXPECT_GT(f.find<FramingPreview>("framingPreview")->frameBox().width(),
            f.find<FramingPreview>("framingPreview")->frameBox().height());
}

TEST(FocalLengthPage, StoredInputsComeBackAndBadOnesAreIgnored) {
  platform::Preferences& prefs = platform::Preferences::instance();
  // Written before the fixture exists, so its constructor must leave these keys alone for the page
  // to find them.
  prefs.setInt("focal.mode", 1);
  prefs.setInt("focal.subjectIndex", 1);
  prefs.setDouble("focal.width", 2.2);
  prefs.setDouble("focal.height", 1.2);
  prefs.setDouble("focal.distance", -3);  // out of range: keeps 20 m
  prefs.setDouble("focal.margin", 0.9);   // out of range: keeps 0.1
  PageFixture f;
  f.open();
  const FocalLengthPageState& state = f.page->state();
  EXPECT_EQ(state.mode, FocalLengthMode::framing);
  EXPECT_EQ(state.subjectIndex, 1);
  EXPECT_DOUBLE_EQ(state.subjectWidth, 2.2);
  EXPECT_DOUBLE_EQ(state.subjectDistance, 20);
  EXPECT_DOUBLE_EQ(state.margin, 0.1);
  EXPECT_NE(f.find("logDistanceSlider.w1"), nullptr) << "the width slider is keyed by the subject";
  EXPECT_NE(f.find("logDistanceSlider.dist"), nullptr);
  f.snapshot("framing_lion_restored");

  // Another subject overwrites the typed size and stores it; its sliders are new.
  f.page->state().selectFramingSubject(5);
  f.page->rebuild();
  settle();
  EXPECT_DOUBLE_EQ(prefs.getDouble("focal.width").value_or(0), 4.5);
  EXPECT_DOUBLE_EQ(prefs.getDouble("focal.height").value_or(0), 1.5);
  EXPECT_EQ(prefs.getInt("focal.subjectIndex").value_or(-1), 5);
  EXPECT_NE(f.find("logDistanceSlider.w5"), nullptr);
  EXPECT_EQ(f.find("logDistanceSlider.w1"), nullptr);
  for (const char* key : {"focal.mode", "focal.subjectIndex", "focal.width", "focal.height", "focal.distance",
                          "focal.margin"}) {
    prefs.remove(key);
  }
}

TEST(FocalLengthPage, ADistanceDragUpdatesTheResultsAndItsEndIsStored) {
  PageFixture f;
  f.open();
  f.page->state().setMode(FocalLengthMode::framing);
  f.page->rebuild();
  settle();
  LogDistanceSlider* distance = f.find<LogDistanceSlider>("logDistanceSlider.dist");
  ASSERT_NE(distance, nullptr);
  distance->dragTo(1.0);  // 80 m, the top of 5 .. 80
  settle();
  EXPECT_NEAR(f.page->state().subjectDistance, 80, 1e-9);
  // 36 · 80 / 1.75 = 1646, times 0.8 for the margin of 0.1 on both sides.
  EXPECT_EQ(f.tileValue("recommendedTile"), QStringLiteral("1317 mm")) << "results follow the drag";
  EXPECT_FALSE(platform::Preferences::instance().getDouble("focal.distance")) << "not stored while dragging";
  EXPECT_EQ(f.find<LogDistanceSlider>("logDistanceSlider.dist"), distance) << "the slider lives through the drag";
  distance->endDragAt(1.0);
  settle();
  EXPECT_NEAR(platform::Preferences::instance().getDouble("focal.distance").value_or(0), 80, 1e-9);
  // Only the end of the drag centres the window again, on 80: 80 / 4 to 80 · 4.
  EXPECT_NEAR(distance->window().low, 20, 1e-9);
  EXPECT_NEAR(distance->window().high, 320, 1e-9);
  platform::Preferences::instance().remove("focal.distance");
  platform::Preferences::instance().remove("focal.mode");
}

TEST(FramingControls, MarginTextsAndSliderSteps) {
  const struct {
    double margin;
    const char* text;
  } cases[] = {{0, "Tight fit"}, {0.004, "Tight fit"}, {0.005, "1% each side"}, {0.05, "5% each side"},
               {0.4, "40% each side"}};
  for (const auto& c : cases) EXPECT_EQ(compositionMarginText(c.margin), QString::fromUtf8(c.text)) << c.margin;
  double reported = -1;
  CompositionMarginSlider slider(0.1, [&](double v) { reported = v; });
  // One step is 0.05: 8 steps reach the largest margin of 0.4, and 0.1 sits at step 2.
  EXPECT_EQ(slider.slider()->maximum(), 8);
  EXPECT_EQ(slider.slider()->value(), 2);
  slider.slider()->setValue(1);
  EXPECT_DOUBLE_EQ(reported, 0.05);
  EXPECT_EQ(slider.marginText(), QStringLiteral("5% each side"));
}

}  // namespace
}  // namespace orvane::planning
