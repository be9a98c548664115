// The configuration record: its values checked both ways, and a file that
// ends early taken field by field.
#include "formats/config_format.h"

#include <algorithm>
#include <cstring>

#include "formats/little_endian.h"
#include "state/configuration.h"

namespace {

// Converts the settings to and from a packed record whose texts carry their length in front.
// Encoding leaves the bytes behind each text alone, while decoding limits lengths and the scroll
// factor, so damaged bytes still give usable values. A file is merged over a record that must
// already be filled, because fields the file does not hold whole keep that record's values when it
// is decoded.
constexpr uint8_t Blank = 32;

// Where each field ends in the record, for reading a file that ends early.
constexpr size_t FieldEnds[] = {offsetof(ConfigRecord, schematicDirectory), offsetof(ConfigRecord, libraryDirectory),
                                offsetof(ConfigRecord, scrollFactor), ConfigRecordSize};

void PutText(uint8_t (&field)[ConfigTextSize], const std::string& value) {
    const size_t n = std::min(value.size(), MaxDirectoryLength);
    field[0] = static_cast<uint8_t>(n);
    std::memcpy(field + 1, value.data(), n);
}

std::string TakeText(const uint8_t (&field)[ConfigTextSize]) {
    const size_t n = std::min<size_t>(field[0], MaxDirectoryLength);
    return std::string(reinterpret_cast<const char*>(field + 1), n);
}

}  // namespace

ConfigRecord BlankConfigRecord(const ConfigValues& v) {
    ConfigRecord r;
    // The fill comes first, since encoding writes no byte behind a text and would leave those
    // bytes uninitialized.
    std::memset(&r, Blank, sizeof r);
    EncodeConfigValues(v, r);
    return r;
}

void EncodeConfigValues(const ConfigValues& v, ConfigRecord& r) {
    r.extendedPins = v.extendedPins ? 1 : 0;
    PutText(r.schematicDirectory, v.schematicDirectory);
    PutText(r.libraryDirectory, v.libraryDirectory);
    PutWord(r.scrollFactor, static_cast<uint16_t>(v.scrollFactor));
}

ConfigValues DecodeConfigValues(const ConfigRecord& r) {
    ConfigValues v;
    v.extendedPins = r.extendedPins != 0;
    v.schematicDirectory = TakeText(r.schematicDirectory);
    v.libraryDirectory = TakeText(r.libraryDirectory);
    const uint16_t factor = GetWord(r.scrollFactor);
    // The comparison is on the unsigned word, so FFFFh counts as 65535 and gives the minimum,
    // never a negative factor.
    v.scrollFactor = factor >= MinScrollFactor && factor <= MaxScrollFactor ? static_cast<int16_t>(factor)
                                                                             : MinScrollFactor;
    return v;
}

void MergeConfigBytes(ConfigRecord& r, const uint8_t* bytes, size_t n) {
    auto* into = reinterpret_cast<uint8_t*>(&r);
    size_t start = 0;
    // The ends are 1, 81, 161 and 163: a file of 100 bytes supplies the first byte and the
    // schematic directory, then stops because 161 is beyond it.
    for (size_t end : FieldEnds) {
        if (n < end) break;
        std::memcpy(into + start, bytes + start, end - start);
        start = end;
    }
}
