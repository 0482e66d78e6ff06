#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "base/date_time.h"
#include "common/widgets/controls/view_text.h"
#include "weather/forecast/core/model_run_meta.h"

class QLabel;

namespace orvane::weather {

// The two lines about a model's last run, in the language of the messages
// above `context`: how long ago it was updated (or "just" under a minute)
// with its UTC reference hour, and when the next run is due and in how long,
// or how long it is overdue.
QString modelFreshnessText(const QWidget* context, const ModelRunInfo& info, const base::DateTime& now);

// The freshness of a model's run as two lines in `style`: empty and of no
// size until its run times are read (from the cache at once when they are
// there), and for good when they cannot be read.
class ModelFreshnessLine : public QWidget {
 public:
  ModelFreshnessLine(ModelMetadataSource source, common::TextStyle style, QWidget* parent = nullptr);

  // The lines as shown; empty while none are.
  QString text() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showInfo(const std::optional<ModelRunInfo>& info);

  ModelMetadataSource source_;
  QLabel* label_ = nullptr;
  bool requested_ = false;
};

}  // namespace orvane::weather
