/*
 * Shows a grammar text as one rich-text label per line, inside a page with a close button and a
 * copy button. The text is split at newlines and each piece is classified; its kind picks size,
 * weight, colour and direction. Code lines are split further into spans, some in colours turned
 * from the accent's hue. The page and the copy action both get their text from buildObjExReference
 * with the messages of their widget. The page's contents are made once, at the first parent change
 * or show that finds a localization scope.
 */
#include "user_data/model_builder/ui/model_syntax_page.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/core/model_syntax_lines.h"
#include "user_data/model_builder/objex_reference.h"
#include "user_data/model_builder/ui/builder_widgets.h"
#include "user_data/model_builder/ui/marker_model_builder_page.h"

namespace orvane::user_data {
namespace {

// Moves the accent's hue by `turn` degrees and raises its saturation to the minimum, so a pale
// accent still gives a distinct colour. The accent's own lightness is dropped for the one given.
QColor turnedAccent(const QColor& accent, double turn, double minimumSaturation, double lightness) {
  const QColor hsl = accent.toHsl();
  // An achromatic accent has no hue; it turns from red.
  const double hue = std::max(0.0, static_cast<double>(hsl.hslHueF())) * 360;
  // The wrap keeps the hue inside the 0 to 1 range that fromHslF takes: hue 300 turned by 75 is
  // 375, wraps to 15 and goes in as about 0.042.
  return QColor::fromHslF(static_cast<float>(std::fmod(hue + turn, 360.0) / 360),
                          static_cast<float>(std::max(static_cast<double>(hsl.hslSaturationF()), minimumSaturation)),
                          static_cast<float>(lightness));
}

// HexRgb leaves out the alpha channel, so a translucent colour is written as an opaque one.
QString css(const QColor& colour) { return colour.name(QColor::HexRgb); }

// A rich-text label: its font size and line height, left to right when asked.
QLabel* lineLabel(QWidget* parent, const QString& html, double pixels, int lineHeightPercent, bool leftToRight,
                  bool monospace) {
  // `html` goes into the markup as it is, so callers must have escaped their text already, as
  // span() and codeHtml() do.
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont font = monospace ? modelTextFont(pixels) : label->font();
  // Pixel sizes are whole numbers, hence the rounding. Without this step the label's own font
  // would keep its default size.
  font.setPixelSize(static_cast<int>(std::lround(pixels)));
  label->setFont(font);
  // Blanks kept as written (a comment follows two), lines still wrapping.
  label->setText(QStringLiteral("<div style=\"line-height:%1%;white-space:pre-wrap;\">%2</div>")
                     .arg(lineHeightPercent)
                     .arg(html));
  // AlignAbsolute pins the text to the physical left edge, so these lines do not flip in a
  // right-to-left language.
  if (leftToRight) {
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  }
  return label;
}

QString span(const QString& text, const QString& style) {
  // Both values go in through one arg() call, so a "%1" inside the text is not taken for a marker.
  // Escaping keeps characters such as "<" from being read as tags.
  return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text.toHtmlEscaped());
}

// Joins the highlighted parts of one line in their order. Plain parts get no colour here; they
// take it from the span that the caller wraps around the result.
QString codeHtml(const std::string& line, const platform::ui::ThemeColors& colors) {
  const QString placeholder = css(syntaxPlaceholderColour(colors.accent, colors.brightness));
  const QString alternative = css(syntaxAlternativeColour(colors.accent, colors.brightness));
  QString html;
  for (const ModelSyntaxSpan& part : highlightModelSyntaxLine(line)) {
    const QString text = qs(part.text);
    switch (part.style) {
      case ModelSyntaxSpanStyle::plain:
        html += text.toHtmlEscaped();
        break;
      case ModelSyntaxSpanStyle::keyword:
        html += span(text, QStringLiteral("color:%1;font-weight:800;").arg(css(colors.accent)));
        break;
      case ModelSyntaxSpanStyle::placeholder:
        html += span(text, QStringLiteral("color:%1;font-weight:600;").arg(placeholder));
        break;
      case ModelSyntaxSpanStyle::alternative:
        html += span(text, QStringLiteral("color:%1;font-weight:800;").arg(alternative));
        break;
      case ModelSyntaxSpanStyle::comment:
        html += span(text, QStringLiteral("color:%1;font-style:italic;").arg(css(colors.dimText)));
        break;
    }
  }
  return html;
}

}  // namespace

// An accent of hue 240 and saturation 0.4 gives hue 315 and saturation 0.58.
QColor syntaxPlaceholderColour(const QColor& accent, platform::ui::Brightness brightness) {
  return turnedAccent(accent, 75, 0.58, brightness == platform::ui::Brightness::dark ? 0.72 : 0.36);
}

// Hue 240 turned by 210 is 450, which wraps to 90; a saturation of 0.8 is above the minimum and
// stays.
QColor syntaxAlternativeColour(const QColor& accent, platform::ui::Brightness brightness) {
  return turnedAccent(accent, 210, 0.62, brightness == platform::ui::Brightness::dark ? 0.72 : 0.38);
}

// The palette is read once, from the parent, and its colours are written into the markup of each
// label.
ModelSyntaxText::ModelSyntaxText(const QString& text, QWidget* parent) : QWidget(parent) {
  setObjectName("objex-grammar-reference-text");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The column's own spacing is 0, so the gaps around a heading come from these two explicit
  // amounts.
  const auto heading = [&](const std::string& line, int weight, const QColor& colour, int above, int below) {
    column->addSpacing(above);
    column->addWidget(lineLabel(this, span(qs(line), QStringLiteral("color:%1;font-weight:%2;").arg(css(colour)).arg(weight)),
                                14, 140, false, false));
    column->addSpacing(below);
  };
  // split() keeps empty pieces, so two newlines in a row still hand an empty line to the
  // classifier.
  for (const QString& piece : text.split(QLatin1Char('\n'))) {
    const ClassifiedSyntaxLine line = classifyModelSyntaxLine(piece.toStdString());
    switch (line.kind) {
      case ModelSyntaxLineKind::gap: column->addSpacing(10); break;
      case ModelSyntaxLineKind::title:
        column->addWidget(lineLabel(this, span(qs(line.text), QStringLiteral("color:%1;font-weight:800;").arg(css(colors.accent))),
                                    17, 140, true, true));
        break;
      case ModelSyntaxLineKind::section: heading(line.text, 800, colors.accent, 4, 3); break;
      case ModelSyntaxLineKind::entry: heading(line.text, 700, colors.text, 4, 5); break;
      // The outer span sets the text colour for the plain parts; the coloured parts inside
      // override it.
      case ModelSyntaxLineKind::code:
        column->addWidget(lineLabel(this,
                                    QStringLiteral("<span style=\"color:%1;\">%2</span>")
                                        .arg(css(colors.text), codeHtml(line.text, colors)),
                                    13, 150, true, true));
        break;
      case ModelSyntaxLineKind::bullet:
        // The bullet sign and its text share one label, so they wrap together as one paragraph.
        column->addWidget(lineLabel(this,
                                    span(QStringLiteral("\u2022 "), QStringLiteral("color:%1;font-weight:800;").arg(css(colors.accent))) +
                                        span(qs(line.text), QStringLiteral("color:%1;").arg(css(colors.text))),
                                    13, 145, false, false));
        break;
      case ModelSyntaxLineKind::plain:
        column->addWidget(lineLabel(this, span(qs(line.text), QStringLiteral("color:%1;").arg(css(colors.text))), 13, 145,
                                    false, false));
        break;
    }
  }
}

// The clipboard is filled whether or not `shown` lives. An empty weak_ptr counts as expired, so a
// caller passing one gets the copy without the message.
void copyObjExReference(QWidget* context, std::weak_ptr<int> shown) {
  const auto messages = common::appMessagesOf(context);
  QGuiApplication::clipboard()->setText(qs(buildObjExReference(*messages)));
  if (!shown.expired()) {
    common::showSnackMessage(context, qs(l10n::viviz::Messages(*messages).mbAiGrammarCopied()));
  }
}

// With no navigator for `context` the task ends without opening anything.
QCoro::Task<> openObjExReference(QWidget* context) {
  if (auto* navigator = platform::ui::Navigator::of(context)) co_await navigator->pushNamed(kObjExReferenceRoute);
}

ModelSyntaxPage::ModelSyntaxPage(QWidget* parent) : QWidget(parent) { setObjectName("modelSyntaxPage"); }

// The page can be constructed without a parent, when there is no scope above it yet; being placed
// under a parent is the first chance to build.
void ModelSyntaxPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ParentChange && !built_) build();
  QWidget::changeEvent(event);
}

// A second chance to build, for when no scope could be found at the parent change.
void ModelSyntaxPage::showEvent(QShowEvent* event) {
  if (!built_) build();
  QWidget::showEvent(event);
}

void ModelSyntaxPage::build() {
  // Returns before `built_` is set, so that a later event tries again. The message lookups below
  // rely on the scope.
  if (common::LocalizationScope::nearest(this) == nullptr) return;
  // From here on both events skip build(), which would otherwise add a second set of widgets.
  built_ = true;
  const auto& colors = platform::ui::Theme::of(this).colors();
  const auto messages = common::appMessagesOf(this);
  const l10n::viviz::Messages texts(*messages);
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  // A plain QWidget subclass does not paint a style sheet background without this attribute.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#modelSyntaxPage{background:%1;}").arg(colors.background.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget(this);
  bar->setObjectName("modelSyntaxTopBar");
  bar->setAttribute(Qt::WA_StyledBackground);
  // The object name in the selector keeps the background and the border line on the bar itself;
  // without it the child widgets would take them too.
  bar->setStyleSheet(QStringLiteral("#modelSyntaxTopBar{background:%1;border-bottom:1px solid %2;}")
                         .arg(colors.background.name(), colors.border.name()));
  auto* header = new QHBoxLayout(bar);
  header->setContentsMargins(4, 4, 8, 4);
  auto* close = iconButton(bar, "grammarReferenceClose", "close", {}, colors.text);
  close->setToolTip(qs(cards.actionClose()));
  // The navigator is looked up at the click, so the page's place in the widget tree at that moment
  // counts.
  connect(close, &QPushButton::clicked, this, [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  header->addWidget(close);
  auto* title = new QLabel(qs(texts.mbGrammarTitle()), bar);
  QFont titleFont = title->font();
  titleFont.setPixelSize(17);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  header->addWidget(title, 1);
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  // The body follows the width of the viewport, so long lines wrap instead of needing the
  // horizontal bar, which is off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);
  // Made without a parent; setWidget() below hands its ownership to the scroll area.
  auto* body = new QWidget;
  body->setObjectName("grammarReferenceBody");
  auto* lines = new QVBoxLayout(body);
  lines->setContentsMargins(16, 16, 16, 16);
  // The page is passed as parent because the text reads its theme from there and `body` is not in
  // the widget tree yet. addWidget() then moves the text under `body`.
  lines->addWidget(new ModelSyntaxText(qs(buildObjExReference(*messages)), this));
  // Takes up spare height, so a short text stays at the top.
  lines->addStretch();
  scroll->setWidget(body);
  scroll->setStyleSheet(QStringLiteral("#grammarReferenceBody{background:%1;}").arg(colors.background.name()));
  column->addWidget(scroll, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName("modelSyntaxBottomBar");
  bottom->setAttribute(Qt::WA_StyledBackground);
  bottom->setStyleSheet(QStringLiteral("#modelSyntaxBottomBar{background:%1;border-top:1px solid %2;}")
                            .arg(colors.background.name(), colors.border.name()));
  auto* bottomRow = new QHBoxLayout(bottom);
  bottomRow->setContentsMargins(16, 10, 16, 12);
  auto* copy = filledButton(bottom, "grammarReferenceCopy", "auto_awesome", qs(texts.mbCopyGrammarForAi()), colors);
  copy->setMinimumHeight(40);
  // `alive_` turns into a weak_ptr at the call, so the message depends on the page still existing.
  connect(copy, &QPushButton::clicked, this, [this] { copyObjExReference(this, alive_); });
  bottomRow->addWidget(copy);
  column->addWidget(bottom);
}

}  // namespace orvane::user_data
