/*
 * Turns dates into label text through ICU and supplies the font and colour the labels are drawn
 * with. Month labels go through formatStripTime, day labels through a number format of the locale,
 * and years through plain decimal conversion. Font family and colours are read from the current
 * settings on each call, so a theme change shows at the next paint.
 */
#include "home/date_time/strip/ui/strip_text.h"

#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>

#include <memory>

#include "base/wall_clock.h"
#include "common/format/icu_date_text.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_platform.h"
#include "common/settings/theme_state.h"

namespace orvane::home {

std::string formatStripTime(const std::string& localeName, const std::string& pattern, const base::DateTime& t) {
  return common::formatWallClock(common::icuLocale(localeName), icu::UnicodeString::fromUTF8(pattern),
                                 base::WallClock::of(t));
}

std::string calendarCellLabel(const std::string& localeName, CalendarUnit unit, const base::DateTime& date) {
  switch (unit) {
    case CalendarUnit::year:
      return std::to_string(date.year());
    case CalendarUnit::month:
      return formatStripTime(localeName, "MMM", date);
    case CalendarUnit::day:
      break;
  }
  // Two steps can fail here, loading the symbols and building the format, and either one leads to
  // the fallback at the end.
  UErrorCode status = U_ZERO_ERROR;
  auto symbols = std::make_unique<icu::DecimalFormatSymbols>(common::icuLocale(localeName), status);
  if (U_SUCCESS(status)) {
    // The format adopts the symbols, hence release(): the unique_ptr must not delete them as well.
    icu::DecimalFormat format(u"00", symbols.release(), status);
    if (U_SUCCESS(status)) {
      icu::UnicodeString text;
      format.format(static_cast<std::int32_t>(date.day()), text);
      return common::toUtf8(text);
    }
  }
  // Without the locale's digits the Western ones still label the day.
  return (date.day() < 10 ? "0" : "") + std::to_string(date.day());
}

QFont stripLabelFont(double pixelSize, int weight) {
  QFont font;
  if (const auto family = common::appFontFamily()) font.setFamily(QString::fromStdString(*family));
  // Qt wants a whole pixel size above zero, so the size is rounded and kept at 1 or more: 0.82 *
  // 14 = 11.48 becomes 11.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

QColor stripLabelColour() {
  const common::ThemePalette& palette = common::currentPalette();
  const QColor dim = common::toQColor(palette.dimText);
  const QColor text = common::toQColor(palette.text);
  // Applied to alpha as well as to the colour channels: 0.4 towards 0.9 gives 0.4 + 0.5 * 0.3 =
  // 0.55.
  const auto mix = [](double a, double b) { return a + (b - a) * 0.3; };
  return QColor::fromRgbF(static_cast<float>(mix(dim.redF(), text.redF())),
                          static_cast<float>(mix(dim.greenF(), text.greenF())),
                          static_cast<float>(mix(dim.blueF(), text.blueF())),
                          static_cast<float>(mix(dim.alphaF(), text.alphaF())));
}

}  // namespace orvane::home
