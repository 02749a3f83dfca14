// The game's one way of putting files on the disk: whole or not at all, never through a link, private,
// and reads that stop at what a file of its kind can need.
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Runs the routines that write, append, read and make folders against a real directory, then
// judges the result by what is on the disk. The checks go round the code under test: bytes are
// read back with a plain stream and modes with lstat. Each test gets its own folder from SetUp,
// and TearDown removes it, so files planted by one test are not there for the next.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string and not a temporary
        // path.
        std::string templ = (fs::temp_directory_path() / "tovrel-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir_ = templ;
    }
    void TearDown() override {
        std::error_code ec;
        // Deleting entries needs write permission on the folder that holds them. The error_code
        // forms keep a failed cleanup from throwing.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static unsigned modeOf(const fs::path& p) {
        // Zeroed first, so that a path lstat cannot find yields mode 0, which matches none of the
        // expected modes.
        struct stat st {};
        ::lstat(p.c_str(), &st);
        // The mask keeps the setuid, setgid and sticky bits as well, so a stray one also breaks an
        // equality with 0600 or 0700.
        return st.st_mode & 07777;
    }
    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesWholeAndPrivateWithNothingLeftBeside) {
    const mode_t old = ::umask(0);  // a loose umask must not loosen the file
    for (const tv::TempName temp : {tv::TempName::Beside, tv::TempName::Hidden}) {
        const fs::path file = dir_ / (temp == tv::TempName::Beside ? "cloud.json" : "tovrel_save");
        ASSERT_TRUE(tv::writeFileAtomically(file, "first", nullptr, temp));
        // The first write creates the file and this one replaces it; the mode is checked after the
        // replacement.
        ASSERT_TRUE(tv::writeFileAtomically(file, "second", nullptr, temp));
        EXPECT_EQ(slurp(file), "second");
        EXPECT_EQ(modeOf(file), 0600u);
    }
    ::umask(old);
    std::vector<std::string> names;
    // The iterator leaves out only "." and "..", so a leftover whose name starts with a dot is
    // counted too. The two expected names are cloud.json and tovrel_save.
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "a temporary file was left behind";
}

// A link planted under the temporary name (or under the file's own name, for an append) is never written
// through: the file it points to keeps its bytes.
TEST_F(AtomicFileTest, PlantedLinksAreNeverWrittenThrough) {
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, dir_ / "cloud.json.tmp");
    EXPECT_TRUE(tv::writeFileAtomically(dir_ / "cloud.json", "{\"profile\": \"Anna\"}"));
    EXPECT_EQ(slurp(dir_ / "cloud.json"), "{\"profile\": \"Anna\"}");
    // Reading the text back is not enough: slurp follows links, so it would look right even if the
    // name had become a link.
    EXPECT_FALSE(fs::is_symlink(dir_ / "cloud.json"));

    fs::create_symlink(victim, dir_ / "analytics.jsonl");
    std::string why;
    // Unlike the replacing write above, which succeeds despite the planted link, an append must
    // refuse, and say why.
    EXPECT_FALSE(tv::appendToFile(dir_ / "analytics.jsonl", "{\"event\": \"x\"}\n", &why));
    EXPECT_NE(why.find("link"), std::string::npos) << why;
    EXPECT_EQ(slurp(victim), "precious");

    ASSERT_TRUE(tv::appendToFile(dir_ / "plain.jsonl", "a\n"));
    ASSERT_TRUE(tv::appendToFile(dir_ / "plain.jsonl", "b\n"));
    EXPECT_EQ(slurp(dir_ / "plain.jsonl"), "a\nb\n");
    EXPECT_EQ(modeOf(dir_ / "plain.jsonl"), 0600u);
}

TEST_F(AtomicFileTest, MissingFoldersAreMadePrivateAndExistingOnesLeftAlone) {
    const mode_t old = ::umask(022);
    fs::create_directory(dir_ / "shared");
    // 0750 differs both from 0700 and from the 0755 that umask 022 would usually give, so a change
    // to the existing folder's mode would show.
    fs::permissions(dir_ / "shared", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path deep = dir_ / "shared" / "a" / "b" / "tovrel";
    ASSERT_TRUE(tv::makePrivateDirs(deep));
    ::umask(old);
    for (const fs::path& p : {dir_ / "shared" / "a", dir_ / "shared" / "a" / "b", deep}) EXPECT_EQ(modeOf(p), 0700u) << p;
    EXPECT_EQ(modeOf(dir_ / "shared"), 0750u);

    std::ofstream(dir_ / "file") << "x";
    std::string why;
    EXPECT_FALSE(tv::makePrivateDirs(dir_ / "file" / "sub", &why));
    EXPECT_FALSE(why.empty());

    fs::create_directory(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores the folder's missing write bit, so the refusal can be expected only of an
    // ordinary user.
    if (::geteuid() != 0) {
        EXPECT_FALSE(tv::makePrivateDirs(dir_ / "locked" / "tovrel", &why));
        EXPECT_NE(why.find("permission"), std::string::npos) << why;
    }
}

// A folder below a checked one that is a link (profiles/NAME pointing elsewhere) is refused, and so is one
// that is a file; missing ones are made 0700.
TEST_F(AtomicFileTest, FoldersBelowAreOpenedWithoutFollowingLinks) {
    fs::create_directories(dir_ / "elsewhere");
    fs::create_directories(dir_ / "root" / "profiles");
    fs::create_directory_symlink(dir_ / "elsewhere", dir_ / "root" / "profiles" / "Anna");
    std::ofstream(dir_ / "root" / "profiles" / "Bo") << "x";
    const int root = ::open((dir_ / "root").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(root, 0);
    struct Case {
        const char* relative;
        bool create;
        bool opens;
    };
    // The order matters: Cy is first asked for without create and must stay missing, then the last
    // row makes both Cy and x. Anna and Bo are tried with create on, so they are refused for what
    // already stands there.
    for (const Case& c : {Case{"profiles/Anna", true, false}, Case{"profiles/Bo", true, false},
                          Case{"profiles/Cy", false, false}, Case{"profiles/Cy/x", true, true}}) {
        SCOPED_TRACE(c.relative);
        std::string why;
        const int fd = tv::openFolderBelow(root, c.relative, c.create, &why);
        EXPECT_EQ(fd >= 0, c.opens) << why;
        if (fd >= 0) {
            // Writing through the returned descriptor shows that it names the intended folder; the
            // file is looked up by its full path below.
            EXPECT_TRUE(tv::writeFileAtomicallyAt(fd, "tovrel_save", "saved", nullptr, tv::TempName::Hidden));
            ::close(fd);
        }
    }
    ::close(root);
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
    EXPECT_EQ(modeOf(dir_ / "root" / "profiles" / "Cy"), 0700u);
    EXPECT_EQ(slurp(dir_ / "root" / "profiles" / "Cy" / "x" / "tovrel_save"), "saved");
}

TEST_F(AtomicFileTest, ReadsStopAtTheCapWithAClearReason) {
    std::ofstream(dir_ / "scene.json") << std::string(100, 'x');
    fs::create_symlink(dir_ / "scene.json", dir_ / "link.json");
    struct Case {
        fs::path path;
        std::size_t cap;
        bool noFollow;
        tv::ReadStatus status;
        const char* says;
    };
    // The cap is inclusive: the 100-byte file is read whole at cap 100 and refused at 99. The same
    // link is read or refused depending on noFollow alone.
    const Case cases[] = {
        {dir_ / "scene.json", 100, false, tv::ReadStatus::Ok, ""},
        {dir_ / "scene.json", 99, false, tv::ReadStatus::TooLarge, "more than"},
        {dir_ / "link.json", 100, false, tv::ReadStatus::Ok, ""},
        {dir_ / "link.json", 100, true, tv::ReadStatus::NotAFile, "link"},
        {dir_ / "missing.json", 100, false, tv::ReadStatus::NotFound, "does not exist"},
        {"/dev/zero", 100, false, tv::ReadStatus::NotAFile, "not a plain file"},  // endless
        {dir_, 100, false, tv::ReadStatus::NotAFile, "not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string() + " cap " + std::to_string(c.cap));
        const tv::FileRead r = tv::readFileCapped(c.path, c.cap, c.noFollow);
        EXPECT_EQ(r.status, c.status) << r.message;
        // An empty text is found in any message, so the Ok rows demand nothing of it.
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
        // A refused read hands back no bytes at all, not the first 99 of the 100.
        EXPECT_EQ(r.bytes.size(), c.status == tv::ReadStatus::Ok ? 100u : 0u);
    }
}

// A writer killed at any moment of a write through the shared routine leaves the old file or the new one,
// whole; the unique temporary names of a shared folder are the case the store's own kill test does not
// take.
TEST_F(AtomicFileTest, KilledWriterLeavesOldOrNewFileWhole) {
    const std::string a(256 * 1024, 'A');
    std::string b(256 * 1024, 'B');
    // Both contents are 262144 bytes long, so size alone could not reveal a mixture of them; the
    // whole-string comparison below does.
    for (size_t i = 0; i < b.size(); i += 101) b[i] = '\n';
    const fs::path file = dir_ / "tovrel_save";
    ASSERT_TRUE(tv::writeFileAtomically(file, a, nullptr, tv::TempName::Hidden));
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int midWrite = 0;
    for (int iteration = 0; iteration < 120; ++iteration) {
        SCOPED_TRACE(iteration);
        // The pipe tells the parent that the child is running, so the random delay is not used up
        // by a slow fork.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::alarm(20);  // never outlive a failed parent
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            // Never returns, so the child cannot fall through into the rest of the test. It starts
            // with b at n = 0 and then alternates with a.
            for (int n = 0;; ++n) tv::writeFileAtomically(file, n % 2 ? a : b, nullptr, tv::TempName::Hidden);
        }
        ::close(ready[1]);
        char go = 0;
        // The parent has closed its own write end, so a child that dies early gives a read of 0
        // here instead of a hang.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has been reaped by now, so nothing is still writing when the file is read.
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = slurp(file);
        ASSERT_TRUE(now == a || now == b) << "torn file of " << now.size() << " bytes";
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path() == file) continue;
            ++midWrite;  // the kill cut a write short; its temporary file is not content
            // Removed so that the next iteration does not count the same leftover again.
            fs::remove(e.path());
        }
    }
    // Without this the test could pass with each kill falling between two writes, proving nothing
    // about interrupted ones.
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
}

}  // namespace
