#include "lumora/dshow/graph_runner.h"

#include "lumora/dshow/base/com_object.h"
#include "lumora/dshow/base/mem_allocator.h"

#include <algorithm>

namespace lumora::dshow {

namespace {

// An allocator that grants no more than a set buffer size, as a narrow sink may.
class CappedAllocator final : public ComObject<IMemAllocator, IID_IMemAllocator> {
public:
    CappedAllocator(ComPtr<MemAllocator> inner, std::int32_t cap) : inner_(std::move(inner)), cap_(cap) {}
    HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) override {
        if (request == nullptr) {
            return E_POINTER;
        }
        AllocatorProperties capped = *request;
        capped.cbBuffer = std::min(capped.cbBuffer, cap_);
        return inner_->SetProperties(&capped, actual);
    }
    HRESULT GetProperties(AllocatorProperties* properties) override { return inner_->GetProperties(properties); }
    HRESULT Commit() override { return inner_->Commit(); }
    HRESULT Decommit() override { return inner_->Decommit(); }
    HRESULT GetBuffer(IMediaSample** sample) override { return inner_->GetBuffer(sample); }

private:
    ComPtr<MemAllocator> inner_;
    std::int32_t cap_;
};

} // namespace

// The input pin of the graph: takes the connection, offers an allocator and queues the
// samples it receives.
class GraphRunner::Sink : public IPin, public IMemInputPin {
public:
    explicit Sink(GraphOptions options) : options_(options) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IPin) {
            *out = static_cast<IPin*>(this);
            return S_OK;
        }
        if (iid == IID_IMemInputPin) {
            *out = static_cast<IMemInputPin*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The runner owns the sink and outlives every connection.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    HRESULT Connect(IPin*, const MediaType*) override { return E_UNEXPECTED; }
    HRESULT ReceiveConnection(IPin* connector, const MediaType& type) override {
        if (connector == nullptr) {
            return E_POINTER;
        }
        if (connector_ != nullptr) {
            return VFW_E_ALREADY_CONNECTED;
        }
        if (QueryAccept(type) != S_OK) {
            return VFW_E_NO_ACCEPTABLE_TYPES;
        }
        connector_ = connector;
        type_ = type;
        return S_OK;
    }
    HRESULT Disconnect() override {
        connector_ = nullptr;
        type_.reset();
        return S_OK;
    }
    HRESULT ConnectedTo(IPin** pin) override {
        if (pin == nullptr) {
            return E_POINTER;
        }
        *pin = connector_;
        if (connector_ == nullptr) {
            return VFW_E_NOT_CONNECTED;
        }
        connector_->AddRef();
        return S_OK;
    }
    HRESULT ConnectionMediaType(MediaType* type) override {
        if (!type_) {
            return VFW_E_NOT_CONNECTED;
        }
        *type = *type_;
        return S_OK;
    }
    HRESULT QueryDirection(PinDirection* direction) override {
        *direction = PinDirection::Input;
        return S_OK;
    }
    HRESULT QueryAccept(const MediaType& type) override { return type.majortype == MEDIATYPE_Video ? S_OK : S_FALSE; }
    std::wstring Name() override { return L"Capture"; }

    HRESULT GetAllocator(IMemAllocator** allocator) override {
        if (allocator == nullptr) {
            return E_POINTER;
        }
        auto inner = MemAllocator::create();
        if (options_.maxBufferSize > 0) {
            *allocator = new CappedAllocator(std::move(inner), options_.maxBufferSize);
        } else {
            *allocator = inner.get();
        }
        (*allocator)->AddRef();
        return S_OK;
    }
    HRESULT NotifyAllocator(IMemAllocator*, bool) override { return S_OK; }
    HRESULT GetAllocatorRequirements(AllocatorProperties*) override { return E_NOTIMPL; }

    HRESULT Receive(IMediaSample* sample) override {
        CapturedSample captured;
        std::uint8_t* data = nullptr;
        sample->GetPointer(&data);
        captured.data.assign(data, data + sample->GetActualDataLength());
        captured.hasTime = sample->GetTime(&captured.start, &captured.end) == S_OK;
        captured.sync = sample->IsSyncPoint() == S_OK;
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !running_ || static_cast<int>(queue_.size()) < options_.queueDepth; });
        if (!running_) {
            return S_FALSE;
        }
        queue_.push_back(std::move(captured));
        changed_.notify_all();
        return S_OK;
    }

    void setRunning(bool running) {
        std::lock_guard guard(lock_);
        running_ = running;
        changed_.notify_all();
    }

    std::optional<CapturedSample> next() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return !running_ || !queue_.empty(); });
        if (queue_.empty()) {
            return std::nullopt;
        }
        CapturedSample sample = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
        return sample;
    }

    const std::optional<MediaType>& type() const { return type_; }

private:
    GraphOptions options_;
    IPin* connector_ = nullptr;
    std::optional<MediaType> type_;
    std::mutex lock_;
    std::condition_variable changed_;
    bool running_ = false;
    std::deque<CapturedSample> queue_;
};

class GraphRunner::Graph : public IFilterGraph {
public:
    explicit Graph(Sink* sink) : sink_(sink) {}
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IFilterGraph) {
            *out = static_cast<IFilterGraph*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }

    // Both ends are taken apart and joined again on whatever type the pin now offers first.
    HRESULT Reconnect(IPin* pin) override {
        if (pin == nullptr) {
            return E_POINTER;
        }
        ++reconnects;
        pin->Disconnect();
        sink_->Disconnect();
        return pin->Connect(sink_, nullptr);
    }

    int reconnects = 0;

private:
    Sink* sink_;
};

GraphRunner::GraphRunner(GraphOptions options)
    : sink_(std::make_unique<Sink>(options)), graph_(std::make_unique<Graph>(sink_.get())) {}

GraphRunner::~GraphRunner() {
    stop();
    // The pin holds the sink; it must let go before the sink goes.
    if (output_ != nullptr) {
        output_->Disconnect();
    }
    if (filter_) {
        filter_->JoinFilterGraph(nullptr, L"");
    }
}

HRESULT GraphRunner::addFilter(IBaseFilter* filter, const std::wstring& name) {
    if (filter == nullptr) {
        return E_POINTER;
    }
    filter->AddRef();
    filter_ = ComPtr<IBaseFilter>::adopt(filter);
    return filter->JoinFilterGraph(graph_.get(), name);
}

HRESULT GraphRunner::connect(IPin* output, const MediaType* type) {
    if (output == nullptr) {
        return E_POINTER;
    }
    const HRESULT result = output->Connect(sink_.get(), type);
    if (SUCCEEDED(result)) {
        output_ = output;
    }
    return result;
}

HRESULT GraphRunner::run() {
    if (!filter_) {
        return E_UNEXPECTED;
    }
    sink_->setRunning(true);
    return filter_->Run(0);
}

HRESULT GraphRunner::stop() {
    // The sink lets go first, so a streaming thread waiting to deliver can finish.
    sink_->setRunning(false);
    return filter_ ? filter_->Stop() : S_OK;
}

std::optional<CapturedSample> GraphRunner::nextSample() {
    return sink_->next();
}

std::optional<MediaType> GraphRunner::connectionType() const {
    return sink_->type();
}

int GraphRunner::reconnectCount() const {
    return graph_->reconnects;
}

IFilterGraph* GraphRunner::graph() {
    return graph_.get();
}

} // namespace lumora::dshow
