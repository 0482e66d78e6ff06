/*
 * Lets the user rewrite one catalogue text in a modal sheet. The constructor builds a scrolling
 * column with the English text, the shipped text when a pending rewrite covers it, and a field
 * that starts with the text shown now. Every edit runs validate(), which leaves its outcome in
 * error_, and fitFieldHeight(). Saving validates again and writes the override to the store,
 * restoring removes it, and both then take the sheet's route off the navigator. The coroutine at
 * the end shows the sheet and waits for it.
 */
#include "translation/ui/translation_edit_sheet.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

#include "base/text_trim.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/message_override_store.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "translation/override_text_validation.h"
#include "translation/translation_shown_text.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

using platform::ui::Theme;

namespace {

constexpr int kMinLines = 2;
constexpr int kMaxLines = 8;
constexpr int kMaxErrorLines = 3;

// A caption over a selectable value.
QWidget* labelledBlock(const QString& caption, const QString& value, QColor valueColor, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(common::themedLabel(caption, block, 0.85, 600, Theme::of(parent).colors().dimText));
  QLabel* text = common::themedLabel(value, block, 1.0, 400, valueColor);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Every block gives its value label this same name, so a lookup by name has to start from the
  // block that is wanted.
  text->setObjectName(QStringLiteral("blockValue"));
  column->addWidget(text);
  return block;
}

}  // namespace

TranslationEditSheet::TranslationEditSheet(TranslationCatalogEntry entry, std::string locale,
                                           std::shared_ptr<const common::AppLocalizations> cardsMessages,
                                           QWidget* parent)
    : QWidget(parent), entry_(std::move(entry)), locale_(std::move(locale)), messages_(std::move(cardsMessages)) {
  setObjectName(QStringLiteral("translationEditSheet"));
  const l10n::cards::Messages texts(*messages_);
  const auto& colors = Theme::of(this).colors();
  // Read once, when the sheet is built: it decides both whether the shipped text gets a block and
  // whether there is a restore button. Only a pending rewrite counts, and later changes in the
  // store do not alter an open sheet.
  const bool rewritten =
      common::MessageOverrideStore::instance().pendingOverrideEntryFor(entry_.messageNamespace, locale_, entry_.key)
          .has_value();

  // No layout of its own: the sheet's height comes from heightForWidth, and
  // the scroll area fills it (resizeEvent).
  scroll_ = new QScrollArea(this);
  auto* scroll = scroll_;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget(scroll);
  content_ = content;
  scroll->viewport()->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 20, 20, 16);
  column->setSpacing(16);

  column->addWidget(labelledBlock(qText(texts.translationEditorEnglish()), qText(entry_.englishText), colors.text,
                                  content));
  // With a pending rewrite the field below holds the user's text, so the shipped translation would
  // be visible nowhere else. For "en" the block above already gives the English text. An empty
  // shipped text means there is no translation, which is said in the caution colour instead of
  // leaving a blank value.
  if (locale_ != "en" && rewritten) {
    const std::string shipped = shippedMessageText(entry_, locale_);
    column->addWidget(shipped.empty() ? labelledBlock(qText(texts.translationEditorInApp()),
                                                      qText(texts.translationEditorNotTranslated()),
                                                      colors.statusCaution, content)
                                      : labelledBlock(qText(texts.translationEditorInApp()), qText(shipped),
                                                      colors.text, content));
  }

  auto* fieldBlock = new QWidget(content);
  auto* fieldColumn = new QVBoxLayout(fieldBlock);
  fieldColumn->setContentsMargins(0, 0, 0, 0);
  fieldColumn->setSpacing(4);
  auto* fieldHeader = new QHBoxLayout();
  fieldHeader->addWidget(common::themedLabel(qText(texts.translationEditorYours()), fieldBlock, 0.85, 600, colors.accent),
                         1);
  // The lambda reaches field_ through `this` when clicked, so the button can be made before the
  // field is assigned further down.
  auto* clear = new common::CompactIconButton(
      "close",
      [this] {
        field_->clear();
        validate();
      },
      qText(messages_->message("action_clear")), fieldBlock);
  clear->setObjectName(QStringLiteral("clearField"));
  fieldHeader->addWidget(clear);
  fieldColumn->addLayout(fieldHeader);
  field_ = new QPlainTextEdit(fieldBlock);
  field_->setObjectName(QStringLiteral("yourVersion"));
  field_->setFont(Theme::of(this).font(1.0));
  // A text with nothing to show starts as an empty field. This runs before textChanged is
  // connected, so it triggers neither validation nor fitting.
  field_->setPlainText(qText(shownMessageText(entry_, locale_).value_or(std::string())));
  field_->setStyleSheet(QStringLiteral("QPlainTextEdit{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                       "padding:6px;}QPlainTextEdit:focus{border-color:%4;}")
                            .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                                 colors.border.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
  fieldColumn->addWidget(field_);
  errorLabel_ = common::themedLabel(QString(), fieldBlock, 0.85, 500, colors.statusBad);
  errorLabel_->setObjectName(QStringLiteral("validationMessage"));
  // Caps the message at three lines, rounded up to whole pixels: a line spacing of 15.2 gives
  // 45.6, so 46. The sheet cannot be pushed far down by a long message.
  errorLabel_->setMaximumHeight(
      static_cast<int>(std::ceil(QFontMetricsF(errorLabel_->font()).lineSpacing() * kMaxErrorLines)));
  errorLabel_->hide();
  fieldColumn->addWidget(errorLabel_);
  column->addWidget(fieldBlock);

  auto* buttons = new QHBoxLayout();
  if (rewritten) {
    restore_ = translationTextButton(qText(texts.translationEditorRestore()), content);
    restore_->setObjectName(QStringLiteral("restoreOriginal"));
    connect(restore_, &QPushButton::clicked, this, [this] { restoreOriginal(); });
    buttons->addWidget(restore_);
  }
  buttons->addStretch(1);
  save_ = translationFilledButton(qText(messages_->message("action_save")), colors.accent, colors.accentInk,
                                  content);
  save_->setObjectName(QStringLiteral("save"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  buttons->addWidget(save_);
  column->addLayout(buttons);
  scroll->setWidget(content);
  // The sheet's surface shows through (setWidget turns the fill on).
  content->setAutoFillBackground(false);

  connect(field_, &QPlainTextEdit::textChanged, this, [this] {
    validate();
    fitFieldHeight();
  });
  // The initial text was set before the connection above, so both steps are run once by hand to
  // bring the height and the message in line with it.
  fitFieldHeight();
  validate();
}

// The content's layout is asked directly, since the sheet has none. The width passes through
// unchanged because the scroll area fills the sheet and has no frame.
int TranslationEditSheet::heightForWidth(int width) const {
  return content_->layout()->totalHeightForWidth(width);
}

QSize TranslationEditSheet::sizeHint() const { return content_->sizeHint(); }

void TranslationEditSheet::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scroll_->setGeometry(rect());
}

void TranslationEditSheet::validate() {
  // Checks the text as typed, untrimmed, against the English one. An empty error_ means no
  // objection, and save() relies on that; the label is hidden then, so it takes no room in the
  // column.
  error_ = validateOverrideText(*messages_, entry_.englishText, field_->toPlainText().toStdString(), locale_);
  errorLabel_->setText(error_ ? qText(*error_) : QString());
  errorLabel_->setVisible(error_.has_value());
}

void TranslationEditSheet::fitFieldHeight() {
  // Two to eight lines: the field grows with its text, then scrolls.
  const double line = QFontMetricsF(field_->font()).lineSpacing();
  // A QPlainTextEdit's document reports its height in lines, not pixels, hence the multiplication
  // by the line spacing below. With a spacing of 16, a document margin of 4 and no contents
  // margins, five lines give 5 * 16 + 8 + 12 = 100 pixels; one line counts as two and gives 52,
  // and twelve count as eight and give 148.
  const double lines = std::clamp(static_cast<double>(field_->document()->size().height()), 1.0 * kMinLines,
                                  1.0 * kMaxLines);
  const QMargins margins = field_->contentsMargins();
  field_->setFixedHeight(static_cast<int>(std::ceil(lines * line + field_->document()->documentMargin() * 2 +
                                                    margins.top() + margins.bottom() + 12)));
}

void TranslationEditSheet::save() {
  validate();
  const std::string text = field_->toPlainText().toStdString();
  // Blank text, such as three spaces, is refused here even when validate() raised no error. The
  // sheet then stays open and the store is untouched. Trimming serves this test only: the text is
  // stored with its outer spaces.
  if (error_ || base::trimmedText(text).empty()) return;
  // The shipped text is passed with the new one, not the text the field started with, so rewriting
  // an earlier rewrite still hands over the original translation. This call takes the key before
  // the locale, while removeOverride takes the locale first.
  common::MessageOverrideStore::instance().setOverrideText(entry_.messageNamespace, entry_.key, locale_,
                                                           shippedMessageText(entry_, locale_), text);
  close();
}

// Acts on the store alone: whatever is in the field is dropped without being validated.
void TranslationEditSheet::restoreOriginal() {
  common::MessageOverrideStore::instance().removeOverride(entry_.messageNamespace, locale_, entry_.key);
  close();
}

// Hides QWidget::close() and ends the sheet by removing its route, with no result. Where the sheet
// stands in no active route, nothing happens.
void TranslationEditSheet::close() {
  platform::ui::Route* route = platform::ui::Route::of(this);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route);
}

QCoro::Task<> openTranslationEditSheet(const QWidget* context, TranslationCatalogEntry entry, std::string locale) {
  common::AppModalSheetOptions options;
  options.routeName = "root.translationEditSheet";
  options.scrollControlled = true;
  options.showDragHandle = true;
  auto shown = common::showAppModalSheet(
      [entry = std::move(entry), locale = std::move(locale), messages = common::appLocalizationsOf(context)] {
        return new TranslationEditSheet(entry, locale, messages);
      },
      context, std::move(options));
  co_await std::move(shown);
}

}  // namespace orvane::translation
