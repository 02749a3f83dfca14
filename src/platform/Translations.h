#pragma once
// The game's texts in the player's language. The game is written in English, and an English text is
// its own key: a catalogue (gettext's format, domain "tovrel", one .mo file a language, read by the game
// itself on every build, the browser's too) gives the player's text for it, and a text that no catalogue
// has stays English. Numbers in a text are not part of its
// key: "CAR 2 OF 4" is looked up as "CAR {} OF {}", and the numbers go back into the translation's
// {} in order.
//
// Only what is drawn is translated: the game's state, its records and its automation keep the English
// texts, so that scripts read the same words in every language.
//
//   tv::startTranslations(localeDir);      // once, at start-up
//   tv::setLanguage("de");                 // the player's choice; "" follows the system
//   const std::string& shown = tv::translate(label.text);
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv {

// One language's catalogue, as msgfmt writes it: the English texts and their translations.
class Catalogue {
public:
    // The catalogue in a .mo file's bytes; empty when they are not one or point outside themselves.
    static Catalogue parse(const std::string& bytes);
    // The same from a file (empty when it cannot be read).
    static Catalogue read(const std::filesystem::path& file);
    // The translation of an English text, or null.
    const std::string* find(const std::string& english) const;
    bool empty() const { return texts_.empty(); }

private:
    std::unordered_map<std::string, std::string> texts_;
};

// The languages the game ships, by gettext code, with each one's own name for itself.
struct Language {
    const char* code;  // "de", "pt_BR"; "en" is the game's own English
    const char* name;  // "DEUTSCH"
};
const std::vector<Language>& shippedLanguages();

// Finds the catalogues in `localeDir` (LANG/LC_MESSAGES/tovrel.mo) and takes the system's language from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as every desktop program does.
void startTranslations(const std::filesystem::path& localeDir);

// The language chosen: a code of shippedLanguages(), or "" for the system's. Takes effect at once.
void setLanguage(std::string_view code);
// The code of the language texts are shown in ("en" when nothing is translated).
std::string currentLanguage();

// The player's text for an English text (the English text itself when no catalogue has it).
std::string translate(std::string_view english);
// The key a text is looked up by: its runs of digits become {}. `numbers` gets them, in order.
std::string translationKey(std::string_view english, std::vector<std::string>* numbers = nullptr);

// Grows by one whenever the language changes: what was laid out in the old one is out of date.
int translationGeneration();

}  // namespace tv
