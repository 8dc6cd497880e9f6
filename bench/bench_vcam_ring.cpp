// The virtual camera's hot paths at 1280x720 and 1920x1080: ring write, the filter's
// conversion of a ring frame to YUY2 (same size and stretched), the placeholder copy,
// and the end-to-end latency from the writer's timestamp to the delivered sample.
#include "filter/vcam_filter.h"
#include "lumora/dshow/graph_runner.h"
#include "lumora/vcam/frame_ring.h"
#include "lumora/vcam_writer/shared_queue_writer.h"
#include "ring/frame_converter.h"
#include "ring/shared_queue_reader.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

using namespace lumora::vcam;

// One I420 picture in a single block: Y, then U, then V, with rows packed to the width. At
// 1280x720 it takes 1382400 bytes, with U at 921600 and V at 1152000. Width and height must be
// even for the halved planes to fit. The plane pointers lead into the object's own bytes, so a
// copied frame would still point at the source's buffer.
struct I420Frame {
    I420Frame(int width, int height) : width(width), height(height) {
        bytes.assign(static_cast<std::size_t>(width) * height * 3 / 2, 128);
        planes[0] = bytes.data();
        planes[1] = planes[0] + width * height;
        planes[2] = planes[1] + width * height / 4;
        linesize[0] = width;
        linesize[1] = linesize[2] = width / 2;
    }
    int width;
    int height;
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* planes[3];
    int linesize[3];
};

// Puts the process id into the shared memory namespace, so that two benchmark processes running
// together get different names. The benchmarks that create a writer or a filter call this before
// doing so.
void useBenchNamespace() {
    const std::string ns = "vcambench" + std::to_string(::getpid());
    ::setenv("LUMORA_SHM_NAMESPACE", ns.c_str(), 1);
}

void BM_RingWrite(benchmark::State& state) {
    useBenchNamespace();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SharedQueueWriter writer(kFormatI420, width, height, 30, 3);
    I420Frame frame(width, height);
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.writeFrame(frame.planes, frame.linesize, width, height));
    }
    // Counts the full I420 picture per iteration, chroma included, so the reported rate is bytes
    // of picture, not pixels.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.bytes.size()));
}
BENCHMARK(BM_RingWrite)->Args({1280, 720})->Args({1920, 1080});

// Converts one unchanging frame over and over without opening a ring. The converter lives across
// the iterations, so whatever it keeps between calls is reused, and its destination size must
// match the output buffer, which has 2 bytes per YUY2 pixel.
void BM_ReaderConvertToYuy2(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int outWidth = static_cast<int>(state.range(2));
    const int outHeight = static_cast<int>(state.range(3));
    I420Frame frame(width, height);
    SharedQueueReader reader;
    FrameConverter converter;
    converter.setDestination(outWidth, outHeight);
    std::vector<std::uint8_t> output(static_cast<std::size_t>(outWidth) * outHeight * 2);
    for (auto _ : state) {
        convertFrame(&reader, 0, kFormatI420, frame.linesize, width, height, frame.planes, output.data(), &converter);
        benchmark::DoNotOptimize(output.data());
    }
    converter.release();
}
BENCHMARK(BM_ReaderConvertToYuy2)
    ->ArgNames({"w", "h", "outW", "outH"})
    ->Args({1280, 720, 1280, 720})
    ->Args({1920, 1080, 1920, 1080})
    ->Args({1280, 720, 1920, 1080})
    ->Args({1920, 1080, 1280, 720});

// The same conversions through one general scaling context alone, as the reader made
// them before it scaled plane by plane: the floor to compare with, run for run.
void BM_ReaderGeneralScaler(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int outWidth = static_cast<int>(state.range(2));
    const int outHeight = static_cast<int>(state.range(3));
    I420Frame frame(width, height);
    SwsContext* context = sws_getContext(width, height, AV_PIX_FMT_YUV420P, outWidth, outHeight, AV_PIX_FMT_YUYV422,
                                         SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    std::vector<std::uint8_t> output(static_cast<std::size_t>(outWidth) * outHeight * 2);
    // The arrays have four entries because sws_scale takes up to four planes. YUY2 is packed into
    // one plane, so the rest stay null, and a row is two bytes per pixel: 3840 for a width of
    // 1920.
    std::uint8_t* destination[4] = {output.data(), nullptr, nullptr, nullptr};
    const int destinationStride[4] = {outWidth * 2, 0, 0, 0};
    const int stride[4] = {frame.linesize[0], frame.linesize[1], frame.linesize[2], 0};
    const std::uint8_t* planes[4] = {frame.planes[0], frame.planes[1], frame.planes[2], nullptr};
    for (auto _ : state) {
        sws_scale(context, planes, stride, 0, height, destination, destinationStride);
        benchmark::DoNotOptimize(output.data());
    }
    sws_freeContext(context);
}
BENCHMARK(BM_ReaderGeneralScaler)
    ->ArgNames({"w", "h", "outW", "outH"})
    ->Args({1280, 720, 1920, 1080})
    ->Args({1920, 1080, 1280, 720});

// A sample of a given size for FillBuffer.
class BenchSample : public lumora::dshow::IMediaSample {
public:
    explicit BenchSample(std::size_t size) : buffer_(size) {}
    lumora::dshow::HRESULT QueryInterface(const lumora::dshow::IID&, void**) override {
        return lumora::dshow::E_NOINTERFACE;
    }
    // No counting: the sample lives on the benchmark's stack, so a Release must not delete it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    lumora::dshow::HRESULT GetPointer(std::uint8_t** buffer) override {
        *buffer = buffer_.data();
        return lumora::dshow::S_OK;
    }
    std::int32_t GetSize() override { return static_cast<std::int32_t>(buffer_.size()); }
    lumora::dshow::HRESULT GetTime(lumora::dshow::REFERENCE_TIME*, lumora::dshow::REFERENCE_TIME*) override {
        return lumora::dshow::S_OK;
    }
    lumora::dshow::HRESULT SetTime(const lumora::dshow::REFERENCE_TIME*,
                                   const lumora::dshow::REFERENCE_TIME*) override {
        return lumora::dshow::S_OK;
    }
    lumora::dshow::HRESULT IsSyncPoint() override { return lumora::dshow::S_OK; }
    lumora::dshow::HRESULT SetSyncPoint(bool) override { return lumora::dshow::S_OK; }
    // The whole buffer counts as data, whatever length was set before.
    std::int32_t GetActualDataLength() override { return GetSize(); }
    lumora::dshow::HRESULT SetActualDataLength(std::int32_t) override { return lumora::dshow::S_OK; }

private:
    std::vector<std::uint8_t> buffer_;
};

// The placeholder path of FillBuffer with no ring: a prepared picture copied per sample.
void BM_PlaceholderCopy(benchmark::State& state) {
    useBenchNamespace();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    lumora::dshow::HRESULT result = 0;
    // Goes through the base interface first, so that the second cast can adjust the address from
    // that base to the whole object.
    auto* filter =
        static_cast<CVCam*>(static_cast<lumora::dshow::IBaseFilter*>(CVCam::CreateInstance(nullptr, &result)));
    // This reference keeps the filter, and with it the pin used below, until the Release after the
    // loop.
    filter->AddRef();
    CVCamStream* pin = filter->pin();
    std::uint64_t now = 1;
    // The replaced clock moves on by 333333 at each reading and its other function returns at
    // once, so the loop measures work and not waiting for the next frame time. The lambda holds
    // now by reference, so now must outlive the pin's use of the clock.
    pin->setClock({[&now] { return now += 333333; }, [](int) {}});
    pin->setStartHook([](StartAttempts&) {});
    const lumora::dshow::MediaType type = videoType(width, height, kFrameTime30);
    pin->SetMediaType(&type);
    // Called by hand, as no streaming thread runs here. The media type is set before it, and both
    // come before the first FillBuffer.
    pin->OnThreadCreate();
    BenchSample sample(static_cast<std::size_t>(width) * height * 2);
    for (auto _ : state) {
        pin->FillBuffer(&sample);
    }
    filter->Release();
}
BENCHMARK(BM_PlaceholderCopy)->Args({1280, 720})->Args({1920, 1080});

// Both ends of the latency read this one clock, which makes their difference meaningful.
std::int64_t systemNowNs() {
    return ringTimestampNow();
}

// Frame numbers travel in the first 16 luma pixels, one bit each.
void stampNumber(I420Frame& frame, int number) {
    for (int bit = 0; bit < 16; ++bit) {
        // Bit n goes to column 8n of the first row, so the sixteen bits span columns 0 to 120.
        // Number 5 sets columns 0 and 16 to 255 and the others to 0. Zeros are written too,
        // because the frame is reused and still holds the previous number.
        frame.bytes[static_cast<std::size_t>(bit) * 8] = (number >> bit & 1) ? 255 : 0;
    }
}

int readNumber(const std::vector<std::uint8_t>& yuy2) {
    int number = 0;
    for (int bit = 0; bit < 16; ++bit) {
        // A YUY2 pixel has two bytes with luma first, so byte 16n is the luma of column 8n, where
        // stampNumber put bit n. This holds only if the picture was not scaled on the way. The
        // threshold in the middle tolerates small changes of value.
        if (yuy2[static_cast<std::size_t>(bit) * 16] > 128) {
            number |= 1 << bit;
        }
    }
    return number;
}

// A writer thread at 30 fps (absolute monotonic deadlines), the real filter pulled by
// the graph runner; latency = delivery time minus the frame's ring timestamp.
void BM_EndToEndLatency(benchmark::State& state) {
    useBenchNamespace();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const auto duration = std::chrono::seconds(state.range(2));
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::mutex lock;
        std::map<int, std::int64_t> written;
        SharedQueueWriter writer(kFormatI420, width, height, 30, 3);
        std::thread writing([&] {
            I420Frame frame(width, height);
            timespec deadline{};
            clock_gettime(CLOCK_MONOTONIC, &deadline);
            for (int number = 0; !stop; ++number) {
                // The deadline advances from the previous deadline, not from the current time, so
                // a late wake-up does not shift later frames. The step is under a second, so one
                // carry is enough.
                deadline.tv_nsec += 33333333;
                if (deadline.tv_nsec >= 1000000000) {
                    deadline.tv_nsec -= 1000000000;
                    ++deadline.tv_sec;
                }
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr);
                // Nothing is written until a reader is attached, but the number and the deadline
                // still move on.
                if (!writer.isReaderAttached()) {
                    continue;
                }
                stampNumber(frame, number & 0xFFFF);
                // Taken and stored before the write, so the latency includes the copy into the
                // ring, and the entry is already there when the frame can be delivered. Keys
                // repeat after 65536 frames, about 36 minutes at 30 fps, far beyond the 60 seconds
                // run here.
                const std::int64_t stamp = systemNowNs();
                {
                    std::lock_guard guard(lock);
                    written[number & 0xFFFF] = stamp;
                }
                writer.writeFrame(frame.planes, frame.linesize, width, height);
            }
        });

        lumora::dshow::HRESULT result = 0;
        auto* filter =
            static_cast<CVCam*>(static_cast<lumora::dshow::IBaseFilter*>(CVCam::CreateInstance(nullptr, &result)));
        filter->AddRef();
        // The start hook does nothing, but the clock is left as it is, unlike in the placeholder
        // benchmark, so delivery runs at the filter's real pace.
        filter->pin()->setStartHook([](StartAttempts&) {});
        lumora::dshow::GraphRunner runner;
        runner.addFilter(filter, L"vcam");
        const lumora::dshow::MediaType type = videoType(width, height, kFrameTime30);
        runner.connect(filter->pin(), &type);
        runner.run();
        std::vector<double> latenciesMs;
        std::vector<int> delivered;
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            auto sample = runner.nextSample();
            if (!sample) {
                break;
            }
            // Read before the number is decoded and the lock is taken, so neither adds to the
            // latency.
            const std::int64_t arrived = systemNowNs();
            const int number = readNumber(sample->data);
            std::lock_guard guard(lock);
            const auto found = written.find(number);
            // Drops pictures whose number was not written in the last 2 seconds. A picture without
            // a stamp also decodes to some number: an all-dark one gives 0, which counts only if
            // frame 0 was written that recently. A frame delivered twice adds two latencies.
            if (found != written.end() && arrived - found->second < 2000000000) {
                latenciesMs.push_back(static_cast<double>(arrived - found->second) / 1e6);
                delivered.push_back(number);
            }
        }
        // The writer thread uses stop, lock, written and writer by reference, so it must be joined
        // before this iteration's scope ends.
        runner.stop();
        stop = true;
        writing.join();
        filter->Release();

        std::sort(latenciesMs.begin(), latenciesMs.end());
        std::sort(delivered.begin(), delivered.end());
        delivered.erase(std::unique(delivered.begin(), delivered.end()), delivered.end());
        // Gaps are counted between the first and last delivered number, with repeats removed: 10,
        // 11, 11, 13 gives a span of 4, 3 delivered and 1 skipped. Frames lost before the first or
        // after the last do not show.
        const int span = delivered.empty() ? 0 : delivered.back() - delivered.front() + 1;
        // With an even count this is the upper of the two middle values; -1 means that no sample
        // was matched.
        state.counters["median_ms"] = latenciesMs.empty() ? -1 : latenciesMs[latenciesMs.size() / 2];
        state.counters["delivered"] = static_cast<double>(delivered.size());
        state.counters["skipped"] = static_cast<double>(span - static_cast<int>(delivered.size()));
    }
}
// One iteration already lasts the given seconds and gathers its own statistics. Wall time is
// reported because this thread may spend much of the run waiting for samples.
BENCHMARK(BM_EndToEndLatency)
    ->ArgNames({"w", "h", "seconds"})
    ->Args({1280, 720, 60})
    ->Args({1920, 1080, 60})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
