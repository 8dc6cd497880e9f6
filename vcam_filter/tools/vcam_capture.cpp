// Opens the virtual camera the way an application does (through the filter file's
// class factory), pulls N samples through the graph runner and writes them back to
// back to a raw YUY2 file, which ffmpeg turns into pictures.
#include "lumora/dshow/graph_runner.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

using namespace lumora::dshow;

namespace {

constexpr CLSID kVirtualCamera = guidFromText("{32A236A3-2596-41B0-A065-BBBAEF9A8AD6}");
using GetClassObject = HRESULT (*)(const CLSID&, const IID&, void**);

// Returns the exit status 2, so main can return the call itself; failures after the arguments are
// read give 1.
int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--size WIDTHxHEIGHT] [--filter FILE] COUNT OUTPUT.yuv\n"
                 "Writes COUNT samples of the virtual camera as raw YUY2 frames.\n",
                 program);
    return 2;
}

// Builds a complete YUY2 type at two bytes a pixel, so 640x360 gives samples of 460800 bytes. The
// format block has to be allocated before videoInfo() is used to fill it.
MediaType requestedType(int width, int height) {
    MediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_YUY2;
    type.formattype = FORMAT_VideoInfo;
    type.lSampleSize = static_cast<std::uint32_t>(width * height * 2);
    type.allocFormat(sizeof(VideoInfoHeader));
    VideoInfoHeader* info = type.videoInfo();
    // In units of 100 ns, about 30 frames a second.
    info->AvgTimePerFrame = 333333;
    info->bmiHeader.biSize = sizeof(BitmapInfoHeader);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 16;
    info->bmiHeader.biCompression = fourcc('Y', 'U', 'Y', '2');
    info->bmiHeader.biSizeImage = type.lSampleSize;
    return type;
}

// Resolves the running executable rather than the working directory, so the tool finds its filter
// wherever it is started from.
std::filesystem::path defaultFilter() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / VCAM_FILTER_FILE;
}

} // namespace

int main(int argc, char** argv) {
    int width = 0;
    int height = 0;
    std::filesystem::path filterFile = defaultFilter();
    int arg = 1;
    // Options come in pairs, and arg + 1 < argc ensures that the value exists. With "--size
    // 640x360 3 out.yuv" arg goes from 1 to 3, leaving the two operands.
    for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        if (std::strcmp(argv[arg], "--size") == 0) {
            if (std::sscanf(argv[arg + 1], "%dx%d", &width, &height) != 2) {
                return usage(argv[0]);
            }
        } else if (std::strcmp(argv[arg], "--filter") == 0) {
            filterFile = argv[arg + 1];
        } else {
            return usage(argv[0]);
        }
    }
    if (argc - arg != 2) {
        return usage(argv[0]);
    }
    // atoi gives 0 for text that is no number, which the check below turns into the usage message.
    const int count = std::atoi(argv[arg]);
    std::ofstream out(argv[arg + 1], std::ios::binary);
    if (count <= 0 || !out) {
        return usage(argv[0]);
    }

    void* module = ::dlopen(filterFile.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The null check matters: glibc takes a null handle as RTLD_DEFAULT and would search the
    // libraries already loaded.
    auto getClassObject =
        module != nullptr ? reinterpret_cast<GetClassObject>(::dlsym(module, "DllGetClassObject")) : nullptr;
    if (getClassObject == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", filterFile.c_str(), ::dlerror());
        return 1;
    }
    int status = 1;
    {
        // The block ends the life of these references before main returns. The runner is declared
        // after them, so it is destroyed first, while the filter and pin are still held.
        ComPtr<IClassFactory> factory;
        ComPtr<IBaseFilter> filter;
        ComPtr<IPin> pin;
        // Each call uses the pointer the one before filled in, so the chain must stop at the first
        // failure.
        if (FAILED(getClassObject(kVirtualCamera, IID_IClassFactory, factory.putVoid())) ||
            FAILED(factory->CreateInstance(nullptr, IID_IBaseFilter, filter.putVoid())) ||
            FAILED(filter->GetPin(0, pin.put()))) {
            std::fprintf(stderr, "the filter does not create its pin\n");
            return 1;
        }
        // Without --size the width stays 0 and the filter's own choice of format stands. A size
        // has to be set before connect, which settles the type.
        if (width > 0) {
            ComPtr<IAMStreamConfig> config;
            MediaType type = requestedType(width, height);
            if (FAILED(filter->QueryInterface(IID_IAMStreamConfig, config.putVoid())) ||
                FAILED(config->SetFormat(&type))) {
                std::fprintf(stderr, "the filter refuses %dx%d\n", width, height);
                return 1;
            }
        }
        GraphRunner runner;
        runner.addFilter(filter.get(), L"Virtual camera");
        if (FAILED(runner.connect(pin.get())) || FAILED(runner.run())) {
            std::fprintf(stderr, "the pin does not connect\n");
            return 1;
        }
        // A copy, because info is still read for the printed command after the runner has stopped.
        const MediaType connected = *runner.connectionType();
        const VideoInfoHeader* info = connected.videoInfo();
        for (int i = 0; i < count; ++i) {
            auto sample = runner.nextSample();
            if (!sample) {
                break;
            }
            // Nothing separates the samples, so a viewer must be told the frame size: three at
            // 640x360 make 1382400 bytes.
            out.write(reinterpret_cast<const char*>(sample->data.data()),
                      static_cast<std::streamsize>(sample->data.size()));
        }
        runner.stop();
        // The size comes from the connection, so it also holds when none was asked for; %%03d
        // prints as %03d for ffmpeg to number the pictures.
        std::printf("ffmpeg -f rawvideo -pixel_format yuyv422 -video_size %dx%d -i %s frame%%03d.png\n",
                    info->bmiHeader.biWidth, info->bmiHeader.biHeight, argv[arg + 1]);
        status = out.good() ? 0 : 1;
    }
    // The filter's threads are gone once its last reference is; the module stays
    // loaded until exit, as the framework keeps it.
    return status;
}
