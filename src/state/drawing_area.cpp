// The drawing area's viewport and its two-colour save.
#include "state/drawing_area.h"

#include "platform/graphics.h"
#include "platform/video.h"
#include "state/editor_state.h"

uint8_t* EvenLineSave = nullptr;
uint8_t* OddLineSave = nullptr;

namespace {

// Where the save area starts in each bank of the B800h buffer.
constexpr uint16_t EvenBankSave = 0x0460;
constexpr uint16_t OddBankSave = 0x2460;

}  // namespace

void SelectDrawingArea() {
    SetViewPort(DrawingAreaLeft, DrawingAreaTop, DrawingAreaRight, DrawingAreaBottom, true);
}

void SaveDrawingArea() {
    if (!TwoColourMode || EvenLineSave == nullptr || OddLineSave == nullptr) return;
    CgaReadBlock(EvenBankSave, EvenLineSave, LineSaveSize);
    CgaReadBlock(OddBankSave, OddLineSave, LineSaveSize);
}

void RestoreDrawingArea() {
    if (!TwoColourMode || EvenLineSave == nullptr || OddLineSave == nullptr) return;
    CgaWriteBlock(EvenBankSave, EvenLineSave, LineSaveSize);
    CgaWriteBlock(OddBankSave, OddLineSave, LineSaveSize);
}
