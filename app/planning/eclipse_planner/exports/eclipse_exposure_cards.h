#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "planning/eclipse_planner/exports/core/exposure_card_layout.h"
#include "platform/ui/theme.h"

class QPainter;
class QRectF;

namespace orvane::planning {

// Paints the Sun and Moon (solar) or the shadowed Moon (lunar) of an instant
// (ms) into a box.
using CardRowPicture = std::function<void(QPainter& painter, const QRectF& box, std::int64_t instantMs)>;

// The texts of the cards, made in the page's language before rendering.
struct ExposureCardTexts {
  QString title;     // "Auto Shoot  ·  date  ·  eclipse type"; the page counter is added
  QString gearLine;  // f-number, ISO, focal length and the solar filter
  QString evHead, shutterHead, apertureHead, isoHead;
  QString footer;
  // Per row: its time with seconds, its altitude text and its bracket plan line.
  std::function<QString(std::int64_t instantMs)> timeText;
  std::function<QString(double altitude)> altitudeText;
  std::function<QString(const EclipseBracketSpec& bracket)> bracketPlanText;
};

// The card's logical size; it is drawn at twice that.
inline constexpr double kExposureCardWidth = 940;
inline constexpr double kExposureCardHeight = 2000;

// Draws one card page at scale 2 and encodes it as PNG; empty when the
// encoding gives nothing.
QByteArray renderExposureCard(const std::vector<ExposureCardRow>& rows, const ExposureCardTexts& texts,
                              const platform::ui::ThemeColors& colors, const CardRowPicture& picture, int pageIndex,
                              int pageCount);

// Every page of the rows in order, reporting (done, total) after laying
// them out and after each page, and yielding to the event loop between
// pages. Pages whose encoding failed are left out.
QCoro::Task<std::vector<QByteArray>> renderExposureCards(std::vector<ExposureCardRow> rows, ExposureCardTexts texts,
                                                         platform::ui::ThemeColors colors, CardRowPicture picture,
                                                         std::function<void(int done, int total)> onProgress);

}  // namespace orvane::planning
