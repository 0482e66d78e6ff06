#include "common/widgets/lists/list_title_with_count.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

ListTitleWithCount::ListTitleWithCount(QString title, std::optional<QString> countLine, QWidget* parent)
    : QWidget(parent) {
  setObjectName("listTitleWithCount");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  title_ = new QLabel(title, this);
  title_->setObjectName("listTitle");
  title_->setFont(theme.font(1.15, 600));
  title_->setWordWrap(true);
  title_->setMaximumHeight(title_->fontMetrics().lineSpacing() * 2);
  column->addWidget(title_);
  if (countLine) {
    countLine_ = new QLabel(*countLine, this);
    countLine_->setObjectName("listCountLine");
    countLine_->setFont(theme.font(0.85, 400));
    countLine_->setWordWrap(true);
    countLine_->setMaximumHeight(countLine_->fontMetrics().lineSpacing() * 2);
    countLine_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
    column->addWidget(countLine_);
  }
}

}  // namespace orvane::common::widgets
