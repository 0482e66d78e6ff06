#pragma once

#include <QWidget>

class QLabel;

namespace orvane::aerospace {

class CorridorDetailBody;

// The title row of the detail panel: "Corridor " and the index plus 1, and a
// close button (closeCorridorPanel).
class CorridorDetailTitle : public QWidget {
 public:
  CorridorDetailTitle(int index, QWidget* parent = nullptr);
  void setIndex(int index);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int index_;
  QLabel* title_;
};

// A grab handle above the title; a vertical drag that ends moving down faster
// than 150 pixels a second closes the panel.
class CorridorDetailHeader : public QWidget {
 public:
  static constexpr double kCloseFlingSpeed = 150;

  CorridorDetailHeader(int index, QWidget* parent = nullptr);
  void setIndex(int index);

 private:
  CorridorDetailTitle* title_;
};

// The panel of one displayed corridor over the home map: the header above a
// scrolling body of the corridor's facts. Its open-windows action closes the
// panel and then opens the transit windows page.
class CorridorDetailPanel : public QWidget {
 public:
  CorridorDetailPanel(int index, QWidget* parent = nullptr);

  int index() const { return index_; }
  void setIndex(int index);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int index_;
  CorridorDetailHeader* header_;
  CorridorDetailBody* body_;
};

}  // namespace orvane::aerospace
