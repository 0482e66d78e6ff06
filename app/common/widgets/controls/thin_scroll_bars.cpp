#include "common/widgets/controls/thin_scroll_bars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

void style(QAbstractScrollArea* area) {
  const QString thumb = platform::ui::Theme::of(area).colors().border.name(QColor::HexArgb);
  area->verticalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:vertical{background:transparent;width:8px;margin:4px 2px 4px 0;}"
                     "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:32px;}"
                     "QScrollBar::add-line,QScrollBar::sub-line{height:0;}"
                     "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}")
          .arg(thumb));
  area->horizontalScrollBar()->setStyleSheet(
      QStringLiteral("QScrollBar:horizontal{background:transparent;height:8px;margin:0 4px 2px 4px;}"
                     "QScrollBar::handle:horizontal{background:%1;border-radius:3px;min-width:32px;}"
                     "QScrollBar::add-line,QScrollBar::sub-line{width:0;}"
                     "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}")
          .arg(thumb));
}

}  // namespace

void useThinScrollBars(QAbstractScrollArea* area) {
  style(area);
  platform::ui::Theme::repaintOnChange(area->verticalScrollBar(), [area] { style(area); });
}

}  // namespace orvane::common::widgets
