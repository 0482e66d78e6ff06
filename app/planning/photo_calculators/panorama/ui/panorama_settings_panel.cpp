/*
 * Builds the controls that edit the shared panorama settings and holds the functions that publish
 * those edits. The widgets keep no settings of their own: each section reads current() while it is
 * built, and its callbacks send a Change back through updatePanoramaSettings or
 * previewPanoramaSettings. Choices are published and saved at once, while number fields publish a
 * preview on each change and save on commit. Values are copied into the widgets, so a changed
 * setting appears only after the owner calls rebuild() or rebuildCoverage(). During a preview
 * panoramaPreviewInProgress() lets listeners hold back that rebuild.
 */
#include "planning/photo_calculators/panorama/ui/panorama_settings_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/choice_field.h"
#include "planning/exposure/ui/focal_length_picker.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "planning/photo_calculators/panorama/core/panorama_results.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

QString text(const std::string& s) { return QString::fromStdString(s); }
QString degrees(double value) { return text(formatPanoramaDegrees(value)); }
// Reads the notifier again on each call, so a callback that runs long after its widget was built
// still applies its change to the latest settings.
const PanoramaSettings& current() { return panoramaSettingsNotifier().value(); }

// A choice over the entries of a lens table; a value outside it shows as `fallback`.
common::ChoiceField<double>* lensChoice(QWidget* parent, const QString& label,
                                        const std::vector<std::pair<double, std::string>>& table, double value,
                                        double fallback, std::function<QString(double)> labelOf,
                                        std::function<void(double)> onChosen) {
  // The subtitle callback keeps a reference to `table`, so the table must outlive the field; the
  // other callbacks are held by copy.
  common::ChoiceField<double>::Params params;
  params.label = label;
  for (const auto& entry : table) params.options.push_back(entry.first);
  // The fallback affects only what the field shows. The stored setting stays as it is until the
  // user chooses an entry.
  params.value = lensNamesFor(table, value) ? value : fallback;
  params.labelOf = [labelOf](const double& v) { return labelOf(v); };
  // No subtitle is shown for a value that is missing from the table or has no lens names.
  params.subtitleOf = [&table](const double& v) -> std::optional<QString> {
    const auto names = lensNamesFor(table, v);
    if (!names || names->empty()) return std::nullopt;
    return text(*names);
  };
  params.onSelected = [onChosen](const double& v) { onChosen(v); };
  return new common::ChoiceField<double>(std::move(params), parent);
}

}  // namespace

void chooseVerticalClickStop(double step) {
  // The outer optional says whether the change touches the horizon row at all, the inner one holds
  // the elevation or, when empty, automatic. Step and snapped elevation go out in one change, so
  // listeners don't see the new step paired with an elevation from the old one.
  const auto& elevation = current().horizonElevation;
  // A chosen horizon row moves onto the new step; an automatic one stays automatic.
  updatePanoramaSettings(
      {.clickdegV = step,
       .horizonElevation = elevation ? std::optional<std::optional<double>>(std::in_place,
                                                                            snapElevationToClick(*elevation, step))
                                     : std::nullopt});
}

void updatePanoramaSettings(const PanoramaSettings::Change& change) {
  // The second argument asks for saving; previewPanoramaSettings passes false and is otherwise the
  // same publication.
  setPanoramaSettings(current().copyWith(change), true);
}

namespace {
bool previewing = false;
}  // namespace

void previewPanoramaSettings(const PanoramaSettings::Change& change) {
  // The flag is up only while setPanoramaSettings runs. A listener must read it inside its own
  // notification, because work it queues for later finds it false again.
  previewing = true;
  setPanoramaSettings(current().copyWith(change), false);
  previewing = false;
}

bool panoramaPreviewInProgress() { return previewing; }

PanoramaSettingsPanel::PanoramaSettingsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("panoramaSettingsPanel");
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(10);
}

void PanoramaSettingsPanel::rebuild() {
  // All sections are made anew, including any field being edited, which is why a preview should
  // not lead here. The order of the calls below is the order on screen.
  clearLayout(column_);
  column_->addWidget(cameraField());
  column_->addWidget(lensTypePicker());
  // Only one lens section exists at a time, so switching the lens type needs a full rebuild to
  // swap them.
  column_->addWidget(current().fisheye ? fisheyeLensSection() : lensFocalSection());
  column_->addWidget(overlapField());
  column_->addWidget(clickStopHeader());
  column_->addWidget(clickStopPickers());
  column_->addWidget(coverageSection());
  column_->addWidget(orientationPicker());
}

void PanoramaSettingsPanel::rebuildCoverage() {
  // This empties the same column that rebuild() fills, so the panel then holds the coverage
  // section and nothing else until rebuild() is called. It does not refresh coverage in place
  // among the other sections.
  clearLayout(column_);
  column_->addWidget(coverageSection());
}

QWidget* PanoramaSettingsPanel::cameraField() {
  const auto& selected = common::selectedCameraNotifier().value();
  // With no camera selected the tile shows a default body whose name comes from the localizations.
  // They are dereferenced in that case, so they must be available from this widget by the time it
  // is built.
  auto* tile = new SensorPickerTile(
      viewMessage(this, "text_camera"),
      selected ? *selected : common::defaultCameraBody(*common::appLocalizationsOf(this)),
      [](const common::CameraSensor& camera) { common::saveSelectedCamera(camera); }, this);
  tile->setObjectName("panoramaCameraField");
  return tile;
}

QWidget* PanoramaSettingsPanel::lensTypePicker() {
  auto* picker = new common::SegmentedPicker<bool>(
      current().fisheye, {false, true},
      [this](const bool& fisheye) { return viewMessage(this, fisheye ? "pano_lens_fisheye" : "pano_lens_normal"); },
      [](const bool& fisheye) { updatePanoramaSettings({.fisheye = fisheye}); }, this);
  picker->setObjectName("panoramaLensType");
  return picker;
}

QWidget* PanoramaSettingsPanel::lensFocalSection() {
  auto* section = new QWidget(this);
  section->setObjectName("panoramaLensFocal");
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  const double cap = panoramaFocalCap();
  // The display value and the cap are worked out together, so the picker and the note under it
  // agree on whether the focal length was cut.
  const LensFocalDisplay shown = lensFocalDisplay(common::lensFocalLengthMm().value(), cap);
  // The wheel stops at the cap; a longer typed length is taken at the cap. A cap
  // below every standard length leaves the whole list, so the wheel is never empty.
  const std::optional<double> wheelCap =
      focalLengthChoices(cap).empty() ? std::nullopt : std::optional<double>(cap);
  // The cap is captured by value: with a cap of 300, typing 400 stores 300. A cap that changes
  // later takes effect only once this section is built again.
  column->addWidget(buildFocalLengthPicker(
      shown.value, [cap](double chosen) { common::setFocalLengthMm(std::min(chosen, cap)); }, section, wheelCap));
  // Without this note a shortened focal length would look like a lost entry; it gives the cap in
  // whole millimetres and the shot limit.
  if (shown.capped) {
    auto* note = caption(viewMessage(this, "pano_focal_capped",
                                     {{"mm", std::to_string(shown.capWholeMm)},
                                      {"count", static_cast<std::int64_t>(kPanoramaShotLimit)}}),
                         section);
    note->setObjectName("panoramaFocalCapNote");
    column->addWidget(note);
  }
  return section;
}

QWidget* PanoramaSettingsPanel::fisheyeLensSection() {
  auto* section = new QWidget(this);
  section->setObjectName("panoramaFisheyeLens");
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  // A stored focal length outside the lens table is shown as 8 mm.
  auto* focal = lensChoice(
      section, viewMessage(this, "text_focal_length"), fisheyeFocalLenses(), current().fisheyeFocal, 8,
      [](double mm) { return text(formatFocalMm(mm)); },
      [](double mm) { updatePanoramaSettings({.fisheyeFocal = mm}); });
  focal->setObjectName("panoramaFisheyeFocal");
  column->addWidget(focal);
  // A stored image circle outside its table is shown as 180 degrees.
  auto* circle = lensChoice(
      section, viewMessage(this, "pano_fisheye_circle"), fisheyeCircleLenses(), current().fisheyeCircle, 180,
      [](double deg) { return degrees(deg); }, [](double deg) { updatePanoramaSettings({.fisheyeCircle = deg}); });
  circle->setObjectName("panoramaFisheyeCircle");
  column->addWidget(circle);
  return section;
}

QWidget* PanoramaSettingsPanel::overlapField() {
  // The setting is a whole percentage, so the field's double is rounded and not cut: 32.6 becomes
  // 33. Each change is only previewed, and the commit callback ignores its argument because the
  // previewed value is already in the shared settings.
  auto* field = new common::NumberField(
      {.label = viewMessage(this, "text_overlap"),
       .unit = QStringLiteral("%"),
       .value = static_cast<double>(current().overlap),
       .min = 15,
       .max = 65,
       .step = 1,
       .onChanged = [](double v) { previewPanoramaSettings({.overlap = static_cast<int>(std::lround(v))}); },
       .onCommitted = [](double) { savePanoramaSettingsIfChanged(); }},
      this);
  field->setObjectName("panoramaOverlap");
  return field;
}

QWidget* PanoramaSettingsPanel::clickStopHeader() {
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  const QString title = viewMessage(this, "pano_click_stop");
  // The stretch keeps the info button at the right end of the row.
  row->addWidget(caption(title, header), 1);
  row->addWidget(common::buildInfoButton(viewMessage(this, "info_click_stop_body"), title, header));
  return header;
}

QWidget* PanoramaSettingsPanel::clickStopPickers() {
  const QString none = viewMessage(this, "pano_click_stop_none");
  // Shared by both axes. `none` is copied into the label callback, which outlives this function,
  // whereas the captured `this` is needed only while the fields are being made.
  const auto stopPicker = [this, none](const QString& label, double value, std::function<void(double)> onChosen) {
    common::ChoiceField<double>::Params params;
    params.label = label;
    params.options = clickStopSteps();
    params.value = value;
    // A step of 0 stands for no click stop and is shown as words instead of 0 degrees.
    params.labelOf = [none](const double& step) { return step == 0 ? none : degrees(step); };
    params.onSelected = [onChosen](const double& step) { onChosen(step); };
    return new common::ChoiceField<double>(std::move(params), this);
  };
  QWidget* horizontal = stopPicker(viewMessage(this, "pano_click_stop_horizontal"), current().clickdegH,
                                   [](double step) { updatePanoramaSettings({.clickdegH = step}); });
  horizontal->setObjectName("panoramaClickStopH");
  // The vertical step goes through chooseVerticalClickStop because a chosen horizon row has to sit
  // on that step; the horizontal step has no such dependent and is updated directly.
  QWidget* vertical =
      stopPicker(viewMessage(this, "pano_click_stop_vertical"), current().clickdegV, &chooseVerticalClickStop);
  vertical->setObjectName("panoramaClickStopV");
  return common::buildEvenRow({horizontal, vertical}, this);
}

QWidget* PanoramaSettingsPanel::coverageSection() {
  auto* section = new QWidget(this);
  section->setObjectName("panoramaCoverage");
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  const PanoramaSettings& settings = current();
  column->addWidget(new common::SegmentedPicker<bool>(
      settings.full360, {false, true},
      [this](const bool& full) { return viewMessage(this, full ? "pano_mode_360" : "pano_mode_partial"); },
      [](const bool& full) { updatePanoramaSettings({.full360 = full}); }, section));
  // A full sphere offers only the horizon row and returns early; the two span fields are built for
  // a partial panorama alone.
  if (settings.full360) {
    auto* badge = caption(viewMessage(this, "pano_full_sphere"), section);
    badge->setObjectName("panoramaFullSphereBadge");
    column->addWidget(badge);
    // The elevation the automatic choice stands for, from the current plan's frame height and
    // snapped to the vertical click step. The plan is dereferenced, so one must exist whenever the
    // full sphere is on.
    const double automatic =
        snapElevationToClick(defaultHorizonElevation(currentPanoramaPlan()->frameV), settings.clickdegV);
    common::ChoiceField<std::optional<double>>::Params params;
    params.label = viewMessage(this, "pano_horizon_row_elevation");
    params.options = horizonElevationOptions(settings.clickdegV);
    params.value = settings.horizonElevation;
    // The text is fixed when the picker is built, so a new frame height or click step shows here
    // only after a rebuild.
    const QString autoText = viewMessage(this, "text_auto") + " · " + degrees(automatic);
    params.labelOf = [autoText](const std::optional<double>& e) { return e ? degrees(*e) : autoText; };
    params.onSelected = [](const std::optional<double>& e) {
      // An empty `e` is the automatic choice. Building the outer optional in place keeps it filled
      // even then, so the change says "set to automatic" and not "leave unchanged".
      updatePanoramaSettings({.horizonElevation = std::optional<std::optional<double>>(std::in_place, e)});
    };
    auto* picker = new common::ChoiceField<std::optional<double>>(std::move(params), section);
    picker->setObjectName("panoramaHorizonRow");
    column->addWidget(picker);
    return section;
  }
  auto* horizontal = new common::NumberField(
      {.label = viewMessage(this, "pano_total_horizontal"),
       .unit = QStringLiteral("°"),
       .value = settings.horizontalSweep,
       .min = 5,
       .max = 360,
       .step = 0.1,
       .onChanged = [](double v) { previewPanoramaSettings({.horizontalSweep = v}); },
       .onCommitted = [](double) { savePanoramaSettingsIfChanged(); }},
      section);
  horizontal->setObjectName("panoramaSweepH");
  // Unlike the horizontal span, this one may be 0, and a blank field counts as 0. The hint tells
  // the user that this means a single row.
  auto* vertical = new common::NumberField(
      {.label = viewMessage(this, "pano_total_vertical"),
       .unit = QStringLiteral("°"),
       .hint = viewMessage(this, "pano_single_row"),
       .value = settings.verticalSweep,
       .min = 0,
       .max = 180,
       .step = 0.1,
       .blankValue = 0.0,
       .onChanged = [](double v) { previewPanoramaSettings({.verticalSweep = v}); },
       .onCommitted = [](double) { savePanoramaSettingsIfChanged(); }},
      section);
  vertical->setObjectName("panoramaSweepV");
  column->addWidget(common::buildEvenRow({horizontal, vertical}, section));
  return section;
}

QWidget* PanoramaSettingsPanel::orientationPicker() {
  auto* picker = new common::SegmentedPicker<bool>(
      current().portrait, {true, false},
      [this](const bool& portrait) { return viewMessage(this, portrait ? "pano_portrait" : "pano_landscape"); },
      [](const bool& portrait) { updatePanoramaSettings({.portrait = portrait}); }, this);
  picker->setObjectName("panoramaOrientation");
  return picker;
}

}  // namespace orvane::planning
