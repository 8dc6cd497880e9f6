// A fixed pool of equally sized sample buffers.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora::dshow {

class MemAllocator : public IMemAllocator {
public:
    // Created with one reference, which the caller owns.
    static ComPtr<MemAllocator> create();

    HRESULT QueryInterface(const IID& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) override;
    HRESULT GetProperties(AllocatorProperties* properties) override;
    HRESULT Commit() override;
    HRESULT Decommit() override;
    HRESULT GetBuffer(IMediaSample** sample) override;

protected:
    MemAllocator();
    virtual ~MemAllocator();

private:
    class Sample;
    void giveBack(Sample* sample);

    std::atomic<std::uint32_t> references_{0};
    std::mutex lock_;
    std::condition_variable freed_;
    AllocatorProperties properties_;
    bool committed_ = false;
    std::vector<std::unique_ptr<Sample>> samples_;
    std::vector<Sample*> free_;
};

} // namespace lumora::dshow
