#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "common/widgets/controls/swipe_action.h"

class QLabel;

namespace orvane::user_data {

// What a marker row reports to its page; the page runs it. `remove` is the
// Delete action.
enum class MarkerRowAction { edit, share, rename, remove };

// One marker of the marker list: in selection mode the selection mark, else
// the marker's icon on a tile in its kind's colour; the title (muted when
// untitled, a photo mark after it when the marker has pictures), the
// subtitle and the distance badge. Swiping left shows Edit, Rename, Share
// and Delete, except on the online list and in selection mode.
class MarkerListRow : public QWidget {
 public:
  struct Inputs {
    std::string sid;
    std::string title;
    std::string subtitle;
    std::optional<std::int64_t> iconId{};
    QColor kindColour{};
    std::optional<QString> distanceBadge{};
    // From the planning place towards the marker, degrees clockwise from north.
    std::optional<double> bearing{};
    bool hasPictures = false;
    bool isUntitled = false;
    bool readOnly = false;  // the online list
    bool selectionMode = false;
    bool selected = false;
    std::function<void(MarkerRowAction)> onAction{};
    std::function<void()> onTap{};
    std::function<void()> onToggleSelected{};
  };

  static constexpr int kLeadingWidth = 36;
  static constexpr int kTitleLines = 4;
  // Room kept for the distance badge when a row's height is worked out.
  static constexpr int kTrailingReserve = 84;

  // Texts and colours come from `context`, the page that shows the row.
  MarkerListRow(const QWidget* context, Inputs inputs, QWidget* parent = nullptr);

  // Edit, Rename, Share and Delete; none when read-only or selecting.
  std::vector<common::SwipeAction> swipeActions() const;

  // The height of a row with that title at that width, without building it:
  // the title's lines (at most four) over one subtitle line.
  static int heightFor(const QWidget* context, const QString& title, bool hasPictures, int width);

  const Inputs& inputs() const { return inputs_; }
  common::SwipeActionRow* swipe() const { return swipe_; }
  QLabel* titleLabel() const { return title_; }

 private:
  QWidget* buildLeading();
  void report(MarkerRowAction action) const;

  const QWidget* context_;
  Inputs inputs_;
  common::SwipeActionRow* swipe_ = nullptr;
  QLabel* title_ = nullptr;
};

}  // namespace orvane::user_data
