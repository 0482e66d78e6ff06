/*
 * Builds a measuring page's card on its first show and supplies the note, rule and text-field
 * helpers for such pages. showEvent lays out the column, lets the page fill it, keeps the listener
 * handles and queues the loading of stored values. A non-null column_ marks the page as built.
 */
#include "planning/measure/ui/measure_page_frame.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

MeasurePageFrame::MeasurePageFrame(const char* objectName, Card card, QWidget* parent)
    : QWidget(parent), card_(card) {
  setObjectName(objectName);
}

// The widget the column lays out, which is the parent to give to rows added to the card. Null
// until the column exists.
QWidget* MeasurePageFrame::cardColumnWidget() const { return column_ ? column_->parentWidget() : nullptr; }

void MeasurePageFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event again whenever a hidden page returns; a second pass would build another
  // card and register the listeners twice.
  if (column_) return;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  // The section card reads the policy when it takes the column.
  if (card_.fillWidth) content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  outer->addWidget(common::buildSectionCard({content},
                                            {.title = common::viewMessage(this, card_.titleKey),
                                             .infoText = common::viewMessage(this, card_.infoKey),
                                             .icon = std::string(card_.icon)},
                                            this));
  outer->addStretch(1);
  // column_ is already set here, so buildViews can use cardColumn(). Listeners start afterwards
  // and find the views in place.
  buildViews();
  listeners_ = startListening();
  // A zero timer fires once control is back in the event loop, after this show event has been
  // handled.
  QTimer::singleShot(0, this, [page = QPointer<MeasurePageFrame>(this)] {
    if (page) page->loadStored();
  });
}

QWidget* buildMeasureDivider(QWidget* parent) {
  auto* divider = new QFrame(parent);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName("toolDivider");
  return divider;
}

QLabel* buildMeasureNote(const QString& text, const char* name, QColor colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setFont(platform::ui::Theme::of(parent).font(0.85));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QLabel* buildMeasureCaution(const QString& text, QWidget* parent) {
  return buildMeasureNote(text, "measureCaution",
                          measureQualityColour(platform::ui::Theme::of(parent).colors(), MeasureQuality::fair), parent);
}

// `text` is captured by reference and must live as long as the connection, which ends when `input`
// or `owner` is destroyed. The field is not filled from `text` here; only changes flow, from field
// to string.
void keepMeasureText(QLineEdit* input, QObject* owner, std::string& text) {
  QObject::connect(input, &QLineEdit::textChanged, owner, [&text](const QString& t) { text = t.toStdString(); });
}

}  // namespace orvane::planning
