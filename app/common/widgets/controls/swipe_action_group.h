#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace orvane::common::inline widgets {

class SwipeActionRow;

// Keeps at most one SwipeActionRow of a list open: a row that starts a drag
// or opens closes the one open before it, and the open row closes when the
// list starts to scroll vertically.
class SwipeActionGroup : public QObject {
 public:
  explicit SwipeActionGroup(QObject* parent = nullptr) : QObject(parent) {}

  // Closes the open row whenever `list` scrolls vertically; horizontal
  // scrolling leaves it open.
  void closeOnVerticalScroll(QAbstractScrollArea* list);

  // The open row, none when no row is open.
  SwipeActionRow* openRow() const { return openRow_; }
  // `row` opened: the row open before it closes.
  void rowOpened(SwipeActionRow* row);
  // `row` starts a drag and becomes the open row: the row open before it closes.
  void rowStartedDrag(SwipeActionRow* row);
  // `row` goes away: when it is the open row, the group has none afterwards.
  // No row is closed.
  void forgetOpenRow(const SwipeActionRow* row);

 private:
  SwipeActionRow* openRow_ = nullptr;
};

}  // namespace orvane::common::widgets
