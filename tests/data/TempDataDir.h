#pragma once
// A fresh data directory for one test, with the preference store opened in it.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

namespace tvtest {

class TempDataDir {
public:
    TempDataDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "tovrel-test-XXXXXX").string();
        if (char* made = ::mkdtemp(templ.data())) path_ = made;
        tv::PreferenceStore::instance().open(path_);
    }
    ~TempDataDir() {
        tv::PreferenceStore::instance().close();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Closes and reopens the store, as a restarted game would.
    void reopen() {
        tv::PreferenceStore::instance().close();
        tv::PreferenceStore::instance().open(path_);
    }

private:
    std::filesystem::path path_;
};

}  // namespace tvtest
