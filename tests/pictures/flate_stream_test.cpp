// The PDF's flate streams: the page's stored form and the native one both
// give the data back through zlib, across the stored blocks' 65535-byte
// edges and for nothing at all.
#include "pictures/flate_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

std::string Inflated(const std::string& packed, size_t size) {
    std::string out(size + 1, '\0');
    uLongf got = static_cast<uLongf>(out.size());
    const int r = uncompress(reinterpret_cast<Bytef*>(out.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                             static_cast<uLong>(packed.size()));
    if (r != Z_OK) return "zlib error " + std::to_string(r);
    out.resize(got);
    return out;
}

TEST(FlateStream, StoredAndCompressedFormsInflateToTheData) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{200000}}) {
        std::string data(size, '\0');
        for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7919) >> 3);
        EXPECT_EQ(data, Inflated(StoredFlateStream(data), size)) << size << " bytes, stored";
        std::string packed;
        ASSERT_TRUE(FlateStream(data, packed));
        EXPECT_EQ(data, Inflated(packed, size)) << size << " bytes";
    }
}

}  // namespace
