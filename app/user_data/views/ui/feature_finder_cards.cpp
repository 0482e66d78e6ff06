/*
 * Builds the pieces the feature finder page shows: a strip of section chips and, for each guide
 * entry, a card made of a symbol, two path lines, an optional note and an optional open button.
 * Texts and style sheets are fixed in the constructors, so a widget does not follow later changes
 * of its entry; the page replaces it instead. Two things are read late: the symbol box asks for
 * the theme at each paint, and the open button asks featureFinderIndexPort at each click. The
 * port's callbacks may be unset, so each is tested before it is called.
 */
#include "user_data/views/ui/feature_finder_cards.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/views/ports.h"
#include "common/widgets/sheets/sectioned_sheet_header.h"

namespace orvane::user_data {

namespace {

// Side of the square in pixels. The 7-pixel inset in paintEvent leaves 34 - 14 = 20 pixels for the
// icon.
constexpr int kSymbolBox = 34;

// Writes the colour as #AARRGGBB so that a translucent theme colour keeps its alpha in a style
// sheet: black at alpha 128 gives "#80000000".
QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

// A null result means that the section has no icon and paintEvent draws letters instead, so
// callers must test it before use.
const char* symbolIconName(FeatureSectionSymbol symbol) {
  switch (symbol) {
    case FeatureSectionSymbol::map: return "map";
    case FeatureSectionSymbol::vrText: return nullptr;
    case FeatureSectionSymbol::cropFrame: return "crop_free";
    case FeatureSectionSymbol::photoCamera: return "photo_camera";
    case FeatureSectionSymbol::sparkles: return "auto_awesome";
    case FeatureSectionSymbol::menu: return "menu";
    case FeatureSectionSymbol::calendarMonth: return "calendar_month";
    case FeatureSectionSymbol::newReleases: return "new_releases";
    case FeatureSectionSymbol::route: return "route";
  }
  // Reached only by a value outside the cases above, which then still gets an icon rather than the
  // null that stands for the letters.
  return "route";
}

// The tinted square that holds a section symbol.
class SectionSymbolBox : public QWidget {
 public:
  SectionSymbolBox(FeatureSectionSymbol symbol, QWidget* parent) : QWidget(parent), symbol_(symbol) {
    setObjectName(QStringLiteral("featureSectionSymbol"));
    setFixedSize(kSymbolBox, kSymbolBox);
  }
  FeatureSectionSymbol symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Looked up at each paint rather than stored, so the next repaint uses the theme that holds
    // then.
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const QColor accent = theme.colors().accent;
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(accent, 0.14));
    painter.drawRoundedRect(QRectF(rect()), 9, 9);
    const QRectF inner = QRectF(rect()).adjusted(7, 7, -7, -7);
    if (const char* icon = symbolIconName(symbol_)) {
      platform::ui::paintMaterialIcon(painter, inner, icon, accent, inner.height());
      return;
    }
    // The pen was switched off for the borderless square, so it has to be set again or the letters
    // would not be drawn.
    painter.setPen(accent);
    painter.setFont(theme.font(0.85, 900));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("VR"));
  }

 private:
  FeatureSectionSymbol symbol_;
};

}  // namespace

FeatureFinderCategoryChips::FeatureFinderCategoryChips(const std::vector<std::string>& sections,
                                                       const std::optional<std::string>& selected,
                                                       const QString& allLabel,
                                                       std::function<void(std::optional<std::string>)> onSelect,
                                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("featureFinderCategoryChips"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the strip fill a viewport wider than the chips; when the chips need more room, the strip
  // keeps its minimum width and scrolls.
  scroll->setWidgetResizable(true);
  auto* strip = new QWidget(scroll);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // The lambda refers to locals and is used only in this constructor, while each chip's callback
  // holds its own copies of onSelect and section and so outlives it. Comparing the optionals also
  // settles the All chip: with nothing selected, none equals none and that chip is the marked one.
  const auto add = [&](const QString& label, std::optional<std::string> section) {
    auto* chip = new CategoryChip(label, section == selected, [onSelect, section] { if (onSelect) onSelect(section); },
                                  strip);
    chips_.push_back(chip);
    row->addWidget(chip);
  };
  add(allLabel, std::nullopt);
  for (const std::string& section : sections) add(QString::fromStdString(section), section);
  // Takes up the spare width, so that a few chips stay together at the start instead of spreading
  // over the strip.
  row->addStretch(1);
  scroll->setWidget(strip);
  // Measured after the chips were added, since the strip's size hint comes from them.
  scroll->setFixedHeight(strip->sizeHint().height() + 20);  // room for the sideways scroll bar
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
}

FeatureFinderPathLine::FeatureFinderPathLine(const QString& label, const QString& value, bool emphasised,
                                             QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("featureFinderPathLine"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* caption = new QLabel(label, this);
  caption->setFixedWidth(kLabelWidth);
  caption->setWordWrap(true);
  caption->setFont(theme.font(0.8));
  caption->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colors.dimText)));
  value_ = new QLabel(value, this);
  value_->setWordWrap(true);
  value_->setFont(theme.font(1.0, emphasised ? 700 : 400));
  value_->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(emphasised ? colors.accent : colors.text)));
  value_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Both labels are aligned to the top, so the caption stays beside the first line of a value that
  // wraps. The value has the only stretch and takes the width left by the caption.
  row->addWidget(caption, 0, Qt::AlignTop);
  row->addWidget(value_, 1, Qt::AlignTop);
}

CenteredMessageText::CenteredMessageText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setObjectName(QStringLiteral("centeredMessageText"));
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
  // Expanding both ways makes the label claim the whole body; the text is centred within the
  // label, so a smaller label would not centre it on the page.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setStyleSheet(
      QStringLiteral("color:%1;").arg(colourCss(platform::ui::Theme::of(parent).colors().dimText)));
}

FeatureOpenButton::FeatureOpenButton(std::string featureId, QWidget* parent)
    : QPushButton(common::viewMessage(parent, "action_open"), parent) {
  setObjectName(QStringLiteral("featureOpenButton"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  setIcon(platform::ui::materialQIcon("near_me", colors.accent, 16));
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton#featureOpenButton{border:1px solid %1;border-radius:14px;"
                               "padding:4px 12px;color:%2;background:transparent;}")
                    .arg(colourCss(colors.accentBorder), colourCss(colors.accent)));
  // The id is moved into the handler, which owns it for the button's life. The port is read on the
  // click, so a callback set after the button was made still works; with none set, the click does
  // nothing.
  connect(this, &QPushButton::clicked, this, [this, featureId = std::move(featureId)] {
    if (const auto& open = featureFinderIndexPort.get().open) open(this, featureId);
  });
}

QWidget* featureFinderSectionIcon(const QWidget* /*context*/, const std::string& sectionTitle, QWidget* parent) {
  return new SectionSymbolBox(featureSectionSymbol(sectionTitle), parent);
}

// Without a feature id or a pathText callback the entry's own newPath is the answer. Otherwise the
// callback decides, and newPath is handed to it as well.
std::string openHerePathText(const QWidget* context, const FeatureFinderEntry& entry) {
  const auto& pathText = featureFinderIndexPort.get().pathText;
  if (!entry.featureId || !pathText) return entry.newPath;
  return pathText(context, *entry.featureId, entry.newPath);
}

FeatureFinderEntryCard::FeatureFinderEntryCard(const FeatureFinderEntry& entry, const QString& oldLabel,
                                               const QString& newLabel, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("featureFinderEntryCard"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  // The selector names this object, so the border and background stay on the card and do not reach
  // the labels inside it, which are frames too.
  setStyleSheet(QStringLiteral("QFrame#featureFinderEntryCard{border:1px solid %1;border-radius:14px;background:%2;}")
                    .arg(colourCss(colors.border), colourCss(colors.surface)));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 12, 14, 12);
  column->setSpacing(8);

  auto* header = new QHBoxLayout();
  header->setSpacing(10);
  header->addWidget(featureFinderSectionIcon(this, entry.section, this), 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(1);
  auto* title = new QLabel(QString::fromStdString(entry.title), this);
  title->setObjectName(QStringLiteral("featureFinderEntryTitle"));
  title->setWordWrap(true);
  title->setFont(theme.font(1.05, 700));
  title->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(colourCss(colors.text)));
  auto* section = new QLabel(QString::fromStdString(entry.section), this);
  section->setFont(theme.font(0.8));
  section->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(colourCss(colors.dimText)));
  titles->addWidget(title);
  titles->addWidget(section);
  header->addLayout(titles, 1);
  column->addLayout(header);

  column->addWidget(new FeatureFinderPathLine(oldLabel, QString::fromStdString(entry.oldPath), false, this));
  newLine_ = new FeatureFinderPathLine(newLabel, QString::fromStdString(openHerePathText(this, entry)), true, this);
  column->addWidget(newLine_);
  // With an empty note no label is made and note_ stays null, so users of noteLabel() must test
  // for that.
  if (!entry.note.empty()) {
    note_ = new QLabel(QString::fromStdString(entry.note), this);
    note_->setObjectName(QStringLiteral("featureFinderEntryNote"));
    note_->setWordWrap(true);
    note_->setFont(theme.font(0.9));
    note_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(colourCss(colors.dimText)));
    column->addWidget(note_);
  }
  const auto& canOpen = featureFinderIndexPort.get().canOpen;
  // The order of the tests matters: the id must exist before it is dereferenced, and calling an
  // unset std::function would throw. If one of them fails, open_ stays null and the card ends
  // without a button.
  if (entry.featureId && canOpen && canOpen(*entry.featureId)) {
    open_ = new FeatureOpenButton(*entry.featureId, this);
    column->addWidget(open_, 0, Qt::AlignRight);
  }
}

}  // namespace orvane::user_data
