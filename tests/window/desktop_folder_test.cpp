// Where a desktop start's drive C: is: the documents folder found as
// xdg-user-dir finds it, and its Telmox folder made on the first start.
#include "frontends/window/desktop_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace {

// Works on an environment and files held in maps, so the result does not depend on the host. The
// cases fix the order: an absolute XDG_DOCUMENTS_DIR, then user-dirs.dirs, then Documents under
// the home folder, and an empty result without a home.
TEST(DesktopFolderTest, DocumentsFolderAsXdgUserDirFindsIt) {
    const std::string dirs = "/home/ann/.config/user-dirs.dirs";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::map<std::string, std::string> files;
        std::string want;
    } cases[] = {
        {"the variable", {{"HOME", "/home/ann"}, {"XDG_DOCUMENTS_DIR", "/data/docs"}}, {}, "/data/docs"},
        {"user-dirs.dirs under $HOME", {{"HOME", "/home/ann"}},
         {{dirs, "# a comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"}},
         "/home/ann/Dokumente"},
        {"an absolute path, quotes escaped", {{"HOME", "/home/ann/"}},
         {{dirs, "XDG_DOCUMENTS_DIR=\"/srv/my \\\"docs\\\"\"\n"}}, "/srv/my \"docs\""},
        {"XDG_CONFIG_HOME", {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}},
         {{"/cfg/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n"}}, "/home/ann/Papers"},
        {"a relative value is passed over", {{"HOME", "/home/ann"}}, {{dirs, "XDG_DOCUMENTS_DIR=\"docs\"\n"}},
         "/home/ann/Documents"},
        {"no user-dirs.dirs", {{"HOME", "/home/ann"}}, {}, "/home/ann/Documents"},
        {"a relative variable is passed over", {{"HOME", "/home/ann"}, {"XDG_DOCUMENTS_DIR", "docs"}}, {},
         "/home/ann/Documents"},
        {"no home", {}, {}, ""},
    };
    for (const Case& c : cases) {
        // Null stands for an unset variable, as with the C library's getenv. The pointer stays
        // valid because the case owns the string.
        const auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // Paths are matched as exact strings, so the home given with a trailing slash must still
        // lead to a path without a double slash.
        const auto readFile = [&](const std::string& path, std::string& text) {
            auto it = c.files.find(path);
            if (it == c.files.end()) return false;
            text = it->second;
            return true;
        };
        EXPECT_EQ(DocumentsFolder(getenv, readFile), c.want) << c.what;
    }
}

TEST(DesktopFolderTest, TheDriveIsMadeOnTheFirstStart) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::string home = ::testing::TempDir() + "desktop-folder-" + std::to_string(getpid());
    std::filesystem::create_directories(home);
    std::string folder, reason;
    // Documents does not exist yet, so the first pass must make both levels; the second must
    // accept the folder it finds.
    for (int start = 0; start < 2; ++start) {
        ASSERT_TRUE(MakeDesktopDrive(home + "/Documents", folder, reason)) << reason;
        EXPECT_EQ(folder, home + "/Documents/Telmox");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    // Odd documents folders are not a drive, each with its reason: a file
    // where the folder would be, a link to nothing, a folder nobody may
    // write, a path longer than the host takes.
    namespace fs = std::filesystem;
    // From here on `folder` holds the Telmox path, and the cases put their obstacles there. They
    // rely on a refused call leaving that path in it.
    const std::string documents = home + "/Documents";
    const struct {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"a file", [&] { std::ofstream(folder) << "x"; }, "Telmox: is not a folder"},
        {"a link to nothing", [&] { fs::create_symlink(home + "/gone", folder); }, "Telmox: is a link to nothing"},
        {"a read-only folder",
         [&] {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "Telmox: is read only"},
    };
    for (const auto& c : cases) {
        // Clears the previous obstacle, at first the empty folder made above. For a link this
        // removes the link itself, not its target.
        fs::remove(folder);
        c.make();
        EXPECT_FALSE(MakeDesktopDrive(documents, folder, reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        std::error_code ignored;   // a link to nothing has no rights to give back
        // Setting rights follows a link, so the link to nothing fails here; the error_code form
        // keeps that from throwing and ending the test.
        fs::permissions(folder, fs::perms::owner_all, ignored);
    }
    // The name alone is 4100 characters, over the limit before the home path or the Telmox part is
    // counted.
    EXPECT_FALSE(MakeDesktopDrive(home + "/" + std::string(4100, 'd'), folder, reason));
    EXPECT_NE(reason.find("longer than 4095"), std::string::npos) << reason;
    fs::remove_all(home);
}

}  // namespace
