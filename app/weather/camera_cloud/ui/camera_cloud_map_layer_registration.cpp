/*
 * Connects the camera clouds to the map and its legend. A static registrar announces the map layer
 * when the program loads, and the layer passes the map's switch and planning time on to the shared
 * rings object. Separately, fillCameraCloudLegendPort hands the legend functions that read the
 * shared load state, shown bands, heights and model, and that write the shown bands and the model
 * back. The legend speaks of map::CloudLevel and the weather state of CloudBand, so values are
 * translated here in both directions.
 */
#include "weather/camera_cloud/ui/camera_cloud_map_layer_registration.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/lists/menu_button.h"
#include "map/legend/camera_cloud_legend_rows.h"
#include "map/legend/legend_group_order.h"
#include "map/legend/legend_row_view.h"
#include "map/legend/ports.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "weather/camera_cloud/camera_cloud_rings_layer.h"
#include "weather/camera_cloud/camera_cloud_state.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/night_sky/ui/night_sky_layer_rows.h"

namespace orvane::weather {
namespace {

// The switch has no default, so a compiler can warn when a new band is left out; the return after
// it covers a value outside the enumeration.
map::CloudLevel levelOf(CloudBand band) {
  switch (band) {
    case CloudBand::low: return map::CloudLevel::low;
    case CloudBand::mid: return map::CloudLevel::mid;
    case CloudBand::high: return map::CloudLevel::high;
  }
  return map::CloudLevel::low;
}

// The inverse of levelOf: a band sent to the legend and back comes out unchanged, which
// toggleCloudLevel relies on to change the right band.
CloudBand bandOf(map::CloudLevel level) {
  switch (level) {
    case map::CloudLevel::low: return CloudBand::low;
    case map::CloudLevel::mid: return CloudBand::mid;
    case map::CloudLevel::high: return CloudBand::high;
  }
  return CloudBand::low;
}

map::CameraCloudLegendStatus statusOf(CameraCloudLoadStatus status) {
  switch (status) {
    case CameraCloudLoadStatus::idle: return map::CameraCloudLegendStatus::idle;
    case CameraCloudLoadStatus::loading: return map::CameraCloudLegendStatus::loading;
    case CameraCloudLoadStatus::partial: return map::CameraCloudLegendStatus::partial;
    case CameraCloudLoadStatus::ready: return map::CameraCloudLegendStatus::ready;
    case CameraCloudLoadStatus::failed: return map::CameraCloudLegendStatus::failed;
    case CameraCloudLoadStatus::quota: return map::CameraCloudLegendStatus::quota;
  }
  return map::CameraCloudLegendStatus::idle;
}

// Copies the state as it stands at the call, so the legend has to ask again after a change. A band
// can appear in bands without being in layers, since heights and loaded bands come from separate
// states.
map::CameraCloudLegendSnapshot cameraCloudSnapshot() {
  const CameraCloudLoadState& load = cameraCloudLoadState().value();
  map::CameraCloudLegendSnapshot snapshot{.status = statusOf(load.status)};
  for (CloudBand band : load.loadedBands) snapshot.layers.push_back(levelOf(band));
  for (const auto& [band, height] : cameraCloudBandHeights().value()) {
    snapshot.bands.push_back({.level = levelOf(band), .baseHeightM = height, .sourceText = std::nullopt});
  }
  return snapshot;
}

// Shows or hides a level and stores the shown ones by name.
void toggleCloudLevel(map::CloudLevel level) {
  std::set<CloudBand> shown = cameraCloudShownBands().value();
  const CloudBand band = bandOf(level);
  // erase returns 0 when the band was not shown, and only then is it added: with low and high
  // shown, toggling low leaves high, and toggling it again restores both.
  if (!shown.erase(band)) shown.insert(band);
  cameraCloudShownBands().setValue(shown);
  std::string names;
  // The set is ordered, so the names come out in band order whatever the order of the clicks, with
  // a comma before each but the first.
  for (CloudBand each : shown) names += (names.empty() ? "" : ",") + std::string(cloudBandName(each));
  platform::Preferences::instance().setString(map::kPrefHomeMapCameraCloudBand, names);
}

// The model of the camera clouds: automatic (naming the model it stands for)
// or one of the offered models, as a chip with a menu that marks the chosen
// one.
QWidget* buildCloudModelRow(QWidget* parent) {
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const std::optional<std::string>& chosen = cameraCloudModelOverride().value();
  const QString automatic = QString::fromStdString(common::appLocalizationsOf(parent)->message("text_auto")) +
                            QStringLiteral(" · ") + QString::fromStdString(defaultCloudModelId());
  // The automatic entry first (no model), then the offered models.
  std::vector<std::optional<std::string>> models{std::nullopt};
  // labels runs parallel to models: one index picks the text here and the model in the menu's
  // callback, so both must grow together.
  std::vector<QString> labels{automatic};
  int current = 0;
  for (const std::string& model : cameraCloudModelChoices()) {
    // The size before the append is the index this model is about to get, 1 for the first offered
    // one. Without an override nothing matches and current stays 0, the automatic entry; the same
    // holds for an override that is not among the choices.
    if (model == chosen) current = static_cast<int>(models.size());
    models.emplace_back(model);
    labels.push_back(QString::fromStdString(model));
  }
  std::vector<common::MenuButtonItem> items =
      common::checkedChoiceItems(labels, current, colors.accent, [models](int index) {
        // Index 0 passes an empty optional, which means the automatic choice. The callback owns a
        // copy of models because it runs after this function has returned.
        setCameraCloudModel(models[static_cast<std::size_t>(index)]);
      }, parent->devicePixelRatioF());
  const QFont font = map::legendTextFont(parent);
  const QString text = labels[static_cast<std::size_t>(current)] + QStringLiteral(" ▾");
  const QString style = QStringLiteral("QToolButton { color: %1; border: 1px solid %2; border-radius: 6px;"
                                       " padding: 2px 8px; }")
                            .arg(colors.text.name(), colors.border.name());
  // The chip's text is fixed when the row is built, so another choice shows only once the row is
  // built again; the override is among the port's watched states.
  auto* button = new common::MenuButton(
      std::move(items), [font, text, style](QWidget* context, bool, std::function<void()> toggle) -> QWidget* {
        auto* chip = new QToolButton(context);
        chip->setObjectName("legend-camera-cloud-model-chip");
        chip->setFont(font);
        chip->setStyleSheet(style);
        chip->setText(text);
        QObject::connect(chip, &QToolButton::clicked, chip, std::move(toggle));
        return chip;
      }, {}, parent);
  button->setObjectName("legend-camera-cloud-model-choice");
  return button;
}

// The rings are the process's; the layer starts them following their
// settings, once for the run, and hands them its switch and the planning
// time of each snapshot.
class CameraCloudMapLayer : public map::MapLayer {
 public:
  CameraCloudMapLayer() { CameraCloudRingsLayer::instance().loadCameraCloudSettings(); }
  void follow(const map::MapLayerContext& context) override {
    CameraCloudRingsLayer::instance().follow(context.on, context.planningTime);
  }
};

// The order among the layers made after the first frame.
constexpr int kCameraCloudOrder = 30;
// The row of the visible clouds and the aurora among the overlays of the layers sheet.
constexpr int kCloudAndAuroraRowOrder = 70;

// Registered at load, with the map's own layers, so that every map and
// legend finds it whatever fills the legend's port.
[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "camera_clouds",
    .place = map::MapLayerPlace::afterFirstFrame,
    .order = kCameraCloudOrder,
    .create = [](const map::MapLayerSetup&) -> std::unique_ptr<map::MapLayer> {
      // The constructor loads the rings' settings, so that step waits until the map asks for the
      // layer and does not happen during registration.
      return std::make_unique<CameraCloudMapLayer>();
    },
    .sheetRow = map::MapLayerSheetRow{.section = map::MapLayerSheetRow::Section::overlays,
                                      .order = kCloudAndAuroraRowOrder,
                                      .build = cloudAndAuroraRows},
    .legendRows = {{.order = map::kLegendCameraClouds,
                    .build = [](std::vector<map::LegendRow>& rows, QWidget* context,
                                const std::shared_ptr<map::MapLegendState>&) {
                      map::cameraCloudLegendRows(rows, context);
                    }}},
    .toggle = &map::homeMapLayerFlags().cameraClouds,
    .flags = {&map::homeMapLayerFlags().cameraClouds, &map::homeMapLayerFlags().aurora},
});

}  // namespace

void fillCameraCloudLegendPort() {
  map::mapLegendCameraCloudPort.fill({
      .watched =
          [] {
            // The pointers do not own the states, so the states have to outlive whoever listens to
            // them.
            return std::vector<platform::Listenable*>{&cameraCloudLoadState(), &cameraCloudShownBands(),
                                                      &cameraCloudBandHeights(), &cameraCloudModelOverride(),
                                                      &weatherModelChoice()};
          },
      .cameraCloudSnapshot = cameraCloudSnapshot,
      .visibleCloudLevels =
          [] {
            std::set<map::CloudLevel> levels;
            for (CloudBand band : cameraCloudShownBands().value()) levels.insert(levelOf(band));
            return levels;
          },
      .toggleCloudLevel = toggleCloudLevel,
      .buildCloudModelRow = buildCloudModelRow,
  });
}

}  // namespace orvane::weather
