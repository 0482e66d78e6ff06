#include "root/startup/install_map_legend.h"

#include <set>
#include <string>

#include <QMenu>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "home/camera_cloud/camera_cloud_state.h"
#include "home/night_sky/night_sky_overlays.h"
#include "home/sky_records/aurora_records.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/ports.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/surface/sight_line_distance_view.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::root {

namespace {

map::CloudLevel levelOf(home::CloudBand band) {
  switch (band) {
    case home::CloudBand::low: return map::CloudLevel::low;
    case home::CloudBand::mid: return map::CloudLevel::mid;
    case home::CloudBand::high: return map::CloudLevel::high;
  }
  return map::CloudLevel::low;
}

home::CloudBand bandOf(map::CloudLevel level) {
  switch (level) {
    case map::CloudLevel::low: return home::CloudBand::low;
    case map::CloudLevel::mid: return home::CloudBand::mid;
    case map::CloudLevel::high: return home::CloudBand::high;
  }
  return home::CloudBand::low;
}

map::CameraCloudLegendStatus statusOf(home::CameraCloudLoadStatus status) {
  switch (status) {
    case home::CameraCloudLoadStatus::idle: return map::CameraCloudLegendStatus::idle;
    case home::CameraCloudLoadStatus::loading: return map::CameraCloudLegendStatus::loading;
    case home::CameraCloudLoadStatus::partial: return map::CameraCloudLegendStatus::partial;
    case home::CameraCloudLoadStatus::ready: return map::CameraCloudLegendStatus::ready;
    case home::CameraCloudLoadStatus::failed: return map::CameraCloudLegendStatus::failed;
    case home::CameraCloudLoadStatus::quota: return map::CameraCloudLegendStatus::quota;
  }
  return map::CameraCloudLegendStatus::idle;
}

map::CameraCloudLegendSnapshot cameraCloudSnapshot() {
  const home::CameraCloudLoadState& load = home::cameraCloudLoadState().value();
  map::CameraCloudLegendSnapshot snapshot{.status = statusOf(load.status)};
  for (home::CloudBand band : load.loadedBands) snapshot.layers.push_back(levelOf(band));
  for (const auto& [band, height] : home::cameraCloudBandHeights().value()) {
    snapshot.bands.push_back({.level = levelOf(band), .baseHeightM = height, .sourceText = std::nullopt});
  }
  return snapshot;
}

// Shows or hides a level and stores the shown ones by name.
void toggleCloudLevel(map::CloudLevel level) {
  std::set<home::CloudBand> shown = home::cameraCloudShownBands().value();
  const home::CloudBand band = bandOf(level);
  if (!shown.erase(band)) shown.insert(band);
  home::cameraCloudShownBands().setValue(shown);
  std::string names;
  for (home::CloudBand each : shown) names += (names.empty() ? "" : ",") + std::string(home::cloudBandName(each));
  platform::Preferences::instance().setString(map::kPrefHomeMapCameraCloudBand, names);
}

// The model of the camera clouds: automatic (naming the model it stands for)
// or one of the offered models, as a chip with a menu.
QWidget* buildCloudModelRow(QWidget* parent) {
  auto* chip = new QToolButton(parent);
  chip->setObjectName("legend-camera-cloud-model-choice");
  chip->setPopupMode(QToolButton::InstantPopup);
  chip->setFont(map::legendTextFont(parent));
  const auto& colors = platform::ui::Theme::of(parent).colors();
  chip->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 6px;"
                                     " padding: 2px 8px; } QToolButton::menu-indicator { image: none; }")
                          .arg(colors.text.name(), colors.border.name()));
  const std::optional<std::string>& chosen = home::cameraCloudModelOverride().value();
  const QString automatic = QString::fromStdString(common::appLocalizationsOf(parent)->message("text_auto")) +
                            QStringLiteral(" · ") + QString::fromStdString(home::defaultCloudModelId());
  chip->setText((chosen ? QString::fromStdString(*chosen) : automatic) + QStringLiteral(" ▾"));
  auto* menu = new QMenu(chip);
  const auto add = [&](const QString& label, std::optional<std::string> model) {
    QAction* action = menu->addAction(label);
    action->setCheckable(true);
    action->setChecked(model == chosen);
    QObject::connect(action, &QAction::triggered, chip, [model] { home::setCameraCloudModel(model); });
  };
  add(automatic, std::nullopt);
  for (const std::string& model : home::cameraCloudModelChoices()) add(QString::fromStdString(model), model);
  chip->setMenu(menu);
  return chip;
}

// The grid the aurora overlay loaded last.
std::optional<std::vector<common::AuroraGridPoint>> auroraGrid() { return home::loadedAuroraGrid(); }

}  // namespace

void installMapLegendPorts() {
  map::mapLegendFeaturesPort.fill({
      .watched =
          [] {
            return std::vector<platform::Listenable*>{&home::cameraCloudLoadState(), &home::cameraCloudShownBands(),
                                                      &home::cameraCloudBandHeights(),
                                                      &home::cameraCloudModelOverride(),
                                                      &weather::weatherModelChoice(),
                                                      &home::auroraGridRevision()};
          },
      .auroraGrid = auroraGrid,
      // The load does nothing while the grid of that time is loaded or loading.
      .loadAuroraData = [] { platform::runDetached(home::refreshAuroraGrid(home::auroraOverlayTime())); },
      .cameraCloudSnapshot = cameraCloudSnapshot,
      .visibleCloudLevels =
          [] {
            std::set<map::CloudLevel> levels;
            for (home::CloudBand band : home::cameraCloudShownBands().value()) levels.insert(levelOf(band));
            return levels;
          },
      .toggleCloudLevel = toggleCloudLevel,
      .buildCloudModelRow = buildCloudModelRow,
      .restartAlignmentSearch = planning::restartAlignmentSearch,
      .buildSightLineDistanceView = [](QWidget* parent, QString label) -> QWidget* {
        return new map::SightLineDistanceView(std::move(label), map::HomeMapController::instance(),
                                              map::homeMapCameraState(), parent);
      },
  });
}

}  // namespace orvane::root
