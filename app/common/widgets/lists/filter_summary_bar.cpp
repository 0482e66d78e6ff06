#include "common/widgets/lists/filter_summary_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

FilterSummaryBar::FilterSummaryBar(QString text, std::function<void()> onClear, QWidget* parent)
    : QWidget(parent), onClear_(std::move(onClear)) {
  setObjectName("filterSummaryBar");
  setCursor(Qt::PointingHandCursor);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(12, 8, 12, 8);
  auto* box = new QWidget(this);
  box->setObjectName("filterSummaryBox");
  box->setAttribute(Qt::WA_StyledBackground);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setStyleSheet(QStringLiteral("#filterSummaryBox{background:%1;border-radius:12px;}")
                         .arg(colors.accentSoft.name(QColor::HexArgb)));
  outer->addWidget(box);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  auto* icon = new QLabel(box);
  icon->setPixmap(platform::ui::materialIconPixmap("filter_list", colors.text, 18, devicePixelRatioF()));
  row->addWidget(icon);
  text_ = new QLabel(text, box);
  text_->setObjectName("filterSummaryText");
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  auto* clear = new QLabel(viewMessage(parent, "action_clear"), box);
  clear->setObjectName("filterSummaryClear");
  clear->setStyleSheet(QStringLiteral("color:%1;font-weight:600;").arg(colors.accent.name(QColor::HexArgb)));
  row->addWidget(clear);
}

void FilterSummaryBar::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint()) && onClear_) onClear_();
}

}  // namespace orvane::common::widgets
