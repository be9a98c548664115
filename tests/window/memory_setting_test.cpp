// TELMOX_MEMORY's text: digits only, up to the limit.
#include "frontends/window/memory_setting.h"

#include <gtest/gtest.h>

namespace {

TEST(MemorySettingTest, DigitsOnlyUpToTheLimit) {
    struct Case {
        const char* text;
        bool taken;
        uint32_t bytes;
    };
    const Case cases[] = {
        {"500000", true, 500000}, {"0", true, 0}, {"655360", true, 655360}, {"0005000", true, 5000},
        {" 5000", false, 0}, {"5000 ", false, 0}, {"+5000", false, 0}, {"-1", false, 0}, {"abc", false, 0},
        {"", false, 0}, {"655361", false, 0}, {"99999999999999999999999", false, 0}, {"5e3", false, 0},
        {"0x100", false, 0},
    };
    for (const Case& c : cases) {
        // No accepted row yields 7, so finding it afterwards shows that a refused text left the
        // caller's value alone.
        uint32_t bytes = 7;
        // The limit itself is accepted and 655361 is not; the long run of nines must be refused
        // rather than wrap round to a small number.
        EXPECT_EQ(ReadMemoryBytes(c.text, 655360, bytes), c.taken) << '"' << c.text << '"';
        EXPECT_EQ(bytes, c.taken ? c.bytes : 7u) << '"' << c.text << '"';
    }
}

}  // namespace
