#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string_view>

#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/core/provider_usage.h"

class QLabel;

namespace orvane::platform::ui {
struct ThemeColors;
}

namespace orvane::map {

// How far a count has used up a free cap: the bar's fraction (0..1; 1 for a
// cap below 1), whether it is past the cap, and the level colour (bad past
// the cap, caution from 80 %, good below).
struct UsageMeterLevel {
  double fraction = 0;
  bool overCap = false;
  QColor color;
};
UsageMeterLevel usageMeterLevel(const platform::ui::ThemeColors& colors, std::int64_t used, std::int64_t cap);

// The message key that says what one counted call is for the Google
// services that count sessions or loads; none for the others.
std::optional<std::string_view> usageUnitNoteKey(std::string_view providerId);

// One period's count in a rounded box, scaled down to fit, never wrapped.
class UsagePeriodTile : public QWidget {
 public:
  UsagePeriodTile(const QString& caption, std::int64_t count, QWidget* parent = nullptr);
  QLabel* countLabel() const { return count_; }
  QLabel* captionLabel() const { return caption_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitCount();
  QLabel* count_;
  QLabel* caption_;
};

// Today, this (billing) month, the last 365 days and all time, side by side.
class UsagePeriodTiles : public QWidget {
 public:
  explicit UsagePeriodTiles(const ProviderUsageSummary& summary, QWidget* parent = nullptr);
};

// A dim caption above a group of figures.
class UsageGroupLabel : public QWidget {
 public:
  explicit UsageGroupLabel(const QString& text, QWidget* parent = nullptr);
};

// One of this device's figures under the tile of the same period.
class UsageNumberCell : public QWidget {
 public:
  explicit UsageNumberCell(std::int64_t count, QWidget* parent = nullptr);
  QLabel* label() const { return label_; }

 private:
  QLabel* label_;
};

// "This device" with its four figures in the columns of the tiles.
class ThisDeviceUsageRow : public QWidget {
 public:
  explicit ThisDeviceUsageRow(const ProviderUsageSummary& summary, QWidget* parent = nullptr);
};

// Which devices the figures cover; empty for a signed-in user with one device.
class UsageDevicesNote : public QWidget {
 public:
  UsageDevicesNote(int otherDevices, bool signedIn, QWidget* parent = nullptr);
  // The text shown, empty when there is none.
  QString text() const;

 private:
  QLabel* label_ = nullptr;
};

// "used / cap" in the meter's colour beside its caption.
class UsageCountText : public QWidget {
 public:
  UsageCountText(const QString& caption, std::int64_t used, std::int64_t cap, const QColor& color,
                 QWidget* parent = nullptr);
  QLabel* figures() const { return figures_; }

 private:
  QLabel* figures_;
};

// A 6-unit bar: the border colour over its length, the meter colour over the fraction.
class UsageMeterBar : public QWidget {
 public:
  UsageMeterBar(double fraction, const QColor& color, QWidget* parent = nullptr);
  double fraction() const { return fraction_; }
  const QColor& color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
  QColor color_;
};

// A free allowance: count text, bar, the device split when this device's
// share is given, and how far past the cap the count is.
class UsageMeter : public QWidget {
 public:
  UsageMeter(const QString& caption, std::int64_t used, std::int64_t cap, std::optional<std::int64_t> share,
             QWidget* parent = nullptr);
  const UsageMeterLevel& level() const { return level_; }
  UsageMeterBar* bar() const { return bar_; }
  // None when not shown.
  QLabel* splitLine() const { return split_; }
  QLabel* overCapLine() const { return overCap_; }

 private:
  UsageMeterLevel level_;
  UsageMeterBar* bar_;
  QLabel* split_ = nullptr;
  QLabel* overCap_ = nullptr;
};

// The monthly and daily free-tier meters of a provider, and what one call
// is for the services that count sessions; empty without free limits.
class FreeTierUsageBlock : public QWidget {
 public:
  FreeTierUsageBlock(const ProviderServiceDefinition& descriptor, const ProviderUsageSummary& allDevices,
                     const std::optional<ProviderUsageSummary>& thisDevice, QWidget* parent = nullptr);
};

// "Pricing" over a dim note, in a rounded box.
class PricingNoteCard : public QWidget {
 public:
  explicit PricingNoteCard(const QString& note, QWidget* parent = nullptr);
};

// "label: address" as one button that opens the address in the browser.
class LabeledLinkRow : public QWidget {
 public:
  LabeledLinkRow(const QString& label, const QString& address, QWidget* parent = nullptr);
  const QString& address() const { return address_; }
  void open() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString address_;
};

}  // namespace orvane::map
