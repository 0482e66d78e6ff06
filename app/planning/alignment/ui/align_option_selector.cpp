/*
 * Puts a caption over an anchor button that opens a popup menu of option rows. showOptions takes a
 * fresh set of rows, updates the anchor's face and closes an open menu, while toggleMenu builds
 * the menu anew from the stored rows each time it opens. A tap on a row goes through chooseRow,
 * which closes the menu and hands the row's index to the subclass's rowChosen. The state lives in
 * the stored rows, so the menu itself can be thrown away on closing.
 */
#include "planning/alignment/ui/align_option_selector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr int kRowIcon = 18;

// One menu row: leading view or icon, label and detail, check mark.
class OptionRow : public QWidget {
 public:
  OptionRow(const AlignOptionView& view, bool checked, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    const auto& theme = platform::ui::Theme::of(parent);
    const auto& colours = theme.colors();
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    auto* lead = new QLabel(this);
    lead->setFixedSize(kRowIcon, kRowIcon);
    // A leading view wins over an icon name; with neither, the label stays empty but keeps its
    // fixed size, so the texts of all rows line up.
    if (view.leading) {
      lead->setPixmap(view.leading(colours.accent, kRowIcon));
    } else if (!view.icon.isEmpty()) {
      lead->setPixmap(platform::ui::materialIconPixmap(view.icon.toStdString(), colours.accent, kRowIcon));
    }
    row->addWidget(lead);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* label = new QLabel(view.label.value_or(QString()), this);
    label->setFont(theme.font(1.0, checked ? 700 : 500));
    texts->addWidget(label);
    if (view.detail) {
      auto* detail = new QLabel(*view.detail, this);
      detail->setFont(theme.font(0.85));
      detail->setStyleSheet(QStringLiteral("color: %1").arg(colours.dimText.name()));
      texts->addWidget(detail);
    }
    row->addLayout(texts, 1);
    auto* check = new QLabel(this);
    check->setFixedSize(kRowIcon, kRowIcon);
    if (checked) check->setPixmap(platform::ui::materialIconPixmap("check", colours.accent, kRowIcon));
    check->setObjectName(checked ? "checked" : "unchecked");
    row->addWidget(check);
  }

 protected:
  // Fires when the button is let go inside the row; a press dragged off the row does nothing.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

AlignOptionSelectorBase::AlignOptionSelectorBase(const QString& caption, QString placeholder, QWidget* parent)
    : QWidget(parent), placeholder_(std::move(placeholder)) {
  const auto& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  caption_ = new QLabel(caption, this);
  QFont font = theme.font(11.0 / platform::ui::Theme::kDefaultBaseFontSize, 700);
  // Pins the caption to 11 px, whatever size the theme font came with.
  font.setPixelSize(11);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
  caption_->setFont(font);
  caption_->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  column->addWidget(caption_);
  anchor_ = new OptionAnchorButton(placeholder_, [this] { toggleMenu(); }, {}, {}, true, this);
  column->addWidget(anchor_);
}

QString AlignOptionSelectorBase::caption() const { return caption_->text(); }

// `checked` needs one entry per view, since toggleMenu indexes both with the same number, and
// `current` must be a valid row.
void AlignOptionSelectorBase::showOptions(std::vector<AlignOptionView> views, std::vector<bool> checked,
                                          std::optional<int> current) {
  views_ = std::move(views);
  checked_ = std::move(checked);
  if (current) {
    const AlignOptionView& view = views_[static_cast<std::size_t>(*current)];
    anchor_->setContent(view.label.value_or(placeholder_), view.icon, view.leading, false);
  } else {
    anchor_->setContent(placeholder_, {}, {}, true);
  }
  // An open menu still shows rows built from the old list.
  if (menu_) menu_->close();
}

void AlignOptionSelectorBase::toggleMenu() {
  // A closed menu lives on until its deferred deletion, so isMenuOpen also asks whether it is
  // visible.
  if (isMenuOpen()) {
    menu_->close();
    return;
  }
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* menu = new QMenu(this);
  // Deletion clears the QPointer, so menu_ needs no reset by hand.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border: 1px solid %2; border-radius: 12px; }")
                          .arg(colours.surface.name(), colours.border.name()));
  for (std::size_t i = 0; i < views_.size(); ++i) {
    auto* action = new QWidgetAction(menu);
    // The action takes ownership of the row widget.
    action->setDefaultWidget(new OptionRow(views_[i], checked_[i], [this, i] { chooseRow(static_cast<int>(i)); }, menu));
    menu->addAction(action);
  }
  menu_ = menu;
  menu->popup(anchor_->mapToGlobal(QPoint(0, anchor_->height())));
}

// An index outside the rows is ignored. The menu closes before rowChosen runs, because that call
// may lead back to showOptions.
void AlignOptionSelectorBase::chooseRow(int index) {
  if (index < 0 || index >= static_cast<int>(views_.size())) return;
  if (menu_) menu_->close();
  rowChosen(index);
}

}  // namespace orvane::planning
