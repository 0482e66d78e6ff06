#pragma once

#include <QAbstractScrollArea>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/aircraft_size_entries.h"

class QLineEdit;

namespace orvane::map {

// The rows of the picker: "Unknown" first, then one per listed type, painted
// as they scroll into view. A click reports the row's index.
class AircraftTypeList : public QAbstractScrollArea {
 public:
  static constexpr int kRowHeight = 52;

  AircraftTypeList(const user_data::Track& track, std::function<void(int)> onChoose, QWidget* parent = nullptr);

  void setEntries(std::vector<user_data::AircraftSizeEntry> entries);
  const std::vector<user_data::AircraftSizeEntry>& entries() const { return entries_; }
  int rowCount() const { return static_cast<int>(entries_.size()) + 1; }
  bool rowSelected(int row) const;
  // The row's box in viewport coordinates at the current scroll.
  QRect rowRect(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateScrollRange();

  std::optional<std::string> type_;
  bool sized_ = false;  // the track has a type or a length of its own
  std::vector<user_data::AircraftSizeEntry> entries_;
  std::function<void(int)> onChoose_;
};

// The aircraft type sheet of a track: the header, a search field over the
// sized types and their list. Picking a row stores its type (none for
// "Unknown"), clears the track's own length so the type's applies, and closes
// the sheet while it is still shown.
class AircraftTypePicker : public QWidget {
 public:
  AircraftTypePicker(user_data::Track track, std::vector<user_data::AircraftTypeRow> rows, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return search_; }
  AircraftTypeList* list() const { return list_; }
  QSize sizeHint() const override;

  // Stores the type of the row (none: unknown), then closes the sheet.
  QCoro::Task<> pickAircraftType(std::optional<std::string> code);

 private:
  user_data::Track track_;
  std::vector<user_data::AircraftSizeEntry> all_;
  QLineEdit* search_ = nullptr;
  AircraftTypeList* list_ = nullptr;
};

// Loads the type table and shows the picker of the track; completes when it
// closes.
QCoro::Task<> showAircraftTypeSheet(const QWidget* context, user_data::Track track);

}  // namespace orvane::map
