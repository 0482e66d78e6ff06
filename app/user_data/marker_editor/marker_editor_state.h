#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/state/coalesced_notifier.h"
#include "platform/ui/text_controller.h"
#include "user_data/marker_editor/position_origin.h"
#include "user_data/markers/core/marker_edit_baseline.h"
#include "user_data/markers/core/marker_record.h"

namespace orvane::user_data {

// The marker editor page's configuration, given by its opener. The record is
// shared with the opener: every section edits that same object.
struct MarkerEditorPage {
  std::shared_ptr<MarkerRecord> record;
  bool isNew = false;
  // Open scrolled to the dimensions section with its model tools shown.
  bool focusModelSection = false;
  // Show only the dimensions section.
  bool placementOnly = false;
  std::optional<PositionOrigin> positionOrigin;
  // Start publishing once as soon as the page has opened.
  bool publishOnOpen = false;
  std::function<void()> onDeleted;
  // Replaces the default store operation; gets the stored form of the record.
  std::function<QCoro::Task<>(MarkerRecord)> onSave;
  // Replaces the default local delete.
  std::function<QCoro::Task<>(MarkerRecord)> onDelete;
  // Present for a marker that also lives on the cloud backend.
  std::optional<nlohmann::json> serverMarker;
  // When present the header offers one more action; gets the stored form.
  std::function<QCoro::Task<>(MarkerRecord)> onExtraAction;
};

// The width, depth and height (metres) of the attached model's mesh.
struct MarkerModelExtents {
  double width = 0;
  double depth = 0;
  double height = 0;
};

// The state of the marker editor page: the working record (the opener's own
// object, edited in place), the baseline taken when the page opened, the
// seven text fields whose contents are not yet in the record, and the flags
// of the page's asynchronous operations. Every change that the sections make
// goes through changed(), which rebuilds the page. UI thread only.
class MarkerEditorState : public common::CoalescedNotifier {
 public:
  // Takes the record of `page` (never none) and fills the text fields from it.
  explicit MarkerEditorState(MarkerEditorPage page);
  ~MarkerEditorState() override;

  const MarkerEditorPage& page() const { return page_; }
  MarkerRecord& record() { return *page_.record; }
  const MarkerRecord& record() const { return *page_.record; }
  const MarkerEditBaseline& baseline() const { return baseline_; }

  // The seven fields: name, notes, height, width, model height, model width
  // and rotation.
  platform::ui::TextController& nameField() { return *nameField_; }
  platform::ui::TextController& notesField() { return *notesField_; }
  platform::ui::TextController& heightField() { return *heightField_; }
  platform::ui::TextController& widthField() { return *widthField_; }
  platform::ui::TextController& modelHeightField() { return *modelHeightField_; }
  platform::ui::TextController& modelWidthField() { return *modelWidthField_; }
  platform::ui::TextController& rotationField() { return *rotationField_; }
  std::shared_ptr<platform::ui::TextController> sharedNameField() const { return nameField_; }
  std::shared_ptr<platform::ui::TextController> sharedNotesField() const { return notesField_; }
  std::shared_ptr<platform::ui::TextController> sharedRotationField() const { return rotationField_; }

  // The extents of the attached model's mesh, none without a mesh; the model
  // attachment sets them when it reads the record's model.
  const std::optional<MarkerModelExtents>& modelExtents() const { return modelExtents_; }
  void setModelExtents(std::optional<MarkerModelExtents> extents);
  // Reads the record's model into extents again (set by the model attachment;
  // without it the model's size is the record's own width and height).
  std::function<std::optional<MarkerModelExtents>(const MarkerRecord&)> readModelExtents;
  // Tells the viewfinder of the changed placement (set by the placement preview).
  std::function<void()> onPlacementChanged;

  // The model's width and height: the mesh's x and z extent, else the
  // record's width and height.
  std::optional<double> modelWidth() const;
  std::optional<double> modelHeight() const;

  bool autoViewfinderVisibility = true;
  bool uploading = false;
  bool leaveAllowed = false;
  bool askingToLeave = false;
  bool routeWatched = false;
  bool autoPublishStarted = false;
  bool busy = false;
  bool importing = false;
  std::string draftKey;

  // The title of the page's header and its subtitle (the trimmed name, none
  // when empty); texts by message key through `message`.
  QString title(const std::function<QString(std::string_view key)>& message) const;
  std::optional<QString> subtitle() const;
  // Whether the header offers delete: an existing marker in the full editor.
  bool offersDelete() const { return !page_.isNew && !page_.placementOnly; }

  // The opening steps that need no page: the automatic viewfinder
  // visibility, the baseline, the draft key.
  void open();
  // Takes the baseline again (after the base-height step of a new marker).
  void recaptureBaseline();

  // title and description from the trimmed name and notes fields.
  void applyTextFields();
  bool hasUnsavedChanges() const;
  // Puts the baseline back into the record and refreshes the fields.
  void revertEdits();
  // Writes the baseline back into the record when leaving is not allowed (a
  // page that goes without a save or a discard).
  void restoreUnlessLeaveAllowed();

  void setModelRotation(double degrees);
  void syncRotationField();
  void syncDimensionFields();
  void syncLengthField(platform::ui::TextController& field, std::optional<double> metres);
  // Whether the length fields show feet (US customary units).
  bool usesFeet() const;
  void setUsesFeetForTesting(std::optional<bool> feet) { feetOverride_ = feet; }

  void applyAutoViewfinderVisibility();
  void setViewfinderVisibility(bool visible);

  // The sections' change notices.
  void onSectionChanged();
  void onIconChanged();
  void onDimensionsChanged();
  void onPositionChanged(const common::GeoPoint& point);
  void refreshPlacementPreview();

  // A change of state: the page rebuilds.
  void changed() { notifyChanged(); }

 private:
  MarkerEditorPage page_;
  MarkerEditBaseline baseline_;
  std::shared_ptr<platform::ui::TextController> nameField_;
  std::shared_ptr<platform::ui::TextController> notesField_;
  std::shared_ptr<platform::ui::TextController> heightField_;
  std::shared_ptr<platform::ui::TextController> widthField_;
  std::shared_ptr<platform::ui::TextController> modelHeightField_;
  std::shared_ptr<platform::ui::TextController> modelWidthField_;
  std::shared_ptr<platform::ui::TextController> rotationField_;
  std::optional<MarkerModelExtents> modelExtents_;
  std::optional<bool> feetOverride_;
};

}  // namespace orvane::user_data
