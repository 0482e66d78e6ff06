/*
 * Builds the scrolling body of the cross-section sheet and opens it in a modal bottom sheet. The
 * opener gathers the window height and the translated texts first, then hands over a builder that
 * makes the content from its own captured copies. The content lays out header, chart, hint and
 * source in one inner widget and reports a height for each width from that widget's layout. The
 * height cap set in the builder limits that report, and whatever exceeds it is reached by
 * scrolling.
 */
#include "weather/forecast/ui/cross_section_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/cloud_cross_section_painter.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// The hint's lines stand 1.5 times the text size apart.
QLabel* hintLabel(const QString& hint, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  auto* label = new QLabel(parent);
  label->setObjectName("crossSectionHint");
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setFont(theme.font(0.85));
  label->setStyleSheet(QString("color: %1;").arg(theme.colors().dimText.name()));
  // Rich text carries the line height, which QLabel has no property for. The hint is escaped
  // because it is plain text: a "<" in it must show as a character and not start a tag.
  label->setText(QString("<p style=\"line-height:150%\">%1</p>").arg(hint.toHtmlEscaped()));
  return label;
}

QString cardText(const common::AppLocalizations& messages, const char* key) {
  return QString::fromStdString(messages.message(key));
}

}  // namespace

CrossSectionSheetTexts crossSectionSheetTexts(const QWidget* context) {
  const auto messages = common::appLocalizationsOf(context);
  return {cardText(*messages, "text_open_meteo"), cardText(*messages, "weather_section_toward_sun"),
          cardText(*messages, "weather_section_toward_horizon")};
}

CrossSectionSheetContent::CrossSectionSheetContent(const CloudCrossSection& section, const QString& hint,
                                                   const QString& title, const CrossSectionSheetTexts& texts,
                                                   QWidget* parent)
    : QScrollArea(parent) {
  setObjectName("crossSectionSheet");
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // The body is resized to the viewport's width, so long texts wrap and grow downwards instead of
  // asking for sideways scrolling.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  body_ = new QWidget;
  body_->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(20, 20, 20, 24);
  column->setSpacing(14);

  const Theme& theme = Theme::of(this);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(common::iconLabel("area_chart", 22, theme.colors().accent, body_), 0, Qt::AlignVCenter);
  auto* titleText = new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700});
  titleText->setObjectName("crossSectionTitle");
  header->addWidget(titleText, 1, Qt::AlignVCenter);
  header->addSpacing(36);  // room for the corner close button
  column->addLayout(header);

  column->addWidget(new CloudCrossSectionView(section, texts.towardSun, texts.towardHorizon, body_));
  column->addWidget(hintLabel(hint, body_));
  auto* source = new common::ThemedText(
      texts.source,
      {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return platform::ui::withAlpha(c.dimText, 0.8); }});
  source->setObjectName("crossSectionSource");
  column->addWidget(source);
  column->addStretch(1);
  // The layout has to be on the body before this call, as QScrollArea requires. From here the
  // scroll area owns the body, which was created without a parent.
  setWidget(body_);
  common::wrapMouseDragScroll(this);
}

// Asks the body's layout and not the scroll area, whose own hint does not follow wrapped text.
// With a maximum height of 720, content needing 500 gives 500, and content needing 900 gives 720
// and scrolls. The body and its layout must exist, which the constructor ensures.
int CrossSectionSheetContent::heightForWidth(int width) const {
  const int wanted = body_->layout()->totalHeightForWidth(width);
  return std::min(wanted, maximumHeight());
}

// Widths below 320 are raised to 320, so that a still narrow widget does not wrap its texts into
// an overly tall hint.
QSize CrossSectionSheetContent::sizeHint() const {
  const int width = std::max(this->width(), 320);
  return {width, heightForWidth(width)};
}

QCoro::Task<> showCrossSectionSheet(const QWidget* context, CloudCrossSection section, QString hint, QString title) {
  const int windowHeight = context->window()->height();
  const CrossSectionSheetTexts texts = crossSectionSheetTexts(context);
  // The builder captures values and not `context`, so it does not touch that widget when it runs.
  common::SheetBuilder builder = [section = std::move(section), hint, title, texts, windowHeight]() -> QWidget* {
    auto* content = new CrossSectionSheetContent(section, hint, title, texts);
    // A tall hint on a small window scrolls inside the sheet.
    content->setMaximumHeight(windowHeight * 9 / 10);
    return common::wrapWithCornerCloseButton(content, false, 13);
  };
  common::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  options.scrollControlled = true;
  options.background = Theme::of(context).colors().background;
  co_await common::showAppModalSheet(std::move(builder), context, std::move(options));
}

}  // namespace orvane::weather
