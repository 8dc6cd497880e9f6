/*
 * Builds a PDF in memory, one page per picture, and writes it to disk in a single step at the end.
 * The library reports errors through a callback that records them in a PdfErrors, and the
 * functions here check that record as well as the return values. Any failure ends the whole
 * document before the target path is touched.
 */
#include "lumora/controller/pdf_writer.h"

#include "whole_file.h"

#include <hpdf.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace lumora::controller {

namespace {

struct PdfErrors {
    bool failed = false;
    // The system's error matching the library's first one; 0 where none matches.
    int systemError = 0;
};

void onPdfError(HPDF_STATUS errorNo, HPDF_STATUS detailNo, void* userData) {
    std::printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(errorNo),
                static_cast<unsigned>(detailNo));
    auto* errors = static_cast<PdfErrors*>(userData);
    // Only the first error can set the system error. If running out of memory follows some other
    // error, systemError stays 0, since memory was not the cause.
    if (!errors->failed && errorNo == HPDF_FAILD_TO_ALLOC_MEM) {
        errors->systemError = ENOMEM;
    }
    errors->failed = true;
}

// Frees the document on every way out.
struct PdfDocument {
    explicit PdfDocument(PdfErrors* errors) : handle(HPDF_New(onPdfError, errors)) {}
    ~PdfDocument() {
        if (handle != nullptr) {
            HPDF_Free(handle);
        }
    }
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    HPDF_Doc handle;
};

bool addPicturePage(HPDF_Doc doc, const cv::Mat& picture, const PdfErrors& errors) {
    HPDF_Page page = HPDF_AddPage(doc);
    if (page == nullptr) {
        return false;
    }
    const auto direction = picture.cols > picture.rows ? HPDF_PAGE_LANDSCAPE : HPDF_PAGE_PORTRAIT;
    // The size has to be set before the page's width and height are read for the placement. Its
    // return value is not used; a failure shows in errors.failed.
    HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, direction);
    if (errors.failed) {
        return false;
    }
    const PagePlacement placement =
        placeOnPage(picture.cols, picture.rows, HPDF_Page_GetWidth(page), HPDF_Page_GetHeight(page));
    cv::Mat drawn = picture;
    if (placement.scaled) {
        // The picture is reduced to one pixel per point before encoding, so a 1920 x 1080 still is
        // embedded at about 822 x 462, not at full resolution.
        cv::resize(picture, drawn, cv::Size(placement.width, placement.height), 0, 0, cv::INTER_CUBIC);
    }
    std::vector<uchar> jpeg;
    if (!cv::imencode(".jpg", drawn, jpeg)) {
        return false;
    }
    HPDF_Image image = HPDF_LoadJpegImageFromMem(doc, jpeg.data(), static_cast<HPDF_UINT>(jpeg.size()));
    if (image == nullptr) {
        return false;
    }
    HPDF_Page_DrawImage(page, image, static_cast<HPDF_REAL>(placement.x), static_cast<HPDF_REAL>(placement.y),
                        static_cast<HPDF_REAL>(drawn.cols), static_cast<HPDF_REAL>(drawn.rows));
    return !errors.failed;
}

std::vector<char> documentBytes(HPDF_Doc doc, const PdfErrors& errors) {
    if (HPDF_SaveToStream(doc) != HPDF_OK || errors.failed) {
        return {};
    }
    std::vector<char> bytes(HPDF_GetStreamSize(doc));
    // Goes in as the room in the buffer and comes back as the number of bytes read, which must
    // match exactly. Reaching the end of the stream is a normal outcome here.
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    // Rewinds the stream, so that reading begins at the document's first byte.
    HPDF_ResetStream(doc);
    const HPDF_STATUS status = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if ((status != HPDF_OK && status != HPDF_STREAM_EOF) || size != bytes.size()) {
        return {};
    }
    return bytes;
}

} // namespace

SaveResult writePdf(const std::vector<cv::Mat>& pages, const QString& path) {
    // Declared before the document and so destroyed after it: the library keeps a pointer to this
    // record until the document is freed.
    PdfErrors errors;
    PdfDocument doc(&errors);
    if (doc.handle == nullptr) {
        std::printf("error: cannot create PdfDoc object\n");
        // The library's only way to fail here.
        return SaveResult::failure(ENOMEM);
    }
    for (const cv::Mat& picture : pages) {
        // One empty picture fails the whole document; as no library error lies behind it, the
        // reported error is 0.
        if (picture.empty() || !addPicturePage(doc.handle, picture, errors)) {
            return SaveResult::failure(errors.systemError);
        }
    }
    const std::vector<char> bytes = documentBytes(doc.handle, errors);
    if (bytes.empty()) {
        return SaveResult::failure(errors.systemError);
    }
    // Written aside and moved into place, so a failure leaves no partial document.
    return putWholeFile(path, bytes.data(), bytes.size());
}

} // namespace lumora::controller
