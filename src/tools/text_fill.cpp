// The text tool and the flood fill. Text is typed into an entry window laid
// across the pointer's row, reaching to the screen's right edge, and stored
// as one character record per character in the kernel's 8x8 font. A fill is
// the kernel's flood fill from the pointer, repeated by every redraw in its
// place in the record order.
#include "tools/text_fill.h"

#include <algorithm>
#include <string>

#include "platform/graphics.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "state/mode_colour.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/guides.h"

namespace {

// The entry window's colours.
constexpr PopupColours EntryColours{{15, 1}, {1, 0}, 2, {3, 1}};

// The window runs from just right of the pointer to this screen column.
constexpr int16_t EntryRight = 634;
// A press this far right leaves no room for a character.
constexpr int16_t TextLastX = 625;
constexpr int MaxTextLength = 80;
// The entry line stands 3 rows above the pointer; so does the stored text.
constexpr int16_t TextRise = 3;

}  // namespace

void TextStartShape() {
    if (PointerX > TextLastX) {
        RubberBandActive = false;
        ShowCursor();
        return;
    }
    OpenPopup(static_cast<int16_t>(PointerX + 2), static_cast<int16_t>(PointerY + 23), EntryRight,
              static_cast<int16_t>(PointerY + 33), EntryColours);
    const int maximum = std::min((EntryRight - PointerX) / CharWidth, MaxTextLength);
    const std::string text = InputLine(1, 2, Pick(EntryColours.text), Pick(EntryColours.fill), InputText, maximum, 1);
    ClosePopup();
    // Back to the drawing's own kernel settings, whatever popup lies beneath
    // (the measurement window stays open under every dialog).
    SelectDrawingArea();
    ApplyDrawingAttributes();
    RubberBandActive = false;

    if (text != EscapeMarker && !text.empty()) {
        const uint16_t first = static_cast<uint16_t>(UsedCount + 1);
        int x = PointerX;
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0) x += TextWidth(text.substr(i - 1, 1));
            if (!InsertRecord()) break;   // a full store keeps what fitted
            VectorRecord& rec = *Drawing[UsedCount];
            rec.kind = KindCharacter;
            rec.x1 = static_cast<int16_t>(x + PageXOffset());
            rec.y1 = static_cast<int16_t>(PointerY - TextRise + PageYOffset());
            rec.colour = static_cast<uint16_t>(CurrentColour);
            rec.character = static_cast<uint8_t>(text[i]);
        }
        Redraw({.range = true, .first = first, .last = UsedCount});
    }
    ShowCursor();
}

void FloodFillAt(const Band& band) {
    // Under the menu bar there is nothing of the drawing to fill; a record
    // stored there would flood whatever a later page shows at its seed.
    if (PointerY < 0) return;
    if (!InsertRecord()) return;
    HideCursor();
    // The temporary figures come off first: the fill must meet the drawing
    // alone, as its redraw will, and not stop at a guide or a band.
    const bool dragging = RubberBandActive;
    if (dragging) band.takeOff();
    else HideGuides(true);

    VectorRecord& rec = *Drawing[UsedCount];
    rec.kind = KindFloodFill;
    rec.x1 = static_cast<int16_t>(PointerX + PageXOffset());
    rec.y1 = static_cast<int16_t>(PointerY + PageYOffset());
    SelectDrawingArea();
    SetFillStyle(FillPattern, CurrentColour);
    FloodFill(PointerX, PointerY, CurrentColour);
    rec.colour = static_cast<uint16_t>(CurrentColour);
    rec.fillPattern = static_cast<uint16_t>(FillPattern);

    // The two-colour save area takes the fill, so the next restore keeps it.
    SaveDrawingArea();
    if (dragging) band.putBack();
    if (HorizontalGuide || VerticalGuide) ShowGuides();
    ApplyDrawingAttributes();
    WaitButtonsUp();
    ShowCursor();
}

bool FillWithButton(const Band& band) {
    FloodFillAt(band);
    return true;
}

void FillWithKey(const Band& band) { FloodFillAt(band); }
