#include "lumora/dshow/base/source_stream.h"

#include "lumora/dshow/base/mem_allocator.h"
#include "lumora/dshow/base/source_filter.h"

namespace lumora::dshow {

SourceStream::SourceStream(std::wstring name, SourceFilter* filter) : name_(std::move(name)), filter_(filter) {}

SourceStream::~SourceStream() {
    Inactive();
    Disconnect();
}

HRESULT SourceStream::QueryInterface(const IID& iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IPin) {
        AddRef();
        *out = static_cast<IPin*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t SourceStream::AddRef() {
    return filter_->AddRef();
}
std::uint32_t SourceStream::Release() {
    return filter_->Release();
}

HRESULT SourceStream::SetMediaType(const MediaType* type) {
    if (type == nullptr) {
        return E_POINTER;
    }
    mediaType_ = *type;
    return S_OK;
}

HRESULT SourceStream::tryConnection(IPin* receiver, const MediaType& type) {
    if (CheckMediaType(&type) != S_OK) {
        return VFW_E_NO_ACCEPTABLE_TYPES;
    }
    const HRESULT accepted = receiver->ReceiveConnection(this, type);
    if (FAILED(accepted)) {
        return accepted;
    }
    SetMediaType(&type);
    receiver->AddRef();
    connected_ = ComPtr<IPin>::adopt(receiver);
    const HRESULT queried = receiver->QueryInterface(IID_IMemInputPin, input_.putVoid());
    const HRESULT decided = SUCCEEDED(queried) ? decideAllocator() : queried;
    if (FAILED(decided)) {
        Disconnect();
        receiver->Disconnect();
        return decided;
    }
    return S_OK;
}

HRESULT SourceStream::Connect(IPin* receiver, const MediaType* type) {
    if (receiver == nullptr) {
        return E_POINTER;
    }
    std::lock_guard guard(filter_->stateLock());
    if (connected_) {
        return VFW_E_ALREADY_CONNECTED;
    }
    if (!filter_->isStopped()) {
        return VFW_E_NOT_STOPPED;
    }
    if (type != nullptr) {
        return tryConnection(receiver, *type);
    }
    HRESULT last = VFW_E_NO_ACCEPTABLE_TYPES;
    for (int position = 0;; ++position) {
        MediaType offered;
        if (GetMediaType(position, &offered) != S_OK) {
            break;
        }
        last = tryConnection(receiver, offered);
        if (SUCCEEDED(last)) {
            return last;
        }
    }
    return last;
}

HRESULT SourceStream::decideAllocator() {
    AllocatorProperties request;
    input_->GetAllocatorRequirements(&request);
    ComPtr<IMemAllocator> allocator;
    HRESULT result = input_->GetAllocator(allocator.put());
    if (SUCCEEDED(result)) {
        result = DecideBufferSize(allocator.get(), &request);
    }
    if (FAILED(result)) {
        auto own = MemAllocator::create();
        allocator = ComPtr<IMemAllocator>::adopt(own.get());
        allocator->AddRef();
        result = DecideBufferSize(allocator.get(), &request);
    }
    if (SUCCEEDED(result)) {
        result = input_->NotifyAllocator(allocator.get(), false);
    }
    if (SUCCEEDED(result)) {
        allocator_ = allocator;
    }
    return result;
}

HRESULT SourceStream::ReceiveConnection(IPin*, const MediaType&) {
    return E_UNEXPECTED;
}

HRESULT SourceStream::Disconnect() {
    if (!connected_) {
        return S_FALSE;
    }
    connected_.reset();
    input_.reset();
    allocator_.reset();
    return S_OK;
}

HRESULT SourceStream::ConnectedTo(IPin** pin) {
    if (pin == nullptr) {
        return E_POINTER;
    }
    *pin = connected_.get();
    if (*pin == nullptr) {
        return VFW_E_NOT_CONNECTED;
    }
    (*pin)->AddRef();
    return S_OK;
}

HRESULT SourceStream::ConnectionMediaType(MediaType* type) {
    if (type == nullptr) {
        return E_POINTER;
    }
    if (!connected_) {
        return VFW_E_NOT_CONNECTED;
    }
    *type = mediaType_;
    return S_OK;
}

HRESULT SourceStream::QueryDirection(PinDirection* direction) {
    if (direction == nullptr) {
        return E_POINTER;
    }
    *direction = PinDirection::Output;
    return S_OK;
}

HRESULT SourceStream::QueryAccept(const MediaType& type) {
    return CheckMediaType(&type) == S_OK ? S_OK : S_FALSE;
}

HRESULT SourceStream::Active() {
    if (!allocator_ || thread_.joinable()) {
        return allocator_ ? S_OK : VFW_E_NOT_CONNECTED;
    }
    const HRESULT committed = allocator_->Commit();
    if (FAILED(committed)) {
        return committed;
    }
    stopping_ = false;
    thread_ = std::thread([this] { streamLoop(); });
    return S_OK;
}

HRESULT SourceStream::Inactive() {
    stopping_ = true;
    if (allocator_) {
        allocator_->Decommit();
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    return S_OK;
}

void SourceStream::streamLoop() {
    OnThreadCreate();
    while (!stopping_) {
        ComPtr<IMediaSample> sample;
        if (FAILED(allocator_->GetBuffer(sample.put()))) {
            break;
        }
        const HRESULT filled = FillBuffer(sample.get());
        if (filled != S_OK || stopping_) {
            break;
        }
        if (input_->Receive(sample.get()) != S_OK) {
            break;
        }
    }
    OnThreadDestroy();
}

} // namespace lumora::dshow
