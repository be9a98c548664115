// The drawing's PDF for printing (see drawing_pdf.h).
#include "pictures/drawing_pdf.h"

#include "formats/host_text.h"
#include "pictures/pdf_file.h"
#include "pictures/vector_picture.h"
#include "platform/document_status.h"
#include "platform/graphics.h"
#include "platform/video.h"

namespace {

// The drawing's DOS name, or the stand-in before it has one.
std::string DrawingName() { return Document.fileName.empty() ? std::string("PRINT.SCH") : Document.fileName; }

}  // namespace

bool WriteDrawingPdf(const std::string& hostPath, PaperSheet paper, const std::string& creator, std::string& reason) {
    const GraphicsController controller = Gc;
    SaveGraphicsKernel();
    PdfDocument doc;
    doc.paper = paper;
    doc.scheme = ColourScheme::Paper;
    // A file shown under an alias is named by its long host name.
    doc.title = NameAsUtf8(Document.hostName.empty() ? DrawingName() : Document.hostName);
    doc.creator = creator;
    doc.pages.emplace_back();
    VectorSheet(doc.pages.back().picture);
    doc.pages.back().caption = doc.title;
    RestoreGraphicsKernel();
    Gc = controller;
    return WriteVectorPdf(hostPath, doc, reason);
}

std::string DrawingPdfName() {
    std::string name = DrawingName();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name + ".PDF";
}
