#include "common/widgets/sheets/card_sheet_scroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace orvane::common::inline widgets {
namespace {

class CardScrollArea : public QScrollArea {
 public:
  explicit CardScrollArea(QWidget* card) : card_(card) {
    setObjectName(QStringLiteral("cardSheetScroll"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setWidget(card);
    card->installEventFilter(this);
  }
  // A card that grows or shrinks (a line shown, a section folded) asks its
  // sheet anew; a plain scroll area would keep the height it opened with.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == card_ && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
  }
  bool hasHeightForWidth() const override { return true; }
  // Measured at the width left beside a scroll bar, so that the card
  // wanting a bar at the full width never comes out a few pixels short.
  int heightForWidth(int width) const override {
    const int inner = std::max(1, width - verticalScrollBar()->sizeHint().width());
    return card_->hasHeightForWidth() ? card_->heightForWidth(inner) : card_->sizeHint().height();
  }
  QSize sizeHint() const override {
    const int width = card_->sizeHint().width();
    return {width, heightForWidth(width)};
  }

 private:
  QWidget* card_;
};

}  // namespace

QScrollArea* scrollingCardSheet(QWidget* card) { return new CardScrollArea(card); }

}  // namespace orvane::common::widgets
