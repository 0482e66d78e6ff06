// The compiled-in catalogues answer every key in every locale as the data
// files say: constants exactly, patterns as ICU formats their source.
#include <gtest/gtest.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/msgfmt.h>

#include <cstdint>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/catalogue_messages.h"
#include "l10n/catalogue_data.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_locales.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::l10n {
namespace {

std::shared_ptr<const common::AppLocalizations> make(std::string_view ns, std::string_view locale) {
  return ns == "cards" ? cards::makeLocaleMessages(locale) : viviz::makeLocaleMessages(locale);
}

const common::CatalogueTable& table(std::string_view ns) { return ns == "cards" ? cards::kCatalogue : viviz::kCatalogue; }

icu::UnicodeString unicode(const std::string& text) { return icu::UnicodeString::fromUTF8(text); }

// The source pattern formatted by ICU itself: the same text as the generated
// one for counts above 2 and below 1000 (no exact forms, no digit grouping).
std::string formatSource(const std::string& source, std::string_view locale, const std::vector<std::string>& names,
                         const std::vector<icu::Formattable>& values) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  // The catalogues write ASCII digits in every locale, Arabic included.
  icu::Locale latinDigits(std::string(locale).c_str());
  latinDigits.setKeywordValue("numbers", "latn", status);
  const icu::MessageFormat format(unicode(source), latinDigits, parseError, status);
  std::vector<icu::UnicodeString> unicodeNames;
  for (const std::string& name : names) unicodeNames.push_back(unicode(name));
  icu::UnicodeString result;
  format.format(unicodeNames.data(), values.data(), static_cast<int32_t>(values.size()), result, status);
  if (U_FAILURE(status)) return std::string("<ICU failed: ") + u_errorName(status) + ">";
  return common::toUtf8(result);
}

TEST(CompiledCatalogues, EachLocaleNameMakesItsClassAndNoOtherNameDoes) {
  for (std::string_view ns : testing::kNamespaces) {
    for (std::string_view locale : testing::kLocales) {
      const auto messages = make(ns, locale);
      ASSERT_NE(messages, nullptr) << ns << "/" << locale;
      EXPECT_EQ(messages->localeName(), locale);
      EXPECT_EQ(messages->messageNamespace(), ns);
    }
    for (std::string_view other : {"", "fi", "zh_Hans", "pt_BR", "iw", "EN"}) EXPECT_EQ(make(ns, other), nullptr) << other;
  }
  EXPECT_NE(dynamic_cast<const cards::AppLocalizationsZh*>(cards::makeLocaleMessages("zh_Hant").get()), nullptr)
      << "the traditional Chinese class is a kind of the Chinese one";
}

TEST(CompiledCatalogues, TheCompiledKeysAreTheKeysOfTheData) {
  for (std::string_view ns : testing::kNamespaces) {
    std::vector<std::string> compiled;
    for (const common::CatalogueKey& key : table(ns).keys) compiled.emplace_back(key.key);
    std::vector<std::string> data;
    for (const auto& [key, text] : testing::readCatalogue(ns, "en")) data.push_back(key);
    EXPECT_EQ(compiled, data) << ns << ": run tools/l10n/generate.py";
  }
}

TEST(CompiledCatalogues, EveryTextReadsAsItsSourceSays) {
  for (std::string_view ns : testing::kNamespaces) {
    const auto english = testing::readCatalogue(ns, "en");
    for (std::string_view locale : testing::kLocales) {
      const auto texts = testing::readCatalogue(ns, locale);
      const auto messages = make(ns, locale);
      for (const common::CatalogueKey& key : table(ns).keys) {
        const auto found = texts.find(std::string(key.key));
        if (found == texts.end()) continue;  // the coverage test reports it
        const std::string where = std::string(ns) + "/" + std::string(locale) + ": " + std::string(key.key);
        if (key.placeholders.empty()) {
          EXPECT_EQ(messages->message(key.key), found->second) << where;
          continue;
        }
        for (const std::int64_t count : {3, 7, 11, 21, 105}) {
          common::MessageArguments arguments;
          std::vector<std::string> names;
          std::vector<icu::Formattable> values;
          for (const common::CataloguePlaceholder& placeholder : key.placeholders) {
            names.emplace_back(placeholder.name);
            // A count must be a number for ICU; every other placeholder gets a
            // marker that shows where it lands.
            if (placeholder.counted) {
              arguments.emplace(std::string(placeholder.name), count);
              values.emplace_back(static_cast<int64_t>(count));
            } else {
              const std::string marker = "‹" + std::string(placeholder.name) + "›";
              arguments.emplace(std::string(placeholder.name), marker);
              values.emplace_back(unicode(marker));
            }
          }
          EXPECT_EQ(messages->formatMessage(key.key, arguments), formatSource(found->second, locale, names, values))
              << where << " with " << count;
        }
      }
    }
  }
}

TEST(CompiledCatalogues, APlanCountTakesTheFormOfItsLanguage) {
  struct Case {
    const char* locale;
    std::int64_t count;
    const char* text;
  };
  for (const Case& c : {
           Case{"en", 0, "0 plans"},
           Case{"en", 1, "1 plan"},
           Case{"en", 1000000, "1000000 plans"},
           Case{"fr", 0, "0 plan"},  // French counts 0 as one
           Case{"ar", 1, "خطة واحدة"},
           Case{"ar", 2, "خطتان"},
           Case{"ar", 11, "11 خطة"},
           Case{"ar", 103, "103 خطط"},
           Case{"he", 2, "שתי תוכניות"},
           Case{"ru", 21, "21 план"},
           Case{"ru", 22, "22 плана"},
           Case{"ru", 11, "11 планов"},
           Case{"pl", 12, "12 planów"},
           Case{"pl", 22, "22 plany"},
           Case{"cs", 3, "3 plány"},
           Case{"ja", 1, "1件のプラン"},
       }) {
    const auto messages = viviz::makeLocaleMessages(c.locale);
    EXPECT_EQ(viviz::Messages(*messages).saveShotShots(c.count), c.text) << c.locale << " " << c.count;
  }
}


// Each count of the file import's question and result takes its own form.
TEST(CompiledCatalogues, ImportCountsTakeTheFormOfTheirLanguage) {
  struct Case {
    const char* locale;
    std::int64_t points;
    std::int64_t paths;
    const char* question;
    const char* result;
  };
  for (const Case& c : {
           Case{"en", 1, 1, "Import 1 point as markers and 1 path or area into Tracks?",
                "Imported 1 marker and 1 track."},
           Case{"en", 12, 3, "Import 12 points as markers and 3 paths or areas into Tracks?",
                "Imported 12 markers and 3 tracks."},
           Case{"de", 1, 1, "1 Punkt als Markierungen und 1 Pfad oder eine Fläche in Tracks importieren?",
                "1 Markierung und 1 Track importiert."},
           Case{"de", 2, 5, "2 Punkte als Markierungen und 5 Pfade oder Flächen in Tracks importieren?",
                "2 Markierungen und 5 Tracks importiert."},
           Case{"ru", 21, 3, "Импортировать 21 точку как метки и 3 пути или области в Треки?",
                "Импортировано: 21 метка и 3 трека."},
           Case{"ar", 2, 11, "هل تريد استيراد نقطتين كعلامات و11 مسارًا أو منطقة إلى المسارات؟",
                "تم استيراد علامتين و11 مسارًا."},
           Case{"zh", 1, 4, "将 1 个点导入为标记，并将 4 条路径或区域导入轨迹？", "已导入 1 个标记和 4 条轨迹。"},
       }) {
    const auto messages = viviz::makeLocaleMessages(c.locale);
    EXPECT_EQ(viviz::Messages(*messages).efiKmlSplitConfirm(c.points, c.paths), c.question) << c.locale;
    EXPECT_EQ(viviz::Messages(*messages).efiKmlSplitImported(c.points, c.paths), c.result) << c.locale;
  }
}

// Labels with one count: a single item is not named in the plural.
TEST(CompiledCatalogues, CountedLabelsFollowTheirCount) {
  struct Case {
    const char* locale;
    std::function<std::string(const viviz::Messages&)> read;
    const char* text;
  };
  for (const Case& c : {
           Case{"en", [](const viviz::Messages& m) { return m.skySaveSelected(1); }, "Save 1 Plan"},
           Case{"en", [](const viviz::Messages& m) { return m.skySaveSelected(4); }, "Save 4 Plans"},
           Case{"de", [](const viviz::Messages& m) { return m.skySaveSelected(1); }, "1 Plan speichern"},
           Case{"en", [](const viviz::Messages& m) { return m.hmapAverageResult(1); }, "Averaged from 1 fix"},
           Case{"de", [](const viviz::Messages& m) { return m.hmapAverageResult(5); }, "Aus 5 Positionen gemittelt"},
           Case{"he", [](const viviz::Messages& m) { return m.hmapAverageResult(2); }, "ממוצע של שתי מדידות"},
           Case{"en", [](const viviz::Messages& m) { return m.ephemFutureDays(1); }, "next 1 day"},
           Case{"en", [](const viviz::Messages& m) { return m.ephemFutureDays(7); }, "next 7 days"},
           Case{"en", [](const viviz::Messages& m) { return m.efiRegionsImported(1); },
                "Imported 1 KML area into Markers."},
           Case{"fr", [](const viviz::Messages& m) { return m.efiRegionsImported(3); },
                "3 zones KML importées dans Marqueurs."},
           Case{"ru", [](const viviz::Messages& m) { return m.efiRegionsImported(21); },
                "Импортировано областей KML в Метки: 21."},
           Case{"de", [](const viviz::Messages& m) { return m.hmprefsOfflineLpTiles(1); }, "1 Kachel"},
           Case{"de", [](const viviz::Messages& m) { return m.hmprefsOfflineLpTiles(12345); }, "12345 Kacheln"},
           Case{"fr", [](const viviz::Messages& m) { return m.hmprefsOfflineLpTiles(0); }, "0 tuile"},
           Case{"sv", [](const viviz::Messages& m) { return m.hmprefsOfflineMarkersCount(1); }, "1 markör"},
           Case{"it", [](const viviz::Messages& m) { return m.hmprefsOfflineMapGrids(1); }, "1 griglia"},
           Case{"el", [](const viviz::Messages& m) { return m.hmprefsOfflineMapGrids(3); }, "3 πλέγματα"},
           Case{"de", [](const viviz::Messages& m) { return m.offlineDownloadTiles(1, 1); }, "1 von 1 Kachel"},
           Case{"de", [](const viviz::Messages& m) { return m.offlineDownloadTiles(1, 40); }, "1 von 40 Kacheln"},
           Case{"fr", [](const viviz::Messages& m) { return m.offlineDownloadTiles(2, 40); }, "2 tuiles sur 40"},
       }) {
    const auto messages = viviz::makeLocaleMessages(c.locale);
    EXPECT_EQ(c.read(viviz::Messages(*messages)), c.text) << c.locale;
  }
}


// Rates arrive formatted and are placed with no separator or unit added, and the
// frame and day counts take the forms their languages need.
TEST(CompiledCatalogues, MountAndCaptureTextsReadWithTheirValues) {
  struct Case {
    const char* locale;
    std::function<std::string(const cards::Messages&)> read;
    const char* text;
  };
  const auto stalled = [](const cards::Messages& m) { return m.mountRateProbeResultStalled("4.2", "3.5"); };
  const auto achieved = [](const cards::Messages& m) { return m.mountRateProbeAchieved("3.85"); };
  const auto recorded = [](std::int64_t count) {
    return [count](const cards::Messages& m) { return m.astrocamRecordingSaved(count); };
  };
  for (const Case& c : {
           Case{"en", stalled, "The mount could not keep up at 4.2°/s. Max Axis Rate is now 3.5°/s."},
           Case{"en", achieved, "Measured 3.85°/s"},
           Case{"ru", achieved, "Измерено 3.85°/с"},
           Case{"he", achieved, "נמדד 3.85°/s"},
           Case{"en", recorded(0), "No frames recorded"},
           Case{"en", recorded(1), "Recorded 1 frame"},
           Case{"en", recorded(2), "Recorded 2 frames"},
           Case{"ar", recorded(2), "سُجّل إطاران"},
           Case{"ru", recorded(2), "Записано кадров: 2"},
           Case{"ru", recorded(5), "Записано кадров: 5"},
           Case{"ru", recorded(21), "Записан 21 кадр"},
           Case{"cs", recorded(3), "Zaznamenány 3 snímky"},
           Case{"zh", recorded(0), "未录制任何帧"},
           Case{"en", [](const cards::Messages& m) { return m.scheduleShootSummaryClip(300, "2 h", "10 s", "30"); },
                "300 frames · 2 h · 10 s clip @ 30 fps"},
           Case{"ru", [](const cards::Messages& m) { return m.stationTransitsSimultaneousGlobalNone(3); },
                "Одновременных пересечений всех выбранных спутников по всему миру за 3 дня не найдено."},
           Case{"en", [](const cards::Messages& m) { return m.stationTransitsSimultaneousGlobalNone(3); },
                "No common camera locations for all selected satellites within the selected time window found "
                "worldwide over 3 days."},
       }) {
    const auto messages = cards::makeLocaleMessages(c.locale);
    EXPECT_EQ(c.read(cards::Messages(*messages)), c.text) << c.locale;
  }
}

// Counts stand right against their sign, with no space, and a file count
// takes the forms of its language: Arabic's dual holds no digit, Russian's
// one form also serves 21.
TEST(CompiledCatalogues, DeviceTextsReadWithTheirCounts) {
  struct Case {
    const char* locale;
    std::function<std::string(const cards::Messages&)> read;
    const char* text;
  };
  const auto exported = [](std::int64_t files) {
    return [files](const cards::Messages& m) { return m.serExportSaved(files); };
  };
  const auto speed = [](const cards::Messages& m) { return m.serPlayerSpeed(2); };
  const auto starved = [](const cards::Messages& m) { return m.astrocamReadyLinkStarved(3); };
  for (const Case& c : {
           Case{"en", exported(1), "Export complete · 1 file"},
           Case{"en", exported(0), "Export complete · 0 files"},
           Case{"en", exported(2), "Export complete · 2 files"},
           Case{"ar", exported(1), "اكتمل التصدير · ملف واحد"},
           Case{"ar", exported(2), "اكتمل التصدير · ملفان"},
           Case{"ar", exported(3), "اكتمل التصدير · 3 ملفات"},
           Case{"ar", exported(11), "اكتمل التصدير · 11 ملفًا"},
           Case{"ar", exported(100), "اكتمل التصدير · 100 ملف"},
           Case{"ru", exported(21), "Экспорт завершён · 21 файл"},
           Case{"ru", exported(3), "Экспорт завершён · 3 файла"},
           Case{"ru", exported(11), "Экспорт завершён · 11 файлов"},
           Case{"he", exported(1), "הייצוא הושלם · קובץ אחד"},
           Case{"pl", exported(22), "Eksport zakończony · 22 pliki"},
           Case{"pl", exported(12), "Eksport zakończony · 12 plików"},
           Case{"fr", exported(0), "Export terminé · 0 fichier"},
           Case{"ko", exported(1), "내보내기 완료 · 파일 1개"},
           Case{"zh", exported(1), "导出完成 · 共 1 个文件"},
           Case{"en", speed, "2x"},
           Case{"de", speed, "2×"},
           Case{"en", starved, "No whole frame, 3× — try another size or bin"},
           Case{"ja", starved, "完全なコマなし、3× — 別のサイズかビニングをお試しください"},
       }) {
    const auto messages = cards::makeLocaleMessages(c.locale);
    EXPECT_EQ(c.read(cards::Messages(*messages)), c.text) << c.locale;
  }
}

TEST(CompiledCatalogues, TheTrackingHelpHasFiveParagraphsInEveryLocale) {
  for (std::string_view locale : testing::kLocales) {
    const std::string help = cards::Messages(*cards::makeLocaleMessages(locale)).mountTrackingSettingsHelp();
    std::size_t breaks = 0;
    for (std::size_t at = help.find("\n\n"); at != std::string::npos; at = help.find("\n\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 4U) << locale;
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 8) << locale << ": only blank lines between paragraphs";
    EXPECT_NE(help.back(), '\n') << locale;
  }
}

// Each language places the values where its grammar wants them: counts before
// or after a label, a time before its verb, a plural where English has none.
TEST(CompiledCatalogues, CameraRemoteTextsPlaceTheirValuesByLanguage) {
  struct Case {
    const char* locale;
    std::function<std::string(const cards::Messages&)> read;
    const char* text;
  };
  const auto plan = [](std::int64_t shots) {
    return [shots](const cards::Messages& m) { return m.ridizuIntervalPlan(shots, "2.5 s"); };
  };
  const auto fastest = [](const cards::Messages& m) { return m.ridizuIntervalPlanFastest(12); };
  const auto unlimited = [](const cards::Messages& m) { return m.ridizuIntervalPlanUnlimited("2.5 s"); };
  const auto startsIn = [](const cards::Messages& m) { return m.ridizuIntervalStartsIn("0:05"); };
  const auto basis = [](const cards::Messages& m) { return m.tlStorageBasis("Canon EOS R5 · 45 MP", "RAW", "123"); };
  const auto minute = [](const cards::Messages& m) { return m.unitMinuteShort(); };
  for (const Case& c : {
           Case{"en", plan(120), "120 frames, one every 2.5 s"},
           Case{"ru", plan(120), "120 кадров, интервал: 2.5 s"},
           Case{"ru", plan(21), "21 кадр, интервал: 2.5 s"},
           Case{"ru", plan(3), "3 кадра, интервал: 2.5 s"},
           Case{"en", unlimited, "One every 2.5 s, until stopped"},
           Case{"en", fastest, "12 frames"},
           Case{"pl", fastest, "Zdjęcia: 12"},
           Case{"zh", fastest, "共 12 张"},
           Case{"en", startsIn, "Starts in 0:05"},
           Case{"ja", startsIn, "0:05 後に開始"},
           Case{"hu", startsIn, "Kezdés 0:05 múlva"},
           Case{"en", basis, "Canon EOS R5 · 45 MP · RAW · 123 MB each"},
           Case{"en", [](const cards::Messages& m) { return m.ridizuReadyEvPair("—", "—"); }, "Bright EV — · Dark EV —"},
           Case{"en", [](const cards::Messages& m) { return m.measureAimBearing("123.4°"); }, "Bearing 123.4°"},
           Case{"en", minute, "min"},
           Case{"tr", minute, "dk"},
           Case{"ru", minute, "мин"},
           Case{"ko", minute, "분"},
           Case{"ja", minute, "分"},
           Case{"zh_Hant", minute, "分"},
       }) {
    const auto messages = cards::makeLocaleMessages(c.locale);
    EXPECT_EQ(c.read(cards::Messages(*messages)), c.text) << c.locale;
  }
}

// A saved measurement's line count and the counted storeys choose their form
// by exact 0, 1 or 2 first and then by the language's category; a category the
// message lacks falls back to the other form.
TEST(CompiledCatalogues, MeasureCountsTakeTheirFormsByLanguage) {
  struct Case {
    const char* locale;
    std::function<std::string(const cards::Messages&)> read;
    const char* text;
  };
  const auto lines = [](std::int64_t count) {
    return [count](const cards::Messages& m) { return m.measureHistoryCount(count); };
  };
  const auto storeys = [](std::int64_t count) {
    return [count](const cards::Messages& m) { return m.measureAutoStoreys(count); };
  };
  const std::string check = " — check that against the building, then confirm the height of one.";
  const std::string arCheck = "؛ تحقق من ذلك مقابل المبنى، ثم أكّد ارتفاع طابق واحد.";
  const std::string ruCheck = " — сверьтесь со зданием и подтвердите высоту одного.";
  const std::string jaCheck = "。建物と照らし合わせ、1 階分の高さを確定してください。";
  for (const Case& c : {
           Case{"en", lines(0), "Nothing measured"},  // the exact zero, though English counts 0 as other
           Case{"en", lines(1), "1 measurement"},
           Case{"en", lines(2), "2 measurements"},
           Case{"ru", lines(0), "Ничего не измерено"},
           Case{"ru", lines(21), "21 измерение"},
           Case{"ru", lines(5), "5 измерений"},
           Case{"ru", lines(3), "3 измерения"},
           Case{"ar", lines(2), "قياسان"},
           Case{"ar", lines(7), "7 قياسات"},
           Case{"ar", lines(11), "11 قياسًا"},
           Case{"ar", lines(100), "100 قياس"},
           Case{"pl", lines(1), "1 pomiar"},
           Case{"pl", lines(22), "22 pomiary"},
           Case{"pl", lines(12), "12 pomiarów"},
           Case{"cs", lines(1), "1 měření"},
           Case{"fr", lines(0), "Rien de mesuré"},
           Case{"ko", lines(0), "측정 없음"},
           Case{"ko", lines(3), "측정 3개"},
           Case{"ja", lines(1), "1 本の計測"},
           Case{"he", lines(2), "\u200f2 מדידות"},
       }) {
    const auto messages = cards::makeLocaleMessages(c.locale);
    EXPECT_EQ(c.read(cards::Messages(*messages)), c.text) << c.locale;
  }
  const auto storeysOf = [&](const char* locale, std::int64_t count) {
    return storeys(count)(cards::Messages(*cards::makeLocaleMessages(locale)));
  };
  EXPECT_EQ(storeysOf("en", 0), "Counted 0 storeys" + check) << "no zero form: the other form";
  EXPECT_EQ(storeysOf("en", 1), "Counted 1 storey" + check);
  EXPECT_EQ(storeysOf("ar", 0), "حُسب 0 طابق" + arCheck) << "the zero category the message lacks";
  EXPECT_EQ(storeysOf("ar", 2), "حُسب طابقان" + arCheck);
  EXPECT_EQ(storeysOf("ar", 3), "حُسبت 3 طوابق" + arCheck);
  EXPECT_EQ(storeysOf("ru", 21), "Насчитан 21 этаж" + ruCheck);
  EXPECT_EQ(storeysOf("ru", 11), "Насчитано 11 этажей" + ruCheck);
  EXPECT_EQ(storeysOf("ja", 1), "1 階と数えました" + jaCheck);
  EXPECT_EQ(storeysOf("fr", 0), "0 étage compté : vérifiez sur le bâtiment, puis confirmez la hauteur d'un étage.");
}

// Counts are plain digits in every language, and the texts with a name or a
// focal length place it unchanged where the language wants it.
TEST(CompiledCatalogues, MeasureTextsPlaceTheirValuesUnchanged) {
  for (std::string_view locale : testing::kLocales) {
    const auto messages = cards::makeLocaleMessages(locale);
    const cards::Messages m(*messages);
    EXPECT_NE(m.measureHistoryCount(1234).find("1234"), std::string::npos) << locale;
    EXPECT_NE(m.measureAutoStoreys(1234).find("1234"), std::string::npos) << locale;
    EXPECT_NE(m.measureSaved("{Roof}").find("{Roof}"), std::string::npos) << locale;
    EXPECT_NE(m.measureFocalFromExif("24.5").find("24.5"), std::string::npos) << locale;
  }
  const auto en = cards::makeLocaleMessages("en");
  EXPECT_EQ(cards::Messages(*en).measureSaved(""), "Saved as “”");
  EXPECT_EQ(cards::Messages(*en).measureFocalFromExif("35"), "35 mm from the photo's EXIF");
  EXPECT_EQ(cards::Messages(*cards::makeLocaleMessages("de")).measureSaved("Turm"), "Als „Turm“ gesichert");
  EXPECT_EQ(cards::Messages(*cards::makeLocaleMessages("ja")).measureSaved("塔"), "「塔」として保存しました");
  EXPECT_EQ(cards::Messages(*cards::makeLocaleMessages("tr")).measureFocalFromExif("50"), "Fotoğrafın EXIF'inden 50 mm");
}

// The marker failure puts the error's text after the language's prefix as it is.
TEST(CompiledCatalogues, TheMarkerFailureEndsWithTheErrorText) {
  struct Case {
    const char* locale;
    const char* error;
    const char* text;
  };
  for (const Case& c : {
           Case{"en", "", "Could not save marker: "},
           Case{"en", "HTTP 500 {busy}", "Could not save marker: HTTP 500 {busy}"},
           Case{"fr", "x", "Impossible d'enregistrer le marqueur : x"},
           Case{"ja", "x", "マーカーを保存できませんでした：x"},
           Case{"zh", "x", "无法保存标记：x"},
           Case{"zh_Hant", "", "無法儲存標記："},
       }) {
    const auto messages = viviz::makeLocaleMessages(c.locale);
    EXPECT_EQ(viviz::Messages(*messages).hmselCouldNotSaveMarker(c.error), c.text) << c.locale;
  }
}

// The fastest-interval help is a sentence, a blank line, a heading and four
// bullets in every language.
TEST(CompiledCatalogues, TheFastestIntervalHelpKeepsItsLines) {
  for (std::string_view locale : testing::kLocales) {
    const std::string help = cards::Messages(*cards::makeLocaleMessages(locale)).ridizuIntervalFastestHint();
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
      const std::size_t end = help.find('\n', start);
      lines.push_back(help.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    ASSERT_EQ(lines.size(), 7U) << locale;
    EXPECT_FALSE(lines[0].empty()) << locale;
    EXPECT_EQ(lines[1], "") << locale;
    EXPECT_FALSE(lines[2].empty()) << locale;
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("• ")) << locale << " line " << i;
  }
}

}  // namespace
}  // namespace orvane::l10n
