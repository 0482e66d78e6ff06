/*
 * Supplies the common frame of the account sheets and the call that opens one. The frame paints
 * the page background, offers an empty column for the caller's widgets and lays a close button
 * over its corner. showAccountSheet() passes the caller's builder and the matching background on
 * to the app's modal sheet.
 */
#include "user_data/account_page/ui/account_sheet_frame.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/material_icons.h"

namespace orvane::user_data {

AccountSheetFrame::AccountSheetFrame(const AccountPalette& palette, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("accountSheetFrame"));
  setAutoFillBackground(true);
  // `this->` is needed because the parameter `palette` hides QWidget::palette().
  QPalette background = this->palette();
  background.setColor(QPalette::Window, palette.pageBackground);
  setPalette(background);

  // The close button overlaps the content's top right corner.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(18, 18, 18, 18);
  auto* body = new QWidget;
  content_ = new QVBoxLayout(body);
  content_->setContentsMargins(0, 12, 0, 0);
  content_->setSpacing(0);
  grid->addWidget(body, 0, 0);
  auto* close = new QToolButton;
  close->setObjectName(QStringLiteral("accountSheetClose"));
  close->setAutoRaise(true);
  close->setCursor(Qt::PointingHandCursor);
  close->setIcon(platform::ui::materialQIcon("close", palette.secondaryText, 22));
  close->setIconSize(QSize(22, 22));
  close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 4px; }"));
  connect(close, &QToolButton::clicked, this, [this] { common::closeSheetOrPop(this); });
  // Shares cell 0,0 with the body. It is added after it and so lies on top and receives the
  // clicks.
  grid->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignRight);
  close_ = close;
}

// Not a coroutine itself: the palette is read before the task is returned, so this function does
// not hold the reference afterwards.
QCoro::Task<nlohmann::json> showAccountSheet(const QWidget* context, const AccountPalette& palette,
                                             std::function<QWidget*()> builder) {
  common::AppModalSheetOptions options;
  options.background = palette.pageBackground;
  options.scrollControlled = true;
  return common::showAppModalSheet(std::move(builder), context, std::move(options));
}

}  // namespace orvane::user_data
