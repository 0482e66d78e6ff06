#include "root/settings/language_names.h"

#include <QWidget>
#include <algorithm>
#include <array>

#include "common/l10n/app_locales.h"
#include "common/l10n/app_localizations.h"
#include "common/l10n/legacy_language_codes.h"

namespace orvane::root {
namespace {

// The columns of every row: the application languages by table key.
constexpr std::array<std::string_view, 22> kLanguageKeys{"ar", "de", "el", "en", "es", "fr", "it", "he",
                                                         "ja", "ko", "pl", "pt", "ru", "tr", "zh", "zh_Hant",
                                                         "cs", "sv", "hu", "sk", "th", "nb"};

struct NamesRow {
  std::string_view uiLanguage;
  std::array<std::string_view, 22> names;  // in the order of kLanguageKeys
};

// Each application language's name in each interface language, in the
// style of that language's own lists of language names (lower case in
// Spanish, French and the others that write them so).
constexpr std::array<NamesRow, 22> kNamesByUiLanguage{{
    {"ar",
     {"العربية", "الألمانية", "اليونانية", "الإنجليزية", "الإسبانية", "الفرنسية", "الإيطالية", "العبرية", "اليابانية", "الكورية", "البولندية", "البرتغالية", "الروسية", "التركية", "الصينية", "الصينية (التقليدية)", "التشيكية", "السويدية", "الهنغارية", "السلوفاكية", "التايلاندية", "النرويجية (بوكمال)"}},
    {"de",
     {"Arabisch", "Deutsch", "Griechisch", "Englisch", "Spanisch", "Französisch", "Italienisch", "Hebräisch", "Japanisch", "Koreanisch", "Polnisch", "Portugiesisch", "Russisch", "Türkisch", "Chinesisch", "Chinesisch (Traditionell)", "Tschechisch", "Schwedisch", "Ungarisch", "Slowakisch", "Thailändisch", "Norwegisch (Bokmål)"}},
    {"el",
     {"Αραβικά", "Γερμανικά", "Ελληνικά", "Αγγλικά", "Ισπανικά", "Γαλλικά", "Ιταλικά", "Εβραϊκά", "Ιαπωνικά", "Κορεατικά", "Πολωνικά", "Πορτογαλικά", "Ρωσικά", "Τουρκικά", "Κινεζικά", "Κινεζικά (Παραδοσιακά)", "Τσεχικά", "Σουηδικά", "Ουγγρικά", "Σλοβακικά", "Ταϊλανδικά", "Νορβηγικά Μπόκμαλ"}},
    {"en",
     {"Arabic", "German", "Greek", "English", "Spanish", "French", "Italian", "Hebrew", "Japanese", "Korean", "Polish", "Portuguese", "Russian", "Turkish", "Chinese", "Chinese (Traditional)", "Czech", "Swedish", "Hungarian", "Slovak", "Thai", "Norwegian Bokmål"}},
    {"es",
     {"árabe", "alemán", "griego", "inglés", "español", "francés", "italiano", "hebreo", "japonés", "coreano", "polaco", "portugués", "ruso", "turco", "chino", "chino (tradicional)", "checo", "sueco", "húngaro", "eslovaco", "tailandés", "noruego bokmål"}},
    {"fr",
     {"arabe", "allemand", "grec", "anglais", "espagnol", "français", "italien", "hébreu", "japonais", "coréen", "polonais", "portugais", "russe", "turc", "chinois", "chinois (traditionnel)", "tchèque", "suédois", "hongrois", "slovaque", "thaï", "norvégien bokmål"}},
    {"it",
     {"arabo", "tedesco", "greco", "inglese", "spagnolo", "francese", "italiano", "ebraico", "giapponese", "coreano", "polacco", "portoghese", "russo", "turco", "cinese", "cinese (tradizionale)", "ceco", "svedese", "ungherese", "slovacco", "thailandese", "norvegese bokmål"}},
    {"he",
     {"ערבית", "גרמנית", "יוונית", "אנגלית", "ספרדית", "צרפתית", "איטלקית", "עברית", "יפנית", "קוריאנית", "פולנית", "פורטוגזית", "רוסית", "טורקית", "סינית", "סינית (מסורתית)", "צ׳כית", "שוודית", "הונגרית", "סלובקית", "תאית", "נורווגית (בוקמול)"}},
    {"ja",
     {"アラビア語", "ドイツ語", "ギリシャ語", "英語", "スペイン語", "フランス語", "イタリア語", "ヘブライ語", "日本語", "韓国語", "ポーランド語", "ポルトガル語", "ロシア語", "トルコ語", "中国語", "中国語（繁体字）", "チェコ語", "スウェーデン語", "ハンガリー語", "スロバキア語", "タイ語", "ノルウェー語（ブークモール）"}},
    {"ko",
     {"아랍어", "독일어", "그리스어", "영어", "스페인어", "프랑스어", "이탈리아어", "히브리어", "일본어", "한국어", "폴란드어", "포르투갈어", "러시아어", "튀르키예어", "중국어", "중국어(번체)", "체코어", "스웨덴어", "헝가리어", "슬로바키아어", "태국어", "노르웨이어(보크몰)"}},
    {"pt",
     {"árabe", "alemão", "grego", "inglês", "espanhol", "francês", "italiano", "hebraico", "japonês", "coreano", "polonês", "português", "russo", "turco", "chinês", "chinês (tradicional)", "tcheco", "sueco", "húngaro", "eslovaco", "tailandês", "norueguês bokmål"}},
    {"ru",
     {"арабский", "немецкий", "греческий", "английский", "испанский", "французский", "итальянский", "иврит", "японский", "корейский", "польский", "португальский", "русский", "турецкий", "китайский", "китайский (традиционный)", "чешский", "шведский", "венгерский", "словацкий", "тайский", "норвежский (букмол)"}},
    {"tr",
     {"Arapça", "Almanca", "Yunanca", "İngilizce", "İspanyolca", "Fransızca", "İtalyanca", "İbranice", "Japonca", "Korece", "Lehçe", "Portekizce", "Rusça", "Türkçe", "Çince", "Çince (Geleneksel)", "Çekçe", "İsveççe", "Macarca", "Slovakça", "Tayca", "Norveççe (Bokmål)"}},
    {"zh",
     {"阿拉伯语", "德语", "希腊语", "英语", "西班牙语", "法语", "意大利语", "希伯来语", "日语", "韩语", "波兰语", "葡萄牙语", "俄语", "土耳其语", "简体中文", "繁体中文", "捷克语", "瑞典语", "匈牙利语", "斯洛伐克语", "泰语", "书面挪威语"}},
    {"zh_Hant",
     {"阿拉伯文", "德文", "希臘文", "英文", "西班牙文", "法文", "義大利文", "希伯來文", "日文", "韓文", "波蘭文", "葡萄牙文", "俄文", "土耳其文", "簡體中文", "繁體中文", "捷克文", "瑞典文", "匈牙利文", "斯洛伐克文", "泰文", "書面挪威文"}},
    {"pl",
     {"arabski", "niemiecki", "grecki", "angielski", "hiszpański", "francuski", "włoski", "hebrajski", "japoński", "koreański", "polski", "portugalski", "rosyjski", "turecki", "chiński", "chiński (tradycyjny)", "czeski", "szwedzki", "węgierski", "słowacki", "tajski", "norweski (bokmål)"}},
    {"cs",
     {"arabština", "němčina", "řečtina", "angličtina", "španělština", "francouzština", "italština", "hebrejština", "japonština", "korejština", "polština", "portugalština", "ruština", "turečtina", "čínština", "čínština (tradiční)", "čeština", "švédština", "maďarština", "slovenština", "thajština", "norština (bokmål)"}},
    {"sv",
     {"arabiska", "tyska", "grekiska", "engelska", "spanska", "franska", "italienska", "hebreiska", "japanska", "koreanska", "polska", "portugisiska", "ryska", "turkiska", "kinesiska", "kinesiska (traditionell)", "tjeckiska", "svenska", "ungerska", "slovakiska", "thailändska", "norskt bokmål"}},
    {"hu",
     {"arab", "német", "görög", "angol", "spanyol", "francia", "olasz", "héber", "japán", "koreai", "lengyel", "portugál", "orosz", "török", "kínai", "kínai (hagyományos)", "cseh", "svéd", "magyar", "szlovák", "thai", "norvég (bokmål)"}},
    {"sk",
     {"arabčina", "nemčina", "gréčtina", "angličtina", "španielčina", "francúzština", "taliančina", "hebrejčina", "japončina", "kórejčina", "poľština", "portugalčina", "ruština", "turečtina", "čínština", "čínština (tradičná)", "čeština", "švédčina", "maďarčina", "slovenčina", "thajčina", "nórčina (bokmål)"}},
    {"th",
     {"อาหรับ", "เยอรมัน", "กรีก", "อังกฤษ", "สเปน", "ฝรั่งเศส", "อิตาลี", "ฮีบรู", "ญี่ปุ่น", "เกาหลี", "โปแลนด์", "โปรตุเกส", "รัสเซีย", "ตุรกี", "จีน", "จีน (ตัวเต็ม)", "เช็ก", "สวีเดน", "ฮังการี", "สโลวัก", "ไทย", "นอร์เวย์บุคมอล"}},
    {"nb",
     {"arabisk", "tysk", "gresk", "engelsk", "spansk", "fransk", "italiensk", "hebraisk", "japansk", "koreansk", "polsk", "portugisisk", "russisk", "tyrkisk", "kinesisk", "kinesisk (tradisjonell)", "tsjekkisk", "svensk", "ungarsk", "slovakisk", "thai", "norsk bokmål"}},
}};

const NamesRow* rowOf(std::string_view uiLanguageKey) {
  const auto found = std::find_if(kNamesByUiLanguage.begin(), kNamesByUiLanguage.end(),
                                  [&](const NamesRow& row) { return row.uiLanguage == uiLanguageKey; });
  return found == kNamesByUiLanguage.end() ? nullptr : &*found;
}

}  // namespace

std::string languageTableKey(const common::LocaleParts& locale) {
  const std::string text = common::underscoreText(locale);
  const auto locales = common::appLocales();
  const bool isAppLocale = std::any_of(locales.begin(), locales.end(),
                                       [&](const common::AppLocale& appLocale) { return appLocale.localeName == text; });
  return isAppLocale ? text : common::canonicalLanguageCode(locale.language);
}

std::optional<std::string> languageNameIn(std::string_view uiLanguageKey, std::string_view languageKey) {
  const NamesRow* row = rowOf(uiLanguageKey);
  if (row == nullptr) row = rowOf("en");
  const auto column = std::find(kLanguageKeys.begin(), kLanguageKeys.end(), languageKey);
  if (column == kLanguageKeys.end()) return std::nullopt;
  const std::string_view name = row->names[static_cast<std::size_t>(column - kLanguageKeys.begin())];
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

std::optional<std::string> languageNameInUiLanguage(const common::LocaleParts& uiLocale,
                                                    const common::LocaleParts& locale) {
  return languageNameIn(languageTableKey(uiLocale), languageTableKey(locale));
}

QString languageDisplayName(const QWidget* context, const std::string& code) {
  std::string key = code;
  std::replace(key.begin(), key.end(), '-', '_');
  const common::LocaleParts uiLocale = common::parseLocaleName(common::appLocalizationsOf(context)->localeName());
  if (auto name = languageNameIn(languageTableKey(uiLocale), languageTableKey(common::parseLocaleName(key)))) {
    return QString::fromStdString(*name);
  }
  const std::string native = common::nativeLanguageName(common::parseLocaleName(key));
  return QString::fromStdString(native.empty() ? code : native);
}

}  // namespace orvane::root
