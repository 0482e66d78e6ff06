#include "root/startup/install_map_legend.h"

#include <set>
#include <string>

#include <QMenu>
#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "weather/camera_cloud/camera_cloud_state.h"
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

map::CloudLevel levelOf(weather::CloudBand band) {
  switch (band) {
    case weather::CloudBand::low: return map::CloudLevel::low;
    case weather::CloudBand::mid: return map::CloudLevel::mid;
    case weather::CloudBand::high: return map::CloudLevel::high;
  }
  return map::CloudLevel::low;
}

weather::CloudBand bandOf(map::CloudLevel level) {
  switch (level) {
    case map::CloudLevel::low: return weather::CloudBand::low;
    case map::CloudLevel::mid: return weather::CloudBand::mid;
    case map::CloudLevel::high: return weather::CloudBand::high;
  }
  return weather::CloudBand::low;
}

map::CameraCloudLegendStatus statusOf(weather::CameraCloudLoadStatus status) {
  switch (status) {
    case weather::CameraCloudLoadStatus::idle: return map::CameraCloudLegendStatus::idle;
    case weather::CameraCloudLoadStatus::loading: return map::CameraCloudLegendStatus::loading;
    case weather::CameraCloudLoadStatus::partial: return map::CameraCloudLegendStatus::partial;
    case weather::CameraCloudLoadStatus::ready: return map::CameraCloudLegendStatus::ready;
    case weather::CameraCloudLoadStatus::failed: return map::CameraCloudLegendStatus::failed;
    case weather::CameraCloudLoadStatus::quota: return map::CameraCloudLegendStatus::quota;
  }
  return map::CameraCloudLegendStatus::idle;
}

map::CameraCloudLegendSnapshot cameraCloudSnapshot() {
  const weather::CameraCloudLoadState& load = weather::cameraCloudLoadState().value();
  map::CameraCloudLegendSnapshot snapshot{.status = statusOf(load.status)};
  for (weather::CloudBand band : load.loadedBands) snapshot.layers.push_back(levelOf(band));
  for (const auto& [band, height] : weather::cameraCloudBandHeights().value()) {
    snapshot.bands.push_back({.level = levelOf(band), .baseHeightM = height, .sourceText = std::nullopt});
  }
  return snapshot;
}

// Shows or hides a level and stores the shown ones by name.
void toggleCloudLevel(map::CloudLevel level) {
  std::set<weather::CloudBand> shown = weather::cameraCloudShownBands().value();
  const weather::CloudBand band = bandOf(level);
  if (!shown.erase(band)) shown.insert(band);
  weather::cameraCloudShownBands().setValue(shown);
  std::string names;
  for (weather::CloudBand each : shown) names += (names.empty() ? "" : ",") + std::string(weather::cloudBandName(each));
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
  const std::optional<std::string>& chosen = weather::cameraCloudModelOverride().value();
  const QString automatic = QString::fromStdString(common::appLocalizationsOf(parent)->message("text_auto")) +
                            QStringLiteral(" · ") + QString::fromStdString(weather::defaultCloudModelId());
  chip->setText((chosen ? QString::fromStdString(*chosen) : automatic) + QStringLiteral(" ▾"));
  auto* menu = new QMenu(chip);
  const auto add = [&](const QString& label, std::optional<std::string> model) {
    QAction* action = menu->addAction(label);
    action->setCheckable(true);
    action->setChecked(model == chosen);
    QObject::connect(action, &QAction::triggered, chip, [model] { weather::setCameraCloudModel(model); });
  };
  add(automatic, std::nullopt);
  for (const std::string& model : weather::cameraCloudModelChoices()) add(QString::fromStdString(model), model);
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
            return std::vector<platform::Listenable*>{&weather::cameraCloudLoadState(), &weather::cameraCloudShownBands(),
                                                      &weather::cameraCloudBandHeights(),
                                                      &weather::cameraCloudModelOverride(),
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
            for (weather::CloudBand band : weather::cameraCloudShownBands().value()) levels.insert(levelOf(band));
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
