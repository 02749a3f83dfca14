// What the program loads before main(): the libraries it links are loaded (with every library they
// need in turn) before the window can show, so the sound mixer and the WebDAV client, with their
// dozens of decoders and TLS libraries, are opened at their first use instead (SharedLibrary).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "RunGame.h"
#include "platform/SharedLibrary.h"

namespace {

TEST(StartLibraries, TheProgramStartsWithoutTheMixerOrTheWebDavClient) {
    // The loader says what it loads (glibc's LD_DEBUG), here for a program that only prints its version.
    ::setenv("LD_DEBUG", "libs", 1);
    const tvtest::Result r = tvtest::runGame("--version");
    ::unsetenv("LD_DEBUG");
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_NE(r.out.find("libSDL2-2.0.so"), std::string::npos) << "the loader said nothing:\n" << r.out;
    EXPECT_EQ(r.out.find("libSDL2_mixer"), std::string::npos) << "SDL_mixer is loaded at start";
    EXPECT_EQ(r.out.find("libcurl"), std::string::npos) << "libcurl is loaded at start";
}

TEST(StartLibraries, ALibraryIsOpenedByTheFirstNameThatLoadsAndSaysWhyNot) {
    const tv::SharedLibrary missing({"libtovrel-no-such-library.so.1"});
    EXPECT_FALSE(missing.open());
    EXPECT_NE(missing.error().find("libtovrel-no-such-library.so.1"), std::string::npos) << missing.error();
    size_t (*length)(const char*) = nullptr;
    EXPECT_FALSE(missing.find(length, "strlen"));

    const tv::SharedLibrary libc({"libtovrel-no-such-library.so.1", "libc.so.6"});
    ASSERT_TRUE(libc.open()) << libc.error();
    EXPECT_TRUE(libc.error().empty());
    ASSERT_TRUE(libc.find(length, "strlen"));
    EXPECT_EQ(length("tovrel"), 6u);
    void (*none)() = nullptr;
    EXPECT_FALSE(libc.find(none, "tovrel_no_such_function"));
    EXPECT_EQ(none, nullptr);
}

}  // namespace
