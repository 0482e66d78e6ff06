/*
 * Builds one line from a 16-pixel dimmed icon and a wrapping text label, both styled from the
 * theme in force when the constructor runs.
 */
#include "aerospace/rockets/ui/launch_info_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

LaunchInfoRow::LaunchInfoRow(std::string icon, const QString& text, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(8);
  auto* glyph = new QLabel(this);
  // The icon name comes from icon_, since the parameter was moved from in the initialiser list.
  glyph->setPixmap(platform::ui::materialIconPixmap(icon_, theme.colors().dimText, 16, devicePixelRatioF()));
  glyph->setFixedSize(16, 16);
  // Aligned to the top, the icon stays beside the first line when the text wraps.
  row->addWidget(glyph, 0, Qt::AlignTop);
  text_ = new QLabel(text, this);
  text_->setWordWrap(true);
  text_->setFont(theme.font(0.85));
  QPalette palette = text_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  text_->setPalette(palette);
  row->addWidget(text_, 1);
}

QString LaunchInfoRow::text() const { return text_->text(); }

}  // namespace orvane::aerospace
