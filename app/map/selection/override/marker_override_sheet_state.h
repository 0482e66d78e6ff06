#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/markers/marker_correction.h"
#include "common/markers/online_marker.h"
#include "common/state/coalesced_notifier.h"
#include "map/selection/override/core/marker_override_fields.h"
#include "user_data/offline_markers/core/marker_override.h"

namespace orvane::map {

// An image the user picked, already scaled by the picker.
struct PickedImage {
  std::string baseName;  // the picked file's name without its folder
  std::string bytes;
};

// The plan open in the planner.
struct OpenPlanDocument {
  std::optional<std::string> title;
  std::string json;
};

// A file attached to the correction.
struct CorrectionAttachment {
  std::string fileName;
  std::string bytes;
  std::string mimeType;
  bool operator==(const CorrectionAttachment&) const = default;
};

// What the sheet's flows call outside the sheet. `defaultMarkerOverrideServices`
// fills every member; tests put their own in place.
struct MarkerOverrideServices {
  std::function<QCoro::Task<>(std::string markerId, user_data::MarkerOverride override)> storeOverride{};
  std::function<QCoro::Task<>(std::string markerId)> removeOverride{};
  // Sends the correction; answers the backend object id.
  std::function<QCoro::Task<std::string>(common::MarkerCorrectionRequest request)> submitCorrection{};
  // Lets the user pick up to `limit` images, each scaled to fit 4800 x 4800
  // pixels at quality 85; empty when nothing was picked. Empty member: no picker.
  std::function<QCoro::Task<std::vector<PickedImage>>(int limit)> pickImages{};
  std::function<QCoro::Task<std::optional<OpenPlanDocument>>()> currentOpenPlan{};
  // Opens a plan document's text in the planner.
  std::function<QCoro::Task<>(std::string text)> openPlanDocumentText{};
  std::function<std::filesystem::path()> picturesDirectory{};
  std::function<std::int64_t()> nowMicroseconds{};
};

// The services of the running application: the local override store, the
// backend's correction class, the marker pictures folder and the plan store.
MarkerOverrideServices defaultMarkerOverrideServices();

// What the sheet's view does for the flows. Texts are message keys with their
// arguments; the view looks them up.
struct MarkerOverrideSheetPresenter {
  std::function<bool()> isShown{};
  std::function<void(bool result)> close{};
  std::function<void(std::string key, common::MessageArguments arguments)> showSnack{};
  // Asks whether a position `metres` from the published one should be saved.
  std::function<QCoro::Task<bool>(double metres)> confirmFarOverride{};
  std::function<QCoro::Task<>(std::string titleKey, std::string bodyKey, common::MessageArguments arguments)>
      showInfo{};
  std::function<QCoro::Task<bool>(std::string fileName)> confirmOpenAttachedPlan{};
};

// The size limit of a correction photo after scaling.
inline constexpr std::size_t kCorrectionPhotoByteLimit = 2'097'152;
inline constexpr int kCorrectionPhotoPickLimit = 10;

// The picked images copied into the pictures folder under their stored names,
// skipping those above the size limit. Fails with "Selected photos are still
// larger than 2 MB after scaling." when images were picked and all were
// skipped; an empty pick gives no names.
QCoro::Task<std::vector<std::string>> pickCorrectionPhotos(const MarkerOverrideServices& services,
                                                           int limit = kCorrectionPhotoPickLimit);

// The message key of an unmet submission requirement ("hmsel_needs_plan").
const char* submitRequirementKey(SubmitRequirement requirement);

// The published values of a fetched marker (none without one).
PublishedModelValues publishedModelValues(const std::optional<common::OnlineMarker>& marker);

// The editing state of the marker override sheet, from opening to closing,
// and its Save, Clear, Submit and attachment flows. Every flow checks after
// each wait that the sheet is still shown. Held by a shared pointer so that a
// flow in progress keeps it alive. UI loop only.
class MarkerOverrideSheetState : public std::enable_shared_from_this<MarkerOverrideSheetState> {
 public:
  struct Inputs {
    std::string markerId;
    std::optional<common::OnlineMarker> published;
    std::optional<user_data::MarkerOverride> savedOverride;
    std::function<void(std::optional<user_data::MarkerOverride>)> onOverrideChanged{};
    bool imperial = false;
  };

  static std::shared_ptr<MarkerOverrideSheetState> create(Inputs inputs, MarkerOverrideServices services);

  void setPresenter(MarkerOverrideSheetPresenter presenter) { presenter_ = std::move(presenter); }
  // Told after every change of what the sheet shows.
  common::CoalescedNotifier& changes() { return changes_; }

  const std::string& markerId() const { return inputs_.markerId; }
  const std::optional<common::OnlineMarker>& published() const { return inputs_.published; }
  const PublishedModelValues& publishedValues() const { return published_; }
  bool imperial() const { return inputs_.imperial; }
  const MarkerOverrideFields& fields() const { return fields_; }
  const std::string& notes() const { return notes_; }
  const std::optional<CorrectionAttachment>& planAttachment() const { return plan_; }
  MarkerOverrideTab tab() const { return tab_; }
  bool busy() const { return busy_; }
  bool pickingPhotos() const { return pickingPhotos_; }
  bool attachingPlan() const { return attachingPlan_; }
  bool dimensionsLinked() const { return linked_; }
  bool saved() const { return saved_; }
  // Whether the sheet opened with a stored override that does anything (Clear is offered).
  bool openedWithMeaningfulOverride() const { return openedMeaningful_; }
  const user_data::MarkerOverride& baseline() const { return baseline_; }

  // The override the fields describe and the change tests.
  user_data::MarkerOverride editedOverride() const;
  bool overrideHasChanges() const { return editedOverride() != baseline_; }
  bool positionTabChanged() const;
  bool elevationTabChanged() const;
  bool hasGeometryCorrection() const;
  common::GeoPoint typedPosition() const;
  std::optional<double> distanceFromPublished() const;
  double currentRotation() const;
  std::pair<double, double> currentScaleRatios() const;
  // The first unmet condition of a submission, none when it can be sent.
  std::optional<SubmitRequirement> missingSubmitRequirement() const;

  // Edits. Each refreshes the sheet.
  void selectTab(MarkerOverrideTab tab);
  void setHidden(bool hidden);
  void setFromSeaLevel(bool fromSeaLevel);
  void setLatitude(double degrees);
  void setLongitude(double degrees);
  void resetLatitude();
  void resetLongitude();
  void setLength(OverrideLengthField field, double displayValue);
  void resetLength(OverrideLengthField field);
  void toggleDimensionsLinked();
  void setRotation(double degrees);
  void resetRotation();
  void setElevationText(std::string text);
  void resetElevation();
  void setNotes(std::string text);
  void removeCorrectionPhoto(const std::string& name);
  void removePlanAttachment();

  // The flows.
  QCoro::Task<> save();
  QCoro::Task<> clear();
  QCoro::Task<> submit();
  QCoro::Task<> attachPhotos();
  QCoro::Task<> attachPlan();
  QCoro::Task<> openAttachedPlan();

 private:
  MarkerOverrideSheetState(Inputs inputs, MarkerOverrideServices services);
  bool shown() const { return !presenter_.isShown || presenter_.isShown(); }
  void refresh() { changes_.notifyChanged(); }
  void snack(std::string key, common::MessageArguments arguments = {}) const;
  common::MarkerCorrectionRequest correctionRequest() const;

  Inputs inputs_;
  MarkerOverrideServices services_;
  MarkerOverrideSheetPresenter presenter_{};
  common::CoalescedNotifier changes_;
  PublishedModelValues published_;
  MarkerOverrideFields fields_;
  BaseModelSize baseSize_;
  std::string notes_;
  std::optional<CorrectionAttachment> plan_;
  user_data::MarkerOverride baseline_;
  MarkerOverrideTab tab_ = MarkerOverrideTab::position;
  bool openedMeaningful_ = false;
  bool busy_ = false;
  bool pickingPhotos_ = false;
  bool attachingPlan_ = false;
  bool linked_ = false;
  std::optional<double> lockedAspect_;
  bool saved_ = false;
};

}  // namespace orvane::map
