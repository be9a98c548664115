// TELMOX_APPEND: the data folder it names (or the installed one, or none),
// and the program's own help, found whatever it names.
#include "frontends/window/data_folder_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/input_feed.h"
#include "platform/dosfile.h"
#include "support/temp_drive.h"

namespace {

TEST(DataFolderSettingTest, TheHelpIsFoundWhateverFolderIsAppended) {
    TempDrive drive{"append-drive"}, installed{"append-installed"}, library{"append-library"};
    installed.WriteText("TELMOX20.HLP", "installed help");
    installed.WriteText("RES.LIB", "starter");
    library.WriteText("MINE.LIB", "mine");
    struct Case {
        const char* what;
        const char* value;   // TELMOX_APPEND, null when unset
        std::string dataFolder, message;
        bool starter;        // the installed library is found
    };
    // A real file on the drive, so that the path exists but is not a folder. The string must
    // outlive the cases, which keep its c_str().
    const std::string file = drive.Host("AMP.SCH");
    drive.WriteText("AMP.SCH", "");
    // Null and empty differ: an unset variable falls back to the installed folder, while an empty
    // one means no data folder at all, and without a message.
    const Case cases[] = {
        {"unset", nullptr, installed.dir, "", true},
        {"a library folder", library.dir.c_str(), library.dir, "", false},
        {"empty", "", "", "", false},
        {"a file", file.c_str(), "", "telmox: TELMOX_APPEND=" + file + " is not a folder; no data folder is searched",
         false},
    };
    for (const Case& c : cases) {
        MachineSetup setup = drive.Setup();
        // Fills setup.dataFolder and returns the complaint, empty when there is none. It has to
        // run before the machine starts, since the machine is started from this setup.
        EXPECT_EQ(ReadDataFolderSetting(c.value, installed.dir, setup), c.message) << c.what;
        EXPECT_EQ(setup.dataFolder, c.dataFolder) << c.what;
        StartHeadlessMachine(setup);
        std::string host;
        EXPECT_TRUE(FindDataFile("TELMOX20.HLP", host)) << c.what << ": the help";
        EXPECT_EQ(host, installed.Host("TELMOX20.HLP")) << c.what;
        // RES.LIB lies only in the installed folder, so it is found only when that is the data
        // folder; the help comes from there in every case.
        EXPECT_EQ(FindDataFile("RES.LIB", host), c.starter) << c.what << ": the starter library";
    }
}

}  // namespace
