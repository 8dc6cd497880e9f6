// A fixed pool of equally sized sample buffers.
#pragma once

#include "lumora/dshow/base/com_object.h"
#include "lumora/dshow/interfaces.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace lumora::dshow {

// The reference count starts at 0 and the object deletes itself when Release brings it back there.
// The constructor and destructor are protected, so outside code gets one through create().
class MemAllocator : public ComObject<IMemAllocator, IID_IMemAllocator> {
public:
    // Created with one reference, which the caller owns.
    static ComPtr<MemAllocator> create();

    HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) override;
    HRESULT GetProperties(AllocatorProperties* properties) override;
    HRESULT Commit() override;
    HRESULT Decommit() override;
    HRESULT GetBuffer(IMediaSample** sample) override;

protected:
    MemAllocator();
    ~MemAllocator() override;

private:
    class Sample;
    void giveBack(Sample* sample);

    std::mutex lock_;
    std::condition_variable freed_;
    AllocatorProperties properties_;
    bool committed_ = false;
    std::vector<std::unique_ptr<Sample>> samples_;
    // Plain pointers that own nothing; being declared after `samples_`, this list is destroyed
    // before it.
    std::vector<Sample*> free_;
};

} // namespace lumora::dshow
