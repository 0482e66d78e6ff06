#pragma once

#include <QObject>

namespace orvane::common::inline widgets {

class SwipeActionRow;

// Keeps at most one SwipeActionRow of a list open: a row that opens closes
// the one open before it.
class SwipeActionGroup : public QObject {
 public:
  explicit SwipeActionGroup(QObject* parent = nullptr) : QObject(parent) {}

  // The open row, none when no row is open.
  SwipeActionRow* openRow() const { return openRow_; }
  // `row` opened: the row open before it closes.
  void rowOpened(SwipeActionRow* row);
  // `row` goes away: when it is the open row, the group has none afterwards.
  // No row is closed.
  void forgetOpenRow(const SwipeActionRow* row);

 private:
  SwipeActionRow* openRow_ = nullptr;
};

}  // namespace orvane::common::widgets
