// Directory search: which host entries are DOS files, DOS wildcard
// matching on name and extension, and the order names come out in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frontends/headless/input_feed.h"
#include "platform/dirsearch.h"
#include "platform/dosfile.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;

namespace {

// Checks directory search against real files on a temporary drive. SetUp fills the drive and
// starts the machine on it; Search then walks FindFirst and FindNext until DosError is nonzero,
// returning the joined names and that last status. Two tests compare these with tables of
// patterns, the second after restarting the machine with a data folder. Size and attributes are
// read straight from the search record.
class DirSearchTest : public ::testing::Test {
protected:
    TempDrive drive{"dirsearch"};
    // A reference into drive, not a copy, so drive must stay declared first.
    const std::string& root = drive.dir;

    void SetUp() override {
        ASSERT_FALSE(root.empty()) << "no temporary drive C:";
        for (const char* name : {"zeta.sch", "AMP1.SCH", "b.Sch", "c.lib", "noext", ".hidden.sch",
                                 "toolongname.sch", "two.dots.sch", "caf\xc3\xa9.sch", "Sub/x.sch"}) {
            fs::create_directories(fs::path(root + "/" + name).parent_path());
            // The unnamed stream closes at the end of the statement, so the five bytes are written
            // before any search.
            std::ofstream(root + "/" + name) << "12345";
        }
        // Its name fits *.SCH, yet no expected list has it: a folder must not come out as a file.
        fs::create_directory(root + "/dir.sch");
        StartHeadlessMachine(drive.Setup());
    }

    // Every name the search yields, space separated, and the final DosError.
    std::string Search(const std::string& pattern, int& error) {
        SearchRec s;
        std::string names;
        FindFirst(pattern, FaArchive | FaReadOnly, s);
        while (DosError() == 0) {
            names += (names.empty() ? "" : " ") + s.name;
            FindNext(s);
        }
        error = DosError();
        return names;
    }
};

TEST_F(DirSearchTest, PatternsMatchNameAndExtensionSeparately) {
    struct Case { const char* pattern; const char* names; int error; };
    // Status 18 ends a search that ran, even with no match; 3 means the path's folder is missing
    // or is a file. "A*" has no extension, so it passes over AMP1.SCH, while "*." takes only
    // NOEXT.
    const Case cases[] = {
        // Long names and UTF-8 ones under their aliases.
        {"*.SCH", "AMP1.SCH B.SCH CAF862~1.SCH TO84FA~1.SCH TWE39F~1.SCH ZETA.SCH", 18},
        {"C:\\*.*", "AMP1.SCH B.SCH C.LIB CAF862~1.SCH NOEXT TO84FA~1.SCH TWE39F~1.SCH ZETA.SCH", 18},
        {"", "AMP1.SCH B.SCH C.LIB CAF862~1.SCH NOEXT TO84FA~1.SCH TWE39F~1.SCH ZETA.SCH", 18},
        {"*.lib", "C.LIB", 18},
        {"?.SCH", "B.SCH", 18},
        {"A???.S?H", "AMP1.SCH", 18},
        {"*.", "NOEXT", 18},
        {"A*", "", 18},
        {"Q*.SCH", "", 18},
        {"SUB\\*.SCH", "X.SCH", 18},
        {"c:\\sub\\", "X.SCH", 18},
        {"MISSING\\*.SCH", "", 3},
        {"ZETA.SCH\\*.*", "", 3},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_EQ(Search(c.pattern, error), c.names) << "pattern \"" << c.pattern << "\"";
        EXPECT_EQ(error, c.error) << "pattern \"" << c.pattern << "\"";
    }
}

TEST_F(DirSearchTest, EntriesCarryTheirSize) {
    SearchRec s;
    FindFirst("NOEXT", FaArchive, s);
    ASSERT_EQ(DosError(), 0);
    EXPECT_EQ(s.name, "NOEXT");
    EXPECT_EQ(s.size, 5u);
    EXPECT_EQ(s.attr & FaReadOnly, 0);
}

TEST_F(DirSearchTest, DataFolderFollowsTheDriveAndIsShadowedByIt) {
    std::string data = root + "-data";
    fs::create_directory(data);
    // Seven bytes against the drive's five, so a size tells which b.sch was found.
    for (const char* name : {"b.sch", "Alpha.SCH", "Omega.sch", "R.LIB", "long-name.sch"})
        std::ofstream(data + "/" + name) << "1234567";
    MachineSetup setup;
    setup.driveRoot = root;
    setup.dataFolder = data;
    StartHeadlessMachine(setup);
    struct Case { const char* pattern; const char* names; int error; };
    // Data folder names follow the drive's, each group sorted by itself: ALPHA.SCH comes after
    // ZETA.SCH. B.SCH appears once at the root, but under SUB, which holds only X.SCH, the data
    // folder's shows.
    const Case cases[] = {
        {"*.SCH", "AMP1.SCH B.SCH CAF862~1.SCH TO84FA~1.SCH TWE39F~1.SCH ZETA.SCH ALPHA.SCH LO4CF1~1.SCH OMEGA.SCH", 18},
        {"*.LIB", "C.LIB R.LIB", 18},
        {"SUB\\*.SCH", "X.SCH ALPHA.SCH B.SCH LO4CF1~1.SCH OMEGA.SCH", 18},
        {"MISSING\\*.LIB", "R.LIB", 18},
        {"MISSING\\*.TXT", "", 3},
    };
    for (const Case& c : cases) {
        int error = -1;
        EXPECT_EQ(Search(c.pattern, error), c.names) << "pattern \"" << c.pattern << "\"";
        EXPECT_EQ(error, c.error) << "pattern \"" << c.pattern << "\"";
    }
    SearchRec s;
    FindFirst("B.SCH", FaArchive | FaReadOnly, s);
    EXPECT_EQ(s.size, 5u) << "the drive's B.SCH, not the data folder's";
    FindFirst("OMEGA.SCH", FaArchive | FaReadOnly, s);
    EXPECT_EQ(s.attr, FaArchive | FaReadOnly) << "the data folder is read only";
    fs::remove_all(data);
}

}  // namespace
