#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/sharing/core/share_columns.h"

class QLabel;
class QScrollArea;

namespace orvane::user_data {

// A card that can be put on the share page: its id and its label.
struct SharePageChoice {
  std::string id{};
  QString label{};
};

// The rounded, bordered "Tap to share" card across the width: a share symbol
// in the accent colour, the title (a little larger than the base text, at
// most 4 lines) and a chevron; a tap anywhere runs onTap.
class ShareButtonCard : public QFrame {
 public:
  ShareButtonCard(QString title, std::function<void()> onTap, QWidget* parent = nullptr);
  QLabel* titleLabel() const { return title_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* title_;
  std::function<void()> onTap_;
};

// The cards cut into the plan's columns left to right, each a top-aligned
// column `columnWidth` wide, 14 px apart.
class SharePageGrid : public QWidget {
 public:
  SharePageGrid(std::vector<QWidget*> cards, ColumnPlan plan, QWidget* parent = nullptr);
  // The columns as laid out, each with its cards in order.
  const std::vector<std::vector<QWidget*>>& columns() const { return columns_; }

 private:
  std::vector<std::vector<QWidget*>> columns_;
};

// The framed area that becomes the picture: inside a divider-coloured border
// (not in the picture), the capture boundary, filled with the theme's
// background with 8 px inside, holds the banner and then the grid (none
// without cards).
class SharePageCaptureFrame : public QFrame {
 public:
  SharePageCaptureFrame(QWidget* banner, SharePageGrid* grid, QWidget* parent = nullptr);
  // What the picture is taken of.
  QWidget* captureBoundary() const { return boundary_; }

 private:
  QWidget* boundary_;
};

// The banner and the cards in as many columns as the width it is given
// allows, in a vertical scroll of exactly that width; re-laid out when the
// width changes. The banner is rebuilt for the width too.
class SharePageColumns : public QWidget {
 public:
  SharePageColumns(std::function<QWidget*(double width)> bannerBuilder, std::vector<QWidget*> cards,
                   QWidget* parent = nullptr);
  SharePageCaptureFrame* captureFrame() const { return frame_; }
  const ColumnPlan& plan() const { return plan_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut(double width);

  std::function<QWidget*(double)> bannerBuilder_;
  std::vector<QPointer<QWidget>> cards_;
  QScrollArea* scroll_;
  SharePageCaptureFrame* frame_ = nullptr;
  ColumnPlan plan_{};
  double laidOutWidth_ = -1;
};

// The capture boundary as a PNG at pixel ratio 3.
std::vector<unsigned char> captureSharePage(QWidget* boundary);

// Captures `boundary` and, while `page` is still shown, saves the PNG as
// "Orvane <milliseconds since the epoch>.png" through the save panel (which
// says where it went). A failure is logged and answered with a light haptic;
// the page stays open.
QCoro::Task<> sharePageImage(QPointer<QWidget> page, QPointer<QWidget> boundary);

}  // namespace orvane::user_data
