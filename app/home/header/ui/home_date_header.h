#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "common/context/sun_event_timeline.h"
#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "platform/core/listener_handle.h"

namespace orvane::home {

// The four texts of the home date header for the planning date.
struct DateHeaderTexts {
  std::string notes;       // the day notes joined; empty without notes
  std::string monthLine;   // the day card's top line
  std::string dayNumber;   // the day of the month, pattern "dd"
  std::string bottomLine;  // the day card's bottom line
  friend bool operator==(const DateHeaderTexts&, const DateHeaderTexts&) = default;
};

// The texts for the timeline's date and place in the view's locale.
DateHeaderTexts buildDateHeaderTexts(const common::FormatContext& format, const common::AppLocalizations& cards,
                                     const common::SunEventTimeline& timeline);

// One text of a home panel label with the style it is painted in. A new
// painter repaints only when its text or style differs from the previous one.
struct PanelLabelPainter {
  QString text;
  QFont font;
  QColor color;
  bool shouldRepaint(const PanelLabelPainter& previous) const {
    return text != previous.text || font != previous.font || color != previous.color;
  }
};

// The lines of `text` broken to `width` in `font`, at most `maxLines`; the
// last kept line ends with an ellipsis when text was cut.
std::vector<QString> wrappedLines(const QString& text, const QFont& font, double width, int maxLines);

// The date header of the home side panel: the day notes (at half the screen
// width, at most four lines), the month line (at most 190 wide), the day of
// the month at 5.55 times the base text size and the bottom line, over one
// another at the leading edge. It follows the sun-event timeline of its
// planning scope, which it has computed when it never was.
class HomeDateHeader : public QWidget {
 public:
  static constexpr double kDayNumberScale = 5.55;
  static constexpr double kLineScale = 1.3;
  static constexpr double kNotesLineHeight = 1.15;
  static constexpr int kNotesMaxLines = 4;
  static constexpr double kMonthLineMaxWidth = 190;

  explicit HomeDateHeader(QWidget* parent = nullptr);

  const DateHeaderTexts& texts() const { return texts_; }
  // How often new texts or styles asked for a repaint.
  int repaintRequests() const { return repaintRequests_; }
  // The notes as painted, line by line.
  const std::vector<QString>& noteLines() const { return noteLines_; }

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void attach();
  void rebuild();
  void layoutNotes();
  double notesWidth() const;

  common::SunEventTimeline* timeline_ = nullptr;
  platform::ListenerHandle timelineListener_;
  DateHeaderTexts texts_;
  std::vector<PanelLabelPainter> painters_;  // notes, month line, day number, bottom line
  std::vector<QString> noteLines_;
  int repaintRequests_ = 0;
};

}  // namespace orvane::home
