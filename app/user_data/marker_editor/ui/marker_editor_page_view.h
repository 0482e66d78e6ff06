#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/core/listener_handle.h"
#include "user_data/marker_editor/marker_editor_state.h"
#include "user_data/marker_editor/marker_placement_preview.h"
#include "user_data/marker_editor/ui/tag_editor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::user_data {

// The focus-dimensions opening scrolls the section to 4 % below the
// viewport's top over 280 ms.
inline constexpr double kFocusAlignment = 0.04;
inline constexpr std::chrono::milliseconds kFocusScrollDuration{280};

class EditorActionButton;
class MarkerDimensionsSection;
class MarkerEditorHeaderBar;
class MarkerEditorSection;
class MarkerModelAttachment;
class MarkerNotesSection;
class MarkerOptionsSection;
class MarkerPhotosSection;
class MarkerPositionSection;
class MarkerRatingsSection;
class MarkerTagsSection;
class ModelSourceFlow;

// What the page's store operations are, unless the page's configuration
// replaces them: saving and deleting the user's marker, loading the known
// tags, publishing. An empty one answers "not available" where it is used.
struct MarkerEditorStore {
  std::function<QCoro::Task<>(MarkerRecord& record)> save;
  std::function<QCoro::Task<>(std::string sid)> remove;
  KnownTagsLoader knownTags;
  // Publishes a saved marker; answers the new Marker object's id, its Model
  // object's id (or none) and whether it is active.
  std::function<QCoro::Task<nlohmann::json>(MarkerRecord record)> publish;
  // The publish checklist of a marker (title and hint per finding).
  std::function<std::vector<std::pair<QString, QString>>(const MarkerRecord& record, const QWidget* context)>
      publishChecklist;
  // Marks a shared marker for deletion.
  std::function<QCoro::Task<>(MarkerRecord record)> deactivate;
};
MarkerEditorStore& markerEditorStore();
// The store operations of the user's own markers and the cloud backend.
MarkerEditorStore defaultMarkerEditorStore();

// The marker editor page (route "MarkerEditorPage"): its header (back, the
// title and the name as subtitle, delete, publish, save and the extra action)
// over a scrolling column of the section cards. It edits the record of its
// configuration in place; leaving without a save or a discard puts the
// record back as it was. The page's route completes with the saved record
// ({"name", "sid", "added", "record"}) or null.
class MarkerEditorPageView : public QWidget {
 public:
  explicit MarkerEditorPageView(MarkerEditorPage page, QWidget* parent = nullptr);
  ~MarkerEditorPageView() override;

  MarkerEditorState& state() { return *state_; }

  // The operations of the header.
  QCoro::Task<> leaveMarkerEditor();
  QCoro::Task<> saveMarkerEdits();
  QCoro::Task<> deleteEditedMarker();
  QCoro::Task<> publishMarker();
  QCoro::Task<> runEditorExtraAction();
  // The model card's tap: the model source flow.
  QCoro::Task<> openModelSource();
  ModelSourceFlow& modelSourceFlow() { return *modelFlow_; }

  // The section cards in page order.
  const std::vector<QWidget*>& sections() const { return sections_; }
  QWidget* section(std::string_view id) const;
  MarkerDimensionsSection* dimensionsSection() const { return dimensionsBody_; }
  MarkerEditorHeaderBar* header() const { return header_; }
  QLabel* titleLabel() const;
  QLabel* subtitleLabel() const;
  QLineEdit* nameEdit() const { return nameEdit_; }
  QToolButton* backButton() const;
  EditorActionButton* saveButton() const;
  EditorActionButton* deleteButton() const;
  EditorActionButton* publishButton() const;
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildHeader();
  void buildBody();
  void rebuild();
  void watchRouteCompletion();
  void finishWith(nlohmann::json result);
  QCoro::Task<> openPage();
  // Brings the dimensions section into view (the focus-dimensions opening).
  void scrollToDimensions();
  QCoro::Task<bool> storeRecord(MarkerRecord& stored);
  QString message(std::string_view key) const;

  std::unique_ptr<MarkerEditorState> state_;
  platform::ListenerHandle stateListener_;
  platform::ListenerHandle nameListener_;
  platform::ListenerHandle routeListener_;
  MarkerEditorHeaderBar* header_ = nullptr;
  QToolButton* extra_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<QWidget*> sections_;
  MarkerPositionSection* position_ = nullptr;
  MarkerOptionsSection* options_ = nullptr;
  MarkerTagsSection* tags_ = nullptr;
  MarkerPhotosSection* photos_ = nullptr;
  MarkerRatingsSection* ratings_ = nullptr;
  MarkerNotesSection* notes_ = nullptr;
  QWidget* dimensions_ = nullptr;
  MarkerDimensionsSection* dimensionsBody_ = nullptr;
  std::unique_ptr<MarkerModelAttachment> model_;
  std::unique_ptr<ModelSourceFlow> modelFlow_;
  // The placement an existing marker had when the page opened, and its sid.
  std::optional<MarkerPlacementSnapshot> initialPlacement_;
  std::optional<std::string> previewSid_;
  bool opened_ = false;
  std::unique_ptr<platform::ui::Animation> scrollMotion_;
  platform::ListenerHandle scrollMotionListener_;
};

}  // namespace orvane::user_data
