#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/deep_sky/core/night_target_ranking.h"
#include "platform/ui/theme.h"

#include <QWidget>

namespace orvane::planning {

// The small pieces the night deep-sky page is built from.

// A summary chip: a 13-unit icon, 3 units of space and the text at 0.6 × the
// base size, weight 600, both in the chip's colour (read from the theme).
class SummaryChip : public QWidget {
 public:
  SummaryChip(const std::string& icon, const QString& text,
              std::function<QColor(const platform::ui::ThemeColors&)> colour, QWidget* parent = nullptr);
};

// Which theme colour a summary chip takes.
enum class SummaryChipColour { text, statusGood, dimText, statusCaution };

QColor summaryChipColour(const platform::ui::ThemeColors& colors, SummaryChipColour colour);

struct SummaryChipSpec {
  std::string icon;
  QString text;
  SummaryChipColour colour = SummaryChipColour::text;
  std::optional<QColor> fixedColour{};  // in place of the theme colour (a star's own colour)
};

// The first four chips of a night target's row: the usable time
// ("Available Window: " and hours:minutes), the best moment's clock time in
// the display zone, its altitude, and the Moon's distance, in the caution
// colour only while the Moon is up and closer than 45°.
std::vector<SummaryChipSpec> nightTargetSummaryChips(const common::AppLocalizations& messages,
                                                     const NightTargetResult& result);

// "Show bright targets up to" (dim, 0.85 × the base size, taking the free
// width) and a dropdown pill with the tuning icon showing "mag" and the
// limit in whole magnitudes; tapping the pill calls `onTap`.
class MagnitudeLimitRow : public QWidget {
 public:
  MagnitudeLimitRow(const common::AppLocalizations& messages, double limit, std::function<void()> onTap,
                    QWidget* parent = nullptr);
};

// "Minimum Target Altitude (Degrees)" (dim, 0.85 × the base size, taking the
// free width) and a dropdown pill with the height icon showing the degrees
// (one decimal, trimmed) and "°"; tapping the pill calls `onTap`.
class NightMinAltitudeRow : public QWidget {
 public:
  NightMinAltitudeRow(const common::AppLocalizations& messages, double degrees, std::function<void()> onTap,
                     QWidget* parent = nullptr);
};

// A message in the text colour inside a full-width surface-alt frame with a
// 1-unit border, corners 8 and padding 12.
class NightMessageBox : public QWidget {
 public:
  explicit NightMessageBox(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// An 18-unit accent progress ring (stroke 2), 10 units of space and
// "Loading deep-sky catalog..." in the text colour.
class CatalogueLoadingLine : public QWidget {
 public:
  explicit CatalogueLoadingLine(const common::AppLocalizations& messages, QWidget* parent = nullptr);
};

// "Could not load the deep-sky catalog." in the bad-status colour.
class CatalogueLoadFailedLine : public common::ThemedText {
 public:
  explicit CatalogueLoadFailedLine(const common::AppLocalizations& messages, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
