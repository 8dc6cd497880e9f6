// A source filter: its state, its state lock and the output pins it owns. Pins share
// the filter's reference count.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <memory>
#include <mutex>
#include <vector>

namespace lumora::dshow {

class SourceStream;

class SourceFilter : public IBaseFilter {
public:
    SourceFilter(std::wstring name, const CLSID& clsid);
    virtual ~SourceFilter();
    SourceFilter(const SourceFilter&) = delete;
    SourceFilter& operator=(const SourceFilter&) = delete;

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT GetState(FilterState* state) override;
    HRESULT Run(REFERENCE_TIME start) override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    int PinCount() override;
    HRESULT GetPin(int index, IPin** pin) override;
    HRESULT JoinFilterGraph(IFilterGraph* graph, const std::wstring& name) override;
    std::wstring Name() override { return name_; }

    const CLSID& clsid() const { return clsid_; }
    std::recursive_mutex& stateLock() { return stateLock_; }
    bool isStopped();
    IFilterGraph* graph() { return graph_; }
    // Takes ownership of a pin made for this filter.
    void addPin(std::unique_ptr<SourceStream> pin);

private:
    std::atomic<std::uint32_t> references_{0};
    std::wstring name_;
    CLSID clsid_;
    std::recursive_mutex stateLock_;
    FilterState state_ = FilterState::Stopped;
    IFilterGraph* graph_ = nullptr;
    std::vector<std::unique_ptr<SourceStream>> pins_;
};

} // namespace lumora::dshow
