/*
 * Sends requests to one server through a single HTTP client kept for the life of the link, and
 * turns each outcome into a ServerAnswer. get() and post() both go through send(), which collects
 * the body piece by piece under a size limit and then tries to read it as JSON. cancel() sets a
 * flag that send() checks before a request and while receiving. The flag is never cleared, so a
 * cancelled link answers "stopped" from then on.
 */
#include "online/ServerLink.h"

#include <httplib.h>

#include <algorithm>

ServerLink::ServerLink(std::string url, LinkTimeouts timeouts) : url_(std::move(url))
{
    while (url_.ends_with('/'))
        url_.pop_back();
    client_ = std::make_unique<httplib::Client>(url_);
    client_->set_connection_timeout(timeouts.connectSeconds);
    client_->set_read_timeout(timeouts.readSeconds);
    // The write time-out shares the read value; LinkTimeouts has no field of its own for it.
    client_->set_write_timeout(timeouts.readSeconds);
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
}

ServerLink::~ServerLink() = default;

ServerAnswer ServerLink::get(const std::string& path, std::size_t maxBytes) { return send("GET", path, {}, maxBytes); }

ServerAnswer ServerLink::post(const std::string& path, const nlohmann::json& body)
{
    return send("POST", path, body.dump(), kMaxAnswerBytes);
}

void ServerLink::cancel()
{
    // The flag goes up before the stop, so a request broken off by it already finds the flag set.
    cancelled_ = true;
    client_->stop();
}

ServerAnswer ServerLink::send(const std::string& method, const std::string& path, const std::string& body,
                              std::size_t maxBytes)
{
    ServerAnswer answer;
    if (cancelled_) {
        answer.error = "stopped";
        return answer;
    }
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!body.empty()) {
        request.body = body;
        request.set_header("Content-Type", "application/json");
    }
    bool tooLarge = false;
    std::string received;
    // Read as it comes, so a server that sends without end is cut off at the
    // limit instead of filling the memory.
    request.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        // Checked before appending, so received never grows past maxBytes; a body of exactly
        // maxBytes still passes.
        if (received.size() + length > maxBytes || cancelled_) {
            // Tells the two reasons for stopping apart: a cancelled request is not reported as too
            // large.
            tooLarge = !cancelled_;
            return false;
        }
        received.append(data, length);
        return true;
    };
    const httplib::Result result = client_->send(request);
    // Must come before the test of result: refusing data makes the request fail as well, and the
    // error would then read as an unreachable server.
    if (tooLarge) {
        answer.error = "the server's answer is too large";
        return answer;
    }
    if (!result) {
        answer.error = "the server cannot be reached (" + httplib::to_string(result.error()) + ")";
        return answer;
    }
    answer.status = result->status;
    answer.bytes = std::move(received);
    if (answer.status == 429 || answer.status == 503) {
        const std::string retry = result->get_header_value("Retry-After");
        const int seconds = std::atoi(retry.c_str());
        // A missing header or one that is not a number reads as 0 and becomes 1 second; "120"
        // stays 120 and "900" becomes 300.
        answer.retryAfterSeconds = std::clamp(seconds, 1, 300);
    }
    answer.body = nlohmann::json::parse(answer.bytes, nullptr, false);
    // Status and bytes stay filled in, so a download that is not JSON can still be taken from
    // bytes although error is set.
    if (answer.body.is_discarded()) {
        answer.body = nullptr;
        answer.error = "the server's answer is not JSON";
    }
    return answer;
}
