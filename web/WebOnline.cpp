/*
 * Carries the online boards between the C++ side and the page's JavaScript client. Methods are
 * called by name with a JSON array of arguments and answer in JSON, while replay bytes cross as
 * raw memory. Asking and reading are separate: requestBoard and requestReplay only pass the
 * request on, and board and download report how it stands at that moment. A run gets its handle
 * from runStarting and gives it back through runFinished or runAbandoned. The consent the client
 * holds decides whether a finished run is enqueued, dropped or kept in unasked_ for
 * answerQuestion.
 */
#include "WebOnline.h"

#include "online/BoardAnswers.h"
#include "records/JsonFields.h"
#include "replay/ReplayCodec.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>

namespace {

using json = nlohmann::json;

// Each answer of the page's client is a string it allocated with malloc.
json answerOf(char* text)
{
    if (text == nullptr) return json();
    // Parsing with exceptions turned off yields a discarded value for malformed text instead of
    // throwing, so the text is still freed below.
    json value = json::parse(text, nullptr, false);
    std::free(text);
    return value;
}

// The page's client (web/shell/online.js) as Module.engOnline: a method
// called with JSON arguments, its answer as JSON (malloc'd).
EM_JS(char*, astro_online_call, (const char* what, const char* args), {
    const online = Module.engOnline;
    const answer = online[UTF8ToString(what)].apply(online, JSON.parse(UTF8ToString(args)));
    const text = JSON.stringify(answer == undefined ? null : answer);
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, astro_online_available, (), { return Module.engOnline && Module.engOnline.available ? 1 : 0; });
// slice copies the bytes out of the game's memory, so the client can hold on to them after the
// caller's buffer is gone.
EM_JS(void, astro_online_enqueue, (int handle, const char* board, double gameMs, const void* bytes, int size),
      { Module.engOnline.enqueue(handle, UTF8ToString(board), gameMs, HEAPU8.slice(bytes, bytes + size)); });
// A download's bytes, once ready, copied into the game's memory (malloc'd;
// `*size` long).
EM_JS(void*, astro_online_download_bytes, (double run, int* size), {
    const bytes = Module.engOnline.downloadBytes(run);
    if (!bytes) return 0;
    const at = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
});

// The arguments must be an array, since the page spreads it over the method's parameters: ["x",
// true] arrives as two, the default empty array as none.
json call(const char* what, const json& args = json::array())
{
    return answerOf(astro_online_call(what, args.dump().c_str()));
}

// Must mirror valueOf. Any number but 1 and 2 reads as Unasked, so an unknown value never counts
// as a yes.
OnlineSettings::Consent consentOf(int value)
{
    if (value == 1) return OnlineSettings::Consent::Yes;
    if (value == 2) return OnlineSettings::Consent::Never;
    return OnlineSettings::Consent::Unasked;
}

int valueOf(OnlineSettings::Consent consent)
{
    if (consent == OnlineSettings::Consent::Yes) return 1;
    if (consent == OnlineSettings::Consent::Never) return 2;
    return 0;
}

// Shared by boards and downloads, whose State types have the same three names. Any text but
// "ready" and "failed" counts as still loading.
template <typename State> State stateOf(const json& view)
{
    const std::string state = jsonfields::text(view, "state");
    if (state == "ready") return State::Ready;
    if (state == "failed") return State::Failed;
    return State::Loading;
}

} // namespace

std::unique_ptr<WebOnline> WebOnline::open()
{
    // This check comes first because call() uses Module.engOnline without testing that it exists.
    if (astro_online_available() == 0) return nullptr;
    return std::unique_ptr<WebOnline>(new WebOnline(jsonfields::text(call("server"), "server")));
}

// The consent is read from the client on every call, so a change shows at once; only the server
// address is remembered here.
OnlineSettings WebOnline::settings() const
{
    OnlineSettings settings;
    settings.server = server_;
    settings.consent = consentOf(int(jsonfields::number(call("settings"), "consent")));
    return settings;
}

// The page talks only to the server it came from: the address is not the
// player's to change here.
void WebOnline::setSettings(const OnlineSettings& settings)
{
    call("setConsent", json::array({valueOf(settings.consent)}));
}

OnlineStatus WebOnline::status() const
{
    const json now = call("status");
    OnlineStatus status;
    status.settings = settings();
    // Clamped before the cast, as a negative count would wrap round to a huge unsigned one: -1
    // becomes 0.
    status.queued = std::size_t(std::max<std::int64_t>(0, jsonfields::number(now, "queued")));
    status.dropped = std::size_t(std::max<std::int64_t>(0, jsonfields::number(now, "dropped")));
    status.lastError = jsonfields::text(now, "lastError");
    status.waiting = jsonfields::flag(now, "waiting");
    status.verdicts = boardanswers::verdictsOf(jsonfields::member(now, "verdicts"), SIZE_MAX);
    return status;
}

// Having no run to send means there is nothing to ask about, even while the consent is Unasked.
bool WebOnline::questionPending() const
{
    return !unasked_.empty() && settings().consent == OnlineSettings::Consent::Unasked;
}

void WebOnline::answerQuestion(Answer answer)
{
    // The list is emptied whatever the answer, which ends the pending question. NotNow leaves the
    // consent Unasked, so the next finished run raises the question again; Never is stored, and
    // the waiting runs are dropped.
    std::vector<Replay> waiting = std::move(unasked_);
    unasked_.clear();
    if (answer == Answer::NotNow) return;
    OnlineSettings chosen = settings();
    chosen.consent = answer == Answer::Yes ? OnlineSettings::Consent::Yes : OnlineSettings::Consent::Never;
    setSettings(chosen);
    if (answer != Answer::Yes) return;
    // Played before any ticket was taken: each takes a fresh one and waits
    // its own length before it goes.
    for (const Replay& run : waiting)
        enqueue(0, run);
}

void WebOnline::requestBoard(const std::string& board, bool week) { call("requestBoard", json::array({board, week})); }

BoardView WebOnline::board(const std::string& board, bool week) const
{
    const json view = call("board", json::array({board, week}));
    BoardView shown;
    shown.state = stateOf<BoardView::State>(view);
    shown.error = jsonfields::text(view, "error");
    const std::string key = jsonfields::text(view, "key");
    shown.top = boardanswers::entriesOf(jsonfields::member(view, "entries"), key, 100);
    shown.around = boardanswers::entriesOf(jsonfields::member(view, "neighbours"), key, 11);
    shown.ownRank = int(jsonfields::number(view, "rank"));
    return shown;
}

void WebOnline::requestReplay(std::int64_t run) { call("requestReplay", json::array({run})); }

DownloadView WebOnline::download(std::int64_t run) const
{
    const json view = call("download", json::array({run}));
    DownloadView shown;
    shown.state = stateOf<DownloadView::State>(view);
    shown.error = jsonfields::text(view, "error");
    int size = 0;
    // Bytes are fetched only for a ready download. The page may still return null, and then the
    // view stays Ready with no bytes.
    void* bytes = shown.state == DownloadView::State::Ready ? astro_online_download_bytes(double(run), &size) : nullptr;
    if (bytes != nullptr) {
        const auto* begin = static_cast<const std::uint8_t*>(bytes);
        shown.bytes.assign(begin, begin + size);
        std::free(bytes);
    }
    return shown;
}

void WebOnline::setPlayerName(std::string name) { call("setName", json::array({name})); }

int WebOnline::runStarting()
{
    // Handles count up from 1, which leaves 0 free to mean a run without one. A handle is given
    // out even when nothing is published, but a ticket is taken only when publishing is on at the
    // start.
    const int handle = nextHandle_++;
    if (settings().publishing()) call("takeTicket", json::array({handle}));
    return handle;
}

void WebOnline::runFinished(int handle, Replay run)
{
    const OnlineSettings now = settings();
    if (now.consent == OnlineSettings::Consent::Unasked) {
        // The oldest run makes way when the list is full: with runs 1 to 8 waiting, the ninth
        // pushes out run 1.
        if (unasked_.size() == kUnaskedKept) unasked_.erase(unasked_.begin());
        unasked_.push_back(std::move(run));
        // Only the handle is given up here, not the run: answerQuestion later enqueues it with
        // handle 0.
        runAbandoned(handle);
        return;
    }
    // The settings at the finish decide, so a run begun while publishing was on is dropped if it
    // has been turned off since.
    if (!now.publishing()) {
        runAbandoned(handle);
        return;
    }
    enqueue(handle, run);
}

void WebOnline::runAbandoned(int handle)
{
    if (handle != 0) call("forget", json::array({handle}));
}

void WebOnline::enqueue(int handle, const Replay& run)
{
    const std::vector<std::uint8_t> bytes = replaycodec::write(run);
    // Steps run at 60 a second. Multiplying before dividing keeps the part seconds: 90 steps give
    // 1500 ms.
    const double gameMs = double(run.totalSteps() * 1000 / 60);
    astro_online_enqueue(handle, boardanswers::boardOf(run).c_str(), gameMs, bytes.data(), int(bytes.size()));
}
