#include "user_data/lists/ui/marker_section_list.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {
namespace {

constexpr int kRowHeight = 56;
constexpr int kHeaderHeight = 34;
constexpr int kActionWidth = 96;

struct Entry {
  enum class Kind { header, gap, row } kind = Kind::row;
  QString label;
  QString count;
  QString actionLabel;
  std::function<void()> action;
  const UserDataListRow* row = nullptr;
  int gapHeight = 0;
};

}  // namespace

class MarkerSectionList::Model : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  void setMarked(const std::set<std::string>& selection, bool selecting) {
    selection_ = selection;
    selecting_ = selecting;
  }

  void reset(const std::vector<MarkerListSection>& sections) {
    beginResetModel();
    sections_ = sections;
    entries_.clear();
    bool first = true;
    for (const MarkerListSection& section : sections_) {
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
        entry.row = &row;
        entries_.push_back(std::move(entry));
      }
    }
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : static_cast<int>(entries_.size()); }
  QVariant data(const QModelIndex&, int) const override { return {}; }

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

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const Entry& entry = list_->model_->entry(index.row());
    const int height = entry.kind == Entry::Kind::row      ? kRowHeight
                       : entry.kind == Entry::Kind::header ? kHeaderHeight
                                                           : entry.gapHeight;
    return {option.rect.width(), height};
  }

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
      painter->drawText(box.adjusted(16, 0, -kActionWidth - 8, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
      if (!entry.actionLabel.isEmpty()) {
        painter->setPen(entry.action ? colors.accent : withAlpha(colors.dimText, 0.5));
        painter->drawText(QRect(box.right() - kActionWidth - 8, box.top(), kActionWidth, box.height()),
                          Qt::AlignVCenter | Qt::AlignRight, entry.actionLabel);
      }
    } else if (entry.kind == Entry::Kind::row) {
      const MarkerRowView view = list_->callbacks_.viewOf ? list_->callbacks_.viewOf(*entry.row) : MarkerRowView{};
      const bool selected = list_->model_->selected(entry.row->sid);
      if (selected) painter->fillRect(box, colors.accentSoft);
      int left = box.left() + 16;
      if (list_->model_->selecting()) {
        platform::ui::paintMaterialIcon(*painter, QRectF(left, box.center().y() - 11, 22, 22),
                                        selected ? "check_box" : "check_box_outline_blank",
                                        selected ? colors.accent : colors.dimText, 22);
        left += 32;
      }
      painter->setBrush(view.accent.isValid() && view.accent.alpha() > 0 ? view.accent : colors.dimText);
      painter->setPen(Qt::NoPen);
      painter->drawEllipse(QRectF(left, box.center().y() - 5, 10, 10));
      left += 20;
      const int right = box.right() - 16;
      int textRight = right;
      if (!view.distance.isEmpty()) {
        painter->setFont(theme.font(0.85, 500));
        painter->setPen(colors.dimText);
        const int width = painter->fontMetrics().horizontalAdvance(view.distance) + 4;
        painter->drawText(QRect(right - width, box.top(), width, box.height()), Qt::AlignVCenter | Qt::AlignRight,
                          view.distance);
        textRight = right - width - 8;
      }
      painter->setFont(theme.font(1.0, 600));
      painter->setPen(view.untitled ? colors.dimText : colors.text);
      const QRect titleBox(left, box.top() + 8, textRight - left, box.height() / 2 - 6);
      QString title = view.title;
      if (view.hasPictures) title += QString::fromUtf8("  \u25A3");
      painter->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(title, Qt::ElideRight, titleBox.width()));
      painter->setFont(theme.font(0.85));
      painter->setPen(colors.dimText);
      const QRect subtitleBox(left, box.center().y() + 2, textRight - left, box.height() / 2 - 10);
      painter->drawText(subtitleBox, Qt::AlignLeft | Qt::AlignVCenter,
                        painter->fontMetrics().elidedText(view.subtitle, Qt::ElideRight, subtitleBox.width()));
      painter->setPen(colors.border);
      painter->drawLine(left, box.bottom(), right, box.bottom());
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
  model_ = new Model(this);
  setModel(model_);
  setItemDelegate(new Delegate(this));
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformItemSizes(false);
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
}

void MarkerSectionList::setSections(const std::vector<MarkerListSection>& sections) { model_->reset(sections); }

void MarkerSectionList::setMarked(const std::set<std::string>& selection, bool selecting) {
  model_->setMarked(selection, selecting);
  viewport()->update();
}

int MarkerSectionList::entryCount() const { return model_->rowCount({}); }

std::optional<QString> MarkerSectionList::headerAt(int index) const {
  const Entry& entry = model_->entry(index);
  if (entry.kind != Entry::Kind::header) return std::nullopt;
  return entry.count.isEmpty() ? entry.label : entry.label + " (" + entry.count + ")";
}

const UserDataListRow* MarkerSectionList::rowAt(int index) const { return model_->entry(index).row; }

bool MarkerSectionList::triggerHeaderAction(int index) {
  const Entry& entry = model_->entry(index);
  if (entry.kind != Entry::Kind::header || !entry.action) return false;
  const auto action = entry.action;
  action();
  return true;
}

void MarkerSectionList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || event->button() != Qt::LeftButton) return;
  const Entry& entry = model_->entry(index.row());
  if (entry.kind == Entry::Kind::header) {
    const QRect box = visualRect(index);
    if (event->position().x() >= box.right() - kActionWidth - 8) triggerHeaderAction(index.row());
    return;
  }
  if (entry.kind != Entry::Kind::row) return;
  const UserDataListRow row = *entry.row;
  // A click on the leading mark, or any click while selecting, toggles.
  if (model_->selecting() || (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) ||
      event->position().x() < 40) {
    if (callbacks_.onToggle) callbacks_.onToggle(row);
  } else if (callbacks_.onOpen) {
    callbacks_.onOpen(row);
  }
}

void MarkerSectionList::contextMenuEvent(QContextMenuEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  if (!index.isValid()) return;
  const Entry& entry = model_->entry(index.row());
  if (entry.kind == Entry::Kind::row && callbacks_.onActions) callbacks_.onActions(*entry.row, event->globalPos());
}

}  // namespace orvane::user_data
