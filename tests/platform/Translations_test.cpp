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
    explicit Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
        for (auto [name, value] : vars) {
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value) ::setenv(name, value, 1);
            else ::unsetenv(name);
        }
    }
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
    Environment env({{"LANGUAGE", nullptr}, {"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "de_AT.UTF-8"}});
    tv::setLanguage("");
    tv::startTranslations(tv::Resources::localeDir());
    EXPECT_EQ(tv::currentLanguage(), "de") << "Austrian German is German";
    EXPECT_EQ(tv::translate("PARKED!"), "GEPARKT!");
    EXPECT_EQ(tv::translate("CAR 3 OF 4"), "AUTO 3 VON 4") << "the numbers go back into the translation";
    EXPECT_EQ(tv::translate("A TEXT NOBODY TRANSLATED 7"), "A TEXT NOBODY TRANSLATED 7");

    struct Case {
        const char* chosen;
        const char* parked;
    };
    const Case cases[] = {
        {"ru", "ПРИПАРКОВАНО!"}, {"pt_BR", "ESTACIONADO!"}, {"tr", "PARK EDİLDİ!"}, {"en", "PARKED!"},
        {"fr", "GARÉ !"},        {"", "GEPARKT!"},  // back to the system's
    };
    for (const Case& c : cases) {
        const int before = tv::translationGeneration();
        tv::setLanguage(c.chosen);
        EXPECT_GT(tv::translationGeneration(), before) << "what was laid out must be laid out again";
        EXPECT_EQ(tv::translate("PARKED!"), c.parked) << c.chosen;
    }

    // LANGUAGE comes first, as in every desktop program; C is English.
    for (const auto& [language, expected] : {std::pair{"pl:de", "pl"}, {"C", "en"}, {"xx:it", "it"}}) {
        Environment lang({{"LANGUAGE", language}});
        tv::startTranslations(tv::Resources::localeDir());
        EXPECT_EQ(tv::currentLanguage(), expected) << language;
    }
    tv::setLanguage("en");
}
