/*
 * Turns submission data into display text and scales fonts for the views that show it.
 */
#include "community/feedback/ui/submission_texts.h"

#include "common/l10n/view_message.h"

namespace orvane::community {

QString submissionStatusLabel(const QObject* context, std::string_view status) {
  // The comparison is exact, so a differently cased, empty or unknown status ends in the pending
  // text.
  if (status == "approved") return common::viewMessage(context, "mreview_approved");
  if (status == "rejected") return common::viewMessage(context, "mreview_rejected");
  if (status == "changes_requested") return common::viewMessage(context, "mreview_changes");
  return common::viewMessage(context, "mreview_pending");
}

QString submissionTimeText(const base::DateTime& time) {
  // Zero padding keeps the width fixed: 7 March 2024, 9:05 gives "2024-03-07 09:05".
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(static_cast<qlonglong>(time.year()), 4, 10, QLatin1Char('0'))
      .arg(time.month(), 2, 10, QLatin1Char('0'))
      .arg(time.day(), 2, 10, QLatin1Char('0'))
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// Qt reports -1 for the unit a font was not sized in. Pixel sizes are rounded: 13 px times 0.9 is
// 11.7 and becomes 12, where plain truncation would give 11.
void scaleFont(QFont& font, double factor) {
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(font.pointSizeF() * factor);
  } else if (font.pixelSize() > 0) {
    font.setPixelSize(static_cast<int>(font.pixelSize() * factor + 0.5));
  }
}

}  // namespace orvane::community
