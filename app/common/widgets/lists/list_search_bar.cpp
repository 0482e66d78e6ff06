#include "common/widgets/lists/list_search_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "common/widgets/controls/search_field_with_history.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The list pages report a search after 300 ms without typing.
constexpr int kSearchQuietMs = 300;
constexpr int kFilterButtonSize = 48;
constexpr int kDotSize = 8;

}  // namespace

ListSearchBar::ListSearchBar(Options options, QWidget* parent) : QWidget(parent) {
  setObjectName("listSearchBar");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 6, 12, 10);
  row->setSpacing(8);
  field_ = new SearchFieldWithHistory({.hint = options.hint,
                                       .clearTooltip = options.clearTooltip,
                                       .historyKey = options.historyKey,
                                       .delayMs = kSearchQuietMs,
                                       .onChanged = std::move(options.onChanged),
                                       .ownLook = true},
                                      this);
  field_->setText(options.text);
  field_->setStyleSheet(QStringLiteral("#searchFieldWithHistory{background:%1;border-radius:12px;}")
                            .arg(colors.surfaceAlt.name(QColor::HexArgb)));
  field_->setAttribute(Qt::WA_StyledBackground);
  // The text sits on the rounded surface itself: no frame or box of its own.
  QLineEdit* edit = field_->field();
  edit->setFrame(false);
  edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;padding:14px 4px;color:%1;}")
                          .arg(colors.text.name(QColor::HexArgb)));
  QPalette hintPalette = edit->palette();
  hintPalette.setColor(QPalette::PlaceholderText, colors.dimText);
  edit->setPalette(hintPalette);
  row->addWidget(field_, 1);
  filter_ = new QToolButton(this);
  filter_->setObjectName("listFilterButton");
  filter_->setFixedSize(kFilterButtonSize, kFilterButtonSize);
  filter_->setIcon(QIcon(platform::ui::materialIconPixmap("tune", colors.text, 22, devicePixelRatioF())));
  filter_->setIconSize({22, 22});
  filter_->setToolTip(options.filterTooltip);
  filter_->setStyleSheet(QStringLiteral("QToolButton{background:%1;border:none;border-radius:%2px;}")
                             .arg(colors.surfaceAlt.name(QColor::HexArgb))
                             .arg(kFilterButtonSize / 2));
  connect(filter_, &QToolButton::clicked, this, [onFilter = std::move(options.onFilter)] {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (onFilter) onFilter();
  });
  dot_ = new QWidget(filter_);
  dot_->setObjectName("listFilterDot");
  dot_->setFixedSize(kDotSize, kDotSize);
  dot_->move(kFilterButtonSize - kDotSize - 10, 10);
  dot_->setAttribute(Qt::WA_StyledBackground);
  dot_->setStyleSheet(
      QStringLiteral("background:%1;border-radius:%2px;").arg(colors.accent.name(QColor::HexArgb)).arg(kDotSize / 2));
  dot_->setVisible(options.filtersActive);
  row->addWidget(filter_);
}

}  // namespace orvane::common::widgets
