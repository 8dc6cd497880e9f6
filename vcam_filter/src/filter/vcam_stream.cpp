#include "filter/placeholder_store.h"
#include "filter/vcam_filter.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace lumora::vcam {

namespace {

constexpr FormatEntry kBuiltInFormats[] = {
    {1280, 720, kFrameTime30},  {3840, 2160, kFrameTime30}, {2560, 1440, kFrameTime30},
    {1920, 1080, kFrameTime30}, {640, 360, kFrameTime30},
};
constexpr std::uint32_t kYuy2 = fourcc('Y', 'U', 'Y', '2');
constexpr std::uint8_t kFlatPlaceholder = 127;
constexpr int kPollSleepMs = 5;
// The longest ring frame interval the pacing believes, in 100-ns units (10 s); the
// header is shared, and a larger value times the slot count would overflow.
constexpr std::int64_t kLongestRingInterval = 100000000;
constexpr std::uint32_t kCategorySize = sizeof(GUID);

std::int32_t clampedBitRate(std::int64_t width, std::int64_t height) {
    // 30 frames per second of 16-bit pixels; 4K overflows the signed 32-bit field.
    const std::int64_t rate = (10000000 / kFrameTime30) * height * width * 16;
    return static_cast<std::int32_t>(std::min<std::int64_t>(rate, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

MediaType videoType(int width, int height, REFERENCE_TIME frameTime) {
    MediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_YUY2;
    type.formattype = FORMAT_VideoInfo;
    type.bFixedSizeSamples = true;
    type.bTemporalCompression = false;
    type.lSampleSize = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 2;
    type.allocFormat(sizeof(VideoInfoHeader));
    VideoInfoHeader* info = type.videoInfo();
    info->AvgTimePerFrame = frameTime;
    info->bmiHeader.biSize = sizeof(BitmapInfoHeader);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 16;
    info->bmiHeader.biCompression = kYuy2;
    info->bmiHeader.biSizeImage = type.lSampleSize;
    info->bmiHeader.biClrImportant = 0;
    return type;
}

CVCamStream::CVCamStream(HRESULT* result, CVCam* parent) : SourceStream(L"Video", parent), parent_(parent) {
    formats_.assign(std::begin(kBuiltInFormats), std::end(kBuiltInFormats));
    GetMediaType(0, &mediaType_);
    if (const auto* store = placeholderStore()) {
        for (const PlaceholderPicture& picture : *store) {
            placeholders_.push_back({picture.width, picture.height, picture.pixels.data(), {}, 0, 0});
        }
    }
    if (result != nullptr) {
        *result = S_OK;
    }
}

CVCamStream::~CVCamStream() {
    Inactive();
    shared_queue_close(&reader_, &converter_);
}

HRESULT CVCamStream::QueryInterface(const IID& iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IAMStreamConfig) {
        AddRef();
        *out = static_cast<IAMStreamConfig*>(this);
        return S_OK;
    }
    if (iid == IID_IKsPropertySet) {
        AddRef();
        *out = static_cast<IKsPropertySet*>(this);
        return S_OK;
    }
    return SourceStream::QueryInterface(iid, out);
}

std::uint32_t CVCamStream::AddRef() {
    return SourceStream::AddRef();
}
std::uint32_t CVCamStream::Release() {
    return SourceStream::Release();
}

int CVCamStream::currentWidth() const {
    const VideoInfoHeader* info = mediaType_.videoInfo();
    return info != nullptr ? info->bmiHeader.biWidth : 0;
}

int CVCamStream::currentHeight() const {
    const VideoInfoHeader* info = mediaType_.videoInfo();
    return info != nullptr ? info->bmiHeader.biHeight : 0;
}

REFERENCE_TIME CVCamStream::currentFrameTime() const {
    const VideoInfoHeader* info = mediaType_.videoInfo();
    return info != nullptr ? info->AvgTimePerFrame : kFrameTime30;
}

HRESULT CVCamStream::GetMediaType(int position, MediaType* type) {
    if (type == nullptr) {
        return E_POINTER;
    }
    if (position < 0 || position >= static_cast<int>(formats_.size())) {
        return E_INVALIDARG;
    }
    const FormatEntry& entry = formats_[static_cast<std::size_t>(position)];
    *type = videoType(entry.width, entry.height, entry.frameTime);
    return S_OK;
}

HRESULT CVCamStream::CheckMediaType(const MediaType* type) {
    if (type == nullptr) {
        return E_FAIL;
    }
    if (!(type->majortype == MEDIATYPE_Video) || !(type->formattype == FORMAT_VideoInfo) ||
        !(type->subtype == MEDIASUBTYPE_YUY2)) {
        return E_INVALIDARG;
    }
    // A block shorter than the header it names would be read past its end.
    const VideoInfoHeader* info = type->videoInfo();
    if (info == nullptr) {
        return E_INVALIDARG;
    }
    if (static_cast<std::uint64_t>(info->AvgTimePerFrame - kFrameTime30) > 10000000 - kFrameTime30) {
        return E_INVALIDARG;
    }
    const std::int64_t width = info->bmiHeader.biWidth;
    const std::int64_t height = info->bmiHeader.biHeight;
    if (width < 640 || width > 3840 || height < 360 || width * 9 != height * 16) {
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT CVCamStream::SetMediaType(const MediaType* type) {
    return SourceStream::SetMediaType(type);
}

HRESULT CVCamStream::DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* request) {
    if (allocator == nullptr || request == nullptr) {
        return E_POINTER;
    }
    std::lock_guard guard(parent_->stateLock());
    const std::int32_t imageSize = currentWidth() * currentHeight() * 2;
    request->cBuffers = 1;
    request->cbBuffer = imageSize;
    AllocatorProperties actual;
    const HRESULT result = allocator->SetProperties(request, &actual);
    if (FAILED(result)) {
        return result;
    }
    return actual.cbBuffer < imageSize ? E_FAIL : S_OK;
}

bool CVCamStream::UpdatePlaceholder(int index, std::size_t sampleSize) {
    if (index < 0 || index >= static_cast<int>(placeholders_.size())) {
        return false;
    }
    PlaceholderEntry& entry = placeholders_[static_cast<std::size_t>(index)];
    const int width = currentWidth();
    const int height = currentHeight();
    if (entry.preparedWidth == width && entry.preparedHeight == height && !entry.prepared.empty()) {
        return true;
    }
    // The picture is prepared at the output size; the sample gets as much as fits.
    (void)sampleSize;
    entry.prepared.assign(static_cast<std::size_t>(width) * height * 2, 0);
    entry.preparedWidth = width;
    entry.preparedHeight = height;
    if (entry.width == width && entry.height == height) {
        std::memcpy(entry.prepared.data(), entry.pixels, entry.prepared.size());
    } else {
        const std::uint8_t* planes[3] = {entry.pixels, nullptr, nullptr};
        const int linesize[3] = {entry.width * 2, 0, 0};
        convertOnce(planes, kFormatYuy2, linesize, entry.width, entry.height, width, height, entry.prepared.data());
    }
    return true;
}

void CVCamStream::fillPlaceholder(std::uint8_t* buffer, std::size_t size) {
    const int n = placeholderStep_;
    const int count = static_cast<int>(placeholders_.size());
    const int index = (n < 16 || count <= 1) ? 0 : n % (count - 1) + 1;
    if (UpdatePlaceholder(index, size)) {
        const auto& prepared = placeholders_[static_cast<std::size_t>(index)].prepared;
        std::memcpy(buffer, prepared.data(), std::min(size, prepared.size()));
    } else {
        std::memset(buffer, kFlatPlaceholder, size);
    }
    if (++placeholderRepeat_ == 5) {
        placeholderRepeat_ = 0;
        ++placeholderStep_;
    }
}

void CVCamStream::openRing() {
    if (!shared_queue_open(&reader_)) {
        tryStart_(startAttempts_);
        return;
    }
    shared_queue_peek(&ringFormat_, &ringWidth_, &ringHeight_, &ringInterval_);
    converter_.setDestination(currentWidth(), currentHeight());
    const auto lowBits = static_cast<std::uint32_t>(currentFrameTime());
    pollLimit_ = static_cast<int>(lowBits * 3.0 / 10000.0 + 0.5);
    paceWindow_ = 0;
    share_queue_init_index(&reader_);
}

HRESULT CVCamStream::FillBuffer(IMediaSample* sample) {
    std::uint8_t* buffer = nullptr;
    if (sample == nullptr || FAILED(sample->GetPointer(&buffer)) || buffer == nullptr) {
        return E_POINTER;
    }
    const auto size = static_cast<std::size_t>(std::max(0, sample->GetSize()));
    // Conversions write a whole picture; a sample smaller than that gets the flat fill.
    const bool roomForPicture = size >= static_cast<std::size_t>(currentWidth()) * currentHeight() * 2;

    std::int64_t now = 0;
    if (clockStart_ == 0) {
        clockStart_ = elapsed_100ns(clock_, 0);
    } else {
        now = static_cast<std::int64_t>(elapsed_100ns(clock_, clockStart_));
    }
    if (reader_.header == nullptr) {
        openRing();
    }
    const bool ringOpen = reader_.header != nullptr;
    if (paceWindow_ == 0) {
        const auto layout = validLayout(reader_);
        paceWindow_ = layout ? static_cast<std::int64_t>(layout->slotCount) *
                                   std::clamp<std::int64_t>(layout->frameInterval / 100, 0, kLongestRingInterval)
                             : 10 * currentFrameTime();
    } else if (nextSampleTime_ > now) {
        sleep_until(clock_, nextSampleTime_, clockStart_);
    } else if (now - nextSampleTime_ > paceWindow_ && !ringOpen) {
        nextSampleTime_ = now;
    }

    bool taken = false;
    std::int64_t timestamp = 0;
    int failedPolls = 0;
    while (roomForPicture && reader_.header != nullptr && !taken) {
        const std::int32_t state = ringState(reader_);
        if (state != kRingReady) {
            assertReaderAttached(&reader_);
        }
        if (failedPolls >= pollLimit_ || state != kRingReady) {
            break;
        }
        taken = shared_queue_get_video(&reader_, &converter_, buffer, &timestamp);
        if (!taken) {
            clock_.sleepMs(kPollSleepMs);
            ++failedPolls;
        }
    }
    if (taken && firstFrameTime_ == 0) {
        firstFrameTime_ = timestamp;
        firstFrameStreamTime_ = nextSampleTime_;
    }

    REFERENCE_TIME start = 0;
    REFERENCE_TIME duration = 0;
    if (taken) {
        start = (timestamp - firstFrameTime_) / 100 + firstFrameStreamTime_;
        duration = ringInterval_;
    } else {
        if (roomForPicture) {
            fillPlaceholder(buffer, size);
        } else {
            std::memset(buffer, kFlatPlaceholder, size);
        }
        start = nextSampleTime_;
        duration = currentFrameTime();
    }

    if (reader_.header != nullptr && ringState(reader_) == kRingClosed) {
        shared_queue_close(&reader_, &converter_);
        firstFrameTime_ = 0;
        firstFrameStreamTime_ = 0;
        paceWindow_ = 0;
        placeholderStep_ = 0;
    }

    REFERENCE_TIME end = start + duration;
    nextSampleTime_ = end;
    sample->SetTime(&start, &end);
    sample->SetSyncPoint(true);
    return S_OK;
}

HRESULT CVCamStream::OnThreadCreate() {
    nextSampleTime_ = 0;
    firstFrameTime_ = 0;
    firstFrameStreamTime_ = 0;
    clockStart_ = 0;
    return S_OK;
}

HRESULT CVCamStream::OnThreadDestroy() {
    if (reader_.header != nullptr) {
        shared_queue_close(&reader_, &converter_);
    }
    return S_OK;
}

HRESULT CVCamStream::SetFormat(MediaType* type) {
    if (type == nullptr || !parent_->isStopped() || CheckMediaType(type) != S_OK) {
        return E_FAIL;
    }
    const VideoInfoHeader* info = type->videoInfo();
    formats_.push_front({info->bmiHeader.biWidth, info->bmiHeader.biHeight, info->AvgTimePerFrame});
    if (isConnected() && parent_->graph() != nullptr) {
        parent_->graph()->Reconnect(this);
    }
    return S_OK;
}

HRESULT CVCamStream::GetFormat(MediaType** type) {
    if (type == nullptr) {
        return E_POINTER;
    }
    *type = new MediaType(mediaType_);
    return S_OK;
}

HRESULT CVCamStream::GetNumberOfCapabilities(int* count, int* size) {
    if (count == nullptr || size == nullptr) {
        return E_POINTER;
    }
    *count = static_cast<int>(formats_.size());
    *size = sizeof(VideoStreamConfigCaps);
    return S_OK;
}

HRESULT CVCamStream::GetStreamCaps(int index, MediaType** type, std::uint8_t* caps) {
    if (index < 0 || index >= static_cast<int>(formats_.size())) {
        return E_INVALIDARG;
    }
    if (type == nullptr || caps == nullptr) {
        return E_POINTER;
    }
    const FormatEntry& entry = formats_[static_cast<std::size_t>(index)];
    auto* result = new MediaType(mediaType_);
    // The current type's remaining header fields are kept; without a whole header
    // there are none to keep.
    VideoInfoHeader info{};
    if (const VideoInfoHeader* current = mediaType_.videoInfo()) {
        info = *current;
    }
    info.AvgTimePerFrame = kFrameTime30;
    info.bmiHeader.biSize = sizeof(BitmapInfoHeader);
    info.bmiHeader.biWidth = entry.width;
    info.bmiHeader.biHeight = entry.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    info.bmiHeader.biCompression = kYuy2;
    info.bmiHeader.biSizeImage = static_cast<std::uint32_t>(entry.width) * entry.height * 2;
    result->majortype = MEDIATYPE_Video;
    result->subtype = MEDIASUBTYPE_YUY2;
    result->formattype = FORMAT_VideoInfo;
    result->bFixedSizeSamples = false;
    result->bTemporalCompression = false;
    result->lSampleSize = info.bmiHeader.biSizeImage;
    result->setFormat(&info, sizeof info);
    *type = result;

    VideoStreamConfigCaps config{};
    config.guid = FORMAT_VideoInfo;
    config.VideoStandard = 0;
    const Size size{entry.width, entry.height};
    config.InputSize = config.MinCroppingSize = config.MaxCroppingSize = size;
    config.MinOutputSize = config.MaxOutputSize = size;
    config.CropGranularityX = entry.width;
    config.CropGranularityY = entry.height;
    config.MinFrameInterval = config.MaxFrameInterval = kFrameTime30;
    config.MinBitsPerSecond = config.MaxBitsPerSecond = clampedBitRate(entry.width, entry.height);
    std::memcpy(caps, &config, sizeof config);
    return S_OK;
}

HRESULT CVCamStream::Set(const GUID&, std::uint32_t, void*, std::uint32_t, void*, std::uint32_t) {
    return E_NOTIMPL;
}

HRESULT CVCamStream::Get(const GUID& set, std::uint32_t id, void*, std::uint32_t, void* data, std::uint32_t dataLength,
                         std::uint32_t* returned) {
    if (!(set == AMPROPSETID_Pin)) {
        return E_PROP_SET_UNSUPPORTED;
    }
    if (id != AMPROPERTY_PIN_CATEGORY) {
        return E_PROP_ID_UNSUPPORTED;
    }
    if (data == nullptr && returned == nullptr) {
        return E_POINTER;
    }
    if (returned != nullptr) {
        *returned = kCategorySize;
    }
    if (data == nullptr) {
        return S_OK;
    }
    if (dataLength < kCategorySize) {
        return E_UNEXPECTED;
    }
    std::memcpy(data, &PIN_CATEGORY_CAPTURE, kCategorySize);
    return S_OK;
}

HRESULT CVCamStream::QuerySupported(const GUID& set, std::uint32_t id, std::uint32_t* support) {
    if (!(set == AMPROPSETID_Pin)) {
        return E_PROP_SET_UNSUPPORTED;
    }
    if (id != AMPROPERTY_PIN_CATEGORY) {
        return E_PROP_ID_UNSUPPORTED;
    }
    if (support != nullptr) {
        *support = KSPROPERTY_SUPPORT_GET;
    }
    return S_OK;
}

CVCam::CVCam(HRESULT* result) : SourceFilter(kFilterName, CLSID_VirtualCamera) {
    std::lock_guard guard(stateLock());
    auto pin = std::make_unique<CVCamStream>(result, this);
    pin_ = pin.get();
    addPin(std::move(pin));
}

IUnknown* CVCam::CreateInstance(IUnknown*, HRESULT* result) {
    return static_cast<IBaseFilter*>(new CVCam(result));
}

HRESULT CVCam::QueryInterface(const IID& iid, void** out) {
    if (iid == IID_IAMStreamConfig || iid == IID_IKsPropertySet) {
        return pin_->QueryInterface(iid, out);
    }
    return SourceFilter::QueryInterface(iid, out);
}

} // namespace lumora::vcam
