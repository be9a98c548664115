// The window's command line: a plain name for the program, a host path whose
// folder becomes drive C:, and the names drive C: cannot carry.
#include "frontends/window/schematic_argument.h"

#include <gtest/gtest.h>

#include <string>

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
        {folder + "/amplifier.sch", SchematicArgument::Refused, "", ""},   // not 8.3
        {folder + "/amp.txt", SchematicArgument::Refused, "", ""},         // not .SCH
        {folder + "/a*b.sch", SchematicArgument::Refused, "", ""},          // no DOS character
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

}  // namespace
