#include "weather/cards/ui/card_rows.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/controls/themed_text.h"
#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

QColor dimText(const platform::ui::ThemeColors& colours) { return colours.dimText; }

// `text` in a box with the given padding.
QWidget* paddedText(const QString& text, common::ThemedTextStyle style, QMargins padding, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(padding);
  layout->setSpacing(0);
  layout->addWidget(new common::ThemedText(text, std::move(style), box));
  return box;
}

}  // namespace

QWidget* buildCardColumn(const std::vector<QWidget*>& rows, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName("cardColumn");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(18, 14, 18, 28);
  layout->setSpacing(0);
  for (QWidget* row : rows) layout->addWidget(row);
  layout->addStretch(1);
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  return scroll;
}

QWidget* buildCardNoData(const QString& text, QWidget* parent) {
  QWidget* box = paddedText(text, {.color = dimText, .alignment = Qt::AlignHCenter}, QMargins(24, 24, 24, 24), parent);
  box->setObjectName("cardNoData");
  return box;
}

QWidget* buildCardNote(const QString& text, QWidget* parent) {
  return paddedText(text, {.color = dimText}, QMargins(0, 0, 0, 8), parent);
}

QWidget* buildCardSectionTitle(const QString& text, QWidget* parent) {
  return paddedText(text, {.sizeFactor = 0.85, .weight = 600, .color = dimText}, QMargins(0, 0, 0, 3), parent);
}

}  // namespace orvane::weather
