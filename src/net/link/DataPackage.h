#pragma once
#include "net/DataXCmd.h"
#include "platform/Ptr.h"
#include "platform/Ref.h"

namespace gh {

// A received command as the object of the notification named after it. Observers that keep it
// hold a Ptr; it goes with its last reference.
class DataPackage : public Ref {
 public:
  static Ptr<DataPackage> create();

  // Moves the command's name, user id and record in; the received command gives its record up.
  void take(DataXCmd& received);
  const DataXCmd& command() const { return *command_; }
  const std::string& name() const { return command_->get_cmd_name(); }
  // Null when the command carried no record that decoded.
  const IDataXBase* record() const { return command_->get_datax(); }

 private:
  DataPackage() : command_(std::make_unique<DataXCmd>()) {}
  std::unique_ptr<DataXCmd> command_;
};

}  // namespace gh
