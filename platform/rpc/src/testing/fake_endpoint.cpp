#include "lumora/rpc/testing/fake_endpoint.h"

#include <stdexcept>

namespace lumora::rpc::testing {
namespace {

void deliver(const Answer& answer, Responder& responder) {
    for (const auto& text : answer.progress)
        responder.progress(text);
    if (answer.error)
        responder.fail(*answer.error);
    else
        responder.answer(answer.status, answer.reply);
}

} // namespace

void FakeEndpoint::answer(std::int32_t status, std::string reply, std::vector<std::string> progress) {
    script(Answer{status, std::move(reply), std::move(progress), std::nullopt, false});
}

void FakeEndpoint::failNext(winrt::Error error) {
    script(Answer{0, {}, {}, std::move(error), false});
}

void FakeEndpoint::holdNext(std::int32_t status, std::string reply) {
    script(Answer{status, std::move(reply), {}, std::nullopt, true});
}

void FakeEndpoint::script(Answer answer) {
    std::lock_guard lock(mutex_);
    script_.push_back(std::move(answer));
}

void FakeEndpoint::setDefaultAnswer(std::int32_t status, std::string reply) {
    std::lock_guard lock(mutex_);
    default_ = Answer{status, std::move(reply), {}, std::nullopt, false};
}

std::size_t FakeEndpoint::releaseHeld() {
    std::vector<std::pair<Answer, Responder>> released;
    {
        std::lock_guard lock(mutex_);
        released.swap(held_);
    }
    // Outside the lock: answering resumes whoever awaits the call.
    for (auto& [answer, responder] : released)
        deliver(answer, responder);
    return released.size();
}

void FakeEndpoint::connectStates(std::vector<std::int32_t> states) {
    std::lock_guard lock(mutex_);
    connectStates_.assign(states.begin(), states.end());
}

void FakeEndpoint::setClientInfo(std::string info) {
    std::lock_guard lock(mutex_);
    info_ = std::move(info);
}

std::vector<Call> FakeEndpoint::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

Call FakeEndpoint::lastCall() const {
    std::lock_guard lock(mutex_);
    if (calls_.empty())
        throw std::logic_error("the fake endpoint has not been called");
    return calls_.back();
}

std::size_t FakeEndpoint::connectCount() const {
    std::lock_guard lock(mutex_);
    return connects_;
}

std::int32_t FakeEndpoint::connect() {
    std::lock_guard lock(mutex_);
    ++connects_;
    if (connectStates_.empty())
        return 0;
    auto state = connectStates_.front();
    connectStates_.pop_front();
    return state;
}

std::optional<std::string> FakeEndpoint::clientInfo() {
    std::lock_guard lock(mutex_);
    return info_;
}

void FakeEndpoint::execute(const Call& call, Responder responder) {
    Answer next;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        if (script_.empty()) {
            next = default_;
        } else {
            next = std::move(script_.front());
            script_.pop_front();
        }
        if (next.held) {
            held_.emplace_back(std::move(next), std::move(responder));
            return;
        }
    }
    deliver(next, responder);
}

} // namespace lumora::rpc::testing
