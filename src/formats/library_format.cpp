// Library files: the header's layout, the whole file's bytes and the reader
// that takes a component only when it is there whole.
#include "formats/library_format.h"

#include <cstddef>
#include <cstring>

#include "formats/little_endian.h"

// Builds the bytes of a library file and reads one back through the same header codec, which
// places each field by offset and fixes its byte order. Reading goes strictly forward through
// signature, header and records, and the first check that fails sets the verdict and ends it.
// Records are decoded only after all their bytes have arrived, so a caller never gets part of a
// component.
const uint8_t LibrarySignature[LibrarySignatureSize] = {3, 'Q', 'W', 'Z'};

namespace {

// These offsets count from the start of the header, not of the file, where each lies 4 bytes
// further on. The two pin arrays take 28 bytes each, hence 8, 36 and 64.
constexpr size_t PinXAt = 8, PinYAt = 36, PinCountAt = 64, PinDirectionAt = 66, RecordCountAt = 80;
// The offsets the codec uses and the header struct describe the same layout.
static_assert(offsetof(LibraryHeader, captureMaxY) == 6 && offsetof(LibraryHeader, pinX) == PinXAt &&
              offsetof(LibraryHeader, pinY) == PinYAt && offsetof(LibraryHeader, pinCount) == PinCountAt &&
              offsetof(LibraryHeader, pinDirection) == PinDirectionAt &&
              offsetof(LibraryHeader, recordCount) == RecordCountAt);

// Reads size bytes; false when the file ends first or the read fails.
bool ReadExactly(ByteSource& source, uint8_t* into, size_t size) {
    int status = 0;
    const size_t got = source.read(into, size, status);
    // Both tests are needed: a file that simply ends gives a short count with status 0.
    return status == 0 && got == size;
}

}  // namespace

void EncodeLibraryHeader(const LibraryHeader& h, uint8_t out[LibraryHeaderSize]) {
    PutSignedWord(out + 0, h.captureMinX);
    PutSignedWord(out + 2, h.captureMinY);
    PutSignedWord(out + 4, h.captureMaxX);
    PutSignedWord(out + 6, h.captureMaxY);
    for (size_t i = 0; i < MaxPins; ++i) {
        PutSignedWord(out + PinXAt + 2 * i, h.pinX[i]);
        PutSignedWord(out + PinYAt + 2 * i, h.pinY[i]);
    }
    PutSignedWord(out + PinCountAt, h.pinCount);
    std::memcpy(out + PinDirectionAt, h.pinDirection, MaxPins);
    PutWord(out + RecordCountAt, h.recordCount);
}

void DecodeLibraryHeader(const uint8_t in[LibraryHeaderSize], LibraryHeader& h) {
    h.captureMinX = GetSignedWord(in + 0);
    h.captureMinY = GetSignedWord(in + 2);
    h.captureMaxX = GetSignedWord(in + 4);
    h.captureMaxY = GetSignedWord(in + 6);
    for (size_t i = 0; i < MaxPins; ++i) {
        h.pinX[i] = GetSignedWord(in + PinXAt + 2 * i);
        h.pinY[i] = GetSignedWord(in + PinYAt + 2 * i);
    }
    h.pinCount = GetSignedWord(in + PinCountAt);
    std::memcpy(h.pinDirection, in + PinDirectionAt, MaxPins);
    h.recordCount = GetWord(in + RecordCountAt);
}

std::vector<uint8_t> EncodeLibrary(const LibraryHeader& h, const VectorRecord* const* records, uint16_t n) {
    // The count is set in a copy, so the caller's header keeps its own recordCount even when n
    // differs.
    LibraryHeader written = h;
    written.recordCount = n;
    // Two records make 86 + 2 * 28 = 142 bytes. The buffer has its final size before anything is
    // encoded, so each record can be written at its computed place.
    std::vector<uint8_t> bytes(LibraryFileHeadSize + static_cast<size_t>(n) * VectorRecordSize);
    std::memcpy(bytes.data(), LibrarySignature, LibrarySignatureSize);
    EncodeLibraryHeader(written, bytes.data() + LibrarySignatureSize);
    for (size_t k = 0; k < n; ++k)
        EncodeVectorRecord(*records[k], bytes.data() + LibraryFileHeadSize + k * VectorRecordSize);
    return bytes;
}

LibraryRead ReadLibrary(ByteSource& source) {
    LibraryRead r;
    uint8_t head[LibraryFileHeadSize];
    // The signature is read by itself so that a foreign file is refused before its header is asked
    // for. A file of fewer than 4 bytes counts as ended early, not as a wrong signature.
    if (!ReadExactly(source, head, LibrarySignatureSize)) {
        r.verdict = LibraryVerdict::EndedEarly;
        return r;
    }
    if (std::memcmp(head, LibrarySignature, LibrarySignatureSize) != 0) {
        r.verdict = LibraryVerdict::WrongSignature;
        return r;
    }
    if (!ReadExactly(source, head + LibrarySignatureSize, LibraryHeaderSize)) {
        r.verdict = LibraryVerdict::EndedEarly;
        return r;
    }
    DecodeLibraryHeader(head + LibrarySignatureSize, r.header);
    // The limit is checked before the buffer is made, so a damaged count cannot ask for more than
    // 500 * 28 = 14000 bytes.
    if (r.header.recordCount > LibraryRecordLimit) {
        r.verdict = LibraryVerdict::TooManyRecords;
        return r;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(r.header.recordCount) * VectorRecordSize);
    // A component with no records is whole; no read is made for it.
    if (!bytes.empty() && !ReadExactly(source, bytes.data(), bytes.size())) {
        r.verdict = LibraryVerdict::EndedEarly;
        return r;
    }
    // The list gets its size only here, so every earlier return leaves it empty, though the header
    // may already be filled.
    r.records.resize(r.header.recordCount);
    for (size_t k = 0; k < r.records.size(); ++k) DecodeVectorRecord(bytes.data() + k * VectorRecordSize, r.records[k]);
    return r;
}
