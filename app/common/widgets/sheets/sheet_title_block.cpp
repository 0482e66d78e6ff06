/*
 * Stacks a sheet's title and optional subtitle in one column without margins or spacing, so the
 * surrounding layout decides the distances.
 */
#include "common/widgets/sheets/sheet_title_block.h"

#include <QVBoxLayout>

#include "common/widgets/controls/themed_text.h"

namespace orvane::common::inline widgets {

SheetTitleBlock::SheetTitleBlock(QString title, QString subtitle, QWidget* parent) : QWidget(parent) {
  setObjectName("sheetTitleBlock");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_ = new ThemedText(std::move(title), {.sizeFactor = 1.3, .weight = 600, .maxLines = kTitleLines}, this);
  title_->setObjectName("sheetTitle");
  column->addWidget(title_);
  // An empty subtitle creates no widget and takes no room; subtitle_ stays null, so users of
  // subtitle() have to check for that.
  if (subtitle.isEmpty()) return;
  subtitle_ = new ThemedText(std::move(subtitle),
                             {.sizeFactor = 0.85,
                              .color = [](const platform::ui::ThemeColors& colors) { return colors.dimText; },
                              .maxLines = kSubtitleLines},
                             this);
  subtitle_->setObjectName("sheetSubtitle");
  column->addWidget(subtitle_);
}

}  // namespace orvane::common::widgets
