// An output pin with its own streaming thread: while the filter runs, the thread takes
// a buffer from the allocator, has `FillBuffer` fill it and delivers it downstream.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <atomic>
#include <thread>

namespace lumora::dshow {

class SourceFilter;

class SourceStream : public IPin {
public:
    SourceStream(std::wstring name, SourceFilter* filter);
    virtual ~SourceStream();
    SourceStream(const SourceStream&) = delete;
    SourceStream& operator=(const SourceStream&) = delete;

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT Connect(IPin* receiver, const MediaType* type) override;
    HRESULT ReceiveConnection(IPin* connector, const MediaType& type) override;
    HRESULT Disconnect() override;
    HRESULT ConnectedTo(IPin** pin) override;
    HRESULT ConnectionMediaType(MediaType* type) override;
    HRESULT QueryDirection(PinDirection* direction) override;
    HRESULT QueryAccept(const MediaType& type) override;
    std::wstring Name() override { return name_; }

    // S_OK for a type at `position`; anything else ends the enumeration.
    virtual HRESULT GetMediaType(int position, MediaType* type) = 0;
    virtual HRESULT CheckMediaType(const MediaType* type) = 0;
    virtual HRESULT SetMediaType(const MediaType* type);
    virtual HRESULT DecideBufferSize(IMemAllocator* allocator, AllocatorProperties* request) = 0;
    virtual HRESULT FillBuffer(IMediaSample* sample) = 0;
    virtual HRESULT OnThreadCreate() { return S_OK; }
    virtual HRESULT OnThreadDestroy() { return S_OK; }

    bool isConnected() const { return static_cast<bool>(connected_); }
    // Start and end of streaming, called by the filter on its state changes.
    HRESULT Active();
    HRESULT Inactive();

protected:
    SourceFilter* filter() const { return filter_; }
    MediaType mediaType_;

private:
    HRESULT tryConnection(IPin* receiver, const MediaType& type);
    HRESULT decideAllocator();
    void streamLoop();

    std::wstring name_;
    SourceFilter* filter_;
    ComPtr<IPin> connected_;
    ComPtr<IMemInputPin> input_;
    ComPtr<IMemAllocator> allocator_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

} // namespace lumora::dshow
