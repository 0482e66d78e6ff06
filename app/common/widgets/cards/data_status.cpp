#include "common/widgets/cards/data_status.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/net/issue_log.h"
#include "common/net/network_log.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/ports.h"
#include "common/widgets/cards/issue_log_rows.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kTapPadding = 6;
constexpr double kBarIconSize = 13;
constexpr double kDotSize = 9;

// A small amber warning icon, 13 pixels, set 1 pixel down.
class WarningIcon : public QWidget {
 public:
  WarningIcon() { setFixedSize(13, 14); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(0, 1, 13, 13), "warning_amber", kAmber, 13);
  }
};

}  // namespace

QString dataCreditLine(const QObject* context, const QString& sourceName) {
  return viewMessage(context, "credit_data_prefix") + sourceName;
}

WarningWithFeedbackLink::WarningWithFeedbackLink(QString message, QWidget* parent)
    : QWidget(parent), message_(std::move(message)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 8);
  row->setSpacing(5);
  row->addWidget(new WarningIcon, 0, Qt::AlignTop);
  text_ = new QLabel(this);
  text_->setObjectName("warningText");
  text_->setWordWrap(true);
  text_->setTextFormat(Qt::RichText);
  text_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  text_->setFont(Theme::of(this).font(0.72, 500));
  row->addWidget(text_, 1);
  connect(text_, &QLabel::linkActivated, this, [this] {
    if (const auto& open = cardsHomePort.get().openFeedback) open(this, FeedbackKind::general, "menu_feedback");
  });
}

void WarningWithFeedbackLink::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The messages are found through the parent chain, which is complete once shown.
  const QString amber = kAmber.name(QColor::HexRgb);
  text_->setText(QString("<div style='line-height:130%; color:%1'>%2&nbsp;&nbsp;<a href='report' "
                         "style='color:%1; font-weight:700; text-decoration:underline'>%3</a></div>")
                     .arg(amber, message_.toHtmlEscaped(), viewMessage(this, "card_data_anomaly_report").toHtmlEscaped()));
}

DataStatusFooter::DataStatusFooter(IssueLog& log, DataStatusFooterParams params, QWidget* parent)
    : QWidget(parent), log_(log), params_(std::move(params)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (params_.dataTime) {
    badge_ = new SavedDataBadge(*params_.dataTime, this);
    badge_->move(0, 0);
  }
  auto refresh = [this] {
    updateGeometry();
    update();
  };
  logListener_ = log_.addListener(refresh);
  networkListener_ = params_.callLog ? params_.callLog->addListener(refresh) : networkLog().addListener(refresh);
  Theme::repaintOnChange(this);
}

DataStatusFooter::~DataStatusFooter() = default;

int DataStatusFooter::fetchCount() const {
  if (params_.callCount) return params_.callCount();
  const auto entries = networkLog().networkLogEntriesFor(params_.sources);
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !isCacheEntry(e); }));
}

int DataStatusFooter::issueCount() const { return static_cast<int>(log_.issueLogEntries().size()); }

QColor DataStatusFooter::statusDotColor() const { return issueLevelColor(log_.issueLogWorstLevel()); }

double DataStatusFooter::rowTop() const { return badge_ ? badge_->sizeHint().height() : 0; }

QRectF DataStatusFooter::tapArea() const {
  const QFontMetricsF metrics(Theme::of(this).font(0.72, 700));
  double w = kTapPadding + metrics.horizontalAdvance(QString::number(fetchCount())) + 4 + kBarIconSize;
  const int issues = issueCount();
  w += issues > 0 ? 6 + metrics.horizontalAdvance(QString::number(issues)) + 4 : 6;
  w += kDotSize + kTapPadding;
  const double h = std::max(metrics.height(), kBarIconSize) + 2 * kTapPadding;
  return QRectF(width() - w, rowTop(), w, h);
}

QSize DataStatusFooter::sizeHint() const {
  const QFontMetricsF credit(Theme::of(this).font(0.72));
  const double w = credit.horizontalAdvance(dataCreditLine(this, params_.sourceName)) + tapArea().width() + 8;
  return QSize(static_cast<int>(std::ceil(std::max<double>(w, badge_ ? badge_->sizeHint().width() : 0))),
               static_cast<int>(std::ceil(rowTop() + tapArea().height())));
}

void DataStatusFooter::paintEvent(QPaintEvent*) {
  if (badge_) badge_->resize(width(), badge_->sizeHint().height());
  const auto& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tap = tapArea();
  const double midY = tap.center().y();

  const QFont creditFont = theme.font(0.72);
  painter.setFont(creditFont);
  painter.setPen(withOpacity(colors.dimText, 0.8));
  const double creditWidth = std::max(0.0, tap.left() - 4);
  painter.drawText(QRectF(0, tap.top(), creditWidth, tap.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(creditFont).elidedText(dataCreditLine(this, params_.sourceName), Qt::ElideRight,
                                                        creditWidth));

  const QFont countFont = theme.font(0.72, 700);
  const QFontMetricsF metrics(countFont);
  painter.setFont(countFont);
  painter.setPen(colors.dimText);
  double x = tap.left() + kTapPadding;
  const QString fetches = QString::number(fetchCount());
  painter.drawText(QRectF(x, tap.top(), metrics.horizontalAdvance(fetches) + 1, tap.height()), Qt::AlignVCenter,
                   fetches);
  x += metrics.horizontalAdvance(fetches) + 4;
  platform::ui::paintMaterialIcon(painter, QRectF(x, midY - kBarIconSize / 2, kBarIconSize, kBarIconSize), "bar_chart",
                                  colors.dimText, kBarIconSize);
  x += kBarIconSize + 6;
  if (const int issues = issueCount(); issues > 0) {
    const QString count = QString::number(issues);
    painter.drawText(QRectF(x, tap.top(), metrics.horizontalAdvance(count) + 1, tap.height()), Qt::AlignVCenter, count);
    x += metrics.horizontalAdvance(count) + 4;
  }
  // The dot glows in its own colour, so that a red one catches the eye.
  const QColor dot = statusDotColor();
  const QPointF centre(x + kDotSize / 2, midY);
  QRadialGradient glow(centre, kDotSize / 2 + 4);
  glow.setColorAt(0.5, withOpacity(dot, 0.5));
  glow.setColorAt(1.0, withOpacity(dot, 0.0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  painter.drawEllipse(centre, kDotSize / 2 + 4, kDotSize / 2 + 4);
  painter.setBrush(dot);
  painter.drawEllipse(centre, kDotSize / 2, kDotSize / 2);
}

void DataStatusFooter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !tapArea().contains(event->position())) return;
  if (params_.onTap) {
    params_.onTap(this);
  } else if (const auto& show = cardsNetworkStatsPort.get().showNetworkStats) {
    show(this, log_, params_.cardTitle, params_.sources);
  }
}

}  // namespace orvane::common::widgets
