#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/sky/core/deep_sky_object.h"
#include "planning/deep_sky/core/deep_sky_image_record.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// A compact text button (no minimum size, shrink-wrapped) in a theme colour,
// with an optional leading Material icon.
class CreditTextButton : public QAbstractButton {
 public:
  struct Style {
    double sizeFactor = 1.0;
    std::function<QColor(const platform::ui::ThemeColors&)> color{};  // empty: the accent
    QMargins padding{8, 4, 8, 4};
    std::string icon{};  // Material icon name, none when empty
    int iconSize = 18;
  };
  CreditTextButton(QString text, Style style, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont font() const;
  Style style_;
};

// The credit chip under a list row: the credit's author at 0.85 x the base
// size, opening the source page in the browser; an empty box of size 0 when
// the object has no picture record, no credit, or a credit without the chip.
QWidget* makeImageCreditChip(const common::DeepSkyObject& object, QWidget* parent);

// The credit button of the object card: the circled-C icon and "Image
// Credits", or the author, " · " and the licence, in dim text; it opens the
// image credits page of the record.
class ImageCreditButton : public CreditTextButton {
 public:
  explicit ImageCreditButton(DeepSkyImageRecord record, QWidget* parent = nullptr);
  const DeepSkyImageRecord& record() const { return record_; }

 private:
  DeepSkyImageRecord record_;
};

// The general credits entry under the catalogue browser: the circled-C icon
// and "Image Credits" in dim text; it opens the image credits page of every
// credited picture.
class ImageCreditsEntry : public CreditTextButton {
 public:
  explicit ImageCreditsEntry(QWidget* parent = nullptr);
};

// The label of ImageCreditButton for a record.
QString imageCreditButtonLabel(const QObject* context, const DeepSkyImageRecord& record);

// A wrap of compact text buttons (4 units apart), one per (label, address),
// each opening its address in the browser.
class ImageCreditLinks : public QWidget {
 public:
  ImageCreditLinks(std::vector<std::pair<QString, std::string>> links, QWidget* parent = nullptr);
};

// One record on the credits page: its identifiers joined by " · " (bold),
// the work's title (dim), the author and any note (selectable), the source,
// licence and previous-credits links, and a divider.
class ImageCreditEntry : public QWidget {
 public:
  explicit ImageCreditEntry(const DeepSkyImageRecord& record, QWidget* parent = nullptr);
};

// The identifiers of a record as its credit entry heads them: the id, then
// the alias ids, joined by " · ".
QString imageCreditIdentifiers(const DeepSkyImageRecord& record);

// Opens `url` in the system browser; a refused or failed opening is logged.
void openCreditLink(const std::string& url);

}  // namespace orvane::planning
