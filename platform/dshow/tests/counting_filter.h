// A source whose pin offers two types (the first one the sink refuses) and fills each
// sample with its sequence number.
#pragma once

#include "lumora/dshow/base/source_filter.h"
#include "lumora/dshow/base/source_stream.h"

namespace lumora::dshow::test {

inline constexpr GUID MEDIATYPE_Audio = guidFromText("{11111111-2222-3333-4444-555555555555}");

class CountingPin : public SourceStream {
public:
    using SourceStream::SourceStream;
    HRESULT GetMediaType(int position, MediaType* type) override {
        if (position < 0 || position > 1) {
            return VFW_S_NO_MORE_ITEMS;
        }
        type->majortype = position == 0 ? MEDIATYPE_Audio : MEDIATYPE_Video;
        type->subtype = MEDIASUBTYPE_YUY2;
        type->lSampleSize = 16;
        return S_OK;
    }
    HRESULT CheckMediaType(const MediaType* type) override { return type != nullptr ? S_OK : E_FAIL; }
    HRESULT DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* request) override {
        request->cBuffers = 2;
        request->cbBuffer = 16;
        AllocatorProperties actual;
        const HRESULT result = allocator->SetProperties(request, &actual);
        if (FAILED(result)) {
            return result;
        }
        return actual.cbBuffer < 16 ? E_FAIL : S_OK;
    }
    HRESULT FillBuffer(IMediaSample* sample) override {
        std::uint8_t* data = nullptr;
        sample->GetPointer(&data);
        data[0] = static_cast<std::uint8_t>(counter);
        REFERENCE_TIME start = counter * 10;
        REFERENCE_TIME end = start + 10;
        sample->SetTime(&start, &end);
        sample->SetSyncPoint(true);
        sample->SetActualDataLength(1);
        ++counter;
        return S_OK;
    }
    HRESULT OnThreadCreate() override {
        ++threadsCreated;
        return S_OK;
    }
    HRESULT OnThreadDestroy() override {
        ++threadsDestroyed;
        return S_OK;
    }
    int counter = 0;
    std::atomic<int> threadsCreated{0};
    std::atomic<int> threadsDestroyed{0};
};

class CountingFilter : public SourceFilter {
public:
    CountingFilter() : SourceFilter(L"Counting", GUID_NULL) {
        auto owned = std::make_unique<CountingPin>(L"Out", this);
        pin = owned.get();
        addPin(std::move(owned));
    }
    CountingPin* pin = nullptr;
};

} // namespace lumora::dshow::test
