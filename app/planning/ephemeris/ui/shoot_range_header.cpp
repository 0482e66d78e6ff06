/*
 * Shows a shoot tool's icon and title above one line describing its planned window. The
 * constructor builds the labels once, and refreshTexts fills them from the stored record, the
 * messages and the format settings. It formats whole days as dates with a day count and other
 * windows as clock times with a duration, then sizes the label to the finished line.
 */
#include "planning/ephemeris/ui/shoot_range_header.h"

#include <QDate>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/texts_reader.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The widest the window's line runs before it wraps, pixels.
constexpr int kMaxLineWidth = 260;

// The message of `key` from the catalogues above `view`; the key itself when
// none has it.
QString messageAbove(const QWidget* view, std::string_view key, const common::l10n::MessageArguments& arguments = {}) {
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
  return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Any kind other than the two named here gets the timelapse title.
std::string_view toolTitleKey(EmbedKind tool) {
  switch (tool) {
    case EmbedKind::sequence:
      return "shoot_tool_sequence";
    case EmbedKind::multiDay:
      return "title_multi_day_sequence";
    default:
      return "title_timelapse_calculator";
  }
}

// The wall-clock reading as the formatters take it.
base::DateTime wallClockOf(const QDateTime& time) {
  return base::DateTime::fromMillisecondsSinceEpoch(time.toMSecsSinceEpoch());
}

}  // namespace

ShootRangeHeader::ShootRangeHeader(ShootRangeRecord record, QWidget* parent)
    : QWidget(parent), record_(std::move(record)) {
  setObjectName(QStringLiteral("shootRangeHeader"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  icon_ = new QLabel(this);
  // The icon follows the record alone, so it is set once here and refreshTexts leaves it as it is.
  const char* glyph = record_.wholeDays ? "calendar_month" : "movie_filter";
  icon_->setPixmap(platform::ui::materialQIcon(glyph, theme.colors().accent, 18).pixmap(18, 18));
  row->addWidget(icon_, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  title_ = new QLabel(this);
  title_->setFont(theme.font(0.95, 700));
  span_ = new QLabel(this);
  span_->setObjectName(QStringLiteral("shootRangeSpan"));
  span_->setWordWrap(true);
  span_->setFont(theme.font(0.8));
  // Only the text colour changes; the other palette roles stay as inherited.
  QPalette palette = span_->palette();
  palette.setColor(QPalette::WindowText, theme.colors().dimText);
  span_->setPalette(palette);
  column->addWidget(title_);
  column->addWidget(span_);
  row->addLayout(column, 1);
  // This callback is the one place that fills the labels, so they have no text until it first
  // runs.
  common::readTextsUnderMessages(this, [this] { refreshTexts(); });
}

void ShootRangeHeader::refreshTexts() {
  title_->setText(messageAbove(this, toolTitleKey(record_.tool)));
  const common::FormatContext format = common::formatContextOf(this);
  QString start, end, span;
  if (record_.wholeDays) {
    // Both dates in the same short form; both ends count.
    const QLocale locale = QLocale::system();
    // Dates follow the system locale here, while the branch for clock times uses the format
    // context of the view.
    start = locale.toString(record_.start.date(), QLocale::ShortFormat);
    end = locale.toString(record_.end.date(), QLocale::ShortFormat);
    // From the 1st to the 3rd daysTo gives 2, so the count is 3; a single date counts as 1. An end
    // before the start is held at 0 and also shows 1.
    const qint64 days = std::max<qint64>(0, record_.start.date().daysTo(record_.end.date())) + 1;
    span = messageAbove(this, "md_days", {{"count", static_cast<std::int64_t>(days)}});
  } else {
    const base::DateTime from = wallClockOf(record_.start);
    const base::DateTime to = wallClockOf(record_.end);
    // The start carries its date in each case, the end only when it falls on another day. A window
    // from 22:10 to 01:40 the next night therefore names both dates and lasts 210 minutes.
    start = QString::fromStdString(common::formatDisplayDate(format, from) + " " + common::formatClockTime(format, from));
    const std::string clock = common::formatClockTime(format, to);
    end = QString::fromStdString(record_.start.date() == record_.end.date()
                                     ? clock
                                     : common::formatDisplayDate(format, to) + " " + clock);
    // Cut to whole minutes; a window that ends before it starts has no length.
    const qint64 minutes = std::max<qint64>(0, record_.start.msecsTo(record_.end) / 60'000);
    span = QString::fromStdString(common::formatDurationText(this, base::Duration::minutes(minutes)));
  }
  // The message decides the order and the signs between the three parts, so a translation can
  // arrange them its own way.
  const QString line = messageAbove(
      this, "shoot_window_span",
      {{"start", start.toStdString()}, {"end", end.toStdString()}, {"span", span.toStdString()}});
  span_->setText(line);
  // One line while it fits the header's room; beyond it the line wraps.
  const int natural = QFontMetrics(span_->font()).horizontalAdvance(line) + 2;
  // A natural width of exactly 260 still stays on one line. At 300 the label is fixed at 260 and
  // wraps.
  span_->setWordWrap(natural > kMaxLineWidth);
  span_->setFixedWidth(std::min(natural, kMaxLineWidth));
  // Must come after the wrap mode and the fixed width, since the height is computed from both.
  // Without it a wrapped second line could be cut off by a tight layout.
  span_->setMinimumHeight(span_->heightForWidth(span_->width()));
}

}  // namespace orvane::planning
