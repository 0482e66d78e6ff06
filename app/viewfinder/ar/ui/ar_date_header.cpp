/*
 * Shows the planning date over the AR view, with a notice below it while the current location is
 * in use. Both widgets write their texts when they are shown and fit them again on each resize,
 * because the fit depends on the text and on the width together. The notice keeps its font size
 * and wraps, whereas the date is first scaled down and wraps only as a last resort.
 */
#include "viewfinder/ar/ui/ar_date_header.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/ar/ar_location_source.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr double kNoticeSize = 0.72;
constexpr double kDateSize = 1.3;

}  // namespace

ArCurrentLocationNotice::ArCurrentLocationNotice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("arCurrentLocationNotice"));
  const Theme& theme = Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addStretch(1);
  // Adding 0.5 before the cast rounds to the nearest pixel: 11.52 gives 12, not 11.
  iconSize_ = static_cast<int>(theme.textSize(kNoticeSize) + 0.5);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap("my_location", theme.colors().accent, iconSize_, devicePixelRatioF()));
  row->addWidget(icon, 0, Qt::AlignVCenter);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("arCurrentLocationText"));
  text_->setWordWrap(true);
  text_->setFont(theme.font(kNoticeSize));
  text_->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().accent.name()));
  text_->setMaximumHeight(2 * QFontMetrics(text_->font()).lineSpacing());
  row->addWidget(text_, 0, Qt::AlignVCenter);
  row->addStretch(1);
}

void ArCurrentLocationNotice::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  text_->setText(common::viewMessage(this, "ar_viewfinder_current_location_notice"));
  fitText();
}

void ArCurrentLocationNotice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitText();
}

// A wrapping label between two stretches may be laid out narrower than its text needs, so its
// minimum width is set by hand. With a width of 300 and an icon of 12 the room is 300 - 12 - 4 =
// 284: a text of 200 asks for 202 and stays on one line, while one of 400 is held to 284 and
// wraps. The 4 is the row's spacing.
void ArCurrentLocationNotice::fitText() {
  const int room = std::max(1, width() - iconSize_ - 4);
  const int natural = QFontMetrics(text_->font()).horizontalAdvance(text_->text()) + 2;
  text_->setMinimumWidth(std::min(natural, room));
}

ArDateHeader::ArDateHeader(base::DateTime date, QWidget* parent) : QWidget(parent), dateTime_(std::move(date)) {
  setObjectName(QStringLiteral("arDateHeader"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  date_ = new QLabel(this);
  date_->setObjectName(QStringLiteral("arDateText"));
  date_->setAlignment(Qt::AlignCenter);
  date_->setWordWrap(true);
  column->addWidget(date_);
  notice_ = new ArCurrentLocationNotice(this);
  column->addWidget(notice_);
  // Called once directly for the starting state, since the listener below reports later changes.
  followLocationSource();
  locationListening_ = arUsesCurrentLocation().addListener([this] { followLocationSource(); });
}

void ArDateHeader::setDate(base::DateTime date) {
  dateTime_ = std::move(date);
  // A hidden header just stores the date; showEvent() writes it when the header appears.
  if (isVisible()) applyTexts();
}

void ArDateHeader::followLocationSource() {
  // Only the notice comes and goes; the date stays as it is.
  notice_->setVisible(arUsesCurrentLocation().value());
}

void ArDateHeader::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyTexts();
}

void ArDateHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitToWidth();
}

// The text has to be set before the fit, which measures what the label holds.
void ArDateHeader::applyTexts() {
  date_->setText(QString::fromStdString(common::formatLongDate(common::viewFormatContext(this), dateTime_)));
  fitToWidth();
}

void ArDateHeader::fitToWidth() {
  // Scaled down as a whole so that the date fits on one line of the header's
  // width; two lines remain for a text that still does not.
  const Theme& theme = Theme::of(this);
  QFont full = theme.font(kDateSize, 600);
  const double natural = QFontMetrics(full).horizontalAdvance(date_->text());
  // Measured at full size, so the scale can grow back when the header widens. A width of 300 for a
  // text of 400 gives 0.75; an empty text or a header without width gives 1 and avoids a division
  // by zero.
  fitScale_ = (natural <= 0 || width() <= 0) ? 1.0 : std::min(1.0, width() / natural);
  QFont scaled = full;
  // The cast rounds down, so rounding does not widen the text again, and the floor of 1 is there
  // because Qt refuses a pixel size of zero.
  scaled.setPixelSize(std::max(1, static_cast<int>(theme.textSize(kDateSize) * fitScale_)));
  date_->setFont(scaled);
  date_->setMaximumHeight(2 * QFontMetrics(scaled).lineSpacing());
  date_->setStyleSheet(QStringLiteral("color:%1").arg(theme.colors().text.name()));
}

}  // namespace orvane::viewfinder
