// The window's command line: a plain name for the program, a host path whose
// folder becomes drive C:, and the names drive C: cannot carry.
#include "frontends/window/schematic_argument.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dosfile.h"

namespace {

TEST(SchematicArgumentTest, SplitsHostPathsAndKeepsPlainNames) {
    const std::string dir = ::testing::TempDir();
    const std::string folder = dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
    struct Case {
        std::string arg;
        SchematicArgument::Kind kind;
        std::string folder, name;
    } cases[] = {
        {"AMP", SchematicArgument::ProgramName, "", ""},
        {"amp.txt", SchematicArgument::ProgramName, "", ""},   // the program's own business
        {folder + "/amp.sch", SchematicArgument::HostPath, folder, "amp"},
        {folder + "/RADIO-1.SCH", SchematicArgument::HostPath, folder, "RADIO-1"},
        {"AMP.SCH", SchematicArgument::HostPath, ".", "AMP"},
        {"/AMP.SCH", SchematicArgument::HostPath, "/", "AMP"},
        {folder + "/my amplifier.sch", SchematicArgument::HostPath, folder, "my amplifier"},   // under its alias
        {folder + "/.hidden.sch", SchematicArgument::Refused, "", ""},
        {folder + "/amp.txt", SchematicArgument::Refused, "", ""},         // not .SCH
        {folder + "/", SchematicArgument::Refused, "", ""},
        {folder + "/missing-folder/amp.sch", SchematicArgument::Refused, "", ""},
    };
    for (const Case& c : cases) {
        const SchematicArgument a = ReadSchematicArgument(c.arg);
        EXPECT_EQ(c.kind, a.kind) << c.arg << ": " << a.reason;
        if (c.kind == SchematicArgument::HostPath) {
            EXPECT_EQ(c.folder, a.folder) << c.arg;
            EXPECT_EQ(c.name, a.name) << c.arg;
        }
        if (c.kind == SchematicArgument::Refused) {
            EXPECT_FALSE(a.reason.empty()) << c.arg;
        }
    }
}

// A long host name reaches the program under the drive's alias for it; an
// upper-case twin keeps its plain name and the other twin takes an alias.
TEST(SchematicArgumentTest, LongHostNamesGoToTheProgramUnderTheirAlias) {
    const std::string folder = ::testing::TempDir() + "schematic-argument-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    for (const char* name : {"my amplifier.sch", "AMP.SCH", "amp.sch"}) std::ofstream(folder + "/" + name) << "x";
    ResetDosFiles(folder);
    const struct {
        const char* file;
        const char* name;
    } cases[] = {{"my amplifier.sch", "MY62CF~1"}, {"AMP.SCH", "AMP"}, {"amp.sch", "AM873E~1"}, {"gone.sch", ""}};
    for (const auto& c : cases) {
        const SchematicArgument a = ReadSchematicArgument(folder + "/" + c.file);
        ASSERT_EQ(SchematicArgument::HostPath, a.kind) << c.file << ": " << a.reason;
        EXPECT_EQ(c.name, DriveNameOfSchematic(a)) << c.file;
    }
    ResetDosFiles(".");
    std::filesystem::remove_all(folder);
}

}  // namespace
