/*
 * Implements a button that shows one integer value and offers the others in a popup menu, and a
 * small painted camera mark. The button's look is derived from its Params once, in the
 * constructor. A pick travels from the menu action through choose to the onChanged callback, and
 * the owner decides what to do with it.
 */
#include "map/overlays/sky_and_alignment/ui/labelled_choice_button.h"

#include <QMenu>
#include <QPainter>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

LabelledChoiceButton::LabelledChoiceButton(Params params, QWidget* parent)
    : QPushButton(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("labelledChoiceButton"));
  const QString label = params_.label ? params_.label(params_.value) : QString::number(params_.value);
  setText(params_.prefix.isEmpty() ? label : params_.prefix + QStringLiteral(": ") + label);
  setIcon(QIcon(platform::ui::materialIconPixmap("expand_more", platform::ui::Theme::of(parent).colors().text, 16)));
  setLayoutDirection(Qt::RightToLeft);  // the icon after the text
  if (isHighlighted()) {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
    setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %2;border-radius:8px;padding:4px 8px;}")
                      .arg(colors.accent.name(QColor::HexArgb), colors.accentBorder.name(QColor::HexArgb)));
  }
  connect(this, &QPushButton::clicked, this, [this] { openMenu(); });
}

// With choices 5, 10, 15 and no default the reference is 5, so a value of 10 is highlighted and 5
// is not. With neither a default nor choices there is nothing to compare with, and the button
// stays plain.
bool LabelledChoiceButton::isHighlighted() const {
  const std::optional<int> reference =
      params_.defaultValue ? params_.defaultValue
                           : (params_.choices.empty() ? std::nullopt : std::optional<int>(params_.choices.front()));
  return reference && params_.value != *reference;
}

std::vector<LabelledChoiceButton::MenuEntry> LabelledChoiceButton::menuEntries() const {
  std::vector<MenuEntry> entries;
  for (const int choice : params_.choices) {
    entries.push_back({params_.label ? params_.label(choice) : QString::number(choice), choice == params_.value});
  }
  return entries;
}

// Passes the pick on without storing it: params_.value, the button text and the checked entry stay
// as they were. Picking the current value calls onChanged too.
void LabelledChoiceButton::choose(int choice) {
  if (!isEnabled()) return;
  if (params_.onChanged) params_.onChanged(choice);
}

void LabelledChoiceButton::openMenu() {
  if (!isEnabled()) return;
  QMenu menu(this);
  const QColor ink = platform::ui::Theme::of(this).colors().text;
  for (std::size_t i = 0; i < params_.choices.size(); ++i) {
    const int choice = params_.choices[i];
    const bool current = choice == params_.value;
    // The check mark on the current value; the others keep its 24-pixel room.
    QPixmap mark = current ? platform::ui::materialIconPixmap("check", ink, 24) : QPixmap(24, 24);
    // A new QPixmap has undefined content, so the placeholder must be cleared before it serves as
    // an icon.
    if (!current) mark.fill(Qt::transparent);
    QAction* action = menu.addAction(QIcon(mark), params_.label ? params_.label(choice) : QString::number(choice));
    connect(action, &QAction::triggered, this, [this, choice] { choose(choice); });
  }
  // exec returns only once the menu has closed, so a picked action's handler runs during this
  // call.
  menu.exec(mapToGlobal(rect().bottomLeft()));
}

CameraSpotIcon::CameraSpotIcon(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  setObjectName(QStringLiteral("cameraSpotIcon"));
}

// Both icons are glyphs of the icon font, so the pen gives their colour and each needs its font
// size set before it is drawn. The camera's box spans 0 to 20 and the arrow's box starts at 15.6.
void CameraSpotIcon::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(colour_);
  painter.setFont(platform::ui::materialIconFont(20));
  painter.drawText(QRectF(0, 0, width(), 20), Qt::AlignCenter, platform::ui::materialIcon("photo_camera"));
  // The arrow is shifted up by 4.4 so it tucks under the camera.
  painter.setFont(platform::ui::materialIconFont(14.4));
  painter.drawText(QRectF(0, 20 - 4.4, width(), 14.4), Qt::AlignCenter, platform::ui::materialIcon("arrow_drop_down"));
}

}  // namespace orvane::map
