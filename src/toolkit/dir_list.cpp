// The directory listing of the File menu: the names matching a search
// pattern, five to a row, in a large window that pauses with
// "Press any Key..." when it is full. The caller prepares the pattern, waits
// for a key after the last page and closes the window.
#include "toolkit/dir_list.h"

#include "platform/dirsearch.h"
#include "platform/graphics.h"
#include "state/editor_state.h"
#include "toolkit/line_input.h"
#include "toolkit/popup.h"

std::string DirListPath;

namespace {

constexpr PopupColours ListColours = {{3, 1}, {8, 0}, 5, {15, 1}};

// The colour-mode window is refilled after each page; two-colour mode
// leaves it cleared.
constexpr int RefillColour = 8;
constexpr int RefillBorder = 15;

constexpr int NamesPerRow = 5;
constexpr int RowsPerPage = 10;
constexpr int RowHeight = 10;
constexpr int LeftMargin = 2;
constexpr size_t NameWidth = 12;

}  // namespace

void ListDirectory() {
    OpenPopup(10, 40, 630, 180, ListColours);
    int shown = 0;
    int x = LeftMargin, y = 2;
    MoveTo(x, y);

    std::string pattern = DirListPath;
    if (pattern.empty() || pattern.back() == '\\') pattern += "*.*";
    OutText("Directory : " + pattern);
    y += RowHeight;
    x = LeftMargin;
    MoveTo(x, y);

    SearchRec s;
    FindFirst(pattern, FaReadOnly | FaArchive, s);
    int rows = 0;
    while (DosError() == 0) {
        if (shown % NamesPerRow == 0) {
            y += RowHeight;
            x = LeftMargin;
            MoveTo(x, y);
            if (++rows == RowsPerPage) {
                rows = 0;
                MoveTo(LeftMargin, y + RowHeight);
                OutText("Press any Key...");
                WaitKey();
                ClearViewPort();
                if (!TwoColourMode) {
                    SetFillStyle(SolidFill, RefillColour);
                    FloodFill(0, 0, RefillBorder);
                }
                x = LeftMargin;
                y = 2;
                MoveTo(x, y);
            }
        } else {
            OutText(" : ");
        }
        ++shown;
        std::string name = s.name;
        if (name.size() < NameWidth) name.append(NameWidth - name.size(), ' ');
        OutText(name);
        FindNext(s);
    }
}
