/*
 * Builds a title label that takes its font and colour from the theme once, in the constructor, and
 * leaves all layout and painting to QLabel.
 */
#include "planning/exposure/timelapse/ui/panel_section_label.h"

#include "platform/ui/theme.h"

namespace orvane::planning {

PanelSectionLabel::PanelSectionLabel(const std::string& text, QWidget* parent)
    : QLabel(QString::fromStdString(text), parent) {
  setObjectName(QStringLiteral("panelSectionLabel"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  setFont(theme.font(1.0, 700));
  setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().accent.name()));
}

}  // namespace orvane::planning
