#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/widgets/cards/source_failure_line.h"

class QLabel;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::weather {

// What a space-weather card puts into the frame they all share.
struct SpaceWeatherCardFrameParams {
  std::string icon{};           // Material icon name
  QString title{};
  // Where the title sits in the header row's height; none: the label fills
  // it and places its text itself (a pixel higher).
  Qt::Alignment titleAlignment = Qt::AlignVCenter;
  QWidget* rangePill = nullptr;  // before the refresh button; none: no pill
  int rangePillGap = 6;
  QString infoText{};
  // A row of its own under the header, at the left, `underHeaderGap` px down;
  // none: no row.
  QWidget* underHeader = nullptr;
  int underHeaderGap = 8;
  int headerGap = 10;
  // The failure of the last load, said under the header; none after a success.
  std::optional<common::SourceFailure> failure{};
  std::optional<QString> warning{};  // the feed warning line under the header
  QWidget* body = nullptr;
  int footerGap = 6;
  QString sourceLabel{};
  common::IssueLog* issues = nullptr;  // followed by the footer
  std::optional<base::DateTime> savedAt{};  // the saved-data badge's time
  bool refreshing = false;
  std::function<void()> onRefresh{};
  // The object names: "<parts>Header", "<parts>Title", "<parts>Refresh",
  // "<parts>Info" and "<parts>Footer"; the warning line's own.
  QString partNames = QStringLiteral("spaceWeatherCard");
  QString warningName = QStringLiteral("spaceWeatherCardWarning");
};

// The frame: a rounded card holding one column of the header row (icon 20 in
// accent, 8 px, the title at 1.15 × base weight 700, the range pill, the
// refresh button, the info button), the row under the header if any, the
// gap, the failure line of the last
// load with 6 px under it, the warning line, the body, a
// gap and the data-status footer over the "space_weather" network events.
QWidget* buildSpaceWeatherCardFrame(SpaceWeatherCardFrameParams params, QWidget* parent);

// The body while the first answer is out: the loading spinner, 30 px of space
// above and below.
QWidget* buildSpaceWeatherLoadingBody(QWidget* parent);

// A caption-style text (dim, 0.85 × base), word-wrapped.
QLabel* buildSpaceWeatherCaption(const QString& text, QWidget* parent);

}  // namespace orvane::weather
