#pragma once
#include <mutex>
#include <string>

namespace gh {

// The hall server's address as the Java side gives it after login (no address is built in). Set from
// any thread, read on the main thread.
class IpAndPort {
 public:
  static IpAndPort* instance();

  void setData(int port, const std::string& host);
  // The built-in override (xGetConfigPort) when it is > 0, else the stored port (-1 until set).
  int getPort() const;
  // The built-in override (xGetConfigIp) when it is not empty, else the stored host.
  std::string getIp() const;

 private:
  IpAndPort() = default;
  mutable std::mutex mutex_;
  int port_ = -1;
  std::string host_;
};

}  // namespace gh
