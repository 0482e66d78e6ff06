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
  QWidget* rangePill = nullptr;  // before the refresh button; none: no pill
  int rangePillGap = 6;
  QString infoText{};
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
};

// The frame: a rounded card holding one column of the header row (icon 20 in
// accent, 8 px, the title at 1.15 × base weight 700, the range pill, the
// refresh button, the info button), the gap, the failure line of the last
// load with 6 px under it, the warning line, the body, a
// gap and the data-status footer over the "space_weather" network events.
QWidget* buildSpaceWeatherCardFrame(SpaceWeatherCardFrameParams params, QWidget* parent);

// The body while the first answer is out: the loading spinner, 30 px of space
// above and below.
QWidget* buildSpaceWeatherLoadingBody(QWidget* parent);

// A caption-style text (dim, 0.85 × base), word-wrapped.
QLabel* buildSpaceWeatherCaption(const QString& text, QWidget* parent);

}  // namespace orvane::weather
