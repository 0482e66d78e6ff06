/*
 * Puts together the panel of one corridor: a draggable header with title and close button above a
 * scrolling body. An index given to the panel is passed on to the header's title and to the body,
 * which looks up the corridor itself. The close button, a fast downward drag and the body's button
 * all go through `closeCorridorPanel`, which takes away the overlay entry around this panel and
 * clears the selection.
 */
#include "aerospace/corridors/ui/corridor_detail_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "aerospace/corridors/ui/corridor_detail_body.h"
#include "aerospace/corridors/ui/corridor_marker_panel.h"
#include "aerospace/corridors/ui/corridor_panel_surface.h"
#include "aerospace/corridors/ui/corridor_transit_windows_page.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {


// Indices count from 0 and titles from 1, so index 0 is shown as corridor 1.
QString titleText(const QWidget* context, int index) {
  return common::viewMessage(context, "aircraft_corridors_route", {{"count", static_cast<std::int64_t>(index) + 1}});
}

// The 40 × 4 handle that shows the panel can be dragged down.
class GrabHandle : public QWidget {
 public:
  explicit GrabHandle(QWidget* parent) : QWidget(parent) { setFixedSize(40, 4); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::Theme::of(this).colors().dimText);
    painter.drawRoundedRect(QRectF(rect()), 2, 2);
  }
};

}  // namespace

CorridorDetailTitle::CorridorDetailTitle(int index, QWidget* parent)
    : QWidget(parent), index_(index), title_(common::themedLabel(titleText(this, index), this, 1.15, 600)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  title_->setObjectName(QStringLiteral("corridor-detail-title"));
  row->addWidget(title_, 1);
  auto* close = new common::CompactIconButton("close", [] { closeCorridorPanel(); },
                                              common::viewMessage(this, "action_close"), this);
  close->setObjectName(QStringLiteral("corridor-detail-close"));
  row->addWidget(close);
}

void CorridorDetailTitle::setIndex(int index) {
  index_ = index;
  title_->setText(titleText(this, index_));
}

void CorridorDetailTitle::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The text is formed again from the stored index, which is why `setIndex` keeps the index as
  // well as setting the label.
  if (event->type() == QEvent::LanguageChange) title_->setText(titleText(this, index_));
}

CorridorDetailHeader::CorridorDetailHeader(int index, QWidget* parent)
    : QWidget(parent), title_(new CorridorDetailTitle(index, this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 10, 12, 0);
  column->setSpacing(8);
  column->addWidget(new GrabHandle(this), 0, Qt::AlignHCenter);
  column->addWidget(title_);
  auto* gestures = new platform::ui::GestureTracker(this);
  gestures->setDragAxis(platform::ui::DragAxis::vertical);
  gestures->onDragUpdate([](const platform::ui::DragDetails&) {});
  gestures->onDragEnd([](const platform::ui::DragDetails& details) {
    // Vertical positions grow downwards, so an upward release has a negative speed and leaves the
    // panel open. A release at exactly 150 does too.
    if (details.velocity.y() > kCloseFlingSpeed) closeCorridorPanel();
  });
}

void CorridorDetailHeader::setIndex(int index) { title_->setIndex(index); }

CorridorDetailPanel::CorridorDetailPanel(int index, QWidget* parent)
    : QWidget(parent), index_(index), header_(new CorridorDetailHeader(index, this)) {
  setObjectName(QStringLiteral("corridor-detail-panel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header_);
  const auto openWindows = [this] {
    // The page opens from the window, which outlasts the panel closed first.
    const QPointer<QWidget> root(platform::ui::OverlayHost::rootOf(this));
    // Closing takes away the entry that holds this panel, so nothing after this call may use
    // `this`; the guarded local pointer is all that is needed.
    closeCorridorPanel();
    if (root) openTransitWindowsPage(root);
  };
  body_ = new CorridorDetailBody(index, openWindows, this);
  // The scroll area takes over the body as its widget, and the stretch of 1 gives it the height
  // that the header leaves.
  column->addWidget(corridorPanelScrollArea(body_, this), 1);
}

void CorridorDetailPanel::setIndex(int index) {
  // Skipping an unchanged index loses nothing, since the body follows the controller through its
  // own listener.
  if (index == index_) return;
  index_ = index;
  header_->setIndex(index);
  body_->setIndex(index);
}

// The full height is reported without a cap. A header of 50 and a body of 400 give 450; in a
// window 600 tall the marker panel's entry limits that to 390 (0.65 × 600), and the body scrolls
// in the remaining 340.
int CorridorDetailPanel::heightForWidth(int width) const {
  const int bodyWidth = width;
  const int bodyHeight = body_->hasHeightForWidth() ? body_->heightForWidth(bodyWidth) : body_->sizeHint().height();
  return header_->sizeHint().height() + bodyHeight;
}

void CorridorDetailPanel::paintEvent(QPaintEvent*) { paintCorridorPanelSurface(*this); }

}  // namespace orvane::aerospace
