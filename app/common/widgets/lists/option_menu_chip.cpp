#include "common/widgets/lists/option_menu_chip.h"

#include <QMenu>

#include "common/widgets/lists/checked_choice_menu.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

constexpr int kIconSize = 18;

}  // namespace

OptionMenuChip::OptionMenuChip(Options options, QWidget* parent) : QToolButton(parent), options_(std::move(options)) {
  setObjectName("optionMenuChip");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  const QString current = options_.value >= 0 && options_.value < static_cast<int>(options_.optionLabels.size())
                              ? options_.optionLabels[static_cast<std::size_t>(options_.value)]
                              : QString();
  const QString full = options_.label + ": " + current;
  setToolTip(full);
  // The arrow follows the text; the text gives way first when room is short.
  setText((options_.showLabel ? full : current) + QStringLiteral("  \u25BE"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIcon(QIcon(platform::ui::materialIconPixmap(options_.icon, colors.text, kIconSize, devicePixelRatioF())));
  setIconSize({kIconSize, kIconSize});
  highlighted_ = options_.highlightNonDefault && options_.value != options_.defaultValue;
  setStyleSheet(highlighted_
                    ? QStringLiteral("QToolButton{background:%1;color:%2;border:none;border-radius:8px;padding:6px 10px;}")
                          .arg(colors.accentSoft.name(QColor::HexArgb), colors.text.name(QColor::HexArgb))
                    : QStringLiteral("QToolButton{background:transparent;color:%1;border:1px solid %2;"
                                     "border-radius:8px;padding:6px 10px;}")
                          .arg(colors.text.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  connect(this, &QToolButton::clicked, this, [this] { toggleMenu(); });
}

void OptionMenuChip::toggleMenu() {
  if (menu_ != nullptr) {
    menu_->close();
    return;
  }
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  menu_ = openCheckedChoiceMenu(this, "optionMenuChipMenu", options_.optionLabels, options_.value, colors.text, [this](int i) {
    if (options_.onSelected) options_.onSelected(i);
  });
}

}  // namespace orvane::common::widgets
