#include "geodata/map_apps/core/external_map_apps.h"

#include <gtest/gtest.h>

#include <string>

#include "common/geo/map_datum.h"

namespace orvane::geodata {
namespace {

using common::GeoPoint;
using common::MapAppRegion;

const ExternalMapApp& app(std::string_view label) {
  for (const auto& entry : externalMapApps()) {
    if (entry.label == label) return entry;
  }
  throw std::out_of_range(std::string(label));
}

TEST(ExternalMapAppsTest, CatalogueOrderAndChannelEntries) {
  std::vector<std::string_view> labels;
  for (const auto& entry : externalMapApps()) labels.push_back(entry.label);
  EXPECT_EQ(labels, (std::vector<std::string_view>{
                        "Apple Maps", "花瓣地图 Petal Maps", "Google Maps", "Waze", "Uber", "HERE WeGo", "Sygic",
                        "Mapy.com", "高德地图 Amap", "百度地图 Baidu", "腾讯地图 Tencent", "滴滴出行 DiDi",
                        "Yandex Maps", "KakaoMap", "Naver Map", "Yahoo! MAP", "Tesla", "Other…"}));
  std::vector<std::string_view> schemes;
  for (const auto& entry : externalMapApps()) {
    if (entry.harmonyLink) {
      schemes.push_back(*entry.harmonyScheme);
      EXPECT_TRUE(entry.harmonyLink({}, {}, std::nullopt).starts_with(std::string(*entry.harmonyScheme) + "://"));
    }
  }
  EXPECT_EQ(schemes, (std::vector<std::string_view>{"amapuri", "baidumap", "qqmap"}));
  EXPECT_TRUE(app("花瓣地图 Petal Maps").isPetal);
  EXPECT_EQ(app("Uber").icon, MapAppIcon::taxi);
  EXPECT_EQ(app("Other…").icon, MapAppIcon::share);
}

TEST(ExternalMapAppsTest, RegionSets) {
  EXPECT_FALSE(app("Waze").allowsRegion(MapAppRegion::china));
  EXPECT_TRUE(app("Waze").allowsRegion(MapAppRegion::europe));
  EXPECT_TRUE(app("KakaoMap").allowsRegion(MapAppRegion::korea));
  EXPECT_FALSE(app("Yandex Maps").allowsRegion(MapAppRegion::korea));
  EXPECT_TRUE(app("Apple Maps").allowsRegion(MapAppRegion::other));
}

TEST(ExternalMapAppsTest, GoogleSearchUsesTheDisplayDatum) {
  const GeoPoint shanghai{31.2304, 121.4737};
  const GeoPoint shifted = common::wgs84ToGcj02(shanghai);
  ASSERT_NE(shifted, shanghai);
  EXPECT_EQ(googleMapsSearchLink(shanghai),
            "https://www.google.com/maps/search/?api=1&query=" + common::formatLatLngComma(shifted));
  EXPECT_EQ(googleMapsSearchLink({48.8566, 2.3522}), "https://www.google.com/maps/search/?api=1&query=48.8566,2.3522");
}

// Every link for one place, as the entries build it.
TEST(ExternalMapAppsTest, LinksOfEveryEntry) {
  const GeoPoint p{37.5, 127.0};
  const GeoPoint cp{37.501, 127.002};
  const std::optional<std::string> name = "  Half Dome ";
  const struct {
    std::string_view label;
    MapLinkBuilder ExternalMapApp::*link;
    std::string expected;
  } cases[] = {
      {"Apple Maps", &ExternalMapApp::webLink, "https://maps.apple.com/?q=Half%20Dome&ll=37.5,127.0"},
      {"Google Maps", &ExternalMapApp::androidLink, "geo:37.501,127.002?q=37.501,127.002(Half%20Dome)"},
      {"Google Maps", &ExternalMapApp::iosLink, "comgooglemaps://?q=37.501,127.002&center=37.501,127.002&zoom=16"},
      {"Google Maps", &ExternalMapApp::webLink, "https://www.google.com/maps/search/?api=1&query=37.501,127.002"},
      {"Waze", &ExternalMapApp::iosLink, "waze://?ll=37.5,127.0&z=16"},
      {"Waze", &ExternalMapApp::webLink, "https://www.waze.com/ul?ll=37.5,127.0"},
      {"Uber", &ExternalMapApp::androidLink,
       "uber://?action=setPickup&dropoff%5Blatitude%5D=37.5&dropoff%5Blongitude%5D=127.0"
       "&dropoff%5Bnickname%5D=Half%20Dome"},
      {"Uber", &ExternalMapApp::webLink,
       "https://m.uber.com/ul/?action=setPickup&dropoff%5Blatitude%5D=37.5&dropoff%5Blongitude%5D=127.0"
       "&dropoff%5Bnickname%5D=Half%20Dome"},
      {"HERE WeGo", &ExternalMapApp::androidLink, "geo:37.5,127.0?q=37.5,127.0(Half%20Dome)"},
      {"HERE WeGo", &ExternalMapApp::webLink, "https://share.here.com/l/37.5,127.0,Half%20Dome"},
      {"Sygic", &ExternalMapApp::androidLink, "com.sygic.aura://coordinate|127.0|37.5|show"},
      {"Sygic", &ExternalMapApp::iosLink, "com.sygic.aura://coordinate%7C127.0%7C37.5%7Cshow"},
      {"Mapy.com", &ExternalMapApp::webLink,
       "https://mapy.com/zakladni?x=127.0&y=37.5&z=16&source=coor&id=127.0,37.5"},
      {"高德地图 Amap", &ExternalMapApp::androidLink,
       "androidamap://viewMap?sourceApplication=OrvaneViviz&lat=37.501&lon=127.002&dev=0&poiname=Half%20Dome"},
      {"高德地图 Amap", &ExternalMapApp::harmonyLink,
       "amapuri://viewMap?sourceApplication=OrvaneViviz&lat=37.501&lon=127.002&dev=0&poiname=Half%20Dome"},
      {"高德地图 Amap", &ExternalMapApp::webLink,
       "https://uri.amap.com/marker?position=127.002,37.501&name=Half%20Dome&src=OrvaneViviz&coordinate=gaode"},
      {"百度地图 Baidu", &ExternalMapApp::iosLink,
       "baidumap://map/marker?location=37.501,127.002&title=Half%20Dome&content=Half%20Dome"
       "&src=ios.com.orvanephoto.orvaneearth&coord_type=gcj02"},
      {"百度地图 Baidu", &ExternalMapApp::harmonyLink,
       "baidumap://map/marker?location=37.501,127.002&title=Half%20Dome&content=Half%20Dome"
       "&src=harmony.com.orvanephoto.orvaneearth&coord_type=gcj02"},
      {"百度地图 Baidu", &ExternalMapApp::webLink,
       "https://api.map.baidu.com/marker?location=37.501,127.002&title=Half%20Dome"
       "&content=&output=html&coord_type=gcj02&src=OrvaneViviz"},
      {"腾讯地图 Tencent", &ExternalMapApp::harmonyLink,
       "qqmap://map/marker?marker=coord:37.501,127.002;title:Half%20Dome;addr:&coord_type=2&referer=OrvaneViviz"},
      {"腾讯地图 Tencent", &ExternalMapApp::webLink,
       "https://apis.map.qq.com/uri/v1/marker?marker=coord:37.501,127.002;title:Half%20Dome;addr:&referer=OrvaneViviz"},
      {"滴滴出行 DiDi", &ExternalMapApp::androidLink,
       "diditaxi://?tolat=37.501&tolng=127.002&toname=Half%20Dome&maptype=soso"},
      {"滴滴出行 DiDi", &ExternalMapApp::webLink,
       "https://common.diditaxi.com.cn/general/webEntry?page=valid&openid=general_app&datatype=webapp&way=2"
       "&tolat=37.501&tolng=127.002&toname=Half%20Dome&maptype=soso"},
      {"Yandex Maps", &ExternalMapApp::androidLink, "yandexmaps://maps.yandex.ru/?pt=127.0,37.5&z=16"},
      {"Yandex Maps", &ExternalMapApp::webLink, "https://yandex.com/maps/?pt=127.0,37.5&z=16&l=map"},
      {"KakaoMap", &ExternalMapApp::iosLink, "kakaomap://look?p=37.5,127.0"},
      {"KakaoMap", &ExternalMapApp::webLink, "https://map.kakao.com/link/map/Half%20Dome,37.5,127.0"},
      {"Naver Map", &ExternalMapApp::androidLink,
       "nmap://place?lat=37.5&lng=127.0&name=Half%20Dome&appname=com.orvanephoto.orvaneearth"},
      {"Naver Map", &ExternalMapApp::webLink, "https://map.naver.com/v5/?c=127.0,37.5,16,0,0,0,dh"},
      {"Yahoo! MAP", &ExternalMapApp::webLink, "https://map.yahoo.co.jp/place?lat=37.5&lon=127.0&zoom=16"},
      {"Tesla", &ExternalMapApp::androidLink, "geo:37.5,127.0"},
      {"Other…", &ExternalMapApp::shareLink, "https://maps.apple.com/?q=Half%20Dome&ll=37.5,127.0"},
  };
  for (const auto& c : cases) {
    const MapLinkBuilder build = app(c.label).*c.link;
    ASSERT_NE(build, nullptr) << c.label;
    EXPECT_EQ(build(p, cp, name), c.expected) << c.label;
  }
  EXPECT_EQ(app("Tesla").webLink, nullptr);
  EXPECT_EQ(app("Sygic").webLink, nullptr);
}

TEST(ExternalMapAppsTest, BlankNamesTakeTheDefaultOfTheirRow) {
  for (const std::optional<std::string>& name : {std::optional<std::string>(), std::optional<std::string>(" \t ")}) {
    EXPECT_EQ(app("Apple Maps").webLink({1, 2}, {1, 2}, name), "https://maps.apple.com/?q=Location&ll=1.0,2.0");
    EXPECT_EQ(app("腾讯地图 Tencent").webLink({1, 2}, {1, 2}, name),
              "https://apis.map.qq.com/uri/v1/marker?marker=coord:1.0,2.0;title:%E4%BD%8D%E7%BD%AE;addr:&referer=OrvaneViviz");
  }
}

// A name is only ever data: it cannot add a query item, a fragment, a path or
// close the label of a geo: link.
TEST(ExternalMapAppsTest, NamesCannotChangeALinksStructure) {
  const std::optional<std::string> name = "a&b=c#d?e/f;g:h(i)j'k*l!m%n+o";
  const std::string encoded = "a%26b%3Dc%23d%3Fe%2Ff%3Bg%3Ah%28i%29j%27k%2Al%21m%25n%2Bo";
  EXPECT_EQ(app("Apple Maps").webLink({1, 2}, {1, 2}, name), "https://maps.apple.com/?q=" + encoded + "&ll=1.0,2.0");
  EXPECT_EQ(app("Google Maps").androidLink({1, 2}, {1, 2}, name), "geo:1.0,2.0?q=1.0,2.0(" + encoded + ")");
  EXPECT_EQ(app("腾讯地图 Tencent").harmonyLink({1, 2}, {1, 2}, name),
            "qqmap://map/marker?marker=coord:1.0,2.0;title:" + encoded + ";addr:&coord_type=2&referer=OrvaneViviz");
}

}  // namespace
}  // namespace orvane::geodata
