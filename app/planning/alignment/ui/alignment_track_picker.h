#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "user_data/tracks/core/track.h"

class QVBoxLayout;

namespace orvane::planning {

class TrackPickerList;
class TrackPickerRow;

// The tracks the alignment finder can follow: every stored track but the
// trails, in the track index's order.
std::vector<user_data::Track> alignmentTrackChoices(const std::vector<user_data::Track>& tracks);

// "Choose a track": the aircraft and rocket tracks, the chosen one checked;
// a track that cannot be placed in time is greyed, says that it needs a
// start time and takes no taps. A tap closes the sheet with the track's id.
// Shows a progress indicator until the track index has loaded, and a note
// when there is no track to offer. Its texts come from `messagesFrom`.
class AlignmentTrackPicker : public QWidget {
 public:
  AlignmentTrackPicker(const QWidget* messagesFrom, std::optional<std::string> currentId, QWidget* parent = nullptr);

  // The rows shown, in order (empty while loading or without tracks).
  const std::vector<TrackPickerRow*>& rows() const;
  // The note shown instead of rows (no tracks), or empty.
  QString noteText() const;
  // The height the sheet gives it (60 % of the window's); 0: its content's.
  void setPreferredHeight(int height) { preferredHeight_ = height; }
  QSize sizeHint() const override;
  bool isLoading() const { return list_ == nullptr; }

 private:
  void showTracks();

  const QWidget* messagesFrom_;
  std::optional<std::string> currentId_;
  QVBoxLayout* column_ = nullptr;
  QWidget* progress_ = nullptr;
  TrackPickerList* list_ = nullptr;
  int preferredHeight_ = 0;
};

// Shows the track picker in a sheet of 60 % of the window's height; the
// picked track, or none when the sheet is closed otherwise.
QCoro::Task<std::optional<user_data::Track>> chooseAlignmentTrack(const QWidget* context,
                                                                  std::optional<std::string> currentId);

}  // namespace orvane::planning
