// One-page-per-picture PDF documents of still captures.
#pragma once

#include "lumora/controller/save_result.h"

#include <QString>

#include <opencv2/core/mat.hpp>

#include <vector>

namespace lumora::controller {

// Where a picture of `width` x `height` pixels goes on a page of `pageWidth` x
// `pageHeight` points: small pictures stay unscaled in the centre, larger ones are
// scaled to fit the page with a 10-point margin on their tighter side, centred.
struct PagePlacement {
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    bool scaled = false;
};

PagePlacement placeOnPage(int width, int height, double pageWidth, double pageHeight);

// An A4 page per BGR picture (landscape when wider than tall), each picture embedded
// as JPEG. Not saved on any error of the PDF library or of the file, with the system's
// reason where there is one (the file's errno; ENOMEM where the library ran out of
// memory); nothing is left at `path` then, and a file already there stays as it was.
SaveResult writePdf(const std::vector<cv::Mat>& pages, const QString& path);

} // namespace lumora::controller
