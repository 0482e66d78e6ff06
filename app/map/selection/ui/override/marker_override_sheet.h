#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "map/selection/override/marker_override_sheet_state.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class AnimatedHeightBox;
}

namespace orvane::map {

class OverrideValueRow;
class SheetActionBar;

// The popup in which the user keeps a local override of a published marker:
// tab chips (Visible, Position, Elevation, Submit), the current tab's body and
// the Clear / Save override buttons. The view follows the editing state; the
// flows run on the state.
class MarkerOverrideSheet : public QWidget {
 public:
  explicit MarkerOverrideSheet(std::shared_ptr<MarkerOverrideSheetState> state, QWidget* parent = nullptr);
  ~MarkerOverrideSheet() override;

  MarkerOverrideSheetState& state() const { return *state_; }
  SheetActionBar* tabBar() const { return tabBar_; }
  QWidget* body() const { return body_; }
  // The clip that moves between the tabs' heights.
  common::AnimatedHeightBox* bodyBox() const { return bodyBox_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* clearButton() const { return clear_; }

 private:
  void refresh();
  void rebuildBody();
  void syncBody();
  QWidget* hideTabBody();
  QWidget* positionTabBody();
  QWidget* elevationTabBody();
  QWidget* submitTabBody();
  void rebuildAttachments();
  MarkerOverrideSheetPresenter presenter();

  std::shared_ptr<MarkerOverrideSheetState> state_;
  platform::ListenerHandle listener_;
  SheetActionBar* tabBar_ = nullptr;
  common::AnimatedHeightBox* bodyBox_ = nullptr;
  QWidget* body_ = nullptr;
  std::optional<MarkerOverrideTab> shownTab_;
  QPushButton* clear_ = nullptr;
  QPushButton* save_ = nullptr;
  // The views of the current body that follow the state.
  QPointer<QWidget> hiddenRow_;
  QPointer<OverrideValueRow> latitude_, longitude_, width_, height_, rotation_;
  QPointer<QPushButton> linkToggle_, groundMode_, seaMode_, attachPhoto_, attachPlan_, submit_;
  QPointer<QLabel> distanceNote_, elevationLabel_, requirementNote_;
  QPointer<QLineEdit> elevationField_;
  QPointer<QPlainTextEdit> notesField_;
  QPointer<QWidget> attachmentsHolder_;
  QPointer<QWidget> attachments_;
  std::vector<std::string> shownPhotos_;
  std::optional<std::string> shownPlan_;
};

// Opens the override sheet of a published marker in the overlay popup: the
// marker through the cached fetch, its stored override, then the sheet.
// Answers true when the sheet closed after a save, clear or submission.
QCoro::Task<bool> openMarkerOverrideSheet(const QWidget* context, std::string markerId,
                                          std::function<void(std::optional<user_data::MarkerOverride>)>
                                              onOverrideChanged = {});

}  // namespace orvane::map
