#include "geodata/map_apps/core/external_map_apps.h"

#include <algorithm>

#include "base/number_text.h"
#include "common/geo/map_datum.h"

namespace orvane::geodata {
namespace {

using common::GeoPoint;
using common::MapAppRegion;
using Name = std::optional<std::string>;

// The public web addresses of the services (the paths and queries are fixed by the links below).
constexpr std::string_view kAppleMapsWeb = "https://maps.apple.com";
constexpr std::string_view kGoogleMapsWeb = "https://www.google.com";
constexpr std::string_view kWazeWeb = "https://www.waze.com";
constexpr std::string_view kUberMobileWeb = "https://m.uber.com";
constexpr std::string_view kHereShareWeb = "https://share.here.com";
constexpr std::string_view kMapyWeb = "https://mapy.com";
constexpr std::string_view kAmapLinkWeb = "https://uri.amap.com";
constexpr std::string_view kBaiduMapLinkWeb = "https://api.map.baidu.com";
constexpr std::string_view kTencentMapLinkWeb = "https://apis.map.qq.com";
constexpr std::string_view kDidiWebEntry = "https://common.diditaxi.com.cn";
constexpr std::string_view kYandexMapsAppLink = "yandexmaps://maps.yandex.ru";
constexpr std::string_view kYandexMapsWeb = "https://yandex.com";
constexpr std::string_view kKakaoMapWeb = "https://map.kakao.com";
constexpr std::string_view kNaverMapWeb = "https://map.naver.com";
constexpr std::string_view kYahooMapWeb = "https://map.yahoo.co.jp";

constexpr std::string_view kAppName = "OrvaneViviz";
constexpr std::string_view kPackageId = "com.orvanephoto.orvaneearth";
constexpr std::string_view kWesternDefault = "Location";
constexpr std::string_view kChineseDefault = "位置";

std::string c(const GeoPoint& p) { return common::formatLatLngComma(p); }
std::string lat(const GeoPoint& p) { return base::shortestDoubleText(p.latitude); }
std::string lng(const GeoPoint& p) { return base::shortestDoubleText(p.longitude); }
std::string western(const Name& name) { return common::placeNameOrDefault(name, kWesternDefault); }
std::string chinese(const Name& name) { return common::placeNameOrDefault(name, kChineseDefault); }
std::string join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const auto part : parts) text.append(part);
  return text;
}

std::string appleWeb(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return join({kAppleMapsWeb, "/?q=", western(name), "&ll=", c(p)});
}
std::string geoWithLabel(const GeoPoint& p, const Name& name) {
  return join({"geo:", c(p), "?q=", c(p), "(", western(name), ")"});
}
std::string googleAndroid(const GeoPoint&, const GeoPoint& cp, const Name& name) { return geoWithLabel(cp, name); }
std::string googleIos(const GeoPoint&, const GeoPoint& cp, const Name&) {
  return join({"comgooglemaps://?q=", c(cp), "&center=", c(cp), "&zoom=16"});
}
std::string googleWeb(const GeoPoint&, const GeoPoint& cp, const Name&) {
  return join({kGoogleMapsWeb, "/maps/search/?api=1&query=", c(cp)});
}
std::string wazeApp(const GeoPoint& p, const GeoPoint&, const Name&) { return join({"waze://?ll=", c(p), "&z=16"}); }
std::string wazeWeb(const GeoPoint& p, const GeoPoint&, const Name&) { return join({kWazeWeb, "/ul?ll=", c(p)}); }
std::string uberApp(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return common::ridePickupLink("uber://", p, name);
}
std::string uberWeb(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return common::ridePickupLink(join({kUberMobileWeb, "/ul/"}), p, name);
}
std::string hereAndroid(const GeoPoint& p, const GeoPoint&, const Name& name) { return geoWithLabel(p, name); }
std::string hereWeb(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return join({kHereShareWeb, "/l/", c(p), ",", western(name)});
}
std::string sygicAndroid(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({"com.sygic.aura://coordinate|", lng(p), "|", lat(p), "|show"});
}
std::string sygicIos(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({"com.sygic.aura://coordinate%7C", lng(p), "%7C", lat(p), "%7Cshow"});
}
std::string mapyLink(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({kMapyWeb, "/zakladni?x=", lng(p), "&y=", lat(p), "&z=16&source=coor&id=", lng(p), ",", lat(p)});
}
std::string amapApp(std::string_view scheme, const GeoPoint& cp, const Name& name) {
  return join({scheme, "viewMap?sourceApplication=", kAppName, "&lat=", lat(cp), "&lon=", lng(cp),
               "&dev=0&poiname=", chinese(name)});
}
std::string amapAndroid(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return amapApp("androidamap://", cp, name);
}
std::string amapIos(const GeoPoint&, const GeoPoint& cp, const Name& name) { return amapApp("iosamap://", cp, name); }
std::string amapChannel(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return amapApp("amapuri://", cp, name);
}
std::string amapWeb(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return join({kAmapLinkWeb, "/marker?position=", lng(cp), ",", lat(cp), "&name=", chinese(name), "&src=", kAppName,
               "&coordinate=gaode"});
}
std::string baiduApp(std::string_view platform, const GeoPoint& cp, const Name& name) {
  return join({"baidumap://map/marker?location=", c(cp), "&title=", chinese(name), "&content=", chinese(name), "&src=",
               platform, ".", kPackageId, "&coord_type=gcj02"});
}
std::string baiduAndroid(const GeoPoint&, const GeoPoint& cp, const Name& name) { return baiduApp("andr", cp, name); }
std::string baiduIos(const GeoPoint&, const GeoPoint& cp, const Name& name) { return baiduApp("ios", cp, name); }
std::string baiduChannel(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return baiduApp("harmony", cp, name);
}
std::string baiduWeb(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return join({kBaiduMapLinkWeb, "/marker?location=", c(cp), "&title=", chinese(name),
               "&content=&output=html&coord_type=gcj02&src=", kAppName});
}
std::string tencentApp(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return join({"qqmap://map/marker?marker=coord:", c(cp), ";title:", chinese(name), ";addr:&coord_type=2&referer=",
               kAppName});
}
std::string tencentWeb(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return join({kTencentMapLinkWeb, "/uri/v1/marker?marker=coord:", c(cp), ";title:", chinese(name),
               ";addr:&referer=", kAppName});
}
std::string didiApp(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return common::rideLinkWithDestination("diditaxi://", cp, name);
}
std::string didiWeb(const GeoPoint&, const GeoPoint& cp, const Name& name) {
  return common::rideLinkWithDestination(
      join({kDidiWebEntry, "/general/webEntry?page=valid&openid=general_app&datatype=webapp&way=2&"}), cp, name);
}
std::string yandexApp(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({kYandexMapsAppLink, "/?pt=", lng(p), ",", lat(p), "&z=16"});
}
std::string yandexWeb(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({kYandexMapsWeb, "/maps/?pt=", lng(p), ",", lat(p), "&z=16&l=map"});
}
std::string kakaoApp(const GeoPoint& p, const GeoPoint&, const Name&) { return join({"kakaomap://look?p=", c(p)}); }
std::string kakaoWeb(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return join({kKakaoMapWeb, "/link/map/", western(name), ",", c(p)});
}
std::string naverApp(const GeoPoint& p, const GeoPoint&, const Name& name) {
  return join({"nmap://place?lat=", lat(p), "&lng=", lng(p), "&name=", western(name), "&appname=", kPackageId});
}
std::string naverWeb(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({kNaverMapWeb, "/v5/?c=", lng(p), ",", lat(p), ",16,0,0,0,dh"});
}
std::string yahooWeb(const GeoPoint& p, const GeoPoint&, const Name&) {
  return join({kYahooMapWeb, "/place?lat=", lat(p), "&lon=", lng(p), "&zoom=16"});
}
std::string teslaAndroid(const GeoPoint& p, const GeoPoint&, const Name&) { return join({"geo:", c(p)}); }

std::vector<ExternalMapApp> makeCatalogue() {
  using enum MapAppRegion;
  std::vector<ExternalMapApp> apps;
  apps.push_back({.label = "Apple Maps", .webLink = appleWeb});
  apps.push_back({.label = "花瓣地图 Petal Maps", .isPetal = true});
  apps.push_back({.label = "Google Maps", .androidPackage = "com.google.android.apps.maps", .androidLink = googleAndroid,
                  .iosLink = googleIos, .webLink = googleWeb});
  apps.push_back({.label = "Waze", .androidPackage = "com.waze", .hiddenIn = {china}, .androidLink = wazeApp,
                  .iosLink = wazeApp, .webLink = wazeWeb});
  apps.push_back({.label = "Uber", .androidPackage = "com.ubercab", .hiddenIn = {china}, .icon = MapAppIcon::taxi,
                  .androidLink = uberApp, .iosLink = uberApp, .webLink = uberWeb});
  apps.push_back({.label = "HERE WeGo", .androidPackage = "com.here.app.maps", .offeredIn = {europe},
                  .androidLink = hereAndroid, .webLink = hereWeb});
  apps.push_back({.label = "Sygic", .androidPackage = "com.sygic.aura", .offeredIn = {europe}, .androidLink = sygicAndroid,
                  .iosLink = sygicIos});
  apps.push_back({.label = "Mapy.com", .androidPackage = "cz.seznam.mapy", .offeredIn = {europe}, .androidLink = mapyLink,
                  .webLink = mapyLink});
  apps.push_back({.label = "高德地图 Amap", .androidPackage = "com.autonavi.minimap", .offeredIn = {china},
                  .androidLink = amapAndroid, .iosLink = amapIos, .webLink = amapWeb, .harmonyLink = amapChannel,
                  .harmonyScheme = "amapuri"});
  apps.push_back({.label = "百度地图 Baidu", .androidPackage = "com.baidu.BaiduMap", .offeredIn = {china},
                  .androidLink = baiduAndroid, .iosLink = baiduIos, .webLink = baiduWeb, .harmonyLink = baiduChannel,
                  .harmonyScheme = "baidumap"});
  apps.push_back({.label = "腾讯地图 Tencent", .androidPackage = "com.tencent.map", .offeredIn = {china},
                  .androidLink = tencentApp, .iosLink = tencentApp, .webLink = tencentWeb, .harmonyLink = tencentApp,
                  .harmonyScheme = "qqmap"});
  apps.push_back({.label = "滴滴出行 DiDi", .androidPackage = "com.sdu.didi.psnger", .offeredIn = {china},
                  .icon = MapAppIcon::taxi, .androidLink = didiApp, .iosLink = didiApp, .webLink = didiWeb});
  apps.push_back({.label = "Yandex Maps", .androidPackage = "ru.yandex.yandexmaps", .offeredIn = {russia},
                  .androidLink = yandexApp, .iosLink = yandexApp, .webLink = yandexWeb});
  apps.push_back({.label = "KakaoMap", .androidPackage = "net.daum.android.map", .offeredIn = {korea},
                  .androidLink = kakaoApp, .iosLink = kakaoApp, .webLink = kakaoWeb});
  apps.push_back({.label = "Naver Map", .androidPackage = "com.nhn.android.nmap", .offeredIn = {korea},
                  .androidLink = naverApp, .iosLink = naverApp, .webLink = naverWeb});
  apps.push_back({.label = "Yahoo! MAP", .offeredIn = {japan}, .webLink = yahooWeb});
  apps.push_back({.label = "Tesla", .androidPackage = "com.teslamotors.tesla", .androidLink = teslaAndroid});
  apps.push_back({.label = "Other…", .icon = MapAppIcon::share, .shareLink = appleWeb});
  return apps;
}

}  // namespace

bool ExternalMapApp::allowsRegion(MapAppRegion region) const {
  const auto holds = [region](const std::vector<MapAppRegion>& set) {
    return std::find(set.begin(), set.end(), region) != set.end();
  };
  return (offeredIn.empty() || holds(offeredIn)) && !holds(hiddenIn);
}

const std::vector<ExternalMapApp>& externalMapApps() {
  static const std::vector<ExternalMapApp> apps = makeCatalogue();
  return apps;
}

std::string googleMapsSearchLink(const GeoPoint& point) {
  return googleWeb(point, common::wgs84ToGcj02(point), std::nullopt);
}

}  // namespace orvane::geodata
