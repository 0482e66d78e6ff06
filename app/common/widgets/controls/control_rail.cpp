/*
 * Fills a column with as many entries as the height allows and moves the rest into a menu. The
 * constructor does all the fitting: it reserves the bottom element, builds entries until one does
 * not fit, then takes some back if the menu button needs the space. Elements are measured by their
 * size hints before they join the layout. The collected remainder feeds both the label list and
 * the menu, which is built anew each time it opens.
 */
#include "common/widgets/controls/control_rail.h"

#include <QMenu>
#include <QVBoxLayout>

#include "common/widgets/controls/shared_controls.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

ControlRail::ControlRail(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(kGap);
  layout_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  QWidget* bottom = options_.bottom ? buildElement(*options_.bottom, options_.availableHeight) : nullptr;
  // With 300 px available and a 42 px bottom element, 300 - 50 = 250 px remain for the entries and
  // the menu button.
  const int room = options_.availableHeight - (bottom ? bottom->sizeHint().height() + kGap : 0);

  // Each shown element takes its height and, after the first, the gap above it.
  std::vector<int> taken;
  int used = 0;
  std::size_t placed = 0;
  for (const RailButton& entry : options_.entries) {
    const int gap = shown_.empty() ? 0 : kGap;
    QWidget* element = buildElement(entry, room - used - gap);
    const int height = element->sizeHint().height();
    // The first entry that does not fit ends the loop, so later, shorter ones cannot jump ahead.
    // The element has no parent yet and must be deleted by hand.
    if (used + gap + height > room) {
      delete element;
      break;
    }
    shown_.push_back(element);
    taken.push_back(gap + height);
    used += gap + height;
    ++placed;
  }

  // The count is captured by reference, so a later call sees entries taken back. Overflow
  // callbacks run after the elements are built, as these decide what they can hold.
  auto collectMore = [this, &placed] {
    std::vector<RailButton> more(options_.entries.begin() + static_cast<std::ptrdiff_t>(placed),
                                 options_.entries.end());
    for (std::size_t i = 0; i < placed; ++i) {
      if (!options_.entries[i].overflow) continue;
      for (RailButton& entry : options_.entries[i].overflow()) more.push_back(std::move(entry));
    }
    more.insert(more.end(), options_.overflow.begin(), options_.overflow.end());
    return more;
  };
  more_ = collectMore();
  if (!more_.empty()) {
    // The "More" button needs its own room: entries give way from the end.
    while (!shown_.empty() && used + kGap + RoundIconButton::kSize > room) {
      delete shown_.back();
      shown_.pop_back();
      used -= taken.back();
      taken.pop_back();
      --placed;
    }
    // Collected again because the entries just removed now belong in the menu, ahead of the
    // groups' overflow.
    more_ = collectMore();
  }

  for (QWidget* element : shown_) layout_->addWidget(element, 0, Qt::AlignHCenter);
  if (!more_.empty() && room >= RoundIconButton::kSize) {
    moreButton_ = new RoundIconButton("more_horiz", [this] { openMoreMenu(); },
                                      RoundIconButton::Style{.tooltip = options_.moreText, .iconSize = kIconSize});
    layout_->addWidget(moreButton_, 0, Qt::AlignHCenter);
  }
  layout_->addStretch(1);
  if (bottom) layout_->addWidget(bottom, 0, Qt::AlignHCenter);
}

std::vector<QString> ControlRail::moreLabels() const {
  std::vector<QString> out;
  out.reserve(more_.size());
  for (const RailButton& entry : more_) out.push_back(entry.label);
  return out;
}

void ControlRail::openMoreMenu() {
  // A second call while the menu is open closes it. The menu deletes itself on close, and the
  // QPointer then reads null.
  if (menu_) {
    menu_->close();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fillMenu(menu, more_);
  menu_ = menu;
  const QWidget* anchor = moreButton_ ? static_cast<QWidget*>(moreButton_) : this;
  menu->popup(anchor->mapToGlobal(QPoint(anchor->width(), 0)));
}

QWidget* ControlRail::buildElement(const RailButton& entry, int availableHeight) {
  if (entry.ownElement) {
    // A factory that returns null falls through to the standard round button.
    if (QWidget* own = entry.ownElement(availableHeight)) return own;
  }
  return new RoundIconButton(entry.icon, entry.onTap,
                             RoundIconButton::Style{.selected = entry.selected,
                                                    .tooltip = entry.showTooltip ? entry.label : QString(),
                                                    .iconSize = kIconSize});
}

void ControlRail::fillMenu(QMenu* menu, const std::vector<RailButton>& entries) const {
  const QColor ink = platform::ui::Theme::of(this).colors().text;
  for (const RailButton& entry : entries) {
    const QIcon icon = entry.icon.empty() ? QIcon() : platform::ui::materialQIcon(entry.icon, ink, kIconSize);
    if (entry.group && !entry.entries.empty()) {
      QMenu* sub = menu->addMenu(icon, entry.label);
      fillMenu(sub, entry.entries);
      continue;
    }
    QAction* action = menu->addAction(icon, entry.label);
    // Just selected entries are checkable, so the others show no check mark.
    action->setCheckable(entry.selected);
    action->setChecked(entry.selected);
    QObject::connect(action, &QAction::triggered, menu, [tap = entry.onTap] {
      if (tap) tap();
    });
  }
}

}  // namespace orvane::common::inline widgets
