/*
 * Flattens the sections into one run of entries and shows it in a list view, with real widgets
 * only near the viewport. The model keeps the entries, the delegate measures them and paints the
 * header text, and marker rows are index widgets laid over their entries. New sections reset the
 * model and lay the list out; scrolling, layouts and selection changes then meet in
 * syncRowWidgets, which brings the set of built indexes in line with the range in view. Headers
 * have no widget, so their action is found from the click position.
 */
#include "user_data/lists/ui/marker_section_list.h"

#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QPainter>
#include <QStyledItemDelegate>

#include "common/widgets/lists/group_color_scope.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr int kHeaderHeight = 34;
// Shared by paint and mouseReleaseEvent, so that the action text and its click area stay in the
// same place.
constexpr int kActionWidth = 96;

// The kind defaults to row, so reset() sets it just for headers and gaps. `row` is null for those
// two and otherwise points into the model's own sections_, which makes it valid until the next
// reset.
struct Entry {
  enum class Kind { header, gap, row } kind = Kind::row;
  QString label;
  QString count;
  QString actionLabel;
  std::function<void()> action;
  const UserDataListRow* row = nullptr;
  int gapHeight = 0;
  // A row's height at the width it was measured for: adding a row widget lays
  // the whole list out again, and measuring titles is the costly part of that.
  mutable int height = 0;
  // No viewport is -1 wide, so the first sizeHint measures. Mutable because the delegate gets the
  // entry as const.
  mutable int measuredWidth = -1;
};

}  // namespace

class MarkerSectionList::Model : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Stores the state without telling the view: built rows show it once syncRowWidgets(true) has
  // made them anew.
  void setMarked(const std::set<std::string>& selection, bool selecting) {
    selection_ = selection;
    selecting_ = selecting;
  }

  // A titled section with two rows followed by an untitled one with one row gives header, row,
  // row, gap, row: five entries.
  void reset(const std::vector<MarkerListSection>& sections) {
    beginResetModel();
    sections_ = sections;
    entries_.clear();
    bool first = true;
    for (const MarkerListSection& section : sections_) {
      // Skipped before `first` is cleared, so an empty section at the start does not turn the next
      // gap from 8 into 16.
      if (section.rows.empty()) continue;
      Entry head;
      if (section.title) {
        head.kind = Entry::Kind::header;
        head.label = QString::fromStdString(*section.title);
        head.count = QString::fromStdString(section.countText.value_or(""));
        head.actionLabel = QString::fromStdString(section.actionLabel.value_or(""));
        head.action = section.action;
      } else {
        head.kind = Entry::Kind::gap;
        head.gapHeight = first ? 8 : 16;
      }
      entries_.push_back(std::move(head));
      first = false;
      for (const UserDataListRow& row : section.rows) {
        Entry entry;
        // Points into the copy in sections_, not into the caller's vector; sections_ must not
        // change without entries_ being built again.
        entry.row = &row;
        entries_.push_back(std::move(entry));
      }
    }
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(entries_.size()); }
  // No role is served: the delegate reads entry() directly.
  QVariant data(const QModelIndex&, int) const override { return {}; }

  // The index is not checked; callers pass 0 to rowCount - 1.
  const Entry& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }
  bool selected(const std::string& sid) const { return selection_.contains(sid); }
  bool selecting() const { return selecting_; }

 private:
  std::vector<MarkerListSection> sections_;
  std::vector<Entry> entries_;
  std::set<std::string> selection_;
  bool selecting_ = false;
};

class MarkerSectionList::Delegate : public QStyledItemDelegate {
 public:
  Delegate(MarkerSectionList* list) : QStyledItemDelegate(list), list_(list) {}

  // Titles wrap, so a row's height depends on the viewport's width. It is measured again only when
  // that width differs from the one remembered in the entry; header and gap heights need no
  // measuring.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Entry& entry = list_->model_->entry(index.row());
    const int width = list_->viewport()->width();
    if (entry.kind == Entry::Kind::row && entry.measuredWidth != width) {
      entry.height = MarkerListRow::heightFor(list_, QString::fromStdString(entry.row->title), entry.row->hasPictures,
                                              width);
      entry.measuredWidth = width;
    }
    const int height = entry.kind == Entry::Kind::row      ? entry.height
                       : entry.kind == Entry::Kind::header ? kHeaderHeight
                                                           : entry.gapHeight;
    return {option.rect.width(), height};
  }

  // Draws headers only: a gap stays blank and a row is covered by its widget.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Entry& entry = list_->model_->entry(index.row());
    const platform::ui::Theme& theme = platform::ui::Theme::of(list_);
    const auto& colors = theme.colors();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect;
    if (entry.kind == Entry::Kind::header) {
      painter->setFont(theme.font(0.85, 600));
      painter->setPen(colors.dimText);
      QString label = entry.label;
      if (!entry.count.isEmpty()) label += "  " + entry.count;
      // Ends the label 104 pixels before the right edge, 96 for the action and 8 for its margin,
      // so a long label cannot run under the action text.
      painter->drawText(box.adjusted(16, 0, -kActionWidth - 8, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
      if (!entry.actionLabel.isEmpty()) {
        painter->setPen(entry.action ? colors.accent : withAlpha(colors.dimText, 0.5));
        painter->drawText(QRect(box.right() - kActionWidth - 8, box.top(), kActionWidth, box.height()),
                          Qt::AlignVCenter | Qt::AlignRight, entry.actionLabel);
      }
    }
    painter->restore();
  }

 private:
  static QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
  }
  MarkerSectionList* list_;
};

MarkerSectionList::MarkerSectionList(Callbacks callbacks, QWidget* parent)
    : QListView(parent), callbacks_(std::move(callbacks)) {
  setObjectName("markerSectionList");
  // Set before the model and the delegate are installed, since the delegate and the overrides
  // below use model_ without a null check.
  model_ = new Model(this);
  swipeGroup_ = new common::SwipeActionGroup(this);
  swipeGroup_->closeOnVerticalScroll(this);
  // The rows stand on the sections' cards.
  common::setGroupColor(viewport(), platform::ui::Theme::of(parent).colors().surface);
  setModel(model_);
  setItemDelegate(new Delegate(this));
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformItemSizes(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
}

// The built indexes belong to the old entries, so they are forgotten before the reset; kept, they
// would make syncRowWidgets take new rows for already built ones.
void MarkerSectionList::setSections(const std::vector<MarkerListSection>& sections) {
  // The reset deletes the row widgets with their indexes, later: hide them now.
  for (const int index : built_) {
    if (QWidget* row = indexWidget(model_->index(index))) row->hide();
  }
  built_.clear();
  model_->reset(sections);
  // Laid out at once, because syncRowWidgets finds the range in view from the entries' positions.
  doItemsLayout();
  syncRowWidgets();
}

void MarkerSectionList::setMarked(const std::set<std::string>& selection, bool selecting) {
  model_->setMarked(selection, selecting);
  syncRowWidgets(true);
}

// Valid for row entries only, as it dereferences entry.row. The selection state is read here once,
// which is why a change of it needs new widgets.
MarkerListRow* MarkerSectionList::makeRow(int index) {
  const Entry& entry = model_->entry(index);
  MarkerListRow::Inputs inputs;
  if (callbacks_.rowOf) {
    inputs = callbacks_.rowOf(*entry.row, model_->selecting(), model_->selected(entry.row->sid));
  }
  auto* row = new MarkerListRow(this, std::move(inputs));
  row->swipe()->setGroup(swipeGroup_);
  return row;
}

void MarkerSectionList::syncRowWidgets(bool rebuild) {
  const int count = entryCount();
  if (count == 0) return;
  // The entries in view and half a page either side.
  const int margin = viewport()->height() / 2;
  const QModelIndex top = indexAt(QPoint(1, 0));
  int first = top.isValid() ? top.row() : 0;
  // Adds entries above until their heights reach the margin: with a viewport 600 high the margin
  // is 300, so rows of 60 give five more.
  for (int height = 0; first > 0 && height < margin;) height += visualRect(model_->index(--first)).height();
  const QModelIndex bottom = indexAt(QPoint(1, viewport()->height() - 1));
  // Nothing lies at the bottom edge when the entries are shorter than the viewport; the range then
  // runs to the last one.
  int last = bottom.isValid() ? bottom.row() : count - 1;
  for (int height = 0; last < count - 1 && height < margin;) height += visualRect(model_->index(++last)).height();

  for (auto it = built_.begin(); it != built_.end();) {
    if (*it < first || *it > last || rebuild) {
      // Deleted later: hidden at once so that it never shows over its successor.
      if (QWidget* row = indexWidget(model_->index(*it))) row->hide();
      setIndexWidget(model_->index(*it), nullptr);
      it = built_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    // Rows already built are kept, so a repeated pass adds nothing. This also ends the cycle in
    // which a new widget causes a layout and the layout queues another pass.
    if (model_->entry(i).kind != Entry::Kind::row || built_.contains(i)) continue;
    setIndexWidget(model_->index(i), makeRow(i));
    built_.insert(i);
  }
}

// Null for headers, gaps and rows not built at the moment.
MarkerListRow* MarkerSectionList::rowWidgetAt(int index) const {
  return dynamic_cast<MarkerListRow*>(indexWidget(model_->index(index)));
}

void MarkerSectionList::scrollContentsBy(int dx, int dy) {
  // The base class moves the contents first; the range in view is worked out from the new
  // position.
  QListView::scrollContentsBy(dx, dy);
  syncRowWidgets();
}

void MarkerSectionList::updateGeometries() {
  QListView::updateGeometries();
  // After a layout (a new size, new rows' heights) the rows in view change;
  // built once the layout is over.
  if (syncQueued_) return;
  // Several layouts before the timer fires share one pass. The flag is cleared before that pass,
  // so a layout it causes can queue the next.
  syncQueued_ = true;
  QPointer<MarkerSectionList> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->syncQueued_ = false;
    self->syncRowWidgets();
  });
}

int MarkerSectionList::entryCount() const { return model_->rowCount({}); }

std::optional<QString> MarkerSectionList::headerAt(int index) const {
  const Entry& entry = model_->entry(index);
  if (entry.kind != Entry::Kind::header) return std::nullopt;
  // A label "Lakes" with the count "12" gives "Lakes (12)", while paint puts two spaces between
  // them.
  return entry.count.isEmpty() ? entry.label : entry.label + " (" + entry.count + ")";
}

const UserDataListRow* MarkerSectionList::rowAt(int index) const { return model_->entry(index).row; }

bool MarkerSectionList::triggerHeaderAction(int index) {
  const Entry& entry = model_->entry(index);
  if (entry.kind != Entry::Kind::header || !entry.action) return false;
  // Copied because the action may set new sections, which would destroy the entry and the function
  // while it runs.
  const auto action = entry.action;
  action();
  return true;
}

void MarkerSectionList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || event->button() != Qt::LeftButton) return;
  const Entry& entry = model_->entry(index.row());
  if (entry.kind != Entry::Kind::header) return;
  const QRect box = visualRect(index);
  // The area reaches to the right edge, margin included: in a header whose right() is 399 it
  // starts at x = 295. Clicks on the label do nothing.
  if (event->position().x() >= box.right() - kActionWidth - 8) triggerHeaderAction(index.row());
}

}  // namespace orvane::user_data
