#include "platform/Translations.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#include "platform/Log.h"

namespace tv {
namespace {
constexpr const char* kDomain = "tovrel";

struct State {
    std::mutex m;
    bool started = false;
    std::filesystem::path localeDir;
    std::string chosen;  // "" = the system's
    std::string system;  // the system's, as the variables said at start-up
    std::string ours;    // the language texts are looked up in
    int generation = 0;
    Catalogue catalogue;  // the catalogue of that language (empty for English)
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

std::string systemLanguage() {
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* e = std::getenv(v); e && *e) return shippedOf(e);
    return "en";
}

// Reads the catalogue of the language texts are now looked up in.
void apply(State& s) {
    s.ours = s.chosen.empty() ? s.system : s.chosen;
    s.catalogue = s.ours == "en" ? Catalogue{}
                                 : Catalogue::read(s.localeDir / s.ours / "LC_MESSAGES" / (std::string(kDomain) + ".mo"));
    ++s.generation;
}

uint32_t word(const std::string& bytes, size_t at, bool swapped) {
    uint32_t w = 0;
    std::memcpy(&w, bytes.data() + at, 4);
    return swapped ? (w >> 24) | ((w >> 8) & 0xff00u) | ((w << 8) & 0xff0000u) | (w << 24) : w;
}
}  // namespace

Catalogue Catalogue::parse(const std::string& bytes) {
    // A gettext catalogue: a magic word (in the writer's byte order), a revision, the count of texts,
    // and where the tables of the English texts and of their translations start; each table entry is a
    // length and an offset of a text that ends in a NUL. Anything that points outside the file makes
    // the whole catalogue unread: the texts then stay English.
    Catalogue c;
    const size_t size = bytes.size();
    if (size < 20) return c;
    const uint32_t magic = word(bytes, 0, false);
    const bool swapped = magic == 0xde120495u;
    if (!swapped && magic != 0x950412deu) return c;
    const uint64_t n = word(bytes, 8, swapped), originals = word(bytes, 12, swapped), translations = word(bytes, 16, swapped);
    if (originals + 8 * n > size || translations + 8 * n > size) return c;
    auto text = [&](uint64_t entry, std::string_view& out) {
        const uint64_t length = word(bytes, entry, swapped), offset = word(bytes, entry + 4, swapped);
        if (offset + length >= size || bytes[offset + length] != '\0') return false;
        out = std::string_view(bytes.data() + offset, length);
        return true;
    };
    for (uint64_t i = 0; i < n; ++i) {
        std::string_view english, translated;
        if (!text(originals + 8 * i, english) || !text(translations + 8 * i, translated)) return Catalogue{};
        // A text with plural forms holds them one after the other, NUL between: the first is the one.
        english = english.substr(0, english.find('\0'));
        translated = translated.substr(0, translated.find('\0'));
        // The empty text is the catalogue's own header.
        if (!english.empty() && !translated.empty()) c.texts_.emplace(english, translated);
    }
    return c;
}

Catalogue Catalogue::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Catalogue c = parse(bytes);
    if (c.empty()) logWarning("texts: " + file.string() + " holds no catalogue the game can read; the texts stay English");
    return c;
}

const std::string* Catalogue::find(const std::string& english) const {
    const auto it = texts_.find(english);
    return it == texts_.end() ? nullptr : &it->second;
}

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
    s.started = true;
    s.localeDir = localeDir;
    s.system = systemLanguage();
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
    const std::string* found = s.catalogue.find(key);
    const std::string& t = found ? *found : key;
    if (numbers.empty()) return t;
    // The numbers go back in order; a translation with fewer {} drops the rest, one with more leaves {}.
    std::string out;
    size_t n = 0;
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
