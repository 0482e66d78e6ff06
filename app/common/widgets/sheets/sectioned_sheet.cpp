/*
 * Shows setting items grouped by category under a draggable header, driven by a notifier that the
 * sheet's owner keeps. A chip tap only writes that notifier; its listener then rebuilds the chips
 * and the body and scrolls to the top. The item widgets are moved from the old body to the new one
 * at each rebuild, while chips, group headers and the body itself are made anew. The first rebuild
 * needs the header column and the scroll area, so the constructor creates both before it.
 */
#include "common/widgets/sheets/sectioned_sheet.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/widgets/sheets/draggable_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

SectionedSheet::SectionedSheet(SectionedSheetParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  // Checked up front because the listener setup and shownCategory() dereference the pointer
  // without a test.
  if (!params_.selectedCategory) throw std::invalid_argument("a sectioned sheet needs the notifier of its category");
  setObjectName(QStringLiteral("sectionedSheet"));
  for (const SectionSheetCategory& category : params_.categories) {
    if (!category.items.empty()) nonEmpty_.push_back(category);
    // The sheet owns the items, also those of a category not shown now.
    for (QWidget* item : category.items) {
      if (!item) continue;
      item->setParent(this);
      item->hide();
    }
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 0, 18, 0);
  column->setSpacing(0);

  auto* headerContent = new QWidget(this);
  headerColumn_ = new QVBoxLayout(headerContent);
  headerColumn_->setContentsMargins(0, 0, 0, 4);
  headerColumn_->setSpacing(0);
  headerColumn_->addWidget(new SectionSheetDragHandle(headerContent));
  auto* title = new QLabel(params_.title, headerContent);
  title->setObjectName(QStringLiteral("sectionedSheetTitle"));
  title->setFont(platform::ui::Theme::of(this).font(1.3, 700));
  headerColumn_->addWidget(title);
  // The extras go in before the first rebuild, so the chip row appended there comes below them.
  // Unlike an item, an extra must not be null.
  for (QWidget* extra : params_.headerExtras) {
    extra->setParent(headerContent);
    headerColumn_->addWidget(extra);
  }
  header_ = new SheetHeaderDragArea(params_.sheet, params_.minExtent, params_.maxExtent, params_.onClose, headerContent,
                                    this);
  column->addWidget(header_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("sectionedSheetScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->addWidget(scroll_, 1);

  // The notifier is held by plain pointer: it has to outlive the sheet, or be replaced through
  // setSelectedCategory() first.
  selectedListener_ = params_.selectedCategory->addListener([this] { categoryChanged(); });
  rebuild();
}

SectionedSheet::~SectionedSheet() { selectedListener_ = {}; }

void SectionedSheet::setSheet(QPointer<DraggableSheet> sheet) {
  params_.sheet = sheet;
  header_->setSheet(std::move(sheet));
}

void SectionedSheet::setSelectedCategory(SelectedSheetCategory* selected) {
  if (!selected || selected == params_.selectedCategory) return;
  selectedListener_ = {};
  params_.selectedCategory = selected;
  selectedListener_ = params_.selectedCategory->addListener([this] { categoryChanged(); });
  rebuild();
}

// With A and B filled and C empty, a stored C gives none: all groups show and the All chip is
// selected, though the notifier still holds C.
std::optional<std::string> SectionedSheet::shownCategory() const {
  const std::optional<std::string>& chosen = params_.selectedCategory->value();
  if (!chosen) return std::nullopt;
  for (const SectionSheetCategory& category : nonEmpty_) {
    if (category.id == *chosen) return chosen;
  }
  return std::nullopt;
}

void SectionedSheet::categoryChanged() {
  rebuild();
  scroll_->verticalScrollBar()->setValue(0);
}

void SectionedSheet::rebuild() {
  const std::optional<std::string> selected = shownCategory();
  if (chips_) {
    // A rebuild can run inside the click of a chip in this very row, so the row must survive until
    // that click has returned.
    chips_->deleteLater();
    chips_ = nullptr;
  }
  if (nonEmpty_.size() >= 2) {
    chips_ = new CategoryChipRow(
        nonEmpty_, selected,
        [this](std::optional<std::string> id) { params_.selectedCategory->setValue(std::move(id)); },
        headerColumn_->parentWidget());
    headerColumn_->addWidget(chips_);
  }
  // The sheet owns the items; each rebuild moves them into the new body.
  QWidget* old = scroll_->takeWidget();
  body_ = new QWidget(scroll_);
  body_->setObjectName(QStringLiteral("sectionedSheetBody"));
  auto* rows = new QVBoxLayout(body_);
  rows->setContentsMargins(0, 0, 0, 28);
  rows->setSpacing(0);
  for (const SectionSheetCategory& category : nonEmpty_) {
    // Group headers appear only when all groups are listed; a category shown alone gets a plain
    // gap instead.
    if (!selected) {
      rows->addWidget(new SheetGroupHeader(category.label, body_));
    } else if (*selected != category.id) {
      for (QWidget* item : category.items) {
        if (item) item->hide();
      }
      continue;
    } else {
      rows->addSpacing(8);
    }
    for (QWidget* item : category.items) {
      if (!item) continue;
      // Changing the parent hides a widget, hence the explicit show() after it.
      item->setParent(body_);
      rows->addWidget(item);
      item->show();
    }
  }
  rows->addStretch(1);
  // The scroll area deletes a widget it still holds when given another, so the previous body was
  // taken out beforehand with the items in it.
  scroll_->setWidget(body_);
  if (old) {
    // Items of hidden categories stay with the sheet, out of the layout.
    for (const SectionSheetCategory& category : nonEmpty_) {
      for (QWidget* item : category.items) {
        // Items already moved have the new body as parent; those still under the old one would be
        // deleted along with it.
        if (item && item->parentWidget() == old) {
          item->setParent(this);
          item->hide();
        }
      }
    }
    old->deleteLater();
  }
}

}  // namespace orvane::common::widgets
