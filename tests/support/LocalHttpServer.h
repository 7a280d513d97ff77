#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vlm::test
{

/** A small HTTP/1.1 server on 127.0.0.1 only, on a free port, for tests of the update requests.
    Each path gets a scripted reply; every request is recorded. Each connection is served on a
    thread of its own and closed after one reply. */
class LocalHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::shared_ptr<const std::string> body = std::make_shared<const std::string>();
        size_t advertisedLength = std::string::npos; // Content-Length; npos: the body's size
        size_t sendBeforeStall = std::string::npos;  // stall (until released) after this many body bytes
        size_t closeAfter = std::string::npos;       // close the connection after this many body bytes
        size_t dripBytes = 0;                        // slow drip: this many bytes per piece...
        int dripDelayMs = 0;                         // ...with this pause between pieces

        static Reply text (int status, std::string body);
        static Reply redirect (const std::string& location);
    };

    struct Request
    {
        std::string method, path;
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;                           // as many bytes as Content-Length says (at most 1 MB)
    };

    LocalHttpServer();
    ~LocalHttpServer();

    int port() const noexcept { return boundPort; }

    /** "http://127.0.0.1:<port>" followed by `path`. */
    std::string url (const std::string& path) const;

    /** Scripts the reply for `path`; unscripted paths get 404. */
    void serve (const std::string& path, Reply reply);

    std::vector<Request> requests() const;
    size_t requestCount() const;

    /** Lets stalled replies go on sending. */
    void releaseStalls();

private:
    void acceptLoop();
    void handle (int fd);
    bool waitWhileStalled();

    int listener = -1;
    int boundPort = 0;
    std::atomic<bool> stopping { false };
    mutable std::mutex lock;
    std::condition_variable stallChanged;
    bool released = false;
    std::map<std::string, Reply> replies;
    std::vector<Request> recorded;
    std::vector<int> clients;
    std::vector<std::thread> workers;
    std::thread acceptor;
};

} // namespace vlm::test
