/*
 * Draws the photo metadata card and rebuilds its contents from the tool state. The first show
 * event builds the frame and the body layout; from then on each change reported by the state
 * clears that layout and fills it again. A tap on a pick button starts the read, which changes the
 * state and so comes back here as a rebuild. Since the rows are thrown away each time, anything
 * that must last belongs in the state and not in a child widget.
 */
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/messages/snack_messages.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// One pick button: a rounded, bordered tile with its icon (or, while its pick
// runs, a progress ring) and its bold label; the whole tile takes the tap.
class PhotoPickButton : public QWidget {
 public:
  PhotoPickButton(std::string icon, QString label, bool enabled, bool busy, std::function<void()> onTap,
                  QWidget* parent)
      : QWidget(parent), icon_(std::move(icon)), label_(std::move(label)), busy_(busy), onTap_(std::move(onTap)) {
    // A disabled button also keeps the normal cursor and is painted faded.
    setEnabled(enabled);
    if (enabled) setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label_);
  }
  QSize sizeHint() const override {
    // 12 padding, the 22 icon, 8, the label, 12 padding; the label's line or the icon, whichever is taller.
    const QFontMetrics metrics(labelFont());
    // A label 100 wide and 18 high gives 154 by 46; a label 26 high outgrows the icon and gives a
    // height of 50.
    return {12 + 22 + 8 + metrics.horizontalAdvance(label_) + 12, 12 + std::max(22, metrics.height()) + 12};
  }
  // Lets the tile shrink until 24 pixels are left for the label, 78 in all; paintEvent then elides
  // the text.
  QSize minimumSizeHint() const override { return {12 + 22 + 8 + 24 + 12, sizeHint().height()}; }
  bool busy() const { return busy_; }
  QString label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half-pixel inset keeps the one-pixel border, which is centred on its path, inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.colors().border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 12, 12);
    const QRectF inner = box.adjusted(12, 12, -12, -12);
    // 11 is half the icon's 22, which centres it vertically in the tile.
    const QRectF iconBox(inner.left(), inner.center().y() - 11, 22, 22);
    QColor ink = theme.colors().text;
    if (!isEnabled()) ink.setAlphaF(0.45);
    if (busy_) {
      // The ring is 18 across, so half of that is taken off the centre to find its corner.
      const QRectF ring(iconBox.center() - QPointF(9, 9), QSizeF(18, 18));
      painter.setPen(QPen(theme.colors().accent, 2, Qt::SolidLine, Qt::RoundCap));
      // Qt counts arcs in sixteenths of a degree, counter-clockwise from 3 o'clock: this starts at
      // 12 and runs 270 degrees clockwise to 9.
      painter.drawArc(ring, 90 * 16, -270 * 16);
    } else {
      QColor accent = theme.colors().accent;
      if (!isEnabled()) accent.setAlphaF(0.45);
      painter.setPen(accent);
      painter.setFont(platform::ui::materialIconFont(22));
      painter.drawText(iconBox, Qt::AlignCenter, platform::ui::materialIcon(icon_));
    }
    const QFont font = labelFont();
    // The font and pen are set again because the icon was drawn with its own.
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF textBox(iconBox.right() + 8, inner.top(), inner.right() - iconBox.right() - 8, inner.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(label_, Qt::ElideRight, qRound(textBox.width())));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Letting go outside the tile cancels the tap. The tap reaches the card's rebuild before it
    // returns, so it stays the last step here.
    if (isEnabled() && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  // Shared by the size hint and the painting, so the measured label matches the drawn one.
  QFont labelFont() const {
    QFont font = this->font();
    font.setPixelSize(qRound(platform::ui::Theme::of(this).textSize(1.15)));
    font.setWeight(QFont::Bold);
    return font;
  }

  std::string icon_;
  QString label_;
  bool busy_;
  std::function<void()> onTap_;
};

// Five decimals are about a metre of latitude: 59.913869 and 10.752268 give "59.91387, 10.75227".
QString coordinates(double latitude, double longitude) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f, %.5f", latitude, longitude);
  return QString::fromLatin1(text);
}

QLabel* smallText(const QString& text, const QColor& colour, bool selectable, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  QFont font = label->font();
  font.setPixelSize(qRound(theme.textSize(0.72)));
  label->setFont(font);
  QPalette palette = label->palette();
  // Only the text colour changes; the rest of the label's palette is kept.
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setWordWrap(true);
  // At most two lines.
  label->setMaximumHeight(QFontMetrics(font).lineSpacing() * 2 + 2);
  if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

QString exifSectionTitle(const QObject* context, common::ExifSection section) {
  switch (section) {
    case common::ExifSection::camera: return common::viewMessage(context, "text_camera");
    case common::ExifSection::lens: return common::viewMessage(context, "text_lens");
    case common::ExifSection::exposure: return common::viewMessage(context, "text_exposure");
    case common::ExifSection::dateTime: return common::viewMessage(context, "exif_section_datetime");
    case common::ExifSection::location: return common::viewMessage(context, "text_location");
    case common::ExifSection::image: return common::viewMessage(context, "exif_section_image");
    case common::ExifSection::other: return common::viewMessage(context, "exif_section_other");
  }
  // Reached only by a value outside the cases above, which gets an empty title.
  return {};
}

// The state is a child of the card, so Qt deletes it with the card, and the callbacks below that
// capture the card do not outlive it.
PhotoMetadataCard::PhotoMetadataCard(PhotoMetadataSources sources, QWidget* parent)
    : QWidget(parent), state_(new PhotoMetadataToolState(std::move(sources), this)) {
  setObjectName(QStringLiteral("photoMetadataCard"));
  state_->onChanged = [this] {
    // Before the first show there is no layout to fill. A result set that early is kept in the
    // state and appears when build() ends with its own rebuild.
    if (body_ != nullptr) rebuild();
  };
  state_->onNotice = [this](const std::string& key) { common::showSnackMessage(this, common::viewMessage(this, key)); };
}

// A non-null body_ also marks the card as built, so hiding and showing it again keeps the same
// frame.
bool PhotoMetadataCard::event(QEvent* event) {
  // The texts come from the localisation above the card, which it has once
  // it is placed in its page.
  if (event->type() == QEvent::Show && body_ == nullptr) build();
  return QWidget::event(event);
}

void PhotoMetadataCard::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget;
  content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Only this inner layout is cleared on a rebuild; the section card and its title around it stay.
  body_ = new QVBoxLayout(content);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  outer->addWidget(common::buildSectionCard({content},
                                            {.title = common::viewMessage(this, "title_exif_tool"),
                                             .infoText = common::viewMessage(this, "info_exif_tool_body"),
                                             .icon = std::string("photo_library")},
                                            this));
  // Takes up the spare height, so the card stays at the top of its page.
  outer->addStretch(1);
  rebuild();
}

void PhotoMetadataCard::rebuild() {
  // Everything below is made anew, so no pointer to a row or button may be kept across calls.
  clearLayout(body_);
  body_->addWidget(buildPickButtons());
  body_->addSpacing(10);
  // Looks only at the result, so an earlier record stays visible while another photo is being
  // read.
  if (!state_->result()) {
    body_->addWidget(caption(common::viewMessage(this, "exif_empty_hint"), this, 0.85));
    return;
  }
  body_->addWidget(buildLocationRow());
  addTagList();
}

QWidget* PhotoMetadataCard::buildPickButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  const std::optional<PhotoPickSource> busy = state_->busySource();
  // Both buttons are disabled while either pick runs, but only the one that started it shows the
  // ring. With `busy` set to file, the photo button is merely faded.
  const auto add = [&](bool fromFile, const char* icon, const char* key, const char* name) {
    // An empty `busy` equals neither source, so an idle card shows no ring.
    auto* button = new PhotoPickButton(
        icon, common::viewMessage(this, key), !busy.has_value(),
        busy == (fromFile ? PhotoPickSource::file : PhotoPickSource::photo),
        [this, fromFile] { pickAndReadPhoto(*state_, fromFile, this); }, row);
    button->setObjectName(QString::fromLatin1(name));
    layout->addWidget(button);
  };
  add(false, "add_photo_alternate", "exif_choose_photo", "exifChoosePhoto");
  // This is the desktop: any file can be opened, raw files included.
  add(true, "folder_open", "exif_choose_file", "exifChooseFile");
  return row;
}

// Needs a result: the optional is dereferenced unchecked, and rebuild() returns before this call
// when there is none.
QWidget* PhotoMetadataCard::buildLocationRow() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const common::PhotoMetadata& result = *state_->result();
  // One coordinate alone counts as no position, the same rule that showPhotoOnMap applies.
  const bool located = result.latitude && result.longitude;
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("exifLocationRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(6);
  auto* icon = new QLabel(platform::ui::materialIcon(located ? "place" : "location_off"), row);
  icon->setFont(platform::ui::materialIconFont(18));
  QPalette palette = icon->palette();
  palette.setColor(QPalette::WindowText, located ? theme.colors().accent : theme.colors().dimText);
  icon->setPalette(palette);
  layout->addWidget(icon);
  QLabel* text = located ? smallText(coordinates(*result.latitude, *result.longitude), theme.colors().text, true, row)
                         : smallText(common::viewMessage(this, "exif_no_location"), theme.colors().dimText, true, row);
  text->setObjectName(QStringLiteral("exifLocationText"));
  // The stretch gives the text the free width and pushes the map button to the right edge.
  layout->addWidget(text, 1);
  if (located) {
    // Added only with a position, so the button is never there without a place to show. The tap
    // reads the state's result at that moment and not a copy taken here.
    auto* map = new common::CompactIconButton(
        "map", [this] { showPhotoOnMap(*state_, this); }, common::viewMessage(this, "action_show_on_map"), row);
    map->setObjectName(QStringLiteral("exifShowOnMap"));
    layout->addWidget(map);
  }
  return row;
}

// Like the location row, needs a result. Sections and entries appear in the order in which the
// record holds them.
void PhotoMetadataCard::addTagList() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  for (const auto& [section, entries] : state_->result()->sections) {
    body_->addSpacing(14);
    auto* header = new QLabel(exifSectionTitle(this, section), this);
    header->setObjectName(QStringLiteral("exifSectionHeader"));
    QFont font = header->font();
    font.setPixelSize(qRound(theme.textSize(0.85)));
    font.setWeight(QFont::Bold);
    header->setFont(font);
    body_->addWidget(header);
    body_->addSpacing(4);
    for (const common::ExifEntry& entry : entries) {
      auto* row = new QWidget(this);
      auto* grid = new QHBoxLayout(row);
      grid->setContentsMargins(0, 3, 0, 3);
      grid->setSpacing(12);
      // The stretches 2 and 3 share the width: of 500 free pixels the label gets about 200 and the
      // value 300. Only the value can be selected for copying.
      grid->addWidget(smallText(QString::fromStdString(entry.label), theme.colors().dimText, false, row), 2);
      grid->addWidget(smallText(QString::fromStdString(entry.value), theme.colors().text, true, row), 3);
      body_->addWidget(row);
    }
  }
}

QWidget* buildPhotoMetadataCard() { return new PhotoMetadataCard; }

}  // namespace orvane::planning
