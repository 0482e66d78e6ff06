/*
 * Builds a row of numbered chips over a stack of pages and keeps the two in step. A chip's click
 * goes to select, which stores the index and calls refresh to restyle the chips and switch the
 * stack. Titles, chips, contents and stack pages share one order, so a single index serves them
 * all.
 */
#include "map/engines/providers/ui/guide_step_tabs.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

GuideStepTabs::GuideStepTabs(std::vector<QString> titles, std::vector<QWidget*> contents, QWidget* parent)
    : QWidget(parent), titles_(std::move(titles)), contents_(std::move(contents)) {
  // Checked before anything is built, since the chips are counted by the titles and the stack by
  // the pages. When it throws, the pages have not been given a new parent yet and are still the
  // caller's.
  if (titles_.size() != contents_.size()) throw std::invalid_argument("GuideStepTabs: one page per title");
  setObjectName("guideStepTabs");
  const Theme& theme = Theme::of(parent != nullptr ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* chipsBox = new QWidget(this);
  auto* flow = new common::WrapLayout(chipsBox, 8, 8);
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    if (i > 0) {
      auto* arrow = new QLabel(chipsBox);
      arrow->setPixmap(platform::ui::materialQIcon("arrow_forward", theme.colors().dimText, 16).pixmap(16, 16));
      flow->addWidget(arrow);
    }
    // Labels count from 1 but object names from 0: the first chip reads "1. " and its title, and
    // is named stepTab_0.
    auto* chip = new QPushButton(QString::number(i + 1) + ". " + titles_[i], chipsBox);
    chip->setObjectName(QStringLiteral("stepTab_%1").arg(i));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setCheckable(true);
    QObject::connect(chip, &QPushButton::clicked, this, [this, i] { select(static_cast<int>(i)); });
    chips_.push_back(chip);
    flow->addWidget(chip);
  }
  column->addWidget(chipsBox);
  column->addSpacing(8);
  auto* divider = new QWidget(this);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1").arg(theme.colors().border.name()));
  column->addWidget(divider);
  column->addSpacing(8);
  auto* pages = new QWidget(this);
  stack_ = new QStackedLayout(pages);
  // Adding a page makes it a child of the pages widget, which then deletes it.
  for (QWidget* content : contents_) stack_->addWidget(content);
  column->addWidget(pages);
  refresh();
}

void GuideStepTabs::select(int index) {
  // With three pages, only 0 to 2 get past the range check; other numbers are ignored without an
  // error.
  if (index < 0 || index >= static_cast<int>(contents_.size()) || index == selectedIndex_) return;
  selectedIndex_ = index;
  refresh();
}

void GuideStepTabs::refresh() {
  const Theme& theme = Theme::of(this);
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    const bool selected = static_cast<int>(i) == selectedIndex_;
    chips_[i]->setChecked(selected);
    chips_[i]->setFont(theme.font(0.85, selected ? 700 : 400));
    // Both styles have the same border width and padding, so selecting a chip changes its size
    // only through the bolder font.
    chips_[i]->setStyleSheet(
        selected ? QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %1;border-radius:8px;padding:6px 12px}")
                       .arg(theme.colors().accent.name(), theme.colors().accentInk.name())
                 : QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:8px;padding:6px 12px}")
                       .arg(theme.colors().surfaceAlt.name(), theme.colors().text.name(), theme.colors().border.name()));
  }

  stack_->setCurrentIndex(selectedIndex_);
}

}  // namespace orvane::map
