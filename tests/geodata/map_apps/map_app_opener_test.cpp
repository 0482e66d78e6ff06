#include "geodata/map_apps/map_app_opener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <QUrlQuery>

#include "common/geo/map_app_links.h"
#include "common/geo/map_datum.h"

// Receives the URLs the application asks the desktop to open.
class MapUrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.push_back(url); }
};

namespace orvane::geodata {
namespace {

class MapAppOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open"); }
  void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
  MapUrlCatcher catcher;
};

TEST_F(MapAppOpenerTest, APlaceOpensInTheWebMapSearch) {
  const common::GeoPoint shanghai{31.2304, 121.4737};
  ASSERT_TRUE(openPlaceInMapApp(shanghai));
  ASSERT_TRUE(openPlaceInMapApp({48.8566, 2.3522}));
  ASSERT_EQ(catcher.urls.size(), 2);

  const QUrl& china = catcher.urls[0];
  EXPECT_EQ(china.host(), QStringLiteral("www.google.com"));
  EXPECT_EQ(china.path(), QStringLiteral("/maps/search/"));
  const QUrlQuery query(china);
  EXPECT_EQ(query.queryItemValue(QStringLiteral("api")), QStringLiteral("1"));
  EXPECT_EQ(query.queryItemValue(QStringLiteral("query")).toStdString(),
            common::formatLatLngComma(common::wgs84ToGcj02(shanghai)));
  EXPECT_EQ(QUrlQuery(catcher.urls[1]).queryItemValue(QStringLiteral("query")), QStringLiteral("48.8566,2.3522"));
}

}  // namespace
}  // namespace orvane::geodata

#include "map_app_opener_test.moc"
