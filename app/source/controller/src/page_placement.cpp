/*
 * Computes the size and position of a picture on a PDF page.
 */
#include "lumora/controller/pdf_writer.h"

#include <algorithm>
#include <cmath>

namespace lumora::controller {

PagePlacement placeOnPage(int width, int height, double pageWidth, double pageHeight) {
    PagePlacement placement;
    if (width < pageWidth && height < pageHeight) {
        placement.width = width;
        placement.height = height;
    } else {
        // The tighter side decides, so the picture fits the page both ways.
        constexpr double margin = 20;
        // On an 842 x 595 page a 1920 x 1080 picture gets min(822 / 1920, 575 / 1080) = 0.428, so
        // it becomes 822 x 462 at x = 10, y = 66.5.
        const double scale = std::min((pageWidth - margin) / width, (pageHeight - margin) / height);
        // Keeps a very thin picture at least one pixel wide, as cv::resize rejects a zero side.
        placement.width = std::max(1, static_cast<int>(std::lround(width * scale)));
        placement.height = std::max(1, static_cast<int>(std::lround(height * scale)));
        placement.scaled = true;
    }
    placement.x = (pageWidth - placement.width) / 2;
    placement.y = (pageHeight - placement.height) / 2;
    return placement;
}

} // namespace lumora::controller
