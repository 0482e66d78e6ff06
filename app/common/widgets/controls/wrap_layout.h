#pragma once

#include <QLayout>
#include <QList>

namespace orvane::common::inline widgets {

// Lays its items out in rows from left to right (right to left for a
// right-to-left widget), starting a new row where the next item would not fit;
// each item at its size hint, cut to the width. Its height follows the width.
// Rows start at the leading edge, or end at the trailing edge when asked.
class WrapLayout : public QLayout {
 public:
  explicit WrapLayout(QWidget* parent = nullptr, int spacing = 8, int runSpacing = 8);
  ~WrapLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  // Puts each row against the trailing edge (the right one, left to right).
  void setRowsAtTrailingEdge(bool trailing) { trailing_ = trailing; }

 private:
  // Places the items in `rect` (only measures unless `apply`); the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int spacing_;
  int runSpacing_;
  bool trailing_ = false;
};

}  // namespace orvane::common::widgets
