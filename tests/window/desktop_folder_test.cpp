// Where a desktop start's drive C: is: the documents folder found as
// xdg-user-dir finds it, and its Telmox folder made on the first start.
#include "frontends/window/desktop_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// DocumentsFolder gets its variables and files through two callbacks, so each row can describe a
// whole machine in two maps. The rows pin the order of the search: an absolute XDG_DOCUMENTS_DIR,
// then the entry in user-dirs.dirs, then $HOME/Documents, and an empty string when there is no
// home.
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
        // An absent variable gives null, as the C library's getenv does. The pointer returned
        // belongs to the row's own map, so it stays good for the whole call.
        const auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // The path must match a key exactly. That is what makes the row with HOME=/home/ann/ pass
        // only if the slash is not doubled in front of .config.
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
    const std::string home = ::testing::TempDir() + "desktop-folder-" + std::to_string(getpid());
    std::filesystem::create_directories(home);
    std::string folder, reason;
    for (int start = 0; start < 2; ++start) {
        // Only home exists before the first pass, so that call has to make Documents as well as
        // Telmox; the second pass has to accept the folder already there.
        ASSERT_TRUE(MakeDesktopDrive(home + "/Documents", folder, reason)) << reason;
        EXPECT_EQ(folder, home + "/Documents/Telmox");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    // A file where the folder would be is not a drive.
    std::filesystem::remove(folder);
    { std::ofstream(folder) << "x"; }
    // The unnamed stream closed at the end of its statement, so a plain file now holds the name.
    EXPECT_FALSE(MakeDesktopDrive(home + "/Documents", folder, reason));
    EXPECT_NE(reason.find("Telmox"), std::string::npos) << reason;
    std::filesystem::remove_all(home);
}

}  // namespace
