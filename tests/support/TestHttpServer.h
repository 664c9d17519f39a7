/*
 * Runs one accepting thread and one thread per connection, which reads a request, logs its target,
 * looks up the scripted reply, sends it and closes. The port is already listening when the
 * constructor returns, so a client may connect at once, and scripts can be added while the server
 * runs. One mutex guards the scripts, the log and the list of connection threads. Destruction
 * stops accepting, waits for the connections still being served, and only then frees the TLS
 * context they use.
 */
#pragma once
// A small HTTP and HTTPS server on 127.0.0.1 for the tests of the game's remote questions.
// It takes a free port, answers GET requests from a script (by path, the query left out),
// and logs every request line it saw. The HTTPS server presents a certificate made for the
// test run (openssl), whose file the client is told to trust through the "ca_file" setting.
//
//   test::TestHttpServer plain(false), secure(true);
//   secure.Answer("/GetKilnTimestamp", 200, R"({"timestamp":1767225600})");
//   engine::Settings::Set("ca_file", secure.certificateFile());
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace castra::test {

class TestHttpServer {
 public:
  struct Script {
    int status = 200;
    std::string body;
    // Each header needs its own closing \r\n, because Serve puts "Connection: close" straight
    // after this text.
    std::string extraHeaders;  // e.g. "Location: http://...\r\n"
    int delayMs = 0;
  };

  explicit TestHttpServer(bool tls) : tls_(tls) {
    // Comes before the acceptor thread starts, since Serve uses ctx_ without a lock.
    if (tls_) MakeCertificate();
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads it back below.
    a.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 16);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }
  ~TestHttpServer() {
    stopping_ = true;
    ::shutdown(listen_, SHUT_RDWR);
    ::close(listen_);
    // Joined before the handlers are collected, so no connection thread can be added after the
    // swap.
    acceptor_.join();
    std::vector<std::thread> handlers;
    {
      std::lock_guard lock(mutex_);
      // Moved out under the lock but joined outside it: Serve takes the same mutex, so joining
      // while holding it could deadlock.
      handlers.swap(handlers_);
    }
    for (auto& h : handlers) h.join();
    if (ctx_) SSL_CTX_free(ctx_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
  std::string base() const { return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_); }
  const std::string& certificateFile() const { return certFile_; }

  void Answer(const std::string& path, int status, const std::string& body, int delayMs = 0,
              const std::string& extraHeaders = "") {
    std::lock_guard lock(mutex_);
    // The key is a path without a query, because Serve cuts the target at '?': a request for
    // /a?x=1 finds the script for /a. A second call for the same path replaces the reply.
    scripts_[path] = Script{status, body, extraHeaders, delayMs};
  }
  // Every request target seen (path and query), in order.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  size_t requestCount() const { return requests().size(); }

 private:
  void MakeCertificate() {
    // mkdtemp writes the final name into this buffer, so it must be a writable array.
    char tmpl[] = "/tmp/castra-tls-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    certFile_ = dir_ + "/cert.pem";
    keyFile_ = dir_ + "/key.pem";
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                            "-addext subjectAltName=IP:127.0.0.1 -keyout " + keyFile_ + " -out " + certFile_ +
                            " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "TestHttpServer: openssl could not make a certificate\n");
    ctx_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(ctx_, certFile_.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(ctx_, keyFile_.c_str(), SSL_FILETYPE_PEM);
  }

  void AcceptLoop() {
    while (!stopping_) {
      int fd = ::accept(listen_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard lock(mutex_);
      handlers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    // A read gives up after five seconds, so a silent client can't hold up the destructor's join
    // for ever.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    SSL* ssl = nullptr;
    if (tls_) {
      ssl = SSL_new(ctx_);
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) {  // a client that refused our certificate, say
        SSL_free(ssl);
        ::close(fd);
        // Leaves before the log is written, so a failed handshake never shows in requests().
        return;
      }
    }
    std::string in;
    char buf[2048];
    while (in.find("\r\n\r\n") == std::string::npos && in.size() < 65536) {
      const int n = ssl ? SSL_read(ssl, buf, sizeof buf) : static_cast<int>(::recv(fd, buf, sizeof buf, 0));
      if (n <= 0) break;
      in.append(buf, static_cast<size_t>(n));
    }
    std::string target;
    // In "GET /a?x=1 HTTP/1.1" the second space is at index 10, so 10 - 4 = 6 characters give
    // "/a?x=1". Any other method leaves the target empty, and it is logged that way.
    if (in.rfind("GET ", 0) == 0) target = in.substr(4, in.find(' ', 4) - 4);
    Script s{404, "not found", "", 0};
    {
      std::lock_guard lock(mutex_);
      log_.push_back(target);
      const std::string path = target.substr(0, target.find('?'));
      // Copied so that the delay and the send run without the lock; a test can already see the
      // request in the log while its reply waits.
      if (auto it = scripts_.find(path); it != scripts_.end()) s = it->second;
    }
    if (s.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s.delayMs));
    const std::string out = "HTTP/1.1 " + std::to_string(s.status) + " X\r\nContent-Length: " +
                            std::to_string(s.body.size()) + "\r\n" + s.extraHeaders + "Connection: close\r\n\r\n" + s.body;
    size_t sent = 0;
    while (sent < out.size()) {
      // Either call may send only part of the reply, so the loop goes on from `sent`.
      const int n = ssl ? SSL_write(ssl, out.data() + sent, static_cast<int>(out.size() - sent))
                        : static_cast<int>(::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL));
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    if (ssl) {
      SSL_shutdown(ssl);
      SSL_free(ssl);
    }
    ::close(fd);
  }

  bool tls_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> handlers_;
  std::map<std::string, Script> scripts_;
  std::vector<std::string> log_;
  SSL_CTX* ctx_ = nullptr;
  std::string dir_, certFile_, keyFile_;
};

}  // namespace castra::test
