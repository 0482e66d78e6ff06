#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/markers/marker_bulk_edit_state.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvane::user_data {

class BulkTagsEditor;
class LabelledTextField;
class MarkerIconRow;
class TriStateRow;

// The form that edits name, icon, dimensions, the above-sea-level flag, the
// three visibility flags, notes and tags of several markers at once, in four
// FormSectionCards (identity, dimensions, visibility, notes). A field whose
// values differ starts empty with the "multiple values" hint; a flag is a
// TriStateRow whose first segment keeps the markers' values; only the fields
// the user touches are written back, to every marker. Save is enabled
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

  QLineEdit* nameField() const;
  QPlainTextEdit* notesField() const;
  QLineEdit* heightField() const;
  QLineEdit* baseHeightField() const;
  QLineEdit* widthField() const;
  MarkerIconRow* iconRow() const { return iconRow_; }
  TriStateRow* aboveSeaLevelRow() const { return aboveSeaLevel_; }
  TriStateRow* showNameOnMapRow() const { return showNameOnMap_; }
  TriStateRow* showMarkerInViewfinderRow() const { return showMarkerInVf_; }
  TriStateRow* showNameInViewfinderRow() const { return showNameInVf_; }
  BulkTagsEditor* tagsEditor() const { return tags_; }
  QPushButton* saveButton() const { return save_; }

  // Takes the picked icon (none: unchanged).
  void pickIcon(std::optional<int> iconId);
  // Saves the edits into every marker (nothing while saving or when nothing is edited).
  QCoro::Task<> saveBulkMarkerEdits();

 private:
  LabelledTextField* textField(QWidget* parent, const QString& label, BulkTextField& field, int lines);
  LabelledTextField* numberField(QWidget* parent, const QString& label, BulkNumberField& field);
  void refresh();

  std::vector<BulkEditMarker> markers_;
  bool usUnits_ = false;
  MarkerBulkEditState state_;
  LabelledTextField* name_ = nullptr;
  LabelledTextField* notes_ = nullptr;
  LabelledTextField* height_ = nullptr;
  LabelledTextField* baseHeight_ = nullptr;
  LabelledTextField* width_ = nullptr;
  MarkerIconRow* iconRow_ = nullptr;
  TriStateRow* aboveSeaLevel_ = nullptr;
  TriStateRow* showNameOnMap_ = nullptr;
  TriStateRow* showMarkerInVf_ = nullptr;
  TriStateRow* showNameInVf_ = nullptr;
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

// The icon picker sheet: a MarkerIconCategorySection per icon category with
// the current icon selected; completes with the picked id, none when dismissed.
QCoro::Task<std::optional<int>> pickMarkerIcon(const QWidget* context, std::optional<int> current);

}  // namespace orvane::user_data
