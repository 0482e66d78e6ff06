#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "common/geo/geo_point.h"
#include "user_data/marker_editor/position_origin.h"
#include "user_data/markers/core/marker_record.h"
#include "user_data/marker_editor/ui/marker_editor_section.h"

class QLabel;

namespace orvane::user_data {

// Keeps only the characters a typed coordinate may hold
// ("[-+0-9.,:; °'\"′″’”NSEWnsew]"); anything else is dropped.
QString filterCoordinateText(const QString& text);

// What the keyboard action of a coordinate field does: move on to the next
// field, or close the keyboard (done).
enum class CoordinateFieldAction { next, done };

// One coordinate input of the position section (CoordinateEntryField): every
// edit, typed or pasted, keeps only the coordinate characters and then calls
// `onChanged`; while it holds text a clear button (tooltip "Clear") empties it
// and calls `onChanged`. Return runs the keyboard action.
class CoordinateField : public QLineEdit {
 public:
  CoordinateField(const QString& label, CoordinateFieldAction action, std::function<void()> onChanged,
                  QWidget* parent = nullptr);
  CoordinateFieldAction action() const { return action_; }
  // The next field of the action "next".
  void setNextField(QWidget* next) { next_ = next; }

 private:
  CoordinateFieldAction action_;
  QWidget* next_ = nullptr;
};

// The position card: where a new marker's position came from, the latitude
// and longitude fields and, while they hold no point, "Enter valid
// coordinates.". Applying the fields moves the marker; a position set
// elsewhere (a map drag) reaches the fields on the next refresh.
class MarkerPositionSection : public MarkerEditorSection {
 public:
  MarkerPositionSection(MarkerRecord& marker, std::function<void(const common::GeoPoint&)> onPositionChanged,
                        std::optional<PositionOrigin> origin, QWidget* parent = nullptr);

  // Reads both fields into the marker's position.
  void apply();
  // Takes a position changed elsewhere into the fields; updates the summary.
  void refresh();
  bool isInvalid() const { return invalid_; }
  CoordinateField* latitudeField() const { return latitude_; }
  CoordinateField* longitudeField() const { return longitude_; }
  QLabel* errorLine() const { return error_; }

 private:
  void setInvalid(bool invalid);

  MarkerRecord& marker_;
  std::function<void(const common::GeoPoint&)> onPositionChanged_;
  common::GeoPoint lastPosition_;
  bool invalid_ = false;
  CoordinateField* latitude_ = nullptr;
  CoordinateField* longitude_ = nullptr;
  QLabel* error_ = nullptr;
};

}  // namespace orvane::user_data
