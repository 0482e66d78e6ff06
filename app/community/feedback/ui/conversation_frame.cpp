/*
 * Builds the parts that surround a feedback conversation: topic chips, sign-in prompts, camera
 * details, the title, the public link bar and notice bars. The builders read texts and colours
 * from the form config and mostly return widgets without a parent, so the caller must put them in
 * a layout or otherwise own them. State such as the selection or whether input is enabled is fixed
 * at build time, and a change needs a new widget. Handlers hold copies of what they need, because
 * the config reference is not kept after the builder returns.
 */
#include "community/feedback/ui/conversation_frame.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/widgets/controls/wrap_layout.h"
#include "community/feedback/core/feedback_kinds.h"
#include "community/feedback/core/submission_summary.h"
#include "community/feedback/ui/message_actions.h"
#include "platform/ui/material_icons.h"

namespace orvane::community {
namespace {

// The least width of the label column in the camera card; longer labels widen it.
constexpr int kLabelColumn = 96;
constexpr int kNoticeMinHeight = 40;

// An unset colour is an invalid QColor whose name() is "#000000", so without this step a missing
// theme colour would be painted black.
QColor orDefault(const QColor& colour, const char* fallback) { return colour.isValid() ? colour : QColor(fallback); }

QLabel* iconLabel(std::string_view icon, const QColor& colour, int size) {
  auto* label = new QLabel(platform::ui::materialIcon(icon));
  label->setFont(platform::ui::materialIconFont(size));
  label->setStyleSheet(QString("color: %1;").arg(colour.name()));
  // The fixed width, 24 for a size of 20, keeps the text beside the icon from shifting with the
  // shape of the glyph.
  label->setFixedWidth(size + 4);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// One line that ends in an ellipsis when it does not fit.
class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QString text) : full_(std::move(text)) {
    // A plain label asks for the width of its whole text and would push its parent wider. Ignoring
    // the hint and allowing a width of 1 lets the layout shrink it, which is what makes the
    // ellipsis appear. The tooltip still shows the whole text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setMinimumWidth(1);
    setText(full_);
    setToolTip(full_);
  }
  const QString& fullText() const { return full_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    // Cut from full_ and not from the text now shown, so that a label that becomes wider gets its
    // lost characters back.
    setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
  }

 private:
  QString full_;
};

// Treats a left release within its bounds as a tap. Plain labels inside let mouse events through
// to it, while a button inside handles its own, so pressing that button does not count as a tap on
// the strip.
class TapStrip : public QWidget {
 public:
  std::function<void()> onTap;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap) onTap();
  }
};

QWidget* card(const FeedbackFormConfig& config, const char* id) {
  auto* frame = new QWidget;
  frame->setObjectName(id);
  frame->setAttribute(Qt::WA_StyledBackground);
  // The id selector limits background and border to the frame; without it the child labels and
  // buttons would inherit them. The id must therefore be a valid style sheet name.
  frame->setStyleSheet(QString("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                           .arg(id, orDefault(config.colors.surface, "#ffffff").name(),
                                orDefault(config.colors.border, "#dddddd").name()));
  return frame;
}

}  // namespace

QString feedbackKindText(const FeedbackFormTexts& t, FeedbackType kind) {
  switch (kind) {
    case FeedbackType::generalFeedback: return t.kindGeneral;
    case FeedbackType::newCardIdea: return t.kindNewCard;
    case FeedbackType::cameraReport: return t.kindCameraReport;
    case FeedbackType::bugReport: return t.kindBug;
    case FeedbackType::featureSuggestion: return t.kindFeature;
    case FeedbackType::translationSuggestion: return t.kindTranslation;
  }
  // Reached only by a value outside the enumerators, for instance from a cast. The switch has no
  // default, so compilers can warn when a new kind is not handled.
  return t.kindGeneral;
}

QPushButton* chatTopicChip(const FeedbackFormConfig& config, std::string_view icon, const QString& label, bool selected,
                           std::function<void()> onTap, const QString& id) {
  const FeedbackFormColors& c = config.colors;
  auto* chip = new QPushButton(platform::ui::materialIcon(icon) + "  " + label);
  chip->setObjectName(id);
  chip->setCheckable(true);
  chip->setChecked(selected);
  chip->setCursor(Qt::PointingHandCursor);
  const QColor accent = orDefault(c.accent, "#2f7bf6");
  // The chip's own font comes first in the font list and the icon font is the fallback, since one
  // string holds both icon and label.
  chip->setStyleSheet(QString("QPushButton { border: 1px solid %1; border-radius: 16px; padding: 5px 12px; background: %2;"
                              " color: %3; font-weight: %4; font-family: '%5', 'Material Icons'; }")
                          .arg(selected ? accent.name() : orDefault(c.border, "#cccccc").name(),
                               selected ? accent.name() : QString("transparent"),
                               selected ? orDefault(c.accentInk, "#ffffff").name() : orDefault(c.text, "#222222").name(),
                               selected ? QString("bold") : QString("normal"), chip->font().family()));
  // An empty callback means a disabled chip. It has to be tested here, before the next statement
  // moves onTap into the handler and leaves it unspecified.
  chip->setEnabled(static_cast<bool>(onTap));
  // The click has already toggled the chip, so the handler restores the value it was built with
  // and then reports the tap. A refused choice thus leaves the chip as it was.
  QObject::connect(chip, &QPushButton::clicked, chip, [chip, selected, onTap = std::move(onTap)] {
    chip->setChecked(selected);  // the page's selection decides
    if (onTap) onTap();
  });
  return chip;
}

QWidget* chatTopicChooser(const FeedbackFormConfig& config, ChatTopicChooserInputs inputs) {
  auto* chooser = new QWidget;
  chooser->setObjectName("feedback-chat-topics");
  auto* column = new QVBoxLayout(chooser);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(8);
  auto* chips = new QWidget;
  auto* wrap = new common::WrapLayout(chips, 8, 8);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (FeedbackType kind : inputs.offered) {
    const std::string code(feedbackTypeCode(kind));
    // Left empty when input is off or there is no onSelect, which makes chatTopicChip disable the
    // chip. A disabled chip still shows whether it is the selected one.
    std::function<void()> tap;
    // While a message is being sent the chips do not react.
    if (inputs.enabled && inputs.onSelect) tap = [select = inputs.onSelect, kind] { select(kind); };
    wrap->addWidget(chatTopicChip(config, feedbackKindIconName(code), feedbackKindText(config.texts, kind),
                                  kind == inputs.selected, std::move(tap),
                                  QString::fromStdString("feedback-chat-topic-" + code)));
  }
  column->addWidget(chips);
  // Tested after trimming, so a guide that trims to nothing adds neither a label nor the column's
  // 8 pixel gap.
  const QString guide = QString::fromStdString(trimGuideText(inputs.guide.toStdString()));
  if (!guide.isEmpty()) {
    auto* text = new QLabel(guide);
    text->setObjectName("feedback-chat-guide");
    text->setWordWrap(true);
    text->setStyleSheet(QString("color: %1;").arg(orDefault(config.colors.dimText, "#666666").name()));
    column->addWidget(text);
  }
  return chooser;
}

// Shows the same suggestion and action as signInBanner, but as a bordered card with the button
// below the text. The button stays visible when enabled is false, and an empty signIn makes a
// click do nothing.
QWidget* signInSuggestionCard(const FeedbackFormConfig& config, bool enabled, std::function<void()> signIn) {
  QWidget* frame = card(config, "feedback-sign-in-card");
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 12, 14, 12);
  auto* text = new QLabel(config.texts.signInSuggestion);
  text->setWordWrap(true);
  column->addWidget(text);
  auto* button = new QPushButton(config.texts.signInAction);
  button->setObjectName("feedback-sign-in-card-action");
  button->setIcon(platform::ui::materialQIcon("login", orDefault(config.colors.accent, "#2f7bf6"), 18));
  button->setEnabled(enabled);
  QObject::connect(button, &QPushButton::clicked, button, [signIn = std::move(signIn)] {
    if (signIn) signIn();
  });
  column->addWidget(button, 0, Qt::AlignLeft);
  return frame;
}

// The strip form of the sign-in prompt: the text takes the spare width and wraps, while icon and
// button keep their own size.
QWidget* signInBanner(const FeedbackFormConfig& config, bool enabled, std::function<void()> signIn) {
  auto* strip = new QWidget;
  strip->setObjectName("feedback-sign-in-banner");
  strip->setAttribute(Qt::WA_StyledBackground);
  strip->setStyleSheet(QString("#feedback-sign-in-banner { background: %1; }")
                           .arg(orDefault(config.colors.surfaceAlt, "#f1f1f1").name()));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(12, 6, 8, 6);
  row->addWidget(iconLabel("account_circle", orDefault(config.colors.dimText, "#666666"), 22));
  auto* text = new QLabel(config.texts.signInSuggestion);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  auto* button = new QPushButton(config.texts.signInAction);
  button->setObjectName("feedback-sign-in-banner-action");
  button->setFlat(true);
  button->setEnabled(enabled);
  QObject::connect(button, &QPushButton::clicked, button, [signIn = std::move(signIn)] {
    if (signIn) signIn();
  });
  row->addWidget(button);
  return strip;
}

// Rows line up under each other only when they get the same labelWidth. The baseline alignment
// keeps the label level with the first line of a value that wraps.
QWidget* labelValueRow(const FeedbackFormConfig& config, const QString& label, const QString& value, int labelWidth) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 2, 0, 2);
  auto* name = new QLabel(label);
  name->setFixedWidth(labelWidth);
  name->setStyleSheet(QString("color: %1;").arg(orDefault(config.colors.dimText, "#666666").name()));
  auto* shown = new QLabel(value);
  shown->setWordWrap(true);
  shown->setStyleSheet("font-weight: bold;");
  layout->addWidget(name, 0, Qt::AlignBaseline);
  layout->addWidget(shown, 1, Qt::AlignBaseline);
  return row;
}

QWidget* cameraDetailsCard(const FeedbackFormConfig& config, const FeedbackCameraDetails& camera) {
  QWidget* frame = card(config, "feedback-camera-details");
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(14, 10, 14, 10);
  // One column for both labels, as wide as the wider one needs in this language.
  const QFontMetrics metrics(frame->font());
  // The 12 pixels are the gap after the text. Labels measuring 70 and 110 give max(96, 82, 122) =
  // 122 for both rows; two labels of at most 84 leave the width at 96.
  const int width = std::max({kLabelColumn, metrics.horizontalAdvance(config.texts.cameraBrand) + 12,
                              metrics.horizontalAdvance(config.texts.cameraModel) + 12});
  column->addWidget(labelValueRow(config, config.texts.cameraBrand, QString::fromStdString(camera.brand), width));
  column->addWidget(labelValueRow(config, config.texts.cameraModel, QString::fromStdString(camera.model), width));
  return frame;
}

QWidget* chatTitle(const FeedbackFormConfig& config, const QString& title, std::optional<std::string_view> icon) {
  auto* box = new QWidget;
  box->setObjectName("feedback-chat-title");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  // Equal stretches on both sides centre icon and title as one group.
  row->addStretch(1);
  if (icon) row->addWidget(iconLabel(*icon, orDefault(config.colors.text, "#222222"), 20));
  auto* text = new ElidedLabel(title);
  text->setObjectName("feedback-title");
  text->setStyleSheet("font-weight: bold; font-size: 16px;");
  // Undoes the Ignored policy of ElidedLabel: between two stretches the title has to ask for its
  // text width, or it would get no share of its own. The minimum of 1 still lets it shrink.
  text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  text->setMinimumWidth(1);
  row->addWidget(text, 0);
  row->addStretch(1);
  return box;
}

QWidget* publicLinkText(const FeedbackFormConfig& config, const std::string& link) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* first = new ElidedLabel(config.texts.publicLink);
  first->setStyleSheet("font-weight: bold;");
  // The shortened form is for display only; publicLinkBar opens and copies the full link.
  auto* second = new ElidedLabel(QString::fromStdString(publicLinkDisplayText(link)));
  second->setObjectName("feedback-chat-public-link-address");
  second->setStyleSheet(QString("color: %1;").arg(orDefault(config.colors.dimText, "#666666").name()));
  column->addWidget(first);
  column->addWidget(second);
  return box;
}

QWidget* publicLinkBar(const FeedbackFormConfig& config, const std::string& link) {
  auto* strip = new TapStrip;
  strip->setObjectName("feedback-chat-public-link");
  strip->setAttribute(Qt::WA_StyledBackground);
  strip->setCursor(Qt::PointingHandCursor);
  // The accent laid thinly over the page colour, opaque, so it reads alike on any parent.
  const QColor accent = orDefault(config.colors.accent, "#2f7bf6");
  const QColor page = orDefault(config.colors.background, "#ffffff");
  // The weights add up to 100, so a channel stays within 0 to 255, and the division rounds down.
  // With both fallback colours, red is (255 * 86 + 47 * 14) / 100 = 225, and the tint comes out as
  // #e1ecfd.
  const auto mix = [](int under, int over) { return (under * 86 + over * 14) / 100; };
  const QColor tint(mix(page.red(), accent.red()), mix(page.green(), accent.green()), mix(page.blue(), accent.blue()));
  strip->setStyleSheet(QString("#feedback-chat-public-link { background: %1; }").arg(tint.name()));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(12, 6, 6, 6);
  row->addWidget(iconLabel("public", orDefault(config.colors.accent, "#2f7bf6"), 20));
  row->addWidget(publicLinkText(config, link), 1);
  auto* copy = new QToolButton;
  copy->setObjectName("feedback-chat-public-link-copy");
  copy->setAutoRaise(true);
  copy->setToolTip(config.texts.linkCopied);
  copy->setFont(platform::ui::materialIconFont(18));
  copy->setText(platform::ui::materialIcon("content_copy"));
  row->addWidget(copy);
  // Copied out because the strip outlives this call and config is only a reference. Without an
  // openLink function a tap does nothing.
  const auto open = config.openLink;
  strip->onTap = [open, link] {
    if (open) open(link);
  };
  // The handler passes the strip to copyPublicLink as its widget; the guarded pointer turns null
  // if the strip is destroyed, and the copy is then skipped. The config is captured by value for
  // the same reason as open above.
  QPointer<QWidget> shown(strip);
  QObject::connect(copy, &QToolButton::clicked, copy, [shown, config, link] {
    if (shown) copyPublicLink(shown, config, link);
  });
  return strip;
}

// The id names the bar, selects its style and, with "-action" added, names the button. A label
// without an action still shows a button, but a disabled one.
QWidget* chatNoticeBar(const FeedbackFormConfig& config, const char* id, std::string_view icon, const QString& text,
                       std::optional<QString> actionLabel, std::function<void()> action) {
  auto* bar = new QWidget;
  bar->setObjectName(id);
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QString("#%1 { background: %2; border-top: 1px solid %3; }")
                         .arg(id, orDefault(config.colors.surface, "#ffffff").name(),
                              orDefault(config.colors.border, "#dddddd").name()));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 6, 8, 6);
  row->addWidget(iconLabel(icon, orDefault(config.colors.dimText, "#666666"), 20));
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  row->addWidget(label, 1);
  if (actionLabel) {
    auto* button = new QPushButton(*actionLabel);
    button->setObjectName(QString(id) + "-action");
    button->setFlat(true);
    // Must stay before the connect call, which moves action away.
    button->setEnabled(static_cast<bool>(action));
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
      if (action) action();
    });
    row->addWidget(button);
  } else {
    // No button: an empty element keeps the bar as high as one with a button.
    auto* keep = new QWidget;
    // With the layout's margins of 6 above and below, this element makes the bar at least 52 high.
    // Text that wraps onto more lines can still make it higher.
    keep->setFixedSize(1, kNoticeMinHeight);
    row->addWidget(keep);
  }
  bar->setMinimumHeight(kNoticeMinHeight);
  return bar;
}

}  // namespace orvane::community
