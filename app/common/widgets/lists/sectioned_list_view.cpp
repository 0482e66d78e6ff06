/*
 * Shows sections of rows in one scrolling column, building the rows in stages so that a long list
 * does not hold up the event loop. The constructor template in the header sets nextRow_, a closure
 * that makes one row per call, with the section's header before its first row. buildRows() drives
 * that closure for the eager rows, finish() closes the column with a stretch, and scheduleBatch()
 * builds the rest from zero timers. Both kinds of entry go through addEntry(), which places them
 * by whether finish() has run.
 */
#include "common/widgets/lists/sectioned_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_text.h"
#include "common/widgets/lists/group_color_scope.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// An absent text stays absent and does not become an empty string, because SectionHeaderRow tests
// only for presence: an empty label would still build a full header.
std::optional<QString> qt(const std::optional<std::string>& text) {
  return text ? std::optional(QString::fromStdString(*text)) : std::nullopt;
}

// HexArgb writes #AARRGGBB, which style sheets read, so a translucent theme colour keeps its
// alpha.
QString colour(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

SectionHeaderRow::SectionHeaderRow(std::optional<QString> label, std::optional<QString> countText,
                                   std::optional<QString> badge, std::function<void()> onBadge, bool first,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName("sectionHeaderRow");
  // Without a label the count and the badge are ignored too: the row gets no layout and is only a
  // gap of fixed height.
  if (!label) {
    setFixedHeight(first ? 8 : 16);
    return;
  }
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, first ? 10 : 18, 16, 6);
  row->setSpacing(6);
  setAccessibleName(*label);
  auto* title = new ThemedText(*label, {.sizeFactor = 0.85, .weight = 600, .maxLines = 2}, this);
  title->setObjectName("sectionHeaderLabel");
  title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(title, 1);
  if (countText) {
    auto* count = new QLabel(*countText, this);
    count->setObjectName("sectionHeaderCount");
    count->setFont(theme.font(0.85, 600));
    count->setStyleSheet(QStringLiteral("color:%1;").arg(colour(theme.colors().dimText)));
    row->addWidget(count);
  }
  if (badge) {
    auto* tag = new QLabel(*badge, this);
    tag->setObjectName("sectionHeaderBadge");
    // The tint must be chosen while onBadge still holds its function, since it is moved into the
    // filter below.
    const QColor tint = onBadge ? theme.colors().accent : theme.colors().dimText;
    tag->setFont(theme.font(0.85, 600));
    tag->setStyleSheet(QStringLiteral("color:%1;padding:2px 4px;").arg(colour(tint)));
    if (onBadge) {
      tag->setCursor(Qt::PointingHandCursor);
      struct Tap : QObject {
        std::function<void()> action;
        bool eventFilter(QObject*, QEvent* event) override {
          if (event->type() == QEvent::MouseButtonRelease) action();
          // Returning false lets the label handle the release as well.
          return false;
        }
      };
      auto* tap = new Tap;
      // The label owns the filter, so the action lives exactly as long as the badge that fires it.
      tap->setParent(tag);
      tap->action = std::move(onBadge);
      tag->installEventFilter(tap);
    }
    row->addWidget(tag);
  }
}

// Takes over `row` as a child. Every frame but the first leaves 1 px free above its row, where
// paintEvent() draws the divider.
GroupedRowFrame::GroupedRowFrame(QWidget* row, bool first, bool last, QWidget* parent)
    : QWidget(parent), first_(first), last_(last) {
  setObjectName("groupedRowFrame");
  setGroupColor(this, platform::ui::Theme::of(parent).colors().surface);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, first ? 0 : 1, 0, 0);
  layout->setSpacing(0);
  row->setParent(this);
  layout->addWidget(row);
}

// Runs clockwise from the top left, with each corner of the rectangle as the control point of its
// curve. A radius of 0 shrinks the curve to the corner itself. A first but not last frame of 100 ×
// 40 starts at (16, 0), goes to (84, 0), curves to (100, 16) and then keeps both bottom corners
// square.
QPainterPath GroupedRowFrame::outline() const {
  const QRectF area = rect();
  const double top = first_ ? kRadius : 0;
  const double bottom = last_ ? kRadius : 0;
  QPainterPath path;
  path.moveTo(area.left() + top, area.top());
  path.lineTo(area.right() - top, area.top());
  path.quadTo(area.topRight(), {area.right(), area.top() + top});
  path.lineTo(area.right(), area.bottom() - bottom);
  path.quadTo(area.bottomRight(), {area.right() - bottom, area.bottom()});
  path.lineTo(area.left() + bottom, area.bottom());
  path.quadTo(area.bottomLeft(), {area.left(), area.bottom() - bottom});
  path.lineTo(area.left(), area.top() + top);
  path.quadTo(area.topLeft(), {area.left() + top, area.top()});
  return path;
}

void GroupedRowFrame::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outline(), colors.surface);
  if (!first_) painter.fillRect(QRectF(0, 0, width(), 1), platform::ui::withAlpha(colors.border, 0.35));
}

SectionedListView::SectionedListView(QWidget* parent) : QScrollArea(parent) {
  setObjectName("sectionedListView");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  // A list scrolls down only: its rows take the page's width and wrap their texts.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget(this);
  content_->setObjectName("sectionedListContent");
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(12, 0, 12, 12);
  column_->setSpacing(0);
}

void SectionedListView::addHeader(const std::optional<std::string>& label, const std::optional<std::string>& countText,
                                  const std::optional<std::string>& badge, const std::function<void()>& onBadge,
                                  bool first) {
  auto* header = new SectionHeaderRow(qt(label), qt(countText), qt(badge), onBadge, first, content_);
  addEntry(header);
  headers_.push_back(header);
}

void SectionedListView::addRow(QWidget* row, bool first, bool last) {
  auto* frame = new GroupedRowFrame(row, first, last, content_);
  addEntry(frame);
  rows_.push_back(frame);
}

void SectionedListView::addEntry(QWidget* entry) {
  // Once the column is finished its last item is the stretch below the rows.
  if (finished_) {
    // Inserting at count - 1 puts the entry just before the stretch: with three entries and the
    // stretch the count is 4, and the new one goes to index 3.
    column_->insertWidget(column_->count() - 1, entry);
    // A widget created under a parent that is already on screen starts hidden.
    entry->show();
  } else {
    column_->addWidget(entry);
  }
}

// `count` limits rows, not headers. The end is noticed only by the call after the last row: with
// 100 rows and a count of 100, nextRow_ stays set, complete() is still false, and the next batch
// builds nothing and clears it.
void SectionedListView::buildRows(std::size_t count) {
  for (std::size_t built = 0; built < count && nextRow_; ++built) {
    if (!nextRow_()) nextRow_ = nullptr;
  }
}

void SectionedListView::finish() {
  column_->addStretch(1);
  setWidget(content_);
  // Set only after the stretch is in place, because addEntry() then takes the column's last item
  // to be that stretch.
  finished_ = true;
  if (nextRow_) scheduleBatch();
}

void SectionedListView::scheduleBatch() {
  constexpr std::size_t kBatchRows = 100;
  // With `this` as the timer's context, a pending batch is dropped when the view is destroyed.
  // After stopBuilding() a pending batch finds nextRow_ empty, builds nothing and schedules no
  // other. With 250 rows of which 20 were eager, the batches build 100, 100 and 30.
  QTimer::singleShot(0, this, [this] {
    buildRows(kBatchRows);
    if (nextRow_) scheduleBatch();
  });
}

}  // namespace orvane::common::widgets
