#include "planning/ephemeris/ui/result_navigator_header.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/l10n/texts_reader.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kRepeatMs = 500;

// The message of `key` from the catalogues above `view`, filled with
// `arguments`; the key itself when no catalogue has it.
QString messageAbove(const QWidget* view, const std::string& key, const common::l10n::MessageArguments& arguments = {}) {
  const auto* scope = common::l10n::LocalizationScope::nearest(view);
  if (scope != nullptr) {
    for (const auto& messages : {scope->viviz(), scope->cards()}) {
      if (!messages) continue;
      try {
        return QString::fromStdString(arguments.empty() ? messages->message(key) : messages->formatMessage(key, arguments));
      } catch (const std::out_of_range&) {
        // not in this catalogue: try the next
      }
    }
  }
  return QString::fromStdString(key);
}

QToolButton* chevron(const char* icon, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  // A chevron that may not step is drawn faint.
  const auto& colors = platform::ui::Theme::of(parent).colors();
  QColor faint = colors.dimText;
  faint.setAlphaF(0.45f);
  QIcon both;
  both.addPixmap(platform::ui::materialQIcon(icon, colors.text, 22).pixmap(22, 22), QIcon::Normal);
  both.addPixmap(platform::ui::materialQIcon(icon, faint, 22).pixmap(22, 22), QIcon::Disabled);
  button->setIcon(both);
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatMs);
  button->setAutoRepeatInterval(kRepeatMs);
  return button;
}

}  // namespace

ResultNavigatorHeader::ResultNavigatorHeader(ResultNavigatorRecord record, QWidget* parent)
    : QWidget(parent), record_(std::move(record)) {
  setObjectName(QStringLiteral("resultNavigatorHeader"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  previous_ = chevron("chevron_left", this);
  QObject::connect(previous_, &QToolButton::clicked, this, [this] {
    if (record_.onPrevious) record_.onPrevious();
  });
  previous_->setObjectName(QStringLiteral("resultNavigatorPrevious"));
  position_ = new QToolButton(this);
  position_->setObjectName(QStringLiteral("resultNavigatorPosition"));
  position_->setAutoRaise(true);
  position_->setCursor(Qt::PointingHandCursor);
  QFont font = platform::ui::Theme::of(this).font(1.0, 700);
  font.setPixelSize(14);
  position_->setFont(font);
  QObject::connect(position_, &QToolButton::clicked, this, [this] {
    if (record_.onToggleLevel) record_.onToggleLevel();
  });
  next_ = chevron("chevron_right", this);
  QObject::connect(next_, &QToolButton::clicked, this, [this] {
    if (record_.onNext) record_.onNext();
  });
  next_->setObjectName(QStringLiteral("resultNavigatorNext"));
  row->addWidget(previous_);
  row->addWidget(position_);
  row->addWidget(next_);
  common::readTextsUnderMessages(this, [this] { refreshTexts(); });
}

void ResultNavigatorHeader::setRecord(ResultNavigatorRecord record) {
  record_ = std::move(record);
  refreshTexts();
}

void ResultNavigatorHeader::refreshTexts() {
  previous_->setEnabled(record_.previousEnabled);
  next_->setEnabled(record_.nextEnabled);
  const QString label = record_.positionText
                            ? QString::fromStdString(*record_.positionText)
                            : messageAbove(this, record_.countKey, {{"count", std::to_string(record_.count)}});
  previous_->setToolTip(messageAbove(this, record_.previousTooltipKey));
  next_->setToolTip(messageAbove(this, record_.nextTooltipKey));
  // The height follows the text scale: 1.7 lines, at least 44.
  const QFontMetricsF metrics(position_->font());
  const int height = std::max(kMinHeight, static_cast<int>(std::ceil(1.7 * metrics.height())));
  for (QToolButton* step : {previous_, next_}) {
    step->setFixedSize(height, height);
    step->setIconSize(QSize(height / 2, height / 2));
  }
  position_->setFixedHeight(height);
  // One line, 68 to 120 wide; a longer label shrinks rather than widens.
  QFont font = position_->font();
  font.setPixelSize(14);
  const double natural = QFontMetricsF(font).horizontalAdvance(label) + 18;
  if (natural > 120) font.setPixelSize(std::max(7, static_cast<int>(std::floor(14 * (120 - 18) / (natural - 18)))));
  position_->setFont(font);
  position_->setFixedWidth(std::clamp(static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(label))) + 18, 68, 120));
  position_->setText(label);
  setFixedHeight(height + 2);
}

void ResultNavigatorHeader::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = pill.height() / 2;
  QColor fill = colors.surface;
  fill.setAlphaF(0.92f);
  painter.setBrush(fill);
  painter.setPen(QPen(colors.border, 1));
  painter.drawRoundedRect(pill, radius, radius);
}

}  // namespace orvane::planning
