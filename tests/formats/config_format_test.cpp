// The configuration record: values in and out with their checks, and a file
// that ends early laid over a record field by field.
#include "formats/config_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Drives configuration values through the record that stores them and checks what comes back. The
// first test encodes values, decodes them and compares the result with the values the checks
// should leave; it then damages single bytes of a record, which shows how the decoder takes bytes
// the encoder doesn't write. The second lays ever longer beginnings of one record over a copy of
// the defaults, so its table shows at which byte each field counts as present.
ConfigValues Values(bool pins, const std::string& sch, const std::string& lib, int16_t factor) {
    ConfigValues v;
    v.extendedPins = pins;
    v.schematicDirectory = sch;
    v.libraryDirectory = lib;
    v.scrollFactor = factor;
    return v;
}

TEST(ConfigFormat, ValuesAreCheckedBothWays) {
    struct Case {
        const char* what;
        ConfigValues in;
        ConfigValues out;
    };
    // A directory takes 80 bytes in the record, a length byte and 79 characters, so 79 is the
    // longest that comes back unchanged.
    const std::string longest(79, 'D');
    const Case cases[] = {
        {"plain values", Values(false, "C:\\SCH\\", "LIB\\", 5), Values(false, "C:\\SCH\\", "LIB\\", 5)},
        {"a directory of 90 characters is cut to 79", Values(true, longest + "0123456789", "", 1),
         Values(true, longest, "", 1)},
        {"a scroll factor of 0 counts as 1", Values(true, "", "", 0), Values(true, "", "", 1)},
        {"a scroll factor of 6 counts as 1", Values(true, "", "", 6), Values(true, "", "", 1)},
        {"a scroll factor of -1 (65535) counts as 1", Values(true, "", "", -1), Values(true, "", "", 1)},
    };
    for (const Case& c : cases) {
        const ConfigValues got = DecodeConfigValues(BlankConfigRecord(c.in));
        EXPECT_EQ(got.extendedPins, c.out.extendedPins) << c.what;
        EXPECT_EQ(got.schematicDirectory, c.out.schematicDirectory) << c.what;
        EXPECT_EQ(got.libraryDirectory, c.out.libraryDirectory) << c.what;
        EXPECT_EQ(got.scrollFactor, c.out.scrollFactor) << c.what;
    }

    ConfigRecord damaged = BlankConfigRecord(Values(true, "", "", 1));
    damaged.extendedPins = 0x80;
    // Element 0 is the length byte, so it now claims 255 characters. The directory was encoded
    // empty, so the 79 characters read are the blanks behind it.
    damaged.libraryDirectory[0] = 0xFF;
    const ConfigValues got = DecodeConfigValues(damaged);
    EXPECT_TRUE(got.extendedPins) << "any value but 0 is yes";
    EXPECT_EQ(got.libraryDirectory, std::string(79, ' ')) << "a length above 79 counts as 79";
    EncodeConfigValues(got, damaged);
    EXPECT_EQ(damaged.extendedPins, 1) << "written as 1";
}

TEST(ConfigFormat, AShortFileGivesTheFieldsItHoldsWhole) {
    const ConfigRecord defaults = BlankConfigRecord(Values(true, "C:\\", "C:\\", 1));
    ConfigRecord file = BlankConfigRecord(Values(false, "A\\", "B\\", 3));
    // Offsets follow from the field sizes: pins at 0, schematic directory at 1 to 80, library
    // directory at 81 to 160, scroll factor at 161 and 162.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&file);
    struct Case {
        size_t size;
        bool pins;
        const char* sch;
        const char* lib;
        int16_t factor;
    };
    // At 80 bytes the schematic directory lacks its last byte and the default stays; 81 completes
    // it. At 162 one of the scroll factor's two bytes is there, so it stays 1; 163 gives 3.
    const Case cases[] = {
        {0, true, "C:\\", "C:\\", 1},   {1, false, "C:\\", "C:\\", 1},  {80, false, "C:\\", "C:\\", 1},
        {81, false, "A\\", "C:\\", 1},  {161, false, "A\\", "B\\", 1},  {162, false, "A\\", "B\\", 1},
        {163, false, "A\\", "B\\", 3},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so a field merged by an earlier case can't pass for one this
        // size holds.
        ConfigRecord r = defaults;
        MergeConfigBytes(r, bytes, c.size);
        const ConfigValues v = DecodeConfigValues(r);
        EXPECT_EQ(v.extendedPins, c.pins) << c.size << " bytes";
        EXPECT_EQ(v.schematicDirectory, c.sch) << c.size << " bytes";
        EXPECT_EQ(v.libraryDirectory, c.lib) << c.size << " bytes";
        EXPECT_EQ(v.scrollFactor, c.factor) << c.size << " bytes";
    }
}

}  // namespace
