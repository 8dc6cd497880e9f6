/*
 * Fixes the network's input shapes and derives the name, shape and element count of each output
 * from them. SetDynamicInputShapes fills the input tables in the order of the caller's names, then
 * GetOutputInfos asks m_net which output shapes follow. The model must be loaded before.
 * m_inputsReady becomes true only after both parts succeed, and that is what lets Process and
 * ProcessMultiInputs run.
 */
#include "infer_engine_dnn.h"

#include "infer/algo_log.h"

#include <exception>
#include <sstream>
#include <string>

namespace {

std::string JoinDimensions(const std::vector<int64_t>& shape) {
    std::ostringstream text;
    for (size_t i = 0; i < shape.size(); ++i)
        text << (i ? ", " : "") << shape[i];
    return text.str();
}

// OpenCV takes 32-bit dimensions: each keeps its low 32 bits.
cv::dnn::MatShape ToMatShape(const std::vector<int64_t>& shape) {
    // A dynamic -1 stays -1 through both casts, while 4294967297 (2^32 + 1) becomes 1.
    cv::dnn::MatShape narrow;
    narrow.reserve(shape.size());
    for (const int64_t dimension : shape)
        narrow.push_back(static_cast<int32_t>(static_cast<uint32_t>(dimension)));
    return narrow;
}

} // namespace

bool InferEngineDnn::SetDynamicInputShapes(const TensorShapeMap& shapes, const std::vector<std::string>& names) {
    // Dropped before the first check, because the tables are overwritten from here on. A failed
    // call thus blocks further runs even if an earlier call had succeeded.
    m_inputsReady = false;
    m_inputNames.clear();
    m_inputShapes.clear();
    // getLayerShapes matches shapes to network inputs by position, so the names have to come in
    // the network's own input order. The first one also gives Process its target size.
    for (const auto& name : names) {
        m_inputNames.push_back(name);
        const auto found = shapes.find(name);
        if (found == shapes.end()) {
            ALGO_LOGE << name << "'s shape not found.";
            return false;
        }
        m_inputShapes.push_back(found->second);
        ALGO_LOGI << "input name: " << name << ", input shape: {" << JoinDimensions(found->second) << "}.";
    }
    // Only an empty list of names gets here without a shape, since a name without a shape has
    // already returned above.
    if (m_inputShapes.empty()) {
        ALGO_LOGE << "dyInputShapes is empty.";
        return false;
    }
    if (!GetOutputInfos(m_inputShapes)) {
        ALGO_LOGE << "GetOutputInfos failed.";
        return false;
    }
    m_inputsReady = true;
    return true;
}

bool InferEngineDnn::GetOutputInfos(const std::vector<std::vector<int64_t>>& inputShapes) {
    m_outputNames = m_net.getUnconnectedOutLayersNames();
    if (m_outputNames.empty()) {
        ALGO_LOGE << "The model outputs empty.";
        return false;
    }
    // Sized up front so that index i means the same output in the name, shape and size tables.
    m_outputShapes.assign(m_outputNames.size(), {});
    m_outputSizes.assign(m_outputNames.size(), 0);

    std::vector<cv::dnn::MatShape> netInputShapes;
    for (const auto& shape : inputShapes)
        netInputShapes.push_back(ToMatShape(shape));

    for (size_t i = 0; i < m_outputNames.size(); ++i) {
        const std::string& name = m_outputNames[i];
        const int layerId = m_net.getLayerId(name);
        if (layerId == -1) {
            ALGO_LOGE << "Can not find output name:" << name;
            return false;
        }
        std::vector<cv::dnn::MatShape> layerInputs;
        std::vector<cv::dnn::MatShape> layerOutputs;
        // Shapes the network cannot take make OpenCV throw here; that is the
        // caller's bad input, reported like every other failure.
        try {
            m_net.getLayerShapes(netInputShapes, layerId, layerInputs, layerOutputs);
        } catch (const std::exception& error) {
            ALGO_LOGE << "getLayerShapes failed: " << error.what();
            return false;
        }
        if (layerOutputs.empty()) {
            ALGO_LOGE << "Can not find output shape:" << name;
            return false;
        }
        // The element count is the product of the dimensions: {1, 84, 8400} gives 705600. A shape
        // without dimensions counts as 1.
        int64_t count = 1;
        // Just the first output shape of the layer is recorded, even if the layer reports several.
        for (const int dimension : layerOutputs.front()) {
            m_outputShapes[i].push_back(dimension);
            count *= dimension;
        }
        m_outputSizes[i] = count;
        ALGO_LOGI << "output name: " << name << ", output shape: {" << JoinDimensions(m_outputShapes[i]) << "}. ";
    }
    return true;
}
