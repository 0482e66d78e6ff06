/*
 * Holds the marker being edited together with a baseline to compare with and to go back to. Name
 * and notes live in their text fields until applyTextFields copies them, while the setters here
 * write to the record directly. The constructor fills the fields, and open() then settles the
 * viewfinder visibility and takes the baseline again. Changes end in changed() to rebuild the
 * page, and those that affect placement also call the placement hook.
 */
#include "user_data/marker_editor/marker_editor_state.h"

#include <stdexcept>

#include "common/format/length_formatters.h"
#include "user_data/marker_editor/core/marker_draft_key.h"
#include "user_data/marker_editor/core/marker_field_texts.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {

namespace {

QString trimmedField(const platform::ui::TextController& field) { return field.text().trimmed(); }

// Sets a field's text and puts the cursor at its end.
void putText(platform::ui::TextController& field, const QString& text) {
  field.setValue({text, static_cast<int>(text.size()), static_cast<int>(text.size())});
}

}  // namespace

MarkerEditorState::MarkerEditorState(MarkerEditorPage page) : page_(std::move(page)) {
  // record() dereferences the pointer without a check, so a missing record has to be stopped here.
  if (!page_.record) throw std::invalid_argument("the marker editor needs a marker");
  const MarkerRecord& marker = *page_.record;
  // Taken here already, so that hasUnsavedChanges and revertEdits have something valid to work
  // with before open() runs.
  captureBaseline(baseline_, marker);
  nameField_ = std::make_shared<platform::ui::TextController>(QString::fromStdString(marker.title));
  notesField_ = std::make_shared<platform::ui::TextController>(QString::fromStdString(marker.description));
  const bool feet = usesFeet();
  heightField_ = std::make_shared<platform::ui::TextController>(
      QString::fromStdString(formatLengthInput(marker.height, feet)));
  widthField_ =
      std::make_shared<platform::ui::TextController>(QString::fromStdString(formatLengthInput(marker.width, feet)));
  modelHeightField_ = std::make_shared<platform::ui::TextController>();
  modelWidthField_ = std::make_shared<platform::ui::TextController>();
  rotationField_ =
      std::make_shared<platform::ui::TextController>(QString::fromStdString(formatRotation(marker.modelRotate)));
  // No mesh extents are known yet, so the model fields start with the record's own height and
  // width.
  putText(*modelHeightField_, QString::fromStdString(formatLengthInput(modelHeight(), feet)));
  putText(*modelWidthField_, QString::fromStdString(formatLengthInput(modelWidth(), feet)));
}

MarkerEditorState::~MarkerEditorState() = default;

void MarkerEditorState::setModelExtents(std::optional<MarkerModelExtents> extents) {
  // The text of the model fields isn't touched; syncDimensionFields has to run for them to show
  // the new size.
  modelExtents_ = extents;
  changed();
}

std::optional<double> MarkerEditorState::modelWidth() const {
  if (modelExtents_) return modelExtents_->width;
  return record().width;
}

std::optional<double> MarkerEditorState::modelHeight() const {
  if (modelExtents_) return modelExtents_->height;
  return record().height;
}

QString MarkerEditorState::title(const std::function<QString(std::string_view key)>& message) const {
  if (page_.placementOnly) {
    const int icon = record().icon;
    // Icons 200, 201 and 216 to 220 get the camera title; 215 or 221, for example, gets the model
    // one.
    const bool cameraPlace = icon == 200 || icon == 201 || (icon >= 216 && icon <= 220);
    return message(cameraPlace ? "me_card_camera_position" : "pe_title_edit_model");
  }
  return message(page_.isNew ? "me_title_add" : "me_title_edit");
}

std::optional<QString> MarkerEditorState::subtitle() const {
  // Read from the field, not the record, so the subtitle follows the name before it is applied.
  const QString name = trimmedField(*nameField_);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

void MarkerEditorState::open() {
  // Visibility is settled before the baseline is taken; the other way round, the automatic value
  // could count as an unsaved change.
  autoViewfinderVisibility = !record().viewfinderVisibilityManuallySet;
  applyAutoViewfinderVisibility();
  captureBaseline(baseline_, record());
  const MarkerRecord& marker = record();
  // Built from the position at opening; moving the marker later through onPositionChanged doesn't
  // renew it.
  draftKey = markerDraftKey(marker.sid, marker.position.latitude, marker.position.longitude,
                            markerPlacePurposeCode(effectivePlacePurpose(marker)));
}

void MarkerEditorState::recaptureBaseline() { captureBaseline(baseline_, record()); }

void MarkerEditorState::applyTextFields() {
  record().title = trimmedField(*nameField_).toStdString();
  record().description = trimmedField(*notesField_).toStdString();
}

bool MarkerEditorState::hasUnsavedChanges() const {
  // Both texts are compared in the trimmed form that applyTextFields would store, so blanks typed
  // at either end don't count as a change.
  return !baselineMatches(baseline_, record(), trimmedField(*nameField_).toStdString(),
                          trimmedField(*notesField_).toStdString());
}

void MarkerEditorState::revertEdits() {
  // The record comes first, since the fields and the extents below are filled from it.
  restoreBaseline(baseline_, record());
  putText(*nameField_, QString::fromStdString(record().title));
  putText(*notesField_, QString::fromStdString(record().description));
  // The extents must be read before syncDimensionFields, which takes the model's size from them;
  // otherwise the fields would show the size of the discarded model.
  if (readModelExtents) modelExtents_ = readModelExtents(record());
  syncDimensionFields();
  syncRotationField();
  refreshPlacementPreview();
  changed();
}

void MarkerEditorState::restoreUnlessLeaveAllowed() {
  // Only the record is put back, not the fields. The opener shares this object and would otherwise
  // keep the abandoned edits.
  if (!leaveAllowed) restoreBaseline(baseline_, record());
}

void MarkerEditorState::setModelRotation(double degrees) {
  record().modelRotate = normalizedModelRotation(degrees);
  changed();
  syncRotationField();
  refreshPlacementPreview();
}

void MarkerEditorState::syncRotationField() {
  const QString text = QString::fromStdString(formatRotation(record().modelRotate));
  // putText moves the cursor to the end, so a field that already shows the right text is left
  // alone.
  if (rotationField_->text() != text) putText(*rotationField_, text);
}

void MarkerEditorState::syncDimensionFields() {
  syncLengthField(*heightField_, record().height);
  syncLengthField(*widthField_, record().width);
  syncLengthField(*modelHeightField_, modelHeight());
  syncLengthField(*modelWidthField_, modelWidth());
}

void MarkerEditorState::syncLengthField(platform::ui::TextController& field, std::optional<double> metres) {
  const std::optional<std::string> text = syncedLengthFieldText(field.text().toStdString(), metres, usesFeet());
  // Without a new text the field gets its own text back, which still moves the cursor to its end.
  const QString shown = text ? QString::fromStdString(*text) : field.text();
  putText(field, shown);
}

bool MarkerEditorState::usesFeet() const {
  if (feetOverride_) return *feetOverride_;
  return common::usesImperialUnits();
}

void MarkerEditorState::applyAutoViewfinderVisibility() {
  // Once the user has chosen, the flag is off and this does nothing, so callers needn't check.
  if (autoViewfinderVisibility) record().showInViewfinder = defaultShowInViewfinder(record());
}

void MarkerEditorState::setViewfinderVisibility(bool visible) {
  // The flag stops later icon and size changes from overriding the choice; the mark in the record
  // makes open() respect it the next time too.
  autoViewfinderVisibility = false;
  record().viewfinderVisibilityManuallySet = true;
  record().showInViewfinder = visible;
  changed();
}

void MarkerEditorState::onSectionChanged() { changed(); }

void MarkerEditorState::onIconChanged() {
  applyAutoViewfinderVisibility();
  changed();
}

void MarkerEditorState::onDimensionsChanged() {
  // Size can affect the default visibility, so it is worked out before the page rebuilds and the
  // preview is told.
  applyAutoViewfinderVisibility();
  changed();
  refreshPlacementPreview();
}

void MarkerEditorState::onPositionChanged(const common::GeoPoint&) {
  // The point passed in isn't used, and the visibility isn't worked out again as it is for icon
  // and size changes.
  changed();
  refreshPlacementPreview();
}

void MarkerEditorState::refreshPlacementPreview() {
  // The hook is optional; without a placement preview attached nothing happens.
  if (onPlacementChanged) onPlacementChanged();
}

}  // namespace orvane::user_data
