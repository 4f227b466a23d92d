/*
 * Answers HTTP requests on the loopback interface from a background thread, so loader tests need
 * no outside network. The constructor binds, listens and starts the thread; the destructor signals
 * it, joins it and closes the sockets. Connections are served one at a time: the thread reads up
 * to the end of the headers, passes the request line to the handler and sends back the text it
 * returns. Counters and the last request line are shared with the test thread through atomics and
 * a mutex.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A tiny HTTP server on 127.0.0.1 (an ephemeral port) for loader tests. The handler gets the
/// request line and returns the whole raw response, or an empty text to leave the client waiting
/// without an answer until the server stops.
class LocalHttpServer {
public:
    using Handler = std::function<std::string(const std::string& requestLine)>;

    explicit LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname reads back below.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 8);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // The thread starts last because it uses the listening socket. Clients can connect as soon
        // as the constructor returns, since the system queues them while the thread starts.
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        _stop = true;
        // Joining comes before any close, so the thread no longer uses the sockets or the held
        // list when they are cleaned up.
        _thread.join();
        for (int fd : _held) ::close(fd);
        ::close(_listen);
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int requests() const { return _requests; }
    std::string lastRequestLine() const {
        std::lock_guard g(_mutex);
        return _lastLine;
    }

    /// A port on 127.0.0.1 that nothing listens on (bound, then released).
    static int UnusedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

    static std::string Response(int status, const std::string& reason, const std::string& body) {
        // Content-Length counts the bytes of the body, so a body with zero bytes is described
        // correctly.
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            // The 20 ms limit brings the loop back to check the stop flag even when no client
            // connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buf[1024];
            // Headers may arrive in several pieces, so reading goes on until the blank line, the
            // peer closes or the server stops. A request body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos && !_stop) {
                pollfd c{client, POLLIN, 0};
                if (::poll(&c, 1, 20) <= 0) continue;
                ssize_t n = ::recv(client, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // For "GET /a HTTP/1.1" followed by headers, this keeps just that first line.
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard g(_mutex);
                _lastLine = line;
            }
            // Counting before the answer is sent means a client that has its response is already
            // included in the total.
            ++_requests;
            const std::string response = _handler(line);
            if (response.empty()) {
                // The socket stays open, so the client sees silence rather than a closed
                // connection; the destructor closes it.
                _held.push_back(client);  // never answered
                continue;
            }
            std::size_t sent = 0;
            while (sent < response.size()) {
                // send may accept only part of the text, hence the loop. MSG_NOSIGNAL turns a peer
                // that hung up into an error return instead of a SIGPIPE that would end the test
                // process.
                ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _requests{0};
    mutable std::mutex _mutex;
    std::string _lastLine;
    // Touched by the server thread until it is joined and by the destructor afterwards, so it
    // needs no lock.
    std::vector<int> _held;
    std::thread _thread;
};
