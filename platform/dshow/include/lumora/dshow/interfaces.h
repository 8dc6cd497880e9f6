// The interfaces between filters, pins, samples, allocators, the filter graph and the
// filter mapper.
#pragma once

#include "lumora/dshow/com.h"
#include "lumora/dshow/media_type.h"

#include <string>

namespace lumora::dshow {

inline constexpr IID IID_IBaseFilter = guidFromText("{EAC809D1-BAD1-47B8-9753-78497A1897E0}");
inline constexpr IID IID_IPin = guidFromText("{BE0099A8-D3FC-4883-A46A-3806A81D2DF7}");
inline constexpr IID IID_IMemInputPin = guidFromText("{3F84F8FB-72FA-4547-8F4B-921039CE3DB9}");
inline constexpr IID IID_IMemAllocator = guidFromText("{F92CA696-C99B-4B4E-B3E3-CB3380977658}");
inline constexpr IID IID_IMediaSample = guidFromText("{FC61000B-64AA-49CB-8EDE-B8E92F110101}");
inline constexpr IID IID_IFilterGraph = guidFromText("{E2BED206-345F-48CB-A3A8-057E0A2F1A70}");
inline constexpr IID IID_IAMStreamConfig = guidFromText("{E7F2DD11-C170-43DB-BD8A-5C52BE95D4CB}");
inline constexpr IID IID_IKsPropertySet = guidFromText("{0918588A-A596-40B0-8F61-4AAF7661A50A}");
inline constexpr IID IID_IFilterMapper2 = guidFromText("{A645B14C-6F95-4F47-8B04-3C4565E9F816}");
inline constexpr CLSID CLSID_FilterMapper2 = guidFromText("{A9CFD0C5-AD09-49CA-BAB9-28A489D0024A}");
inline constexpr CLSID CLSID_VideoInputDeviceCategory = guidFromText("{B6BCB63C-C843-4D61-9364-E5B08944E526}");
inline constexpr GUID PIN_CATEGORY_CAPTURE = guidFromText("{DFAB0CC4-827D-4BF8-B5E3-938BF0EE412D}");
inline constexpr GUID AMPROPSETID_Pin = guidFromText("{DEAA05AA-1280-47EA-9DEB-BEF3B6A53E16}");
inline constexpr std::uint32_t AMPROPERTY_PIN_CATEGORY = 0;
inline constexpr std::uint32_t KSPROPERTY_SUPPORT_GET = 1;
inline constexpr std::uint32_t KSPROPERTY_SUPPORT_SET = 2;
inline constexpr std::uint32_t MERIT_DO_NOT_USE = 0x200000;

enum class FilterState { Stopped, Paused, Running };
enum class PinDirection { Input, Output };

struct AllocatorProperties {
    std::int32_t cBuffers = 0;
    std::int32_t cbBuffer = 0;
    std::int32_t cbAlign = 0;
    std::int32_t cbPrefix = 0;
};

class IMediaSample : public IUnknown {
public:
    virtual HRESULT GetPointer(std::uint8_t** buffer) = 0;
    virtual std::int32_t GetSize() = 0;
    virtual HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) = 0;
    virtual HRESULT SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) = 0;
    virtual HRESULT IsSyncPoint() = 0;
    virtual HRESULT SetSyncPoint(bool sync) = 0;
    virtual std::int32_t GetActualDataLength() = 0;
    virtual HRESULT SetActualDataLength(std::int32_t length) = 0;

protected:
    ~IMediaSample() = default;
};

class IMemAllocator : public IUnknown {
public:
    virtual HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) = 0;
    virtual HRESULT GetProperties(AllocatorProperties* properties) = 0;
    virtual HRESULT Commit() = 0;
    virtual HRESULT Decommit() = 0;
    // Waits for a free buffer; VFW_E_NOT_COMMITTED once decommitted.
    virtual HRESULT GetBuffer(IMediaSample** sample) = 0;

protected:
    ~IMemAllocator() = default;
};

class IPin;

class IFilterGraph : public IUnknown {
public:
    virtual HRESULT Reconnect(IPin* pin) = 0;

protected:
    ~IFilterGraph() = default;
};

class IPin : public IUnknown {
public:
    // Output side: connects to `receiver`, with `type` when given, else with a type both
    // pins accept.
    virtual HRESULT Connect(IPin* receiver, const MediaType* type) = 0;
    // Input side: accepts a connection from `connector` with `type`.
    virtual HRESULT ReceiveConnection(IPin* connector, const MediaType& type) = 0;
    virtual HRESULT Disconnect() = 0;
    virtual HRESULT ConnectedTo(IPin** pin) = 0;
    virtual HRESULT ConnectionMediaType(MediaType* type) = 0;
    virtual HRESULT QueryDirection(PinDirection* direction) = 0;
    virtual HRESULT QueryAccept(const MediaType& type) = 0;
    virtual std::wstring Name() = 0;

protected:
    ~IPin() = default;
};

class IMemInputPin : public IUnknown {
public:
    virtual HRESULT GetAllocator(IMemAllocator** allocator) = 0;
    virtual HRESULT NotifyAllocator(IMemAllocator* allocator, bool readOnly) = 0;
    virtual HRESULT GetAllocatorRequirements(AllocatorProperties* properties) = 0;
    virtual HRESULT Receive(IMediaSample* sample) = 0;

protected:
    ~IMemInputPin() = default;
};

class IBaseFilter : public IUnknown {
public:
    virtual HRESULT GetState(FilterState* state) = 0;
    virtual HRESULT Run(REFERENCE_TIME start) = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual int PinCount() = 0;
    virtual HRESULT GetPin(int index, IPin** pin) = 0;
    virtual HRESULT JoinFilterGraph(IFilterGraph* graph, const std::wstring& name) = 0;
    virtual std::wstring Name() = 0;

protected:
    ~IBaseFilter() = default;
};

class IAMStreamConfig : public IUnknown {
public:
    virtual HRESULT SetFormat(MediaType* type) = 0;
    virtual HRESULT GetFormat(MediaType** type) = 0;
    virtual HRESULT GetNumberOfCapabilities(int* count, int* size) = 0;
    virtual HRESULT GetStreamCaps(int index, MediaType** type, std::uint8_t* caps) = 0;

protected:
    ~IAMStreamConfig() = default;
};

class IKsPropertySet : public IUnknown {
public:
    virtual HRESULT Set(const GUID& set, std::uint32_t id, void* instance, std::uint32_t instanceLength, void* data,
                        std::uint32_t dataLength) = 0;
    virtual HRESULT Get(const GUID& set, std::uint32_t id, void* instance, std::uint32_t instanceLength, void* data,
                        std::uint32_t dataLength, std::uint32_t* returned) = 0;
    virtual HRESULT QuerySupported(const GUID& set, std::uint32_t id, std::uint32_t* support) = 0;

protected:
    ~IKsPropertySet() = default;
};

// Registration data of a filter, version 1: its merit and pins.
struct RegPinType {
    const GUID* majorType;
    const GUID* minorType;
};

struct RegFilterPins {
    std::wstring name;
    bool rendered = false;
    bool output = false;
    bool zero = false;
    bool many = false;
    const CLSID* connectsToFilter = nullptr;
    std::wstring connectsToPin;
    std::vector<RegPinType> mediaTypes;
};

struct RegFilter2 {
    std::uint32_t version = 1;
    std::uint32_t merit = 0;
    std::vector<RegFilterPins> pins;
};

class IFilterMapper2 : public IUnknown {
public:
    virtual HRESULT RegisterFilter(const CLSID& filter, const std::wstring& name, const CLSID* category,
                                   const std::wstring* instance, const RegFilter2& data) = 0;
    virtual HRESULT UnregisterFilter(const CLSID* category, const std::wstring* instance, const CLSID& filter) = 0;

protected:
    ~IFilterMapper2() = default;
};

} // namespace lumora::dshow
