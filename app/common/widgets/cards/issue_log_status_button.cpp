#include "common/widgets/cards/issue_log_status_button.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;
using platform::ui::withAlpha;

namespace {

constexpr double kDot = 9;
constexpr double kEntryDot = 8;
constexpr int kPadding = 6;
constexpr int kCountGap = 4;
constexpr int kListHeightBound = 360;
// A glow of blur radius 4, as the Gaussian's sigma (radius × 1/√3 + 0.5).
constexpr double kGlowSigma = 4 * 0.57735 + 0.5;
const QString kSeparator = QString::fromUtf8(" · ");

QString twoDigits(int value) { return QString::number(value).rightJustified(2, '0'); }

QString clockWithSeconds(const base::DateTime& time) {
  return twoDigits(time.hour()) + ':' + twoDigits(time.minute()) + ':' + twoDigits(time.second());
}

QString isoLocalWithMilliseconds(const base::DateTime& time) {
  return QString::number(time.year()).rightJustified(4, '0') + '-' + twoDigits(time.month()) + '-' +
         twoDigits(time.day()) + 'T' + clockWithSeconds(time) + '.' +
         QString::number(time.millisecond()).rightJustified(3, '0');
}

const char* levelName(CardSeverity level) {
  switch (level) {
    case CardSeverity::ok: return "ok";
    case CardSeverity::warning: return "warning";
    case CardSeverity::error: return "error";
  }
  return "ok";
}

// A filled disc that takes its own place in a row.
class LevelDot : public QWidget {
 public:
  LevelDot(QColor colour, double diameter, QWidget* parent = nullptr)
      : QWidget(parent), colour_(std::move(colour)), diameter_(diameter) {
    setFixedSize(static_cast<int>(std::ceil(diameter)), static_cast<int>(std::ceil(diameter)));
  }
  const QColor& colour() const { return colour_; }
  void setColour(QColor colour) {
    colour_ = std::move(colour);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(0, 0, diameter_, diameter_));
  }

 private:
  QColor colour_;
  double diameter_;
};

std::vector<IssueLogEntry> newestFirst(const IssueLog& log) {
  std::vector<IssueLogEntry> entries = log.issueLogEntries();
  std::reverse(entries.begin(), entries.end());
  return entries;
}

QPushButton* sheetButton(const QString& label, const char* icon, const QColor& colour, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 18));
  button->setIconSize(QSize(18, 18));
  button->setFont(Theme::of(parent).font(1.0, 600));
  button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:8px;}"
                                       "QPushButton:disabled{color:%2;}")
                            .arg(colour.name(QColor::HexArgb), withAlpha(colour, 0.38).name(QColor::HexArgb)));
  return button;
}

}  // namespace

QString issueLogShareText(const IssueLog& log, const QString& title, const QString& statusWord) {
  QString text = title + kSeparator + statusWord + '\n';
  for (const IssueLogEntry& entry : newestFirst(log)) {
    text += isoLocalWithMilliseconds(entry.time) + " [" + levelName(entry.level) + "] " +
            QString::fromStdString(entry.message) + '\n';
  }
  return text;
}

QCoro::Task<> shareIssueLog(const QWidget* context, const IssueLog& log, QString title) {
  const QString text = issueLogShareText(log, title, viewMessage(context, "text_status"));
  co_await platform::services::shareContent({.text = text});
}

IssueLogSheet::IssueLogSheet(IssueLog& log, QString title, QWidget* parent)
    : QWidget(parent), log_(log), title_(std::move(title)) {
  setObjectName("issueLogSheet");
}

void IssueLogSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  built_ = true;
  build();
  rebuild();
  listener_ = log_.addListener([this] { rebuild(); });
}

void IssueLogSheet::build() {
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 14, 20, 12);
  outer->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  headerDot_ = new LevelDot(issueLevelColor(log_.issueLogWorstLevel()), kDot, this);
  header->addWidget(headerDot_, 0, Qt::AlignVCenter);
  auto* heading = wrappedLabel(title_ + kSeparator + viewMessage(this, "text_status"), theme.font(1.15, 700),
                               colors.text, this);
  heading->setObjectName("issueLogSheetTitle");
  header->addWidget(heading, 1);
  outer->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll_ = scroll;
  scroll->setObjectName("issueLogSheetList");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  list_ = new QVBoxLayout(body);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(10);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);

  auto* buttons = new QHBoxLayout;
  clear_ = sheetButton(viewMessage(this, "action_clear"), "delete", colors.dimText, this);
  clear_->setObjectName("issueLogSheetClear");
  connect(clear_, &QPushButton::clicked, this, [this] { log_.clearIssueLog(); });
  share_ = sheetButton(viewMessage(this, "label_ar_share"), "share", colors.accent, this);
  share_->setObjectName("issueLogSheetShare");
  connect(share_, &QPushButton::clicked, this,
          [this] { platform::runDetached(shareIssueLog(this, log_, title_)); });
  buttons->addWidget(clear_, 1);
  buttons->addWidget(share_, 1);
  outer->addLayout(buttons);
}

void IssueLogSheet::rebuild() {
  clearLayout(list_);
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  const QColor worst = issueLevelColor(log_.issueLogWorstLevel());
  static_cast<LevelDot*>(headerDot_)->setColour(worst);
  const std::vector<IssueLogEntry> entries = newestFirst(log_);
  if (entries.empty()) {
    const TextStyle caption = captionTextStyle(this);
    auto* none = wrappedLabel(viewMessage(this, "card_status_none"), caption.font, caption.color, this);
    none->setObjectName("issueLogSheetEmpty");
    none->setAlignment(Qt::AlignLeft);
    list_->addWidget(none);
  }
  for (const IssueLogEntry& entry : entries) {
    auto* row = new QWidget;
    row->setObjectName("issueLogSheetRow");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new LevelDot(issueLevelColor(entry.level), kEntryDot), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* message = wrappedLabel(QString::fromStdString(entry.message), theme.font(), colors.text, row);
    message->setObjectName("issueLogSheetMessage");
    texts->addWidget(message);
    texts->addWidget(wrappedLabel(clockWithSeconds(entry.time), theme.font(0.72), colors.dimText, row));
    line->addLayout(texts, 1);
    list_->addWidget(row);
  }
  list_->addStretch();
  clear_->setEnabled(!entries.empty());
  share_->setEnabled(!entries.empty());
  // The list takes the height of its rows up to a bound, and scrolls beyond it.
  scroll_->setMinimumHeight(std::min(list_->parentWidget()->sizeHint().height(), kListHeightBound));
}

QStringList IssueLogSheet::listedMessages() const {
  QStringList messages;
  for (int i = 0; i < list_->count(); ++i) {
    QWidget* row = list_->itemAt(i)->widget();
    if (!row || row->objectName() != "issueLogSheetRow") continue;
    messages << row->findChild<QLabel*>("issueLogSheetMessage")->text();
  }
  return messages;
}

bool IssueLogSheet::showsEmptyText() const {
  for (int i = 0; i < list_->count(); ++i) {
    QWidget* item = list_->itemAt(i)->widget();
    if (item && item->objectName() == "issueLogSheetEmpty") return true;
  }
  return false;
}

QCoro::Task<> showIssueLogSheet(const QWidget* context, IssueLog& log, QString title) {
  co_await showAppBottomSheet(context, [&log, title] { return new IssueLogSheet(log, title); });
}

IssueLogStatusButton::IssueLogStatusButton(IssueLog& log, QString title, QWidget* parent)
    : QWidget(parent), log_(log), title_(std::move(title)) {
  setObjectName("issueLogStatusButton");
  setCursor(Qt::PointingHandCursor);
  listener_ = log_.addListener([this] {
    updateGeometry();
    update();
  });
  Theme::repaintOnChange(this);
}

QString IssueLogStatusButton::countText() const {
  const std::size_t count = log_.issueLogEntries().size();
  return count == 0 ? QString() : QString::number(static_cast<qulonglong>(count));
}

QColor IssueLogStatusButton::dotColour() const { return issueLevelColor(log_.issueLogWorstLevel()); }

QSize IssueLogStatusButton::sizeHint() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.72, 700));
  const QString count = countText();
  const double countWidth = count.isEmpty() ? 0 : metrics.horizontalAdvance(count) + kCountGap;
  const double inner = std::max(kDot, metrics.height());
  return QSize(static_cast<int>(std::ceil(countWidth + kDot)) + 2 * kPadding,
               static_cast<int>(std::ceil(inner)) + 2 * kPadding);
}

void IssueLogStatusButton::paintEvent(QPaintEvent*) {
  const auto& theme = Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QString count = countText();
  double x = kPadding;
  if (!count.isEmpty()) {
    const QFont font = theme.font(0.72, 700);
    painter.setFont(font);
    painter.setPen(theme.colors().dimText);
    const double w = QFontMetricsF(font).horizontalAdvance(count);
    painter.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, count);
    x += w + kCountGap;
  }
  const QRectF dot(x, (height() - kDot) / 2, kDot, kDot);
  QPainterPath disc;
  disc.addEllipse(dot);
  const QColor colour = dotColour();
  paintBlurredPath(painter, disc, withAlpha(colour, 0.5), kGlowSigma);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPath(disc);
}

void IssueLogStatusButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  platform::runDetached(showIssueLogSheet(this, log_, title_));
}

}  // namespace orvane::common::widgets
