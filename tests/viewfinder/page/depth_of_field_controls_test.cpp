// The depth-of-field controls on a real page: the aperture card in the panel
// the bokeh switch opens, and the focus slider of a custom focus.
#include "viewfinder/page/ui/depth_of_field_controls.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/viviz_messages.h"
#include "map/state/home_map_camera_state.h"
#include "platform/services/beep_player.h"
#include "viewfinder/page/ui/depth_of_field_panel.h"
#include "viewfinder/page/ui/viewfinder_control_actions.h"
#include "viewfinder/page/ui/viewfinder_focus_slider.h"
#include "viewfinder/page/ui/viewfinder_page_body.h"
#include "viewfinder_page_sheet_fixture.h"

namespace orvane::viewfinder {
namespace {

// A tile with a mountain north-east of (46.5, 8.45).
void rememberMountainTile() {
  auto tile = std::make_shared<geodata::HgtTile>();
  tile->latitude = 46;
  tile->longitude = 8;
  tile->intervals = 240;
  tile->samples.resize(241 * 241);
  for (int row = 0; row <= 240; ++row) {
    for (int col = 0; col <= 240; ++col) {
      const double lat = 47 - row / 240.0, lon = 8 + col / 240.0;
      const double d = std::hypot((lat - 46.58) * 111, (lon - 8.55) * 76);
      tile->samples[row * 241 + col] = static_cast<std::int16_t>(900 + 2200 * std::exp(-d * d / 8));
    }
  }
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 8), tile);
}

class RecordingAudioPlayer : public platform::services::AudioPlayer {
 public:
  void stop() override {}
  void play(const QString& path, double) override { paths.push_back(path); }
  std::vector<QString> paths;
};

class DepthOfFieldControlsTest : public testing::ViewfinderPageSheetTest {
 protected:
  void SetUp() override {
    ViewfinderPageSheetTest::SetUp();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
    platform::services::setAudioPlayer(audio);
    platform::services::setBeepSynthesizer([](int, std::optional<double>, int) { return QByteArray("RIFF....WAVE"); });
  }
  void TearDown() override {
    ViewfinderPageSheetTest::TearDown();
    platform::services::setAudioPlayer(nullptr);
    platform::services::setBeepSynthesizer({});
    platform::services::clearBeepClipCache();
    common::resetCameraPreferencesForTesting();
    common::exposureSettings().resetForTesting();
  }
  DepthOfFieldPanel* aperturePanel() const {
    QWidget* panel = page->body() != nullptr ? page->body()->bottomPanel() : nullptr;
    if (panel == nullptr) return nullptr;
    for (QWidget* child : panel->findChildren<QWidget*>()) {
      if (auto* card = dynamic_cast<DepthOfFieldPanel*>(child)) return card;
    }
    return nullptr;
  }
  std::shared_ptr<RecordingAudioPlayer> audio = std::make_shared<RecordingAudioPlayer>();
};

TEST_F(DepthOfFieldControlsTest, TheBokehSwitchShowsTheApertureCardAndACustomFocusItsSlider) {
  rememberMountainTile();
  map::homeMapCameraState().cameraPitchDeg.setValue(0);
  openPage(common::GeoPoint{46.5, 8.45});
  ASSERT_TRUE(page->state().scene);
  ViewfinderFocusSlider* slider = viewfinderFocusSliderOf(*page);
  ASSERT_NE(slider, nullptr);
  // Without a focus target the slider sets nothing.
  setFocusDistance(*page, 25);
  EXPECT_FALSE(page->state().focusTarget);
  EXPECT_NE(page->state().focusMode, DofFocusMode::custom);

  // The rail's bokeh switch looking up: focused on the sky at infinity, the card tells the depth of field.
  page->update([](ViewfinderPageState& s) { s.pose.pitch = 60 * std::numbers::pi / 180; });
  relayout();
  applyControl(*page, "dofBokeh");
  relayout();
  ASSERT_TRUE(page->state().focusPanelOpen);
  ASSERT_TRUE(page->state().focusTarget);
  EXPECT_TRUE(page->state().focusTarget->isInfinity);
  DepthOfFieldPanel* card = aperturePanel();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isVisible());
  EXPECT_EQ(card->rowLabel()->text(), "Depth of Field");
  EXPECT_TRUE(card->rowValue()->text().endsWith(" to Infinity")) << card->rowValue()->text().toStdString();
  EXPECT_FALSE(slider->isVisible());

  // A custom focus: the slider stands at the left edge, centred, with the distance on it.
  const std::size_t beeps = audio->paths.size();
  setFocusDistance(*page, 25);
  EXPECT_EQ(audio->paths.size(), beeps + 1) << "the focus is applied with its beep";
  relayout();
  const ViewfinderPageState& state = page->state();
  EXPECT_EQ(state.focusMode, DofFocusMode::custom);
  ASSERT_TRUE(state.focusTarget);
  EXPECT_EQ(state.focusTarget->distance, 25);
  EXPECT_EQ(state.focusTarget->label, "Custom");
  EXPECT_FALSE(state.focusTarget->isInfinity);
  EXPECT_EQ(state.focusDistance, 25);
  ASSERT_TRUE(slider->isVisible());
  EXPECT_EQ(slider->geometry(), QRect(8, (page->height() - 206) / 2, 42, 206));
  EXPECT_EQ(slider->inputs().distanceText, "25 m");
  EXPECT_EQ(slider->toolTip(), "Focus distance");
  card = aperturePanel();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->rowLabel()->text(), "Blur at infinity");
  EXPECT_TRUE(card->rowValue()->text().endsWith("%"));
  snapshot("viewfinder_dof_custom_focus");
  // Its info button explains the percentage on an info sheet.
  QTest::mouseClick(card->infoButton(), Qt::LeftButton);
  relayout();
  const QString help =
      QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(page)).vrDofInfinityBlurHelpBody());
  const auto helpShown = [&help] {
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* label = qobject_cast<QLabel*>(widget);
      if (label != nullptr && label->isVisible() && label->text().contains(help.toHtmlEscaped())) return true;
    }
    return false;
  };
  EXPECT_TRUE(helpShown());
  platform::runDetached(navigator->maybePop());
  relayout();
  EXPECT_FALSE(helpShown());

  // A tap near the top focuses farther, one near the bottom nearer.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(21, 12));
  EXPECT_DOUBLE_EQ(page->state().focusTarget->distance, 31.25);
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(21, 200));
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(21, 200));
  EXPECT_DOUBLE_EQ(page->state().focusTarget->distance, 20);
  // The page keeps the distance within 5 cm and 1000 km whoever sets it.
  setFocusDistance(*page, 1e9);
  EXPECT_EQ(page->state().focusTarget->distance, 1000000);
  setFocusDistance(*page, 0);
  EXPECT_EQ(page->state().focusTarget->distance, 0.05);

  // The switch again closes the panel, and the slider goes with the focus.
  applyControl(*page, "dofBokeh");
  relayout();
  EXPECT_FALSE(page->state().focusPanelOpen);
  EXPECT_FALSE(slider->isVisible());
  EXPECT_EQ(aperturePanel(), nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
