/*
 * Turns face rectangles and picture means into the levels that select tone tables, and into the
 * colour shift towards a skin reference. analyseFaces() and measureFrameMean() take the
 * measurements, from which decideLowlight() and updateLaceLevel() pick target levels. fadeStep()
 * then moves a level to its target over itpSteps frames. noFaceCount links the parts, so
 * analyseFaces() has to run before the methods that read it.
 */
#include "auto_scene.h"

#include <cmath>

namespace tqlu::qlm {

// Without a face only the counter moves; faceRect and faceMean keep their last values.
void AutoScene::analyseFaces(cv::InputArray grayPicture, const std::vector<_FaceData>& faces) {
    if (faces.empty()) {
        if (noFaceCount < 9999)
            ++noFaceCount;
        return;
    }
    noFaceCount = 0;
    const cv::Rect frame(cv::Point(), grayPicture.size());
    int32_t largest = 0;
    for (const _FaceData& face : faces) {
        const int32_t area = face.width * face.height;
        // The largest face wins, and of equal ones the first.
        if (area <= largest)
            continue;
        largest = area;
        // Takes the middle 60 percent of the face: x 100 and width 200 give x 140 and width 120.
        // Clipping to the frame keeps the crop below from throwing when a face reaches over the
        // edge.
        faceRect = cv::Rect(static_cast<int>(face.x + 0.2 * face.width), static_cast<int>(face.y + 0.2 * face.height),
                            static_cast<int>(0.6 * face.width), static_cast<int>(0.6 * face.height)) &
                   frame;
    }
    if (grayPicture.isUMat()) {
        grayPicture.getUMat()(faceRect).copyTo(faceCropGpu);
        faceMean = static_cast<int32_t>(cv::mean(faceCropGpu)[0]);
    } else {
        grayPicture.getMat()(faceRect).copyTo(faceCrop);
        faceMean = static_cast<int32_t>(cv::mean(faceCrop)[0]);
    }
}

void AutoScene::measureFrameMean(cv::InputArray grayPicture) {
    frameMean = static_cast<int32_t>(cv::mean(grayPicture)[0]);
}

void AutoScene::decideLowlight(const std::vector<_FaceData>& faces) {
    const int dark = faces.empty() ? 50 : 40;
    // Without a face the decision waits for three faceless frames in a row. A frame mean between
    // the dark limit and 100 keeps the previous strength, so brightness near one limit does not
    // make the level flip.
    if (!faces.empty() || noFaceCount >= 3) {
        if (frameMean < dark)
            lowlightStrength = 7;
        else if (frameMean > 100)
            lowlightStrength = 0;
    }
    // Strength 7 gives level 5, and strength 0 gives level 12, where BuildTable() uses the tone
    // curve alone.
    lowlightLevelNext = 12 - lowlightStrength;
}

namespace {

// One frame of a cross-fade from level to levelNext over steps frames.
void fadeStep(int32_t& count, float& weightOld, float& weightNext, int32_t& level, int32_t levelNext, int32_t steps) {
    const int32_t previous = count;
    count = (count + 1) % steps;
    // With 4 steps weightNext runs 0.25, 0.5, 0.75; the fourth call wraps count to 0, adopts
    // levelNext and resets the weights. steps must not be zero.
    weightNext = static_cast<float>(previous + 1) / static_cast<float>(steps);
    weightOld = 1.0f - weightNext;
    if (count == 0) {
        level = levelNext;
        weightOld = 1.0f;
        weightNext = 0.0f;
    }
}

} // namespace

void AutoScene::updateLaceLevel() {
    // A new target is chosen only between fades, and the fade itself starts on the next call.
    if (itpCount == 0 && laceLevelNext == laceLevel) {
        int n = 0;
        if (faceMean > 5) {
            // The level peaks at 12 for face means from 125 to 144 and falls off on both sides: 65
            // gives 6, 200 gives 19 and so 25 - 19 = 6, and 255 gives 0.
            n = (faceMean - 5) / 10;
            if (n > 12)
                n = 25 - n;
        }
        laceLevelNext = n < 0 ? 0 : n;
        return;
    }
    fadeStep(itpCount, itpOld, itpNext, laceLevel, laceLevelNext, itpSteps);
}

void AutoScene::updateLowlightLevel() {
    // decideLowlight() may move the target during a fade; a nonzero count still carries the fade
    // to its end.
    if (itpCountLow == 0 && lowlightLevelNext == lowlightLevel)
        return;
    fadeStep(itpCountLow, itpOldLow, itpNextLow, lowlightLevel, lowlightLevelNext, itpSteps);
}

void AutoScene::updateSkinTone(cv::Scalar mean) {
    // The shift targets stay as they are while a level in use is still on its way to its target.
    if ((backLightMode && laceLevel != laceLevelNext) || (lowLightMode && lowlightLevel != lowlightLevelNext))
        return;
    const double a = mean[1] - 128, b = mean[2] - 128;
    if (noFaceCount != 0 || mean[0] == 0)
        return;
    int nearest = 0;
    float best = 9999.0f;
    for (int i = 0; i < static_cast<int>(skinRefs.size()); ++i) {
        // Sum of absolute differences on the two colour axes; a tie keeps the lower index.
        // skinRefs must not be empty, since an entry is read below in any case.
        const float distance = static_cast<float>(std::abs(skinRefs[i].x - a) + std::abs(skinRefs[i].y - b));
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    if (firstMeasurement) {
        currentRef = candidateRef = nearest;
        firstMeasurement = false;
    }
    if (nearest != currentRef) {
        // A new reference takes over at its fourth measurement: the first makes it the candidate
        // with count 0, and three more bring the count to 3. A measurement nearest to the current
        // reference leaves the count unchanged, while a different candidate restarts it.
        if (nearest == candidateRef) {
            if (++candidateCount == 3) {
                currentRef = nearest;
                candidateCount = 0;
            }
        } else {
            candidateRef = nearest;
            candidateCount = 0;
        }
    }
    // A reference at 15 with a mean of 138, that is 10 after centring, gives a target shift of 5.
    shiftATarget = static_cast<float>(skinRefs[currentRef].x - a);
    shiftBTarget = static_cast<float>(skinRefs[currentRef].y - b);
}

} // namespace tqlu::qlm
