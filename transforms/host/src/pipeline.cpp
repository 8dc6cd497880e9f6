/*
 * Runs the registered transforms over a frame and handles the steps around it, from stream start
 * to stream end. Each frame needs onPreTransform first, which refreshes the enabled flags and
 * empties the overlay items that transform then fills. The frame passes through two buffers that
 * swap roles whenever a transform reports output, as UMat with OpenCL and as Mat without. The
 * caller's input pixels are shared where possible, so buffers are separated from them before a
 * transform may write.
 */
#include "lutransforms/transformer.h"

#include "lutransforms/support/transform_log.h"

#include "rinvo/settings.h"

#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace tqlu::qlm {

namespace {

constexpr std::chrono::milliseconds kDetachPoll{100};
constexpr int kDetachPolls = 101;

// Runs one transform's process and logs whatever it throws; true when it wrote the output.
bool runGuarded(ITransform& transform, cv::_InputOutputArray current, cv::_InputOutputArray other,
                const TransformSettings& settings, _FrameShareData& share, bool inputIsCurrent) {
    const char* suffix = inputIsCurrent ? ",input is the last frame" : "output is the last frame";
    const char* suffix2 = inputIsCurrent ? ", input is the last frame" : "output is the last frame";
    const std::string& name = transform.name;
    // The handlers go from the derived types to std::exception, which would otherwise catch them
    // first. Any exception ends in false, so the pipeline goes on.
    try {
        return transform.process(current, other, settings, share);
    } catch (const cv::Exception& error) {
        LT_LOGE << "When " << name << " process , exception cv::Exception occured" << error.err << ", " << error.func
                << " , " << error.line << " , " << error.msg << ", " << error.what() << suffix;
    } catch (const std::runtime_error& error) {
        LT_LOGE << "When " << name << " process , exception runtime_error occured, " << error.what() << suffix;
    } catch (const std::exception& error) {
        LT_LOGE << "When " << name << " process , exception occured, " << error.what() << suffix2;
    } catch (...) {
        LT_LOGE << "When " << name << " process , exception occured, " << suffix2;
    }
    return false;
}

} // namespace

void Transformer::updateEnabled(const TransformSettings& value, const _FrameShareData& share) {
    for (ITransform* transform : transforms) {
        const bool enabled = transform->isEnabled(value, share);
        // Only a change is reported, and the hook runs while the field still holds the old value.
        // Registration sets enabled to true, so a transform that is off at the first update gets
        // one onSwitchChanged(false).
        if (enabled != transform->enabled) {
            transform->onSwitchChanged(enabled);
            transform->enabled = enabled;
        }
    }
}

void Transformer::updateSwitches(const TransformSettings& value, const _FrameShareData& share) {
    updateEnabled(value, share);
}

void Transformer::onStartStreaming(TransformSettings& value, _FrameShareData& share) {
    setOpenCLDevice(value);
    maxProcessMillis.clear();
    maxProcessFrame.clear();
    updateEnabled(value, share);
    for (ITransform* transform : transforms)
        transform->onBeginStreaming(value, share);
    // Kept because onEndStreaming gets no share data and needs the key to erase the entry added
    // below.
    cameraKey = share.cameraName;
    const std::lock_guard lock(m_runningCamerasMutex);
    m_runningCameras.try_emplace(share.cameraName, share.cameraId);
}

void Transformer::onPreTransform(const TransformSettings& value, _FrameShareData& share) {
    share.debugOverlay = (value.debugFlags & 0x1) != 0;
    share.debugItems.clear();
    updateEnabled(value, share);
    for (ITransform* transform : transforms)
        if (transform->enabled)
            transform->onPreTransform();
}

void Transformer::transform(const cv::Mat& input, cv::Mat& output, TransformSettings& value, _FrameShareData& share) {
    transform(cv::_InputOutputArray(const_cast<cv::Mat&>(input)), cv::_InputOutputArray(output), value, share);
}

void Transformer::transform(const cv::UMat& input, cv::UMat& output, TransformSettings& value, _FrameShareData& share) {
    transform(cv::_InputOutputArray(const_cast<cv::UMat&>(input)), cv::_InputOutputArray(output), value, share);
}

void Transformer::recordTiming(const std::string& name, double millis, _FrameShareData& share) {
    const auto found = maxProcessMillis.find(name);
    if (found == maxProcessMillis.end()) {
        maxProcessMillis[name] = millis;
        maxProcessFrame[name] = static_cast<int64_t>(share.frameIndex);
    } else if (millis > found->second) {
        // Only a strictly slower run replaces the maximum, so a tie keeps the earlier frame. After
        // 4 ms at frame 10, a run of 3 ms at frame 11 shows "3.00, 4.00(10)".
        found->second = millis;
        maxProcessFrame[name] = static_cast<int64_t>(share.frameIndex);
    }
    share.debugItems.push_back({1, "ON", name});
    share.debugItems.push_back({3,
                                Rinvo::stringf("%.2lf, %.2lf(%lld)", millis, maxProcessMillis[name],
                                               static_cast<long long>(maxProcessFrame[name])),
                                name});
}

// Whether two pictures share pixel memory.
static bool sharesPixels(const cv::Mat& a, const cv::Mat& b) {
    // Tests two half-open address ranges for overlap. Submatrices keep the bounds of their whole
    // matrix, so two separate areas of one picture also count as sharing.
    return a.data && b.data && a.datastart < b.dataend && b.datastart < a.dataend;
}
static bool sharesPixels(const cv::UMat& a, const cv::UMat& b) {
    return a.u && a.u == b.u;
}

// A copy of the caller's picture that a transform may change in place. The caller's
// output matrix serves when it holds pixels of its own: its memory is reused frame
// after frame, and the final copy into it then has nothing to do.
static cv::Mat privateCopy(const cv::Mat& picture, const cv::Mat& caller, cv::_InputOutputArray output) {
    // An output of fixed type or size cannot be reallocated to fit the picture, so it is left to
    // the clone below.
    if (output.isMat() && !output.fixedType() && !output.fixedSize()) {
        cv::Mat& target = output.getMatRef();
        if (!sharesPixels(target, caller)) {
            picture.copyTo(target);
            if (!sharesPixels(target, caller))
                return target;
        }
    }
    return picture.clone();
}
static cv::UMat privateCopy(const cv::UMat& picture, const cv::UMat&, cv::_InputOutputArray) {
    return picture.clone();
}

template <typename Picture>
static void runPipeline(std::vector<ITransform*>& transforms, cv::_InputOutputArray input, cv::_InputOutputArray output,
                        const TransformSettings& settings, _FrameShareData& share,
                        const std::function<void(const std::string&, double)>& record) {
    Picture a;
    Picture b;
    // The caller's pixels, while a buffer shares them; they are never written.
    Picture caller;
    // Share the caller's pixels when the kind matches; otherwise copy across.
    if constexpr (std::is_same_v<Picture, cv::UMat>) {
        if (input.isUMat())
            caller = a = input.getUMat();
        else
            input.copyTo(a);
    } else {
        if (input.isMat())
            caller = a = input.getMat();
        else
            input.copyTo(a);
    }
    Picture* current = &a;
    Picture* other = &b;
    for (ITransform* transform : transforms) {
        const std::string& name = transform->name;
        if (!transform->enabled) {
            if (share.debugOverlay)
                share.debugItems.push_back({1, "OFF", name});
            continue;
        }
        // A transform may hand its input on as its output, so either buffer can come to
        // share the caller's pixels: the buffer it writes gets memory of its own, and the
        // picture it changes in place is copied first.
        if (!caller.empty()) {
            // After the first successful transform the buffers swap, and the next one to be
            // written is the one that wraps the caller's input. Without the release, an output of
            // the same size and type would reuse that memory and overwrite the input.
            if (sharesPixels(*other, caller))
                other->release();
            // A transform that writes to its input must have processesInPlace set; without it, it
            // is handed the caller's own pixels. Once copied, the picture no longer shares them
            // and later transforms need no further copy.
            if (transform->processesInPlace && sharesPixels(*current, caller))
                *current = privateCopy(*current, caller, output);
        }
        const auto t0 = std::chrono::steady_clock::now();
        // Without output the buffers keep their roles, so the next transform gets the same input
        // as this one. If the first transform succeeds and the second returns false, the final
        // copy takes the first one's result.
        if (runGuarded(*transform, *current, *other, settings, share, current == &a))
            std::swap(current, other);
        const auto t1 = std::chrono::steady_clock::now();
        const double millis = std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count() / 1e6;
        if (share.debugOverlay)
            record(name, millis);
    }
    current->copyTo(output);
}

void Transformer::transform(cv::_InputOutputArray input, cv::_InputOutputArray output, TransformSettings& value,
                            _FrameShareData& share) {
    const auto record = [this, &share](const std::string& name, double millis) { recordTiming(name, millis, share); };
    if (value.sysInfo.bUseOpenCL)
        runPipeline<cv::UMat>(transforms, input, output, value, share, record);
    else
        runPipeline<cv::Mat>(transforms, input, output, value, share, record);
    share.startFailures.clear();
    // Disabled transforms are asked too. The list was cleared just before, so it holds only what
    // this call collected.
    for (ITransform* transform : transforms) {
        StartFailure failure;
        if (transform->takeStartFailure(failure)) {
            failure.transform = transform->name;
            share.startFailures.push_back(std::move(failure));
        }
    }
}

void Transformer::onPostTransform() {
    for (ITransform* transform : transforms)
        if (transform->enabled)
            transform->onPostTransform();
}

void Transformer::onEndStreaming() {
    int polls = 0;
    // The wait gives up after the last poll, and the transforms get onEndStreaming even if a
    // worker is still running.
    while (isThreadDetached() && polls < kDetachPolls) {
        sleeper(kDetachPoll);
        ++polls;
    }
    if (polls > 0) {
        LT_LOGW << "luTransfromer thread is detaching, waited " << polls * kDetachPoll.count() << " mseconds";
    }
    for (ITransform* transform : transforms)
        transform->onEndStreaming();
    const std::lock_guard lock(m_runningCamerasMutex);
    m_runningCameras.erase(cameraKey);
}

} // namespace tqlu::qlm
