/*
 * Checks the part of the layers sheet that belongs to the windy provider: overlay chips, model
 * chips, a level slider and a note on the forecast run. The chosen overlay, model and level are
 * global values that the tests set directly or by tapping chips; they then look up widgets by
 * object name in the open sheet. The overlay decides which models and levels are offered, and the
 * camera position narrows the models further. Choices made in the sheet are also written to the
 * preferences, and the last test reads them back from there.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "layers_fixture.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_controller.h"
#include "map/surface/ports.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_controls.h"
#include "map/surface/ui/layers_sheet_sections.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

class WindySectionTest : public testing::LayersWindowTest {
 protected:
  void SetUp() override {
    LayersWindowTest::SetUp();
    // The section under test appears for this provider, so it is chosen before a sheet opens.
    homeMapProviderChoice().setValue(HomeMapProvider::windy);
  }
  HomeMapLayersSheet* open() {
    showLayersSheet(host);
    settle();
    return sheet();
  }
  // Looks the sheet up on each call, so no pointer is kept across a dismissal and a new open().
  // Null while no sheet is shown.
  HomeMapLayersSheet* sheet() const { return host->findChild<HomeMapLayersSheet*>(); }
  QWidget* section() const { return sheet()->findChild<QWidget*>("map_layers.windy"); }
  LayerOptionChip* chip(const std::string& name) const {
    return sheet()->findChild<LayerOptionChip*>(QString::fromStdString(name));
  }
  // Drops the 12 characters of "windy_model_", so "windy_model_gfs" gives "gfs". The names keep
  // the order of the child widgets, and the regional test compares that order too.
  std::vector<std::string> modelChips() const {
    std::vector<std::string> names;
    for (const LayerOptionChip* found : sheet()->findChildren<LayerOptionChip*>()) {
      const std::string name = found->objectName().toStdString();
      if (name.starts_with("windy_model_")) names.push_back(name.substr(12));
    }
    return names;
  }
  void tap(QAbstractButton* button) {
    // A failed assertion leaves only this helper, not the calling test, which carries on with its
    // next line.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  static void centreMap(double latitude, double longitude, double zoom) {
    homeMapCamera().setCameraTarget(common::GeoPoint{latitude, longitude});
    homeMapCamera().setCameraZoom(zoom);
  }
};

TEST_F(WindySectionTest, ImageryHasNoModelsSoTheOverlayTitleComesFirst) {
  open();
  ASSERT_NE(section(), nullptr);
  // The overlay shown at the start is satellite, which has neither models nor levels, so both
  // blocks are left out.
  EXPECT_EQ(sheet()->findChild<QWidget*>("map_layers.windy.model"), nullptr);
  EXPECT_EQ(sheet()->findChild<QSlider*>("windy_level_slider"), nullptr);
  // Blocks share this object name for their titles (the level block uses it too), so the text
  // tells which one was found.
  const auto* title = section()->findChild<QLabel*>("layer_section_title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "WEATHER OVERLAY");
  ASSERT_NE(chip("windy_overlay_satellite"), nullptr);
  EXPECT_TRUE(chip("windy_overlay_satellite")->isSelected());
  EXPECT_EQ(chip("windy_overlay_satellite")->text(), QStringLiteral("✓ Satellite"));
  EXPECT_EQ(sheet()->findChildren<LayerOptionChip*>().size(), 36u) << "a chip for each overlay, none for models";
}

TEST_F(WindySectionTest, ChipsChooseAndStoreTheOverlay) {
  open();
  tap(chip("windy_overlay_wind"));
  EXPECT_EQ(windyOverlayChoice().value(), "wind");
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapWindyOverlay), "wind");
  // Wind has both models and levels, so the two blocks must appear in the sheet that is already
  // open.
  ASSERT_NE(sheet()->findChild<QWidget*>("map_layers.windy.model"), nullptr);
  EXPECT_NE(sheet()->findChild<QSlider*>("windy_level_slider"), nullptr);
  // No model has been tapped yet, so gfs is the one in effect for wind.
  EXPECT_TRUE(chip("windy_model_gfs")->isSelected());
  EXPECT_EQ(chip("windy_model_gfs")->text(), "GFS") << "model chips carry no check mark";
  tap(chip("windy_model_icon"));
  EXPECT_EQ(windyModelChoice().value(), "icon");
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapWindyModel), "icon");
  // The same model under an overlay without it: the effective one changes, the stored one stays.
  tap(chip("windy_overlay_waves"));
  EXPECT_TRUE(chip("windy_model_gfsWaves")->isSelected());
  EXPECT_EQ(windyModelChoice().value(), "icon");
  EXPECT_EQ(sheet()->findChild<QSlider*>("windy_level_slider"), nullptr) << "levels only for wind and temperature";
}

TEST_F(WindySectionTest, RegionalModelsFollowThePannedMap) {
  window->resize(800, 600);
  setWindyOverlay("wind");
  struct Case {
    const char* name;
    double latitude, longitude;
    std::optional<std::string> chosen;
    std::vector<std::string> models;
  };
  // gfs and icon are offered in both places; the others depend on the region. A chosen model stays
  // in the list even out of its region: over Europe namHawaii is still there, in its usual place
  // between icon and iconEu.
  const Case cases[] = {
      {"Hawaii", 20.8, -156.3, std::nullopt, {"gfs", "icon", "namHawaii"}},
      {"Europe", 48, 10, std::nullopt, {"gfs", "icon", "iconEu", "iconD2", "arome"}},
      {"Europe, chosen NAM Hawaii", 48, 10, "namHawaii", {"gfs", "icon", "namHawaii", "iconEu", "iconD2", "arome"}},
  };
  for (const Case& c : cases) {
    centreMap(c.latitude, c.longitude, 7);
    // An empty choice also clears the model that an earlier case had set.
    windyModelChoice().setValue(c.chosen);
    open();
    EXPECT_EQ(modelChips(), c.models) << c.name;
    // The sheet has to be gone before the next case, so that open() builds its chips for the new
    // camera position and sheet() cannot find the old one.
    dismissMapPopupOverlay();
    settle();
  }
  // Drops the camera position set by the cases, which leaves nothing to filter the models by.
  HomeMapController::instance().resetForTesting();
  open();
  EXPECT_EQ(modelChips().size(), 10u) << "without a camera every model is offered";
}

TEST_F(WindySectionTest, TheRunNoteComesFromTheWeatherFeature) {
  // Declared before the port fill, so it outlives the callback that writes to it.
  std::vector<std::pair<std::string, std::string>> asked;
  const ::orvane::testing::ScopedPortFill fill(mapLayerForecastRunNotePort, [&](MapLayerForecastRunNotePort& port) {
    port.buildForecastModelRunNote = [&](std::string model, std::string kind, QWidget* parent) -> QWidget* {
      asked.emplace_back(model, kind);
      // The label is made a child of the widget passed in, which then owns it.
      return new QLabel(QStringLiteral("Run 06z"), parent);
    };
  });
  setWindyOverlay("waves");
  windyModelChoice().setValue("iconEuWaves");
  open();
  ASSERT_EQ(asked.size(), 1u);
  // The section turns its own model name into the id of the data source: iconEuWaves is asked for
  // as dwd_ewam, with the kind "marine".
  EXPECT_EQ(asked[0], (std::pair<std::string, std::string>{"dwd_ewam", "marine"}));
  // The label built above has no object name, so this name comes from the section.
  EXPECT_NE(sheet()->findChild<QWidget*>("windy_model_run_note"), nullptr);
  dismissMapPopupOverlay();
  settle();
  // Forgets the first request, so that the last check sees only what the second sheet asks for.
  asked.clear();
  setWindyOverlay("wind");
  windyModelChoice().setValue("namHawaii");  // no data source
  open();
  EXPECT_TRUE(asked.empty());
}

TEST_F(WindySectionTest, TheLevelSliderSetsTheLevelAndTitlesIt) {
  setWindyOverlay("temp");
  open();
  auto* slider = sheet()->findChild<QSlider*>("windy_level_slider");
  ASSERT_NE(slider, nullptr);
  // Slider positions are indices into the level list: 16 entries give 0 to 15, and 0 is the
  // surface.
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 15);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_NE(sheet()->findChild<QWidget*>("windy_level")->findChild<QLabel*>("layer_section_title")->text().indexOf(
                "SURFACE"),
            -1);
  // Index 6 is the level "850h", the same entry that the label test reads as 850 hPa. Moving the
  // slider must change the value in memory and the stored one.
  slider->setValue(6);
  settle();
  EXPECT_EQ(windyLevelChoice().value(), "850h");
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefHomeMapWindyLevel), "850h");
  // Fetched again, since the change of level may have rebuilt the section and its slider.
  slider = sheet()->findChild<QSlider*>("windy_level_slider");
  EXPECT_EQ(slider->value(), 6);
  // Runs a frame before the scroll range is read, because maximum() is right only once the content
  // has been laid out.
  pumpFrame();
  QScrollBar* scroll = sheet()->contentList()->verticalScrollBar();
  scroll->setValue(scroll->maximum());
  snapshot(window.get(), "layers_windy_temperature");
}

TEST_F(WindySectionTest, AnUnknownLevelShowsTheSurfaceWithoutStoringIt) {
  setWindyOverlay("wind");
  windyLevelChoice().setValue("1000h");
  open();
  // A level without a slider position is shown as 0, but merely opening the sheet must not
  // overwrite the choice or write a preference.
  EXPECT_EQ(sheet()->findChild<QSlider*>("windy_level_slider")->value(), 0);
  EXPECT_EQ(windyLevelChoice().value(), "1000h");
  EXPECT_FALSE(platform::Preferences::instance().getString(kPrefHomeMapWindyLevel));
}

TEST_F(WindySectionTest, LevelLabels) {
  const std::vector<WindyLevel>& levels = windyLevels();
  // The label takes three forms: a word for the surface, a height in metres, and a pressure with
  // its rough altitude.
  EXPECT_EQ(windyLevelLabel(window.get(), levels[0]), "Surface");
  EXPECT_EQ(windyLevelLabel(window.get(), levels[1]), "100 m");
  EXPECT_EQ(windyLevelLabel(window.get(), levels[6]), QStringLiteral("850 hPa ≈ 1.5 km"));
}

TEST_F(WindySectionTest, ChemicalNamesReadAlikeInEveryLanguage) {
  for (const char* locale : {"en", "de", "ja", "ar"}) {
    // Each pass puts another language's messages on the window, which windyLabelText is then given
    // to look its texts up.
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages(locale),
                                       l10n::viviz::makeLocaleMessages(locale));
    // The no2 label uses a plain digit while the next two use subscripts; each must read exactly
    // the same in all four languages.
    EXPECT_EQ(windyLabelText(window.get(), windyOverlayLabel("no2")), "NO2") << locale;
    EXPECT_EQ(windyLabelText(window.get(), windyOverlayLabel("pm2p5")), QStringLiteral("PM₂.₅")) << locale;
    EXPECT_EQ(windyLabelText(window.get(), windyOverlayLabel("tcso2")), QStringLiteral("SO₂")) << locale;
    // This label is made of words that may differ by language, so only its presence is checked.
    EXPECT_FALSE(windyLabelText(window.get(), windyOverlayLabel("gustAccu")).isEmpty()) << locale;
  }
}

TEST_F(WindySectionTest, StoredChoicesComeBackOnlyWhenStillAllowed) {
  struct Case {
    std::optional<std::string> overlay, model, level;
    std::string wantOverlay;
    std::optional<std::string> wantModel;
    std::string wantLevel;
  };
  // The overlay is settled first, because it decides whether a model is allowed. In the second row
  // "radar" is unknown and becomes satellite, so arome goes as well, satellite having no models;
  // "1000h" becomes surface.
  const Case cases[] = {
      {"wind", "arome", "850h", "wind", "arome", "850h"},
      {"radar", "arome", "1000h", "satellite", std::nullopt, "surface"},  // unknown overlay and level
      {"waves", "arome", std::nullopt, "waves", std::nullopt, "surface"},  // not a model of waves
      {std::nullopt, "gfs", "surface", "satellite", std::nullopt, "surface"},  // satellite has no models
  };
  platform::Preferences& store = platform::Preferences::instance();
  for (const Case& c : cases) {
    resetWindyLayerChoicesForTesting();
    const auto put = [&](const char* key, const std::optional<std::string>& value) {
      if (value) {
        store.setString(key, *value);
      } else {
        // The key must be removed for an empty value, or the entry stored by the case before would
        // be restored.
        store.remove(key);
      }
    };
    put(kPrefHomeMapWindyOverlay, c.overlay);
    put(kPrefHomeMapWindyModel, c.model);
    put(kPrefHomeMapWindyLevel, c.level);
    restoreWindyLayerChoices();
    EXPECT_EQ(windyOverlayChoice().value(), c.wantOverlay);
    EXPECT_EQ(windyModelChoice().value(), c.wantModel);
    EXPECT_EQ(windyLevelChoice().value(), c.wantLevel);
  }
}

}  // namespace
}  // namespace orvane::map
