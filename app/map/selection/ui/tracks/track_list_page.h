#pragma once

#include <QWidget>

#include <set>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::user_data {
class AddTrackButton;
}

namespace orvane::map {

class TrackListRow;

// The user's Tracks list: one TrackListRow per stored track, newest change
// first, rebuilt whenever the tracks change; "No tracks yet" with how to
// import when there are none. A long press starts selection mode, which
// ends when nothing is selected any more.
class TrackListPage : public QWidget {
  Q_OBJECT

 public:
  explicit TrackListPage(QWidget* parent = nullptr);

  const std::vector<TrackListRow*>& rows() const { return rows_; }
  // The empty state's title, or null while there are tracks.
  QLabel* emptyTitle() const { return emptyTitle_; }
  const std::set<std::string>& selectedIds() const { return selected_; }
  // The header's add button (import or draw a track).
  user_data::AddTrackButton* addButton() const { return addButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  void toggleSelection(const std::string& id);

  QLabel* title_ = nullptr;
  user_data::AddTrackButton* addButton_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  bool shown_ = false;
  std::vector<TrackListRow*> rows_;
  QLabel* emptyTitle_ = nullptr;
  std::set<std::string> selected_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::map
