#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::planning {

// One track of the track picker: its kind's icon (aeroplane, rocket, route)
// and title, with its subtitle, in the accent and text colours while the
// track can be placed in time; greyed, saying that it needs a start time and
// taking no taps otherwise. A check mark and an accent tint (14 %) while selected.
class TrackPickerRow : public QAbstractButton {
 public:
  TrackPickerRow(const user_data::Track& track, const QWidget* messagesFrom, bool selected,
                 std::function<void()> onPick, QWidget* parent = nullptr);

  const std::string& trackId() const { return trackId_; }
  bool isUsable() const { return usable_; }
  bool isSelected() const { return selected_; }
  QString title() const { return text(); }
  QString subtitle() const { return subtitle_; }
  QString iconName() const { return icon_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string trackId_;
  bool usable_ = true;
  bool selected_ = false;
  QString subtitle_;
  QString icon_;
};

// The list of the track picker: one row per track, the one of `currentId`
// selected, or the centred "no tracks" note without any.
class TrackPickerList : public QWidget {
 public:
  TrackPickerList(const std::vector<user_data::Track>& tracks, const std::optional<std::string>& currentId,
                  const QWidget* messagesFrom, std::function<void(const user_data::Track&)> onPick,
                  QWidget* parent = nullptr);
  const std::vector<TrackPickerRow*>& rows() const { return rows_; }
  // The note shown without tracks, or empty.
  QString noteText() const { return note_; }

 private:
  std::vector<TrackPickerRow*> rows_;
  QString note_;
};

}  // namespace orvane::planning
