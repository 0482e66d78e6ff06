/*
 * Builds the labelled blocks that make up the connection help: a header, a block for each maker
 * and a row for each kind of link. The two block classes keep the data they were made from for
 * their getters and put their text through buildSpacedText. Colours are read from the parent's
 * theme during construction, so a later theme change does not reach blocks that already exist.
 */
#include "camera/remote/ui/camera_help_blocks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

// The pixmap is drawn for the parent's pixel ratio, so it stays sharp on dense screens; the parent
// must therefore not be null.
QLabel* iconLabel(const char* icon, int size, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("helpIcon"));
  label->setPixmap(platform::ui::materialIconPixmap(icon, colour, size, parent->devicePixelRatioF()));
  label->setFixedSize(size, size);
  return label;
}

}  // namespace

// For "USB — plug it in" the dash is at index 4: left(4) gives "USB " and mid(5) gives " plug it
// in", trimmed to "USB" and "plug it in". Any later dash stays in the detail. A note without a
// dash comes back untrimmed.
LinkNoteParts splitLinkNote(const QString& note) {
  const qsizetype dash = note.indexOf(QChar(0x2014));
  if (dash < 0) return {note, {}};
  return {note.left(dash).trimmed(), note.mid(dash + 1).trimmed()};
}

// The factor becomes a whole percentage, so 1.35 is written as 135%. Escaping comes before the
// newlines turn into <br/>, or the tags would be escaped as well. The text is inserted by the last
// arg(), so a "%1" inside it is not taken for a placeholder.
QWidget* buildSpacedText(const QString& text, double lineHeight, const QColor& colour, bool bold, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::RichText);
  // Rich text is the one way a QLabel spaces its lines; the text itself is escaped.
  label->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                     .arg(static_cast<int>(lineHeight * 100))
                     .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"))));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  QFont font = label->font();
  font.setBold(bold);
  label->setFont(font);
  // Gives assistive tools the plain text instead of the markup set above.
  label->setAccessibleName(text);
  return label;
}

QWidget* buildHelpHeader(const char* icon, int iconSize, const QString& title, QWidget* parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("helpHeader"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(iconLabel(icon, iconSize, colors.accent, header), 0, Qt::AlignVCenter);
  auto* text = new QLabel(title, header);
  text->setObjectName(QStringLiteral("helpHeaderTitle"));
  QFont font = text->font();
  font.setBold(true);
  text->setFont(font);
  text->setWordWrap(true);
  // The title takes the remaining width, which it needs in order to wrap beside the icon.
  row->addWidget(text, 1);
  return header;
}

CameraBrandBlock::CameraBrandBlock(const CameraBrandGroup& group, QWidget* parent) : QWidget(parent), group_(group) {
  setObjectName(QStringLiteral("cameraBrandBlock"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 12);
  column->setSpacing(4);
  column->addWidget(buildSpacedText(QString::fromStdString(group.brand), 1.35, colors.accent, true, this));
  for (const std::string& line : group.modelLines) {
    column->addWidget(buildSpacedText(QString::fromStdString(line), 1.0, colors.text, false, this));
  }
}

LinkNoteRow::LinkNoteRow(const char* icon, const QString& note, QWidget* parent)
    : QWidget(parent), icon_(QString::fromLatin1(icon)), parts_(splitLinkNote(note)) {
  setObjectName(QStringLiteral("linkNoteRow"));
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 12);
  row->setSpacing(10);
  row->addWidget(iconLabel(icon, 18, colors.accent, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(2);
  texts->addWidget(buildSpacedText(parts_.title, 1.0, colors.accent, true, this));
  // A note without a dash gets no second label, as an empty one would still add its spacing and a
  // blank line.
  if (!parts_.detail.isEmpty()) texts->addWidget(buildSpacedText(parts_.detail, 1.35, colors.dimText, false, this));
  row->addLayout(texts, 1);
}

}  // namespace orvane::camera
