// Loads the stand-in models the build wrote with OpenCV DNN and checks that they compute
// what they are documented to compute, from the plain files and from the archives.
#include "standin_models.h"

#include <tqlu/security/archive_password.h>
#include <tqlu/security/model_archive.h>

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace lumora::standin {

// Names the model in test output instead of dumping the struct's bytes.
void PrintTo(const StandinModel& model, std::ostream* os) {
    *os << model.name;
}

} // namespace lumora::standin

namespace {

using lumora::standin::StandinModel;

constexpr double kTolerance = 1e-5;

// Binary mode keeps the bytes unchanged for the comparisons with archive entries. A file that
// cannot be opened yields an empty string rather than an error, so a caller has to check for that
// itself.
std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Multiples of 1/128 in [-0.5, 0.5): every sum the models form is exact in float, so
// the expected values do not depend on the order in which a back end adds.
cv::Mat knownBlob(const std::vector<int>& shape, std::uint64_t seed) {
    // Draws whole numbers first, because the upper bound of a uniform integer fill is exclusive:
    // steps run from -64 to 63, and the scaled values from -0.5 to 0.4921875. The same seed gives
    // the same blob on each run.
    cv::Mat steps(static_cast<int>(shape.size()), shape.data(), CV_32S);
    cv::RNG rng(seed);
    rng.fill(steps, cv::RNG::UNIFORM, -64, 64);
    cv::Mat blob;
    steps.convertTo(blob, CV_32F, 1.0 / 128.0);
    return blob;
}

// size.p points at the extents, one per dimension, so the two pointers form an iterator range that
// works for blobs of any rank, where rows and cols would not.
std::vector<int> dims(const cv::Mat& mat) {
    return {mat.size.p, mat.size.p + mat.dims};
}

// Runs the network once and returns its outputs by name. The blobs come back in the order of the
// names asked for, which is what lets the loop pair them by index.
std::map<std::string, cv::Mat> forward(cv::dnn::Net& net, const std::map<std::string, cv::Mat>& inputs) {
    for (const auto& [name, blob] : inputs)
        net.setInput(blob, name);
    const std::vector<std::string> names = net.getUnconnectedOutLayersNames();
    std::vector<cv::Mat> blobs;
    net.forward(blobs, names);
    std::map<std::string, cv::Mat> outputs;
    for (std::size_t i = 0; i < names.size(); ++i)
        outputs[names[i]] = blobs[i];
    return outputs;
}

// Index of element (n, c, h, w) of a contiguous NCHW blob.
std::size_t at(const std::vector<int>& shape, int n, int c, int h, int w) {
    // Folds the four indices from the outside in. For shape {1, 3, 352, 640}, element (0, 1, 2, 5)
    // is ((0 * 3 + 1) * 352 + 2) * 640 + 5 = 226565. The cast on n makes the whole product
    // std::size_t, and shape[0] is not needed.
    return ((static_cast<std::size_t>(n) * shape[1] + c) * shape[2] + h) * shape[3] + w;
}

// A set, since the order in which the network lists its outputs does not matter to the comparison.
std::set<std::string> outputNames(const cv::dnn::Net& net) {
    const std::vector<std::string> names = net.getUnconnectedOutLayersNames();
    return {names.begin(), names.end()};
}

// Every graph output must be an unconnected layer: that is how the OpenCV back end learns them.
TEST(StandinModels, OpenCvSeesEveryGraphOutput) {
    const std::map<std::string, std::set<std::string>> expected = {
        {"conv_identity", {"output", "mean"}},
        {"dynamic_input", {"scores"}},
        {"two_inputs", {"sum", "product"}},
        {"TQFaceDet", {"bbox", "conf", "landmarks"}},
        {"Y7Face", {"out_0", "out_1", "out_2"}},
        {"YXFace", {"output"}},
        {"TQFaceAlign", {"output0"}},
        {"TQFaceSeg", {"698"}},
        {"TQBkgSeg", {"pha", "r1o", "r2o", "r3o", "r4o"}},
        {"TQYXSeg", {"output0", "output1"}},
        {"dht_first", {"feature_0", "feature_1", "feature_2", "feature_3"}},
        {"TqHough", {"hough_0", "hough_1", "hough_2", "hough_3"}},
        {"dht_third", {"y", "coords", "coords_var"}},
    };
    // Equal counts catch a table entry whose model is gone; a model that has no entry makes
    // expected.at throw below, which also fails the test. A new model therefore needs its line in
    // the table.
    ASSERT_EQ(std::size(lumora::standin::kAllModels), expected.size());
    for (const StandinModel& model : lumora::standin::kAllModels) {
        SCOPED_TRACE(model.name);
        const cv::dnn::Net net = cv::dnn::readNetFromONNX(model.onnxPath);
        ASSERT_FALSE(net.empty());
        EXPECT_EQ(outputNames(net), expected.at(model.name));
    }
}

TEST(StandinModels, ConvIdentityScalesShiftsAndAverages) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kConvIdentity.onnxPath);
    const std::vector<int> shape = {1, 3, 352, 640};
    const cv::Mat input = knownBlob(shape, 1);

    std::map<std::string, cv::Mat> out = forward(net, {{"input", input}});

    ASSERT_EQ(dims(out.at("output")), shape);
    ASSERT_EQ(dims(out.at("mean")), (std::vector<int>{1, 3}));
    const float* in = input.ptr<float>();
    const float* result = out.at("output").ptr<float>();
    // One channel covers 352 * 640 = 225280 consecutive floats, so channel c fills the range from
    // c * plane up to (c + 1) * plane.
    const std::size_t plane = static_cast<std::size_t>(shape[2]) * shape[3];
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        std::size_t mismatches = 0;
        for (std::size_t i = c * plane; i < (c + 1) * plane; ++i) {
            sum += in[i];
            // The comparison adds 0 or 1. Counting the misses gives one failure per channel
            // instead of one for each of its 225280 values.
            mismatches += std::abs(result[i] - (0.5 * in[i] + 0.25)) > kTolerance;
        }
        EXPECT_EQ(mismatches, 0u) << "channel " << c;
        // The mean is expected of the input, not of the scaled and shifted output. The sum is kept
        // in double so that adding up a whole plane loses no precision.
        EXPECT_NEAR(out.at("mean").ptr<float>()[c], sum / static_cast<double>(plane), kTolerance) << "channel " << c;
    }
}

// One network object must answer for every input size the caller settles on.
TEST(StandinModels, DynamicInputSumsChannelsAtAnySize) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kDynamicInput.onnxPath);
    // getLayerId answers -1 for an unknown name; the shape query below needs a real id.
    const int scores = net.getLayerId("scores");
    ASSERT_NE(scores, -1);

    // Covers batches of more than one, a single pixel and odd sizes. Because the large shape comes
    // first and smaller ones follow, the network also has to shrink and grow again between runs.
    const std::vector<std::vector<int>> shapes = {{1, 3, 352, 640}, {2, 3, 5, 7}, {1, 3, 1, 1}, {3, 3, 16, 9}};
    for (const std::vector<int>& shape : shapes) {
        SCOPED_TRACE(cv::format("input %dx%dx%dx%d", shape[0], shape[1], shape[2], shape[3]));
        const std::vector<int> expected = {shape[0], 1, shape[2], shape[3]};

        std::vector<cv::dnn::MatShape> layerIn, layerOut;
        // Asks for the output shape without running the network, so that shape inference is
        // checked apart from the forward pass that follows.
        net.getLayerShapes(std::vector<cv::dnn::MatShape>{shape}, scores, layerIn, layerOut);
        ASSERT_EQ(layerOut.size(), 1u);
        EXPECT_EQ(layerOut[0], expected);

        const cv::Mat images = knownBlob(shape, 2);
        const cv::Mat result = forward(net, {{"images", images}}).at("scores");
        ASSERT_EQ(dims(result), expected);
        const float* in = images.ptr<float>();
        const float* got = result.ptr<float>();
        std::size_t mismatches = 0;
        for (int n = 0; n < shape[0]; ++n)
            for (int h = 0; h < shape[2]; ++h)
                for (int w = 0; w < shape[3]; ++w) {
                    // The three floats are added in float and only then widened. Nothing is lost,
                    // as each is a multiple of 1/128 and the sum stays within 1.5 in magnitude.
                    const double sum =
                        in[at(shape, n, 0, h, w)] + in[at(shape, n, 1, h, w)] + in[at(shape, n, 2, h, w)];
                    mismatches += std::abs(got[at(expected, n, 0, h, w)] - sum) > kTolerance;
                }
        EXPECT_EQ(mismatches, 0u);
    }
}

TEST(StandinModels, TwoInputsAddsBiasPerChannelAndDoubles) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kTwoInputs.onnxPath);
    const std::vector<int> shape = {1, 3, 64, 64};
    const cv::Mat image = knownBlob(shape, 3);
    // One value per channel with height and width 1, which the model must spread over the 64 x 64
    // plane. The three values differ, so a mix-up of channels would show in the sum.
    cv::Mat bias(std::vector<int>{1, 3, 1, 1}, CV_32F);
    const float biases[] = {1.0f, -2.0f, 8.0f};
    std::copy(std::begin(biases), std::end(biases), bias.ptr<float>());

    std::map<std::string, cv::Mat> out = forward(net, {{"image", image}, {"bias", bias}});

    ASSERT_EQ(dims(out.at("sum")), shape);
    ASSERT_EQ(dims(out.at("product")), shape);
    const float* in = image.ptr<float>();
    std::size_t sumMismatches = 0;
    std::size_t productMismatches = 0;
    for (int c = 0; c < 3; ++c)
        for (int h = 0; h < shape[2]; ++h)
            for (int w = 0; w < shape[3]; ++w) {
                const std::size_t i = at(shape, 0, c, h, w);
                sumMismatches += std::abs(out.at("sum").ptr<float>()[i] - (in[i] + biases[c])) > kTolerance;
                // The expected product is twice the image alone; the bias has no part in it.
                productMismatches += std::abs(out.at("product").ptr<float>()[i] - 2.0 * in[i]) > kTolerance;
            }
    EXPECT_EQ(sumMismatches, 0u);
    EXPECT_EQ(productMismatches, 0u);
}

// A pre-processed input of the given background whose one cell of the given stride
// holds the bright value, per channel.
cv::Mat blobWithBrightCell(const std::vector<int>& shape, const cv::Scalar& dark, const cv::Scalar& bright, int stride,
                           int row, int col) {
    cv::Mat blob(shape, CV_32F);
    float* data = blob.ptr<float>();
    for (int c = 0; c < shape[1]; ++c)
        for (int h = 0; h < shape[2]; ++h)
            for (int w = 0; w < shape[3]; ++w) {
                // Integer division maps a pixel to its cell: with stride 16, row 10 and col 20,
                // rows 160 to 175 and columns 320 to 335 are bright. Only batch index 0 is
                // written, so shape[0] must be 1, and a cv::Scalar holds values for at most four
                // channels.
                const bool inside = h / stride == row && w / stride == col;
                data[at(shape, 0, c, h, w)] = static_cast<float>(inside ? bright[c] : dark[c]);
            }
    return blob;
}

// Each face stand-in answers with a face at the bright cell of its detecting stride
// (16) and with background everywhere else; the layouts are generate_models.py's.
TEST(StandinModels, RetinaFaceScoresTheBrightCell) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kTQFaceDet.onnxPath);
    // In each channel bright minus dark is 255 (151 + 104, 138 + 117, 132 + 123): black and white
    // pixels after a per-channel mean has been subtracted.
    const cv::Mat input = blobWithBrightCell({1, 3, 352, 640}, {-104, -117, -123}, {151, 138, 132}, 16, 10, 20);

    std::map<std::string, cv::Mat> out = forward(net, {{"input", input}});

    ASSERT_EQ(dims(out.at("conf")), (std::vector<int>{1, 9240, 2}));
    ASSERT_EQ(dims(out.at("bbox")), (std::vector<int>{1, 9240, 4}));
    ASSERT_EQ(dims(out.at("landmarks")), (std::vector<int>{1, 9240, 10}));
    const float* conf = out.at("conf").ptr<float>();
    // The 9240 rows are two anchors for each cell of the grids of stride 8, 16 and 32: 2 * (44 *
    // 80 + 22 * 40 + 11 * 20). Skipping the 7040 rows of stride 8 and going to row 10, column 20
    // of the 40-column grid gives 7040 + 2 * 420 = 7880, the first anchor of the bright cell.
    const int detecting = 44 * 80 * 2 + 2 * (40 * 10 + 20);
    EXPECT_GT(conf[2 * detecting + 1], 0.999f);
    EXPECT_NEAR(conf[2 * detecting] + conf[2 * detecting + 1], 1.f, 1e-5);
    int faces = 0;
    // Counts over all rows, so the second anchor of the bright cell and the cells of the other
    // strides must stay quiet too.
    for (int i = 0; i < 9240; ++i)
        faces += conf[2 * i + 1] > 0.01f;
    EXPECT_EQ(faces, 1);
    const float* box = out.at("bbox").ptr<float>() + 4 * detecting;
    // RetinaFace decoding multiplies the size terms by 0.2 and exponentiates them: exp(0.2 * 5 *
    // ln 0.25) = 0.25, a box a quarter as wide and high as its anchor.
    EXPECT_NEAR(box[2], 5.0 * std::log(0.25), 1e-4);
    EXPECT_NEAR(box[3], 5.0 * std::log(0.25), 1e-4);
    EXPECT_NEAR(out.at("landmarks").ptr<float>()[10 * detecting], -1.25, 1e-5);
}

TEST(StandinModels, YoloV7FaceScoresTheBrightCell) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kY7Face.onnxPath);
    const cv::Mat input = blobWithBrightCell({1, 3, 320, 320}, {0, 0, 0}, {1, 1, 1}, 16, 8, 5);

    std::map<std::string, cv::Mat> out = forward(net, {{"images", input}});

    // The grids are 320 divided by the strides 8, 16 and 32. The 63 channels are three anchors of
    // 21 each, which is why anchor 1 starts at channel 21 below.
    ASSERT_EQ(dims(out.at("out_0")), (std::vector<int>{1, 63, 40, 40}));
    ASSERT_EQ(dims(out.at("out_1")), (std::vector<int>{1, 63, 20, 20}));
    ASSERT_EQ(dims(out.at("out_2")), (std::vector<int>{1, 63, 10, 10}));
    // out_1 is the stride 16 grid. Channels are stored plane after plane, so channel 4 at row 8,
    // column 5 is element 4 * 400 + 8 * 20 + 5 = 1765.
    const float* head = out.at("out_1").ptr<float>();
    const int plane = 20 * 20;
    EXPECT_GT(head[4 * plane + 8 * 20 + 5], 10.f);         // anchor 0's objectness logit
    EXPECT_LT(head[4 * plane + 8 * 20 + 6], -10.f);        // the neighbouring cell
    EXPECT_LT(head[(21 + 4) * plane + 8 * 20 + 5], -10.f); // anchor 1
    // The same place in the picture on the stride 8 grid, where row and column double to 16 and
    // 10; it has to stay background although the pixels there are bright.
    EXPECT_LT(out.at("out_0").ptr<float>()[4 * 40 * 40 + 16 * 40 + 10], -10.f);
}

TEST(StandinModels, YoloXFaceScoresTheBrightCell) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kYXFace.onnxPath);
    const cv::Mat input = blobWithBrightCell({1, 3, 352, 640}, {0, 0, 0}, {255, 255, 255}, 16, 10, 20);

    std::map<std::string, cv::Mat> out = forward(net, {{"images", input}});

    ASSERT_EQ(dims(out.at("output")), (std::vector<int>{1, 4620, 6}));
    const float* rows = out.at("output").ptr<float>();
    // Here each cell has a single row: 44 * 80 + 22 * 40 + 11 * 20 = 4620. The bright cell is row
    // 3520 + 40 * 10 + 20 = 3940.
    const int detecting = 80 * 44 + 40 * 10 + 20;
    const float* row = rows + 6 * detecting;
    // The values are still relative to the grid: in YOLOX decoding 0.5 puts the centre in the
    // middle of the cell, and a size term of 0 gives exp(0) = 1, one stride.
    EXPECT_NEAR(row[0], 0.5, 1e-6);
    EXPECT_NEAR(row[1], 0.5, 1e-6);
    EXPECT_NEAR(row[2], 0.0, 1e-6);
    EXPECT_NEAR(row[3], 0.0, 1e-6);
    // The score of a row is the product of its last two values, so both have to be high for a
    // face.
    EXPECT_GT(row[4] * row[5], 0.999f);
    int faces = 0;
    for (int i = 0; i < 4620; ++i)
        faces += rows[6 * i + 4] * rows[6 * i + 5] > 0.01f;
    EXPECT_EQ(faces, 1);
}

// The aligner stand-in rings its 68 points around the brightness centroid of its grey
// input, at 1/8 of the width and height; a black input centres the ring on (0, 0).
TEST(StandinModels, FaceAlignRingsTheBrightnessCentroid) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kTQFaceAlign.onnxPath);
    const std::vector<int> shape = {1, 1, 128, 128};
    const cv::Mat square = blobWithBrightCell(shape, {0}, {255}, 16, 2, 5); // pixels 80..95 x 32..47
    const cv::Mat black = blobWithBrightCell(shape, {0}, {0}, 16, 0, 0);
    const double pi = std::acos(-1.0);

    // The pixels 80 to 95 average 87.5, and half a pixel more gives the centre 88; likewise 32 to
    // 47 gives 40. Divided by 128, the expected centre is (0.6875, 0.3125).
    for (const auto& [input, cx, cy] : {std::tuple{square, 88.0 / 128, 40.0 / 128}, std::tuple{black, 0.0, 0.0}}) {
        SCOPED_TRACE(cv::format("centroid (%.4f, %.4f)", cx, cy));
        const cv::Mat out = forward(net, {{"input0", input}}).at("output0");
        ASSERT_EQ(dims(out), (std::vector<int>{1, 143}));
        const float* values = out.ptr<float>();
        // Values come as x, y pairs. For the square, point 0 lies at x = 0.6875 + 0.125 = 0.8125,
        // and point 17, a quarter turn on, at y = 0.3125 + 0.125 = 0.4375.
        for (int k = 0; k < 68; ++k) {
            EXPECT_NEAR(values[2 * k], cx + 0.125 * std::cos(2 * pi * k / 68), 1e-4) << "point " << k;
            EXPECT_NEAR(values[2 * k + 1], cy + 0.125 * std::sin(2 * pi * k / 68), 1e-4) << "point " << k;
        }
        // The 68 points take the first 136 values; the remaining seven must be exactly zero, so no
        // tolerance is used.
        for (int i = 136; i < 143; ++i)
            EXPECT_EQ(values[i], 0.f) << "unused value " << i;
    }
}

// The segmenter stand-in answers 2 * red - 0.6 on its own grid, whatever the other
// two channels hold: below 0 for dark red, above 1 for bright red.
TEST(StandinModels, FaceSegFollowsTheRedChannel) {
    cv::dnn::Net net = cv::dnn::readNetFromONNX(lumora::standin::kTQFaceSeg.onnxPath);
    const std::vector<int> shape = {1, 3, 218, 178};
    const cv::Mat input = knownBlob(shape, 4);

    const cv::Mat out = forward(net, {{"X", input}}).at("698");

    // The output has no channel axis, so it is indexed by h * width + w directly while the input
    // goes through at with channel 0.
    ASSERT_EQ(dims(out), (std::vector<int>{1, 218, 178}));
    const float* in = input.ptr<float>();
    const float* values = out.ptr<float>();
    std::size_t mismatches = 0;
    for (int h = 0; h < shape[2]; ++h)
        for (int w = 0; w < shape[3]; ++w)
            mismatches += std::abs(values[h * shape[3] + w] - (2.0 * in[at(shape, 0, 0, h, w)] - 0.6)) > kTolerance;
    EXPECT_EQ(mismatches, 0u);
}

class StandinArchive : public ::testing::TestWithParam<StandinModel> {
protected:
    // The archive password is set through a free function and would carry over into the next test.
    // TearDown also runs when an ASSERT has ended the test early.
    void TearDown() override { tqlu::security::setArchivePassword(""); }
};

// Compares the archive with the plain files from the same build. The password has to be set before
// decryptFiles is called.
TEST_P(StandinArchive, HoldsTheModelBytesAndTheirMd5) {
    const StandinModel& model = GetParam();
    tqlu::security::setArchivePassword(lumora::standin::kArchivePassword);

    std::map<std::string, std::string> entries;
    std::string error;
    ASSERT_TRUE(tqlu::security::decryptFiles(model.archivePath, entries, &error)) << error;

    const std::string modelEntry = std::string(model.name) + ".onnx";
    // Together with the two lookups below, this rules out any further entry in the archive.
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_EQ(entries.count(modelEntry), 1u);
    ASSERT_EQ(entries.count("md5"), 1u);
    const std::string onnx = readFile(model.onnxPath);
    ASSERT_FALSE(onnx.empty());
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both binary models on a mismatch.
    EXPECT_TRUE(entries.at(modelEntry) == onnx) << "the archived model differs from " << model.onnxPath;
    // regex_match has to cover the whole entry, so even a trailing line break fails. The digest is
    // checked for its form and against the md5 file, not computed again from the model.
    EXPECT_TRUE(std::regex_match(entries.at("md5"), std::regex("[0-9a-f]{32}"))) << entries.at("md5");
    EXPECT_EQ(entries.at("md5"), readFile(model.md5Path));

    // The encrypted path of the OpenCV back end reads the network from the entry's bytes.
    const cv::dnn::Net net = cv::dnn::readNetFromONNX(entries.at(modelEntry).data(), entries.at(modelEntry).size());
    EXPECT_FALSE(net.empty());
}

// With a wrong password the call must fail and also leave no partly read entries in the map.
TEST_P(StandinArchive, IsEncrypted) {
    tqlu::security::setArchivePassword("not-the-test-password");
    std::map<std::string, std::string> entries;
    EXPECT_FALSE(tqlu::security::decryptFiles(GetParam().archivePath, entries));
    EXPECT_TRUE(entries.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryModel, StandinArchive, ::testing::ValuesIn(lumora::standin::kAllModels),
                         [](const ::testing::TestParamInfo<StandinModel>& info) {
                             // GoogleTest wants unique suffixes of letters, digits and
                             // underscores, so a new model's name has to keep to these.
                             return std::string(info.param.name);
                         });

} // namespace
