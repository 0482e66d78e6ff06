#include "common/widgets/controls/themed_controls.h"

#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

QString qStr(const std::string& text) { return QString::fromStdString(text); }

QLabel* themedLabel(const QString& text, QWidget* parent, double size, int weight, QColor color, bool wrap) {
  auto* label = new QLabel(text, parent);
  const Theme& theme = Theme::of(parent);
  label->setFont(theme.font(size, weight));
  label->setWordWrap(wrap);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color.isValid() ? color : theme.colors().text);
  label->setPalette(palette);
  // Inside a button a label would take the button's text role.
  label->setForegroundRole(QPalette::WindowText);
  return label;
}

QPushButton* accentButton(const QString& label, QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  auto* button = new QPushButton(label, parent);
  button->setFont(Theme::of(parent).font(1.0, 600));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(44);
  button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:12px;"
                                       "padding:10px 18px;}QPushButton:disabled{background:%3;color:%4;}")
                            .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb),
                                 colors.off.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb)));
  return button;
}

QLineEdit* themedLineEdit(QWidget* parent) {
  const auto& colors = Theme::of(parent).colors();
  auto* edit = new QLineEdit(parent);
  edit->setFont(Theme::of(parent).font(1.0));
  edit->setMinimumHeight(40);
  edit->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                     "padding:6px 10px;}QLineEdit:focus{border-color:%4;}")
                          .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                               colors.border.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
  return edit;
}

QLabel* wrappedLabel(const QString& text, const QFont& font, QColor color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

QLabel* iconLabel(const char* icon, int size, QColor color, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(platform::ui::materialIconPixmap(icon, color, size, parent ? parent->devicePixelRatioF() : 1.0));
  label->setFixedSize(size, size);
  return label;
}

}  // namespace orvane::common::widgets
