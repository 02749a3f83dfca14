// The game's texts in the player's language: a text's numbers are kept out of its key and put back
// into the translation, a language follows the system's variables or the player's choice, and a text
// no catalogue has stays English. Read from the catalogues this build compiled.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/Resources.h"
#include "platform/Translations.h"

namespace {

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    // A null value removes the variable instead of setting it. The old value is copied into a
    // string before the change, because the pointer getenv returns may not outlive setenv. nullopt
    // remembers that the variable was not set, which differs from being set to nothing.
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto [name, value] : vars) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
    }
    // Guards nest: the one inside the language loop ends with its round and puts LANGUAGE back to
    // the outer guard's state, unset, before the outer guard restores the machine's own values.
    ~Environment() {
        for (const auto& [name, old] : saved_) {
            if (old) ::setenv(name.c_str(), old->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(Translations, NumbersStayOutOfTheKey) {
    struct Case {
        const char* text;
        const char* key;
    };
    // Each run of digits becomes one {}, whatever its length: 01:02:59 has three runs and so three
    // marks, while 1000 has one. A text without digits is its own key.
    const Case cases[] = {
        {"CAR 2 OF 4", "CAR {} OF {}"},
        {"REWARD IN 12 s", "REWARD IN {} s"},
        {"TIME REMAINING: 01:02:59", "TIME REMAINING: {}:{}:{}"},
        {"PARKED!", "PARKED!"},
        {"1000", "{}"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tv::translationKey(c.text), c.key) << c.text;
}

TEST(Translations, TheSystemsOrThePlayersLanguageWithEnglishForWhatIsMissing) {
    // LANGUAGE, LC_ALL and LC_MESSAGES come before LANG in gettext's order, so a value from the
    // machine running the test would hide the de_AT set here.
    Environment env({{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "de_AT.UTF-8"}});
    // An empty choice hands the decision back to the system's variables, so a language chosen
    // earlier in the process does not count.
    tv::setLanguage("");
    tv::startTranslations(tv::Resources::localeDir());
    EXPECT_EQ(tv::currentLanguage(), "de") << "Austrian German is German";
    EXPECT_EQ(tv::translate("PARKED!"), "GEPARKT!");
    EXPECT_EQ(tv::translate("CAR 3 OF 4"), "AUTO 3 VON 4") << "the numbers go back into the translation";
    // A miss must return the text itself with its 7, not the key with {} in its place.
    EXPECT_EQ(tv::translate("A TEXT NOBODY TRANSLATED 7"), "A TEXT NOBODY TRANSLATED 7");

    struct Case {
        const char* chosen;
        const char* parked;
    };
    const Case cases[] = {
        {"ru", "ПРИПАРКОВАНО!"}, {"pt_BR", "ESTACIONADO!"}, {"tr", "PARK EDİLDİ!"}, {"en", "PARKED!"},
        {"fr", "GARÉ !"},        {"", "GEPARKT!"},  // back to the system's
    };
    // The rows build on each other: every row picks another language than the one before, so the
    // generation has to rise each time, and the last goes from French back to LANG's German.
    for (const Case& c : cases) {
        const int before = tv::translationGeneration();
        tv::setLanguage(c.chosen);
        EXPECT_GT(tv::translationGeneration(), before) << "what was laid out must be laid out again";
        EXPECT_EQ(tv::translate("PARKED!"), c.parked) << c.chosen;
    }

    // LANGUAGE comes first, as in every desktop program; C is English.
    for (const auto& [language, expected] : {std::pair{"pl:de", "pl"}, {"C", "en"}, {"xx:it", "it"}}) {
        // The choice is still empty from the last row, so the variables decide once
        // startTranslations reads them again. In xx:it the unknown xx is passed over for it; C
        // gives English although LANG still names German.
        Environment lang({{"LANGUAGE", language}});
        tv::startTranslations(tv::Resources::localeDir());
        EXPECT_EQ(tv::currentLanguage(), expected) << language;
    }
    // The language stays set between calls, so it is left at English for whatever runs next in
    // this process.
    tv::setLanguage("en");
}

namespace {

// A catalogue's bytes as msgfmt lays them out (in either byte order): the header, the table of the
// English texts, the table of the translations, then the texts, each ending in a NUL.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& texts, bool bigEndian = false) {
    std::string out;
    // Shifts place the bytes, so the result does not depend on the machine's own order: 4 becomes
    // 04 00 00 00, or 00 00 00 04 when bigEndian.
    auto word = [&](uint32_t w) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? (w >> (24 - 8 * i)) & 0xff : (w >> (8 * i)) & 0xff);
    };
    const uint32_t n = static_cast<uint32_t>(texts.size());
    word(0x950412de);
    word(0);
    word(n);
    // Seven header words take 28 bytes, so the first table starts there. A table entry is 8 bytes:
    // with four texts the second table starts at 60 and the texts at 92.
    word(28);
    word(28 + 8 * n);
    word(0);
    word(0);
    std::string strings;
    const uint32_t base = 28 + 16 * n;
    std::vector<std::pair<uint32_t, uint32_t>> originals, translations;
    for (const auto& [english, _] : texts) {
        // The length leaves out the NUL, and the offset counts from the start of the file. It is
        // taken before the text is appended: in kGerman the empty text sits at 92 and the next one
        // at 93.
        originals.emplace_back(static_cast<uint32_t>(english.size()), base + static_cast<uint32_t>(strings.size()));
        strings += english + '\0';
    }
    for (const auto& [_, translated] : texts) {
        translations.emplace_back(static_cast<uint32_t>(translated.size()), base + static_cast<uint32_t>(strings.size()));
        strings += translated + '\0';
    }
    for (const auto& table : {originals, translations})
        for (auto [length, offset] : table) {
            word(length);
            word(offset);
        }
    return out + strings;
}

// The English texts are in ascending byte order, as msgfmt writes them; keep it when adding one.
// The explicit lengths 16 and 18 keep the NUL between singular and plural, where a plain literal
// would end.
const std::vector<std::pair<std::string, std::string>> kGerman = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"CAR {} OF {}", "AUTO {} VON {}"},
    {"PARKED!", "GEPARKT!"},
    {std::string("{} STAR\0{} STARS", 16), std::string("{} STERN\0{} STERNE", 18)},
};

}  // namespace

TEST(Translations, CataloguesAreReadInEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        const tv::Catalogue c = tv::Catalogue::parse(moFile(kGerman, bigEndian));
        ASSERT_FALSE(c.empty()) << bigEndian;
        ASSERT_TRUE(c.find("PARKED!"));
        EXPECT_EQ(*c.find("PARKED!"), "GEPARKT!");
        EXPECT_EQ(*c.find("CAR {} OF {}"), "AUTO {} VON {}");
        ASSERT_TRUE(c.find("{} STAR")) << "a text with plural forms is found by its first";
        EXPECT_EQ(*c.find("{} STAR"), "{} STERN");
        EXPECT_FALSE(c.find("")) << "the header is no text";
        EXPECT_FALSE(c.find("SETTINGS"));
    }
}

TEST(Translations, ADamagedCatalogueLeavesTheTextsEnglish) {
    const std::string good = moFile(kGerman);
    // Overwrites one word in a copy of the file, low byte first, because good is built in
    // little-endian order.
    auto withWord = [&](size_t at, uint32_t w) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((w >> (8 * i)) & 0xff);
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The offsets follow moFile: 8 holds the count, 12 the place of the first table, 28 and 32 the
    // first text's length and offset. The large values would wrap in 32-bit sums: 0x10000000 texts
    // at 16 bytes each come to 0, and 0xfffffff0 plus a 32-byte table to 16, which looks like a
    // place inside the file.
    const Case cases[] = {
        {"no bytes", ""},
        {"a header cut short", good.substr(0, 12)},
        {"not a catalogue", withWord(0, 0x12345678)},
        {"more texts than the file holds", withWord(8, 0x10000000)},
        {"a table past the end", withWord(12, 0xfffffff0)},
        {"a text past the end", withWord(28 + 4, 0xfffffff0)},
        {"a text longer than the file", withWord(28, 0xffffffff)},
        {"a translation without its NUL", good.substr(0, good.size() - 1)},
    };
    // One bad entry has to empty the whole catalogue, even where the other texts could still be
    // read.
    for (const Case& c : cases) EXPECT_TRUE(tv::Catalogue::parse(c.bytes).empty()) << c.what;
}
