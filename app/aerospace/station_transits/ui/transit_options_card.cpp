/*
 * Builds the small card of search options for station transits: a window pill on top, then a
 * source chip beside a chart button. The widgets keep no settings of their own; a tap runs a
 * callback from the card's parameters, and the state shown is the one given at construction. An
 * action that does not apply is handed down as an empty function, which the chart button also
 * reads as its cue to look dimmed. The chip and the chart button share one panel painter, so they
 * look alike.
 */
#include "aerospace/station_transits/ui/transit_options_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

constexpr int kChartButtonWidth = 48;

// The faint panel both OEM controls stand on: surfaceAlt at 0.32, radius 8,
// a border at 0.55.
void paintOemPanel(QWidget* widget) {
  QPainter p(widget);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(widget).colors();
  QColor fill = colours.surfaceAlt;
  fill.setAlphaF(0.32);
  QColor border = colours.border;
  border.setAlphaF(0.55);
  p.setPen(QPen(border, 1));
  p.setBrush(fill);
  // The 1 px pen is centred on the path, so half a pixel of inset keeps the border inside the
  // widget: at 100 × 40 the path runs from 0.5 to 99.5 and from 0.5 to 39.5, and the stroke fills
  // the outermost pixels.
  p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// The OEM chart button: the panel with a chart icon, in accent when it has
// an action, else dimmed and inert.
class OemChartButton : public QWidget {
 public:
  OemChartButton(std::function<void()> onTap, QString tooltip, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("oem_chart"));
    setToolTip(tooltip);
    setFixedWidth(kChartButtonWidth);
    setMinimumHeight(40);
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // The panel has to be drawn before the painter below is opened: paintOemPanel uses a painter
    // of its own, and Qt allows one active painter per widget at a time.
    paintOemPanel(this);
    QPainter p(this);
    const auto& colours = platform::ui::Theme::of(this).colors();
    QColor icon = onTap_ ? colours.accent : colours.dimText;
    if (!onTap_) icon.setAlphaF(0.45);
    platform::ui::paintMaterialIcon(p, QRectF(rect()), "show_chart", icon, 20);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the button does nothing, so dragging off it cancels the tap.
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

}  // namespace

OemSourceChip::OemSourceChip(bool selected, QString label, std::function<void(bool)> onUseOem, QWidget* parent)
    : QWidget(parent), selected_(selected), onUseOem_(std::move(onUseOem)) {
  setObjectName(QStringLiteral("oem_toggle"));
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(6);
  // Equal stretches here and after the label keep the box and the text centred together.
  row->addStretch(1);
  // The check box only shows the state; the chip takes the tap.
  auto* box = new common::CheckToggle({.value = selected, .size = 24}, this);
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(box);
  auto* text = new QLabel(label, this);
  text->setObjectName(QStringLiteral("label"));
  text->setFont(theme.font(0.85, 700));
  QPalette palette = text->palette();
  palette.setColor(QPalette::WindowText, theme.colors().text);
  text->setPalette(palette);
  row->addWidget(text);
  row->addStretch(1);
}

void OemSourceChip::paintEvent(QPaintEvent*) { paintOemPanel(this); }

void OemSourceChip::mouseReleaseEvent(QMouseEvent* event) {
  // Asks for the change without making it: with selected_ true a tap sends false, but selected_
  // and the box stay as they are until a new chip is built.
  if (onUseOem_ && rect().contains(event->position().toPoint())) onUseOem_(!selected_);
}

TransitOptionsCard::TransitOptionsCard(TransitOptionsCardParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("transitOptionsCard"));
  // From here on the fields are read from params_, since `params` has been moved from.
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // "Off" stands unless both flags are set, so a simultaneous search with a single station still
  // reads as off. With both set, -1 gives the same-instant text and 60 the text for a 60-minute
  // window.
  std::string label = texts.stationTransitsWindowOff();
  if (params_.simultaneous && params_.multiStation) {
    label = params_.windowMinutes == -1 ? texts.stationTransitsSimultaneous()
                                        : texts.stationTransitsWindowPill(params_.windowMinutes);
  }
  pill_ = new common::DropdownPill({.label = QString::fromStdString(label),
                                    .onTap = params_.multiStation ? params_.onWindowPill : std::function<void()>{},
                                    .expand = true,
                                    .leadingIcon = "schedule"},
                                   this);
  pill_->setObjectName(QStringLiteral("simultaneous_pill"));
  column->addWidget(pill_);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  chip_ = new OemSourceChip(params_.useOem, QString::fromStdString(texts.stationTransitsOemSource()), params_.onUseOem,
                            this);
  // The chip takes the width the chart button leaves: on a card 300 wide that is 300 - 48 - 8 =
  // 244.
  row->addWidget(chip_, 1);
  // The condition must agree with chartEnabled(): without offered sets, or with no onOemChart
  // given, the button receives an empty function and is inert.
  chart_ = new OemChartButton(params_.oemOffered ? params_.onOemChart : std::function<void()>{},
                              QString::fromStdString(texts.stationTransitsOemChartButton()), this);
  row->addWidget(chart_);
  column->addLayout(row);
}

}  // namespace orvane::aerospace
