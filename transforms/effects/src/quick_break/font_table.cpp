/*
 * Finds the banner font of a language in two steps: the tag leads to a customary font name, and
 * that name to a file path relative to the fonts folder. Both tables are built on first use and
 * only read afterwards. Every name used in the language table needs an entry in the installed
 * table, or the lookup throws.
 */
#include "quick_break.h"

#include <map>

namespace tqlu::qlm {

namespace {

// The system's banner fonts by their customary file names, and the font on this
// system that stands in for each.
const std::map<std::string, std::string>& installedFonts() {
    static const std::map<std::string, std::string> fonts = {
        {"segoeui.ttf", "truetype/dejavu/DejaVuSans.ttf"},
        {"msgothic.ttc", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"malgun.ttf", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"msjh.ttc", "opentype/noto/NotoSansCJK-Regular.ttc"},
        {"LeelawUI.ttf", "truetype/tlwg/Loma.ttf"},
    };
    return fonts;
}

const std::map<std::string, std::string>& languageFonts() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> fonts;
        for (const char* tag :
             {"en-US", "en", "ar-SA", "ar", "bg", "ca",         "cs",    "da",    "de-DE", "de", "e",     "en-GB",
              "es-ES", "es", "es-MX", "et", "eu", "fi",         "fr-CA", "fr",    "fr-FR", "g",  "he",    "hr-HR",
              "hr",    "hu", "it-IT", "it", "lt", "lv",         "nb",    "nl-N",  "n",     "p",  "pt-BR", "pt",
              "pt-PT", "ro", "ru",    "sk", "s",  "sr-Latn-RS", "sr",    "sv-SE", "sv",    "tr", "uk"})
            fonts[tag] = "segoeui.ttf";
        fonts["ja"] = "msgothic.ttc";
        fonts["ko"] = "malgun.ttf";
        fonts["th"] = "LeelawUI.ttf";
        for (const char* tag : {"zh", "zh-CN", "zh-Hans-CN"})
            fonts[tag] = "msjh.ttc";
        // These tags get another font name than the group above, though installedFonts() currently
        // leads both to the same file.
        for (const char* tag : {"hk", "zh-HK", "zh-Hant-HK", "tw", "zh-TW", "zh-Hant-TW"})
            fonts[tag] = "msgothic.ttc";
        return fonts;
    }();
    return table;
}

} // namespace

std::string QuickBreak::fontFileFor(const std::string& language) {
    const auto& table = languageFonts();
    // The match is exact and case-sensitive: "de-AT" is not shortened to "de" but counts as
    // unknown. The smallest tag is "ar", so unknown tags end up with segoeui.ttf.
    const auto found = table.find(language);
    // An unknown language takes the font of the smallest tag.
    const std::string& font = found != table.end() ? found->second : table.begin()->second;
    return installedFonts().at(font);
}

} // namespace tqlu::qlm
