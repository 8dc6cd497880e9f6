#include "lumora/dshow/base/mem_allocator.h"

namespace lumora::dshow {

class MemAllocator::Sample : public IMediaSample {
public:
    Sample(MemAllocator* owner, std::size_t size) : owner_(owner), buffer_(size) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IMediaSample) {
            AddRef();
            *out = static_cast<IMediaSample*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override {
        const std::uint32_t left = --references_;
        if (left == 0) {
            owner_->giveBack(this);
        }
        return left;
    }

    HRESULT GetPointer(std::uint8_t** buffer) override {
        if (buffer == nullptr) {
            return E_POINTER;
        }
        *buffer = buffer_.data();
        return S_OK;
    }
    std::int32_t GetSize() override { return static_cast<std::int32_t>(buffer_.size()); }
    HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override {
        if (!hasTime_) {
            return VFW_E_SIZENOTSET;
        }
        *start = start_;
        *end = end_;
        return S_OK;
    }
    HRESULT SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) override {
        hasTime_ = start != nullptr && end != nullptr;
        if (hasTime_) {
            start_ = *start;
            end_ = *end;
        }
        return S_OK;
    }
    HRESULT IsSyncPoint() override { return sync_ ? S_OK : S_FALSE; }
    HRESULT SetSyncPoint(bool sync) override {
        sync_ = sync;
        return S_OK;
    }
    std::int32_t GetActualDataLength() override { return actual_; }
    HRESULT SetActualDataLength(std::int32_t length) override {
        if (length < 0 || length > GetSize()) {
            return E_INVALIDARG;
        }
        actual_ = length;
        return S_OK;
    }

    // A buffer handed out again starts without times or flags and with its full length.
    void reset() {
        hasTime_ = false;
        sync_ = false;
        actual_ = GetSize();
    }

private:
    MemAllocator* owner_;
    std::atomic<std::uint32_t> references_{0};
    std::vector<std::uint8_t> buffer_;
    REFERENCE_TIME start_ = 0;
    REFERENCE_TIME end_ = 0;
    bool hasTime_ = false;
    bool sync_ = false;
    std::int32_t actual_ = 0;
};

MemAllocator::MemAllocator() = default;
MemAllocator::~MemAllocator() = default;

ComPtr<MemAllocator> MemAllocator::create() {
    auto* allocator = new MemAllocator();
    allocator->AddRef();
    return ComPtr<MemAllocator>::adopt(allocator);
}

HRESULT MemAllocator::SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) {
    if (request == nullptr || actual == nullptr) {
        return E_POINTER;
    }
    std::lock_guard guard(lock_);
    if (committed_) {
        return VFW_E_ALREADY_CONNECTED;
    }
    properties_ = *request;
    properties_.cBuffers = std::max(1, request->cBuffers);
    properties_.cbBuffer = std::max(0, request->cbBuffer);
    *actual = properties_;
    return S_OK;
}

HRESULT MemAllocator::GetProperties(AllocatorProperties* properties) {
    if (properties == nullptr) {
        return E_POINTER;
    }
    std::lock_guard guard(lock_);
    *properties = properties_;
    return S_OK;
}

HRESULT MemAllocator::Commit() {
    std::lock_guard guard(lock_);
    if (committed_) {
        return S_OK;
    }
    samples_.clear();
    free_.clear();
    for (int i = 0; i < properties_.cBuffers; ++i) {
        samples_.push_back(std::make_unique<Sample>(this, static_cast<std::size_t>(properties_.cbBuffer)));
        free_.push_back(samples_.back().get());
    }
    committed_ = true;
    return S_OK;
}

HRESULT MemAllocator::Decommit() {
    std::lock_guard guard(lock_);
    committed_ = false;
    freed_.notify_all();
    return S_OK;
}

HRESULT MemAllocator::GetBuffer(IMediaSample** sample) {
    if (sample == nullptr) {
        return E_POINTER;
    }
    std::unique_lock guard(lock_);
    freed_.wait(guard, [this] { return !committed_ || !free_.empty(); });
    if (!committed_) {
        *sample = nullptr;
        return VFW_E_NOT_COMMITTED;
    }
    Sample* taken = free_.back();
    free_.pop_back();
    taken->reset();
    taken->AddRef();
    *sample = taken;
    return S_OK;
}

void MemAllocator::giveBack(Sample* sample) {
    std::lock_guard guard(lock_);
    free_.push_back(sample);
    freed_.notify_one();
}

} // namespace lumora::dshow
