#pragma once

#include <QString>
#include <QWidget>

#include "camera/remote/core/supported_camera_groups.h"

namespace orvane::camera {

// A link note cut at its first "—": the part before as the title, the part
// after as the detail, both trimmed; a note without one is all title.
struct LinkNoteParts {
  QString title;
  QString detail;
  bool operator==(const LinkNoteParts&) const = default;
};
LinkNoteParts splitLinkNote(const QString& note);

// One maker of the connection help: its name in bold in the accent colour,
// then each model line under it, 4 px apart.
class CameraBrandBlock : public QWidget {
 public:
  explicit CameraBrandBlock(const CameraBrandGroup& group, QWidget* parent = nullptr);
  const CameraBrandGroup& group() const { return group_; }

 private:
  CameraBrandGroup group_;
};

// One link type of the connection help: the link's icon (18 px, accent) and
// the note's title in bold in the accent colour over its dimmed detail.
class LinkNoteRow : public QWidget {
 public:
  LinkNoteRow(const char* icon, const QString& note, QWidget* parent = nullptr);
  const QString& icon() const { return icon_; }
  const LinkNoteParts& parts() const { return parts_; }

 private:
  QString icon_;
  LinkNoteParts parts_;
};

// A bold header line: a Material icon in the accent colour and, 8 px to its
// right, the title.
QWidget* buildHelpHeader(const char* icon, int iconSize, const QString& title, QWidget* parent);

// A label whose lines stand `lineHeight` times the font size apart.
QWidget* buildSpacedText(const QString& text, double lineHeight, const QColor& colour, bool bold, QWidget* parent);

}  // namespace orvane::camera
