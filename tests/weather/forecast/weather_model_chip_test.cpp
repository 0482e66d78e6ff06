/*
 * Checks the model chip, the cloud agreement chip and the bar that puts the two together. The
 * model chip takes its label from the process-wide weatherModelChoice(), so a test sets that value
 * before it builds one, and the fixture clears it around each test. Labels are compared in
 * English, looked up through the localization scope given to the fixture's window, which is also
 * the parent of the widgets under test. The fade test moves time by hand through a manual clock
 * instead of waiting.
 */
#include "weather/forecast/ui/weather_model_chip.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/forecast/core/forecast_hour_fixtures.h"
#include "weather/forecast/ui/weather_model_bar.h"

namespace orvane::weather {
namespace {

class WeatherModelChipTest : public ::testing::Test {
 protected:
  // The messages must be attached to the window before a test builds a chip under it, since the
  // expected labels are English text.
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    weatherModelChoice().setValue(std::nullopt);
  }
  // The choice outlives the fixture, so a model left set here would leak into whichever test runs
  // next in the same process.
  void TearDown() override { weatherModelChoice().setValue(std::nullopt); }
  QWidget window;
};

TEST_F(WeatherModelChipTest, ChipNamesTheChosenModelOrTheArchive) {
  EXPECT_EQ(buildWeatherModelChip(&window, {})->params().label, "Model: Best match (auto)");
  weatherModelChoice().setValue(std::string("gfs_hrrr"));
  common::DropdownPill* live = buildWeatherModelChip(&window, {});
  EXPECT_EQ(live->params().label, "Model: HRRR · US 3km");
  EXPECT_EQ(live->params().leadingIcon, "layers");
  EXPECT_TRUE(live->isEnabled());
  // gfs_hrrr is still chosen at this point, yet the archive flag wins: the label names the archive
  // and there is no tap handler.
  common::DropdownPill* archive = buildWeatherModelChip(&window, {}, true);
  EXPECT_EQ(archive->params().label, "Model: History Archive");
  EXPECT_EQ(archive->params().leadingIcon, "history");
  EXPECT_FALSE(archive->params().onTap);
}

TEST_F(WeatherModelChipTest, AgreementPillShowsTheOrderOrTheConfidence) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(&window).colors();
  EXPECT_EQ(confidenceColor(colors, Confidence::high), colors.statusGood);
  EXPECT_EQ(confidenceColor(colors, Confidence::medium), colors.statusCaution);
  EXPECT_EQ(confidenceColor(colors, Confidence::low), colors.statusBad);

  auto* layout = new QVBoxLayout(&window);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colors.background);
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  auto* high = new CloudAgreementChip({Confidence::high, std::nullopt}, &window);
  auto* medium = new CloudAgreementChip({Confidence::medium, std::nullopt}, &window);
  auto* ordered = new CloudAgreementChip({Confidence::low, "ECMWF ≥ GFS > ICON"}, &window);
  for (QWidget* chip : {static_cast<QWidget*>(high), static_cast<QWidget*>(medium), static_cast<QWidget*>(ordered)}) {
    layout->addWidget(chip, 0, Qt::AlignLeft);
  }
  // Without an order the confidence alone picks the sentence; with one, the order follows the
  // colon.
  EXPECT_EQ(high->text(), "Cloud models mostly agree");
  EXPECT_EQ(medium->text(), "Some cloud model spread");
  EXPECT_EQ(ordered->text(), "Cloud models disagree: ECMWF ≥ GFS > ICON");
  window.resize(400, 200);
  // Showing the window makes the layout place the chips, so their height and width can be checked
  // only after this.
  window.show();
  EXPECT_EQ(high->height(), 33);
  // Even the longest text may take no more than 400 - 96 = 304 pixels.
  EXPECT_LE(ordered->width(), 400 - 96);
  window.grab().save("cloud_agreement_chips.png");
}

}  // namespace
}  // namespace orvane::weather

namespace orvane::weather {
namespace {

TEST_F(WeatherModelChipTest, AgreementChangesFadeAndResizeOverTwoHundredMilliseconds) {
  // Declared before the chip so that it outlives it: locals are destroyed in reverse order.
  platform::ui::ManualAnimationClock clock;
  window.resize(420, 120);
  CloudAgreementChip chip({Confidence::high, std::nullopt}, &window);
  const int narrow = chip.sizeHint().width();
  EXPECT_EQ(chip.changeProgress(), 1.0);

  chip.setAgreement({Confidence::low, "ECMWF ≥ GFS > ICON"});
  // The text is the new one at once, while the size hint still has to grow from the old width.
  EXPECT_EQ(chip.text().toStdString(), "Cloud models disagree: ECMWF ≥ GFS > ICON");
  EXPECT_EQ(chip.changeProgress(), 0.0);
  EXPECT_EQ(chip.sizeHint().width(), narrow) << "the change starts from the old width";
  // 96 of 200 ms is 48 percent of the time. The bounds of 0.3 and 0.7 also hold for a curve that
  // is not quite linear.
  clock.advance(std::chrono::milliseconds(96));
  EXPECT_GT(chip.changeProgress(), 0.3);
  EXPECT_LT(chip.changeProgress(), 0.7);
  const int halfway = chip.sizeHint().width();
  EXPECT_GT(halfway, narrow);
  // 96 + 112 = 208 ms, just past the end, so the progress must stop at exactly 1.0 and the clock
  // must have no ticker left.
  clock.advance(std::chrono::milliseconds(112));
  EXPECT_EQ(chip.changeProgress(), 1.0);
  EXPECT_GT(chip.sizeHint().width(), halfway);
  EXPECT_FALSE(clock.hasTickers()) << "done after 200 ms";

  // The same agreement again starts nothing.
  chip.setAgreement({Confidence::low, "ECMWF ≥ GFS > ICON"});
  EXPECT_FALSE(clock.hasTickers());
}

}  // namespace
}  // namespace orvane::weather


namespace orvane::weather {
namespace {

// The agreement badge stands under the chip only while the model is chosen
// automatically and a forecast is loaded.
TEST_F(WeatherModelChipTest, ModelBarAddsTheAgreementOnlyForTheAutomaticChoiceWithAForecast) {
  const PointForecast forecast = testing::forecastOf(20, std::vector<double>(10, -10.0), std::vector<double>(10, 40.0));
  struct Case {
    const char* name;
    std::optional<std::string> chosen;
    bool withForecast;
    bool badge;
  };
  const Case cases[] = {
      {"automatic, forecast", std::nullopt, true, true},
      {"automatic, no forecast yet", std::nullopt, false, false},
      {"chosen model, forecast", "icon_seamless", true, false},
      {"chosen model, no forecast", "icon_seamless", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    weatherModelChoice().setValue(c.chosen);
    const std::optional<PointForecast> shown = c.withForecast ? std::optional(forecast) : std::nullopt;
    QWidget* bar = buildWeatherModelBar(&window, shown, testing::at(21), [] {});
    EXPECT_EQ(bar->objectName(), "weatherModelBar");
    // The views have no meta-object of their own: find them by their C++ type.
    std::vector<const common::DropdownPill*> chips;
    std::vector<const CloudAgreementChip*> badges;
    for (const QWidget* child : bar->findChildren<QWidget*>()) {
      if (const auto* chip = dynamic_cast<const common::DropdownPill*>(child)) chips.push_back(chip);
      if (const auto* badge = dynamic_cast<const CloudAgreementChip*>(child)) badges.push_back(badge);
    }
    EXPECT_EQ(chips.size(), 1u);
    // This has to be an assertion that ends the test, because front() on an empty list below would
    // be undefined.
    ASSERT_EQ(badges.size(), c.badge ? 1u : 0u);
    // The expected agreement is computed for the same forecast and the same time that the bar was
    // given.
    if (c.badge) EXPECT_EQ(badges.front()->agreement(), computeCloudAgreement(forecast, testing::at(21)));
    // The window lives as long as the test, so each bar is deleted here instead of piling up case
    // by case.
    delete bar;
  }
}

}  // namespace
}  // namespace orvane::weather
