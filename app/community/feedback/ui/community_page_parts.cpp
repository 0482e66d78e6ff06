/*
 * Builds the pieces of a community list screen: kind labels, filter chips and their bar,
 * visibility badges, row titles and a centred state panel. The builders take the current state as
 * plain arguments and copy theme colours into style sheets, so the widgets do not follow later
 * changes; a new state or theme is shown by building them again. Taps leave through the callbacks
 * passed in, and a chip undoes its own toggle first, so the caller's state stays the one source of
 * truth. The parent passed in supplies theme and language as well as ownership.
 */
#include "community/feedback/ui/community_page_parts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "community/translation/translation_service.h"
#include "community/translation/ui/translatable_text.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::community {
namespace {

const platform::ui::ThemeColors& colorsOf(const QWidget* widget) { return platform::ui::Theme::of(widget).colors(); }

// A wrapping title that asks for all the width it can get and the height of
// its lines at its width: the translatable view aligns its child, which
// would otherwise keep it at the size a wrapping label first proposes.
class TitleLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize sizeHint() const override {
    // Before the first layout the width may be 0, so the label's own proposal stands in;
    // afterwards the real width gives the height of the wrapped lines.
    const int atWidth = width() > 0 ? width() : QLabel::sizeHint().width();
    return {kWideHint, heightForWidth(atWidth)};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // An aligned child keeps at least its minimum height: the lines it needs.
    const int needed = heightForWidth(event->size().width());
    // Setting the minimum can start another layout pass; once the line count for this width is
    // settled the values match and the passes end.
    if (needed != minimumHeight()) setMinimumHeight(needed);
  }

 private:
  // Only a wish, wider than a row is expected to be: the layout cuts it down to the space it has.
  static constexpr int kWideHint = 4096;
};

}  // namespace

QString feedbackKindLabel(const QWidget* context, std::string_view typeCode) {
  // General feedback is the starting key and is replaced only on an exact match, so an unknown
  // code still gets a label.
  const char* key = "feedback_type_general";
  if (typeCode == "bug_report") key = "feedback_type_bug";
  else if (typeCode == "feature_suggestion") key = "feedback_type_feature";
  else if (typeCode == "new_card_idea") key = "feedback_type_new_card";
  else if (typeCode == "camera_report") key = "feedback_type_camera_report";
  else if (typeCode == "translation_suggestion") key = "feedback_type_translation";
  return common::viewMessage(context, key);
}

QPushButton* buildCommunityFilterChip(QWidget* parent, const QString& label, std::optional<std::string_view> icon,
                                      bool selected, std::function<void()> onTap) {
  const auto& colors = colorsOf(parent);
  auto* chip = new QPushButton(parent);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setCursor(Qt::PointingHandCursor);
  chip->setText(label);
  if (icon) {
    chip->setText(platform::ui::materialIcon(*icon) + QStringLiteral("  ") + label);
  }
  const QString fill = selected ? colors.accent.name() : QStringLiteral("transparent");
  const QString ink = selected ? colors.accentInk.name() : colors.text.name();
  // The icon and the label share one string, so the font list names the chip's own font first and
  // the icon font as fallback for what that font lacks.
  chip->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 3px 12px; "
                                     "background: %2; color: %3; font-weight: %4; font-family: '%5', 'Material Icons'; }")
                          .arg(selected ? colors.accent.name() : colors.border.name(), fill, ink,
                               selected ? QStringLiteral("bold") : QStringLiteral("normal"),
                               chip->font().family()));
  // Qt toggles a checkable button before it emits clicked. An unselected chip is therefore already
  // checked here and is set back to false, then onTap runs. The reset comes first so that nothing
  // touches the chip after the callback, which may lead to a rebuild.
  QObject::connect(chip, &QPushButton::clicked, chip, [chip, selected, onTap = std::move(onTap)] {
    chip->setChecked(selected);  // the state decides; a rebuild shows it
    if (onTap) onTap();
  });
  return chip;
}

QWidget* buildCommunityFilterBar(QWidget* parent, FeedbackType selected, bool onlyMine,
                                 std::function<void(FeedbackType)> onKind, std::function<void()> onToggleMine) {
  auto* scroll = new QScrollArea(parent);
  scroll->setObjectName(QStringLiteral("community-filter-bar"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row scrolls sideways by wheel or drag; a bar would cover the chips.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the bar grow to the full viewport, where the trailing stretch keeps the chips at the
  // left; when the chips need more width, the bar stays wider and scrolls.
  scroll->setWidgetResizable(true);
  auto* bar = new QWidget(scroll);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 6, 12, 6);
  row->setSpacing(8);
  // A selected kind outside these three, such as cameraReport, leaves all three chips unselected.
  for (const FeedbackType kind : {FeedbackType::generalFeedback, FeedbackType::bugReport, FeedbackType::featureSuggestion}) {
    // Each chip keeps its own copy of onKind and calls it unchecked, so onKind must not be empty.
    // onToggleMine may be, because the chip tests it before the call.
    QPushButton* chip = buildCommunityFilterChip(bar, feedbackKindLabel(parent, feedbackTypeCode(kind)), std::nullopt,
                                                 kind == selected, [onKind, kind] { onKind(kind); });
    chip->setObjectName(QString::fromStdString("community-kind-" + std::string(feedbackTypeCode(kind))));
    row->addWidget(chip);
  }
  auto* line = new QFrame(bar);
  line->setFrameShape(QFrame::VLine);
  line->setFixedWidth(1);
  line->setStyleSheet(QStringLiteral("color: %1; background: %1;").arg(colorsOf(parent).border.name()));
  row->addWidget(line);
  QPushButton* mine = buildCommunityFilterChip(bar, common::viewMessage(parent, "feedback_only_mine"), "person",
                                               onlyMine, std::move(onToggleMine));
  mine->setObjectName(QStringLiteral("community-only-mine"));
  row->addWidget(mine);
  row->addStretch(1);
  scroll->setWidget(bar);
  // Measured after all chips are in the row, since the height comes from their size hints; the 4
  // pixels are spare room.
  scroll->setFixedHeight(bar->sizeHint().height() + 4);
  return scroll;
}

QWidget* buildVisibilityBadge(QWidget* parent, bool isPublic) {
  const auto& colors = colorsOf(parent);
  const QColor colour = isPublic ? colors.accent : colors.dimText;
  auto* badge = new QLabel(parent);
  badge->setObjectName(isPublic ? QStringLiteral("community-badge-public") : QStringLiteral("community-badge-private"));
  const QString icon = platform::ui::materialIcon(isPublic ? "public" : "lock");
  // The span makes the label rich text, which is why the translated word is escaped: a "<" or "&"
  // in it would otherwise be read as markup.
  badge->setText(QStringLiteral("<span style=\"font-family: 'Material Icons';\">%1</span> %2")
                     .arg(icon, common::viewMessage(parent, isPublic ? "feedback_public_badge" : "feedback_private_badge")
                                    .toHtmlEscaped()));
  badge->setStyleSheet(QStringLiteral("color: %1; border: 1px solid %1; border-radius: 8px; padding: 0px 6px;")
                           .arg(colour.name()));
  return badge;
}

// The build function makes a label without a parent, because the translatable view takes the
// function itself and places its result. A private post skips that view, so its text is not handed
// to the translation service here; its label then gets the parent directly.
QWidget* buildCommunityTitle(QWidget* parent, const QString& text, bool isPublic) {
  const auto build = [parent](const QString& shown) -> QWidget* {
    auto* label = new TitleLabel(shown);
    label->setObjectName(QStringLiteral("community-row-title"));
    label->setWordWrap(true);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colorsOf(parent).text.name()));
    return label;
  };
  if (!isPublic) {
    QWidget* label = build(text);
    label->setParent(parent);
    return label;
  }
  return new TranslatableText(TranslationService::instance(), text, build, parent);
}

QWidget* buildCommunityStatePanel(QWidget* parent, std::string_view icon, const QString& message,
                                  std::optional<QString> actionLabel, std::function<void()> action) {
  const auto& colors = colorsOf(parent);
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("community-state-panel"));
  auto* column = new QVBoxLayout(panel);
  // This stretch and the equal one at the end share the spare height, which centres the content
  // vertically.
  column->addStretch(1);
  auto* glyph = new QLabel(platform::ui::materialIcon(icon), panel);
  glyph->setFont(platform::ui::materialIconFont(48));
  glyph->setAlignment(Qt::AlignCenter);
  glyph->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  column->addWidget(glyph);
  auto* text = new QLabel(message, panel);
  text->setObjectName(QStringLiteral("community-state-message"));
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name()));
  column->addWidget(text);
  // The label alone decides whether there is a button: an action without a label is dropped, and a
  // label needs a non-empty action because the click calls it directly.
  if (actionLabel) {
    auto* button = new QPushButton(*actionLabel, panel);
    button->setObjectName(QStringLiteral("community-retry"));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 12px; "
                                         "padding: 6px 16px; }")
                              .arg(colors.surfaceAlt.name(), colors.text.name()));
    QObject::connect(button, &QPushButton::clicked, panel, std::move(action));
    column->addWidget(button, 0, Qt::AlignHCenter);
  }
  column->addStretch(1);
  return panel;
}

}  // namespace orvane::community
