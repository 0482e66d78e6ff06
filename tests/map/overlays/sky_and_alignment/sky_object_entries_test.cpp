/*
 * Runs revealSkyObjectInViewfinder against a viewfinder made of plain fields, reached through the
 * port. The entry's kind decides which layer is switched on, and a layer that is already on is not
 * written again. Deep sky objects go a longer way: the catalogue is loaded, an object near the
 * entry's position is picked and selected, and the layer is set to selected. The last test covers
 * display names, where a translated star name wins over the catalogue name.
 */
#include "map/overlays/sky_and_alignment/sky_object_entries.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/overlays/sky_and_alignment/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using testing::runTask;
using testing::ScopedPortFill;

void provideEnglish(QObject* host) {
  // The messages are given to one widget, so a test with a context of its own has to call this as
  // well.
  common::LocalizationScope::provide(host, l10n::cards::makeLocaleMessages("en"), l10n::viviz::makeLocaleMessages("en"));
}

// The viewfinder's overlay settings as the reveal sees them.
struct ViewfinderLayers {
  // The tests use off, selected and all here; selected is not enough for a revealed planet.
  std::string planets = "off";
  std::string deepSky = "off";
  bool starLabels = false;
  bool milkyWayOff = true;
  std::optional<std::string> selectedDeepSky;
  // Counts calls of the layer setters; choosing a deep sky object is not counted.
  int writes = 0;
};

class SkyObjectRevealTest : public ::testing::Test {
 protected:
  SkyObjectRevealTest()
      : fill_(skyObjectViewfinderPort, [this](SkyObjectViewfinderPort& port) {
          port.rootContext = [this] { return &root_; };
          // The lambdas read the fixture through this, so a test may replace layers_ as a whole
          // between reveals.
          port.planetsSetting = [this] { return layers_.planets; };
          port.setPlanetsSetting = [this](std::string_view value) { layers_.planets = value, ++layers_.writes; };
          port.deepSkySetting = [this] { return layers_.deepSky; };
          port.setDeepSkySetting = [this](std::string_view value) { layers_.deepSky = value, ++layers_.writes; };
          port.starLabels = [this] { return layers_.starLabels; };
          port.setStarLabels = [this](bool on) { layers_.starLabels = on, ++layers_.writes; };
          port.milkyWayModeOff = [this] { return layers_.milkyWayOff; };
          port.showStandardMilkyWay = [this] { layers_.milkyWayOff = false, ++layers_.writes; };
          // NGC221 lies 0.4 degrees in declination from the position asked for below, while the
          // other two are within a few thousandths, so the search has one object to pass over and
          // two to choose from.
          port.loadDeepSkyCatalogue = []() -> QCoro::Task<std::vector<RevealDeepSkyObject>> {
            co_return std::vector<RevealDeepSkyObject>{{"NGC221", "M32", 10.674, 40.865},
                                                       {"NGC224", "M31 - Andromeda Galaxy", 10.684, 41.269},
                                                       {"NGC225", "NGC 225", 10.688, 41.271}};
          };
          port.selectedDeepSkyId = [this] { return layers_.selectedDeepSky; };
          port.selectDeepSky = [this](const RevealDeepSkyObject& object) { layers_.selectedDeepSky = object.id; };
        }) {
    root_.resize(300, 200);
    provideEnglish(&root_);
  }

  QWidget root_;
  ViewfinderLayers layers_;
  // Declared last, so it is destroyed before the widget and the settings its lambdas use.
  ScopedPortFill<SkyObjectViewfinderPort> fill_;
};

TEST_F(SkyObjectRevealTest, EachKindTurnsOnItsLayerOnceAndLeavesAnOnLayerAlone) {
  const struct {
    SkyObjectEntry entry;
    std::function<bool(const ViewfinderLayers&)> shown;
  } cases[] = {
      {{AlignmentSkyObjectKind::planet, "Mars", 0, 0, {}}, [](const auto& l) { return l.planets == "all"; }},
      {{AlignmentSkyObjectKind::milkyWayCenter, "MWC", 266, -29, {}}, [](const auto& l) { return !l.milkyWayOff; }},
      {{AlignmentSkyObjectKind::star, "Vega", 18.6, 38.8, {}}, [](const auto& l) { return l.starLabels; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name);
    layers_ = {};
    runTask(revealSkyObjectInViewfinder(c.entry));
    EXPECT_TRUE(c.shown(layers_));
    // A single write shows that no other layer setter was called.
    EXPECT_EQ(layers_.writes, 1);
    runTask(revealSkyObjectInViewfinder(c.entry));
    EXPECT_EQ(layers_.writes, 1) << "a layer that is on is left as it is";
  }
}

TEST_F(SkyObjectRevealTest, PlanetsShownForSelectedOnlyAreSwitchedToAll) {
  layers_.planets = "selected";
  runTask(revealSkyObjectInViewfinder({AlignmentSkyObjectKind::planet, "Venus", 0, 0, {}}));
  EXPECT_EQ(layers_.planets, "all");
}

TEST_F(SkyObjectRevealTest, DeepSkyPrefersTheObjectWhoseLabelMatchesAmongNearbyOnes) {
  runTask(revealSkyObjectInViewfinder({AlignmentSkyObjectKind::deepSky, "M31 - Andromeda Galaxy", 10.685, 41.27, {}}));
  EXPECT_EQ(layers_.selectedDeepSky, "NGC224");
  EXPECT_EQ(layers_.deepSky, "selected");
}

TEST_F(SkyObjectRevealTest, DeepSkyWithoutALabelMatchTakesTheFirstNearbyAndNothingFarAway) {
  runTask(revealSkyObjectInViewfinder({AlignmentSkyObjectKind::deepSky, "Unknown", 10.685, 41.27, {}}));
  // NGC221 comes first in the catalogue but is too far; NGC224 is the first that is near enough.
  EXPECT_EQ(layers_.selectedDeepSky, "NGC224");
  layers_ = {};
  runTask(revealSkyObjectInViewfinder({AlignmentSkyObjectKind::deepSky, "Far", 100, -10, {}}));
  // With nothing near, the layer stays off as well, so no layer is shown without an object.
  EXPECT_FALSE(layers_.selectedDeepSky.has_value());
  EXPECT_EQ(layers_.deepSky, "off");
}

TEST(SkyObjectDisplayNameTest, StarsUseTheirTranslatedNameAndFallBackToTheCatalogueName) {
  ScopedPortFill<SkyObjectViewfinderPort> fill(skyObjectViewfinderPort, [](SkyObjectViewfinderPort& port) {
    port.starNameText = [](std::string_view, std::string_view name) -> std::optional<std::string> {
      if (name == "Vega") return "Wega";
      // No translation makes the display name fall back to the entry's own name, as Albireo shows.
      return std::nullopt;
    };
  });
  QWidget context;
  provideEnglish(&context);
  EXPECT_EQ(skyObjectDisplayName(&context, {AlignmentSkyObjectKind::star, "Vega", 0, 0, {}}), "Wega");
  EXPECT_EQ(skyObjectDisplayName(&context, {AlignmentSkyObjectKind::star, "Albireo", 0, 0, {}}), "Albireo");
  EXPECT_EQ(skyObjectDisplayName(&context, {AlignmentSkyObjectKind::deepSky, "M31", 0, 0, {}}), "M31");
  EXPECT_EQ(skyObjectDisplayName(&context, {AlignmentSkyObjectKind::milkyWayCenter, "x", 0, 0, {}}), "MWC");
}

}  // namespace
}  // namespace orvane::map
