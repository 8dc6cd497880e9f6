// Scaling of ring frames and placeholder pictures into YUY2 output pictures.
#pragma once

#include <cstdint>
#include <memory>

struct SwsContext;

namespace lumora::vcam {

struct SharedQueueReader;
class PlaneScaler;

struct FrameConverter {
    SwsContext* context = nullptr;
    int destinationFormat = 1; // YUY2
    int destinationWidth = 0;
    int destinationHeight = 0;
    int destinationOffset = 0;
    int aspectInUse = 0;
    int destinationLinesize = 0;
    // Stretches of I420 frames go plane by plane where the processor allows; built
    // with the context.
    std::shared_ptr<PlaneScaler> planes;

    void setDestination(int width, int height);
    void release();
};

// Scales one picture into `output` (destination linesize x destination height bytes).
// `keepAspect` is the ring's flag: 0 stretches, non-zero fits inside black borders.
void convertFrame(SharedQueueReader* reader, int keepAspect, int sourceFormat, const int sourceLinesize[3],
                  int sourceWidth, int sourceHeight, const std::uint8_t* const sourcePlanes[3], std::uint8_t* output,
                  FrameConverter* converter);

// One stretching conversion to YUY2 with a fresh context.
void convertOnce(const std::uint8_t* const sourcePlanes[3], int sourceFormat, const int sourceLinesize[3],
                 int sourceWidth, int sourceHeight, int destinationWidth, int destinationHeight,
                 std::uint8_t* destination);

// Every row of a YUY2 picture set to black (Y 0, U 128, Y 0, V 128).
void paintBlack(std::uint8_t* output, int width, int height, int linesize);

} // namespace lumora::vcam
