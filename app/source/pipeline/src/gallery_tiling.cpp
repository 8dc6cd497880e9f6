/*
 * Cuts tracked people out of one picture and lays them side by side or in a grid, either as a
 * still layout for two to four people or as a run of frames in which one person joins or leaves.
 * The still path replaces the picture by a finished canvas. The moving path asks for one canvas
 * per step, fits it to the output size, converts it to I420 and hands it to the callbacks of the
 * output. Both paths read the same record, whose track boxes are in picture coordinates, while its
 * tile boxes count from the left edge of their track box.
 */
#include "lumora/pipeline/gallery_tiling.h"

#include "lumora/pipeline/scale_to_output.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

using tqlu::qlm::_FrameShareData;

namespace {

// Keeps crop and tile sizes valid for a resize when integer division or the first or last step of
// a transition brings them down to 0.
int atLeastOne(int value) {
    return value < 1 ? 1 : value;
}

// The result is an offset from the left edge of the track box, not a picture column. A person
// without a tile box gets the middle of the track box.
int focusMiddle(const _FrameShareData& record, size_t index) {
    if (index < record.tileRects.size())
        return record.tileRects[index].x + record.tileRects[index].width / 2;
    return record.trackRects[index].width / 2;
}

// Copies the part of tile that falls on the canvas; tiles may overhang its edges.
void paste(cv::Mat& canvas, const cv::Mat& tile, int x, int y) {
    // The intersection is in canvas coordinates; subtracting x and y turns it into tile
    // coordinates. A tile 100 wide at x -20 gives columns 20 to 99 of the tile on canvas columns 0
    // to 79.
    const cv::Rect target = cv::Rect(x, y, tile.cols, tile.rows) & cv::Rect(0, 0, canvas.cols, canvas.rows);
    if (target.empty())
        return;
    tile(cv::Rect(target.x - x, target.y - y, target.width, target.height)).copyTo(canvas(target));
}

// A full-height window of cropWidth on person index, around their focus middle.
cv::Mat personTile(const cv::Mat& picture, const _FrameShareData& record, size_t index, int cropWidth, int width,
                   int height) {
    const cv::Rect& box = record.trackRects[index];
    const int crop = atLeastOne(cropWidth);
    // The window is pushed back inside the right edge first and the left edge second, so the left
    // one wins when the crop is wider than the box. With a box 300 wide, middle 280 and crop 100,
    // x goes from 230 to 200.
    int x = focusMiddle(record, index) - crop / 2;
    if (x + crop > box.width)
        x = box.width - crop;
    cv::Rect region(box.x + std::max(0, x), box.y, crop, box.height);
    return cropAndResize(picture, region, atLeastOne(width), atLeastOne(height));
}

// The region of one person in a tile of the given aspect, narrowed around the
// focus middle when the box is wider than the tile.
cv::Mat tileRegion(const cv::Mat& picture, const _FrameShareData& record, size_t index, int narrowWidth, bool narrow) {
    // The result is a view into the picture, not a copy, so the picture must not be drawn on while
    // regions are still being cut from it.
    const cv::Rect box = record.trackRects[index] & cv::Rect(0, 0, picture.cols, picture.rows);
    if (box.empty())
        return {};
    if (!narrow)
        return picture(box);
    // The width is clamped first, which keeps the upper bound of the second clamp at 0 or more.
    const int width = std::clamp(narrowWidth, 1, box.width);
    const int x = std::clamp(focusMiddle(record, index) - width / 2, 0, box.width - width);
    return picture(cv::Rect(box.x + x, box.y, width, box.height));
}

void placeScaled(cv::Mat& canvas, const cv::Mat& region, int x, int y, int width, int height) {
    if (region.empty() || width < 1 || height < 1)
        return;
    cv::Mat scaled;
    cv::resize(region, scaled, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    paste(canvas, scaled, x, y);
}

// Takes the position counted from 1, as `changed` is. The height serves as a divisor in the
// callers, hence at least 1.
int height(const _FrameShareData& record, int position) {
    return atLeastOne(record.trackRects[static_cast<size_t>(position - 1)].height);
}

// One person arriving (grow) or leaving (shrink) beside one staying person.
void renderOneTwo(cv::Mat& canvas, const cv::Mat& picture, const _FrameShareData& record, int changed, int i, int n,
                  bool arriving) {
    // Crops are in picture pixels and become tile widths through H / h. With a 1920x1080 canvas
    // and h 540, half is 480: on arrival the staying person's crop shrinks from 960 to 480, so the
    // tile goes from 1920 to 960 wide while the new one grows to 960. Leaving runs the other way.
    const int W = canvas.cols;
    const int H = canvas.rows;
    std::vector<cv::Mat> tiles(2);
    for (int person = 1; person <= 2; ++person) {
        const int h = height(record, person);
        const int half = (W / 2) * h / H;
        int crop;
        if (arriving)
            crop = person == changed ? half * i / n : W * h / H - half * i / n;
        else
            crop = person == changed ? half - half * i / n : half + half * i / n;
        crop = atLeastOne(crop);
        tiles[static_cast<size_t>(person - 1)] =
            personTile(picture, record, static_cast<size_t>(person - 1), crop, crop * H / h, H);
    }
    paste(canvas, tiles[0], 0, 0);
    paste(canvas, tiles[1], W - tiles[1].cols, 0);
}

// Two people and a third who grows in (or shrinks out) as a whole picture.
void renderTwoThree(cv::Mat& canvas, const cv::Mat& picture, const _FrameShareData& record, int changed, int i, int n,
                    bool arriving) {
    // The staying tiles go between a half and a third of the width, and the changed one grows to
    // or shrinks from a third in both directions. With a 1920x1080 canvas and h 540, a staying
    // crop falls from 480 to 320 on arrival, a tile width of 960 to 640.
    const int W = canvas.cols;
    const int H = canvas.rows;
    std::vector<cv::Mat> tiles(3);
    for (int person = 1; person <= 3; ++person) {
        const int h = height(record, person);
        const size_t index = static_cast<size_t>(person - 1);
        if (person == changed) {
            const int shown = arriving ? i : n - i;
            tiles[index] = personTile(picture, record, index, (W / 3) * h / H, (W / 3) * shown / n, H * shown / n);
            continue;
        }
        const int crop =
            arriving ? h * (W / 2) / H - ((W / 6) * h / H) * i / n : ((W / 6) * h / H) * i / n + h * (W / 3) / H;
        tiles[index] = personTile(picture, record, index, crop, atLeastOne(crop) * H / h, H);
    }
    // The second tile starts where the first ends, so a growing first person pushes it to the
    // right. The changed tile stands on the bottom edge, with black above it until it has full
    // height.
    const int xs[3] = {0, tiles[0].cols, W - tiles[2].cols};
    for (size_t index = 0; index < 3; ++index) {
        const int y = static_cast<int>(index) + 1 == changed ? H - tiles[index].rows : 0;
        paste(canvas, tiles[index], xs[index], y);
    }
}

// Three in a row and a fourth in its quadrant; step runs 0 (row) to n (grid).
void renderThreeFour(cv::Mat& canvas, const cv::Mat& picture, const _FrameShareData& record, int changed, int step,
                     int n) {
    const int W = canvas.cols;
    const int H = canvas.rows;
    // Counts the staying people only, so that they fill the three places of the row without a gap
    // whoever the fourth is.
    int slot = 0;
    for (int person = 1; person <= 4; ++person) {
        const int h = height(record, person);
        const size_t index = static_cast<size_t>(person - 1);
        const bool right = person % 2 == 0;
        const bool bottom = person > 2;
        cv::Mat tile;
        int x;
        if (person == changed) {
            tile = personTile(picture, record, index, W * h / H, atLeastOne((W / 2) * step / n),
                              atLeastOne((H / 2) * step / n));
            x = right ? W - tile.cols : 0;
        } else {
            // The crop widens from a third of the canvas shape to the whole of it, while the tile
            // goes from W / 3 by H to W / 2 by H / 2; both ends keep the proportions of the
            // picture.
            const int crop = (W / 3) * h / H + step * ((2 * W / 3) * h / H) / n;
            tile = personTile(picture, record, index, crop, W / 3 + step * (W / 6) / n, H - (H / 2) * step / n);
            const int from = slot * W / 3;
            const int to = right ? W / 2 : 0;
            x = from + (to - from) * step / n;
            // The tile in the lower right quadrant stays flush with the right edge at every step,
            // as does one that would overhang it through rounding.
            if (x + tile.cols > W || (right && bottom))
                x = W - tile.cols;
            ++slot;
        }
        paste(canvas, tile, x, bottom ? H - tile.rows : 0);
    }
}

} // namespace

// Half a second of frames, rounded up and then made even: 30 fps gives 15 and so 16, 25 fps gives
// 13 and so 14. Rates below 1 count as 1 and give 2.
int galleryTransitionFrames(int fps) {
    const int frames = static_cast<int>(std::ceil(std::max(fps, 1) * 0.5));
    return frames % 2 == 0 ? frames : frames + 1;
}

// Returns the position, counted from 1, in whichever list holds the extra id, or -1 unless exactly
// one id came or went. Ids 7, 9 followed by 7, 9, 12 give 3; 7, 9 followed by 7, 12, 15 differ by
// one in length but by three ids, so they give -1.
int findChangedPerson(const _FrameShareData& previous, const _FrameShareData& current) {
    const auto& before = previous.trackIds;
    const auto& after = current.trackIds;
    const auto difference = static_cast<long>(before.size()) - static_cast<long>(after.size());
    if (difference != 1 && difference != -1)
        return -1;
    std::vector<int32_t> sortedBefore(before), sortedAfter(after), changed;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    std::set_symmetric_difference(sortedBefore.begin(), sortedBefore.end(), sortedAfter.begin(), sortedAfter.end(),
                                  std::back_inserter(changed));
    if (changed.size() != 1)
        return -1;
    for (const auto* list : {&before, &after}) {
        const auto found = std::find(list->begin(), list->end(), changed.front());
        if (found != list->end())
            return static_cast<int>(found - list->begin()) + 1;
    }
    return -1;
}

// Writes the clamped box back to the caller. A negative x or y moves the box to the edge without
// shortening it first: x -20 with width 100 becomes x 0 with width 100.
cv::Mat cropAndResize(const cv::Mat& source, cv::Rect& box, int width, int height) {
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    box.width = std::min(box.width, source.cols - box.x);
    box.height = std::min(box.height, source.rows - box.y);
    cv::Mat resized;
    if (box.width <= 0 || box.height <= 0) {
        // Nothing of the box lies in the picture: the tile stays black.
        resized = cv::Mat::zeros(height, width, source.type());
        return resized;
    }
    cv::resize(source(box), resized, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
    return resized;
}

// Leaves the picture as it is for fewer than two or more than four people. A person whose box lies
// outside the picture leaves a black tile.
void tileGallery(_FrameShareData record, cv::Mat& picture) {
    const int count = static_cast<int>(record.trackRects.size());
    if (count < 2 || count > 4 || picture.empty())
        return;
    const int W = picture.cols;
    const int H = picture.rows;
    cv::Mat canvas = cv::Mat::zeros(picture.size(), picture.type());
    for (int i = 0; i < count; ++i) {
        const cv::Rect& box = record.trackRects[static_cast<size_t>(i)];
        const int boxAspect = box.height > 0 ? box.width / box.height : 0;
        const size_t index = static_cast<size_t>(i);
        if (count < 4) {
            // The width that gives this box the shape of its column: with W 1920, H 1080, two
            // people and a box 540 high it is 960 * 540 / 1080 = 480.
            const int narrowWidth = (W / count) * box.height / H;
            const cv::Mat region = tileRegion(picture, record, index, narrowWidth, (W / count) / H < boxAspect);
            // Borders and gaps are 3 pixels, one more of them than there are tiles. Two tiles on
            // 1920 are (1920 - 9) / 2 = 955 wide and start at 3 and 961.
            const int tileWidth = (W - 3 * (count + 1)) / count;
            placeScaled(canvas, region, 3 + i * (tileWidth + 3), 3, tileWidth, H - 6);
        } else {
            const cv::Mat region = tileRegion(picture, record, index, W * box.height / H, W / H < boxAspect);
            const int tileWidth = (W - 9) / 2;
            const int tileHeight = (H - 9) / 2;
            placeScaled(canvas, region, i % 2 == 0 ? 3 : tileWidth + 6, 3 + (tileHeight + 3) * (i / 2), tileWidth,
                        tileHeight);
        }
    }
    // Only the header is exchanged: other matrices that share the old pixels still see the untiled
    // picture.
    picture = canvas;
}

// Draws one step on a canvas that is already sized and black, and returns false without drawing
// when the counts are not neighbours between 1 and 4 or the record lacks a box for someone. Four
// to three is three to four played backwards.
bool renderGalleryStep(cv::Mat& canvas, const cv::Mat& picture, const _FrameShareData& record, int changed,
                       int previousCount, int currentCount, int step, int steps) {
    const int people = std::max(previousCount, currentCount);
    if (changed < 1 || changed > people || static_cast<int>(record.trackRects.size()) < people || steps < 1)
        return false;
    if (previousCount == 1 && currentCount == 2)
        renderOneTwo(canvas, picture, record, changed, step, steps, true);
    else if (previousCount == 2 && currentCount == 1)
        renderOneTwo(canvas, picture, record, changed, step, steps, false);
    else if (previousCount == 2 && currentCount == 3)
        renderTwoThree(canvas, picture, record, changed, step, steps, true);
    else if (previousCount == 3 && currentCount == 2)
        renderTwoThree(canvas, picture, record, changed, step, steps, false);
    else if (previousCount == 3 && currentCount == 4)
        renderThreeFour(canvas, picture, record, changed, step, steps);
    else if (previousCount == 4 && currentCount == 3)
        renderThreeFour(canvas, picture, record, changed, steps - step, steps);
    else
        return false;
    return true;
}

// Blocks the calling thread until the last step or a stop. `stopped` may be left unset, but the
// other callbacks are called unchecked.
void playGalleryTransition(const GalleryOutput& output, int changed, int previousCount, int currentCount,
                           _FrameShareData previous, _FrameShareData current, const cv::Mat& picture) {
    // The side with more people is the one that has a box for the person who comes or goes.
    const _FrameShareData& record = currentCount > previousCount ? current : previous;
    const int steps = galleryTransitionFrames(output.fps);
    const int64_t periodMs = 1000 / std::max(output.fps, 1);
    // Starting at 1 makes the first frame show movement already and the last one the finished
    // layout.
    for (int step = 1; step <= steps; ++step) {
        if (output.stopped && output.stopped())
            return;
        const int64_t started = output.nowMs();
        cv::Mat canvas = cv::Mat::zeros(picture.size(), picture.type());
        if (!renderGalleryStep(canvas, picture, record, changed, previousCount, currentCount, step, steps))
            return;
        // Consumers keep the frames they receive, so each gets a buffer of its own.
        cv::Mat i420(output.outputSize.height() * 3 / 2, output.outputSize.width(), CV_8UC1);
        cv::Mat fitted = canvas;
        if (canvas.cols != output.outputSize.width() || canvas.rows != output.outputSize.height())
            scaleToOutput(canvas, fitted, output.outputSize);
        cv::cvtColor(fitted, i420, cv::COLOR_BGR2YUV_I420);
        output.postTransform();
        // A closed gate drops the frame but not its time slot, so the transition keeps its length.
        if (output.gateOpen())
            output.emitFrame(i420);
        const int64_t elapsed = output.nowMs() - started;
        // Only the rest of the period is slept. At 30 fps the period is 33 ms, so a step that took
        // 10 ms sleeps 23; a slow step is not made up for later.
        if (elapsed < periodMs)
            output.sleepMs(periodMs - elapsed);
    }
}
