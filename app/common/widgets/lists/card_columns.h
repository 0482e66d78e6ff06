#pragma once

#include <vector>

#include <QWidget>

class QHBoxLayout;

namespace orvane::common::inline widgets {

// Cards dealt in turn into 1 to 4 columns by the width (cardColumnCount),
// each column 8 apart top to bottom, the columns 14 apart and centred.
class CardColumns : public QWidget {
 public:
  explicit CardColumns(std::vector<QWidget*> children, QWidget* parent = nullptr);

  int columns() const { return columns_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void deal(int columns);

  std::vector<QWidget*> children_;
  QHBoxLayout* row_ = nullptr;
  int columns_ = 0;
};

}  // namespace orvane::common::widgets
