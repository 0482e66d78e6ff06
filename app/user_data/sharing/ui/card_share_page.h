#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "user_data/sharing/share_card.h"
#include "user_data/sharing/ui/choose_cards_dialog.h"

namespace orvane::common::inline context {
class SkyBodyPositions;
class SunEventTimeline;
}  // namespace orvane::common::context

namespace orvane::user_data {

class SharePageColumns;

// What the share banner's app box links to; start-up and tests may change it.
struct CardShareBannerSettings {
  std::string makerWebsite = "https://orvane.app";
  std::string appIcon = ":/images/pro.png";
};
CardShareBannerSettings& cardShareBannerSettings();

// The banner over the shared cards for `width`: the app icon, the place and
// the long date; beside them (from 720 px) or under them the white box with
// the QR code of the maker's web site and "text_powered_by".
QWidget* buildCardShareBanner(const QWidget* messagesFrom, double width, const QString& placeName,
                              const QString& dateText, QWidget* parent = nullptr);

// "Share this page": the "Tap to share" card over the capture frame of the
// banner and the chosen cards (all with no list) in the page's order. The
// cards read a timeline of their own for the shared moment's day and place,
// not the app-wide one.
class CardSharePage : public QWidget {
 public:
  CardSharePage(CardChoiceResult result, const std::vector<ShareCard>& cards, common::SkyBodyPositions& positions,
                QString placeName, QWidget* parent = nullptr);
  ~CardSharePage() override;

  SharePageColumns* columns() const { return columns_; }
  const common::SunEventTimeline& timeline() const { return *timeline_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  CardChoiceResult result_;
  std::vector<ShareCard> cards_;
  common::SkyBodyPositions& positions_;
  QString placeName_;
  std::unique_ptr<common::SunEventTimeline> timeline_;
  SharePageColumns* columns_ = nullptr;
};

// The share flow of a card page: nothing without cards; one card is shared
// at once; else the user picks in a bottom sheet (dismissing it ends the
// flow). While `context` is still shown, the share page opens over it and
// the flow ends when it closes.
QCoro::Task<> shareCards(QPointer<QWidget> context, std::vector<ShareCard> cards,
                         common::SkyBodyPositions& positions, QString placeName);

}  // namespace orvane::user_data
