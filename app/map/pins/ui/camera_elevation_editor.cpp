/*
 * Builds the sheet that edits the camera pin's height and ground elevation, and the popup that
 * lists elevation readings. The two text fields hold the working values; refresh() derives the
 * origin line, the warning and the eye note from them and from the shared notifiers, whose
 * listeners call it again. Picks in the popups come back through detached coroutines, which check
 * the shared alive_ flag after each wait before touching the editor. Source and 3D-tiles picks go
 * to the shared state at once, while typed values and height presets stay in the fields until
 * save() writes them.
 */
#include "map/pins/ui/camera_elevation_editor.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/terrain/three_d_tiles_ground.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/overlay_sheet.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_pin_setters.h"
#include "map/pins/camera_spots.h"
#include "map/pins/core/camera_height_presets.h"
#include "map/pins/core/elevation_sources.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/length_fields.h"
#include "map/pins/pin_radius.h"
#include "map/pins/ports.h"
#include "map/pins/ui/camera_height_preset_sheet.h"
#include "map/pins/ui/pin_radius_row.h"
#include "map/selection/ui/labeled_number_field.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

using common::ElevationReading;

// The local models in the order of the terrain setting.
std::array<common::ElevationSource, 3> localDemSourceOrder() {
  return common::terrainSourceOrder(geodata::elevationSourceOf(geodata::currentTerrainDemSource()));
}

QString message(const QWidget* view, const std::string& key) {
  return QString::fromStdString(common::appMessagesOf(view)->message(key));
}

std::string elevationWord(const QWidget* view) { return common::appMessagesOf(view)->message("text_elevation"); }

// The class computes in metres. Field text is written through this helper and read back through
// parsed(), so both must follow the same unit setting.
QString fieldText(double metres) { return QString::fromStdString(formatLengthForField(metres)); }

// An empty result means the text gives no number. Callers then fall back to the stored value or
// skip the step, so a blank field is not the same as an entered 0.
std::optional<double> parsed(const LabeledNumberField* field) {
  return parseLengthField(field->text().toStdString());
}

// A linked marker whose height is not a sea-level elevation raises the eye by that height: a
// marker of 10 with a camera height of 1.5 gives 11.5. A sea-level marker adds 0 here, because
// refresh() uses its height as the ground instead and would otherwise count it twice.
double linkedEyeAdd() {
  const auto& link = cameraMarkerLink().value();
  return link && !link->heightIsElevation ? link->height : 0.0;
}

}  // namespace

CameraElevationEditor::CameraElevationEditor(QWidget* parent, ReadingsSource readings)
    : QWidget(parent),
      readingsSource_(readings ? std::move(readings) : ReadingsSource(geodata::elevationCandidatesAt)),
      useFeet_(lengthFieldsUseFeet()),
      surfaceM_(cameraSurfaceHeight().value()),
      flattenBelowGround_(map::homeMapCameraState().flattenBelowGround.value()) {
  setObjectName("home.selection.camera.height");
  const QString unit = useFeet_ ? QStringLiteral("ft") : QStringLiteral("m");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(8);

  heightField_ = new LabeledNumberField(
      {.label = message(this, "hmsel_camera_height"),
       .unit = unit,
       .onChanged =
           [this](const QString&) {
             // A height typed by hand no longer contains the raised surface that a preset or a
             // 3D-tiles pick recorded, so that share drops to 0.
             surfaceM_ = 0;
             refresh();
           },
       .suffix = LabeledNumberField::SuffixAction{.onPressed = [this] { applyCameraHeightPreset(); },
                                                  .tooltip = message(this, "hmsel_camera_height_presets")}},
      this);
  heightField_->setText(fieldText(cameraHeight().value()));
  column->addWidget(heightField_);

  elevationField_ = new LabeledNumberField(
      {.label = message(this, "hmsel_elevation_at_camera_pin"),
       .unit = unit,
       .onChanged = [this](const QString&) { refresh(); },
       .suffix = LabeledNumberField::SuffixAction{.onPressed = [this] { chooseSource(); },
                                                  .tooltip = message(this, "hmsel_sources")}},
      this);
  // The elevation field has three fillers in order of precedence: the current override here, then
  // the applied spot, then the preferred reading. The later two write only into a blank field, so
  // they do not replace a value that is already there.
  if (const auto override = cameraGroundElevationOverride().value()) elevationField_->setText(fieldText(*override));
  column->addWidget(elevationField_);
  origin_ = new QLabel(this);
  origin_->setObjectName("elevation_origin");
  column->addWidget(origin_);

  // The icon, the text and the check box share one container, so refresh() shows or hides the
  // whole warning with a single call.
  warning_ = new QWidget(this);
  auto* warningColumn = new QVBoxLayout(warning_);
  warningColumn->setContentsMargins(0, 0, 0, 0);
  auto* warningLine = new QHBoxLayout;
  auto* warningIcon = new QLabel(warning_);
  warningIcon->setPixmap(platform::ui::materialIconPixmap("warning_amber", QColor(0xF5, 0xA6, 0x23), 18,
                                                          devicePixelRatioF()));
  warningText_ = new QLabel(warning_);
  warningText_->setWordWrap(true);
  warningLine->addWidget(warningIcon);
  warningLine->addWidget(warningText_, 1);
  warningColumn->addLayout(warningLine);
  flatten_ = new QCheckBox(warning_);
  // The initial state is set before the signal is connected. Otherwise a box that starts checked
  // would run the handler, and refresh() would use note_ while it is still null.
  flatten_->setChecked(flattenBelowGround_);
  connect(flatten_, &QCheckBox::toggled, this, [this](bool on) {
    flattenBelowGround_ = on;
    setFlattenCameraBelowGround(on);
    refresh();
  });
  warningColumn->addWidget(flatten_);
  column->addWidget(warning_);

  const CameraHeightEditorsPort& port = cameraHeightEditorsPort.get();
  // Availability is decided once, while the sheet is built. Without a camera pin or a usable port
  // no button is made and threeDTiles_ stays null, so users of threeDTilesButton() must allow for
  // that.
  if (cameraPinLocation().value() && port.isThreeDTilesAvailable && port.isThreeDTilesAvailable() &&
      port.pickThreeDTilesGround) {
    threeDTiles_ = new QPushButton(message(this, "hmsel_pick_from_g3d"), this);
    threeDTiles_->setIcon(platform::ui::materialQIcon("layers", palette().color(QPalette::ButtonText)));
    connect(threeDTiles_, &QPushButton::clicked, this, [this] { pickCameraHeightFromThreeDTiles(); });
    column->addWidget(threeDTiles_);
  }

  radiusRow_ = new PinRadiusRow(
      {.checked = saveAsOverride_,
       .radiusM = radiusM_,
       .label =
           [this](const QString& radius) {
             return QString::fromStdString(common::appMessagesOf(this)->formatMessage(
                 "hmsel_always_use_camera_elevation_height", {{"radius", radius.toStdString()}}));
           },
       .onToggle =
           [this](bool on) {
             saveAsOverride_ = on;
             // Marks the choice as the user's own, after which applyAppliedSpot() leaves the box,
             // the radius and the elevation field alone.
             saveTouched_ = true;
             updateRadiusCircle();
           },
       .onRadius =
           [this](double metres) {
             radiusM_ = metres;
             saveTouched_ = true;
             updateRadiusCircle();
           }},
      this);
  column->addWidget(radiusRow_);

  auto* noteFrame = new QFrame(this);
  noteFrame->setFrameShape(QFrame::StyledPanel);
  auto* noteLayout = new QVBoxLayout(noteFrame);
  note_ = new QLabel(noteFrame);
  note_->setWordWrap(true);
  noteLayout->addWidget(note_);
  column->addWidget(noteFrame);

  save_ = new QPushButton(QString::fromStdString(common::appLocalizationsOf(this)->message("action_save")), this);
  save_->setObjectName("camera_elevation_save");
  save_->setIcon(platform::ui::materialQIcon("save", palette().color(QPalette::ButtonText)));
  // A click handler cannot await, so the save runs detached and has to check for itself whether
  // the editor still exists.
  connect(save_, &QPushButton::clicked, this, [this] { platform::runDetached(save()); });
  column->addWidget(save_);

  // The listeners are added only after the widgets exist, since refresh() writes to the origin
  // line, the warning and the note without null checks.
  const auto onCameraChange = [this] { refresh(); };
  listeners_.push_back(cameraHeight().addListener(onCameraChange));
  listeners_.push_back(cameraMarkerLink().addListener(onCameraChange));
  listeners_.push_back(cameraGroundElevationOverride().addListener([this] {
    const auto override = cameraGroundElevationOverride().value();
    // An override changed elsewhere is copied into the field. After a pick made in this editor the
    // copy is skipped, because the pick has already written the field itself.
    if (override && !justPicked_) elevationField_->setText(fieldText(*override));
    refresh();
  }));
  listeners_.push_back(appliedCameraElevation().addListener([this] { applyAppliedSpot(); }));
  // Picks up a spot that was applied before the sheet opened, as the listener above reports only
  // later changes. It needs radiusRow_, so it cannot move further up.
  applyAppliedSpot();
  platform::runDetached(loadReadings());
  updateRadiusCircle();
  refresh();
}

// Coroutines still waiting hold their own copies of the shared flag, so it outlives the editor and
// tells them not to use it. The radius circle is drawn on the map and not in this widget, so it
// has to be removed explicitly.
CameraElevationEditor::~CameraElevationEditor() {
  *alive_ = false;
  removePinRadius();
}

// Takes over the saved spot that applies at the pin: the box becomes ticked and the radius follows
// the spot. It does nothing without a spot or once the user has changed the box or the radius, so
// a late notification cannot undo that choice.
void CameraElevationEditor::applyAppliedSpot() {
  const auto& spot = appliedCameraElevation().value();
  if (!spot || saveTouched_) return;
  saveAsOverride_ = true;
  radiusM_ = spot->radius;
  radiusRow_->setState(saveAsOverride_, radiusM_);
  if (elevationField_->text().trimmed().isEmpty()) elevationField_->setText(fieldText(spot->elevation));
  updateRadiusCircle();
  refresh();
}

// Keeps the circle on the map in step with the box. It must follow each change of saveAsOverride_
// or radiusM_, since nothing else here redraws it.
void CameraElevationEditor::updateRadiusCircle() {
  if (saveAsOverride_) {
    drawPinRadius(HomeMapPinKind::camera, radiusM_);
  } else {
    removePinRadius();
  }
}

QCoro::Task<> CameraElevationEditor::loadReadings() {
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  // Without a pin there is nothing to look up. A call made while a load is running returns at once
  // and does not wait for that load.
  if (!camera || loading_) co_return;
  loading_ = true;
  elevationField_->setSuffixBusy(true);
  // The flag is copied into the coroutine frame before the wait, because members can no longer be
  // read if the editor is destroyed meanwhile.
  std::shared_ptr<bool> alive = alive_;
  std::vector<ElevationReading> found = co_await readingsSource_(*camera);
  if (!*alive) co_return;
  readings_ = std::move(found);
  // The setting's terrain source order is passed in to choose the preferred reading. Its height
  // becomes the reference for the below-ground warning and stays empty when there is no such
  // reading or it has no height.
  const auto preferred = preferredElevationCandidate(readings_, localDemSourceOrder());
  referenceElevation_ = preferred ? preferred->height : std::nullopt;
  loading_ = false;
  elevationField_->setSuffixBusy(false);
  if (referenceElevation_ && elevationField_->text().trimmed().isEmpty()) elevationField_->setText(fieldText(*referenceElevation_));
  // Raising the revision makes an open sources popup rebuild. It comes after readings_ and
  // loading_ are updated, because the rebuild reads both; done earlier, the popup would keep its
  // loading bar and old rows.
  readingsRevision_.setValue(readingsRevision_.value() + 1);
  refresh();
}

// Falls back from the field to the current override and then to 0, so a blank field without an
// override counts as ground at 0.
double CameraElevationEditor::enteredGround() const {
  return parsed(elevationField_).value_or(cameraGroundElevationOverride().value().value_or(0));
}

// Height above the ground, not above sea level. An unreadable field falls back to the stored
// camera height, and the linked marker's share is added in both cases.
double CameraElevationEditor::eyeHeight() const {
  return parsed(heightField_).value_or(cameraHeight().value()) + linkedEyeAdd();
}

// refresh() and save() dereference referenceElevation_ whenever this is true, so
// belowGroundWarning must keep answering false for an empty reference.
bool CameraElevationEditor::warningApplies() const {
  return map::belowGroundWarning(referenceElevation_, enteredGround(), eyeHeight());
}

// Recomputes the display from the fields, the members and the shared notifiers. It writes to
// labels and visibility but to no notifier, so listeners can call it without setting off another
// round.
void CameraElevationEditor::refresh() {
  const auto messages = common::appMessagesOf(this);
  const auto& link = cameraMarkerLink().value();
  // The origin line.
  if (const auto value = parsed(elevationField_)) {
    // Gathers the candidates the elevation in the field may have come from; elevationOrigin()
    // compares the value with them and names one. The marker and the saved spot are filled in only
    // when they exist.
    ElevationOriginInputs inputs{.threeDTilesGround = common::threeDTilesGroundElevation().value(),
                                 .chosenReading = chosenElevationReading().value(),
                                 .orderedReadings = geodata::orderedElevationProviders(readings_)};
    if (link && link->heightIsElevation) inputs.seaLevelMarkerHeight = link->height;
    if (const auto& spot = appliedCameraElevation().value()) inputs.appliedSpotElevation = spot->elevation;
    const ElevationOrigin origin = elevationOrigin(*value, inputs);
    std::string name;
    switch (origin.kind) {
      case ElevationOriginKind::threeDTiles:
        name = messages->message("hmsel_elev_origin_g3d");
        break;
      case ElevationOriginKind::chosenReading:
      case ElevationOriginKind::reading:
        // Both reading kinds share this label, and both need origin.reading to be set.
        name = elevationReadingLabel(*origin.reading, elevationWord(this));
        break;
      case ElevationOriginKind::marker:
        name = link && !link->title.empty() ? link->title : messages->message("hmpin_camera_marker");
        break;
      case ElevationOriginKind::savedSpot:
        name = messages->message("hmsel_elev_origin_saved");
        break;
      case ElevationOriginKind::custom:
        name = messages->message("hmsel_elev_origin_custom");
        break;
    }
    origin_->setText(QString::fromStdString(messages->formatMessage("hmsel_elev_origin", {{"origin", name}})));
    origin_->show();
  } else {
    origin_->hide();
  }
  // The warning, and the ground that saving would use.
  const bool warn = warningApplies();
  warning_->setVisible(warn);
  if (warn) {
    warningText_->setText(QString::fromStdString(
        messages->formatMessage("hmsel_elevation_below_ground", {{"value", common::formatHeightPrecise(*referenceElevation_)}})));
    // The label follows the state of the box: ticked, it says that the entered elevation is kept;
    // unticked, that the detected one is used.
    flatten_->setText(message(this, flattenBelowGround_ ? "hmsel_use_my_elevation_flatten"
                                                        : "hmsel_use_detected_elevation"));
  }
  // A sea-level marker fixes the ground and overrides the field. Otherwise the entered ground
  // counts, unless the warning shows and the box is unticked. With 100 entered, 120 detected, the
  // warning shown and an eye height of 1.5, the note gives 121.5 unticked and 101.5 ticked; a
  // sea-level marker at 50 gives 51.5.
  double ground = link && link->heightIsElevation ? link->height : enteredGround();
  if (!(link && link->heightIsElevation) && warn && !flattenBelowGround_) ground = *referenceElevation_;
  const double eye = ground + eyeHeight();
  if (link) {
    const std::string title = link->title.empty() ? messages->message("hmpin_camera_marker") : link->title;
    note_->setText(QString::fromStdString(messages->formatMessage(
        "hmsel_actual_camera_height_marker", {{"title", title}, {"value", common::formatHeightPrecise(eye)}})));
  } else {
    note_->setText(QString::fromStdString(
        messages->formatMessage("hmsel_actual_camera_height", {{"value", common::formatHeightPrecise(eye)}})));
  }
}

void CameraElevationEditor::applyCameraHeightPreset() {
  const double height = parsed(heightField_).value_or(cameraHeight().value());
  // The lambda captures nothing and takes all it needs as parameters. Parameters are copied into
  // the coroutine frame, while captures would live in the lambda object, which is gone once this
  // method returns.
  auto run = [](CameraElevationEditor* editor, std::shared_ptr<bool> alive, bool feet, double h,
                double surface) -> QCoro::Task<> {
    const auto result = co_await showCameraHeightPresets(editor, feet, h, surface);
    if (!*alive || !result) co_return;
    // The text goes in before surfaceM_, because the height field's change handler sets the
    // surface to 0 and could otherwise wipe the preset's value. Nothing is stored yet; save()
    // passes both on.
    editor->heightField_->setText(fieldText(result->cameraHeightM));
    editor->surfaceM_ = result->surfaceHeightM;
    editor->refresh();
  };
  platform::runDetached(run(this, alive_, useFeet_, height, surfaceM_));
}

void CameraElevationEditor::chooseSource() {
  auto run = [](CameraElevationEditor* editor, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    // Starts a load only if there are no readings and none is under way. It is not awaited, so the
    // popup opens at once and fills in when the revision changes.
    if (editor->readings_.empty() && !editor->loading_) platform::runDetached(editor->loadReadings());
    const auto picked = co_await showElevationCandidates(
        editor, [editor, alive] { return *alive && editor->loading_; },
        [editor, alive] { return *alive ? editor->readings_ : std::vector<ElevationReading>{}; },
        editor->readingsRevision_);
    if (!*alive || !picked || !picked->height) co_return;
    // The chosen reading and the 3D-tiles ground exclude each other: each pick sets one and clears
    // the other, so the origin line does not name an earlier pick.
    chosenElevationReading().setValue(picked);
    common::threeDTilesGroundElevation().setValue(std::nullopt);
    // Set before the override is stored, because the override listener checks it to decide whether
    // to rewrite the field.
    editor->justPicked_ = true;
    editor->elevationField_->setText(fieldText(*picked->height));
    setCameraGroundElevation(*picked->height);
    editor->refresh();
  };
  platform::runDetached(run(this, alive_));
}

void CameraElevationEditor::pickCameraHeightFromThreeDTiles() {
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  const auto pick = cameraHeightEditorsPort.get().pickThreeDTilesGround;
  if (!camera || !pick) return;
  // The picker starts from the entered elevation, else from the detected one, else from 0.
  const double start = parsed(elevationField_).value_or(referenceElevation_.value_or(0));
  auto run = [](CameraElevationEditor* editor, std::shared_ptr<bool> alive, common::GeoPoint at, double from,
                decltype(pick) picker) -> QCoro::Task<> {
    const std::optional<ThreeDTilesPick> picked = co_await picker(editor, at, from);
    // A pick made for a pin that has moved since belongs to no place.
    if (!*alive || !picked || cameraPinLocation().value() != at) co_return;
    // The picked surface is turned into a camera height and a raised-surface share, taking into
    // account the current height, the current share and what a linked marker adds to the eye.
    const CameraHeights heights =
        heightsAfterSurfacePick(picked->surfaceHeightM, parsed(editor->heightField_).value_or(cameraHeight().value()),
                                editor->surfaceM_, linkedEyeAdd());
    common::threeDTilesGroundElevation().setValue(picked->groundElevationM);
    chosenElevationReading().setValue(std::nullopt);
    editor->justPicked_ = true;
    editor->heightField_->setText(fieldText(heights.cameraHeightM));
    editor->elevationField_->setText(fieldText(picked->groundElevationM));
    // Written after the height text for the same reason as with presets: the field's change
    // handler resets the surface. Ground and height then go to the shared state without waiting
    // for Save.
    editor->surfaceM_ = heights.surfaceHeightM;
    setCameraGroundElevation(picked->groundElevationM);
    setCameraHeight(heights.cameraHeightM, heights.surfaceHeightM);
    editor->refresh();
  };
  platform::runDetached(run(this, alive_, *camera, start, pick));
}

QCoro::Task<> CameraElevationEditor::save() {
  std::shared_ptr<bool> alive = alive_;
  // A height that cannot be read leaves the stored camera height alone. A readable one is limited
  // to 0 to 1000 metres, so 1200 is stored as 1000.
  const std::optional<double> height = parsed(heightField_);
  if (height) setCameraHeight(std::clamp(*height, 0.0, 1000.0), surfaceM_);
  // With no readable elevation, neither the saved spot nor the ground is written, even if the box
  // is ticked.
  if (const std::optional<double> entered = parsed(elevationField_)) {
    // Makes the same choice as the note: the detected ground replaces the entered one when the
    // warning applies and the box is unticked. The result is kept in a local, so it stays fixed
    // during the waits below.
    const double elevation = warningApplies() && !flattenBelowGround_ ? *referenceElevation_ : *entered;
    if (saveAsOverride_) {
      const double cameraHeightM = std::clamp(height.value_or(cameraHeight().value()), 0.0, 1000.0);
      co_await saveCameraElevationHere(elevation, cameraHeightM, radiusM_);
    } else {
      // The reset is awaited first, so the entered elevation is the last write. The line after the
      // wait uses only the local value and still runs if the editor has been destroyed.
      co_await resetCameraElevationOverride();
      setCameraGroundElevation(elevation);
    }
  }
  // A destroyed or already hidden editor gets no message and closes nothing. For a visible one the
  // message comes first, while the sheet still serves as its context.
  if (!*alive || !isVisible()) co_return;
  common::showSnackMessage(this, message(this, "hmsel_camera_height_updated"));
  common::closeSheetOrPop(this);
}

QCoro::Task<> showCameraElevationEditor(const QWidget* context) {
  // Made under the context so that it finds its messages; the popup takes it over.
  auto* editor = new CameraElevationEditor(const_cast<QWidget*>(context));
  // An explicit hide keeps the new child from appearing together with its parent before the sheet
  // shows it.
  editor->hide();
  co_await common::showOverlaySheet(context, editor);
}

QCoro::Task<std::optional<ElevationReading>> showElevationCandidates(
    const QWidget* context, std::function<bool()> loading, std::function<std::vector<ElevationReading>()> readings,
    platform::ValueNotifier<int>& revision) {
  auto* popup = new QWidget(const_cast<QWidget*>(context));
  popup->hide();
  popup->setObjectName("elevation_sources");
  auto* column = new QVBoxLayout(popup);
  column->setContentsMargins(12, 4, 12, 12);
  // The popup answers with a row index only. This shared list holds the readings as last drawn, so
  // the index can be turned back into a reading after the popup has closed.
  auto holder = std::make_shared<std::vector<ElevationReading>>();
  QPointer<QWidget> guard(popup);
  const std::string word = elevationWord(popup);
  const auto rebuild = [popup, column, loading, readings, holder, word] {
    // takeAt() hands over the layout item but not its widget, so both are deleted. Otherwise old
    // rows would stay in the popup under the new ones.
    while (QLayoutItem* item = column->takeAt(0)) {
      delete item->widget();
      delete item;
    }
    if (loading && loading()) {
      auto* bar = new QProgressBar(popup);
      // An empty range makes Qt show a busy bar without a percentage.
      bar->setRange(0, 0);
      bar->setFixedHeight(3);
      bar->setTextVisible(false);
      column->addWidget(bar);
    }
    *holder = geodata::orderedElevationProviders(readings ? readings() : std::vector<ElevationReading>{});
    for (std::size_t i = 0; i < holder->size(); ++i) {
      const ElevationReading& reading = (*holder)[i];
      const QString value =
          reading.height ? QString::fromStdString(common::formatHeightPrecise(*reading.height)) : QStringLiteral("--");
      auto* row = new QPushButton(QString::fromStdString(elevationReadingLabel(reading, word)) + "    " + value, popup);
      row->setFlat(true);
      // A source without a height stays listed as "--" but cannot be tapped.
      row->setEnabled(reading.height.has_value());
      QObject::connect(row, &QPushButton::clicked, popup, [popup, i] {
        common::closeSheetOrPop(popup, nlohmann::json(static_cast<int>(i)));
      });
      column->addWidget(row);
    }
  };
  rebuild();
  // The notifier belongs to the caller and can fire after the popup is deleted. The guard turns
  // null then, and the raw pointer inside rebuild is not used.
  platform::ListenerHandle listening = revision.addListener([guard, rebuild] {
    if (guard) rebuild();
  });
  const nlohmann::json answer = co_await common::showOverlaySheet(context, popup);
  // Listening ends before the answer is resolved, so no further rebuild can change the list behind
  // the index.
  listening.remove();
  // A popup closed without a tap gives no integer and so no reading. The range check below covers
  // an index that no longer fits the current list.
  if (!answer.is_number_integer()) co_return std::nullopt;
  const auto index = answer.get<std::size_t>();
  if (index >= holder->size()) co_return std::nullopt;
  co_return (*holder)[index];
}

}  // namespace orvane::map
