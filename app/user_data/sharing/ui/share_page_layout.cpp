#include "user_data/sharing/ui/share_page_layout.h"

#include <QBuffer>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "common/widgets/dialogs/file_dialogs.h"
#include "platform/core/log.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

namespace {

constexpr double kCapturePixelRatio = 3.0;

QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

}  // namespace

ShareButtonCard::ShareButtonCard(QString title, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("shareButtonCard"));
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  setStyleSheet(QStringLiteral("QFrame#shareButtonCard{border:1px solid %1;border-radius:16px;background:%2;}")
                    .arg(colourCss(colors.border), colourCss(colors.surface)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 14, 12, 14);
  row->setSpacing(12);
  auto* share = new QLabel(this);
  share->setPixmap(platform::ui::materialIconPixmap("share", colors.accent, 24, devicePixelRatioF()));
  share->setStyleSheet(QStringLiteral("border:none;"));
  title_ = new QLabel(std::move(title), this);
  title_->setWordWrap(true);
  title_->setFont(theme.font(1.1, 600));
  title_->setStyleSheet(QStringLiteral("border:none;color:%1;").arg(colourCss(colors.text)));
  // At most four lines of the title.
  title_->setMaximumHeight(QFontMetrics(title_->font()).lineSpacing() * 4);
  auto* chevron = new QLabel(this);
  chevron->setPixmap(platform::ui::materialIconPixmap("chevron_right", colors.dimText, 22, devicePixelRatioF()));
  chevron->setStyleSheet(QStringLiteral("border:none;"));
  row->addWidget(share);
  row->addWidget(title_, 1);
  row->addWidget(chevron);
}

void ShareButtonCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  QFrame::mouseReleaseEvent(event);
}

SharePageGrid::SharePageGrid(std::vector<QWidget*> cards, ColumnPlan plan, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sharePageGrid"));
  columns_ = splitIntoColumns(plan.columns, cards);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(static_cast<int>(kShareColumnGap));
  const int width = static_cast<int>(plan.columnWidth);
  for (const std::vector<QWidget*>& run : columns_) {
    auto* column = new QWidget(this);
    column->setFixedWidth(width);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    for (QWidget* card : run) {
      card->setParent(column);
      card->setFixedWidth(width);
      stack->addWidget(card);
    }
    stack->addStretch(1);
    row->addWidget(column, 0, Qt::AlignTop);
  }
  const int count = static_cast<int>(columns_.size());
  setFixedWidth(count == 0 ? 0 : count * width + (count - 1) * static_cast<int>(kShareColumnGap));
}

SharePageCaptureFrame::SharePageCaptureFrame(QWidget* banner, SharePageGrid* grid, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("sharePageCaptureFrame"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  setStyleSheet(QStringLiteral("QFrame#sharePageCaptureFrame{border:1px solid %1;}").arg(colourCss(colors.border)));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(1, 1, 1, 1);
  boundary_ = new QWidget(this);
  boundary_->setObjectName(QStringLiteral("sharePageCaptureBoundary"));
  boundary_->setAutoFillBackground(true);
  QPalette palette = boundary_->palette();
  palette.setColor(QPalette::Window, colors.background);
  boundary_->setPalette(palette);
  auto* column = new QVBoxLayout(boundary_);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(8);
  if (banner) column->addWidget(banner);
  if (grid) column->addWidget(grid, 0, Qt::AlignLeft | Qt::AlignTop);
  outer->addWidget(boundary_);
}

SharePageColumns::SharePageColumns(std::function<QWidget*(double width)> bannerBuilder, std::vector<QWidget*> cards,
                                   QWidget* parent)
    : QWidget(parent), bannerBuilder_(std::move(bannerBuilder)) {
  setObjectName(QStringLiteral("sharePageColumns"));
  for (QWidget* card : cards) {
    card->setParent(this);
    card->hide();
    cards_.emplace_back(card);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll_);
}

void SharePageColumns::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut(width());
}

void SharePageColumns::layOut(double width) {
  if (width == laidOutWidth_) return;
  laidOutWidth_ = width;
  plan_ = planShareColumns(width);
  std::vector<QWidget*> cards;
  for (const QPointer<QWidget>& card : cards_) {
    if (!card) continue;
    card->setParent(this);  // out of the old grid before it goes
    card->show();
    cards.push_back(card);
  }
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  QWidget* banner = bannerBuilder_ ? bannerBuilder_(width - 28) : nullptr;
  SharePageGrid* grid = cards.empty() ? nullptr : new SharePageGrid(cards, plan_);
  frame_ = new SharePageCaptureFrame(banner, grid, content);
  column->addWidget(frame_, 0, Qt::AlignTop);
  column->addStretch(1);
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  scroll_->setWidget(content);
}

std::vector<unsigned char> captureSharePage(QWidget* boundary) {
  if (!boundary || boundary->size().isEmpty()) throw std::runtime_error("the share page has nothing to capture");
  QPixmap image(boundary->size() * kCapturePixelRatio);
  image.setDevicePixelRatio(kCapturePixelRatio);
  image.fill(Qt::transparent);
  boundary->render(&image);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("the share page picture could not be encoded");
  return {png.begin(), png.end()};
}

QCoro::Task<> sharePageImage(QPointer<QWidget> page, QPointer<QWidget> boundary) {
  try {
    std::vector<unsigned char> bytes = captureSharePage(boundary);
    if (!page || !page->isVisible()) co_return;
    const std::string name = "Orvane " + std::to_string(QDateTime::currentMSecsSinceEpoch()) + ".png";
    auto saved = common::saveBytesToFile(page, std::move(bytes), name);
    co_await saved;
  } catch (const std::exception& error) {
    platform::logLine(std::string("[share page] ") + error.what());
    platform::services::playHaptic(platform::services::HapticKind::light);
  }
}

}  // namespace orvane::user_data
