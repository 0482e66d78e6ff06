/*
 * Builds a themed button around a replaceable action, which is read twice: while building, to
 * decide whether there is a button at all, and again at each click, so that a later replacement is
 * the one that runs.
 */
#include "weather/tides/ui/open_on_main_page_button.h"

#include <QPushButton>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

QWidget* buildOpenOnMainPageButton(TideCardKind kind, QWidget* parent) {
  // Callers get null here and must check before adding the result to a layout.
  if (!openTideToolOnMainPage()) return nullptr;
  auto* button = new QPushButton(parent);
  button->setObjectName(QStringLiteral("tideOpenOnMainPage"));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  button->setIcon(platform::ui::materialQIcon("map", theme.colors().accent, 18));
  button->setText(common::viewMessage(parent, "tide_open_on_main_page"));
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 8px;"
                                       " color: %2; background: transparent; font-weight: 600; }")
                            .arg(theme.colors().accentBorder.name(QColor::HexArgb), theme.colors().accent.name()));
  // With the button as context, the connection ends with it and the captured pointer stays valid.
  QObject::connect(button, &QPushButton::clicked, button, [button, kind] {
    // A copy: the action may be replaced while it runs.
    const auto action = openTideToolOnMainPage();
    if (action) action(button, kind);
  });
  return button;
}

}  // namespace orvane::weather
