/*
 * Builds the weather part of the layers sheet: a forecast model picker, the overlays in their
 * groups and, for some overlays, a slider for the altitude level. The current overlay decides
 * which parts appear and is handed down, so the model chips and the overlay chips work from the
 * same value. Taps and slider moves are stored through the setWindy functions. Nothing here
 * listens to those choices, so titles and selections change when the section is built again.
 */
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "map/state/home_map_camera.h"
#include "map/surface/core/windy_layers.h"
#include "map/surface/ports.h"
#include "map/surface/layer_controls.h"
#include "map/surface/layer_toggle_row.h"
#include "map/surface/ui/layers_sheet_sections.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The visible box of the map in the window that holds the sheet.
std::optional<common::GeoBox> visibleBoxFor(const QWidget* context) {
  // Without a camera target both coordinates go on as nullopt, and visibleMapBox decides what that
  // means. The size is that of the whole window, since window() climbs to the top-level widget,
  // and not that of the sheet.
  const std::optional<common::GeoPoint> target = homeMapCamera().currentCameraTarget();
  const QWidget* window = context->window();
  return visibleMapBox(target ? std::optional<double>(target->latitude) : std::nullopt,
                       target ? std::optional<double>(target->longitude) : std::nullopt,
                       homeMapCamera().currentCameraZoom(), window->width(), window->height());
}

QWidget* modelPicker(QWidget* parent, const std::string& overlay) {
  QWidget* section = sectionColumn(parent);
  section->setObjectName("map_layers.windy.model");
  anchorFeature(section, "map_layers.windy.model");
  addToColumn(section, layerSectionHeader(windyLabelText(parent, {WindyLabel::Source::cards, "text_forecast_model"}),
                                  nullptr, section));
  // The stored model may not fit this overlay, so the chips are compared with the resolved one.
  // The note below uses the same id and therefore describes the model shown as selected.
  const std::string effective = effectiveWindyModel(overlay, windyModelChoice().value());
  std::vector<QWidget*> chips;
  for (const WindyModel& model : windyModelsInView(overlay, effective, visibleBoxFor(parent))) {
    // The tap handler outlives this loop, so it keeps its own string copy of the id.
    const std::string id(model.id);
    auto* chip = new LayerOptionChip({.label = QString::fromUtf8(model.displayName.data(),
                                                                 static_cast<qsizetype>(model.displayName.size())),
                                      .selected = id == effective,
                                      .onTap = [id] { setWindyModel(id); }},
                                     section);
    chip->setObjectName(QString::fromStdString("windy_model_" + id));
    chips.push_back(chip);
  }
  addToColumn(section, layerChipStrip(chips, section));
  // The run note is optional: the model needs a known source, the port needs a builder, and the
  // builder may still return null. In each of these cases the picker stays complete without the
  // note.
  if (const std::optional<WindyModelSource> source = windyModelSource(effective)) {
    if (const auto& build = mapLayerForecastRunNotePort.get().buildForecastModelRunNote) {
      if (QWidget* note = build(std::string(source->forecastModelId), std::string(source->kind), section)) {
        note->setObjectName("windy_model_run_note");
        note->setFont(Theme::of(parent).font(0.85));
        note->setContentsMargins(20, 0, 20, 4);
        addToColumn(section, note);
      }
    }
  }
  return section;
}

// The current overlay is compared by id within each group, so a group that does not hold it shows
// no check mark. Names in the catalogue are passed on with their length, so they need no
// terminating zero.
QWidget* overlayGroup(QWidget* parent, const WindyOverlayGroup& group, const std::string& current) {
  const auto& colors = Theme::of(parent).colors();
  QWidget* section = sectionColumn(parent);
  section->setObjectName(QString::fromUtf8(group.name.data(), static_cast<qsizetype>(group.name.size())));
  auto* header = new QWidget(section);
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(20, 8, 20, 0);
  line->setSpacing(6);
  auto* icon = new QLabel(platform::ui::materialIcon(windyGroupIcon(group.name)), header);
  icon->setFont(platform::ui::materialIconFont(18));
  icon->setStyleSheet(QStringLiteral("color: %1").arg(colors.accent.name()));
  auto* label = new QLabel(windyLabelText(parent, windyGroupLabel(group.name)), header);
  label->setObjectName("windy_group_label");
  label->setFont(Theme::of(parent).font(0.95, 700));
  label->setStyleSheet(QStringLiteral("color: %1").arg(colors.text.name()));
  line->addWidget(icon);
  line->addWidget(label);
  line->addStretch(1);
  addToColumn(section, header);
  std::vector<QWidget*> chips;
  for (const WindyOverlay& overlay : group.overlays) {
    const std::string id(overlay.id);
    auto* chip = new LayerOptionChip({.label = windyLabelText(parent, windyOverlayLabel(id)),
                                      .selected = id == current,
                                      .onTap = [id] { setWindyOverlay(id); },
                                      .checkMark = true},
                                     section);
    chip->setObjectName(QString::fromStdString("windy_overlay_" + id));
    chips.push_back(chip);
  }
  addToColumn(section, layerChipStrip(chips, section));
  return section;
}

// Slider positions are indices into windyLevels(), so the order of that list is the order on the
// slider. A stored level that is not in the list puts the slider at position 0, and the title
// names that level.
QWidget* levelSlider(QWidget* parent) {
  QWidget* section = sectionColumn(parent);
  section->setObjectName("windy_level");
  const std::vector<WindyLevel>& levels = windyLevels();
  const std::size_t index = windyLevelIndex(windyLevelChoice().value()).value_or(0);
  const QString level = windyLevelLabel(parent, levels[index]);
  auto* title = layerSectionHeader(
      QString::fromStdString(common::appMessagesOf(parent)->formatMessage("hmprefs_altitude_level",
                                                                          {{"level", level.toStdString()}})),
      nullptr, section);
  addToColumn(section, title);
  auto* slider = new QSlider(Qt::Horizontal, section);
  slider->setObjectName("windy_level_slider");
  // The last position is one less than the number of levels: five levels give 0 to 4.
  slider->setRange(0, static_cast<int>(levels.size()) - 1);
  slider->setPageStep(1);
  slider->setTickInterval(1);
  slider->setTickPosition(QSlider::TicksBelow);
  // Set before the signal is connected, so that placing the slider is not stored as a choice of
  // the user.
  slider->setValue(static_cast<int>(index));
  slider->setContentsMargins(20, 0, 20, 8);
  QObject::connect(slider, &QSlider::valueChanged, slider, [](int value) {
    const std::vector<WindyLevel>& all = windyLevels();
    // The handler fetches the list again and limits the position to it, so a value past the end
    // picks the last level: 7 with five levels becomes 4.
    const auto at = static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(all.size()) - 1));
    setWindyLevel(std::string(all[at].id));
  });
  auto* row = new QWidget(section);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(20, 0, 20, 8);
  line->addWidget(slider);
  addToColumn(section, row);
  return section;
}

}  // namespace

// The source says which catalogue holds the text as a key; a literal is shown as it stands. The
// return after the switch serves the literal case.
QString windyLabelText(const QWidget* context, const WindyLabel& label) {
  switch (label.source) {
    case WindyLabel::Source::viviz:
      return QString::fromStdString(common::appMessagesOf(context)->message(label.text));
    case WindyLabel::Source::cards:
      return QString::fromStdString(common::appLocalizationsOf(context)->message(label.text));
    case WindyLabel::Source::literal:
      break;
  }
  return QString::fromStdString(label.text);
}

// A level with neither height nor pressure is the surface. With 850 hPa and 1500 m the label is
// "850 hPa ≈ " followed by the formatted height; with a height alone it is just that height.
QString windyLevelLabel(const QWidget* context, const WindyLevel& level) {
  if (!level.heightMeters && !level.pressureHpa) {
    return QString::fromStdString(common::appMessagesOf(context)->message("hmprefs_level_surface"));
  }
  const QString height =
      level.heightMeters ? QString::fromStdString(common::formatDistanceMeters(*level.heightMeters)) : QString();
  if (level.pressureHpa) return QString::number(*level.pressureHpa) + QStringLiteral(" hPa ≈ ") + height;
  return height;
}

QWidget* buildWindyWeatherLayerSection(QWidget* parent) {
  QWidget* section = sectionColumn(parent);
  section->setObjectName("map_layers.windy");
  anchorFeature(section, "map_layers.windy");
  const std::string overlay = windyOverlayChoice().value();
  // An overlay without forecast models gets no picker, which would otherwise be a header over an
  // empty strip.
  if (!windyModelsFor(overlay).empty()) addToColumn(section, modelPicker(section, overlay));
  addToColumn(section, layerSectionHeader(
                   QString::fromStdString(common::appMessagesOf(parent)->message("hmprefs_weather_overlay")), nullptr,
                   section));
  for (const WindyOverlayGroup& group : windyOverlayCatalogue()) addToColumn(section, overlayGroup(section, group, overlay));
  // Only these two overlays get the slider. For another one the stored level stays untouched and
  // is shown again when wind or temp comes back.
  if (overlay == "wind" || overlay == "temp") addToColumn(section, levelSlider(section));
  return section;
}

}  // namespace orvane::map
