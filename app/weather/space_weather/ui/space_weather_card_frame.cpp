/*
 * Assembles the common frame of the space weather cards from a set of parameters: a header row,
 * optional parts below it, the card's own body and a status footer, all inside a rounded card.
 * Widgets passed in the parameters are moved into the frame, which owns them from then on. The
 * frame holds what was true when it was built, such as the refreshing flag, so a card shows a
 * change by building a new one. Two small helpers supply the loading body and the caption style
 * that card bodies use.
 */
#include "weather/space_weather/ui/space_weather_card_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <set>

#include "common/net/issue_log.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

// The title takes the spare width and so pushes the pill and the buttons to the right edge. The
// object names start with partNames, which tells apart the headers of different cards.
QWidget* buildHeader(const SpaceWeatherCardFrameParams& params, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* header = new QWidget(parent);
  header->setObjectName(params.partNames + "Header");
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel(params.icon.c_str(), 20, theme.colors().accent, header), 0, Qt::AlignVCenter);
  row->addSpacing(8);
  auto* title = common::themedLabel(params.title, header, 1.15, 700, theme.colors().text, false);
  title->setObjectName(params.partNames + "Title");
  row->addWidget(title, 1, params.titleAlignment);
  // The gap belongs to the pill: without one, the refresh button follows the title directly and
  // rangePillGap has no effect.
  if (params.rangePill != nullptr) {
    params.rangePill->setParent(header);
    row->addWidget(params.rangePill, 0, Qt::AlignVCenter);
    row->addSpacing(params.rangePillGap);
  }
  auto* refresh = new common::RefreshButton(params.onRefresh, params.refreshing, header);
  refresh->setObjectName(params.partNames + "Refresh");
  row->addWidget(refresh, 0, Qt::AlignVCenter);
  auto* info = common::buildInfoButton(params.infoText, params.title, header);
  info->setObjectName(params.partNames + "Info");
  row->addWidget(info, 0, Qt::AlignVCenter);
  return header;
}

}  // namespace

// Absent parts take their own gaps with them, while headerGap and footerGap are added in every
// case. With gaps of 6 and 8, a failure line gives 6, failure, 6, body, 8, footer; without it the
// column is 6, body, 8, footer.
QWidget* buildSpaceWeatherCardFrame(SpaceWeatherCardFrameParams params, QWidget* parent) {
  auto* content = new QWidget(parent);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(params, content));
  if (params.underHeader != nullptr) {
    params.underHeader->setParent(content);
    column->addSpacing(params.underHeaderGap);
    column->addWidget(params.underHeader, 0, Qt::AlignLeft);
  }
  column->addSpacing(params.headerGap);
  if (params.failure) {
    column->addWidget(new common::SourceFailureLine(*params.failure, content));
    column->addSpacing(6);
  }
  if (params.warning) {
    auto* warning = new common::WarningWithFeedbackLink(*params.warning, content);
    warning->setObjectName(params.warningName);
    column->addWidget(warning);
  }
  if (params.body != nullptr) {
    params.body->setParent(content);
    column->addWidget(params.body);
  }
  column->addSpacing(params.footerGap);
  // The issue log must be given, since the pointer is dereferenced here. The footer follows that
  // log, so the log has to outlive the frame.
  auto* footer = new common::DataStatusFooter(*params.issues,
                                              {.sourceName = params.sourceLabel,
                                               .cardTitle = params.title,
                                               .sources = std::set<std::string>{"space_weather"},
                                               .dataTime = params.savedAt},
                                              content);
  footer->setObjectName(params.partNames + "Footer");
  column->addWidget(footer);
  // The caller gets the rounded card, not the content column inside it.
  return common::buildRoundedCard(content, parent);
}

// The space of 30 above and below is the same as around the solar wind card's spinner.
QWidget* buildSpaceWeatherLoadingBody(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 30, 0, 30);
  auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
  spinner->setObjectName("spaceWeatherCardLoading");
  layout->addWidget(spinner, 0, Qt::AlignCenter);
  return box;
}

// The font and colour are looked up from the parent at the time of the call. The label is returned
// so that the caller can name it, as the alerts card does for its count and its empty text.
QLabel* buildSpaceWeatherCaption(const QString& text, QWidget* parent) {
  const common::TextStyle style = common::captionTextStyle(parent);
  auto* label = common::wrappedLabel(text, style.font, style.color, parent);
  return label;
}

}  // namespace orvane::weather
