/*
 * Serves scripted HTTP replies over loopback sockets, with stalls, slow sending and early closing
 * on demand. One thread accepts connections and starts a worker for each, which reads a request,
 * records it, looks up the reply by path and sends it. The scripts, the records and the lists of
 * sockets and workers are shared under one mutex, which is never held while a reply is being sent.
 * Shutting down wakes each blocked thread first and joins it afterwards.
 */
#include "support/LocalHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vlm::test
{
namespace
{
bool sendAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
        // closed by the client into an error return instead of a SIGPIPE that would end the test
        // process.
        const auto sent = ::send (fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= (size_t) sent;
    }
    return true;
}

std::string reasonOf (int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

std::string lower (std::string s)
{
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return s;
}
} // namespace

LocalHttpServer::Reply LocalHttpServer::Reply::text (int status, std::string body)
{
    Reply r;
    r.status = status;
    r.body = std::make_shared<const std::string> (std::move (body));
    return r;
}

LocalHttpServer::Reply LocalHttpServer::Reply::redirect (const std::string& location)
{
    auto r = text (302, "moved");
    r.headers.emplace_back ("Location", location);
    return r;
}

LocalHttpServer::LocalHttpServer()
{
    listener = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK); // never any other address
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was. If
    // the setup fails, the port stays 0 and no thread is started.
    address.sin_port = 0;
    if (listener < 0 || ::bind (listener, (sockaddr*) &address, sizeof (address)) != 0 || ::listen (listener, 16) != 0)
        return;
    socklen_t length = sizeof (address);
    ::getsockname (listener, (sockaddr*) &address, &length);
    boundPort = ntohs (address.sin_port);
    acceptor = std::thread ([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping = true;
    // Wakes the acceptor out of accept4. The descriptor is closed only after the joins, so its
    // number cannot be reused while that thread still uses it.
    if (listener >= 0)
        ::shutdown (listener, SHUT_RDWR);
    {
        // Taking the lock after setting the flag also keeps a stalled worker from missing the
        // wake-up: it has either seen the flag already or is waiting when notify_all comes.
        const std::lock_guard<std::mutex> guard (lock);
        for (const auto fd : clients)
            ::shutdown (fd, SHUT_RDWR);
    }
    stallChanged.notify_all();
    // The acceptor goes first, because it is the one that adds to the workers joined next.
    if (acceptor.joinable())
        acceptor.join();
    for (auto& w : workers)
        w.join();
    if (listener >= 0)
        ::close (listener);
}

std::string LocalHttpServer::url (const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string (boundPort) + path;
}

void LocalHttpServer::serve (const std::string& path, Reply reply)
{
    const std::lock_guard<std::mutex> guard (lock);
    replies[path] = std::move (reply);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return recorded;
}

size_t LocalHttpServer::requestCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return recorded.size();
}

void LocalHttpServer::releaseStalls()
{
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Stays set, so stalls reached later pass straight through.
        released = true;
    }
    stallChanged.notify_all();
}

void LocalHttpServer::acceptLoop()
{
    while (! stopping)
    {
        const auto fd = ::accept4 (listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
        {
            if (stopping || (errno != EINTR && errno != ECONNABORTED))
                return;
            continue;
        }
        const std::lock_guard<std::mutex> guard (lock);
        // Checked again under the lock: a connection added before the destructor takes the lock is
        // shut down there, and one that comes after it is dropped here.
        if (stopping)
        {
            ::close (fd);
            return;
        }
        clients.push_back (fd);
        workers.emplace_back ([this, fd] { handle (fd); });
    }
}

bool LocalHttpServer::waitWhileStalled()
{
    std::unique_lock<std::mutex> guard (lock);
    stallChanged.wait (guard, [this] { return released || stopping; });
    return ! stopping;
}

void LocalHttpServer::handle (int fd)
{
    std::string head;
    char piece[4096];
    // One read can bring the start of the body along with the headers. If the client closes early,
    // whatever has arrived is still parsed and recorded.
    while (head.find ("\r\n\r\n") == std::string::npos && head.size() < 65536)
    {
        const auto got = ::recv (fd, piece, sizeof (piece), 0);
        if (got <= 0)
            break;
        head.append (piece, (size_t) got);
    }

    Request request;
    {
        // Headers end at the blank line; whatever follows it is the start of the body.
        const auto blank = head.find ("\r\n\r\n");
        // Keeps the line end of the last header. For "GET /a HTTP/1.1", "Host: x" and a blank
        // line, the blank is found at 24 and 26 characters are kept; the loop below reads the
        // header between 17 and 24 and stops at 24, as 24 + 2 is the size.
        const auto headers = blank == std::string::npos ? head : head.substr (0, blank + 2);
        const auto firstEnd = headers.find ("\r\n");
        const auto line = headers.substr (0, firstEnd);
        const auto space1 = line.find (' ');
        const auto space2 = line.find (' ', space1 + 1);
        if (space1 != std::string::npos)
        {
            request.method = line.substr (0, space1);
            request.path = line.substr (space1 + 1, space2 - space1 - 1);
        }
        for (auto pos = firstEnd; pos != std::string::npos && pos + 2 < headers.size();)
        {
            const auto next = headers.find ("\r\n", pos + 2);
            const auto header = headers.substr (pos + 2, next == std::string::npos ? std::string::npos : next - pos - 2);
            const auto colon = header.find (':');
            if (colon != std::string::npos)
            {
                auto value = header.substr (colon + 1);
                value.erase (0, value.find_first_not_of (' '));
                // A repeated header keeps its last value.
                request.headers[lower (header.substr (0, colon))] = value;
            }
            pos = next;
        }
    }

    // A client that sends a body may first wait for leave to go on ("Expect: 100-continue").
    if (const auto length = request.headers.find ("content-length"); length != request.headers.end())
    {
        // At most 1048576 bytes are read; a value that is not a number counts as 0.
        const auto wanted = std::min<size_t> ((size_t) std::strtoull (length->second.c_str(), nullptr, 10), 1u << 20);
        const auto bodyStart = head.find ("\r\n\r\n");
        request.body = bodyStart == std::string::npos ? std::string() : head.substr (bodyStart + 4);
        if (const auto expect = request.headers.find ("expect");
            expect != request.headers.end() && lower (expect->second) == "100-continue" && request.body.size() < wanted)
        {
            const std::string goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            sendAll (fd, goOn.data(), goOn.size());
        }
        while (request.body.size() < wanted)
        {
            const auto got = ::recv (fd, piece, std::min (sizeof (piece), wanted - request.body.size()), 0);
            if (got <= 0)
                break;
            request.body.append (piece, (size_t) got);
        }
        // Only bytes that came in together with the headers can exceed the wanted length, as the
        // reads above are capped.
        request.body.resize (std::min (request.body.size(), wanted));
    }

    Reply reply = Reply::text (404, "not here");
    {
        const std::lock_guard<std::mutex> guard (lock);
        // Recorded before anything of the reply is sent, so a client that has its reply can count
        // on finding its request here. The reply is copied, so a later serve() does not change one
        // under way.
        recorded.push_back (request);
        if (const auto found = replies.find (request.path); found != replies.end())
            reply = found->second;
    }

    const auto& body = *reply.body;
    std::string out = "HTTP/1.1 " + std::to_string (reply.status) + " " + reasonOf (reply.status) + "\r\n";
    // An advertised length above what is sent lets a test play a download that breaks off.
    out += "Content-Length: " +
           std::to_string (reply.advertisedLength != std::string::npos ? reply.advertisedLength : body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";

    bool open = sendAll (fd, out.data(), out.size());
    const auto end = std::min (body.size(), reply.closeAfter);
    size_t sent = 0;
    while (open && sent < end)
    {
        if (sent == reply.sendBeforeStall && ! waitWhileStalled())
            break;
        auto stop = end;
        // Pieces are cut at the stall point so that the test for equality above meets it exactly.
        // With 10 bytes, a stall after 4 and drips of 3, the pieces are 3 and 1, then the wait,
        // then 3 and 3.
        if (reply.sendBeforeStall > sent)
            stop = std::min (stop, reply.sendBeforeStall);
        if (reply.dripBytes > 0)
            stop = std::min (stop, sent + reply.dripBytes);
        open = sendAll (fd, body.data() + sent, stop - sent);
        sent = stop;
        if (reply.dripBytes > 0 && sent < end)
            std::this_thread::sleep_for (std::chrono::milliseconds (reply.dripDelayMs));
    }
    // A stall point at the very end, or at 0 with an empty body, is not met inside the loop; the
    // connection is then held open here.
    if (open && sent == reply.sendBeforeStall)
        waitWhileStalled();

    {
        const std::lock_guard<std::mutex> guard (lock);
        // Taken off the list before it is closed, or the destructor could shut down an unrelated
        // descriptor that has been given the same number.
        clients.erase (std::remove (clients.begin(), clients.end(), fd), clients.end());
    }
    ::shutdown (fd, SHUT_RDWR);
    ::close (fd);
}

} // namespace vlm::test
