/*
 * Crops each frame to a window around the detected faces and moves that window smoothly. process
 * prepares the state for the picture size and calls updateFraming, which averages the selected
 * faces over recent frames, runs checks that may request a new target window, lets four springs
 * follow the target and passes the result to Crop. Crop writes the picture and converts the faces
 * to its coordinates. The history, timers, springs and engaged flag carry over between frames, and
 * reset clears them on a stream start or end, a switch-on or a size change.
 */
#include "auto_framing.h"

#include "lutransforms/support/transform_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tqlu::qlm {

namespace {

// Shared by the four springs so that position and size settle at the same pace.
constexpr float kOmega = 5.f;

// Times are in nanoseconds. The subtraction is done on the 64-bit values first, because a float
// could not hold two large clock readings precisely enough to tell them apart.
float secondsSince(int64_t since, int64_t now) {
    return static_cast<float>(now - since) / 1e9f;
}

// The smallest and largest share of the target window, in percent of its area, that the face may
// fill.
struct SizeBounds {
    int min;
    int max;
};

SizeBounds sizeBounds(int partOfBody) {
    switch (partOfBody) {
    case PART_UPPER_BODY:
        return {2, 30};
    case PART_HEAD_SHOULDER:
        return {10, 25};
    case PART_HEAD:
        return {14, 45};
    default:
        return {0, 0};
    }
}

bool isFullPicture(const cv::Rect& r, int width, int height) {
    return !(r.x > 0 || r.y > 0 || r.width < width || r.height < height);
}

// After a failed copy the frame passes whole.
void shareWhole(cv::InputArray input, cv::OutputArray output) {
    if (input.isUMat())
        output.assign(input.getUMat());
    else
        output.assign(input.getMat());
}

} // namespace

// frameMeter is built from the member clock, since the parameter has been moved from. Members are
// initialised in declaration order, so clock has to be declared before frameMeter.
AutoFraming::AutoFraming(SteadyClock steadyClock) : clock(std::move(steadyClock)), frameMeter(clock) {
    reset();
}

bool AutoFraming::isEnabled(const TransformSettings& settings, const _FrameShareData&) {
    return settings.autoFrameStatus == 1 && settings.autoFrameSwitch;
}

void AutoFraming::onBeginStreaming(TransformSettings&, _FrameShareData&) {
    LT_LOGD << "onBeginStreaming";
    reset();
}

void AutoFraming::onEndStreaming() {
    LT_LOGD << "onEndStreaming";
    reset();
}

void AutoFraming::onSwitchChanged(bool on) {
    LT_LOGD << "Turned " << (on ? "On" : "Off");
    if (on)
        reset();
}

void AutoFraming::reset() {
    // A size of 0 never matches a usable picture, so the next prepare call sets up the rectangles
    // and springs again.
    sourceWidth = sourceHeight = 0;
    partOfBody = 0;
    frameInterval = 0.f;
    detectPeriod = 0.f;
    historyIndex = 0;
    retargetPending = multiPeople = targetValid = false;
    positionTimerOn = outsideTimerOn = sizeTimerOn = engaged = false;
    faceAspect = 1.f;
    frameMeter = FrameIntervalMeter(clock);
    springX = springY = springWidth = springHeight = DampedSpring(0.f);
    history.fill(cv::Rect());
}

void AutoFraming::prepare(cv::Size size) {
    if (size.width == sourceWidth && size.height == sourceHeight)
        return;
    // Has to run before the assignments below, because it zeroes the source size and the springs.
    // Faces, timers and targets measured in the old picture's pixels are dropped with it.
    reset();
    sourceWidth = size.width;
    sourceHeight = size.height;
    springWidth = DampedSpring(static_cast<float>(size.width));
    springHeight = DampedSpring(static_cast<float>(size.height));
    requestRect = targetRect = cropRect = cv::Rect(0, 0, size.width, size.height);
    historyIndex = 0;
}

bool AutoFraming::process(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                          _FrameShareData& share) {
    bool result = false;
    // Pictures this small leave no room for a framing window.
    if (input.rows() > 300 && input.cols() > 0) {
        prepare(input.size());
        frameInterval = frameMeter.tick();
        // The springs need a positive time step; without one the frame is left unframed and false
        // is returned.
        if (frameInterval > 0.f) {
            updateFraming(input, output, settings, share);
            result = true;
        }
    }
    frameMeter.start();
    return result;
}

// With multiPeople the result is the box around all faces, otherwise the largest face, where the
// earlier one wins a tie. Without faces it is an empty rectangle, which averageHistory skips.
cv::Rect AutoFraming::selectFaces(const _FrameShareData& share, int64_t now) {
    cv::Rect selection;
    bool first = true;
    for (const _FaceData& face : share.faces) {
        const cv::Rect r(face.x, face.y, face.width, face.height);
        if (multiPeople)
            selection = first ? r : (selection | r);
        else if (first || r.area() > selection.area())
            selection = r;
        first = false;
    }
    if (!share.faces.empty())
        lastFaceTime = now;
    return selection;
}

// Averages only the non-empty entries, so a few missed detections do not pull the window towards
// the corner. x values of 100, 110 and 120 among otherwise empty entries give 110. The result is
// empty only when the whole history is.
cv::Rect AutoFraming::averageHistory() const {
    int64_t x = 0, y = 0, w = 0, h = 0;
    int count = 0;
    for (const cv::Rect& r : history) {
        if (r.width > 0 && r.height != 0) {
            x += r.x;
            y += r.y;
            w += r.width;
            h += r.height;
            ++count;
        }
    }
    if (count == 0)
        return {};
    return {static_cast<int>(x / count), static_cast<int>(y / count), static_cast<int>(w / count),
            static_cast<int>(h / count)};
}

// Requests a new target once a condition has been bad without a break for longer than delay; one
// fine frame clears the timer. The first bad frame only starts it, so even a delay of 0 needs two
// bad frames in a row.
void AutoFraming::checkLasting(bool fine, bool& timerOn, int64_t& since, float delay, const cv::Rect& face,
                               int64_t now) {
    if (fine) {
        timerOn = false;
    } else if (!timerOn) {
        timerOn = true;
        since = now;
    } else if (secondsSince(since, now) > delay) {
        timerOn = false;
        retargetPending = true;
        requestRect = face;
    }
}

void AutoFraming::runChecks(const cv::Rect& face, const TransformSettings& settings, int64_t now) {
    // A changed body part asks for a new window at once, without waiting for a timer.
    if (settings.autoFramePartOfBody != partOfBody) {
        partOfBody = settings.autoFramePartOfBody;
        retargetPending = true;
        requestRect = face;
    } else if (settings.autoFrameMultiPeople != multiPeople) {
        // Only stored here: selectFaces has already run for this frame and uses the new mode from
        // the next one.
        multiPeople = settings.autoFrameMultiPeople;
    }
    // At least 2 seconds, and longer when detection is slower: an interval of 90 frames gives a
    // detectPeriod of 3 seconds.
    const float slowDelay = std::max(detectPeriod, 2.f);
    // The intersection equals the face only when the face lies fully inside the target. Leaving it
    // is urgent, hence no delay beyond the second bad frame.
    checkLasting((face & targetRect) == face, outsideTimerOn, outsideSince, 0.f, face, now);
    checkLasting(sizeFine(face, targetRect, partOfBody), sizeTimerOn, sizeSince, slowDelay, face, now);
    checkLasting(positionFine(face, targetRect, cv::Size(sourceWidth, sourceHeight)), positionTimerOn, positionSince,
                 slowDelay, face, now);
}

// A 160x216 face in a 480x360 target fills 20 percent, which suits PART_HEAD_SHOULDER with its
// range of 10 to 25.
bool AutoFraming::sizeFine(const cv::Rect& face, const cv::Rect& target, int partOfBody) {
    const int targetArea = target.width * target.height;
    const int percent =
        targetArea < 1
            ? 0
            : static_cast<int>(static_cast<float>(face.width * face.height) / static_cast<float>(targetArea) * 100.f);
    const SizeBounds bounds = sizeBounds(partOfBody);
    // retarget makes no window lower than 300 unless the picture limits it, so a face that is too
    // small in such a window has to be accepted; a new request could not enlarge it.
    return (percent >= bounds.min || target.height <= 300) && percent <= bounds.max;
}

// Checks that the face centre is in the middle third of the target and that the top of the face is
// above the end of the upper third.
bool AutoFraming::positionFine(const cv::Rect& face, const cv::Rect& target, cv::Size source) {
    const int t3w = target.width / 3;
    const int t3h = target.height / 3;
    cv::Rect inner(target.x + t3w, target.y + t3h, t3w, t3h);
    // At a picture edge the window cannot move further, so the allowed zone grows to two thirds on
    // that side. For a 600x450 target at (0, 100) it spans x from 0 to 400 and y from 250 to 400.
    if (target.y <= 0) {
        inner.y = target.y;
        inner.height = 2 * t3h;
    } else if (target.y + target.height >= source.height) {
        inner.height = 2 * t3h;
    }
    if (target.x <= 0) {
        inner.x = target.x;
        inner.width = 2 * t3w;
    } else if (target.x + target.width >= source.width) {
        inner.width = 2 * t3w;
    }
    // A 4x4 box around the face centre stands in for the point, so the centre needs a margin of
    // about 2 pixels to the zone's border.
    const cv::Rect point(static_cast<int>(face.width / 2 + face.x - 2.0),
                         static_cast<int>(face.height / 2 + face.y - 2.0), 4, 4);
    return (point & inner) == point && face.y < target.y + t3h;
}

// Here a is the room above the face as a share of the window height, and b the height added to the
// face in face heights. Example for PART_HEAD: a 200x200 face at (500, 300) in a 1280x720 picture
// with aspect 1 gives a = 0.15, b = 0.5 and a wished height of 300, which the steps below turn
// into a 544x306 window at (328, 254).
cv::Rect AutoFraming::retarget(const cv::Rect& request, float faceAspect, int partOfBody, cv::Size source) {
    const double c = faceAspect;
    float a = 0.1f;
    float b = 2.0f;
    if (partOfBody == PART_HEAD_SHOULDER) {
        a = static_cast<float>(c * 0.14 * c);
        b = static_cast<float>(c - 1 + 0.8);
    } else if (partOfBody == PART_HEAD) {
        a = static_cast<float>(c * 0.15 * c);
        b = static_cast<float>(c - 1 + 0.5);
    }
    const auto requestHeight = static_cast<float>(request.height);
    const int wish = std::max(300, static_cast<int>(std::ceil(requestHeight * b) + requestHeight));
    if (wish > source.height)
        return {0, 0, source.width, source.height};
    int h = wish;
    int w = 0;
    // Raises the height until the width is a whole number at exactly the source's aspect ratio and
    // covers the request. At 1280x720 only multiples of 9 fit, so 300 becomes 306. The full source
    // height divides evenly, so the search ends there at the latest for a request no wider than
    // the picture.
    for (;; ++h) {
        const int64_t scaled = static_cast<int64_t>(source.width) * h;
        if (scaled % source.height == 0 && scaled / source.height >= request.width) {
            w = static_cast<int>(scaled / source.height);
            break;
        }
    }
    int y = static_cast<int>(static_cast<float>(request.y) - static_cast<float>(h) * a);
    if (y + h > source.height)
        y = source.height - h;
    y = std::max(0, y);
    // Centres the window on the request, then shifts it back inside the picture without changing
    // its size.
    int x = static_cast<int>(request.x - std::ceil(w * 0.5 - request.width * 0.5));
    x = std::max(0, std::min(x, source.width - w));
    return {x, y, w, h};
}

void AutoFraming::updateFraming(cv::InputArray input, cv::OutputArray output, const TransformSettings& settings,
                                _FrameShareData& share) {
    const int64_t now = clock();
    detectPeriod = static_cast<float>(share.faceInterval / 30.0);

    // An entry is written on each frame, also an empty one, so old faces fade out of the 15-entry
    // ring after detection loses them.
    history[static_cast<std::size_t>(historyIndex)] = selectFaces(share, now);
    historyIndex = historyIndex + 1 == 15 ? 0 : historyIndex + 1;
    const cv::Rect face = averageHistory();

    if (face.width <= 0 || face.height <= 0) {
        // With no face for 5 seconds, or for a longer detectPeriod, the window goes back to the
        // whole picture. Before the first zoom-in it already shows that, so engaged is required.
        if (secondsSince(lastFaceTime, now) > std::max(detectPeriod, 5.f) && engaged) {
            retargetPending = true;
            requestRect = cv::Rect(0, 0, sourceWidth, sourceHeight);
        }
    } else {
        runChecks(face, settings, now);
    }

    if (retargetPending) {
        // The 0.1 keeps the division defined when face is empty, as it is on the way back to the
        // whole picture. Faces taller than wide count as 1.
        faceAspect = static_cast<float>(std::max(1.0, face.width / (face.height + 0.1)));
        targetRect = retarget(requestRect, faceAspect, partOfBody, cv::Size(sourceWidth, sourceHeight));
        retargetPending = false;
        targetValid = true;
    }

    if (engaged) {
        springX.step(static_cast<float>(targetRect.x), frameInterval, kOmega);
        springY.step(static_cast<float>(targetRect.y), frameInterval, kOmega);
        springWidth.step(static_cast<float>(targetRect.width), frameInterval, kOmega);
        springHeight.step(static_cast<float>(targetRect.height), frameInterval, kOmega);
        cropRect = cv::Rect(static_cast<int>(springX.value), static_cast<int>(springY.value),
                            static_cast<int>(springWidth.value), static_cast<int>(springHeight.value));
    } else {
        // The springs are set to the target without motion, so once engaged is set the next frame
        // starts from this window.
        cropRect = targetRect;
        springX.value = static_cast<float>(targetRect.x);
        springY.value = static_cast<float>(targetRect.y);
        springWidth.value = static_cast<float>(targetRect.width);
        springHeight.value = static_cast<float>(targetRect.height);
    }
    // The first zoom-in jumps; every later move is smoothed.
    if (!engaged && targetValid && !isFullPicture(targetRect, sourceWidth, sourceHeight))
        engaged = true;

    Crop(input, output, share);
}

// Returns a window that lies inside the picture, logging each correction. An empty one becomes the
// whole picture.
cv::Rect AutoFraming::fitCropWindow(cv::Rect r, cv::Size picture) {
    const int rows = picture.height;
    const int cols = picture.width;
    const auto warn = [&](const char* prefix) {
        LT_LOGW << prefix << rows << "," << cols << "),Crop Rect Info(x,y,w,h):(" << r.x << "," << r.y << "," << r.width
                << "," << r.height << ")";
    };
    if (r.width < 1 || r.height < 1) {
        warn("Wrong Cropping Box: source image info (h,w):(");
        r = cv::Rect(0, 0, cols, rows);
    }
    // One axis at a time: the size, then a start below 0, then an end past the picture.
    const auto fitAxis = [&](int& begin, int& length, int limit, const char* tooLong, const char* belowZero,
                             const char* pastEnd) {
        // The length is cut first, so that limit - length below cannot be negative. Otherwise the
        // window is moved, not shrunk: x = 1000 with width 400 in 1280 columns becomes x = 880.
        if (limit < length) {
            warn(tooLong);
            length = limit;
        }
        if (begin < 0) {
            warn(belowZero);
            begin = 0;
        }
        if (limit < begin + length) {
            warn(pastEnd);
            begin = limit - length;
        }
    };
    fitAxis(r.x, r.width, cols, "Width out-of-bounds: source image info (h,w):(",
            "X less than 0: source image info (h,w):(", "X out-of-bounds: source image info (h,w):(");
    fitAxis(r.y, r.height, rows, "Height out-of-bounds: source image info (h,w):(",
            "Y less than 0: source image info (h,w):(", "Y out-of-bounds: source image info (h,w):(");
    return r;
}

void AutoFraming::Crop(cv::InputArray input, cv::OutputArray output, _FrameShareData& share) {
    const int rows = input.rows();
    const int cols = input.cols();
    const cv::Rect r = fitCropWindow(cropRect, input.size());

    try {
        if (input.isUMat())
            input.getUMat()(r).copyTo(output);
        else
            input.getMat()(r).copyTo(output);
    } catch (const std::runtime_error& error) {
        LT_LOGE << "Runtime error: " << error.what();
        LT_LOGE << "Corpping Error: source image info (h,w):(" << rows << "," << cols << "),Crop Rect Info(x,y,w,h):("
                << r.x << "," << r.y << "," << r.width << "," << r.height << ")";
        shareWhole(input, output);
    } catch (const std::exception& error) {
        // OpenCV's own errors arrive here, because cv::Exception derives from std::exception and
        // not from std::runtime_error.
        LT_LOGE << "Exception error: " << error.what();
        shareWhole(input, output);
    }
    // Keeps the corrected window; the springs hold their own values and are not changed by the
    // correction.
    cropRect = r;

    if (share.debugOverlay) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d,%d)=>(%d,%d,%d,%d)", cols, rows, r.x, r.y, r.width, r.height);
        share.debugItems.push_back({3, std::string(text), "Crop"});
    }

    // Works on a copy: share.faces stays in source coordinates, which selectFaces relies on.
    share.framedFaces = share.faces;
    const cv::Rect tile(0, 0, r.width, r.height);
    for (auto it = share.framedFaces.begin(); it != share.framedFaces.end();) {
        const cv::Rect face(it->x, it->y, it->width, it->height);
        const double inside = static_cast<double>((face & r).area()) / face.area();
        // Drops faces with less than half their area in the window. A 100-wide face at x = 250
        // with the window starting at 300 is exactly half inside and stays.
        if (inside < 0.5) {
            it = share.framedFaces.erase(it);
            continue;
        }
        // The box is shifted to the window's origin and cut at its edges; that same face becomes x
        // = 0 with width 50. Landmarks are only shifted, so they may fall outside the cropped
        // picture.
        const cv::Rect moved = (face - cv::Point(r.x, r.y)) & tile;
        it->x = moved.x;
        it->y = moved.y;
        it->width = moved.width;
        it->height = moved.height;
        for (cv::Point2f& point : it->landmarks)
            point -= cv::Point2f(static_cast<float>(r.x), static_cast<float>(r.y));
        ++it;
    }
}

} // namespace tqlu::qlm
