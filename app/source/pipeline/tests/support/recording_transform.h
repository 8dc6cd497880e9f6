// A transformer for the pipeline tests: a real host transformer carrying one
// transform that records every call, optionally fails and can alter the frame.
#pragma once

#include "lutransforms/itransform.h"
#include "lutransforms/transformer.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tqlu::qlm {

// Reaches the host's private registration.
class TransformerTestAccess {
public:
    static bool add(Transformer& transformer, ITransform* transform, unsigned id, const std::string& name) {
        return transformer.registerTransform(transform, id, name, TRANSFORM_POWER_USAGE_LOW);
    }
};

} // namespace tqlu::qlm

namespace pipeline_test {

struct CallLog {
    std::vector<std::string> calls;
    // Compares whole entries, so "begin" alone does not match "begin 320x180".
    int count(const std::string& call) const {
        int found = 0;
        for (const auto& entry : calls)
            found += entry == call;
        return found;
    }
};

// The hooks are plain public members that a test sets between frames; left unset, they give a
// transform that is enabled, starts without error and returns false from process().
class RecordingTransform : public tqlu::qlm::ITransform {
public:
    explicit RecordingTransform(std::shared_ptr<CallLog> log) : log(std::move(log)) {}

    bool process(cv::InputArray input, cv::OutputArray output, const tqlu::qlm::TransformSettings&,
                 tqlu::qlm::_FrameShareData& share) override {
        // Logged before the hook runs, so a hook that throws or blocks still leaves its entry.
        log->calls.push_back("process");
        if (onProcess)
            return onProcess(input, output, share);
        return false;
    }
    bool isEnabled(const tqlu::qlm::TransformSettings& settings, const tqlu::qlm::_FrameShareData&) override {
        // This query leaves no entry, so the log holds just the calls that act on the transform.
        return !enabledWhen || enabledWhen(settings);
    }
    void onSwitchChanged(bool on) override { log->calls.push_back(on ? "switch on" : "switch off"); }
    void onBeginStreaming(tqlu::qlm::TransformSettings&, tqlu::qlm::_FrameShareData& share) override {
        // The entry comes ahead of the throw, so a refused start is counted as a begin too.
        log->calls.push_back("begin " + std::to_string(share.frameWidth) + "x" + std::to_string(share.frameHeight));
        if (throwOnBegin)
            throw std::runtime_error("stream refused");
    }
    void onEndStreaming() override { log->calls.push_back("end"); }
    void onPreTransform() override { log->calls.push_back("pre"); }
    void onPostTransform() override { log->calls.push_back("post"); }

    std::function<bool(cv::InputArray, cv::OutputArray, tqlu::qlm::_FrameShareData&)> onProcess;
    bool throwOnBegin = false;
    // On when unset.
    std::function<bool(const tqlu::qlm::TransformSettings&)> enabledWhen;

private:
    std::shared_ptr<CallLog> log;
};

struct RecordingTransformer {
    std::shared_ptr<tqlu::qlm::Transformer> transformer = std::make_shared<tqlu::qlm::Transformer>();
    // Shared with the transform, so both see the same entries and the log lives until the last of
    // them lets go.
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingTransform* transform = nullptr;

    RecordingTransformer() {
        // A bare pointer stays here after registration so that tests can change the hooks; the
        // members above are already set up when this body runs.
        transform = new RecordingTransform(log);
        tqlu::qlm::TransformerTestAccess::add(*transformer, transform, 100, "recording");
    }
};

} // namespace pipeline_test
