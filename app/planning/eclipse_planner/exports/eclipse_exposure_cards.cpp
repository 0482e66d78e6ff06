/*
 * Renders the exposure table as PNG cards: the rows are split into pages, each page is painted
 * into an image and encoded, and the encoded pages are collected in order. Painting works in
 * logical card units with shared column positions, and a running top edge moves down by the height
 * that eclipseRowHeight gives for each row. Texts, colours and the body picture are handed in by
 * the caller, so the drawing code looks up neither language nor theme. A page is drawn without
 * interruption, and control goes back to the event loop only between pages.
 */
#include "planning/eclipse_planner/exports/eclipse_exposure_cards.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "common/format/value_formatters.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "platform/core/async.h"

namespace orvane::planning {

namespace {

// Column positions in logical card units, shared by the headings and the rows so that they line
// up. kEvX is where left-aligned text starts; kShutterX, kApertureX and kIsoX are where
// right-aligned text ends.
constexpr double kLeft = 36;
constexpr double kRight = 904;
constexpr double kEvX = 98;
constexpr double kShutterX = 468.76;
constexpr double kApertureX = 678.32;
constexpr double kIsoX = 904;
constexpr double kFirstRowY = 172;
const QString kDash = QStringLiteral("—");

// One line of text with its top at y, cut with "…" past its width: from x
// for left-aligned text, ending at x for right-aligned.
void drawCardText(QPainter& painter, const QString& text, double x, double y, double size, int weight,
                  const QColor& colour, bool rightAligned = false, std::optional<double> width = std::nullopt) {
  QFont font = painter.font();
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  // Without a given width, right-aligned text may reach back to the left margin, and left-aligned
  // text may run up to an equal margin on the right: x = 98 leaves 940 - 98 - 36 = 806 units.
  const double limit = width.value_or(rightAligned ? x - kLeft : kExposureCardWidth - x - kLeft);
  const QFontMetricsF metrics(font);
  const QString shown = metrics.elidedText(text, Qt::ElideRight, limit);
  // Measured on the shortened text, so that right-aligned text still ends exactly at x after a
  // cut.
  const double w = metrics.horizontalAdvance(shown);
  painter.setFont(font);
  painter.setPen(colour);
  // drawText places the baseline, so the ascent is added to make y the top of the line.
  painter.drawText(QPointF(rightAligned ? x - w : x, y + metrics.ascent()), shown);
}

// Whole f-numbers lose the decimal and others keep one: 8 gives "f/8" and 5.6 gives "f/5.6".
QString fNumberText(double fNumber) {
  return QStringLiteral("f/") + (fNumber == std::round(fNumber) ? QString::number(fNumber, 'f', 0)
                                                                 : QString::number(fNumber, 'f', 1));
}

void drawPlainRow(QPainter& painter, const ExposureCardRow& row, double top, const platform::ui::ThemeColors& c) {
  const double y = top + 34;
  if (row.belowHorizon) {
    // With the body below the horizon no settings are shown, only a dash per column. The
    // comparison with kEvX is exact because x is a copy of that constant; it keeps the EV dash
    // left-aligned and the other three right-aligned.
    for (const double x : {kEvX, kShutterX, kApertureX, kIsoX}) {
      drawCardText(painter, kDash, x, y, 20, 700, c.dimText, x != kEvX);
    }
    return;
  }
  drawCardText(painter, QString::fromStdString(csvFixedNumber(row.ev, 1)), kEvX, y, 20, 700, c.text);
  // Here and in the two columns after it, the accent colour marks a setting flagged in the row's
  // change flags.
  drawCardText(painter, QString::fromStdString(common::formatExposureTime(row.exposure.shutterSeconds)), kShutterX,
               y, 20, 700, row.changes.shutterChanged ? c.accent : c.text, true);
  drawCardText(painter, fNumberText(row.exposure.fNumber), kApertureX, y, 20, 700,
               row.changes.apertureChanged ? c.accent : c.text, true);
  drawCardText(painter, QString::number(row.exposure.iso), kIsoX, y, 20, 700, row.changes.isoChanged ? c.accent : c.text,
               true);
}

// Draws the plan line and then one line per frame, 22 units apart from top + 60. Both the bracket
// and its reference must be set, since they are dereferenced unchecked; renderExposureCard tests
// them first. The height from eclipseRowHeight has to cover these lines, or the next row would be
// painted over them.
void drawBracketRow(QPainter& painter, const ExposureCardRow& row, double top, const ExposureCardTexts& texts,
                    const platform::ui::ThemeColors& c) {
  drawCardText(painter, texts.bracketPlanText(*row.bracket), kEvX, top + 34, 14, 600, c.accent, false, 806);
  const ExposureTriple& reference = *row.bracketReference;
  double y = top + 60;
  for (const BracketFrame& frame : bracketFrames(*row.bracket, reference)) {
    // A sixth of a stop is tolerated, a factor of about 1.12: with a longest shutter of 2 s, only
    // frames above about 2.24 s are marked. Without a longest shutter no frame is.
    const bool tooLong = row.longestShutter && frame.shutterSeconds > *row.longestShutter * std::exp2(1.0 / 6);
    const bool base = frame.k == 0;
    // Too long wins over base, so even the middle frame turns to the warning colour.
    const QColor offsetColour = tooLong ? c.statusBad : (base ? c.accent : c.dimText);
    const QColor settingsColour = tooLong ? c.statusBad : (base ? c.text : c.dimText);
    drawCardText(painter, QString::fromStdString(cardBracketOffsetText(frame.offset)), 108, y, 14, base ? 700 : 500,
                 offsetColour);
    // Only the shutter varies within a bracket; f-number and ISO come from the reference for every
    // frame.
    const QString settings = QString::fromStdString(common::formatExposureTime(frame.shutterSeconds)) +
                             QStringLiteral(" · ") + fNumberText(reference.fNumber) + QStringLiteral(" · ISO ") +
                             QString::number(reference.iso);
    drawCardText(painter, settings, kRight, y, 14, base ? 700 : 600, settingsColour, true);
    y += 22;
  }
}

}  // namespace

QByteArray renderExposureCard(const std::vector<ExposureCardRow>& rows, const ExposureCardTexts& texts,
                              const platform::ui::ThemeColors& c, const CardRowPicture& picture, int pageIndex,
                              int pageCount) {
  QImage image(static_cast<int>(kExposureCardWidth * 2), static_cast<int>(kExposureCardHeight * 2),
               QImage::Format_ARGB32_Premultiplied);
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is encoded below.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(2, 2);
    // A new QImage has undefined pixels, so the whole card is filled before anything else is
    // drawn.
    painter.fillRect(QRectF(0, 0, kExposureCardWidth, kExposureCardHeight), c.background);
    QString title = texts.title;
    // pageIndex counts from zero, so the first of three pages reads "1/3"; a single page gets no
    // counter.
    if (pageCount >= 2) title += QStringLiteral("  ·  %1/%2").arg(pageIndex + 1).arg(pageCount);
    drawCardText(painter, title, kLeft, 36, 26, 700, c.text);
    drawCardText(painter, texts.gearLine, kLeft, 92, 18, 600, c.dimText);
    drawCardText(painter, texts.evHead, kEvX, 132, 15, 700, c.dimText);
    drawCardText(painter, texts.shutterHead, kShutterX, 132, 15, 700, c.dimText, true);
    drawCardText(painter, texts.apertureHead, kApertureX, 132, 15, 700, c.dimText, true);
    drawCardText(painter, texts.isoHead, kIsoX, 132, 15, 700, c.dimText, true);
    double top = kFirstRowY;
    for (const ExposureCardRow& row : rows) {
      if (picture) picture(painter, QRectF(38.4, top + 4, 43.2, 43.2), row.instantMs);
      const QString altitude = texts.altitudeText(row.altitude);
      // The altitude text is broken at its first space into two short lines under the picture; a
      // text without a space stays on one line.
      const qsizetype blank = altitude.indexOf(u' ');
      const QColor altitudeColour = row.belowHorizon ? c.statusBad : c.dimText;
      drawCardText(painter, blank < 0 ? altitude : altitude.left(blank), kLeft, top + 48.2, 11, 600, altitudeColour,
                   false, 62);
      if (blank >= 0) drawCardText(painter, altitude.mid(blank + 1), kLeft, top + 62.2, 11, 600, altitudeColour, false, 62);
      drawCardText(painter, texts.timeText(row.instantMs), kEvX, top, 20, 700, row.belowHorizon ? c.dimText : c.text);
      if (!row.label.empty()) {
        drawCardText(painter, QString::fromStdString(row.label), 248, top + 3, 15, 600, c.dimText, false, 656);
      }
      // A row with only one of the two values is drawn as a plain row.
      if (row.bracket && row.bracketReference) {
        drawBracketRow(painter, row, top, texts, c);
      } else {
        drawPlainRow(painter, row, top, c);
      }
      // The divider takes the last unit of the row just drawn, and after the last row the footer
      // starts 14 units below this edge rather than at the bottom of the card.
      top += eclipseRowHeight(row.bracket);
      QColor divider = c.border;
      divider.setAlphaF(0.4f);
      painter.fillRect(QRectF(kLeft, top - 1, kRight - kLeft, 1), divider);
    }
    drawCardText(painter, texts.footer, kLeft, top + 14, 14, 400, c.dimText, false, 868);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The empty result tells renderExposureCards to leave this page out.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// The parameters are taken by value because the coroutine still needs them after it has been
// suspended. Without rows it returns at once and reports no progress.
QCoro::Task<std::vector<QByteArray>> renderExposureCards(std::vector<ExposureCardRow> rows, ExposureCardTexts texts,
                                                         platform::ui::ThemeColors colors, CardRowPicture picture,
                                                         std::function<void(int done, int total)> onProgress) {
  std::vector<QByteArray> cards;
  if (rows.empty()) co_return cards;
  const std::vector<std::vector<ExposureCardRow>> pages = paginateExposureCards(std::move(rows));
  const int count = static_cast<int>(pages.size());
  if (onProgress) onProgress(0, count);
  for (int i = 0; i < count; ++i) {
    QByteArray card = renderExposureCard(pages[static_cast<std::size_t>(i)], texts, colors, picture, i, count);
    // A page that failed to encode still counts as progress, and the others keep their numbers: if
    // page 2 of 3 fails, the result holds the cards marked 1/3 and 3/3.
    if (!card.isEmpty()) cards.push_back(std::move(card));
    if (onProgress) onProgress(i + 1, count);
    // Lets the progress sheet paint between pages.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  co_return cards;
}

}  // namespace orvane::planning
