// An in-process endpoint for tests: records every call and answers from a script.
#pragma once

#include "lumora/rpc/endpoint.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lumora::rpc::testing {

struct Answer {
    std::int32_t status = 0;
    std::string reply;
    std::vector<std::string> progress; // sent before the answer
    std::optional<winrt::Error> error; // fails the call instead
    bool held = false;                 // kept until releaseHeld()
};

class FakeEndpoint final : public Endpoint {
public:
    // Answers used in order, one per call; when they run out, the default answer
    // (status 1, no reply) is used.
    void answer(std::int32_t status, std::string reply, std::vector<std::string> progress = {});
    void failNext(winrt::Error error);
    void holdNext(std::int32_t status, std::string reply);
    void script(Answer answer);
    void setDefaultAnswer(std::int32_t status, std::string reply);
    // Answers every held call; returns how many there were.
    std::size_t releaseHeld();

    // Connection states returned in order; afterwards 0.
    void connectStates(std::vector<std::int32_t> states);
    void setClientInfo(std::string info);

    std::vector<Call> calls() const;
    Call lastCall() const;
    std::size_t connectCount() const;

    std::int32_t connect() override;
    std::optional<std::string> clientInfo() override;
    void execute(const Call& call, Responder responder) override;

private:
    mutable std::mutex mutex_;
    std::deque<Answer> script_;
    Answer default_{1, {}, {}, std::nullopt, false};
    std::vector<std::pair<Answer, Responder>> held_;
    std::deque<std::int32_t> connectStates_;
    std::optional<std::string> info_;
    std::vector<Call> calls_;
    std::size_t connects_ = 0;
};

// A fresh fake installed under `name` while this object lives.
class InstalledFake {
public:
    explicit InstalledFake(std::string name)
        : fake_(std::make_shared<FakeEndpoint>()), registration_(installEndpoint(std::move(name), fake_)) {}

    FakeEndpoint& operator*() const { return *fake_; }
    FakeEndpoint* operator->() const { return fake_.get(); }

private:
    std::shared_ptr<FakeEndpoint> fake_;
    EndpointRegistration registration_;
};

} // namespace lumora::rpc::testing
