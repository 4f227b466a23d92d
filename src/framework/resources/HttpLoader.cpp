#include "framework/resources/HttpLoader.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>
#else
#include <curl/curl.h>
#endif

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace NorkCore {
namespace {

#ifdef __EMSCRIPTEN__
struct FetchState {
    bool done = false;
    long status = 0;
    std::string error;
    std::vector<std::uint8_t> data;
};

void FetchDone(emscripten_fetch_t* fetch) {
    auto* holder = static_cast<std::shared_ptr<FetchState>*>(fetch->userData);
    FetchState& st = **holder;
    st.status = fetch->status;
    if (fetch->status == 0) st.error = fetch->statusText[0] ? fetch->statusText : "network error";
    if (fetch->data && fetch->numBytes)
        st.data.assign(reinterpret_cast<const std::uint8_t*>(fetch->data),
                       reinterpret_cast<const std::uint8_t*>(fetch->data) + fetch->numBytes);
    st.done = true;
    emscripten_fetch_close(fetch);
    delete holder;
}
#else
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl delivers the body in pieces, so each call adds to the end. Returning any number other than
// the bytes received would make curl abort the transfer.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(user);
    out->insert(out->end(), reinterpret_cast<std::uint8_t*>(data),
                reinterpret_cast<std::uint8_t*>(data) + size * count);
    return size * count;
}

/// One transfer; cleaned up with the routine frame, also when the routine is stopped.
struct Transfer {
    CURLM* multi = curl_multi_init();
    CURL* easy = curl_easy_init();
    bool added = false;
    std::vector<std::uint8_t> data;
    // Starts zeroed, so an empty first character later tells that curl wrote no text of its own.
    char error[CURL_ERROR_SIZE] = {};

    // The order matters to libcurl: the easy handle leaves the multi handle first, then it is
    // freed, and the multi handle goes last.
    ~Transfer() {
        if (multi && easy && added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

#endif  // __EMSCRIPTEN__

}  // namespace

HttpLoader::HttpLoader(std::string url, Callback callback, engine::Component* runner, ParamList params)
    : LoaderBase(std::move(url), std::move(callback), std::move(params)),
      _runner(runner),
      _hasRunner(runner) {}

void HttpLoader::Load() {
    std::shared_ptr<HttpLoader> self = std::static_pointer_cast<HttpLoader>(weak_from_this().lock());
    if (!self)
        self = std::shared_ptr<HttpLoader>(std::shared_ptr<HttpLoader>(), this);  // caller keeps it alive
    if (_hasRunner && _runner) {
        _runner->StartCoroutine(Run(std::move(self)));
    } else {
        engine::RoutineScheduler::Current().Start(nullptr, Run(std::move(self)));
    }
}

#ifdef __EMSCRIPTEN__
engine::Routine HttpLoader::Run(std::shared_ptr<HttpLoader> self) {
    const long startFrame = engine::Time::frameCount();
    // The browser's fetch: the request runs on the page's event loop; the routine looks at it
    // once a frame. The state it writes lives as long as the fetch (freed in its callback).
    auto state = std::make_shared<FetchState>();
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::snprintf(attr.requestMethod, sizeof attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(self->_timeout) * 1000UL;
    attr.userData = new std::shared_ptr<FetchState>(state);
    attr.onsuccess = &FetchDone;
    attr.onerror = &FetchDone;
    const std::string& url = self->_sourcePath;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        // A configured address must not reach other schemes.
        delete static_cast<std::shared_ptr<FetchState>*>(attr.userData);
        self->_errorMessage = "could not start a request";
    } else {
        emscripten_fetch(&attr, url.c_str());
        while (!state->done) co_await engine::NextFrame{};
        if (state->status == 0) {
            self->_errorMessage = state->error.empty() ? std::string("request failed") : state->error;
        } else {
            self->_responseCode = state->status;
            if (state->status == 200)
                self->_resource = std::vector<std::vector<std::uint8_t>>{std::move(state->data)};
        }
    }
    if (engine::Time::frameCount() == startFrame) co_await engine::NextFrame{};
    self->Finish();
}
#else
engine::Routine HttpLoader::Run(std::shared_ptr<HttpLoader> self) {
    GlobalInit();
    const long startFrame = engine::Time::frameCount();
    Transfer t;
    bool started = t.multi && t.easy;
    if (started) {
        curl_easy_setopt(t.easy, CURLOPT_URL, self->_sourcePath.c_str());
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t.data);
        curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.error);
        curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(self->_timeout) * 1000L);
        // A configured address must not reach local files or other schemes.
        curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, 32L);
        curl_easy_setopt(t.easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        started = curl_multi_add_handle(t.multi, t.easy) == CURLM_OK;
        t.added = started;
    }

    if (!started) {
        self->_errorMessage = "could not start a request";
    } else {
        CURLcode result = CURLE_OK;
        bool done = false;
        while (!done) {
            int running = 0;
            CURLMcode mc = curl_multi_perform(t.multi, &running);
            if (mc != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                std::snprintf(t.error, sizeof t.error, "%s", curl_multi_strerror(mc));
                break;
            }
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(t.multi, &left)) {
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == t.easy) {
                    done = true;
                    result = msg->data.result;
                }
            }
            if (!done) co_await engine::NextFrame{};
        }
        if (result != CURLE_OK) {
            self->_errorMessage = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(result));
        } else {
            long code = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
            self->_responseCode = code;
            if (code == 200) self->_resource = std::vector<std::vector<std::uint8_t>>{std::move(t.data)};
        }
    }
    // Even a request that fails at once reports on a later frame, like every download.
    if (engine::Time::frameCount() == startFrame) co_await engine::NextFrame{};
    self->Finish();
}
#endif  // __EMSCRIPTEN__

}  // namespace NorkCore
