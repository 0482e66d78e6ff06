#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include <qcoro/qcorotask.h>

#include "platform/ui/brightness.h"

namespace orvane::user_data {

// The colours of placeholders and of "OR" / "|" in code lines, from the
// accent's hue turned by 75 and 210 degrees, saturation at least 0.58 and
// 0.62, lightness 0.72 on a dark palette (else 0.36 and 0.38).
QColor syntaxPlaceholderColour(const QColor& accent, platform::ui::Brightness brightness);
QColor syntaxAlternativeColour(const QColor& accent, platform::ui::Brightness brightness);

// The reference text shown line by line: the title, section and entry
// headings, highlighted command lines (always left to right), bullets and
// notes; an empty line is a small gap.
class ModelSyntaxText : public QWidget {
 public:
  explicit ModelSyntaxText(const QString& text, QWidget* parent = nullptr);
};

// The grammar reference's actions: copy it to the clipboard (with a brief
// message while `shown` lives) and open its page.
void copyObjExReference(QWidget* context, std::weak_ptr<int> shown);
QCoro::Task<> openObjExReference(QWidget* context);

// The page of the model language's grammar in the current language, with a
// close button and "Copy for AI".
class ModelSyntaxPage : public QWidget {
 public:
  explicit ModelSyntaxPage(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();

  bool built_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
