#include "weather/space_weather/ui/kp_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

// `content` with `vertical` px above and below, centred as a block or, for
// wrapped text, over the full width.
QWidget* padded(QWidget* content, int vertical, Qt::Alignment alignment, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, vertical, 0, vertical);
  layout->addWidget(content, 0, alignment);
  return box;
}

}  // namespace

QWidget* buildKpCardHeader(const char* icon, const QString& title, bool refreshing, std::function<void()> onRefresh,
                           const QString& infoBody, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* header = new QWidget(parent);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel(icon, 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, theme.colors().text, false);
  heading->setObjectName("kpCardTitle");
  row->addWidget(heading, 1);
  auto* refresh = new common::RefreshButton(std::move(onRefresh), refreshing, header);
  refresh->setObjectName("kpCardRefresh");
  row->addWidget(refresh);
  auto* info = common::buildInfoButton(infoBody, title, header);
  info->setObjectName("kpCardInfo");
  row->addWidget(info);
  return header;
}

QWidget* buildKpCardSpinner(const char* name, QWidget* parent) {
  auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, parent);
  spinner->setObjectName(name);
  return padded(spinner, 30, Qt::AlignCenter, parent);
}

QWidget* buildKpCardUnavailable(const char* name, QWidget* parent) {
  const common::TextStyle style = common::captionTextStyle(parent);
  QLabel* caption = common::wrappedLabel(common::viewMessage(parent, "sw_unavailable"), style.font, style.color, parent);
  caption->setAlignment(Qt::AlignCenter);
  caption->setObjectName(name);
  return padded(caption, 24, {}, parent);
}

}  // namespace orvane::weather
