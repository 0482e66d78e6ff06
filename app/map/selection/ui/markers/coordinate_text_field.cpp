/*
 * Provides a line edit that holds only characters a coordinate can contain. The initial text is
 * filtered by coordinateFieldText before the validator exists, and later edits go through the
 * validator, which rewrites the input instead of refusing it; isCoordinateCharacter decides for
 * both.
 */
#include "map/selection/ui/markers/coordinate_text_field.h"

#include <QShowEvent>
#include <QTimer>
#include <QValidator>

namespace orvane::map {
namespace {

// Drops what a coordinate does not hold, keeping the cursor after the
// characters that stay, so that a paste of "35.6 (Tokyo)" leaves "35.6 ".
class CoordinateCharacterFilter : public QValidator {
 public:
  using QValidator::QValidator;

  // The new cursor position is the number of kept characters that stood before the old one. With
  // "35.6 (Tokyo)" and the cursor at 12, five characters stay and the cursor moves to 5. The
  // result is Acceptable even for an empty text, because QLineEdit emits returnPressed only for
  // acceptable input.
  State validate(QString& input, int& position) const override {
    QString kept;
    int keptBeforeCursor = 0;
    for (int i = 0; i < input.size(); ++i) {
      if (!isCoordinateCharacter(input[i])) continue;
      kept.append(input[i]);
      if (i < position) ++keptBeforeCursor;
    }
    input = kept;
    position = keptBeforeCursor;
    return Acceptable;
  }
};

}  // namespace

bool isCoordinateCharacter(QChar c) {
  static const QString kAllowed = QStringLiteral("-+0123456789.,:; \u00B0'\"\u2032\u2033\u2019\u201DNSEWnsew");
  return kAllowed.contains(c);
}

QString coordinateFieldText(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    if (isCoordinateCharacter(c)) kept.append(c);
  }
  return kept;
}

CoordinateTextField::CoordinateTextField(const QString& text, const QString& label, bool autofocus,
                                         KeyboardAction action, std::function<void()> onChanged,
                                         std::function<void()> onSubmitted, QWidget* parent)
    : QLineEdit(coordinateFieldText(text), parent), autofocus_(autofocus), action_(action) {
  setValidator(new CoordinateCharacterFilter(this));
  setPlaceholderText(label);
  setAccessibleName(label);
  setClearButtonEnabled(true);
  setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
  // Connected after the base constructor has set the text, so the initial text does not run the
  // callback.
  connect(this, &QLineEdit::textChanged, this, [onChanged = std::move(onChanged)] {
    if (onChanged) onChanged();
  });
  connect(this, &QLineEdit::returnPressed, this, [onSubmitted = std::move(onSubmitted)] {
    if (onSubmitted) onSubmitted();
  });
}

void CoordinateTextField::showEvent(QShowEvent* event) {
  QLineEdit::showEvent(event);
  // Spontaneous show events come from the window system, such as a restored window, and must not
  // pull the focus back. The zero timer waits until the current event is done, and is dropped if
  // the field is destroyed first.
  if (autofocus_ && !event->spontaneous()) {
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
  }
}

}  // namespace orvane::map
