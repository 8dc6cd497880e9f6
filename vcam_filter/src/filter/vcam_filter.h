// The virtual camera: the source filter `CVCam` with its one output pin `CVCamStream`,
// which offers YUY2 at five 16:9 sizes and fills each sample with the newest ring frame
// or, while none comes, with the placeholder animation.
#pragma once

#include "lumora/dshow/base/source_filter.h"
#include "lumora/dshow/base/source_stream.h"

#include "platform/filter_clock.h"
#include "platform/main_program_start.h"
#include "ring/frame_converter.h"
#include "ring/shared_queue_reader.h"

#include <deque>
#include <functional>

namespace lumora::vcam {

using namespace lumora::dshow;

inline constexpr CLSID CLSID_VirtualCamera = guidFromText("{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}");
inline constexpr const wchar_t* kFilterName = L"TQ Lumora Virtual Camera";
inline constexpr REFERENCE_TIME kFrameTime30 = 333333;

struct FormatEntry {
    int width;
    int height;
    std::int64_t frameTime;
};

struct PlaceholderEntry {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
    std::vector<std::uint8_t> prepared;
    int preparedWidth = 0;
    int preparedHeight = 0;
};

class CVCam;

class CVCamStream : public SourceStream, public IAMStreamConfig, public IKsPropertySet {
public:
    CVCamStream(HRESULT* result, CVCam* parent);
    ~CVCamStream() override;

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetMediaType(int position, MediaType* type) override;
    HRESULT CheckMediaType(const MediaType* type) override;
    HRESULT SetMediaType(const MediaType* type) override;
    HRESULT DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* request) override;
    HRESULT FillBuffer(IMediaSample* sample) override;
    HRESULT OnThreadCreate() override;
    HRESULT OnThreadDestroy() override;

    HRESULT SetFormat(MediaType* type) override;
    HRESULT GetFormat(MediaType** type) override;
    HRESULT GetNumberOfCapabilities(int* count, int* size) override;
    HRESULT GetStreamCaps(int index, MediaType** type, std::uint8_t* caps) override;

    HRESULT Set(const GUID& set, std::uint32_t id, void* instance, std::uint32_t instanceLength, void* data,
                std::uint32_t dataLength) override;
    HRESULT Get(const GUID& set, std::uint32_t id, void* instance, std::uint32_t instanceLength, void* data,
                std::uint32_t dataLength, std::uint32_t* returned) override;
    HRESULT QuerySupported(const GUID& set, std::uint32_t id, std::uint32_t* support) override;

    bool UpdatePlaceholder(int index, std::size_t sampleSize);

    // The clock and the main-program start, replaced by tests.
    void setClock(FilterClock clock) { clock_ = std::move(clock); }
    void setStartHook(std::function<void(StartAttempts&)> hook) { tryStart_ = std::move(hook); }
    std::size_t placeholderCount() const { return placeholders_.size(); }

private:
    int currentWidth() const;
    int currentHeight() const;
    REFERENCE_TIME currentFrameTime() const;
    void fillPlaceholder(std::uint8_t* buffer, std::size_t size);
    void openRing();

    CVCam* parent_;
    std::deque<FormatEntry> formats_;
    std::vector<PlaceholderEntry> placeholders_;
    int placeholderStep_ = 0;
    int placeholderRepeat_ = 0;
    SharedQueueReader reader_;
    FrameConverter converter_;
    int pollLimit_ = 100;
    int ringFormat_ = 0;
    int ringWidth_ = 0;
    int ringHeight_ = 0;
    std::int64_t ringInterval_ = 0;
    std::uint64_t clockStart_ = 0;
    std::int64_t nextSampleTime_ = 0;
    std::int64_t paceWindow_ = 0;
    std::int64_t firstFrameTime_ = 0;
    std::int64_t firstFrameStreamTime_ = 0;
    StartAttempts startAttempts_;
    FilterClock clock_ = FilterClock::system();
    std::function<void(StartAttempts&)> tryStart_ = [](StartAttempts& attempts) { try_start_main_program(attempts); };
};

class CVCam : public SourceFilter {
public:
    static IUnknown* CreateInstance(IUnknown* outer, HRESULT* result);
    explicit CVCam(HRESULT* result);

    HRESULT QueryInterface(const IID& iid, void** out) override;
    CVCamStream* pin() const { return pin_; }

private:
    CVCamStream* pin_ = nullptr;
};

// The type the pin builds for a size and frame time.
MediaType videoType(int width, int height, REFERENCE_TIME frameTime);

} // namespace lumora::vcam
