// The stroked font of the graphics kernel (it answers to the Triplex font
// number): our own simple face of straight strokes, scaled by the user char
// size when drawn. The program only ever draws the "T" of the Draw menu's
// text icon with it, but every printable character has a shape.
#include "platform/graphics.h"

namespace {

// Grid: x from 'a' (0); y 'e' (4) cap line, 'k' (10) x-height, 'm' (12)
// middle, 'u' (20) baseline, 'y' (24) descender.
constexpr StrokedGlyph Glyphs[95] = {
    {8, ""},                                        // space
    {5, "cecq ctcu"},                               // !
    {8, "bebh fefh"},                               // "
    {12, "deba jehu ajkj apkp"},                    // #
    {12, "kgieceagakcmimkoksiucuas fcfw"},          // $
    {12, "auke bededhbhbe hrjrjuhuhr"},             // %
    {12, "kuckcgeegeigikbpbscuguko"},               // &
    {5, "cech"},                                    // '
    {7, "ecchcrew"},                                // (
    {7, "acchcraw"},                                // )
    {10, "ehen bihm bmhi"},                         // *
    {12, "fifq bmjm"},                              // +
    {5, "ctcvbx"},                                  // ,
    {12, "bmjm"},                                   // -
    {5, "ctcu"},                                    // .
    {12, "auke"},                                   // /
    {12, "ceagascuiukskgiece kgas"},                // 0
    {12, "cgfefu cuiu"},                            // 1
    {12, "agceiekgkkauku"},                         // 2
    {12, "agceiekgkkimem imkoksiucuas"},            // 3
    {12, "iuieaoko"},                               // 4
    {12, "keaeakikkmksiucuas"},                     // 5
    {12, "ieceagascuiukskoimcmao"},                 // 6
    {12, "aekefu"},                                 // 7
    {12, "ceagakcmimkkkgiece cmaoascuiukskoim"},    // 8
    {12, "kkimcmakagceiekgksiucuas"},               // 9
    {5, "cjck ctcu"},                               // :
    {5, "cjck ctcvbx"},                             // ;
    {12, "kfamkt"},                                 // <
    {12, "bjjj bpjp"},                              // =
    {12, "afkmat"},                                 // >
    {12, "agceiekgkkfmfp ftfu"},                    // ?
    {12, "kpkgieceagascuiu ikgkemeofqiqik"},        // @
    {12, "aufeku coio"},                            // A
    {12, "aeau aehejgjkhmam hmjojshuau"},           // B
    {12, "kgieceagascuiuks"},                       // C
    {12, "aeau aegekikqguau"},                      // D
    {12, "keaeauku amhm"},                          // E
    {12, "keaeau amhm"},                            // F
    {12, "kgieceagascuiukskoho"},                   // G
    {12, "aeau keku amkm"},                         // H
    {10, "aeie eeeu auiu"},                         // I
    {12, "keksiucuas"},                             // J
    {12, "aeau keao fjku"},                         // K
    {12, "aeauku"},                                 // L
    {12, "auaefokeku"},                             // M
    {12, "auaekuke"},                               // N
    {12, "ceagascuiukskgiece"},                     // O
    {12, "auaeiekgkkimam"},                         // P
    {12, "ceagascuiukskgiece gpku"},                // Q
    {12, "auaeiekgkkimam emku"},                    // R
    {12, "kgieceagakcmimkoksiucuas"},               // S
    {12, "aeke fefu"},                              // T
    {12, "aeascuiukske"},                           // U
    {12, "aefuke"},                                 // V
    {12, "aecufkiuke"},                             // W
    {12, "aeku keau"},                              // X
    {12, "aefmke fmfu"},                            // Y
    {12, "aekeauku"},                               // Z
    {7, "eccccwew"},                                // [
    {12, "aeku"},                                   // backslash
    {7, "accccwaw"},                                // ]
    {12, "cifeii"},                                 // ^
    {12, "ayky"},                                   // _
    {6, "bedh"},                                    // `
    {10, "ikiu imgkckamascuguis"},                  // a
    {10, "aeau amckgkimisgucuas"},                  // b
    {10, "imgkckamascuguis"},                       // c
    {10, "ieiu imgkckamascuguis"},                  // d
    {10, "aoioimgkckamascuguit"},                   // e
    {10, "ifgeeedgdu bkhk"},                        // f
    {10, "ikiwgycyaw imgkckamascuguis"},            // g
    {10, "aeau amckgkimiu"},                        // h
    {6, "ckcu cgch"},                               // i
    {8, "ekewcyax egeh"},                           // j
    {10, "aeau ikaq doiu"},                         // k
    {6, "cecu"},                                    // l
    {15, "akau amckekgmgu gmikkkmmmu"},             // m
    {10, "akau amckgkimiu"},                        // n
    {10, "ckamascuguisimgkck"},                     // o
    {10, "akay amckgkimisgucuas"},                  // p
    {10, "ikiy imgkckamascuguis"},                  // q
    {9, "akau aoclfkhl"},                           // r
    {10, "imgkckamcogpirisgucuas"},                 // s
    {10, "eeesguit bkhk"},                          // t
    {10, "akascuguis ikiu"},                        // u
    {10, "akeuik"},                                 // v
    {12, "akcufmiukk"},                             // w
    {10, "akiu ikau"},                              // x
    {10, "akeu ikcyay"},                            // y
    {10, "akikauiu"},                               // z
    {8, "fcdedkbmdodufw"},                          // {
    {5, "cccw"},                                    // |
    {8, "bcdedkfmdodubw"},                          // }
    {11, "bmdkgmik"},                               // ~
};

constexpr StrokedGlyph Empty{0, ""};

}  // namespace

const StrokedGlyph& StrokedFontGlyph(uint8_t ch) {
    if (ch < 32 || ch > 126) return Empty;
    return Glyphs[ch - 32];
}
