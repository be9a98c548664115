// DOS files on drive C:: path resolution under the drive root, the status
// codes the program checks, short reads, a full disk and the sticky status.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "frontends/headless/input_feed.h"
#include "platform/dirsearch.h"
#include "platform/dosfile.h"
#include "support/temp_drive.h"

namespace fs = std::filesystem;

namespace {

class DosFileTest : public ::testing::Test {
protected:
    TempDrive drive{"dosfile"};
    const std::string& root = drive.dir;

    void SetUp() override {
        ASSERT_FALSE(root.empty()) << "no temporary drive C:";
        fs::create_directory(root + "/Sub");
        Put("Sub/Amp1.sch", "0123456789");
        StartHeadlessMachine(drive.Setup());
    }
    void TearDown() override {
        SetDiskSpaceLimit(-1);
        IoResult();
    }
    void Put(const std::string& rel, const std::string& bytes) {
        std::ofstream(root + "/" + rel, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& rel) {
        std::ifstream in(root + "/" + rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The drive's listing of its current folder, names space-separated.
    static std::string Listing() {
        SearchRec s;
        FindFirst("*.*", 0, s);
        std::string names;
        for (const std::string& n : s.found) names += (names.empty() ? "" : " ") + n;
        return names;
    }
};

TEST_F(DosFileTest, PathsResolveWithoutCaseAndStayOnTheDrive) {
    struct Case { const char* dos; bool forCreate; const char* host; };
    // Parts that exist come back in their host spelling, while a name still to be created is put
    // in upper case: \sub\new.sch becomes /Sub/NEW.SCH. Going up from the root stays at the root,
    // so the two surplus steps in SUB\..\..\..\x.lib change nothing and the result is /X.LIB.
    const Case cases[] = {
        {"C:\\SUB\\AMP1.SCH", false, "/Sub/Amp1.sch"},
        {"c:/sub/amp1.SCH", false, "/Sub/Amp1.sch"},
        {"\\sub\\new.sch", true, "/Sub/NEW.SCH"},
        {"..\\..\\SUB\\AMP1.SCH", false, "/Sub/Amp1.sch"},
        {"SUB\\..\\..\\..\\x.lib", true, "/X.LIB"},
        {".\\SUB\\.\\AMP1.SCH", false, "/Sub/Amp1.sch"},
        {"C:\\", false, ""},
    };
    for (const Case& c : cases) {
        std::string host;
        ASSERT_TRUE(ResolveDosPath(c.dos, host, c.forCreate)) << c.dos;
        EXPECT_EQ(host, root + c.host) << c.dos;
    }
    // These are tried with forCreate set, so a missing last name alone would be no reason to
    // refuse. What refuses them is the form of the name, an unknown drive, a missing folder, or a
    // file used as a folder.
    const char* refused[] = {"A*.SCH", "WHAT?.SCH", "TOOLONGNAME.SCH", "A.SCHX", "A.B.C",
                             "MISSING\\A.SCH", "D:\\A.SCH", "SUB\\AMP1.SCH\\X", "A<B", "NAME.",
                             "/etc:passwd", "TAB\tNAME", " AMP.SCH", "Y  AMP.SCH", "AMP .SCH"};
    for (const char* dos : refused) {
        std::string host;
        EXPECT_FALSE(ResolveDosPath(dos, host, true)) << dos;
    }
}

TEST_F(DosFileTest, FailuresGiveTheirStatusCodes) {
    DosFile f;
    Reset(f, 28);
    EXPECT_EQ(IoResult(), 102) << "never assigned";

    struct Case { const char* path; int status; };
    // A missing file gives 2 but a missing folder gives 3, and a name that could not exist counts
    // as a bad path, also 3. SUB exists but is a folder, hence 5.
    const Case cases[] = {{"NOFILE.SCH", 2}, {"NODIR\\A.SCH", 3}, {"SUB", 5}, {"BAD*.SCH", 3}};
    for (const Case& c : cases) {
        Assign(f, c.path);
        Reset(f, 28);
        EXPECT_EQ(IoResult(), c.status) << c.path;
        EXPECT_EQ(f.host, nullptr) << c.path;
    }

    Assign(f, "SUB\\AMP1.SCH");
    uint8_t buf[28];
    // Assign only names the file, so reading it now meets a closed file and gives 103.
    BlockRead(f, buf, 1);
    EXPECT_EQ(IoResult(), 103) << "read before opening";
    Close(f);
    EXPECT_EQ(IoResult(), 103) << "closing a closed file";
    // Eof both answers true and raises 103 itself, since the status from Close has already been
    // taken. A read loop that tests Eof therefore ends even when the file never opened.
    EXPECT_TRUE(Eof(f)) << "a file that cannot be read is at its end";
    EXPECT_EQ(IoResult(), 103);
}

TEST_F(DosFileTest, NewFilesGetUpperCaseNamesAndRecordsRoundTrip) {
    DosFile f;
    Assign(f, "c:\\sub\\parts.prt");
    Rewrite(f, 4);
    ASSERT_EQ(IoResult(), 0);
    const char data[] = "aaaabbbbcccc";
    BlockWrite(f, data, 3);
    // Size and position count records, not bytes: 12 bytes in records of 4 make 3.
    EXPECT_EQ(FileSize(f), 3u);
    EXPECT_EQ(FilePos(f), 3u);
    Seek(f, 1);
    char back[4];
    BlockRead(f, back, 1);
    EXPECT_EQ(std::string(back, 4), "bbbb");
    // Reading record 1 moved the position to record 2, so the next write replaces cccc instead of
    // adding a fourth record, and the position then stands at the end.
    EXPECT_FALSE(Eof(f));
    BlockWrite(f, "XXXX", 1);  // writing right after reading, in place
    EXPECT_TRUE(Eof(f));
    Close(f);
    ASSERT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("Sub/PARTS.PRT"), "aaaabbbbXXXX");

    Assign(f, "SUB\\Parts.Prt");  // found again whatever the case
    Reset(f, 4);
    EXPECT_EQ(FileSize(f), 3u);
    Close(f);
    EXPECT_EQ(IoResult(), 0);
}

TEST_F(DosFileTest, TruncateCutsAtThePositionAndNeedsAWritableFile) {
    Put("TAIL.DAT", "aaaabbbbcc");
    DosFile f;
    Assign(f, "TAIL.DAT");
    Reset(f, 4);
    // Record 1 starts at byte 4, so the cut drops bbbb and the odd cc, leaving one record. The
    // position stays at the cut, which is why the following write makes the file aaaaXXXX.
    Seek(f, 1);
    Truncate(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(FileSize(f), 1u);
    BlockWrite(f, "XXXX", 1);
    Close(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("TAIL.DAT"), "aaaaXXXX");

    fs::permissions(root + "/TAIL.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Reset(f, 4);
    // A cut at record 0 would empty the file, so the unchanged contents below prove that the
    // refused call did nothing. Had Reset failed on the read-only file, its status would have been
    // reported in place of 105.
    Seek(f, 0);
    Truncate(f);
    EXPECT_EQ(IoResult(), 105);
    Close(f);
    IoResult();
    EXPECT_EQ(Get("TAIL.DAT"), "aaaaXXXX");
    fs::permissions(root + "/TAIL.DAT", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DosFileTest, ShortReadIsStatus100UnlessTheCallerCounts) {
    DosFile f;
    Assign(f, "SUB\\AMP1.SCH");  // 10 bytes: two whole records of 4 and a piece
    Reset(f, 4);
    char buf[12] = {};
    BlockRead(f, buf, 3);
    EXPECT_EQ(IoResult(), 100);
    EXPECT_EQ(std::string(buf, 8), "01234567") << "the whole records read are kept";

    // The same read again from the start, now with a counter: the caller learns of the 2 whole
    // records from done, so coming up short is no failure. Starting done at 99 shows that the call
    // really sets it.
    Seek(f, 0);
    uint16_t done = 99;
    BlockRead(f, buf, 3, &done);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(done, 2);
    Close(f);
}

TEST_F(DosFileTest, FullDiskTakesWhatFitsAndFailsWith101) {
    DosFile f;
    Assign(f, "FULL.DAT");
    Rewrite(f, 4);
    // Ten bytes of room take two records of 4, so done is 2 and 8 bytes are written. The 2 bytes
    // left are not filled with a piece of a record, which is why the host file ends at 8 bytes.
    SetDiskSpaceLimit(10);
    uint16_t done = 0;
    BlockWrite(f, "111122223333", 3, &done);
    EXPECT_EQ(IoResult(), 101) << "a short write is a failure even when counted";
    EXPECT_EQ(done, 2);
    BlockWrite(f, "4444", 1);
    EXPECT_EQ(IoResult(), 101) << "the two bytes left hold no record";
    Close(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("FULL.DAT"), "11112222");
}

TEST_F(DosFileTest, ReadOnlyFileOpensForReadingOnlyWhateverTheRights) {
    Put("LOCKED.SCH", "abcd");
    // A superuser's host calls succeed whatever these bits say, so the statuses below hold for
    // every user only if the bits themselves are looked at.
    fs::permissions(root + "/LOCKED.SCH", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    DosFile f;
    Assign(f, "LOCKED.SCH");
    Reset(f, 4);
    ASSERT_EQ(IoResult(), 0);
    char back[4];
    BlockRead(f, back, 1);
    EXPECT_EQ(std::string(back, 4), "abcd");
    Seek(f, 0);
    // Writing to a file opened for reading only gives 105, whereas creating or erasing it is
    // refused with 5. The file itself is unchanged in each case.
    BlockWrite(f, "XXXX", 1);
    EXPECT_EQ(IoResult(), 105);
    Close(f);
    IoResult();
    Rewrite(f, 4);
    EXPECT_EQ(IoResult(), 5) << "not created anew";
    EraseFile(f);
    EXPECT_EQ(IoResult(), 5) << "not erased";
    EXPECT_EQ(Get("LOCKED.SCH"), "abcd");
    fs::permissions(root + "/LOCKED.SCH", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(DosFileTest, OnlyRegularFilesOpenAndNothingElseBlocks) {
    // A FIFO with no writer would block a reader for good, a socket or a
    // device (here reached through a link) is no file either: each is
    // refused at once with "access denied", for reading and for creating,
    // and neither erased nor renamed over.
    ASSERT_EQ(mkfifo((root + "/PIPE.SCH").c_str(), 0644), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = root + "/SOCK.SCH";
    // The length must be strictly below the array size to leave room for the closing zero. The
    // copy does not write one; it comes from addr having been zeroed.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    sockPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    fs::create_symlink("/dev/null", root + "/NULL.SCH");
    Put("PLAIN.SCH", "abcd");
    for (const char* name : {"PIPE.SCH", "SOCK.SCH", "NULL.SCH"}) {
        DosFile f;
        Assign(f, name);
        Reset(f, 4);
        EXPECT_EQ(IoResult(), 5) << name << " opened";
        EXPECT_EQ(f.host, nullptr) << name;
        Rewrite(f, 4);
        EXPECT_EQ(IoResult(), 5) << name << " created";
        EXPECT_EQ(f.host, nullptr) << name;
        EraseFile(f);
        EXPECT_EQ(IoResult(), 5) << name << " erased";
        // The handle is pointed at an ordinary file, so that only the target can be the reason for
        // refusing the rename. PLAIN.SCH must still be there after all three rounds.
        Assign(f, "PLAIN.SCH");
        RenameFile(f, name);
        EXPECT_EQ(IoResult(), 5) << "renamed over " << name;
    }
    EXPECT_TRUE(fs::is_fifo(root + "/PIPE.SCH"));
    EXPECT_TRUE(fs::is_symlink(root + "/NULL.SCH"));
    EXPECT_EQ(Get("PLAIN.SCH"), "abcd");
    close(sock);
}

TEST_F(DosFileTest, TemporaryFileIsUnseenAndReplacesItsTargetOnlyWhenCommitted) {
    Put("Amp2.sch", "old!");
    fs::permissions(root + "/Amp2.sch", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Counts what the host sees at the top of the drive, hidden names included. Sub and Amp2.sch
    // make 2, so a temporary with a name shows up as a third entry and an unnamed one leaves the
    // count alone.
    const auto entries = [&] { return std::distance(fs::directory_iterator(root), {}); };
    // An unnamed temporary has no entry at all; a named one is hidden.
    for (bool unnamed : {true, false}) {
        SetUnnamedTemporaries(unnamed);
        for (bool commit : {false, true}) {
            // The old contents are put back for each round, because a committed round leaves new!
            // behind and the next one would then prove nothing.
            Put("Amp2.sch", "old!");
            DosFile f;
            Assign(f, "AMP2.SCH");
            RewriteTemporary(f, 4);
            ASSERT_EQ(IoResult(), 0);
            BlockWrite(f, "new!", 1);
            EXPECT_EQ(entries(), unnamed ? 2 : 3) << "the temporary file while it is written";
            SearchRec s;
            FindFirst("*.*", 0, s);
            EXPECT_EQ(s.found, std::vector<std::string>{"AMP2.SCH"}) << "no listing shows it";
            EXPECT_EQ(Get("Amp2.sch"), "old!");
            // Both calls end the writing, but only CommitFile puts the new contents in place;
            // Close throws the temporary away and the old file stays as it was.
            if (commit) CommitFile(f);
            else Close(f);
            EXPECT_EQ(IoResult(), 0);
            EXPECT_EQ(entries(), 2) << (commit ? "committed" : "closed") << ", unnamed " << unnamed;
            EXPECT_EQ(Get("Amp2.sch"), commit ? "new!" : "old!");
        }
    }
    // The setting outlasts this test, so it is put back to true before the remaining checks.
    SetUnnamedTemporaries(true);
    EXPECT_EQ(fs::status(root + "/Amp2.sch").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the replaced file's rights are kept";

    // Refused where creating anew would be, leaving nothing behind.
    fs::create_directory(root + "/DIR.SCH");
    for (const char* name : {"DIR.SCH", "NODIR\\A.SCH", "SUB\\BAD*.SCH"}) {
        DosFile f;
        Assign(f, name);
        RewriteTemporary(f, 4);
        EXPECT_NE(IoResult(), 0) << name;
        EXPECT_EQ(f.host, nullptr) << name;
    }
    // Sub, Amp2.sch and DIR.SCH: none of the three refusals left a temporary behind.
    EXPECT_EQ(entries(), 3);
}

// The alias a long host name gets: upper case, two usable characters, four
// hexadecimal digits of a hash of the name before its extension, the lowest
// free number, three of the extension. It depends on the name alone: the
// names taken beside it change nothing unless they hold its own base.
TEST(ShortAliasTest, MadeAsLaterDosMadeThem) {
    struct Case { const char* name; std::vector<std::string> taken; const char* alias; };
    const Case cases[] = {
        {"my amplifier.sch", {}, "MY62CF~1.SCH"},
        {"my amplifier.sch", {"MY7988~1.SCH", "MYAMPL~1.SCH"}, "MY62CF~1.SCH"},   // "my ampl.sch" beside it
        {"my ampl.sch", {"MY62CF~1.SCH"}, "MY7988~1.SCH"},
        {"my amplifier.tpd", {}, "MY62CF~1.TPD"},
        {"LONGNAME123.SCH", {}, "LO2372~1.SCH"},
        {"my amplifier.sch", {"my62cf~1.prt", "MY62CF~2.SCH"}, "MY62CF~3.SCH"},
        {"two.dots.schematic", {}, "TWE39F~1.SCH"},
        {"caf\xc3\xa9 bar.sch", {}, "CA7FB9~1.SCH"},
        {"a+b=c.sch", {}, "A_D97A~1.SCH"},
        {"Amp.sch", {"AMP.SCH"}, "AM4E0B~1.SCH"},
        {"no extension at all", {}, "NO075D~1"},
        {"...", {}, "_04D9~1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortAlias(c.name, c.taken), c.alias) << c.name;
    std::vector<std::string> taken;
    for (int n = 1; n <= 9; ++n) taken.push_back("LO1248~" + std::to_string(n) + ".SCH");
    EXPECT_EQ(ShortAlias("longname.sch", taken), "LO124~10.SCH") << "a longer number takes a character";
}

// Long host names on the drive under their aliases: the listing, opening,
// saving back to the long name, collisions, case twins, the record books of
// an aliased schematic, and aliases kept while files come and go.
TEST_F(DosFileTest, LongNamesAreSeenUnderStableAliases) {
    for (const char* name : {"my amplifier.sch", "my amplifier.tpd", "my ample.sch", "AMP.SCH", "Amp.sch", "amp.Sch"})
        Put(name, name);
    fs::create_directory(root + "/Long Folder");
    Put("Long Folder/x.sch", "inside");
    EXPECT_EQ(Listing(), "AM4E0B~1.SCH AM873E~1.SCH AMP.SCH MY34E3~1.SCH MY62CF~1.SCH MY62CF~1.TPD");

    const auto read = [](const char* dos) {
        DosFile f;
        Assign(f, dos);
        Reset(f, 1);
        char buffer[64] = {};
        uint16_t done = 0;
        BlockRead(f, buffer, sizeof buffer - 1, &done);
        Close(f);
        return IoResult() == 0 ? std::string(buffer, done) : std::string("(not read)");
    };
    EXPECT_EQ(read("my34e3~1.sch"), "my ample.sch");
    EXPECT_EQ(read("MY62CF~1.SCH"), "my amplifier.sch");
    EXPECT_EQ(read("AMP.SCH"), "AMP.SCH") << "the upper-case twin keeps the plain name";
    EXPECT_EQ(read("AM4E0B~1.SCH"), "Amp.sch");
    EXPECT_EQ(read("AM873E~1.SCH"), "amp.Sch");
    EXPECT_EQ(read("MY62CF~1.TPD"), "my amplifier.tpd") << "the book takes its schematic's alias";
    EXPECT_EQ(read("LO5F4A~1\\X.SCH"), "inside");

    // A save through the alias replaces the long-named file.
    DosFile f;
    Assign(f, "MY34E3~1.SCH");
    RewriteTemporary(f, 1);
    BlockWrite(f, "saved", 5);
    CommitFile(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("my ample.sch"), "saved");
    // A new book of an aliased schematic goes beside it under its long name;
    // a new file of its own name gets that name.
    for (const char* dos : {"MY34E3~1.PRT", "NEW.SCH"}) {
        DosFile g;
        Assign(g, dos);
        Rewrite(g, 1);
        BlockWrite(g, "b", 1);
        Close(g);
        EXPECT_EQ(IoResult(), 0) << dos;
    }
    EXPECT_EQ(Get("my ample.prt"), "b");
    EXPECT_EQ(Get("NEW.SCH"), "b");
    EXPECT_FALSE(fs::exists(root + "/MY34E3~1.PRT"));
    EXPECT_FALSE(fs::exists(root + "/MY34E3~1.SCH")) << "nothing is renamed on the host";

    // Files that come and go, in this run and the next, renumber nothing:
    // "my ampl.sch" has the same six first characters as "my amplifier.sch"
    // and sorts before it, and still takes an alias of its own.
    Put("my amplifier 2.sch", "third");
    Put("my ampl.sch", "fourth");
    fs::remove(root + "/my amplifier.tpd");
    const char* const after = "AM4E0B~1.SCH AM873E~1.SCH AMP.SCH MY21A4~1.SCH MY34E3~1.PRT MY34E3~1.SCH MY62CF~1.SCH "
                              "MY7988~1.SCH NEW.SCH";
    EXPECT_EQ(Listing(), after);
    ForgetDosNames();
    EXPECT_EQ(Listing(), after) << "the next run";
    EXPECT_EQ(read("MY62CF~1.SCH"), "my amplifier.sch");
    EXPECT_EQ(read("MY7988~1.SCH"), "fourth");
}

// A folder's names are kept while its time says it is unchanged: files
// another program adds, renames or removes there are seen at the next look
// all the same, in a folder whose time had long settled too.
TEST_F(DosFileTest, AFolderIsReadAgainOnceAnotherProgramChangedIt) {
    Put("OLD.SCH", "old");
    Put("my amplifier.sch", "long");
    EXPECT_EQ(Listing(), "MY62CF~1.SCH OLD.SCH");
    Put("NEW.SCH", "at once");
    EXPECT_EQ(Listing(), "MY62CF~1.SCH NEW.SCH OLD.SCH") << "a change as the folder was just read";
    // The folder's time settles (older than a file system's clock step).
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    EXPECT_EQ(Listing(), "MY62CF~1.SCH NEW.SCH OLD.SCH");
    EXPECT_EQ(Listing(), "MY62CF~1.SCH NEW.SCH OLD.SCH");
    Put("LATER.SCH", "later");
    fs::rename(root + "/OLD.SCH", root + "/RENAMED.SCH");
    fs::remove(root + "/NEW.SCH");
    EXPECT_EQ(Listing(), "LATER.SCH MY62CF~1.SCH RENAMED.SCH");
    std::string host;
    EXPECT_TRUE(FindDosName(root, "renamed.sch", host));
    EXPECT_EQ(host, "RENAMED.SCH");
}

// Links on the drive: those leading off it are read through but never
// written through, in whichever way the write would go; those within the
// drive work as their files.
TEST_F(DosFileTest, LinksOffTheDriveAreReadButNeverWritten) {
    TempDrive outside{"outside"};
    ASSERT_FALSE(outside.dir.empty());
    outside.WriteText("victim.tpd", "their own file");
    fs::create_directory(outside.Host("folder"));
    outside.WriteText("folder/X.SCH", "theirs");
    fs::create_symlink(outside.Host("victim.tpd"), root + "/BOOK.TPD");
    // The target does not exist yet, so creating AMP.PRT by simply following the link would make a
    // new file outside the drive.
    fs::create_symlink(outside.Host("new.prt"), root + "/AMP.PRT");          // dangling
    fs::create_symlink(outside.Host("folder"), root + "/LINKED");
    // A relative link to the same victim file. It relies on both temporary folders having the same
    // parent, and checks that links are followed from where they stand and not judged by their
    // text.
    fs::create_symlink("../" + fs::path(outside.dir).filename().string() + "/victim.tpd", root + "/REL.TPD");

    // Reading through them stays allowed.
    DosFile f;
    Assign(f, "BOOK.TPD");
    Reset(f, 1);
    ASSERT_EQ(IoResult(), 0);
    EXPECT_TRUE(f.readable);
    // The file's own rights would allow writing; it is where the link leads that makes the handle
    // read only.
    EXPECT_FALSE(f.writable) << "opened for reading only";
    Close(f);
    Assign(f, "LINKED\\X.SCH");
    Reset(f, 1);
    EXPECT_EQ(IoResult(), 0) << "a file in a linked folder is read";
    Close(f);
    IoResult();

    enum How { Create, Temporary, Erase, RenameTo };
    struct Case { const char* dos; How how; };
    // The cases cover a link to a file, a dangling link, and a linked folder with both existing
    // and new names in it. In the rename the source lies on the drive and only the target leads
    // off it.
    const Case cases[] = {
        {"BOOK.TPD", Create}, {"BOOK.TPD", Temporary}, {"REL.TPD", Create}, {"AMP.PRT", Create},
        {"AMP.PRT", Temporary}, {"LINKED\\Y.SCH", Create}, {"LINKED\\Y.SCH", Temporary},
        {"LINKED\\X.SCH", Create}, {"LINKED\\X.SCH", Erase}, {"LINKED\\Z.SCH", RenameTo},
    };
    Put("MINE.SCH", "mine");
    for (const Case& c : cases) {
        DosFile g;
        switch (c.how) {
        case Create:
            Assign(g, c.dos);
            Rewrite(g, 1);
            break;
        case Temporary:
            Assign(g, c.dos);
            RewriteTemporary(g, 1);
            break;
        case Erase:
            Assign(g, c.dos);
            EraseFile(g);
            break;
        case RenameTo:
            Assign(g, "MINE.SCH");
            RenameFile(g, c.dos);
            break;
        }
        EXPECT_EQ(IoResult(), DosAccessDenied) << c.dos << " way " << c.how;
        EXPECT_EQ(g.host, nullptr) << c.dos;
        // Closing a file that never opened raises 103, which must be taken here or the next case
        // would be skipped and report the wrong status.
        Close(g);
        IoResult();
    }
    // A status alone would not show damage already done, so the outside files are read back too.
    // The count of one entry catches a stray Y.SCH, Z.SCH or temporary in the linked folder.
    EXPECT_EQ(outside.ReadText("victim.tpd"), "their own file");
    EXPECT_FALSE(outside.Exists("new.prt"));
    EXPECT_EQ(outside.ReadText("folder/X.SCH"), "theirs");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.Host("folder")), {}), 1) << "nothing new out there";
    EXPECT_EQ(Get("MINE.SCH"), "mine");

    // Within the drive a link is its file, and a save keeps the link.
    fs::create_symlink("Sub/Amp1.sch", root + "/IN.SCH");
    fs::create_symlink(root + "/Sub", root + "/INDIR");
    Assign(f, "IN.SCH");
    RewriteTemporary(f, 4);
    BlockWrite(f, "new!", 1);
    CommitFile(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("Sub/Amp1.sch"), "new!");
    EXPECT_TRUE(fs::is_symlink(root + "/IN.SCH"));
    Assign(f, "INDIR\\NEW.PRT");
    Rewrite(f, 4);
    BlockWrite(f, "part", 1);
    Close(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("Sub/NEW.PRT"), "part");
}

// A save removes the hidden temporaries that killed saves left in its
// folder, and nothing else: not one a running writer holds, nor other
// hidden files.
TEST_F(DosFileTest, SaveRemovesTemporariesOfWritersThatAreGone) {
    SetUnnamedTemporaries(false);
    // A child that ends at once supplies a process number that was real but is no longer in use.
    // It leaves by _exit so as not to run the test program's exit handlers or flush its copied
    // output buffers.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its number and would look like a running
    // writer.
    waitpid(gone, nullptr, 0);
    // A live writer: a process that still runs (this one's parent).
    const std::string live = ".telmox-" + std::to_string(getppid()) + "-Live01";
    const std::string stale = ".telmox-" + std::to_string(gone) + "-Stale1";
    const std::string stalePid1 = ".telmox-" + std::to_string(gone) + "-aB3dE9";
    Put(live, "live");
    Put(stale, "stale");
    Put(stalePid1, "stale");
    // Near misses of the name pattern, which is a process number followed by six characters: one
    // has no number, one has only five characters at the end, one has a letter in its number, and
    // one lacks the prefix.
    const char* others[] = {".telmox-notes", ".telmox-12-short", ".telmox-x1-ABCDEF", ".hidden"};
    for (const char* name : others) Put(name, "keep");
    DosFile f;
    Assign(f, "AMP.SCH");
    RewriteTemporary(f, 4);
    BlockWrite(f, "amp!", 1);
    CommitFile(f);
    ASSERT_EQ(IoResult(), 0);
    SetUnnamedTemporaries(true);
    EXPECT_FALSE(fs::exists(root + "/" + stale));
    EXPECT_FALSE(fs::exists(root + "/" + stalePid1));
    EXPECT_TRUE(fs::exists(root + "/" + live)) << "its writer (the parent process) still runs";
    for (const char* name : others) EXPECT_TRUE(fs::exists(root + "/" + name)) << name;
    EXPECT_EQ(Get("AMP.SCH"), "amp!");
}

TEST_F(DosFileTest, PendingStatusSkipsOperationsUntilTaken) {
    DosFile missing, out;
    Assign(missing, "NOFILE.SCH");
    Reset(missing, 28);
    // Assign takes effect even while a status is pending: the second Rewrite below creates OUT.SCH
    // without assigning the name again.
    Assign(out, "OUT.SCH");
    Rewrite(out, 28);
    EXPECT_FALSE(fs::exists(root + "/OUT.SCH")) << "skipped while status 2 is pending";
    EXPECT_EQ(IoResult(), 2) << "the first failure is the one reported";
    EXPECT_EQ(IoResult(), 0) << "taking the status clears it";
    Rewrite(out, 28);
    EXPECT_TRUE(fs::exists(root + "/OUT.SCH"));

    // A write that failed does not keep the file open once it is closed.
    SetDiskSpaceLimit(0);
    // The failed write leaves 101 pending, and Close is the exception to the skipping: it must
    // still let go of the host file. It also keeps the 101, so the caller can write, close and
    // check once.
    BlockWrite(out, "x", 1);
    Close(out);
    EXPECT_EQ(out.host, nullptr);
    EXPECT_EQ(IoResult(), 101);
}

TEST_F(DosFileTest, RenameReplacesTheTargetAndEraseRemoves) {
    Put("OLD.SCH", "new contents");
    Put("Target.sch", "old contents");
    DosFile f;
    Assign(f, "OLD.SCH");
    // After a successful rename the handle carries the new name, so the EraseFile calls below act
    // on the renamed file. The second finds nothing left and gives 2.
    RenameFile(f, "TARGET.SCH");
    ASSERT_EQ(IoResult(), 0);
    EXPECT_FALSE(fs::exists(root + "/OLD.SCH"));
    EXPECT_EQ(Get("Target.sch"), "new contents") << "the existing file, whatever its case, is replaced";
    EXPECT_EQ(f.name, "TARGET.SCH");

    EraseFile(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_FALSE(fs::exists(root + "/Target.sch"));
    EraseFile(f);
    EXPECT_EQ(IoResult(), 2);

    Assign(f, "SUB\\AMP1.SCH");
    Reset(f, 1);
    // The refusal leaves the handle open and usable, so it still has to be closed.
    EraseFile(f);
    EXPECT_EQ(IoResult(), 5) << "an open file is not erased";
    Close(f);
    EXPECT_TRUE(fs::exists(root + "/Sub/Amp1.sch"));
}

TEST(DosDeviceNameTest, DeviceNamesInAnyCaseWithOrWithoutAnExtension) {
    struct Case { const char* name; bool device; };
    const Case cases[] = {
        {"CON", true},      {"prn", true},      {"Aux.sch", true},   {"NUL.LIB", true},  {"com1", true},
        {"COM9.PRT", true}, {"LPT1.PRN", true}, {"lpt9", true},      {"nul.tar.gz", true},
        {"COM0", false},    {"COM10", false},   {"LPT", false},      {"CONSOLE", false}, {"AUXI.SCH", false},
        {"NULL.SCH", false}, {"ACON.SCH", false}, {"SCH.CON", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDosDeviceName(c.name), c.device) << c.name;
}

TEST_F(DosFileTest, NewFilesOfDeviceNamesAreRefusedAsDosRefusesThem) {
    Put("OLD.SCH", "old");
    for (const char* name : {"CON", "AUX.SCH", "nul.lib", "COM3.TPD", "LPT2.PRT"}) {
        DosFile f;
        Assign(f, name);
        Rewrite(f, 1);
        EXPECT_EQ(IoResult(), 5) << "Rewrite " << name;
        RewriteTemporary(f, 1);
        EXPECT_EQ(IoResult(), 5) << "RewriteTemporary " << name;
        Assign(f, "OLD.SCH");
        RenameFile(f, name);
        EXPECT_EQ(IoResult(), 5) << "RenameFile to " << name;
    }
    EXPECT_EQ(Get("OLD.SCH"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator{}), 2) << "only OLD.SCH and Sub";

    // A host file already there under such a name is a file like any other.
    Put("aux.sch", "there");
    DosFile f;
    Assign(f, "AUX.SCH");
    RewriteTemporary(f, 1);
    BlockWrite(f, "new", 3);
    CommitFile(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("aux.sch"), "new");
}

// The drive's keeper (the page's store) hears of every change the program
// makes, and its refusal is the operation's status.
std::vector<std::string> Kept;
int KeeperAnswer = 0;
int RecordingKeeper(const std::string& hostPath) {
    Kept.push_back(hostPath);
    return KeeperAnswer;
}

TEST_F(DosFileTest, TheKeeperHearsOfEveryChangeAndItsRefusalIsTheStatus) {
    Put("OLD.SCH", "old");
    Kept.clear();
    KeeperAnswer = 0;
    SetDriveKeeper(RecordingKeeper);
    struct Step { const char* what; std::function<void()> run; std::vector<std::string> kept; };
    const std::vector<Step> steps = {
        {"a read", [] { DosFile f; Assign(f, "OLD.SCH"); Reset(f, 1); char c[3]; BlockRead(f, c, 3); Close(f); }, {}},
        {"a new file written and closed", [] { DosFile f; Assign(f, "NEW.TPD"); Rewrite(f, 1); BlockWrite(f, "ab", 2); Close(f); },
         {"/NEW.TPD"}},
        {"an append to a book", [] { DosFile f; Assign(f, "new.tpd"); Reset(f, 1); Seek(f, 2); BlockWrite(f, "c", 1); Close(f); },
         {"/NEW.TPD"}},
        {"a save put in place", [] { DosFile f; Assign(f, "old.sch"); RewriteTemporary(f, 1); BlockWrite(f, "new", 3); CommitFile(f); },
         {"/OLD.SCH"}},
        {"a save given up", [] { DosFile f; Assign(f, "OLD.SCH"); RewriteTemporary(f, 1); BlockWrite(f, "x", 1); Close(f); }, {}},
        {"a rename", [] { DosFile f; Assign(f, "NEW.TPD"); RenameFile(f, "MOVED.TPD"); }, {"/MOVED.TPD", "/NEW.TPD"}},
        {"an erase", [] { DosFile f; Assign(f, "MOVED.TPD"); EraseFile(f); }, {"/MOVED.TPD"}},
    };
    for (const Step& step : steps) {
        Kept.clear();
        step.run();
        EXPECT_EQ(IoResult(), 0) << step.what;
        std::vector<std::string> want;
        for (const std::string& rel : step.kept) want.push_back(root + rel);
        EXPECT_EQ(Kept, want) << step.what;
    }

    // A store that refuses: the save fails with its status; the file on the
    // drive is as written (the page still offers it for download).
    for (int answer : {101, 5}) {
        KeeperAnswer = answer;
        DosFile f;
        Assign(f, "OLD.SCH");
        RewriteTemporary(f, 1);
        BlockWrite(f, "kept?", 5);
        CommitFile(f);
        EXPECT_EQ(IoResult(), answer);
        EXPECT_EQ(Get("OLD.SCH"), "kept?");
    }
    SetDriveKeeper(nullptr);
}

// The data folder: searched after drive C: by the file's name, for reading
// only; C: shadows it and nothing is ever made or changed in it.
class DataFolderTest : public DosFileTest {
protected:
    std::string data;

    void SetUp() override {
        DosFileTest::SetUp();
        data = root + "-data";
        fs::create_directory(data);
        std::ofstream(data + "/Res.lib", std::ios::binary) << "from data";
        std::ofstream(data + "/SHADOW.LIB", std::ios::binary) << "data copy";
        fs::create_directory(data + "/DIR.LIB");
        Put("SHADOW.LIB", "drive copy");
        // The program's own files, as installed apart from a data folder of
        // the user's own.
        own = root + "-own";
        fs::create_directory(own);
        std::ofstream(own + "/TELMOX20.HLP", std::ios::binary) << "own help";
        std::ofstream(own + "/RES.LIB", std::ios::binary) << "own copy";
        MachineSetup setup;
        setup.driveRoot = root;
        setup.dataFolder = data + "/";
        setup.ownFiles = {own + "/TELMOX20.HLP", own + "/RES.LIB", own + "/GONE.HLP"};
        StartHeadlessMachine(setup);
    }
    void TearDown() override {
        DosFileTest::TearDown();
        fs::remove_all(data);
        fs::remove_all(own);
    }
    std::string own;
    // The bytes Reset finds under the DOS path, or the status when it fails.
    std::string ReadWhole(const std::string& dosPath) {
        DosFile f;
        Assign(f, dosPath);
        Reset(f, 1);
        if (int status = IoResult(); status != 0) return "status " + std::to_string(status);
        std::string bytes(FileSize(f), '\0');
        BlockRead(f, bytes.data(), static_cast<uint16_t>(bytes.size()));
        Close(f);
        IoResult();
        return bytes;
    }
};

TEST_F(DataFolderTest, ReadingFindsTheDataFolderAfterTheDrive) {
    struct Case { const char* path; const char* found; };
    const Case cases[] = {
        {"RES.LIB", "from data"},
        {"c:\\res.lib", "from data"},
        {"LIB\\RES.LIB", "from data"},        // by its name, wherever the path points
        {"NOSUCH\\RES.LIB", "from data"},
        {"SHADOW.LIB", "drive copy"},          // C: comes first
        {"SUB\\AMP1.SCH", "0123456789"},
        {"OTHER.LIB", "status 2"},
        {"DIR.LIB", "status 2"},               // a folder in it is no file
        {"SUB\\NOSUCH\\X.LIB", "status 3"},
        {"telmox20.hlp", "own help"},          // the program's own, after both
        {"GONE.HLP", "status 2"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadWhole(c.path), c.found) << c.path;
    SearchRec s;
    FindFirst("*.HLP", 0, s);
    EXPECT_TRUE(s.found.empty()) << "the program's own files are never listed: " << s.found.size();
}

TEST_F(DataFolderTest, NothingIsWrittenThere) {
    DosFile f;
    Assign(f, "RES.LIB");
    Reset(f, 1);
    ASSERT_EQ(IoResult(), 0);
    EXPECT_TRUE(f.fromDataFolder);
    BlockWrite(f, "X", 1);
    EXPECT_EQ(IoResult(), 105) << "opened for reading only";
    Close(f);
    IoResult();
    // The handle still bears the name RES.LIB, but C: has no such file, so there is nothing to
    // erase and the data folder's copy stays.
    EraseFile(f);
    EXPECT_EQ(IoResult(), 2) << "erase sees drive C: alone";
    Assign(f, "RES.LIB");
    RenameFile(f, "MINE.LIB");
    EXPECT_EQ(IoResult(), 2) << "rename sees drive C: alone";
    // The failed rename left the handle's name alone, so this creates RES.LIB and not MINE.LIB.
    Rewrite(f, 1);
    ASSERT_EQ(IoResult(), 0);
    BlockWrite(f, "mine", 4);
    Close(f);
    EXPECT_EQ(IoResult(), 0);
    EXPECT_EQ(Get("RES.LIB"), "mine") << "a new file goes to drive C:";
    // Read straight from the host, since through the DOS layer the new file on C: now hides this
    // one.
    std::ifstream in(data + "/Res.lib", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "from data");
    EXPECT_EQ(ReadWhole("RES.LIB"), "mine") << "and shadows the data folder's file from then on";
    Assign(f, "RES.LIB");
    Reset(f, 1);
    EXPECT_FALSE(f.fromDataFolder);
    Close(f);
    EXPECT_EQ(IoResult(), 0);
}

}  // namespace
