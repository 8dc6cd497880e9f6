// A small filter graph that connects one output pin to a capture sink, negotiates a
// type and an allocator, runs the filter and hands the delivered samples out in order.
#pragma once

#include "lumora/dshow/interfaces.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

namespace lumora::dshow {

struct CapturedSample {
    std::vector<std::uint8_t> data;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME end = 0;
    bool hasTime = false;
    bool sync = false;
};

struct GraphOptions {
    // Samples kept before the streaming thread waits for the consumer.
    int queueDepth = 4;
    // When positive, the sink's allocator grants at most this many bytes per buffer.
    std::int32_t maxBufferSize = 0;
};

class GraphRunner {
public:
    explicit GraphRunner(GraphOptions options = {});
    ~GraphRunner();
    GraphRunner(const GraphRunner&) = delete;
    GraphRunner& operator=(const GraphRunner&) = delete;

    HRESULT addFilter(IBaseFilter* filter, const std::wstring& name);
    // Connects `output` to the sink, with `type` when given.
    HRESULT connect(IPin* output, const MediaType* type = nullptr);
    HRESULT run();
    HRESULT stop();
    // The next delivered sample; no value once stopped with nothing left.
    std::optional<CapturedSample> nextSample();

    std::optional<MediaType> connectionType() const;
    int reconnectCount() const;
    IFilterGraph* graph();

private:
    class Sink;
    class Graph;
    std::unique_ptr<Sink> sink_;
    std::unique_ptr<Graph> graph_;
    ComPtr<IBaseFilter> filter_;
    IPin* output_ = nullptr;
};

} // namespace lumora::dshow
