#include "common/widgets/controls/labelled_choice_menu.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

namespace {

constexpr int kHeight = 34;
constexpr int kPadding = 12;
constexpr int kIconSize = 18;

}  // namespace

ChoiceMenuButton::ChoiceMenuButton(Content content, QWidget* parent)
    : QAbstractButton(parent), content_(std::move(content)) {
  setText(content_.text);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this] { showMenu(); });
}

void ChoiceMenuButton::chooseEntry(int index) {
  if (menu_ != nullptr) menu_->close();
  if (index < 0 || static_cast<std::size_t>(index) >= content_.entries.size()) return;
  if (content_.onChosen) content_.onChosen(index);
}

void ChoiceMenuButton::showMenu() {
  if (menu_ != nullptr) {
    menu_->close();
    return;
  }
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const QIcon check = platform::ui::materialQIcon("check", colors.accent, 18);
  const QIcon blank(platform::ui::materialIconPixmap("check", Qt::transparent, 18));
  for (std::size_t i = 0; i < content_.entries.size(); ++i) {
    QAction* action = menu->addAction(content_.entries[i].checked ? check : blank, content_.entries[i].text);
    connect(action, &QAction::triggered, this, [this, i] { chooseEntry(static_cast<int>(i)); });
  }
  menu_ = menu;
  menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize ChoiceMenuButton::sizeHint() const {
  const QFontMetrics metrics(platform::ui::Theme::of(this).font(0.95, 500));
  return {kPadding * 2 + metrics.horizontalAdvance(text()) + 4 + kIconSize, kHeight};
}

void ChoiceMenuButton::paintEvent(QPaintEvent* /*event*/) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
  const bool highlighted = isHighlighted();
  painter.fillPath(shape, highlighted ? colors.accentSoft : colors.surfaceAlt);
  painter.setPen(QPen(highlighted ? colors.accent : colors.border, 1));
  painter.drawPath(shape);
  const QColor ink = highlighted ? colors.accent : colors.text;
  painter.setFont(theme.font(0.95, 500));
  painter.setPen(ink);
  const QRectF textBox = box.adjusted(kPadding, 0, -(kPadding + kIconSize + 4), 0);
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, text());
  platform::ui::paintMaterialIcon(
      painter, QRectF(box.right() - kPadding - kIconSize, box.center().y() - kIconSize / 2.0, kIconSize, kIconSize),
      "expand_more", ink, kIconSize);
}

ChoiceMenuButton* buildLabelledChoiceMenu(LabelledChoice choice, QWidget* parent) {
  ChoiceMenuButton::Content content;
  const auto current = static_cast<std::size_t>(choice.current);
  const QString value = current < choice.valueTexts.size() ? choice.valueTexts[current] : QString();
  content.text = choice.label.isEmpty() ? value : choice.label + QStringLiteral(": ") + value;
  content.highlighted = choice.current != choice.defaultIndex;
  for (std::size_t i = 0; i < choice.valueTexts.size(); ++i) content.entries.push_back({choice.valueTexts[i], i == current});
  content.onChosen = std::move(choice.onChanged);
  return new ChoiceMenuButton(std::move(content), parent);
}

}  // namespace orvane::common::widgets
