// The drawing's recovery file through the main loop: written beside the
// drawing once it has unsaved changes, the same bytes a save writes, never
// listed, gone after a clean save or a discard; its own name for each
// drawing, the unnamed one's too; the state folder where the drawing's
// folder cannot take it; and at start only one newer than the drawing
// counts.
#include "store/recovery.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/schematic_format.h"
#include "frontends/headless/input_feed.h"
#include "platform/document_status.h"
#include "platform/dirsearch.h"
#include "platform/dosfile.h"
#include "platform/host_requests.h"
#include "platform/recovery_file.h"
#include "shell/host_close.h"
#include "shell/main_loop.h"
#include "state/editor_state.h"
#include "store/history.h"
#include "store/pages.h"
#include "store/schematic_file.h"
#include "store/vector_store.h"
#include "support/editor_machine.h"
#include "support/screen_readers.h"
#include "support/temp_drive.h"
#include "toolkit/file_prompt.h"

namespace {

namespace fs = std::filesystem;

class RecoveryTest : public ::testing::Test {
protected:
    TempDrive drive{"recovery"};
    TempDrive state{"recovery-state"};
    void SetUp() override {
        ASSERT_FALSE(drive.dir.empty());
        setenv("XDG_STATE_HOME", state.dir.c_str(), 1);
        StartEditorMachine(false, drive.Setup());
        SetFeedExhaustLimit(20000);
        SetRecoveryKept(true);
        ResetRecovery();
        ForgetHistory();
    }
    void TearDown() override {
        FinishRecoveryWrites();
        SetRecoveryKept(false);
        ReleaseEditorMachine();
        ForgetHistory();
        unsetenv("XDG_STATE_HOME");
    }
    // A rectangle drawn through the main loop, and the writer let finish.
    static void DrawRectangle(int x) {
        FeedCall([] { ToolMode = ReturnToolMode = ToolRectangle; });
        FeedClickAt(1, x, 100);
        FeedMove(x + 40, 140);
        FeedClick(2);
        RunMainLoopPasses();
        FinishRecoveryWrites();
    }
    static std::string Listing() {
        SearchRec s;
        FindFirst("*.*", 0, s);
        std::string names;
        for (const std::string& n : s.found) names += (names.empty() ? "" : " ") + n;
        return names;
    }
    std::vector<std::string> HiddenFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(drive.dir))
            if (e.path().filename().string()[0] == '.') names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(RecoveryTest, FollowsTheUnsavedDrawingAndGoesWithACleanSave) {
    DrawRectangle(100);
    ASSERT_TRUE(Document.changed);
    ASSERT_TRUE(drive.Exists(".telmox.recovery")) << "the unnamed drawing's recovery file";
    const std::vector<uint8_t> recovered = drive.Read(".telmox.recovery");
    EXPECT_EQ(Listing(), "") << "no listing shows it";

    ASSERT_TRUE(SaveSchematicAs("AMP"));
    EXPECT_EQ(drive.Read("AMP.SCH"), recovered) << "the recovery file is the schematic a save writes";
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{}) << "a clean save takes it away";

    // Another change: the file is named after the drawing now.
    DrawRectangle(200);
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{".AMP.SCH.recovery"});
    EXPECT_EQ(drive.Read(".AMP.SCH.recovery").size(), 3 * VectorRecordSize);
    EXPECT_EQ(Listing(), "AMP.SCH");
    DiscardRecovery();
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{}) << "a discard takes it away";
}

// Two drawings of one folder keep two files; a drawing whose hidden name
// the folder cannot take (a host name near the longest a name can be) has
// it in the state folder, where the next start finds it too.
TEST_F(RecoveryTest, EachDrawingHasItsOwnAndTheStateFolderTakesWhatTheDriveCannot) {
    const std::string longName = std::string(250, 'x') + ".sch";
    drive.WriteText(longName, "");
    std::string alias;
    for (const auto& [dos, host] : DosNamesOf(drive.dir))
        if (host == longName) alias = dos.substr(0, dos.find('.'));
    ASSERT_FALSE(alias.empty());
    for (const std::string& name : {std::string("AMP"), std::string("OTHER"), alias}) {
        CurrentSchematicName = name;
        DrawRectangle(100);
        KeepRecoveryNow();
    }
    EXPECT_TRUE(drive.Exists(".AMP.SCH.recovery"));
    EXPECT_TRUE(drive.Exists(".OTHER.SCH.recovery"));
    const std::string stateFolder = state.dir + "/telmox";
    ASSERT_TRUE(fs::is_directory(stateFolder));
    size_t inState = 0;
    for (const auto& e : fs::directory_iterator(stateFolder)) inState += e.path().extension() == ".recovery";
    EXPECT_EQ(inState, 1u) << "the long name's file";
    std::string found;
    EXPECT_FALSE(FindNewerRecovery(alias + ".SCH", found)) << "the running editor's own is not offered";
    ResetRecovery();   // the next start
    EXPECT_TRUE(FindNewerRecovery(alias + ".SCH", found));
    EXPECT_EQ(found.rfind(stateFolder, 0), 0u) << found;
    AdoptRecoveryFile(found);
    DiscardRecovery();
    EXPECT_FALSE(FindNewerRecovery(alias + ".SCH", found)) << "a discard takes the state folder's adopted one";
    std::vector<std::string> left = HiddenFiles();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".AMP.SCH.recovery", ".OTHER.SCH.recovery"}))
        << "the ones the last session left and this one did not take stay";
}

// Two editors of one folder at once (the first a child process, the same
// program forked off with its drawing): the second neither offers the
// first's recovery file nor writes over it, keeps its own beside it and
// removes only that; once the first has died, its file is offered.
TEST_F(RecoveryTest, ARunningEditorsFileIsItsOwnAndOfferedOnceItDied) {
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first editor: a change, its recovery file written, and on
        // until it is told to end or killed.
        SetRecoveryKept(false);
        DrawRectangle(100);
        SetRecoveryKept(true);
        KeepRecoveryNow();
        char c = 'r';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        if (read(go[0], &c, 1) < 0) _exit(1);
        _exit(0);
    }
    char c = 0;
    pollfd wait{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 20000), 1) << "the first editor never wrote its recovery file";
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const std::vector<uint8_t> firsts = drive.Read(".telmox.recovery");
    ASSERT_EQ(firsts.size(), 2 * VectorRecordSize);

    // The second editor's start: no question (a yes would load the first's
    // drawing), and its own change goes to a file of its own.
    PendingRecoveryOffer = true;
    FeedKey('y');
    RunMainLoopPasses();
    EXPECT_EQ(UsedCount, 0) << "the running editor's recovery file was offered";
    DrawRectangle(200);
    DrawRectangle(300);
    KeepRecoveryNow();
    EXPECT_EQ(drive.Read(".telmox.recovery"), firsts) << "written over the running editor's";
    EXPECT_EQ(drive.Read(".telmox.2.recovery").size(), 3 * VectorRecordSize);
    DiscardRecovery();
    EXPECT_FALSE(drive.Exists(".telmox.2.recovery"));
    EXPECT_TRUE(drive.Exists(".telmox.recovery")) << "removed the running editor's";

    // The first editor dies: its file is free and offered.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    close(ready[0]);
    close(ready[1]);
    close(go[0]);
    close(go[1]);
    PendingRecoveryOffer = true;
    FeedKey('y');
    RunMainLoopPasses();
    EXPECT_EQ(UsedCount, 1) << "the dead editor's drawing (one rectangle) given back over this one's two";
    EXPECT_TRUE(Document.changed);
}

// Every slot of a drawing held by other editors, and no state folder to
// go to: this editor keeps no file for it, says so once, and takes none of
// theirs.
TEST_F(RecoveryTest, WithEverySlotHeldElsewhereNoneIsKeptAndThatIsSaid) {
    std::vector<int> others;
    for (const char* name : {".AMP.SCH.recovery", ".AMP.SCH.2.recovery", ".AMP.SCH.3.recovery", ".AMP.SCH.4.recovery",
                             ".AMP.SCH.5.recovery", ".AMP.SCH.6.recovery", ".AMP.SCH.7.recovery", ".AMP.SCH.8.recovery"}) {
        drive.WriteText(name, "theirs");
        const int fd = open(drive.Host(name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << name;
        others.push_back(fd);
    }
    drive.WriteText("STATE", "");
    setenv("XDG_STATE_HOME", drive.Host("STATE").c_str(), 1);   // a file: no state folder
    CurrentSchematicName = "AMP";
    testing::internal::CaptureStderr();
    DrawRectangle(100);
    KeepRecoveryNow();
    DrawRectangle(200);
    KeepRecoveryNow();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "telmox: the recovery files of " + drive.Host(".AMP.SCH.recovery") +
                        " are all held by other running editors; this one keeps none for that drawing\n");
    DiscardRecovery();
    for (const auto& e : fs::directory_iterator(drive.dir)) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.') {
            EXPECT_EQ(drive.ReadText(name), "theirs") << name;
        }
    }
    for (int fd : others) close(fd);
}

// At start only a recovery file newer than the drawing is offered.
TEST_F(RecoveryTest, OnlyOneNewerThanTheDrawingCounts) {
    drive.Write(".AMP.SCH.recovery", EncodeSchematic(Drawing + 1, 0, 1));
    std::string found;
    EXPECT_TRUE(FindNewerRecovery("AMP.SCH", found)) << "no drawing at all";
    drive.Write("AMP.SCH", EncodeSchematic(Drawing + 1, 0, 1));
    const auto t = fs::last_write_time(drive.Host("AMP.SCH"));
    fs::last_write_time(drive.Host(".AMP.SCH.recovery"), t - std::chrono::seconds(10));
    EXPECT_FALSE(FindNewerRecovery("AMP.SCH", found)) << "older than the drawing";
    fs::last_write_time(drive.Host(".AMP.SCH.recovery"), t + std::chrono::seconds(10));
    EXPECT_TRUE(FindNewerRecovery("AMP.SCH", found)) << "newer than the drawing";
    EXPECT_EQ(found, drive.Host(".AMP.SCH.recovery"));
    EXPECT_FALSE(FindNewerRecovery("OTHER.SCH", found)) << "another drawing's";
}

// The question at start names the drawing as the title does: a long host
// name itself, not the alias drive C: shows it under, in the program's own
// characters, cut short in the middle where the whole name would not leave
// the question one line. The host's close question names it so too, as
// UTF-8.
TEST_F(RecoveryTest, TheQuestionNamesTheDrawingByTheNameTheUserKnows) {
    struct Case {
        const char* host;
        const char* asked;    // code page 437
        const char* closing;  // UTF-8, as the title
    };
    const Case cases[] = {
        {"AMP.SCH", "AMP.SCH", "AMP.SCH"},
        {"my amplifier.sch", "my amplifier.sch", "my amplifier.sch"},
        {"Verst\xC3\xA4rker \xE2\x82\xAC.sch", "Verst\x84rker ?.sch", "Verst\xC3\xA4rker \xE2\x82\xAC.sch"},
        // A name that is not UTF-8 is the DOS program's code page already.
        {"Amp \x81" "ber\x01.sch", "Amp \x81" "ber?.sch", "Amp \xC3\xBC" "ber\xE2\x98\xBA.sch"},
        {"the amplifier of the second stage, with its supply.sch", "the amplifier of the s...pply.sch",
         "the amplifier of the second stage, with its supply.sch"},
    };
    for (const Case& c : cases) {
        drive.Write(c.host, EncodeSchematic(Drawing + 1, 0, 1));
        drive.Write("." + std::string(c.host) + ".recovery", EncodeSchematic(Drawing + 1, 0, 1));
        const auto t = fs::last_write_time(drive.Host(c.host));
        fs::last_write_time(drive.Host(c.host), t - std::chrono::seconds(10));
        std::string alias;
        for (const auto& [dos, host] : DosNamesOf(drive.dir))
            if (host == c.host) alias = dos.substr(0, dos.find('.'));
        ASSERT_FALSE(alias.empty()) << c.host;
        CommandLineSchematic = alias;
        PendingCommandLineLoad = 1;
        PendingRecoveryOffer = true;
        const std::string text = std::string(c.asked) + " has a newer recovery copy. Recover it? [Y/N]";
        const int left = (640 - (8 * static_cast<int>(text.size()) + 8)) / 2;
        bool shown = false;
        FeedCall([&] { shown = TextShown(left + 3, 89, text, 14, 4); });
        FeedKey('n');
        RunMainLoopPasses();
        EXPECT_TRUE(shown) << c.host << " asked as \"" << text << "\"";
        DrawRectangle(100);
        std::string closing;
        SetCloseAnswerer([&](const std::string& drawing) {
            closing = drawing;
            return CloseGoOn;
        });
        InstallHostAnswers();
        FeedCall(HostAsksToClose);
        RunMainLoopPasses();
        EXPECT_EQ(closing, c.closing) << "the close question";
        DiscardRecovery();
        drive.Remove(c.host);
    }
}

}  // namespace
