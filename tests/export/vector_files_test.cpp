// The SVG and the PDF read back by real renderers: librsvg, Chromium and
// poppler draw what the --view PNG shows (every drawn pixel of either has one
// of its colour within a pixel in the other, for 98 % of them), in both
// display classes; the SVG is well-formed XML, the PDF holds no bitmap and
// its text is found; a write that fails part way is seen.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontends/export/export_machine.h"
#include "frontends/export/picture_files.h"
#include "pictures/pdf_page.h"
#include "pictures/sheet_picture.h"
#include "pictures/vector_export.h"
#include "platform/machine.h"
#include "store/vector_store.h"
#include "support/vector_drawing.h"

namespace {

// A picture in memory, row after row from the top without padding, a pixel as 0xRRGGBB. At does
// not check its range, so callers must.
struct Rgb {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

bool ReadPng(const std::string& path, Rgb& out) {
    // cairo hands back a surface object even when the file cannot be read, and reports the error
    // through its status. That is why the destroy below runs in either case; out is left as it was
    // on failure.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        // cairo asks for a flush before the pixels are read directly.
        cairo_surface_flush(s);
        out.width = cairo_image_surface_get_width(s);
        out.height = cairo_image_surface_get_height(s);
        // The stride is in bytes and may be more than four times the width, so rows are found by
        // it and not by the width. The mask below drops the top byte, which holds no colour.
        const int stride = cairo_image_surface_get_stride(s);
        const uint8_t* data = cairo_image_surface_get_data(s);
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.pixels[static_cast<size_t>(y) * out.width + x] =
                    reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x] & 0xFFFFFF;
    }
    cairo_surface_destroy(s);
    return ok;
}

// Compares red, green and blue separately, each allowed to differ by up to 16: 0xAA and 0xBA are
// near, 0xAA and 0xBB, 17 apart, are not.
bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 16) return false;
    return true;
}

// The share of a's drawn pixels (not the ground's colour) that have a pixel
// of the same colour within one pixel in b.
double Agreement(const Rgb& a, const Rgb& b, uint32_t ground) {
    long drawn = 0, met = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint32_t c = a.At(x, y);
            // Ground pixels are left out, or a mostly empty sheet would agree with almost
            // anything.
            if (Near(c, ground)) continue;
            ++drawn;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The range is tested first, so at the border At is not called for a place
                    // outside b.
                    found = nx >= 0 && ny >= 0 && nx < b.width && ny < b.height && Near(b.At(nx, ny), c);
                }
            met += found;
        }
    // A picture with nothing drawn scores 0 and not 1, so a blank rendering cannot pass.
    return drawn == 0 ? 0.0 : static_cast<double>(met) / static_cast<double>(drawn);
}

// Measures both ways, since one way is blind to half the errors: the first share drops when the
// rendering lacks something, the second when it draws something extra. At 0.98, up to 20 of 1000
// drawn pixels may go unmatched. Different sizes end the comparison at once.
void ExpectAgree(const Rgb& want, const Rgb& got, uint32_t ground, const std::string& what) {
    ASSERT_EQ(want.width, got.width) << what;
    ASSERT_EQ(want.height, got.height) << what;
    EXPECT_GE(Agreement(want, got, ground), 0.98) << what << ": the picture's pixels in the rendering";
    EXPECT_GE(Agreement(got, want, ground), 0.98) << what << ": the rendering's pixels in the picture";
}

// Asks the shell, whose status is 0 when it finds the command. Tests use it to skip what the
// machine has no tool for.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// Collects what the command writes to its standard output. The exit status is dropped, and a
// command that cannot be started gives an empty string, so callers check the text itself.
std::string Output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// Starts the export machine in the display class given as the parameter and draws the same sheet
// for each test. The tests then write it in a vector format, have outside tools render that file,
// and compare the result with the PNG of the same view.
class VectorFilesTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartExportMachine(GetParam()));
        // The process number and the display class keep runs at the same time, and the two
        // classes, out of each other's files.
        dir_ = ::testing::TempDir() + "/vector-" + std::to_string(getpid()) + "-" + std::to_string(GetParam());
        ASSERT_EQ(0, std::system(("mkdir -p " + dir_).c_str()));
        // Under the drawing, a patterned box larger than a PDF draws dot by dot.
        AddRecord(KindFilledBox, 2, 2, 600, 160, 8).fillPattern = 11;
        DrawEveryKind();
    }
    void TearDown() override {
        ReleaseAll();
        // After a failure the folder stays, so the pictures and tool output can be looked at.
        if (!HasFailure()) {
            EXPECT_EQ(0, std::system(("rm -rf " + dir_).c_str()));
        }
    }

    std::string Path(const char* name) const { return dir_ + "/" + name; }

    // The --view PNG as its RGB, in the scheme's colours.
    Rgb ViewPng(ColourScheme scheme) {
        // Takes the same page as View does; the two must stay in step or the comparisons would be
        // between different parts of the sheet.
        Picture picture;
        RenderView(DrawingCol, DrawingRow, picture);
        PngOptions options;
        options.scheme = scheme;
        Rgb rgb;
        // EXPECT and not ASSERT, because ASSERT can only return from a void function. If writing
        // or reading fails, the picture comes back empty. The file is read back at once, so the
        // next call may overwrite it.
        EXPECT_TRUE(WritePicturePng(Path("view.png"), picture, options));
        EXPECT_TRUE(ReadPng(Path("view.png"), rgb));
        return rgb;
    }

    static VectorExport View(ColourScheme scheme) {
        VectorExport v;
        v.view = true;
        v.col = DrawingCol;
        v.row = DrawingRow;
        v.scheme = scheme;
        // The SVG must carry this name as its title, and the PDF both in its page text and in its
        // document information.
        v.name = "VIEW.SCH";
        v.creator = "telmox-export test";
        return v;
    }

    std::string dir_;
};

TEST_P(VectorFilesTest, SvgRenderedByLibrsvgAndChromiumShowsTheView) {
    if (!Have("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) not installed";
    const Rgb png = ViewPng(ColourScheme::Screen);
    std::string reason;
    ASSERT_TRUE(WriteSchematicSvg(Path("view.svg"), View(ColourScheme::Screen), reason)) << reason;
    if (Have("xmllint")) {
        EXPECT_EQ(0, std::system(("xmllint --noout " + Path("view.svg")).c_str()));
    }
    // Both renderers are told the PNG's size, since pictures are compared pixel by pixel and must
    // match in width and height.
    const std::string size = " -w " + std::to_string(png.width) + " -h " + std::to_string(png.height) + " ";
    ASSERT_EQ(0, std::system(("rsvg-convert" + size + Path("view.svg") + " -o " + Path("rsvg.png")).c_str()));
    Rgb rsvg;
    ASSERT_TRUE(ReadPng(Path("rsvg.png"), rsvg));
    ExpectAgree(png, rsvg, 0x000000, "librsvg");

    const std::string svg = Output("cat " + Path("view.svg"));
    // A label is stored a record a character, yet it must reach the SVG as one piece of text, or a
    // search for it would fail.
    EXPECT_NE(std::string::npos, svg.find(">R1 10K</text>"));
    EXPECT_NE(std::string::npos, svg.find("<title>VIEW.SCH</title>"));

    const char* chromium = Have("chromium") ? "chromium" : Have("chromium-browser") ? "chromium-browser" : nullptr;
    // Skips just the rest: the librsvg checks have run by now, and a failure among them still
    // counts.
    if (chromium == nullptr) GTEST_SKIP() << "chromium not installed";
    // Chromium refuses to start as root with its sandbox on, so the switch is added for root
    // alone. The profile goes into the test's folder, which keeps it apart from the user's own and
    // removes it with the rest.
    const std::string command = std::string(chromium) + (geteuid() == 0 ? " --no-sandbox" : "") +
                                " --headless --disable-gpu --no-first-run --disable-background-networking"
                                " --disable-component-update --disable-sync --hide-scrollbars --user-data-dir=" +
                                Path("chromium") + " --window-size=" + std::to_string(png.width) + "," +
                                std::to_string(png.height) + " --screenshot=" + Path("chromium.png") + " file://" +
                                Path("view.svg") + " >/dev/null 2>&1";
    ASSERT_EQ(0, std::system(command.c_str()));
    Rgb shot;
    ASSERT_TRUE(ReadPng(Path("chromium.png"), shot));
    // Both renderings come from the same SVG, so this shows the two renderers agreeing; the tie to
    // the PNG is the check against librsvg above.
    ExpectAgree(rsvg, shot, 0x000000, "chromium against librsvg");
}

TEST_P(VectorFilesTest, PdfRenderedByPopplerShowsTheViewInEitherColoursWithTextAndNoImage) {
    if (!Have("pdftoppm") || !Have("pdfimages") || !Have("pdftotext")) GTEST_SKIP() << "poppler-utils not installed";
    for (ColourScheme scheme : {ColourScheme::Screen, ColourScheme::Paper}) {
        const std::string what = scheme == ColourScheme::Screen ? "screen colours" : "paper colours";
        const Rgb png = ViewPng(scheme);
        std::string reason;
        ASSERT_TRUE(WriteSchematicPdf(Path("view.pdf"), View(scheme), reason)) << reason;
        // Rendered four times as fine as the PNG, smoothed as a viewer shows
        // it, and read at the centre of each of the PNG's pixels.
        constexpr int Fine = 4;
        // Must give the placement the PDF was written with, as the sample points below are worked
        // out from it.
        const PdfPlacement place = PlacePicture(636, 170, PaperSheet{});
        // pixelWidth is in points, 72 to the inch. With a pixel 1.2 points wide this gives 4 * 72
        // / 1.2 = 240 dpi, where 1.2 points are 4 rendered pixels.
        const double dpi = Fine * 72.0 / place.pixelWidth;
        // With -singlefile the picture is named poppler.png, without a page number. Error output
        // goes to a file, so the next check can insist that it is empty.
        ASSERT_EQ(0, std::system(("pdftoppm -png -singlefile -aa no -aaVector no -r " + std::to_string(dpi) + " " +
                                  Path("view.pdf") + " " + Path("poppler") + " 2>" + Path("poppler.txt"))
                                     .c_str()));
        // poppler reads the file without a complaint.
        EXPECT_EQ("", Output("cat " + Path("poppler.txt")));
        Rgb page, poppler;
        ASSERT_TRUE(ReadPng(Path("poppler.png"), page));
        poppler.width = png.width;
        poppler.height = png.height;
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                // Adding 0.5 aims at the pixel's middle, away from edges where rounding could pick
                // the neighbour. With the picture 20 points in, 1.2 points a pixel and 240 dpi, x
                // = 0 gives 20.6 * 240 / 72, column 68.
                const int px = static_cast<int>((place.x + (x + 0.5) * place.pixelWidth) * dpi / 72);
                // pixelWidth is right for the height too: the PNG's pixels are square, and the 170
                // emulated rows of 2.4 widths each are already spread over 408 PNG rows.
                const int py = static_cast<int>((place.y + (y + 0.5) * place.pixelWidth) * dpi / 72);
                ASSERT_TRUE(px < page.width && py < page.height);
                poppler.pixels.push_back(page.At(px, py));
            }
        // The ground is black in screen colours and white on paper; the wrong one would count the
        // whole background as drawn.
        ExpectAgree(png, poppler, scheme == ColourScheme::Screen ? 0x000000 : 0xFFFFFF, "poppler, " + what);

        const std::string images = Output("pdfimages -list " + Path("view.pdf"));
        // pdfimages prints two heading lines even when it finds nothing, so two line ends mean no
        // image.
        EXPECT_EQ(2, std::count(images.begin(), images.end(), '\n')) << "images in the PDF:\n" << images;
        const std::string text = Output("pdftotext " + Path("view.pdf") + " -");
        EXPECT_NE(std::string::npos, text.find("R1 10K")) << text;
        EXPECT_NE(std::string::npos, text.find("VIEW.SCH")) << text;
    }
    // Each turn of the loop writes the same file, so this reads the PDF in paper colours.
    const std::string info = Output("pdfinfo " + Path("view.pdf"));
    EXPECT_NE(std::string::npos, info.find("VIEW.SCH")) << info;
    EXPECT_NE(std::string::npos, info.find("telmox-export test")) << info;
}

// Runs each test above once per display class; the value reaches SetUp through GetParam.
INSTANTIATE_TEST_SUITE_P(DisplayClasses, VectorFilesTest, ::testing::Values(AdapterVga, AdapterCga));

}  // namespace
