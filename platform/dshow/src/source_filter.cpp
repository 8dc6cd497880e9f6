#include "lumora/dshow/base/source_filter.h"

#include "lumora/dshow/base/object_count.h"
#include "lumora/dshow/base/source_stream.h"

namespace lumora::dshow {

SourceFilter::SourceFilter(std::wstring name, const CLSID& clsid) : name_(std::move(name)), clsid_(clsid) {
    objectCreated();
}

SourceFilter::~SourceFilter() {
    Stop();
    pins_.clear();
    objectDestroyed();
}

HRESULT SourceFilter::QueryInterface(const IID& iid, void** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IBaseFilter) {
        AddRef();
        *out = static_cast<IBaseFilter*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t SourceFilter::AddRef() {
    return ++references_;
}

std::uint32_t SourceFilter::Release() {
    const std::uint32_t left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT SourceFilter::GetState(FilterState* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    std::lock_guard guard(stateLock_);
    *state = state_;
    return S_OK;
}

HRESULT SourceFilter::Pause() {
    std::lock_guard guard(stateLock_);
    if (state_ == FilterState::Stopped) {
        for (auto& pin : pins_) {
            if (pin->isConnected()) {
                const HRESULT result = pin->Active();
                if (FAILED(result)) {
                    return result;
                }
            }
        }
    }
    state_ = FilterState::Paused;
    return S_OK;
}

HRESULT SourceFilter::Run(REFERENCE_TIME) {
    std::lock_guard guard(stateLock_);
    if (state_ == FilterState::Stopped) {
        const HRESULT result = Pause();
        if (FAILED(result)) {
            return result;
        }
    }
    state_ = FilterState::Running;
    return S_OK;
}

HRESULT SourceFilter::Stop() {
    // The streaming thread may be waiting for this lock (a pin's buffer decision takes
    // it); the pins are stopped outside it.
    {
        std::lock_guard guard(stateLock_);
        if (state_ == FilterState::Stopped) {
            return S_OK;
        }
        state_ = FilterState::Stopped;
    }
    for (auto& pin : pins_) {
        pin->Inactive();
    }
    return S_OK;
}

bool SourceFilter::isStopped() {
    std::lock_guard guard(stateLock_);
    return state_ == FilterState::Stopped;
}

int SourceFilter::PinCount() {
    return static_cast<int>(pins_.size());
}

HRESULT SourceFilter::GetPin(int index, IPin** pin) {
    if (pin == nullptr) {
        return E_POINTER;
    }
    if (index < 0 || index >= PinCount()) {
        *pin = nullptr;
        return E_INVALIDARG;
    }
    *pin = pins_[static_cast<std::size_t>(index)].get();
    (*pin)->AddRef();
    return S_OK;
}

HRESULT SourceFilter::JoinFilterGraph(IFilterGraph* graph, const std::wstring&) {
    std::lock_guard guard(stateLock_);
    graph_ = graph;
    return S_OK;
}

void SourceFilter::addPin(std::unique_ptr<SourceStream> pin) {
    pins_.push_back(std::move(pin));
}

} // namespace lumora::dshow
