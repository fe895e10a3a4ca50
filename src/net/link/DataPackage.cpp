/*
 * Turns a received command into a reference-counted package, building a fresh DataXCmd and moving
 * the record over.
 */
#include "net/link/DataPackage.h"

namespace gh {

Ptr<DataPackage> DataPackage::create() { return Ptr<DataPackage>(new DataPackage()); }

void DataPackage::take(DataXCmd& received) {
  command_ = std::make_unique<DataXCmd>(received.get_cmd_name(), received.cipher_flag());
  command_->set_user_id(received.user_id());
  command_->set_datax(received.reset_datax());
}

}  // namespace gh
