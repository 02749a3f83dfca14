#include "platform/Translations.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/Log.h"

namespace tv {
namespace {
constexpr const char* kDomain = "tovrel";
#ifdef __EMSCRIPTEN__
// The browser's C library reads catalogues its own way (no LANGUAGE, and it faults on ours): the page
// keeps the player's choice of language but shows the game's own English texts.
constexpr bool kCatalogues = false;
#else
constexpr bool kCatalogues = true;
#endif

struct State {
    std::mutex m;
    bool started = false;
    std::string chosen;  // "" = the system's
    std::string system;  // the system's, as the variables said at start-up
    std::string ours;    // what the game put in LANGUAGE for gettext (not the system's word)
    int generation = 0;
    std::unordered_map<std::string, std::string> cache;  // key -> translated key, this generation
};
State& state() {
    static State s;
    return s;
}

// The first language of a LANGUAGE-style list that the game ships ("de_AT:fr" -> "de"), else "en".
std::string shippedOf(std::string_view list) {
    while (!list.empty()) {
        const size_t colon = list.find(':');
        std::string_view one = list.substr(0, colon);
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        one = one.substr(0, one.find_first_of(".@"));
        if (one == "C" || one == "POSIX" || one.starts_with("en")) return "en";
        for (const Language& l : shippedLanguages())
            if (one == l.code) return l.code;
        // "de_AT" is German, "pt_PT" is not Brazilian but nearer to it than to English.
        const std::string_view base = one.substr(0, one.find('_'));
        for (const Language& l : shippedLanguages())
            if (base == std::string_view(l.code).substr(0, std::string_view(l.code).find('_'))) return l.code;
    }
    return "en";
}

std::string systemLanguage(const std::string& ours) {
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* e = std::getenv(v); e && *e && !(std::strcmp(v, "LANGUAGE") == 0 && ours == e)) return shippedOf(e);
    return "en";
}

// Tells gettext the language texts are looked up in, and forgets the looked-up texts of the one before.
void apply(State& s) {
    s.ours = s.chosen.empty() ? s.system : s.chosen;
    setenv("LANGUAGE", s.ours.c_str(), 1);
    // Setting the domain again makes gettext look again, in the language now asked for.
    textdomain(kDomain);
    ++s.generation;
    s.cache.clear();
}
}  // namespace

const std::vector<Language>& shippedLanguages() {
    static const std::vector<Language> all = {
        {"en", "ENGLISH"},   {"de", "DEUTSCH"}, {"fr", "FRANÇAIS"}, {"es", "ESPAÑOL"},  {"pt_BR", "PORTUGUÊS"},
        {"it", "ITALIANO"},  {"pl", "POLSKI"},  {"tr", "TÜRKÇE"},   {"ru", "РУССКИЙ"},
    };
    return all;
}

void startTranslations(const std::filesystem::path& localeDir) {
    State& s = state();
    std::lock_guard lock(s.m);
    // Messages only: numbers are read and written the same in every language.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    // gettext passes over LANGUAGE in the plain C locale; C.UTF-8 is C with text in UTF-8.
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    if (kCatalogues) {
        bindtextdomain(kDomain, localeDir.c_str());
        bind_textdomain_codeset(kDomain, "UTF-8");
    }
    s.started = true;
    s.system = systemLanguage(s.ours);
    apply(s);
    logDebug("texts: " + s.ours + " from " + localeDir.string());
}

void setLanguage(std::string_view code) {
    State& s = state();
    std::lock_guard lock(s.m);
    s.chosen = code;
    if (s.started) apply(s);
}

std::string currentLanguage() {
    State& s = state();
    std::lock_guard lock(s.m);
    if (!s.started) return "en";
    return s.chosen.empty() ? s.system : s.chosen;
}

int translationGeneration() {
    State& s = state();
    std::lock_guard lock(s.m);
    return s.generation;
}

std::string translationKey(std::string_view english, std::vector<std::string>* numbers) {
    std::string key;
    key.reserve(english.size());
    for (size_t i = 0; i < english.size();) {
        if (english[i] >= '0' && english[i] <= '9') {
            size_t j = i;
            while (j < english.size() && english[j] >= '0' && english[j] <= '9') ++j;
            if (numbers) numbers->emplace_back(english.substr(i, j - i));
            key += "{}";
            i = j;
        } else {
            key += english[i++];
        }
    }
    return key;
}

std::string translate(std::string_view english) {
    State& s = state();
    std::lock_guard lock(s.m);
    if (!s.started || english.empty()) return std::string(english);
    std::vector<std::string> numbers;
    const std::string key = translationKey(english, &numbers);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) {
        const char* t = kCatalogues ? dgettext(kDomain, key.c_str()) : nullptr;
        it = s.cache.emplace(key, t ? t : key).first;
    }
    if (numbers.empty()) return it->second;
    // The numbers go back in order; a translation with fewer {} drops the rest, one with more leaves {}.
    std::string out;
    size_t n = 0;
    const std::string& t = it->second;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "{}") == 0 && n < numbers.size()) {
            out += numbers[n++];
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

}  // namespace tv
