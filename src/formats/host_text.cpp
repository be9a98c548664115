// Host text (see host_text.h).
#include "formats/host_text.h"

#include <cstdint>

#include "platform/textscreen.h"

namespace {

// The well-formed UTF-8 character at s[i] (no overlong form, surrogate or
// code point past U+10FFFF): its code point, i moved past it; false, i
// unmoved, when there is none.
bool NextCharacter(const std::string& s, size_t& i, char32_t& cp) {
    const auto b = static_cast<uint8_t>(s[i]);
    int more = 0;
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    }
    // The lead byte's high bits give the number of bytes to follow, its low bits the top of the
    // code point: C3 A9 starts with 3, and (3 << 6) | 29h makes E9h.
    if ((b & 0xE0) == 0xC0) { more = 1; cp = b & 0x1F; }
    else if ((b & 0xF0) == 0xE0) { more = 2; cp = b & 0x0F; }
    else if ((b & 0xF8) == 0xF0) { more = 3; cp = b & 0x07; }
    else return false;
    // The character's last byte is at i + more, so a text cut off inside it fails here, before the
    // loop reads past the end.
    if (i + static_cast<size_t>(more) >= s.size()) return false;
    for (int k = 1; k <= more; ++k) {
        const auto c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point that needs this many following bytes: C0 80 decodes to 0, below 80h,
    // and is refused as overlong.
    constexpr char32_t Least[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < Least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<size_t>(more) + 1;
    return true;
}

bool IsUtf8(const std::string& s) {
    char32_t cp = 0;
    for (size_t i = 0; i < s.size();)
        if (!NextCharacter(s, i, cp)) return false;
    return true;
}

}  // namespace

std::string Cp437ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) out += Cp437Utf8(static_cast<uint8_t>(c));
    return out;
}

std::string NameAsUtf8(const std::string& bytes) {
    if (IsUtf8(bytes)) {
        // Control characters would not survive an XML document or a viewer's title bar.
        bool plain = true;
        for (char c : bytes) plain = plain && static_cast<uint8_t>(c) >= 0x20 && c != 0x7F;
        if (plain) return bytes;
    }
    return Cp437ToUtf8(bytes);
}

std::string NameAsCp437(const std::string& bytes) {
    // Decided once for the whole name, so a single malformed byte makes every byte count as code
    // page 437.
    const bool utf8 = IsUtf8(bytes);
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = static_cast<uint8_t>(bytes[i]);
        if (utf8) {
            // The result can go unread: IsUtf8 has walked these same positions, so i moves on each
            // time.
            NextCharacter(bytes, i, cp);
        } else {
            ++i;
            if (cp >= 0x80) {
                out += static_cast<char>(cp);
                continue;
            }
        }
        char shown = '?';
        if (cp >= 0x20 && cp < 0x7F) shown = static_cast<char>(cp);
        // The table is searched backwards, from byte to character: U+00E9 is found at byte 82h.
        // Plain ASCII skips the loop, and a character found at none of these bytes stays '?'.
        for (int b = 0x80; cp >= 0x80 && b <= 0xFE; ++b)
            if (Cp437CodePoint(static_cast<uint8_t>(b)) == cp) shown = static_cast<char>(b);
        out += shown;
    }
    return out;
}

std::string DrawingNameAsUtf8(const std::string& fileName, const std::string& hostName) {
    return hostName.empty() ? fileName : NameAsUtf8(hostName);
}

std::string DrawingNameAsCp437(const std::string& fileName, const std::string& hostName) {
    return hostName.empty() ? fileName : NameAsCp437(hostName);
}

std::u32string CodePointsOf(const std::string& utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        if (NextCharacter(utf8, i, cp)) {
            out += cp;
        } else {
            out += U'\uFFFD';
            // NextCharacter left i unmoved, so without this step the loop would not end. Only one
            // byte is passed over, so a good character right behind a bad byte is still read.
            ++i;
        }
    }
    return out;
}

// Goes through the UTF-8 form, so it agrees with Cp437ToUtf8 on each byte.
char32_t Cp437CodePoint(uint8_t byte) {
    const std::u32string cp = CodePointsOf(Cp437Utf8(byte));
    return cp.empty() ? U'\uFFFD' : cp[0];
}
