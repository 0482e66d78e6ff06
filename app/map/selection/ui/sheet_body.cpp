/*
 * Wraps a sheet's content in side margins, either directly or inside a vertical scroll view, with
 * Qt's parent ownership taking over the child through the layout.
 */
#include "map/selection/ui/sheet_body.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace orvane::map {

SheetBody::SheetBody(QWidget* child, bool scrollable, QWidget* parent) : QWidget(parent), child_(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (!scrollable) {
    layout->setContentsMargins(kMargin, 0, kMargin, 0);
    layout->addWidget(child_);
    // scroll_ stays nullptr here, which is how scrollArea() tells the two forms apart.
    return;
  }
  // The margin sits inside the scroll view, so the content scrolls under it.
  auto* inner = new QWidget();
  auto* innerLayout = new QVBoxLayout(inner);
  innerLayout->setContentsMargins(kMargin, 0, kMargin, 0);
  innerLayout->addWidget(child_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Lets the content take the width of the viewport, so text wraps to it.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(inner);
  layout->addWidget(scroll_);
}

}  // namespace orvane::map
