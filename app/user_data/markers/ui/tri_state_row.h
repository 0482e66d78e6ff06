#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "user_data/markers/marker_bulk_edit_state.h"

class QPushButton;

namespace orvane::user_data {

// A flag of several markers: the icon (18), the label taking the free width,
// then a three-segment choice. The first segment leaves the markers as they
// are ("<Multiple values>" while their flags differ, else "Keep"), the
// second reads "On" and the third "Off"; the selected segment is the field's
// value (none, true, false). Choosing a segment sets the value, marks the
// field changed exactly when On or Off was chosen, then runs `onChanged`.
class TriStateRow : public QWidget {
 public:
  enum Segment { keep = 0, on = 1, off = 2 };

  TriStateRow(const char* icon, QString label, BulkField<bool>& field, std::function<void()> onChanged,
              QWidget* parent = nullptr);

  QPushButton* segment(Segment which) const { return segments_[which]; }
  Segment selected() const;

 private:
  void choose(Segment which);
  void showValue();

  BulkField<bool>& field_;
  std::function<void()> onChanged_;
  std::array<QPushButton*, 3> segments_{};
};

}  // namespace orvane::user_data
