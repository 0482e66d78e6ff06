/*
 * Presents the credits of deep-sky images, from a small author chip to a full entry with links.
 * CreditTextButton does the measuring and painting for every clickable text here. Its users differ
 * in what a click does: the chip and the links open an external address through openCreditLink(),
 * while the two credits buttons push an ImageCreditsPage on the navigator. Records without a
 * credit are allowed throughout, and each view has its own reduced form for them.
 */
#include "planning/deep_sky/ui/image_credit_views.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/deep_sky/deep_sky_image_table.h"
#include "planning/deep_sky/ui/image_credits_page.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/services/url_launcher.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

// A link that does not open leaves only a log line, with the address passed through redactedUrl()
// first; the caller is not told.
void openCreditLink(const std::string& url) {
  const auto opening = platform::services::openExternalUrl(url, "_blank");
  if (opening != platform::services::UrlOpening::opened) {
    platform::logLine("[deep_sky] image credit link not opened: " + platform::redactedUrl(url));
  }
}

CreditTextButton::CreditTextButton(QString text, Style style, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style)) {
  setText(std::move(text));
  setCursor(Qt::PointingHandCursor);
  // Maximum makes the size hint the upper limit, so a layout may shrink the button, which elides
  // its text, but does not stretch it.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The font comes from the theme, so a theme change can alter the text's width; a repaint alone
  // would leave the old size in the layout.
  Theme::repaintOnChange(this, [this] { updateGeometry(); });
}

// Hides the non-virtual QWidget::font(), so measuring and painting share the theme font. Code that
// calls font() through a QWidget pointer gets the widget's own font instead.
QFont CreditTextButton::font() const { return Theme::of(this).font(style_.sizeFactor); }

// A text 80.3 wide and 15.2 high with an icon of 18 needs 81 + 1 + 18 + 6 = 106 by max(16, 18) =
// 18, before the padding is added.
QSize CreditTextButton::sizeHint() const {
  const QFontMetricsF metrics(font());
  // Rounded up, so the painted text never elides at its own width.
  int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 1;
  int height = static_cast<int>(std::ceil(metrics.height()));
  if (!style_.icon.empty()) {
    width += style_.iconSize + 6;
    height = std::max(height, style_.iconSize);
  }
  return {width + style_.padding.left() + style_.padding.right(), height + style_.padding.top() + style_.padding.bottom()};
}

void CreditTextButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colours = Theme::of(this).colors();
  const QColor colour = style_.color ? style_.color(colours) : colours.accent;
  // The wash is a faint layer of the text's own colour, 16 % while pressed and 8 % under the
  // mouse; pressed wins when both hold.
  if (isDown() || underMouse()) {
    QColor wash = colour;
    wash.setAlphaF(isDown() ? 0.16 : 0.08);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
  }
  QRect content = rect().marginsRemoved(style_.padding);
  if (!style_.icon.empty()) {
    const QRectF iconBox(content.left(), content.center().y() - style_.iconSize / 2.0, style_.iconSize, style_.iconSize);
    platform::ui::paintMaterialIcon(painter, iconBox, style_.icon, colour, style_.iconSize);
    // The gap of 6 must equal the one in sizeHint(); a larger one here would elide the text at its
    // preferred width.
    content.setLeft(content.left() + style_.iconSize + 6);
  }
  painter.setFont(font());
  painter.setPen(colour);
  painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(font()).elidedText(text(), Qt::ElideRight, content.width()));
}

// Returns a widget in every case, so callers can add the result without a null check. When there
// is no record, no credit, or a credit that asks for no chip, it is a 0 by 0 placeholder with its
// own object name.
QWidget* makeImageCreditChip(const common::DeepSkyObject& object, QWidget* parent) {
  const DeepSkyImageRecord* record = imageRecordFor(object);
  if (record == nullptr || !record->credit || !record->credit->showChip) {
    auto* empty = new QWidget(parent);
    empty->setObjectName("imageCreditChipEmpty");
    empty->setFixedSize(0, 0);
    return empty;
  }
  auto* chip = new CreditTextButton(QString::fromStdString(record->credit->author),
                                    {.sizeFactor = 0.85, .padding = QMargins(4, 2, 4, 2)}, parent);
  chip->setObjectName("imageCreditChip");
  // The address is copied into the handler, so a click does not reach back into the image record.
  QObject::connect(chip, &QAbstractButton::clicked, chip, [url = record->credit->sourceUrl] { openCreditLink(url); });
  return chip;
}

// A credited record reads as author and licence joined by a dot; without a credit the label is the
// general credits text.
QString imageCreditButtonLabel(const QObject* context, const DeepSkyImageRecord& record) {
  if (!record.credit) return common::viewMessage(context, "deep_sky_image_credits");
  return QString::fromStdString(record.credit->author + " · " + record.credit->licence);
}

// The base is built before record_, so the label is read from the record before the record is
// moved away. The parent serves as the message context because this object does not exist yet at
// that point.
ImageCreditButton::ImageCreditButton(DeepSkyImageRecord record, QWidget* parent)
    : CreditTextButton(imageCreditButtonLabel(parent, record),
                       {.sizeFactor = 0.85,
                        .color = [](const ThemeColors& c) { return c.dimText; },
                        .icon = "copyright",
                        .iconSize = 18},
                       parent),
      record_(std::move(record)) {
  setObjectName("imageCreditButton");
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The navigator is looked up at each click, so the button may be built before it is placed
    // under one; with none above it the click does nothing.
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    if (navigator == nullptr) return;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
        new ImageCreditsPage(record_), platform::ui::RouteSettings{.name = kImageCreditsRoute})));
  });
}

// Looks like an uncredited ImageCreditButton, but opens the page without a record. Both use the
// same route name, so the name alone does not tell the two pages apart.
ImageCreditsEntry::ImageCreditsEntry(QWidget* parent)
    : CreditTextButton(common::viewMessage(parent, "deep_sky_image_credits"),
                       {.sizeFactor = 0.85,
                        .color = [](const ThemeColors& c) { return c.dimText; },
                        .icon = "copyright",
                        .iconSize = 18},
                       parent) {
  setObjectName("imageCreditsEntry");
  connect(this, &QAbstractButton::clicked, this, [this] {
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    if (navigator == nullptr) return;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(
        new ImageCreditsPage(), platform::ui::RouteSettings{.name = kImageCreditsRoute})));
  });
}

ImageCreditLinks::ImageCreditLinks(std::vector<std::pair<QString, std::string>> links, QWidget* parent)
    : QWidget(parent) {
  auto* wrap = new common::WrapLayout(this, 4, 4);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (auto& [label, url] : links) {
    auto* button = new CreditTextButton(label, {}, this);
    button->setObjectName("imageCreditLink");
    // Each handler copies its own address, since the vector of links is gone once the constructor
    // returns.
    connect(button, &QAbstractButton::clicked, button, [url] { openCreditLink(url); });
    wrap->addWidget(button);
  }
}

// The record's id comes first and the aliases follow in stored order: "M31" with the alias
// "NGC224" gives "M31 · NGC224", and without aliases the id stands alone.
QString imageCreditIdentifiers(const DeepSkyImageRecord& record) {
  std::string text = record.id;
  for (const std::string& alias : record.aliasIds) text += " · " + alias;
  return QString::fromStdString(text);
}

namespace {

// Mouse selection is switched on so that the author and note can be copied out.
QLabel* selectableText(const QString& text, QWidget* parent, const char* name) {
  QLabel* label = common::themedLabel(text, parent);
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// Theme colours and messages are taken from the parent, so it has to be in its place before the
// entry is made. The layout's own spacing is zero and gaps are added by hand, so a missing note
// leaves no empty space.
ImageCreditEntry::ImageCreditEntry(const DeepSkyImageRecord& record, QWidget* parent) : QWidget(parent) {
  setObjectName("imageCreditEntry");
  const ThemeColors& colours = Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  QLabel* ids = common::themedLabel(imageCreditIdentifiers(record), this, 1.0, 700);
  ids->setObjectName("imageCreditIds");
  column->addWidget(ids);
  // A record without a credit ends here, with its identifiers only: no links and no divider.
  if (!record.credit) return;
  const ImageCredit& credit = *record.credit;
  column->addSpacing(4);
  QLabel* title = common::themedLabel(QString::fromStdString(credit.title), this, 1.0, 400, colours.dimText);
  title->setObjectName("imageCreditTitle");
  column->addWidget(title);
  column->addWidget(selectableText(QString::fromStdString(credit.author), this, "imageCreditAuthor"));
  if (credit.note) {
    column->addSpacing(8);
    column->addWidget(selectableText(QString::fromStdString(*credit.note), this, "imageCreditNote"));
  }
  // The order here is the order on screen: source, licence, earlier credits. The licence link is
  // labelled with the licence's own name, not with a translated message.
  column->addWidget(new ImageCreditLinks({{common::viewMessage(parent, "text_source"), credit.sourceUrl},
                                          {QString::fromStdString(credit.licence), credit.licenceUrl},
                                          {common::viewMessage(parent, "deep_sky_image_previous_credits"),
                                           credit.previousCreditsUrl}},
                                         this));
  auto* divider = new QFrame(this);
  divider->setObjectName("imageCreditDivider");
  divider->setFixedHeight(1);
  // A plain QFrame draws no line of its own; the divider is its filled background, so it needs
  // both the auto-fill and the Window colour set below.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, colours.border);
  divider->setPalette(palette);
  column->addWidget(divider);
}

}  // namespace orvane::planning
