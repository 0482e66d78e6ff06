/*
 * Lays out one row from left to right: icon, title, stretch, the caller's buttons, close button.
 * Everything is read from the fields and the theme during construction, so a later theme change
 * needs a new header.
 */
#include "camera/remote/ui/exposure_panel_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

ExposurePanelHeader::ExposurePanelHeader(Fields fields, QWidget* parent) : QWidget(parent) {
  const auto& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 8);
  row->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap(fields.icon, theme.colors().accent, 20, devicePixelRatioF()));
  row->addWidget(icon);
  auto* title = new QLabel(QString::fromStdString(fields.title), this);
  title->setObjectName(QStringLiteral("panel_title"));
  QFont font = theme.font(1.05);
  font.setBold(true);
  title->setFont(font);
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  title->setPalette(palette);
  row->addWidget(title);
  row->addStretch(1);
  // The buttons keep the order of the vector. Reparenting makes the header their owner, so they
  // are deleted with it and the caller must not delete them.
  for (QWidget* button : fields.trailing) {
    button->setParent(this);
    row->addWidget(button);
  }
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("panel_close"));
  close->setIcon(platform::ui::materialQIcon("close", Qt::white, 20));
  close->setAutoRaise(true);
  // The callback is moved into the connection, so fields.close must not be used after this. With
  // an empty callback the button still shows, but a click does nothing.
  connect(close, &QToolButton::clicked, this, [action = std::move(fields.close)] {
    if (action) action();
  });
  row->addWidget(close);
}

}  // namespace orvane::camera
