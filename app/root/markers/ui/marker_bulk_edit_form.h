#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "root/markers/marker_bulk_edit_state.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::common::inline widgets {
class CompactSwitch;
}  // namespace orvane::common::widgets

namespace orvane::root {

class BulkTagsEditor;

// The form that edits name, icon, dimensions, the above-sea-level flag, the
// three visibility flags, notes and tags of several markers at once. A field
// whose values differ starts empty with the "multiple values" hint; only the
// fields the user touches are written back, to every marker. Save is enabled
// while not saving and something is edited; it saves the markers one after
// the other and closes the page with true, or, on a failure, shows it and
// lets the user try again (markers saved before stay saved).
class MarkerBulkEditForm : public QWidget {
  Q_OBJECT

 public:
  // `markers`: at least one. The texts come from the messages above `messagesFrom`.
  MarkerBulkEditForm(std::vector<BulkEditMarker> markers, const QObject* messagesFrom, QWidget* parent = nullptr);

  const MarkerBulkEditState& state() const { return state_; }
  const std::vector<BulkEditMarker>& markers() const { return markers_; }
  bool usUnits() const { return usUnits_; }

  QLineEdit* nameField() const { return name_; }
  QPlainTextEdit* notesField() const { return notes_; }
  QLineEdit* heightField() const { return height_; }
  QLineEdit* baseHeightField() const { return baseHeight_; }
  QLineEdit* widthField() const { return width_; }
  QAbstractButton* iconTile() const { return iconTile_; }
  common::CompactSwitch* aboveSeaLevelSwitch() const { return aboveSeaLevel_; }
  common::CompactSwitch* showNameOnMapSwitch() const { return showNameOnMap_; }
  common::CompactSwitch* showMarkerInViewfinderSwitch() const { return showMarkerInVf_; }
  common::CompactSwitch* showNameInViewfinderSwitch() const { return showNameInVf_; }
  BulkTagsEditor* tagsEditor() const { return tags_; }
  QPushButton* saveButton() const { return save_; }

  // Takes the picked icon (none: unchanged).
  void pickIcon(std::optional<int> iconId);
  // Saves the edits into every marker (nothing while saving or when nothing is edited).
  QCoro::Task<> saveBulkMarkerEdits();

 private:
  QLineEdit* numberField(BulkNumberField& field);
  QWidget* switchRow(const QString& label, const char* icon, BulkChoice<bool>& choice, common::CompactSwitch*& view);
  void refresh();

  std::vector<BulkEditMarker> markers_;
  bool usUnits_ = false;
  MarkerBulkEditState state_;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLineEdit* baseHeight_ = nullptr;
  QLineEdit* width_ = nullptr;
  QAbstractButton* iconTile_ = nullptr;
  QLabel* iconImage_ = nullptr;
  QLabel* iconText_ = nullptr;
  common::CompactSwitch* aboveSeaLevel_ = nullptr;
  common::CompactSwitch* showNameOnMap_ = nullptr;
  common::CompactSwitch* showMarkerInVf_ = nullptr;
  common::CompactSwitch* showNameInVf_ = nullptr;
  BulkTagsEditor* tags_ = nullptr;
  QPushButton* save_ = nullptr;
  QString multipleValues_;
};

// The tags editor: the common tags as removable chips and a field that adds
// a tag on Return. Shows `hint` while the tags are mixed and not edited.
class BulkTagsEditor : public QWidget {
 public:
  BulkTagsEditor(std::vector<std::string>& tags, std::function<void()> onChanged, QString hint, QString addLabel,
                 QWidget* parent = nullptr);
  QLineEdit* input() const { return input_; }
  // Adds the tag (trimmed, not empty, not present yet).
  void addTag(const QString& tag);
  void removeTag(const std::string& tag);
  void setHintShown(bool shown);

 private:
  void rebuildChips();

  std::vector<std::string>& tags_;
  std::function<void()> onChanged_;
  QWidget* chips_ = nullptr;
  QLineEdit* input_ = nullptr;
  QString hint_;
};

// The marker icon of an id at a size: the marker editor's icon when it is
// there, else a pin with the id.
QPixmap bulkMarkerIconPixmap(int iconId, int size, QColor ink, double devicePixelRatio);

// The icon picker sheet: one row per icon category with the current icon
// marked; completes with the picked id, none when dismissed.
QCoro::Task<std::optional<int>> pickMarkerIcon(const QWidget* context, std::optional<int> current);

}  // namespace orvane::root
