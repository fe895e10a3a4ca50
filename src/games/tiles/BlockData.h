#pragma once

namespace gh {

// One entry of a song: a long tile `number` rows tall, or `number` consecutive one-row rows.
struct BlockData {
  bool isLong = false;
  int number = 0;
};

}  // namespace gh
