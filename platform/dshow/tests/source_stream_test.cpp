#include "counting_filter.h"

#include "lumora/dshow/graph_runner.h"

#include <gtest/gtest.h>

namespace lumora::dshow {
namespace {

using test::CountingFilter;

TEST(MediaType, VideoInfoNeedsTheRightFormatTypeAndAWholeHeader) {
    MediaType type;
    type.formattype = FORMAT_VideoInfo;
    type.allocFormat(sizeof(VideoInfoHeader) - 1);
    EXPECT_EQ(type.videoInfo(), nullptr);
    type.allocFormat(sizeof(VideoInfoHeader));
    EXPECT_NE(type.videoInfo(), nullptr);
    type.formattype = GUID_NULL;
    EXPECT_EQ(type.videoInfo(), nullptr);
}

TEST(Guid, TextRoundTrips) {
    constexpr GUID guid = guidFromText("{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}");
    EXPECT_EQ(guidText(guid), "{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}");
    EXPECT_EQ(guid.data1, 0x32A236A3u);
    EXPECT_EQ(guid.data4[7], 0xD6);
}

TEST(SourceStream, ConnectsOnTheFirstTypeBothSidesAcceptAndStreamsInOrder) {
    auto* filter = new CountingFilter();
    ComPtr<IBaseFilter> held = ComPtr<IBaseFilter>::adopt(filter);
    filter->AddRef();
    GraphRunner runner;
    ASSERT_EQ(runner.addFilter(filter, L"source"), S_OK);
    ASSERT_EQ(runner.connect(filter->pin), S_OK);
    ASSERT_TRUE(runner.connectionType());
    EXPECT_EQ(runner.connectionType()->majortype, MEDIATYPE_Video);
    EXPECT_EQ(runner.connect(filter->pin), VFW_E_ALREADY_CONNECTED);

    ASSERT_EQ(runner.run(), S_OK);
    for (int i = 0; i < 10; ++i) {
        auto sample = runner.nextSample();
        ASSERT_TRUE(sample);
        ASSERT_EQ(sample->data.size(), 1u);
        EXPECT_EQ(sample->data[0], i);
        EXPECT_TRUE(sample->hasTime);
        EXPECT_EQ(sample->start, i * 10);
        EXPECT_TRUE(sample->sync);
    }
    // The streaming thread is blocked delivering; stopping must still end it.
    ASSERT_EQ(runner.stop(), S_OK);
    EXPECT_EQ(filter->pin->threadsCreated, 1);
    EXPECT_EQ(filter->pin->threadsDestroyed, 1);
    FilterState state;
    filter->GetState(&state);
    EXPECT_EQ(state, FilterState::Stopped);
}

TEST(SourceStream, TooNarrowSinkAllocatorFallsBackToThePinsOwn) {
    auto* filter = new CountingFilter();
    ComPtr<IBaseFilter> held = ComPtr<IBaseFilter>::adopt(filter);
    filter->AddRef();
    GraphRunner runner({.queueDepth = 4, .maxBufferSize = 8});
    runner.addFilter(filter, L"source");
    ASSERT_EQ(runner.connect(filter->pin), S_OK);
    ASSERT_EQ(runner.run(), S_OK);
    auto sample = runner.nextSample();
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->data[0], 0);
    runner.stop();
}

TEST(SourceStream, PinReferencesKeepTheFilterAlive) {
    auto* filter = new CountingFilter();
    filter->AddRef();
    IPin* pin = nullptr;
    ASSERT_EQ(filter->GetPin(0, &pin), S_OK);
    EXPECT_EQ(filter->GetPin(1, &pin), E_INVALIDARG);
    ASSERT_EQ(filter->GetPin(0, &pin), S_OK);
    EXPECT_EQ(filter->Release(), 2u);
    pin->Release();
    EXPECT_EQ(pin->Release(), 0u);
}

} // namespace
} // namespace lumora::dshow
