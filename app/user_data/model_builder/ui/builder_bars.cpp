/*
 * Builds the builder's top bar, the source mode banner and the source mode bottom panel. Each
 * takes its actions as callbacks and moves them into click handlers, where an empty callback
 * simply makes the button do nothing. Labels are read through the parent once, during
 * construction, and these classes don't refresh them, so a new language needs new bars. The two
 * bars that paint themselves look the theme up again on each paint, while the banner fixes its
 * colours in a style sheet.
 */
#include "user_data/model_builder/ui/builder_bars.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/ui/builder_widgets.h"

namespace orvane::user_data {
namespace {

// Makes a 40 px square button with a 22 px icon, leaving 9 px around it as tap area. The parent is
// also the context of the connection, so the action is dropped along with the bar.
QPushButton* toolButton(QWidget* parent, const char* name, const char* icon, const QColor& colour,
                        const QString& tooltip, std::function<void()> action) {
  auto* button = iconButton(parent, name, icon, {}, colour);
  button->setIconSize(QSize(22, 22));
  button->setFixedSize(40, 40);
  button->setToolTip(tooltip);
  QObject::connect(button, &QPushButton::clicked, parent, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}

}  // namespace

ModelBuilderTopBar::ModelBuilderTopBar(std::function<void()> back, std::function<void()> editSource,
                                       std::function<void()> save, QWidget* parent)
    : QWidget(parent) {
  setObjectName("modelBuilderHeader");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(parent));
  auto* row = new QHBoxLayout(this);
  // The bottom margin is one pixel larger than the top one, which leaves room for the border line
  // painted in the last row.
  row->setContentsMargins(4, 4, 8, 5);
  row->setSpacing(2);
  row->addWidget(toolButton(this, "modelBuilderBack", "arrow_back", colors.text, qs(texts.textBack()), std::move(back)));
  auto* title = new QLabel(qs(texts.mbTitle()), this);
  QFont font = title->font();
  font.setPixelSize(17);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);
  title->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  // The title takes all spare width, which holds the back button at the left and pushes the other
  // two to the right edge.
  row->addWidget(title, 1);
  row->addWidget(toolButton(this, "modelBuilderEditSource", "code", colors.accent, qs(texts.mbEditSource()),
                            std::move(editSource)));
  row->addWidget(toolButton(this, "modelBuilderSave", "save", colors.text, qs(cards.actionSave()), std::move(save)));
}

void ModelBuilderTopBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // The background goes first, because it covers the whole rectangle and would hide the line. At a
  // height of 49 the line lies at y 48.
  painter.fillRect(rect(), colors.background);
  painter.fillRect(QRect(0, height() - 1, width(), 1), colors.border);
}

SourceModeBanner::SourceModeBanner(std::function<void()> convert, QWidget* parent) : QWidget(parent) {
  setObjectName("sourceModeBanner");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  // A QWidget subclass doesn't draw a style sheet background by itself, so without this attribute
  // the tint and border would be missing. The id selector keeps the border off the child labels,
  // and HexArgb keeps the alpha that a plain colour name would drop.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#sourceModeBanner{background:%1;border:1px solid %2;border-radius:12px;}")
                    .arg(withAlpha(colors.accent, 0.1).name(QColor::HexArgb), withAlpha(colors.accent, 0.4).name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 10, 8);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialQIcon("code", colors.accent, 20).pixmap(20));
  // Aligned to the top so the icon stays beside the title when the body text wraps over several
  // lines.
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* title = new QLabel(qs(texts.mbSourceActiveTitle()), this);
  QFont bold = title->font();
  bold.setPixelSize(13);
  bold.setWeight(QFont::Bold);
  title->setFont(bold);
  title->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colors.text.name()));
  column->addWidget(title);
  // Wraps, since the explanation has to fit whatever width the stack gives the banner. Its
  // transparent background lets the tint show through.
  auto* body = new QLabel(qs(texts.mbSourceActiveBody()), this);
  body->setWordWrap(true);
  QFont small = body->font();
  small.setPixelSize(12);
  body->setFont(small);
  body->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colors.dimText.name()));
  column->addWidget(body);
  auto* button = new QPushButton(qs(texts.mbConvertToBlocks()), this);
  button->setObjectName("sourceModeConvert");
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;font-weight:600;"
                                       "padding:4px 0px;text-align:left;}")
                            .arg(colors.accent.name()));
  connect(button, &QPushButton::clicked, this, [convert = std::move(convert)] {
    if (convert) convert();
  });
  // Left alignment keeps the button at its own width; otherwise it would fill the column and the
  // empty space beside its text would react to clicks.
  column->addWidget(button, 0, Qt::AlignLeft);
  row->addLayout(column, 1);
}

// Both buttons get the same stretch and the same minimum height, so they share the width in equal
// parts unless a label needs more room.
SourceModeActions::SourceModeActions(std::function<void()> editSource, std::function<void()> convert,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName("sourceModePanel");
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const l10n::viviz::Messages texts(*common::appMessagesOf(parent));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 12);
  row->setSpacing(10);
  auto* toBlocks = outlinedButton(this, "sourceModePanelConvert", "token", qs(texts.mbConvertToBlocks()), colors);
  toBlocks->setMinimumHeight(42);
  connect(toBlocks, &QPushButton::clicked, this, [convert = std::move(convert)] {
    if (convert) convert();
  });
  auto* edit = filledButton(this, "sourceModePanelEdit", "code", qs(texts.mbEditSource()), colors);
  edit->setMinimumHeight(42);
  connect(edit, &QPushButton::clicked, this, [editSource = std::move(editSource)] {
    if (editSource) editSource();
  });
  row->addWidget(toBlocks, 1);
  row->addWidget(edit, 1);
}

// Mirrors the top bar: the line is on the first row, where this panel meets the content above it.
// It is painted after the background for the same reason.
void SourceModeActions::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.fillRect(rect(), colors.background);
  painter.fillRect(QRect(0, 0, width(), 1), colors.border);
}

}  // namespace orvane::user_data
