/*
 * Drives the camera's output pin without a graph: the tests call FillBuffer themselves, on samples
 * whose guard zone shows any write past the end. The fixture replaces the pin's clock and sleep
 * with a counter and its start hook with another, so waits take no real time and no writer is
 * started. Picture tests first call OnThreadCreate, then move the clock one frame between samples
 * and compare bytes, times and counters. Ring tests put a writer's ring beside the pin, in a
 * namespace of their own, and then damage or close it.
 */
#include "filter/placeholder_store.h"
#include "filter/vcam_filter.h"

#include "testing/test_ring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

namespace lumora::vcam {
namespace {

// A sample over a buffer with a guard zone behind it, to catch writes past its size.
class FakeSample : public IMediaSample {
public:
    explicit FakeSample(std::size_t size) : size_(size), buffer_(size + kGuard, kGuardByte) {}
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT GetPointer(std::uint8_t** buffer) override {
        *buffer = buffer_.data();
        return S_OK;
    }
    // Reports the size without the guard zone, so the pin believes the buffer ends where the guard
    // begins.
    std::int32_t GetSize() override { return static_cast<std::int32_t>(size_); }
    HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) override {
        *start = start_;
        *end = end_;
        return S_OK;
    }
    HRESULT SetTime(const REFERENCE_TIME* start, const REFERENCE_TIME* end) override {
        start_ = *start;
        end_ = *end;
        return S_OK;
    }
    HRESULT IsSyncPoint() override { return sync_ ? S_OK : S_FALSE; }
    HRESULT SetSyncPoint(bool sync) override {
        sync_ = sync;
        return S_OK;
    }
    std::int32_t GetActualDataLength() override { return GetSize(); }
    HRESULT SetActualDataLength(std::int32_t) override { return S_OK; }

    // True while each byte behind the reported size still holds the fill value. A stray write of
    // that very value would go unseen.
    bool guardIntact() const {
        for (std::size_t i = size_; i < buffer_.size(); ++i) {
            if (buffer_[i] != kGuardByte) {
                return false;
            }
        }
        return true;
    }
    const std::uint8_t* data() const { return buffer_.data(); }
    // Open to the tests, which compare the times and the sync flag that the pin has set.
    REFERENCE_TIME start_ = 0, end_ = 0;
    bool sync_ = false;

private:
    static constexpr std::size_t kGuard = 4096;
    static constexpr std::uint8_t kGuardByte = 0xA5;
    std::size_t size_;
    std::vector<std::uint8_t> buffer_;
};

// An allocator that grants a fixed buffer size whatever is asked.
class GrantingAllocator : public IMemAllocator {
public:
    explicit GrantingAllocator(std::int32_t grant) : grant_(grant) {}
    HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HRESULT SetProperties(const AllocatorProperties* request, AllocatorProperties* actual) override {
        // Keeps what was asked for, so that a test can check the request apart from the grant.
        requested = *request;
        *actual = *request;
        // Success is returned even when the grant is smaller than the request, so the caller has
        // to look at the actual size.
        actual->cbBuffer = grant_;
        return S_OK;
    }
    HRESULT GetProperties(AllocatorProperties*) override { return S_OK; }
    HRESULT Commit() override { return S_OK; }
    HRESULT Decommit() override { return S_OK; }
    HRESULT GetBuffer(IMediaSample**) override { return E_FAIL; }
    AllocatorProperties requested;

private:
    std::int32_t grant_;
};

class VCamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Named after the running test, so that tests do not meet each other's rings.
        test::useOwnRingNamespace(::testing::UnitTest::GetInstance()->current_test_info()->name());
        HRESULT result = E_FAIL;
        filter_ = static_cast<CVCam*>(static_cast<IBaseFilter*>(CVCam::CreateInstance(nullptr, &result)));
        // A new filter starts with a count of zero, so this takes the first reference; TearDown
        // gives it back.
        filter_->AddRef();
        ASSERT_EQ(result, S_OK);
        pin_ = filter_->pin();
        // Time is in 100 ns units: a sleep of 5 ms moves the clock by 50000. As sleeping itself
        // advances the time, a polling loop runs to its limit at once.
        pin_->setClock({[this] { return now_; },
                        [this](int ms) {
                            slept_ += ms;
                            now_ += static_cast<std::uint64_t>(ms) * 10000;
                        }});
        // Counts the requests to start a writer in place of carrying them out.
        pin_->setStartHook([this](StartAttempts&) { ++starts_; });
    }
    void TearDown() override {
        filter_->Release();
        ::unsetenv("LUMORA_SHM_NAMESPACE");
    }
    // Black through the converter: limited-range Y 16, neutral chroma.
    static int blackLuma() { return (*placeholderStore())[0].pixels[0]; }
    // Sets the type straight on the pin, as no connection is made that would negotiate it.
    void useType(int width, int height) {
        const MediaType type = videoType(width, height, kFrameTime30);
        pin_->SetMediaType(&type);
    }
    CVCam* filter_ = nullptr;
    CVCamStream* pin_ = nullptr;
    std::uint64_t now_ = 1000000000;
    int slept_ = 0;
    int starts_ = 0;
};

TEST_F(VCamTest, OffersFiveYuy2TypesInOrderAndNoMore) {
    // The order is part of the check and does not follow size: 1280x720 comes first and is also
    // the type in force at the start.
    const std::pair<int, int> sizes[] = {{1280, 720}, {3840, 2160}, {2560, 1440}, {1920, 1080}, {640, 360}};
    for (int i = 0; i < 5; ++i) {
        MediaType type;
        ASSERT_EQ(pin_->GetMediaType(i, &type), S_OK);
        const VideoInfoHeader* info = type.videoInfo();
        ASSERT_NE(info, nullptr);
        // The 88 bytes are a VIDEOINFOHEADER: 48 bytes of its own fields and the 40-byte bitmap
        // header.
        EXPECT_EQ(type.format().size(), 88u);
        EXPECT_EQ(type.majortype, MEDIATYPE_Video);
        EXPECT_EQ(type.subtype, MEDIASUBTYPE_YUY2);
        EXPECT_EQ(info->bmiHeader.biSize, 40u);
        EXPECT_EQ(info->bmiHeader.biWidth, sizes[i].first);
        EXPECT_EQ(info->bmiHeader.biHeight, sizes[i].second);
        EXPECT_EQ(info->bmiHeader.biBitCount, 16);
        EXPECT_EQ(info->bmiHeader.biCompression, fourcc('Y', 'U', 'Y', '2'));
        // YUY2 takes two bytes a pixel, so 1280x720 gives 1843200.
        EXPECT_EQ(info->bmiHeader.biSizeImage, static_cast<std::uint32_t>(sizes[i].first * sizes[i].second * 2));
        EXPECT_EQ(type.lSampleSize, info->bmiHeader.biSizeImage);
        EXPECT_EQ(info->AvgTimePerFrame, 333333);
        EXPECT_EQ(pin_->CheckMediaType(&type), S_OK);
    }
    MediaType beyond;
    // Index 5 is the first past the end; a negative index gets the same answer.
    EXPECT_EQ(pin_->GetMediaType(5, &beyond), E_INVALIDARG);
    EXPECT_EQ(pin_->GetMediaType(-1, &beyond), E_INVALIDARG);
    MediaType* current = nullptr;
    ASSERT_EQ(pin_->GetFormat(&current), S_OK);
    EXPECT_EQ(current->videoInfo()->bmiHeader.biWidth, 1280);
    // GetFormat hands out a type that the caller has to free.
    DeleteMediaType(current);
}

TEST_F(VCamTest, CheckMediaTypeAcceptsExact16By9From360pTo2160pAt1To30Fps) {
    struct Case {
        int width, height;
        REFERENCE_TIME frameTime;
        HRESULT expected;
    };
    // Frame times are in 100 ns units: 333333 is 30 fps, 10000000 is 1 fps and still allowed,
    // 10000001 is just too slow and 200000 (50 fps) too fast. 4096x2304 and 624x351 are exact 16:9
    // and fail on size alone, while 1280x960 fails on shape. A negative height, which marks a
    // top-down bitmap, is refused too.
    const Case cases[] = {
        {1024, 576, 333333, S_OK},          {640, 360, 10000000, S_OK},          {3840, 2160, 333333, S_OK},
        {1280, 720, 200000, E_INVALIDARG},  {1280, 720, 10000001, E_INVALIDARG}, {1280, 720, 0, E_INVALIDARG},
        {1280, 960, 333333, E_INVALIDARG},  {4096, 2304, 333333, E_INVALIDARG},  {624, 351, 333333, E_INVALIDARG},
        {1280, -720, 333333, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        const MediaType type = videoType(c.width, c.height, c.frameTime);
        EXPECT_EQ(pin_->CheckMediaType(&type), c.expected) << c.width << "x" << c.height << " @" << c.frameTime;
    }
    EXPECT_EQ(pin_->CheckMediaType(nullptr), E_FAIL);
    MediaType wrongSubtype = videoType(1280, 720, 333333);
    wrongSubtype.subtype = GUID_NULL;
    EXPECT_EQ(pin_->CheckMediaType(&wrongSubtype), E_INVALIDARG);
    MediaType shortBlock = videoType(1280, 720, 333333);
    // One byte short of the 88-byte header, so reading the fields would pass the end of the block.
    shortBlock.allocFormat(87);
    EXPECT_EQ(pin_->CheckMediaType(&shortBlock), E_INVALIDARG);
    // SetFormat answers E_FAIL for a type it refuses, not the code that CheckMediaType gives.
    EXPECT_EQ(pin_->SetFormat(&shortBlock), E_FAIL);
    MediaType noBlock = videoType(1280, 720, 333333);
    noBlock.allocFormat(0);
    EXPECT_EQ(pin_->CheckMediaType(&noBlock), E_INVALIDARG);
}

TEST_F(VCamTest, SetFormatAddsAtTheFrontAndCapsAlwaysSay30Fps) {
    MediaType full = videoType(1920, 1080, 333333);
    ASSERT_EQ(pin_->SetFormat(&full), S_OK);
    // 15 fps, which is within the allowed range; the capability read back below says 30 fps all
    // the same.
    MediaType slow = videoType(1024, 576, 666666);
    ASSERT_EQ(pin_->SetFormat(&slow), S_OK);
    int count = 0, size = 0;
    ASSERT_EQ(pin_->GetNumberOfCapabilities(&count, &size), S_OK);
    // The five built-in types and the two just set.
    EXPECT_EQ(count, 7);
    EXPECT_EQ(size, 128);

    MediaType* type = nullptr;
    VideoStreamConfigCaps caps{};
    ASSERT_EQ(pin_->GetStreamCaps(0, &type, reinterpret_cast<std::uint8_t*>(&caps)), S_OK);
    // The type set last is at index 0 and pushes the earlier one to index 1.
    EXPECT_EQ(type->videoInfo()->bmiHeader.biWidth, 1024);
    EXPECT_EQ(type->videoInfo()->AvgTimePerFrame, 333333);
    EXPECT_FALSE(type->bFixedSizeSamples);
    EXPECT_EQ(type->format().size(), 88u);
    DeleteMediaType(type);
    ASSERT_EQ(pin_->GetStreamCaps(1, &type, reinterpret_cast<std::uint8_t*>(&caps)), S_OK);
    EXPECT_EQ(type->videoInfo()->bmiHeader.biWidth, 1920);
    EXPECT_EQ(caps.guid, FORMAT_VideoInfo);
    EXPECT_EQ(caps.InputSize.cx, 1920);
    EXPECT_EQ(caps.MaxOutputSize.cy, 1080);
    EXPECT_EQ(caps.CropGranularityX, 1920);
    EXPECT_EQ(caps.MinFrameInterval, 333333);
    // 995328000, which still fits a signed 32-bit field.
    EXPECT_EQ(caps.MaxBitsPerSecond, 30 * 1080 * 1920 * 16);
    DeleteMediaType(type);
    // With seven entries, index 7 is the first past the end.
    EXPECT_EQ(pin_->GetStreamCaps(7, &type, reinterpret_cast<std::uint8_t*>(&caps)), E_INVALIDARG);

    // The current type changes only when a connection negotiates it.
    MediaType* current = nullptr;
    pin_->GetFormat(&current);
    EXPECT_EQ(current->videoInfo()->bmiHeader.biWidth, 1280);
    DeleteMediaType(current);
}

TEST_F(VCamTest, BitRateOf2160pIsClampedToTheSigned32BitField) {
    MediaType* type = nullptr;
    VideoStreamConfigCaps caps{};
    // Index 1 is 3840x2160: 3840 * 2160 * 16 * 30 = 3981312000 bits a second, above the signed
    // limit of 2147483647. Without the clamp the field would turn negative.
    ASSERT_EQ(pin_->GetStreamCaps(1, &type, reinterpret_cast<std::uint8_t*>(&caps)), S_OK);
    EXPECT_EQ(caps.MinBitsPerSecond, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(caps.MaxBitsPerSecond, std::numeric_limits<std::int32_t>::max());
    DeleteMediaType(type);
}

TEST_F(VCamTest, PropertySetReportsTheCaptureCategory) {
    GUID category{};
    std::uint32_t returned = 0;
    // The set is judged before the property, so an unknown set and an unknown property give
    // different errors.
    EXPECT_EQ(pin_->Get(GUID_NULL, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, &returned),
              E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(pin_->Get(AMPROPSETID_Pin, 7, nullptr, 0, &category, 16, &returned), E_PROP_ID_UNSUPPORTED);
    EXPECT_EQ(pin_->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, nullptr), E_POINTER);
    // A null buffer with a count pointer asks only for the size, 16 bytes for a GUID. With both
    // null, as above, there is nowhere to put an answer.
    EXPECT_EQ(pin_->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, nullptr, 0, &returned), S_OK);
    EXPECT_EQ(returned, 16u);
    // One byte too few for the GUID.
    EXPECT_EQ(pin_->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 15, &returned), E_UNEXPECTED);
    // The count pointer may be null as long as there is a buffer.
    EXPECT_EQ(pin_->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, 16, nullptr), S_OK);
    EXPECT_EQ(category, PIN_CATEGORY_CAPTURE);
    std::uint32_t support = 0;
    EXPECT_EQ(pin_->QuerySupported(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, &support), S_OK);
    EXPECT_EQ(support, KSPROPERTY_SUPPORT_GET);
    EXPECT_EQ(pin_->QuerySupported(GUID_NULL, 0, &support), E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(pin_->Set(AMPROPSETID_Pin, 0, nullptr, 0, nullptr, 0), E_NOTIMPL);
}

TEST_F(VCamTest, FilterAnswersForThePinsInterfacesAndSharesItsCount) {
    ComPtr<IAMStreamConfig> config;
    ASSERT_EQ(filter_->QueryInterface(IID_IAMStreamConfig, config.putVoid()), S_OK);
    ComPtr<IKsPropertySet> properties;
    ASSERT_EQ(filter_->QueryInterface(IID_IKsPropertySet, properties.putVoid()), S_OK);
    // One reference from SetUp, two from the queries and this one make 4: the pin's interfaces
    // count on the filter and keep no count of their own.
    EXPECT_EQ(filter_->AddRef(), 4u);
    filter_->Release();
}

TEST_F(VCamTest, DecideBufferSizeWantsOneWholePicture) {
    // Exactly one picture, 1843200 bytes, is the smallest grant that passes; the allocator below
    // gives one byte less and must be refused although its call succeeds.
    GrantingAllocator enough(1280 * 720 * 2);
    AllocatorProperties request;
    EXPECT_EQ(pin_->DecideBufferSize(&enough, &request), S_OK);
    EXPECT_EQ(enough.requested.cBuffers, 1);
    EXPECT_EQ(enough.requested.cbBuffer, 1280 * 720 * 2);
    GrantingAllocator tooSmall(1280 * 720 * 2 - 1);
    EXPECT_EQ(pin_->DecideBufferSize(&tooSmall, &request), E_FAIL);
}

TEST_F(VCamTest, WithoutRingEightyBlackSamplesThenTheAnimationAtTheFrameRate) {
    const auto* store = placeholderStore();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(pin_->placeholderCount(), 6u);
    pin_->OnThreadCreate();
    FakeSample sample(1280 * 720 * 2);
    REFERENCE_TIME expectedStart = 0;
    // Pictures 1 to 5 form the loop, which is entered at 2, and each stays for five samples.
    // Samples 80 to 84 show picture 2, samples 100 to 104 show picture 1, and from 105 it is 2
    // again. The six entries cover the 30 samples after the black ones.
    const int expectedPicture[] = {2, 3, 4, 5, 1, 2};
    for (int i = 0; i < 110; ++i) {
        ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
        // Each sample has to start exactly where the last one ended, so the times have neither
        // gaps nor overlaps.
        EXPECT_EQ(sample.start_, expectedStart);
        EXPECT_EQ(sample.end_, expectedStart + 333333);
        EXPECT_TRUE(sample.sync_);
        expectedStart = sample.end_;
        const int picture = i < 80 ? 0 : expectedPicture[(i - 80) / 5];
        ASSERT_EQ(std::memcmp(sample.data(), (*store)[static_cast<std::size_t>(picture)].pixels.data(), 1280 * 720 * 2),
                  0)
            << "sample " << i;
        // The clock runs as a real one would between samples.
        now_ += 333333;
    }
    // The hook is called for the black samples and the animated ones alike.
    EXPECT_EQ(starts_, 110) << "every sample without a ring asks for a start; the rate limit decides";
    EXPECT_TRUE(sample.guardIntact());
}

TEST_F(VCamTest, PlaceholdersAreStretchedOnceToTheOutputSize) {
    useType(1920, 1080);
    pin_->OnThreadCreate();
    FakeSample sample(1920 * 1080 * 2);
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    ASSERT_TRUE(pin_->UpdatePlaceholder(0, 1920 * 1080 * 2));
    // Black stretched stays black.
    EXPECT_EQ(blackLuma(), 16);
    EXPECT_EQ(sample.data()[0], blackLuma());
    // YUY2 lies as Y U Y V, so byte 1 is chroma, and 128 is neutral. The byte two before the end,
    // checked next, is the luma of the last pixel.
    EXPECT_EQ(sample.data()[1], 128);
    EXPECT_EQ(sample.data()[1920 * 1080 * 2 - 2], blackLuma());
    // There are six pictures, so index 6 is past the end.
    EXPECT_FALSE(pin_->UpdatePlaceholder(6, 1920 * 1080 * 2));
    // One sample is already filled, so the last of these 80 is the 81st and shows the first
    // animated picture, number 2.
    for (int i = 1; i <= 80; ++i) {
        now_ += 333333;
        ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    }
    const PlaceholderPicture& second = (*placeholderStore())[2];
    std::vector<std::uint8_t> expected(1920 * 1080 * 2);
    // YUY2 is packed into one plane, so the other two pointers stay null. The expected picture
    // goes through the same converter, which allows a comparison byte by byte.
    const std::uint8_t* planes[3] = {second.pixels.data(), nullptr, nullptr};
    const int linesize[3] = {second.width * 2, 0, 0};
    convertOnce(planes, kFormatYuy2, linesize, second.width, second.height, 1920, 1080, expected.data());
    EXPECT_EQ(std::memcmp(sample.data(), expected.data(), expected.size()), 0);
    EXPECT_TRUE(sample.guardIntact());
}

TEST_F(VCamTest, SampleSmallerThanThePictureIsFilledFlatWithinItsSize) {
    pin_->OnThreadCreate();
    // Far less than the 1843200 bytes of a picture, so no part of a picture may be copied.
    FakeSample sample(1000);
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    // The last byte is checked to show that the flat fill reaches the end of the sample, and the
    // guard to show that it stops there.
    EXPECT_EQ(sample.data()[999], 127);
    EXPECT_TRUE(sample.guardIntact());
}

TEST_F(VCamTest, RingFramesFlowAndTheWriterCloseBringsBackBlack) {
    test::TestRing ring(1280, 720, 3);
    pin_->OnThreadCreate();
    FakeSample sample(1280 * 720 * 2);
    // First sample: opens the ring (state 1), placeholder at once.
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    EXPECT_EQ(ring.header()->reader_attached, 1);
    EXPECT_EQ(sample.data()[0], blackLuma());
    EXPECT_EQ(starts_, 0);
    const std::int64_t base = 1700000000000000000;
    // Written only after the pin has attached. Four frames into three slots overwrite the first,
    // so the index has to wrap.
    for (int i = 0; i < 4; ++i) {
        ring.writeFrame(static_cast<std::uint8_t>(100 + i), base + i * 33333333);
    }
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    // The third of the four frames: the reader stays one behind the newest, 103. The tolerance of
    // 1 allows for rounding in the conversion.
    EXPECT_NEAR(sample.data()[0], 102, 1);
    const REFERENCE_TIME firstStart = sample.start_;
    EXPECT_EQ(sample.end_ - sample.start_, 333333);
    ring.writeFrame(104, base + 4 * 33333333);
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    EXPECT_NEAR(sample.data()[0], 103, 1);
    // The writer's stamps are 33333333 ns apart, which is 333333 in sample units.
    EXPECT_EQ(sample.start_, firstStart + 333333) << "ring timestamps set the sample times";

    // No new frame: the pin polls up to its limit, then shows a placeholder.
    const int sleptBefore = slept_;
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    // At least 500 ms of pretended sleep, polled in small steps, before the pin gives up on a
    // frame.
    EXPECT_EQ(slept_ - sleptBefore >= 100 * 5, true);
    EXPECT_EQ(sample.data()[0], blackLuma());

    ring.close();
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    // The ring object is still there, so the header can show that the flag was cleared; after
    // release it could not be read this way.
    EXPECT_EQ(ring.header()->reader_attached, 0) << "the pin let go of the ring";
    EXPECT_EQ(sample.data()[0], blackLuma());
    ring.release();
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    // One start in the whole test: the earlier sample that waited in vain for a frame asked for
    // none, because its writer was still there.
    EXPECT_EQ(starts_, 1) << "a closed ring brings the start attempts back";
    EXPECT_TRUE(sample.guardIntact());
}

TEST_F(VCamTest, CorruptRingGivesPlaceholdersNotACrash) {
    test::TestRing ring(1280, 720, 3);
    pin_->OnThreadCreate();
    FakeSample sample(1280 * 720 * 2);
    pin_->FillBuffer(&sample);
    for (int i = 0; i < 4; ++i) {
        ring.writeFrame(static_cast<std::uint8_t>(100 + i), 1000 + i);
    }
    // All three slots are spoilt, so it does not matter which one the pin reads next. The ring's
    // header stays valid; only the slot's own check can catch a height whose planes pass the
    // slot's end.
    for (int i = 0; i < 3; ++i) {
        ring.slot(i)->height = 5000;
    }
    now_ += 333333;
    ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
    EXPECT_EQ(sample.data()[0], blackLuma());
    EXPECT_TRUE(sample.guardIntact());
}

// A ring cut short or with a lying header is no writer: placeholders at the frame
// rate, without the wait for a frame, and never a fault.
TEST_F(VCamTest, ShrunkOrLyingRingGivesPlaceholdersAtOnce) {
    // The cuts shorten the object while the pin still has it mapped, so touching the lost part
    // would raise SIGBUS. The false slot count and slot size make the ring claim more bytes than
    // it has.
    const std::vector<std::pair<const char*, std::function<void(test::TestRing&)>>> damages = {
        {"cut to nothing", [](test::TestRing&) { ASSERT_TRUE(test::TestRing::shrinkTo(0)); }},
        {"cut to the header", [](test::TestRing&) { ASSERT_TRUE(test::TestRing::shrinkTo(kRingHeaderSize)); }},
        {"cut inside a slot", [](test::TestRing&) { ASSERT_TRUE(test::TestRing::shrinkTo(1280 * 720)); }},
        {"slot count lies", [](test::TestRing& r) { r.header()->slot_count = 1 << 20; }},
        {"slot size lies", [](test::TestRing& r) { r.header()->slot_size = 0x7FFFFFFF; }},
        {"frame interval lies",
         [](test::TestRing& r) {
             // The layout check does not look at the interval, so this case also closes the ring
             // to end the flow of frames. The huge value must do no harm on the way.
             r.header()->frame_interval = std::numeric_limits<std::int64_t>::max();
             r.close();
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // Each case gets a new ring and a new pin thread, but the filter, the clock and the
        // counters carry on from the case before.
        test::TestRing ring(1280, 720, 3);
        pin_->OnThreadCreate();
        FakeSample sample(1280 * 720 * 2);
        ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
        for (int i = 0; i < 4; ++i) {
            ring.writeFrame(static_cast<std::uint8_t>(100 + i), 1700000000000000000 + i * 33333333);
        }
        now_ += 333333;
        ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
        EXPECT_NEAR(sample.data()[0], 102, 1) << "frames flowed before the damage";
        damage(ring);
        // Three samples, so that the pin is also seen to stay calm after the one in which it finds
        // the damage.
        for (int i = 0; i < 3; ++i) {
            const int sleptBefore = slept_;
            now_ += 333333;
            ASSERT_EQ(pin_->FillBuffer(&sample), S_OK);
            EXPECT_EQ(sample.data()[0], blackLuma());
            // Below the 500 ms of a full wait: the pin has to treat the ring as closed and not as
            // merely slow.
            EXPECT_LT(slept_ - sleptBefore, 100 * 5) << "no wait for a frame that cannot come";
            EXPECT_TRUE(sample.guardIntact());
        }
        // Ends the pin's thread state while the ring's name still exists, so the next case begins
        // with a pin that holds nothing of this ring.
        pin_->OnThreadDestroy();
        ring.release();
    }
}

TEST_F(VCamTest, SetFormatIsRefusedWhileTheFilterRuns) {
    // A filter without a connection runs without streaming.
    ASSERT_EQ(filter_->Run(0), S_OK);
    MediaType type = videoType(1920, 1080, 333333);
    // The type itself is valid, as its success after Stop shows; only the running state makes it
    // fail.
    EXPECT_EQ(pin_->SetFormat(&type), E_FAIL);
    filter_->Stop();
    EXPECT_EQ(pin_->SetFormat(&type), S_OK);
    EXPECT_EQ(pin_->SetFormat(nullptr), E_FAIL);
}

} // namespace
} // namespace lumora::vcam
