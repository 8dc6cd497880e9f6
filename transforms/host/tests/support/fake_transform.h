// A transform whose enable rule, result and failures the test sets, and which
// records every call it receives.
#pragma once

#include "lutransforms/itransform.h"
#include "lutransforms/transformer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tqlu::qlm {

// Reaches the private registration of a transformer.
class TransformerTestAccess {
public:
    static bool add(Transformer& transformer, ITransform* transform, unsigned id, const std::string& name,
                    TRANSFORM_POWER_USAGE_LEVEL level = TRANSFORM_POWER_USAGE_LOW) {
        return transformer.registerTransform(transform, id, name, level);
    }
    static bool addBuiltins(Transformer& transformer) { return transformer.registerTransforms(); }
    // Returns the transformer's own list by reference, so a change made by the test changes the
    // transformer.
    static std::vector<ITransform*>& list(Transformer& transformer) { return transformer.transforms; }
    // Sets the settings pointer before the call. The transformer keeps the address, so the
    // settings object must outlive its use there.
    static void initLogAndCrashDump(Transformer& transformer, TransformSettings& settings, bool dump) {
        transformer.settings = &settings;
        transformer.initLogAndCrashDump(dump);
    }
};

} // namespace tqlu::qlm

namespace lutransforms_test {

// Several fakes can share one call list, which then shows the order of calls across transforms.
// isEnabled adds no entry, so asking for the enable rule does not disturb that order.
class FakeTransform : public tqlu::qlm::ITransform {
public:
    // The list is borrowed and must outlive the fake; with null, nothing is recorded.
    explicit FakeTransform(std::vector<std::string>* calls = nullptr) : calls(calls) {}

    // The call is noted before onProcess runs, so it is on record even if the callback throws.
    // Without a callback the result is false and output stays untouched.
    bool process(cv::InputArray input, cv::OutputArray output, const tqlu::qlm::TransformSettings&,
                 tqlu::qlm::_FrameShareData&) override {
        note("process");
        if (onProcess)
            return onProcess(input, output);
        return false;
    }
    bool isEnabled(const tqlu::qlm::TransformSettings&, const tqlu::qlm::_FrameShareData&) override {
        return wantEnabled;
    }
    void onSwitchChanged(bool on) override { note(on ? "switch on" : "switch off"); }
    void onBeginStreaming(tqlu::qlm::TransformSettings&, tqlu::qlm::_FrameShareData&) override { note("begin"); }
    void onEndStreaming() override { note("end"); }
    void onPreTransform() override { note("pre"); }
    void onPostTransform() override { note("post"); }

    bool wantEnabled = true;
    std::function<bool(cv::InputArray, cv::OutputArray)> onProcess;

private:
    // Prefixes the inherited name as it is at the time of the call: a transform named "a" records
    // "a begin".
    void note(const std::string& what) {
        if (calls)
            calls->push_back(name + " " + what);
    }
    std::vector<std::string>* calls;
};

} // namespace lutransforms_test
